// The per-day working values of the last study drawn, which the data cursor reads out
// after "Tech =". Indices run from 0; a day a study does not compute keeps 0.
#pragma once

#include <cstddef>
#include <vector>

namespace vsl::chart {

class StudyValues {
public:
    // Discards every value: indices 0..lastIndex, all 0.
    void remake(int lastIndex) { values_.assign(lastIndex >= 0 ? static_cast<std::size_t>(lastIndex) + 1 : 0, 0.0f); }

    // The value of a day; 0 for an index the array does not hold.
    float at(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < values_.size() ? values_[static_cast<std::size_t>(index)]
                                                                              : 0.0f;
    }
    // Stores a day's value; an index beyond the array is dropped (no day lies there).
    void set(int index, float value) {
        if (index >= 0 && static_cast<std::size_t>(index) < values_.size())
            values_[static_cast<std::size_t>(index)] = value;
    }
    int lastIndex() const { return static_cast<int>(values_.size()) - 1; }

private:
    std::vector<float> values_;
};

}  // namespace vsl::chart

// The per-day working values of the last study drawn, which the data cursor reads out
// after "Tech =". Indices run from 0; a day a study does not compute keeps 0.
#pragma once

#include <cstddef>
#include <vector>

namespace vsl::chart {

class StudyValues {
public:
    // Discards every value: indices 0..lastIndex, all 0. The days get their room when a
    // value is first stored, so a chart no study is drawn on (a long history charted to a
    // picture) never fills a line of zeros it does not read.
    void remake(int lastIndex) {
        values_.clear();
        count_ = lastIndex >= 0 ? static_cast<std::size_t>(lastIndex) + 1 : 0;
    }

    // The value of a day; 0 for an index the array does not hold.
    float at(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < values_.size() ? values_[static_cast<std::size_t>(index)]
                                                                              : 0.0f;
    }
    // Stores a day's value; an index beyond the array is dropped (no day lies there).
    void set(int index, float value) {
        if (index < 0 || static_cast<std::size_t>(index) >= count_) return;
        if (values_.empty()) values_.assign(count_, 0.0f);
        values_[static_cast<std::size_t>(index)] = value;
    }
    int lastIndex() const { return static_cast<int>(count_) - 1; }

private:
    std::vector<float> values_;  // empty until a value is stored, then count_ values
    std::size_t count_ = 0;
};

}  // namespace vsl::chart

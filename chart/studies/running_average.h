// The plain average of the last `count` values, in double precision, as the studies of
// this kind share it.
#pragma once

#include <cstddef>
#include <vector>

namespace vsl::chart {

// Values come one at a time. The sum is seeded in the order they come and then moved on
// by dropping the leaving value, then adding the new one.
class RunningAverage {
public:
    explicit RunningAverage(std::size_t count) : window_(count), divisor_(static_cast<double>(count)) {}

    // Adds a value; true once `count` values have come, average() then being the average
    // of the last `count` of them.
    bool add(double value) {
        if (held_ < window_.size()) {
            sum_ = sum_ + value;
            window_[held_++] = value;
            return held_ == window_.size();
        }
        sum_ = sum_ - window_[oldest_] + value;
        window_[oldest_] = value;
        oldest_ = oldest_ + 1 == window_.size() ? 0 : oldest_ + 1;
        return true;
    }
    double average() const { return sum_ / divisor_; }

private:
    std::vector<double> window_;
    double divisor_;
    double sum_ = 0;
    std::size_t held_ = 0;
    std::size_t oldest_ = 0;
};

}  // namespace vsl::chart

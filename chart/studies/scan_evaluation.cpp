/*
 * Works a condition's tree out over a series of bars and marks the days on which it holds. Series
 * are indexed by day, with day 0 unused, and NaN stands for a day without a value. Evaluator first
 * gets the studies and lines the condition names, then fills one series per node in list order,
 * each reading the finished series of its operands. To save work it starts as many days before the
 * first requested day as scanLookback finds the tree can reach. Truths travel as 1 and 0 in the
 * same series as numbers.
 */
#include "chart/studies/scan_evaluation.h"

#include <cmath>
#include <deque>
#include <limits>

#include "chart/studies/bar_positions.h"
#include "chart/studies/scan_terms.h"

namespace vsl::chart {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

using Values = std::vector<double>;

double fieldOf(const PriceRecord& bar, ScanField field) {
    switch (field) {
        case ScanField::Open: return bar.open;
        case ScanField::High: return bar.high;
        case ScanField::Low: return bar.low;
        case ScanField::Close: return bar.close;
        case ScanField::Volume: return bar.volume;
        case ScanField::OpenInterest: return bar.openInterest;
    }
    return kNone;
}

double truth(bool holds) { return holds ? 1.0 : 0.0; }

// Prices are kept as singles, so a typed 10.1 is the price 10.1 only at that precision:
// comparisons are made there, and close = 10.1 holds on a close of 10.1.
double compared(ScanOperator op, double a, double b) {
    const auto x = static_cast<float>(a);
    const auto y = static_cast<float>(b);
    switch (op) {
        case ScanOperator::Less: return truth(x < y);
        case ScanOperator::LessOrEqual: return truth(x <= y);
        case ScanOperator::Greater: return truth(x > y);
        case ScanOperator::GreaterOrEqual: return truth(x >= y);
        case ScanOperator::Equal: return truth(x == y);
        case ScanOperator::Unequal: return truth(x != y);
        default: break;
    }
    return kNone;
}

// A missing value on either side leaves the result missing, for "or" as well: if the left side
// holds but the right has no value yet, the day has no truth and does not match.
double combined(ScanOperator op, double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return kNone;
    switch (op) {
        case ScanOperator::Add: return a + b;
        case ScanOperator::Subtract: return a - b;
        case ScanOperator::Multiply: return a * b;
        // A division by 0 has no value, so it matches nothing rather than everything.
        case ScanOperator::Divide: return b == 0 ? kNone : a / b;
        case ScanOperator::And: return truth(a != 0 && b != 0);
        case ScanOperator::Or: return truth(a != 0 || b != 0);
        case ScanOperator::Less:
        case ScanOperator::LessOrEqual:
        case ScanOperator::Greater:
        case ScanOperator::GreaterOrEqual:
        case ScanOperator::Equal:
        case ScanOperator::Unequal: return compared(op, a, b);
    }
    return kNone;
}

// Highest or lowest of the last n bars, each with a value, by a queue of the bars that
// can still be the extreme.
// Days before `start` are not worked out and count as without a value.
Values windowExtreme(const Values& x, int n, bool highest, std::size_t start) {
    Values out(x.size(), kNone);
    std::deque<std::size_t> candidates;
    std::size_t lastGap = start - 1;  // the last day without a value (day 0 never has one)
    for (std::size_t day = start; day < x.size(); ++day) {
        if (std::isnan(x[day])) {
            lastGap = day;
            candidates.clear();
            continue;
        }
        // A bar no better than the newer one can never be the extreme again, so it leaves. The
        // queue stays ordered with the extreme in front: for the highest of 5, 3, 4 it holds 5, 4.
        while (!candidates.empty() && (highest ? x[candidates.back()] <= x[day] : x[candidates.back()] >= x[day]))
            candidates.pop_back();
        candidates.push_back(day);
        const std::size_t count = static_cast<std::size_t>(n);
        while (candidates.front() + count <= day) candidates.pop_front();
        if (day >= lastGap + count) out[day] = x[candidates.front()];
    }
    return out;
}

// Keeps a running sum that restarts after each gap, so one missing day does not spoil all later
// averages.
Values windowAverage(const Values& x, int n, std::size_t start) {
    Values out(x.size(), kNone);
    const std::size_t count = static_cast<std::size_t>(n);
    std::size_t lastGap = start - 1;
    double sum = 0;
    for (std::size_t day = start; day < x.size(); ++day) {
        if (std::isnan(x[day])) {
            lastGap = day;
            sum = 0;
            continue;
        }
        sum += x[day];
        // The leaving day is subtracted once it lies after the last gap; before that it was never
        // added, and subtracting a NaN would ruin the sum. With n = 3 and the gap at day 0, day 4
        // is the first to drop one, day 1.
        if (day >= lastGap + count + 1) sum -= x[day - count];
        if (day >= lastGap + count) out[day] = sum / n;
    }
    return out;
}

// Holds references to the condition and the extras, and a view of the bars, so all of them have to
// outlive it. run() is the entry point, and valuesOf relies on the two pointers run() sets.
class Evaluator {
public:
    Evaluator(const ScanCondition& condition, std::span<const PriceRecord> bars, const ScanSeriesExtras& extras,
              int fromDay)
        : condition_(condition),
          bars_(bars),
          extras_(extras),
          size_(bars.size() + 1),
          start_(static_cast<std::size_t>(std::max(1, fromDay - scanLookback(condition)))),
          from_(static_cast<std::size_t>(std::max(1, fromDay))) {}

    ScanEvaluation run() {
        ScanEvaluation evaluation;
        for (const ScanStudyTerm& term : condition_.studies)
            evaluation.studyValues.push_back(scanTermValues(term, bars_, extras_.context));
        for (const int line : condition_.lines) evaluation.lineValues.push_back(lineValues(line));
        // Set before the nodes are worked out, because Study and Line nodes read through these
        // pointers. They point into the local result and serve only during this call.
        studies_ = &evaluation.studyValues;
        lines_ = &evaluation.lineValues;
        std::vector<Values> nodes;
        nodes.reserve(condition_.nodes.size());
        for (const ScanNode& node : condition_.nodes) nodes.push_back(valuesOf(node, nodes));
        evaluation.matches.assign(size_, false);
        if (condition_.root >= 0) {
            const Values& root = nodes[static_cast<std::size_t>(condition_.root)];
            // Days between start_ and from_ were worked out just to feed later ones and stay
            // unmatched. NaN is tested separately because NaN != 0 is true.
            for (std::size_t day = from_; day < size_; ++day)
                evaluation.matches[day] = !std::isnan(root[day]) && root[day] != 0;
        }
        return evaluation;
    }

private:
    Values lineValues(int line) const {
        // A condition may name a line number the series does not have; such a line has no value on
        // any day, so comparisons with it match nothing.
        if (line < 1 || static_cast<std::size_t>(line) > extras_.lines.size()) return Values(size_, kNone);
        return rayValues(extras_.lines[static_cast<std::size_t>(line) - 1], bars_, extras_.dailyDays);
    }

    Values valuesOf(const ScanNode& node, const std::vector<Values>& nodes) const {
        const auto operand = [&nodes](int index) -> const Values& { return nodes[static_cast<std::size_t>(index)]; };
        Values out(size_, kNone);
        switch (node.kind) {
            case ScanNode::Kind::Number:
                // A start beyond the last day would put the iterator past the end, hence the min.
                // The day loops in the other cases simply do not run then.
                std::fill(out.begin() + static_cast<std::ptrdiff_t>(std::min(start_, size_)), out.end(), node.number);
                break;
            case ScanNode::Kind::Field:
                for (std::size_t day = start_; day < size_; ++day) out[day] = fieldOf(bars_[day - 1], node.field);
                break;
            case ScanNode::Kind::Study: {
                const std::vector<float>& values = (*studies_)[static_cast<std::size_t>(node.term)];
                // The study's values have to be indexed by day and reach the last bar, N + 1
                // elements for N bars.
                for (std::size_t day = start_; day < size_; ++day) out[day] = values[day];
                break;
            }
            case ScanNode::Kind::Line: {
                // Finds the entry by line number, since the lines are listed in the order they
                // were named. lines_ runs parallel to that list.
                for (std::size_t k = 0; k < condition_.lines.size(); ++k)
                    if (condition_.lines[k] == node.count) return (*lines_)[k];
                break;
            }
            case ScanNode::Kind::Window:
                if (node.window == ScanWindow::Average) return windowAverage(operand(node.left), node.count, start_);
                return windowExtreme(operand(node.left), node.count, node.window == ScanWindow::Highest, start_);
            case ScanNode::Kind::Back: {
                const Values& x = operand(node.left);
                const auto back = static_cast<std::size_t>(node.count);
                // Starting at back + 1 keeps day - back at 1 or more: for x[3] the first day with
                // a value is day 4.
                for (std::size_t day = std::max(back + 1, start_); day < size_; ++day) out[day] = x[day - back];
                break;
            }
            case ScanNode::Kind::Cross: {
                const Values& a = operand(node.left);
                const Values& b = operand(node.right);
                for (std::size_t day = std::max<std::size_t>(2, start_); day < size_; ++day) {
                    const double now = combined(ScanOperator::Greater, a[day], b[day]);
                    const double before = combined(ScanOperator::Greater, a[day - 1], b[day - 1]);
                    // Both days need a value. Being equal the day before counts as not above, so
                    // 10 against 10 followed by 11 against 10 is a cross, and staying above on the
                    // next day is not.
                    if (!std::isnan(now) && !std::isnan(before)) out[day] = truth(now != 0 && before == 0);
                }
                break;
            }
            case ScanNode::Kind::Negate: {
                const Values& x = operand(node.left);
                for (std::size_t day = start_; day < size_; ++day) out[day] = -x[day];
                break;
            }
            case ScanNode::Kind::Not: {
                const Values& x = operand(node.left);
                for (std::size_t day = start_; day < size_; ++day)
                    if (!std::isnan(x[day])) out[day] = truth(x[day] == 0);
                break;
            }
            case ScanNode::Kind::Binary: {
                const Values& a = operand(node.left);
                const Values& b = operand(node.right);
                for (std::size_t day = start_; day < size_; ++day) out[day] = combined(node.op, a[day], b[day]);
                break;
            }
        }
        return out;
    }

    const ScanCondition& condition_;
    std::span<const PriceRecord> bars_;
    const ScanSeriesExtras& extras_;
    std::size_t size_;
    std::size_t start_;  // the first day worked out: as far back as the first match asked for reads
    std::size_t from_;   // the first day a match is asked for
    const std::vector<std::vector<float>>* studies_ = nullptr;
    const std::vector<Values>* lines_ = nullptr;
};

}  // namespace

std::vector<double> rayValues(const ScanRay& ray, std::span<const PriceRecord> bars,
                              std::span<const PriceRecord> dailyDays) {
    std::vector<double> out(bars.size() + 1, kNone);
    const double first = barPositionOfDay(dailyDays, ray.fromDay);
    const double second = barPositionOfDay(dailyDays, ray.toDay);
    // Two points at the same position have no slope, and the division below would be by 0.
    if (dailyDays.empty() || first == second) return out;
    const double slope = (ray.toPrice - ray.fromPrice) / (second - first);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        // Positions are counted along the daily days even if the bars are of another length, so
        // the slope stays a price per daily position. From 100 at position 10 to 105 at 20 it is
        // 0.5, giving 110 at position 30.
        const double position = barPositionOfDay(dailyDays, bars[k].day);
        // On the ray: the first point's side that holds the second.
        if ((position - first) * (second - first) < 0) continue;
        out[k + 1] = ray.fromPrice + (position - first) * slope;
    }
    return out;
}

ScanEvaluation evaluateScan(const ScanCondition& condition, std::span<const PriceRecord> bars,
                            const ScanSeriesExtras& extras, int fromDay) {
    // The evaluator lives just for this expression, so the references it holds stay valid while it
    // runs.
    return Evaluator(condition, bars, extras, fromDay).run();
}

// Counts how many days before a match the tree reads. One pass is enough because operands precede
// their users: "average(10, close[2])" reaches 2 for the step back plus 9 for the window, 11 in
// all. Studies and lines add nothing, as they are worked out over all the bars.
int scanLookback(const ScanCondition& condition) {
    std::vector<int> lookback(condition.nodes.size(), 0);
    const auto of = [&lookback](int index) { return index < 0 ? 0 : lookback[static_cast<std::size_t>(index)]; };
    for (std::size_t k = 0; k < condition.nodes.size(); ++k) {
        const ScanNode& node = condition.nodes[k];
        int reach = std::max(of(node.left), of(node.right));
        if (node.kind == ScanNode::Kind::Back) reach += node.count;
        // A window of n bars includes the current one and so reaches back n - 1.
        if (node.kind == ScanNode::Kind::Window) reach += node.count - 1;
        if (node.kind == ScanNode::Kind::Cross) reach += 1;
        lookback[k] = reach;
    }
    return condition.root < 0 ? 0 : of(condition.root);
}

}  // namespace vsl::chart

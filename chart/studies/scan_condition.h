// A scan's condition: one line of text read into a tree of terms, or refused with the
// column where it stops reading. The vocabulary is the study table's (scan_terms.h), the
// day's fields, numbers, x[k], cross, line(k), highest/lowest/average over any term,
// arithmetic, comparisons and and/or/not in the usual precedence.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "chart/studies/scan_terms.h"

namespace vsl::chart {

enum class ScanOperator : std::uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Equal,
    Unequal,
    And,
    Or,
};

enum class ScanWindow : std::uint8_t { Highest, Lowest, Average };

enum class ScanField : std::uint8_t { Open, High, Low, Close, Volume, OpenInterest };

// One node of the tree; operands are indices of earlier nodes.
struct ScanNode {
    enum class Kind : std::uint8_t {
        Number,  // number
        Field,   // field
        Study,   // term: an index into ScanCondition::studies
        Line,    // count: the kept line's number, from 1
        Window,  // window over `count` bars of node `left`
        Back,    // node `left` `count` bars before
        Cross,   // left crosses above right
        Negate,  // -left
        Not,     // not left
        Binary,  // left op right
    };
    Kind kind = Kind::Number;
    ScanOperator op = ScanOperator::Add;
    ScanWindow window = ScanWindow::Highest;
    ScanField field = ScanField::Close;
    double number = 0;
    int count = 0;
    int term = -1;
    int left = -1;
    int right = -1;
};

struct ScanCondition {
    std::vector<ScanNode> nodes;         // every operand before the node using it
    int root = -1;                       // the whole condition, a truth
    std::vector<ScanStudyTerm> studies;  // each study named, once, in the order first named
    std::vector<int> lines;              // each line(k) named, once, in that order
};

struct ScanConditionRead {
    ScanCondition condition;
    std::string error;  // "Unknown name rsx at column 18"; empty when the text reads
    bool ok() const { return error.empty(); }
};

// Names are read without regard to letter case; columns count from 1.
ScanConditionRead readScanCondition(std::string_view text);

}  // namespace vsl::chart

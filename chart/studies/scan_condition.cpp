/*
 * Reads one line of text into a tree of nodes by recursive descent, looking one token ahead. Each
 * level of the grammar calls the next tighter one, from readOr down to readPrimary, and steps over
 * what it has used with advance. Operands are appended before the node that uses them, so indices
 * point backwards and the list can be evaluated in one pass. Each partial result says whether it
 * is a truth or a number, which is how misplaced operands are caught during reading. A Refusal
 * thrown at whatever depth ends the reading and becomes the error text in readScanCondition.
 */
#include "chart/studies/scan_condition.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "chart/studies/study_parameters.h"

namespace vsl::chart {

namespace {

struct Token {
    enum class Kind { Name, Number, Symbol, End };
    Kind kind = Kind::End;
    std::string text;  // a name in lower case; a number and a symbol as written
    int column = 0;
};

// The cast matters in all three tests: the <cctype> functions are undefined for negative values,
// which a plain char may hold for letters outside ASCII.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// What stops the reading: its message, and where.
struct Refusal {
    std::string message;
};

// Serves one text once. The constructor already reads the first token, so it can throw too, and
// read() moves the finished condition out. The text is held as a view and has to outlive the
// reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) { advance(); }

    ScanCondition read() {
        const Typed whole = readOr();
        // Anything left after a complete expression is refused: "close > 10 20" stops with
        // "Unexpected 20 at column 12".
        if (token_.kind != Token::Kind::End) refuse("Unexpected " + token_.text + " at column " + column());
        // A bare number such as "close + 1" reads well as an expression but cannot say whether a
        // day matches, so the root has to be a truth.
        if (!whole.truth) refuse("No comparison in the condition at column 1");
        condition_.root = whole.node;
        return std::move(condition_);
    }

private:
    // A node and whether it gives a truth (a comparison, and, or, not, cross) or a number.
    struct Typed {
        int node = -1;
        bool truth = false;
        // Where the expression starts, counted from 1, for messages. A binary node takes over its
        // left operand's column, and a bracketed expression that of its opening bracket.
        int column = 0;
    };

    [[noreturn]] void refuse(std::string message) const { throw Refusal{std::move(message)}; }

    std::string column() const { return std::to_string(token_.column); }

    // Skips blanks and replaces token_ with the next token, leaving at_ just behind it. At the end
    // of the text the token stays of kind End, and further calls change nothing.
    void advance() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) ++at_;
        token_ = Token{};
        token_.column = static_cast<int>(at_) + 1;
        if (at_ >= text_.size()) {
            token_.text = "end";
            return;
        }
        const char c = text_[at_];
        if (isNameStart(c)) {
            token_.kind = Token::Kind::Name;
            while (at_ < text_.size() && isNamePart(text_[at_]))
                token_.text += static_cast<char>(std::tolower(static_cast<unsigned char>(text_[at_++])));
            return;
        }
        // A point opens a number just when a digit follows it, and a second point closes the
        // number: "1.2.3" gives 1.2 and then .3, which the grammar refuses as unexpected.
        if (isDigit(c) || (c == '.' && at_ + 1 < text_.size() && isDigit(text_[at_ + 1]))) {
            token_.kind = Token::Kind::Number;
            bool point = false;
            while (at_ < text_.size() && (isDigit(text_[at_]) || (text_[at_] == '.' && !point))) {
                point = point || text_[at_] == '.';
                token_.text += text_[at_++];
            }
            return;
        }
        token_.kind = Token::Kind::Symbol;
        // The two-character symbols are tried first, otherwise "<=" would come out as "<" and "=".
        // At the last character substr yields a single one and no pair matches.
        for (std::string_view pair : {"<=", ">=", "<>"}) {
            if (text_.substr(at_, 2) == pair) {
                token_.text = pair;
                at_ += 2;
                return;
            }
        }
        if (std::string_view("+-*/<>=()[],").find(c) == std::string_view::npos)
            refuse(std::string("Bad character ") + c + " at column " + std::to_string(at_ + 1));
        token_.text = std::string(1, c);
        ++at_;
    }

    bool isSymbol(std::string_view symbol) const { return token_.kind == Token::Kind::Symbol && token_.text == symbol; }
    bool isName(std::string_view name) const { return token_.kind == Token::Kind::Name && token_.text == name; }

    void expect(std::string_view symbol) {
        if (!isSymbol(symbol)) refuse("Missing " + std::string(symbol) + " at column " + column());
        advance();
    }

    int add(ScanNode node) {
        condition_.nodes.push_back(node);
        return static_cast<int>(condition_.nodes.size()) - 1;
    }

    // Hands the operand back unchanged when it is a truth, so the check can wrap a read in place.
    // numberOf is its counterpart; both point at the operand's start, not at the current token.
    Typed truthOf(Typed operand) const {
        if (!operand.truth) refuse("Expected a comparison at column " + std::to_string(operand.column));
        return operand;
    }
    Typed numberOf(Typed operand) const {
        if (operand.truth) refuse("Expected a number at column " + std::to_string(operand.column));
        return operand;
    }

    Typed binary(ScanOperator op, Typed left, Typed right, bool truth) {
        ScanNode node;
        node.kind = ScanNode::Kind::Binary;
        node.op = op;
        node.left = left.node;
        node.right = right.node;
        return {add(node), truth, left.column};
    }

    // The loosest level. Chains lean left: "a or b or c" is built as (a or b) or c. The left side
    // is checked once an "or" follows and not before, because a plain number may pass through here
    // from brackets, as in "(high + low) / 2 > 10".
    Typed readOr() {
        Typed left = readAnd();
        while (isName("or")) {
            truthOf(left);
            advance();
            left = binary(ScanOperator::Or, left, truthOf(readAnd()), true);
        }
        return left;
    }

    // Binds tighter than "or", since readOr takes whole results of this method as operands: "a or
    // b and c" is a or (b and c).
    Typed readAnd() {
        Typed left = readNot();
        while (isName("and")) {
            truthOf(left);
            advance();
            left = binary(ScanOperator::And, left, truthOf(readNot()), true);
        }
        return left;
    }

    // Sits above the comparisons, so "not close > 10" negates the whole comparison rather than the
    // close. Calling itself lets "not not" stack.
    Typed readNot() {
        if (!isName("not")) return readComparison();
        const int at = token_.column;
        advance();
        ScanNode node;
        node.kind = ScanNode::Kind::Not;
        node.left = truthOf(readNot()).node;
        return {add(node), true, at};
    }

    std::optional<ScanOperator> comparison() const {
        if (token_.kind != Token::Kind::Symbol) return std::nullopt;
        if (token_.text == "<") return ScanOperator::Less;
        if (token_.text == "<=") return ScanOperator::LessOrEqual;
        if (token_.text == ">") return ScanOperator::Greater;
        if (token_.text == ">=") return ScanOperator::GreaterOrEqual;
        if (token_.text == "=") return ScanOperator::Equal;
        if (token_.text == "<>") return ScanOperator::Unequal;
        return std::nullopt;
    }

    // Without a comparison sign the sum passes through as it is, number or truth. With one, both
    // sides have to be numbers and the result is a truth.
    Typed readComparison() {
        const Typed left = readSum();
        const std::optional<ScanOperator> op = comparison();
        if (!op) return left;
        numberOf(left);
        advance();
        const Typed right = numberOf(readSum());
        // Comparisons do not chain: "1 < 2 < 3" is refused at its second sign, column 7, instead
        // of comparing a truth with 3.
        if (comparison()) refuse("Unexpected " + token_.text + " at column " + column());
        return binary(*op, left, right, true);
    }

    // The loop folds from the left, so "10 - 3 - 2" is (10 - 3) - 2 = 5. Reading the right side
    // with readSum instead would give 10 - (3 - 2) = 9.
    Typed readSum() {
        Typed left = readProduct();
        while (isSymbol("+") || isSymbol("-")) {
            const ScanOperator op = isSymbol("+") ? ScanOperator::Add : ScanOperator::Subtract;
            numberOf(left);
            advance();
            left = binary(op, left, numberOf(readProduct()), false);
        }
        return left;
    }

    Typed readProduct() {
        Typed left = readUnary();
        while (isSymbol("*") || isSymbol("/")) {
            const ScanOperator op = isSymbol("*") ? ScanOperator::Multiply : ScanOperator::Divide;
            numberOf(left);
            advance();
            left = binary(op, left, numberOf(readUnary()), false);
        }
        return left;
    }

    // Minus binds tighter than "*" and looser than "[k]": "-close[1]" negates the close of the bar
    // before.
    Typed readUnary() {
        if (!isSymbol("-")) return readPostfix();
        const int at = token_.column;
        advance();
        ScanNode node;
        node.kind = ScanNode::Kind::Negate;
        node.left = numberOf(readUnary()).node;
        return {add(node), false, at};
    }

    // A whole number of bars written as a plain number, at least `lowest`.
    int readCount(std::string_view what, int lowest) {
        const int at = token_.column;
        if (token_.kind != Token::Kind::Number) refuse("Missing " + std::string(what) + " at column " + column());
        const double value = std::stod(token_.text);
        // The limit of a million keeps the cast to int within range. "5.0" passes as 5, while
        // "2.5" is refused.
        if (value != std::floor(value) || value < lowest || value > 1e6)
            refuse("Bad " + std::string(what) + " " + token_.text + " at column " + std::to_string(at));
        advance();
        return static_cast<int>(value);
    }

    // Suffixes stack, so "close[1][2]" looks back three bars in two nodes, and [0] is the bar
    // itself. The operand's kind is kept: "(close > open)[1]" is still a truth and may stand
    // beside "and".
    Typed readPostfix() {
        Typed operand = readPrimary();
        while (isSymbol("[")) {
            advance();
            ScanNode node;
            node.kind = ScanNode::Kind::Back;
            node.left = operand.node;
            node.count = readCount("bar count", 0);
            expect("]");
            operand = {add(node), operand.truth, operand.column};
        }
        return operand;
    }

    Typed readPrimary() {
        const int at = token_.column;
        if (token_.kind == Token::Kind::Number) {
            ScanNode node;
            node.number = std::stod(token_.text);
            advance();
            return {add(node), false, at};
        }
        if (isSymbol("(")) {
            advance();
            Typed inner = readOr();
            expect(")");
            // Messages about the bracketed expression should point at its bracket, not at the
            // first term inside.
            inner.column = at;
            return inner;
        }
        if (token_.kind != Token::Kind::Name) {
            if (token_.kind == Token::Kind::End) refuse("Missing term at column " + column());
            refuse("Unexpected " + token_.text + " at column " + column());
        }
        // Copied before advance() overwrites token_. The read methods called below therefore start
        // at the token after the name.
        const std::string name = token_.text;
        advance();
        if (const std::optional<ScanField> field = fieldNamed(name)) {
            ScanNode node;
            node.kind = ScanNode::Kind::Field;
            node.field = *field;
            return {add(node), false, at};
        }
        if (name == "cross") return readCross(at);
        if (name == "line") return readLine(at);
        if (name == "highest" || name == "lowest" || name == "average") return readWindow(name, at);
        if (const ScanStudyName* study = findScanStudyName(name)) return readStudy(*study, at);
        // refuse() does not return, so no value is needed on this path. Words such as "and" or
        // "not" also end here when they stand where a term belongs.
        refuse("Unknown name " + name + " at column " + std::to_string(at));
    }

    static std::optional<ScanField> fieldNamed(std::string_view name) {
        if (name == "open") return ScanField::Open;
        if (name == "high") return ScanField::High;
        if (name == "low") return ScanField::Low;
        if (name == "close") return ScanField::Close;
        if (name == "volume") return ScanField::Volume;
        if (name == "oi") return ScanField::OpenInterest;
        return std::nullopt;
    }

    // Takes two numbers and gives a truth, so a cross can be the whole condition or an operand of
    // "and" without a comparison sign.
    Typed readCross(int at) {
        expect("(");
        const Typed above = numberOf(readSum());
        expect(",");
        const Typed below = numberOf(readSum());
        expect(")");
        ScanNode node;
        node.kind = ScanNode::Kind::Cross;
        node.left = above.node;
        node.right = below.node;
        return {add(node), true, at};
    }

    Typed readLine(int at) {
        expect("(");
        ScanNode node;
        node.kind = ScanNode::Kind::Line;
        node.count = readCount("line number", 1);
        expect(")");
        bool named = false;
        // A line named twice gets two nodes but one entry: "line(2) > line(1) and line(2) > 5"
        // lists 2, 1. The nodes keep the line's number, not its place in the list.
        for (const int line : condition_.lines) named = named || line == node.count;
        if (!named) condition_.lines.push_back(node.count);
        return {add(node), false, at};
    }

    Typed readWindow(const std::string& name, int at) {
        expect("(");
        ScanNode node;
        node.kind = ScanNode::Kind::Window;
        node.window = name == "highest"  ? ScanWindow::Highest
                      : name == "lowest" ? ScanWindow::Lowest
                                         : ScanWindow::Average;
        node.count = readCount("bar count", 1);
        expect(",");
        // The operand may be a whole sum, as in "average(5, high - low)", or another window. A
        // comparison in brackets is refused because it is a truth.
        node.left = numberOf(readSum()).node;
        expect(")");
        return {add(node), false, at};
    }

    // A study's numbers: "avg(50)", "obv", "sar" or "sar(2, 2, 20)". The trailing ones the
    // row has defaults for may be left out.
    Typed readStudy(const ScanStudyName& study, int at) {
        const StudyEntry& row = studyEntry(study.study);
        ScanStudyTerm term;
        term.study = study.study;
        term.series = study.series;
        std::vector<int> columns;
        if (isSymbol("(")) {
            advance();
            for (;;) {
                // A displacement may be negative: its sign belongs to the number.
                const int numberColumn = token_.column;
                const bool negative = isSymbol("-");
                if (negative) advance();
                // Once the bracket is open a number has to follow, so "obv()" is refused even
                // though "obv" alone may be fine.
                if (token_.kind != Token::Kind::Number) refuse("Missing number at column " + column());
                columns.push_back(numberColumn);
                term.parameters.push_back((negative ? "-" : "") + token_.text);
                advance();
                if (!isSymbol(",")) break;
                advance();
            }
            expect(")");
        }
        // Numbers are matched by position, so the last one without a default decides how many must
        // be given. With defaults 14, none, 3 the count is 2: the first cannot be left out while
        // the second is required.
        int needed = 0;
        for (int k = 0; k < row.parameterCount; ++k)
            if (row.parameters[static_cast<std::size_t>(k)].whenEmpty == 0) needed = k + 1;
        const int given = static_cast<int>(term.parameters.size());
        if (given < needed || given > row.parameterCount)
            refuse(arityMessage(study.name, needed, row.parameterCount, given));
        // A value the row never takes (below its lowest, a fraction where it takes whole
        // numbers) is refused here; one above what a file's days allow leaves that file's
        // term without values.
        for (std::size_t k = 0; k < term.parameters.size(); ++k)
            if (!readStudyParameter(row.parameters[k], term.parameters[k], std::numeric_limits<int>::max() / 4))
                refuse("Bad " + std::string(row.parameters[k].name) + " " + term.parameters[k] + " for " +
                       std::string(study.name) + " at column " + std::to_string(columns[k]));
        // The text is rebuilt without blanks from the table's name and the numbers as typed. It is
        // the key termIndex compares, so "avg( 50 )" and "AVG(50)" share one entry, while "sar"
        // and "sar(2,2,20)" stay separate.
        term.text = std::string(study.name);
        if (!term.parameters.empty()) {
            term.text += '(';
            for (std::size_t k = 0; k < term.parameters.size(); ++k) term.text += (k ? "," : "") + term.parameters[k];
            term.text += ')';
        }
        ScanNode node;
        node.kind = ScanNode::Kind::Study;
        node.term = termIndex(std::move(term));
        return {add(node), false, at};
    }

    // Words the range by case: 1 and 1 give "takes 1 number", 0 and 3 "takes at most 3 numbers", 1
    // and 3 "takes 1 to 3 numbers".
    static std::string arityMessage(std::string_view name, int needed, int most, int given) {
        auto numbers = [](int count) { return std::to_string(count) + (count == 1 ? " number" : " numbers"); };
        std::string takes = needed == most ? numbers(most)
                            : needed == 0  ? "at most " + numbers(most)
                                           : std::to_string(needed) + " to " + numbers(most);
        return std::string(name) + " takes " + takes + ", " + std::to_string(given) + " given";
    }

    // Returns the place of an equal term already listed, or appends this one. Nodes naming the
    // same study thus share one index, and its values need working out once.
    int termIndex(ScanStudyTerm term) {
        for (std::size_t k = 0; k < condition_.studies.size(); ++k)
            if (condition_.studies[k].text == term.text) return static_cast<int>(k);
        condition_.studies.push_back(std::move(term));
        return static_cast<int>(condition_.studies.size()) - 1;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    Token token_;
    ScanCondition condition_;
};

}  // namespace

ScanConditionRead readScanCondition(std::string_view text) {
    ScanConditionRead read;
    try {
        // Built inside the try block because reading the first token can already refuse the text.
        Reader reader(text);
        read.condition = reader.read();
    } catch (const Refusal& refusal) {
        read.error = refusal.message;
        read.condition = {};
    }
    return read;
}

}  // namespace vsl::chart

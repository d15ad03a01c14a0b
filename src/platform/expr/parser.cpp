// Recursive descent over the xBase precedence: unary minus, * /, + -, comparisons, .NOT., .AND.,
// .OR. (lowest).
#include <algorithm>
#include <cctype>

#include "core/decimal.h"
#include "core/text.h"
#include "platform/expr/tree.h"

namespace dax::platform::expr::detail {

void fail(std::string detail) {
    throw Failure{std::move(detail)};
}

namespace {

enum class Tok { End, Constant, Name, LParen, RParen, Comma, Op };

struct Token {
    Tok kind = Tok::End;
    Op op = Op::Add;
    std::size_t pos = 0; // byte offset in the text
    std::string_view spelling;
    Value value;
    std::string alias, name;
};

bool is_ident_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c));
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool is_comparison(Op op) {
    return op >= Op::Eq && op <= Op::Ge;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) { advance(); }

    Tree run() {
        if (tok_.kind == Tok::End) fail("üres kifejezés");
        std::uint32_t root = parse_or();
        if (tok_.kind != Tok::End) unexpected();
        tree_.root = root;
        return std::move(tree_);
    }

private:
    struct Guard {
        explicit Guard(Parser& p) : p(p) {
            if (++p.nesting_ > k_max_depth) fail("túl mélyen egymásba ágyazott kifejezés");
        }
        ~Guard() { --p.nesting_; }
        Parser& p;
    };

    // --- lexer -------------------------------------------------------------------------------

    std::string where(std::size_t pos) const {
        return "(" + std::to_string(text::width(text_.substr(0, pos)) + 1) + ". karakter)";
    }

    // Matches ".AND." and its kin at `i` (case-insensitive); returns the length or 0.
    std::size_t dot_word(std::size_t i, std::string_view word) const {
        std::size_t n = word.size();
        if (i + n + 2 > text_.size() || text_[i] != '.' || text_[i + n + 1] != '.') return 0;
        for (std::size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(text_[i + 1 + k])) != word[k]) return 0;
        return n + 2;
    }

    bool starts_dot_word(std::size_t i) const {
        for (std::string_view w : {"AND", "OR", "NOT", "T", "F", "Y", "N"})
            if (dot_word(i, w)) return true;
        return false;
    }

    void op_token(Op op, std::size_t len) {
        tok_.kind = Tok::Op;
        tok_.op = op;
        pos_ += len;
    }

    void advance() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
        tok_ = Token{};
        tok_.pos = pos_;
        if (pos_ >= text_.size()) return;
        lex();
        tok_.spelling = text_.substr(tok_.pos, pos_ - tok_.pos);
    }

    void lex() {
        const char c = text_[pos_];
        const char next = pos_ + 1 < text_.size() ? text_[pos_ + 1] : '\0';
        if (is_digit(c) || (c == '.' && is_digit(next))) return lex_number();
        if (c == '\'' || c == '"' || c == '[') return lex_string(c == '[' ? ']' : c);
        if (is_ident_start(c)) return lex_name();
        if (c == '.') {
            struct Word {
                std::string_view w;
                bool is_op;
                Op op;
                bool value;
            };
            static constexpr Word k_words[] = {
                {"AND", true, Op::And, false}, {"OR", true, Op::Or, false},
                {"NOT", true, Op::Not, false}, {"T", false, Op::Add, true},
                {"Y", false, Op::Add, true},   {"F", false, Op::Add, false},
                {"N", false, Op::Add, false},
            };
            for (const Word& w : k_words)
                if (std::size_t len = dot_word(pos_, w.w)) {
                    if (w.is_op) return op_token(w.op, len);
                    tok_.kind = Tok::Constant;
                    tok_.value = w.value;
                    pos_ += len;
                    return;
                }
        }
        switch (c) {
        case '(':
            tok_.kind = Tok::LParen;
            ++pos_;
            return;
        case ')':
            tok_.kind = Tok::RParen;
            ++pos_;
            return;
        case ',':
            tok_.kind = Tok::Comma;
            ++pos_;
            return;
        case '+':
            return op_token(Op::Add, 1);
        case '-':
            return op_token(Op::Sub, 1);
        case '*':
            return op_token(Op::Mul, 1);
        case '/':
            return op_token(Op::Div, 1);
        case '#':
            return op_token(Op::Ne, 1);
        case '=':
            return next == '=' ? op_token(Op::Exact, 2) : op_token(Op::Eq, 1);
        case '<':
            if (next == '=') return op_token(Op::Le, 2);
            if (next == '>') return op_token(Op::Ne, 2);
            return op_token(Op::Lt, 1);
        case '>':
            return next == '=' ? op_token(Op::Ge, 2) : op_token(Op::Gt, 1);
        case '!':
            return next == '=' ? op_token(Op::Ne, 2) : op_token(Op::Not, 1);
        default:
            break;
        }
        // One whole character, also when it is not ASCII.
        std::size_t len = 1;
        while (pos_ + len < text_.size() &&
               (static_cast<unsigned char>(text_[pos_ + len]) & 0xC0) == 0x80)
            ++len;
        fail("váratlan karakter: '" + std::string(text_.substr(pos_, len)) + "' " + where(pos_));
    }

    void lex_number() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && is_digit(text_[pos_]))
            ++pos_;
        // A point belongs to the number only before a digit: "12.AND." is 12 then .AND.
        if (pos_ + 1 < text_.size() && text_[pos_] == '.' && is_digit(text_[pos_ + 1])) {
            ++pos_;
            while (pos_ < text_.size() && is_digit(text_[pos_]))
                ++pos_;
        }
        if (pos_ < text_.size() && is_ident_start(text_[pos_]))
            fail("hibás szám: " + std::string(text_.substr(start, pos_ - start + 1)) + " " +
                 where(start));
        Decimal d;
        if (!Decimal::try_parse(text_.substr(start, pos_ - start), d))
            fail("túl nagy szám: " + std::string(text_.substr(start, pos_ - start)));
        tok_.kind = Tok::Constant;
        tok_.value = d;
    }

    void lex_string(char close) {
        std::size_t start = pos_;
        std::size_t end = text_.find(close, pos_ + 1);
        if (end == std::string_view::npos) fail("lezáratlan szöveg " + where(start));
        tok_.kind = Tok::Constant;
        tok_.value = std::string(text_.substr(start + 1, end - start - 1));
        pos_ = end + 1;
    }

    void lex_name() {
        std::size_t start = pos_;
        while (pos_ < text_.size() && is_ident_char(text_[pos_]))
            ++pos_;
        std::string_view first = text_.substr(start, pos_ - start);
        // alias.field and alias->field; a point that opens .AND. and its kin is not a qualifier.
        std::size_t qual = 0;
        if (pos_ + 1 < text_.size() && text_[pos_] == '.' && is_ident_start(text_[pos_ + 1]) &&
            !starts_dot_word(pos_))
            qual = 1;
        else if (pos_ + 2 < text_.size() && text_[pos_] == '-' && text_[pos_ + 1] == '>' &&
                 is_ident_start(text_[pos_ + 2]))
            qual = 2;
        tok_.kind = Tok::Name;
        if (qual == 0) {
            tok_.name = std::string(first);
            return;
        }
        pos_ += qual;
        std::size_t second = pos_;
        while (pos_ < text_.size() && is_ident_char(text_[pos_]))
            ++pos_;
        tok_.alias = lower_ascii(first);
        tok_.name = std::string(text_.substr(second, pos_ - second));
    }

    // --- parser ------------------------------------------------------------------------------

    [[noreturn]] void unexpected() const {
        if (tok_.kind == Tok::End) fail("váratlanul véget ér a kifejezés");
        fail("szintaktikai hiba: váratlan '" + std::string(tok_.spelling) + "' " + where(tok_.pos));
    }

    void expect_close() {
        if (tok_.kind == Tok::End) fail("hiányzó ')'");
        if (tok_.kind != Tok::RParen) unexpected();
        advance();
    }

    std::uint32_t add(Node n, std::initializer_list<std::uint32_t> kids) {
        return add(std::move(n), std::vector<std::uint32_t>(kids));
    }

    std::uint32_t add(Node n, const std::vector<std::uint32_t>& kids) {
        int d = 0;
        for (std::uint32_t k : kids)
            d = std::max(d, depth_[k]);
        if (d + 1 > k_max_depth) fail("túl mélyen egymásba ágyazott kifejezés");
        n.first = static_cast<std::uint32_t>(tree_.children.size());
        n.count = static_cast<std::uint32_t>(kids.size());
        tree_.children.insert(tree_.children.end(), kids.begin(), kids.end());
        tree_.nodes.push_back(std::move(n));
        depth_.push_back(d + 1);
        return static_cast<std::uint32_t>(tree_.nodes.size() - 1);
    }

    std::uint32_t binary(Op op, std::uint32_t l, std::uint32_t r) {
        Node n;
        n.kind = Node::Kind::Binary;
        n.op = op;
        return add(std::move(n), {l, r});
    }

    std::uint32_t unary(Op op, std::uint32_t operand) {
        Node n;
        n.kind = Node::Kind::Unary;
        n.op = op;
        return add(std::move(n), {operand});
    }

    bool at_op(Op op) const { return tok_.kind == Tok::Op && tok_.op == op; }

    std::uint32_t parse_or() {
        std::uint32_t l = parse_and();
        while (at_op(Op::Or)) {
            advance();
            l = binary(Op::Or, l, parse_and());
        }
        return l;
    }

    std::uint32_t parse_and() {
        std::uint32_t l = parse_not();
        while (at_op(Op::And)) {
            advance();
            l = binary(Op::And, l, parse_not());
        }
        return l;
    }

    std::uint32_t parse_not() {
        if (!at_op(Op::Not)) return parse_comparison();
        Guard g(*this);
        advance();
        return unary(Op::Not, parse_not());
    }

    std::uint32_t parse_comparison() {
        std::uint32_t l = parse_sum();
        while (tok_.kind == Tok::Op && is_comparison(tok_.op)) {
            Op op = tok_.op;
            advance();
            l = binary(op, l, parse_sum());
        }
        return l;
    }

    std::uint32_t parse_sum() {
        std::uint32_t l = parse_product();
        while (at_op(Op::Add) || at_op(Op::Sub)) {
            Op op = tok_.op;
            advance();
            l = binary(op, l, parse_product());
        }
        return l;
    }

    std::uint32_t parse_product() {
        std::uint32_t l = parse_unary();
        while (at_op(Op::Mul) || at_op(Op::Div)) {
            Op op = tok_.op;
            advance();
            l = binary(op, l, parse_unary());
        }
        return l;
    }

    std::uint32_t parse_unary() {
        if (at_op(Op::Sub)) {
            Guard g(*this);
            advance();
            return unary(Op::Neg, parse_unary());
        }
        if (at_op(Op::Add)) {
            Guard g(*this);
            advance();
            return parse_unary();
        }
        return parse_primary();
    }

    std::uint32_t parse_primary() {
        switch (tok_.kind) {
        case Tok::Constant: {
            Node n;
            n.constant = std::move(tok_.value);
            advance();
            return add(std::move(n), {});
        }
        case Tok::LParen: {
            Guard g(*this);
            advance();
            std::uint32_t e = parse_or();
            expect_close();
            return e;
        }
        case Tok::Name:
            break;
        default:
            unexpected();
        }
        Token name = std::move(tok_);
        advance();
        if (tok_.kind != Tok::LParen || !name.alias.empty()) {
            Node n;
            n.kind = Node::Kind::Name;
            n.alias = std::move(name.alias);
            n.name = lower_ascii(name.name);
            return add(std::move(n), {});
        }
        const FunctionInfo* f = find_function(name.name);
        if (!f) fail("ismeretlen függvény: " + upper_ascii(name.name));
        Guard g(*this);
        advance();
        std::vector<std::uint32_t> args;
        if (tok_.kind != Tok::RParen) {
            args.push_back(parse_or());
            while (tok_.kind == Tok::Comma) {
                advance();
                args.push_back(parse_or());
            }
        }
        expect_close();
        int n_args = static_cast<int>(args.size());
        if (n_args < f->min_args || (f->max_args >= 0 && n_args > f->max_args))
            fail(std::string(f->name) + ": hibás paraméterszám");
        Node n;
        n.kind = Node::Kind::Call;
        n.fn = f->fn;
        return add(std::move(n), args);
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    Token tok_;
    int nesting_ = 0;
    Tree tree_;
    std::vector<int> depth_;
};

} // namespace

Tree parse(std::string_view text) {
    return Parser(text).run();
}

} // namespace dax::platform::expr::detail

/*
 * Turns the key expression of an index tag into one SQL expression with a known character width,
 * and holds the C++ side of the key functions that the SQL text calls for. compile_key runs a
 * recursive-descent parser: a concatenation asks for terms, a term may open a parenthesis or a
 * function, and those ask for concatenations or terms again. What travels back up is a Term, the
 * SQL text so far together with its width and kind, and non-text kinds become fixed-width text
 * before they are joined. A syntax error, an unknown name or a wrong argument ends in a StoreError
 * that quotes the key.
 */
#include "platform/store/key_expr.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/text.h"
#include "platform/store/errors.h"
#include "platform/store/sql.h"

namespace dax::platform::store::detail {

std::string key_upper(std::string_view text) {
    return text::upper(text);
}

// For 0.5 with 2 decimals the text is "0.50": width 6 pads it on the left to "  0.50", width 3
// gives ".50", and width 2 gives "**".
std::string key_str(Decimal value, int width, int decimals) {
    std::string s = value.round(decimals).str(decimals);
    // As STR does, a fraction drops its leading zero when the width asks for it: "-.50".
    if (static_cast<int>(s.size()) > width) {
        if (s.rfind("0.", 0) == 0)
            s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0)
            s.erase(1, 1);
    }
    // A negative width also ends here, because any text is longer; the max keeps it from turning
    // into a huge unsigned count.
    if (static_cast<int>(s.size()) > width) return std::string(std::max(width, 0), '*');
    return std::string(width - s.size(), ' ') + s;
}

std::string key_dtos(std::string_view stored) {
    if (text::is_blank(stored)) return std::string(8, ' ');
    return std::string(stored);
}

// Scales the stored integer up to the raw form of Decimal: 1234 in a field of 2 decimals stands
// for 12.34 and is multiplied by 10^(k_places-2).
std::optional<Decimal> stored_decimal(std::int64_t stored, int decimals) {
    // Every number read goes through here: the factor of the usual decimals comes from a table
    // and the range check is the multiplication's own.
    static constexpr std::array<std::int64_t, Decimal::k_places + 1> k_factors = [] {
        std::array<std::int64_t, Decimal::k_places + 1> f{};
        std::int64_t p = 1;
        // Filled from the end, so f[k_places] is 1 and f[0] is 10^k_places. The last step still
        // multiplies p once more, and that product has to fit 64 bits as well or the constant does
        // not compile.
        for (int i = Decimal::k_places; i >= 0; --i, p *= 10)
            f[static_cast<std::size_t>(i)] = p;
        return f;
    }();
    std::int64_t factor = 1;
    if (decimals >= 0 && decimals <= Decimal::k_places) {
        factor = k_factors[static_cast<std::size_t>(decimals)];
    } else {
        for (int i = decimals; i < Decimal::k_places; ++i)
            factor *= 10;
    }
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(stored, factor, &raw)) return std::nullopt;
    return Decimal::from_raw(raw);
}

Decimal stored_to_decimal(std::int64_t stored, int decimals) {
    if (auto d = stored_decimal(stored, decimals)) return *d;
    throw StoreError("A tárolt szám túl nagy: " + std::to_string(stored));
}

namespace {

enum class Kind { Text, Number, Date, Logical };

// The kind differs from Text just for a bare field. Whatever comes out of parentheses or a
// function is text already.
struct Term {
    std::string sql;
    int width = 0;
    Kind kind = Kind::Text;
    const FieldDef* field = nullptr; // set for a field standing alone
};

// Keeps references to the definition and the tag and a view into the tag's key, so both must
// outlive the parser.
class Parser {
public:
    Parser(const TableDef& def, const TagDef& tag) : def_(def), tag_(tag), s_(tag.key) {}

    // The whole key has to be consumed: in "UPPER(a) b" the "b" is left over and raises an error
    // instead of being dropped.
    Term parse() {
        Term t = concat();
        skip_blanks();
        if (pos_ != s_.size()) fail("váratlan karakter: " + std::string(s_.substr(pos_)));
        return t;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw StoreError("Hibás kulcskifejezés a(z) " + def_.name + " tábla " + tag_.name +
                         " indexében (\"" + tag_.key + "\"): " + why + ".");
    }

    void skip_blanks() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    bool accept(char c) {
        skip_blanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!accept(c)) fail(std::string("hiányzik: ") + c);
    }

    std::string identifier() {
        skip_blanks();
        std::size_t start = pos_;
        while (pos_ < s_.size() &&
               (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            ++pos_;
        if (start == pos_) fail("mezőnév vagy függvény kell");
        return std::string(s_.substr(start, pos_ - start));
    }

    int number() {
        skip_blanks();
        std::size_t start = pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
        // Four digits at most keep std::stoi within range, so a number lies between 0 and 9999; a
        // sign is not accepted.
        if (start == pos_ || pos_ - start > 4) fail("szám kell");
        return std::stoi(std::string(s_.substr(start, pos_ - start)));
    }

    // The field pointer is read without a check for numbers, since that kind arises solely from a
    // bare field. For a field of width 8 and 2 decimals the call is dax_str(field,2,8,2): the
    // stored scale first, then the width and decimals of the text.
    Term as_text(Term t) {
        switch (t.kind) {
        case Kind::Text:
            return t;
        case Kind::Number:
            return {"dax_str(" + t.sql + "," + std::to_string(t.field->decimals) + "," +
                        std::to_string(t.field->width) + "," + std::to_string(t.field->decimals) +
                        ")",
                    t.field->width, Kind::Text, nullptr};
        case Kind::Date:
            return {"dax_dtos(" + t.sql + ")", 8, Kind::Text, nullptr};
        case Kind::Logical:
            return {"(CASE WHEN " + t.sql + "<>0 THEN 'T' ELSE 'F' END)", 1, Kind::Text, nullptr};
        }
        return t;
    }

    // Terms become text before the join, so a "+" between two numeric fields puts their digits
    // side by side and does not add them. Widths add up: a 10-character field and a date give 18.
    Term concat() {
        Term t = as_text(term());
        bool joined = false;
        while (accept('+')) {
            Term next = as_text(term());
            t.sql += "||" + next.sql;
            t.width += next.width;
            joined = true;
        }
        if (joined) t.sql = "(" + t.sql + ")";
        return t;
    }

    Term term() {
        if (accept('(')) {
            Term t = concat();
            expect(')');
            return t;
        }
        std::string name = identifier();
        // The parenthesis decides: a name followed by one is taken as a function even if a field
        // is called the same. Upper-casing makes function names case-insensitive.
        if (accept('(')) return function(text::upper(name));
        const FieldDef* f = def_.field(name);
        if (!f) fail("ismeretlen mező: " + name);
        Term t{quote(f->name), f->width, Kind::Text, f};
        switch (f->type) {
        case FieldType::Char:
            break;
        case FieldType::Numeric:
            t.kind = Kind::Number;
            break;
        case FieldType::Date:
            t.kind = Kind::Date;
            break;
        case FieldType::Logical:
            t.kind = Kind::Logical;
            break;
        case FieldType::Memo:
            fail("memo mező nem lehet kulcsban: " + name);
        }
        return t;
    }

    // Entered with the opening parenthesis already consumed; a branch that returns has consumed
    // the closing one.
    Term function(const std::string& name) {
        if (name == "UPPER") {
            Term x = concat();
            expect(')');
            return {"dax_upper(" + x.sql + ")", x.width, Kind::Text, nullptr};
        }
        if (name == "DTOS") {
            // A term and not a concatenation, because concat would already have turned the date
            // into text and the kind check below would fail. For the same reason a field in its
            // own parentheses is refused.
            Term x = term();
            expect(')');
            if (x.kind != Kind::Date || !x.field) fail("a DTOS dátummezőt vár");
            return as_text(x);
        }
        if (name == "STR") {
            Term x = term();
            if (x.kind != Kind::Number || !x.field) fail("az STR numerikus mezőt vár");
            expect(',');
            int w = number();
            int d = accept(',') ? number() : 0;
            expect(')');
            if (w < 1 || d < 0 || d > Decimal::k_places) fail("hibás STR szélesség");
            return {"dax_str(" + x.sql + "," + std::to_string(x.field->decimals) + "," +
                        std::to_string(w) + "," + std::to_string(d) + ")",
                    w, Kind::Text, nullptr};
        }
        if (name == "LEFT") {
            Term x = concat();
            expect(',');
            int n = number();
            expect(')');
            // The width is the smaller of the two: LEFT(f,20) of a 10-character field still yields
            // 10.
            return {"substr(" + x.sql + ",1," + std::to_string(n) + ")", std::min(n, x.width),
                    Kind::Text, nullptr};
        }
        if (name == "SUBSTR") {
            Term x = concat();
            expect(',');
            int start = number();
            if (start < 1) fail("a SUBSTR kezdete 1-től számít");
            // From position 4 of a 10-character text 7 characters remain; a start past the end
            // leaves 0 and not a negative width.
            int rest = std::max(0, x.width - start + 1);
            if (accept(',')) {
                int n = number();
                expect(')');
                return {"substr(" + x.sql + "," + std::to_string(start) + "," + std::to_string(n) +
                            ")",
                        std::min(n, rest), Kind::Text, nullptr};
            }
            expect(')');
            return {"substr(" + x.sql + "," + std::to_string(start) + ")", rest, Kind::Text,
                    nullptr};
        }
        fail("ismeretlen függvény: " + name);
    }

    const TableDef& def_;
    const TagDef& tag_;
    std::string_view s_;
    std::size_t pos_ = 0;
};

} // namespace

CompiledKey compile_key(const TableDef& def, const TagDef& tag) {
    Term t = Parser(def, tag).parse();
    // COLLATE binds tighter than ||, so the parentheses make it cover the entire key.
    return {"(" + t.sql + ") COLLATE CP1250", t.width};
}

} // namespace dax::platform::store::detail

// The fixed list of functions. Nothing else can be called from an expression.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/codepage.h"
#include "core/date.h"
#include "core/decimal.h"
#include "core/text.h"
#include "platform/expr/tree.h"

namespace dax::platform::expr::detail {
namespace {

constexpr FunctionInfo k_functions[] = {
    {"IIF", Fn::Iif, 3, 3},         {"ROUND", Fn::Round, 1, 2},
    {"INT", Fn::Int, 1, 1},         {"ABS", Fn::Abs, 1, 1},
    {"MAX", Fn::Max, 2, -1},        {"MIN", Fn::Min, 2, -1},
    {"MOD", Fn::Mod, 2, 2},         {"VAL", Fn::Val, 1, 1},
    {"STR", Fn::Str, 1, 3},         {"SUBSTR", Fn::Substr, 2, 3},
    {"LEFT", Fn::Left, 2, 2},       {"RIGHT", Fn::Right, 2, 2},
    {"TRIM", Fn::Trim, 1, 1},       {"RTRIM", Fn::Rtrim, 1, 1},
    {"ALLTRIM", Fn::Alltrim, 1, 1}, {"LTRIM", Fn::Ltrim, 1, 1},
    {"UPPER", Fn::Upper, 1, 1},     {"LOWER", Fn::Lower, 1, 1},
    {"LEN", Fn::Len, 1, 1},         {"EMPTY", Fn::Empty, 1, 1},
    {"SPACE", Fn::Space, 1, 1},     {"REPLICATE", Fn::Replicate, 2, 2},
    {"PADL", Fn::Padl, 2, 3},       {"PADR", Fn::Padr, 2, 3},
    {"AT", Fn::At, 2, 3},           {"DTOC", Fn::Dtoc, 1, 1},
    {"DTOS", Fn::Dtos, 1, 1},       {"CTOD", Fn::Ctod, 1, 1},
    {"YEAR", Fn::Year, 1, 1},       {"MONTH", Fn::Month, 1, 1},
    {"DAY", Fn::Day, 1, 1},         {"DOW", Fn::Dow, 1, 1},
    {"DATE", Fn::Date, 0, 0},       {"BETWEEN", Fn::Between, 3, 3},
    {"INLIST", Fn::Inlist, 2, -1},  {"TRANSFORM", Fn::Transform, 1, 2},
};

// Checks and reads the arguments of one call.
class Args {
public:
    Args(Fn fn, std::span<const Value> args) : name_(function_info(fn).name), args_(args) {}

    std::size_t size() const { return args_.size(); }
    const Value& operator[](std::size_t i) const { return args_[i]; }

    [[noreturn]] void wrong_type(std::size_t i, Type want) const {
        fail(std::string(name_) + ": hibás paramétertípus (" + std::to_string(i + 1) +
             ". paraméter: " + std::string(type_name(type_of(args_[i]))) + ", " +
             std::string(type_name(want)) + " kell)");
    }
    [[noreturn]] void wrong_value(std::size_t i) const {
        fail(std::string(name_) + ": hibás paraméterérték (" + std::to_string(i + 1) +
             ". paraméter)");
    }

    Decimal number(std::size_t i) const {
        if (auto* d = std::get_if<Decimal>(&args_[i])) return *d;
        wrong_type(i, Type::Number);
    }
    const std::string& text(std::size_t i) const {
        if (auto* s = std::get_if<std::string>(&args_[i])) return *s;
        wrong_type(i, Type::Text);
    }
    Date date(std::size_t i) const {
        if (auto* d = std::get_if<Date>(&args_[i])) return *d;
        wrong_type(i, Type::Date);
    }
    // A count or position: the whole part, within [lo, hi].
    long whole(std::size_t i, long lo, long hi) const {
        Decimal d = number(i);
        std::int64_t v = d.int_part();
        if (v < lo || v > hi) wrong_value(i);
        return static_cast<long>(v);
    }
    long whole_or(std::size_t i, long lo, long hi, long fallback) const {
        return i < args_.size() ? whole(i, lo, hi) : fallback;
    }

private:
    std::string_view name_;
    std::span<const Value> args_;
};

constexpr long k_big = 1'000'000'000;

std::string checked(std::string s) {
    if (text::width(s) > k_max_text) fail("túl hosszú szöveg");
    return s;
}

// xBase VAL: the number at the head of the text, blanks before it skipped; 0 when there is none.
Decimal val(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    std::size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    std::size_t digits = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i;
    if (i + 1 < s.size() && s[i] == '.' && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i;
    } else if (i < s.size() && s[i] == '.' && i > digits) {
        ++i; // "12." is 12
    }
    std::string_view head = s.substr(start, i - start);
    if (i == digits || head == "-" || head == "+") return Decimal();
    Decimal d;
    if (!Decimal::try_parse(head, d)) fail("túl nagy szám: " + std::string(head));
    return d;
}

bool is_empty(const Value& v) {
    switch (type_of(v)) {
    case Type::Text:
        return std::get<std::string>(v).find_first_not_of(" \t\r\n") == std::string::npos;
    case Type::Number:
        return std::get<Decimal>(v).is_zero();
    case Type::Date:
        return std::get<Date>(v).empty();
    case Type::Logical:
        break;
    }
    return !std::get<bool>(v);
}

// PADL and PADR: a longer text keeps its first `w` characters.
std::string pad(std::string_view s, long w, std::string_view fill, bool left) {
    std::size_t n = text::width(s);
    std::size_t width = static_cast<std::size_t>(w);
    if (n >= width) return text::left(s, width);
    std::string f = fill.empty() ? std::string(" ") : text::left(fill, 1);
    std::string padding;
    for (std::size_t k = n; k < width; ++k)
        padding += f;
    return left ? padding + std::string(s) : std::string(s) + padding;
}

// AT: the character position (from 1) of the n-th occurrence, 0 when there is none.
long at(std::string_view needle, std::string_view hay, long occurrence) {
    if (needle.empty() || occurrence < 1) return 0;
    std::size_t pos = 0;
    for (long k = 1;; ++k) {
        pos = hay.find(needle, pos);
        if (pos == std::string_view::npos) return 0;
        if (k == occurrence) return static_cast<long>(text::width(hay.substr(0, pos))) + 1;
        pos += 1;
    }
}

Value extreme(const Args& a, bool want_max) {
    Type t = type_of(a[0]);
    if (t == Type::Logical) a.wrong_type(0, Type::Number);
    std::size_t best = 0;
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (type_of(a[i]) != t) a.wrong_type(i, t);
        int c = t == Type::Text ? core::compare_cp1250(std::get<std::string>(a[i]),
                                                       std::get<std::string>(a[best]))
                                : *compare(a[i], a[best]);
        if (want_max ? c > 0 : c < 0) best = i;
    }
    return a[best];
}

Decimal mod(Decimal a, Decimal b) {
    if (b.is_zero()) fail("osztás nullával");
    // The remainder takes the divisor's sign, as in xBase: MOD(-7, 3) is 2.
    std::int64_t r = a.raw() % b.raw();
    if (r != 0 && ((r < 0) != (b.raw() < 0))) r += b.raw();
    return Decimal::from_raw(r);
}

} // namespace

const FunctionInfo* find_function(std::string_view name) {
    for (const FunctionInfo& f : k_functions) {
        if (f.name.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(name[i])) == f.name[i];
        if (same) return &f;
    }
    return nullptr;
}

const FunctionInfo& function_info(Fn fn) {
    for (const FunctionInfo& f : k_functions)
        if (f.fn == fn) return f;
    return k_functions[0];
}

int compare_text(std::string_view a, std::string_view b) {
    if (a.starts_with(b)) return 0;
    return core::compare_cp1250(a, b);
}

std::optional<int> compare(const Value& a, const Value& b) {
    if (a.index() != b.index()) return std::nullopt;
    switch (type_of(a)) {
    case Type::Text:
        return compare_text(std::get<std::string>(a), std::get<std::string>(b));
    case Type::Number: {
        auto c = std::get<Decimal>(a) <=> std::get<Decimal>(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case Type::Date: {
        auto c = std::get<Date>(a) <=> std::get<Date>(b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case Type::Logical:
        break;
    }
    return std::nullopt;
}

std::optional<bool> equals(const Value& a, const Value& b, bool exact) {
    if (a.index() != b.index()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&a)) {
        const std::string& t = std::get<std::string>(b);
        return exact ? *s == t : s->starts_with(t);
    }
    return a == b;
}

Value call(Fn fn, std::span<const Value> args) {
    const Args a(fn, args);
    switch (fn) {
    case Fn::Iif:
    case Fn::Date:
        break; // run by the evaluator
    case Fn::Round: {
        long places = a.whole_or(1, -k_big, k_big, 0);
        Decimal x = a.number(0);
        if (places >= Decimal::k_places) return x;
        return x.round(static_cast<int>(std::max(places, -20L)));
    }
    case Fn::Int:
        return a.number(0).trunc();
    case Fn::Abs:
        return a.number(0).abs();
    case Fn::Max:
        return extreme(a, true);
    case Fn::Min:
        return extreme(a, false);
    case Fn::Mod:
        return mod(a.number(0), a.number(1));
    case Fn::Val:
        return val(a.text(0));
    case Fn::Str:
        return str(a.number(0), a.whole_or(1, 0, k_max_text, 10), a.whole_or(2, 0, k_max_text, 0));
    case Fn::Substr: {
        const std::string& s = a.text(0);
        long start = std::max(a.whole(1, -k_big, k_big), 1L);
        long count = a.whole_or(2, -k_big, k_big, k_big);
        if (count <= 0) return std::string();
        return text::substr(s, static_cast<std::size_t>(start - 1),
                            static_cast<std::size_t>(count));
    }
    case Fn::Left:
        return text::left(a.text(0),
                          static_cast<std::size_t>(std::max(a.whole(1, -k_big, k_big), 0L)));
    case Fn::Right:
        return text::right(a.text(0),
                           static_cast<std::size_t>(std::max(a.whole(1, -k_big, k_big), 0L)));
    case Fn::Trim:
    case Fn::Rtrim:
        return text::trim_right(a.text(0));
    case Fn::Alltrim:
        return text::trim(a.text(0));
    case Fn::Ltrim:
        return text::trim_left(a.text(0));
    case Fn::Upper:
        return text::upper(a.text(0));
    case Fn::Lower:
        return text::lower(a.text(0));
    case Fn::Len:
        return Decimal(static_cast<long long>(text::width(a.text(0))));
    case Fn::Empty:
        return is_empty(a[0]);
    case Fn::Space: {
        long n = a.whole(0, -k_big, k_big);
        if (n > static_cast<long>(k_max_text)) fail("túl hosszú szöveg");
        return std::string(static_cast<std::size_t>(std::max(n, 0L)), ' ');
    }
    case Fn::Replicate: {
        const std::string& s = a.text(0);
        long n = a.whole(1, -k_big, k_big);
        if (n <= 0 || s.empty()) return std::string();
        if (static_cast<std::size_t>(n) > k_max_text / text::width(s)) fail("túl hosszú szöveg");
        std::string out;
        for (long k = 0; k < n; ++k)
            out += s;
        return out;
    }
    case Fn::Padl:
    case Fn::Padr: {
        long w = a.whole(1, -k_big, k_big);
        if (w > static_cast<long>(k_max_text)) fail("túl hosszú szöveg");
        std::string fill = a.size() > 2 ? a.text(2) : std::string(" ");
        return pad(a.text(0), std::max(w, 0L), fill, fn == Fn::Padl);
    }
    case Fn::At:
        return Decimal(at(a.text(0), a.text(1), a.whole_or(2, -k_big, k_big, 1)));
    case Fn::Dtoc:
        return a.date(0).str();
    case Fn::Dtos:
        return a.date(0).dtos();
    case Fn::Ctod:
        return Date::parse(a.text(0)).value_or(Date());
    case Fn::Year:
        return Decimal(a.date(0).year());
    case Fn::Month:
        return Decimal(a.date(0).month());
    case Fn::Day:
        return Decimal(a.date(0).day());
    case Fn::Dow:
        return Decimal(dowx(a.date(0)));
    case Fn::Between: {
        if (type_of(a[0]) == Type::Logical) a.wrong_type(0, Type::Number);
        auto lo = compare(a[0], a[1]);
        if (!lo) a.wrong_type(1, type_of(a[0]));
        auto hi = compare(a[0], a[2]);
        if (!hi) a.wrong_type(2, type_of(a[0]));
        return *lo >= 0 && *hi <= 0;
    }
    case Fn::Inlist:
        for (std::size_t i = 1; i < a.size(); ++i) {
            auto e = equals(a[0], a[i], false);
            if (!e) a.wrong_type(i, type_of(a[0]));
            if (*e) return true;
        }
        return false;
    case Fn::Transform:
        return checked(transform(a[0], a.size() > 1 ? a.text(1) : std::string()));
    }
    fail("ismeretlen függvény");
}

} // namespace dax::platform::expr::detail

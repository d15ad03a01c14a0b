#pragma once
// Inside the expression language: the parsed tree, the function list and the formatting of
// STR and TRANSFORM. Callers use expression.h and checker.h.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/expr/value.h"

namespace dax::platform::expr::detail {

// Thrown inside parsing and evaluation; the public entry points turn it into ExprError, which
// adds the expression's text.
struct Failure {
    std::string detail;
};

[[noreturn]] void fail(std::string detail);

// Deeper nesting than any formula or report field needs; it keeps parsing and evaluation far
// from the end of the stack.
inline constexpr int k_max_depth = 100;
// No function builds a longer text; SPACE(999999999) is an error, not a gigabyte.
inline constexpr std::size_t k_max_text = 65535;

// Unary: Neg, Not. Comparison: Eq .. Ge (is_comparison relies on their order). And and Or
// evaluate their right side only when needed.
// clang-format off
enum class Op : std::uint8_t {
    Neg, Not,
    Add, Sub, Mul, Div,
    Eq, Exact, Ne, Lt, Le, Gt, Ge,
    And, Or,
};
// clang-format on

// clang-format off
enum class Fn : std::uint8_t {
    Iif, Round, Int, Abs, Max, Min, Mod, Val, Str, Substr, Left, Right, Trim, Rtrim, Alltrim,
    Ltrim, Upper, Lower, Len, Empty, Space, Replicate, Padl, Padr, At, Dtoc, Dtos, Ctod, Year,
    Month, Day, Dow, Date, Between, Inlist, Transform,
};
// clang-format on

struct FunctionInfo {
    std::string_view name; // upper case
    Fn fn;
    int min_args;
    int max_args; // -1: any number
};

// The function of this name (any case), or nullptr.
const FunctionInfo* find_function(std::string_view name);
const FunctionInfo& function_info(Fn fn);

struct Node {
    enum class Kind : std::uint8_t { Constant, Name, Unary, Binary, Call };
    Kind kind = Kind::Constant;
    Op op = Op::Add;
    Fn fn = Fn::Iif;
    std::uint32_t first = 0; // children: Tree::children[first, first + count)
    std::uint32_t count = 0;
    Value constant;
    std::string alias, name; // lower case; alias empty for a bare name
};

struct Tree {
    std::vector<Node> nodes;
    std::vector<std::uint32_t> children;
    std::uint32_t root = 0;
};

// Throws Failure.
Tree parse(std::string_view text);

// Text comparison of the whole system: equal when `a` begins with `b` (so anything equals ""),
// otherwise code-page 1250 byte order. <0, 0, >0.
int compare_text(std::string_view a, std::string_view b);
// The order of two values of one kind (text by compare_text, numbers, dates); nullopt when the
// kinds differ or are logical.
std::optional<int> compare(const Value& a, const Value& b);
// `=` (exact false) and `==` (exact true); nullopt when the kinds differ.
std::optional<bool> equals(const Value& a, const Value& b, bool exact);

// STR(n, len, dec): right-aligned in `len` characters, rounded to `dec` decimals; fewer decimals
// when it does not fit, '*' everywhere when even the whole part does not.
std::string str(Decimal n, long len, long dec);
// TRANSFORM(value, picture). Throws Failure on a picture it does not support.
std::string transform(const Value& v, std::string_view picture);

// Calls one of the functions other than IIF and DATE, which the evaluator runs itself (IIF
// evaluates only the branch it takes, DATE asks the scope).
Value call(Fn fn, std::span<const Value> args);

} // namespace dax::platform::expr::detail

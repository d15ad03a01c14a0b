#include "platform/expr/expression.h"

#include <algorithm>
#include <array>

#include "core/decimal.h"
#include "core/text.h"
#include "platform/expr/tree.h"

namespace dax::platform::expr {

ExprError::ExprError(std::string_view text, std::string_view detail)
    : std::runtime_error("Hibás kifejezés: " + std::string(text) + ": " + std::string(detail)),
      text_(text), detail_(detail) {}

namespace {

using detail::fail;
using detail::Fn;
using detail::Node;
using detail::Op;
using detail::Tree;

std::string_view symbol(Op op) {
    switch (op) {
    case Op::Neg:
    case Op::Sub:
        return "-";
    case Op::Not:
        return ".NOT.";
    case Op::Add:
        return "+";
    case Op::Mul:
        return "*";
    case Op::Div:
        return "/";
    case Op::Eq:
        return "=";
    case Op::Exact:
        return "==";
    case Op::Ne:
        return "<>";
    case Op::Lt:
        return "<";
    case Op::Le:
        return "<=";
    case Op::Gt:
        return ">";
    case Op::Ge:
        return ">=";
    case Op::And:
        return ".AND.";
    case Op::Or:
        break;
    }
    return ".OR.";
}

[[noreturn]] void mismatch(Op op, const Value& a, const Value& b) {
    fail("típushiba: " + std::string(type_name(type_of(a))) + " " + std::string(symbol(op)) + " " +
         std::string(type_name(type_of(b))));
}

[[noreturn]] void wrong_operand(std::string_view what, const Value& v, Type want) {
    fail("típushiba: " + std::string(what) + ": " + std::string(type_name(type_of(v))) + ", " +
         std::string(type_name(want)) + " kell");
}

std::string joined(std::string s) {
    if (s.size() > detail::k_max_text && text::width(s) > detail::k_max_text)
        fail("túl hosszú szöveg");
    return s;
}

Date moved(Date d, Decimal days) {
    if (d.empty()) return d;
    static const long first = Date(1, 1, 1).serial();
    static const long last = Date(9999, 12, 31).serial();
    std::int64_t serial = d.serial() + days.int_part();
    if (serial < first || serial > last) fail("hibás dátum");
    return Date::from_serial(static_cast<long>(serial));
}

Value arithmetic(Op op, const Value& a, const Value& b) {
    const auto* na = std::get_if<Decimal>(&a);
    const auto* nb = std::get_if<Decimal>(&b);
    const auto* sa = std::get_if<std::string>(&a);
    const auto* sb = std::get_if<std::string>(&b);
    const auto* da = std::get_if<Date>(&a);
    const auto* db = std::get_if<Date>(&b);
    switch (op) {
    case Op::Add:
        if (na && nb) return *na + *nb;
        if (sa && sb) return joined(*sa + *sb);
        if (da && nb) return moved(*da, *nb);
        if (na && db) return moved(*db, *na);
        break;
    case Op::Sub:
        if (na && nb) return *na - *nb;
        if (sa && sb) {
            // xBase: the left side's trailing blanks go to the end of the result.
            std::string left = text::trim_right(*sa);
            return joined(left + *sb + std::string(sa->size() - left.size(), ' '));
        }
        if (da && nb) return moved(*da, -*nb);
        if (da && db) return Decimal(static_cast<long long>(*da - *db));
        break;
    case Op::Mul:
        if (na && nb) return *na * *nb;
        break;
    case Op::Div:
        if (na && nb) {
            if (nb->is_zero()) fail("osztás nullával");
            return *na / *nb;
        }
        break;
    default:
        break;
    }
    mismatch(op, a, b);
}

class Evaluator {
public:
    Evaluator(const Tree& tree, const Scope& scope) : tree_(tree), scope_(scope) {}

    Value eval(std::uint32_t i) const {
        const Node& n = tree_.nodes[i];
        switch (n.kind) {
        case Node::Kind::Constant:
            return n.constant;
        case Node::Kind::Name:
            if (auto v = scope_.lookup(n.alias, n.name)) return std::move(*v);
            fail("ismeretlen név: " + (n.alias.empty() ? n.name : n.alias + "." + n.name));
        case Node::Kind::Unary:
            return unary(n);
        case Node::Kind::Binary:
            return binary(n);
        case Node::Kind::Call:
            break;
        }
        return call(n);
    }

private:
    std::uint32_t child(const Node& n, std::uint32_t k) const {
        return tree_.children[n.first + k];
    }

    bool logical(std::uint32_t i, std::string_view what) const {
        Value v = eval(i);
        if (auto* b = std::get_if<bool>(&v)) return *b;
        wrong_operand(what, v, Type::Logical);
    }

    Value unary(const Node& n) const {
        if (n.op == Op::Not) return !logical(child(n, 0), ".NOT.");
        Value v = eval(child(n, 0));
        if (auto* d = std::get_if<Decimal>(&v)) return -*d;
        wrong_operand("-", v, Type::Number);
    }

    Value binary(const Node& n) const {
        if (n.op == Op::And) return logical(child(n, 0), ".AND.") && logical(child(n, 1), ".AND.");
        if (n.op == Op::Or) return logical(child(n, 0), ".OR.") || logical(child(n, 1), ".OR.");
        Value a = eval(child(n, 0));
        Value b = eval(child(n, 1));
        switch (n.op) {
        case Op::Eq:
        case Op::Exact:
        case Op::Ne: {
            auto e = detail::equals(a, b, n.op == Op::Exact);
            if (!e) mismatch(n.op, a, b);
            return n.op == Op::Ne ? !*e : *e;
        }
        case Op::Lt:
        case Op::Le:
        case Op::Gt:
        case Op::Ge: {
            auto c = detail::compare(a, b);
            if (!c) mismatch(n.op, a, b);
            return n.op == Op::Lt   ? *c < 0
                   : n.op == Op::Le ? *c <= 0
                   : n.op == Op::Gt ? *c > 0
                                    : *c >= 0;
        }
        default:
            return arithmetic(n.op, a, b);
        }
    }

    Value call(const Node& n) const {
        if (n.fn == Fn::Iif) {
            Value c = eval(child(n, 0));
            auto* b = std::get_if<bool>(&c);
            if (!b) wrong_operand("IIF", c, Type::Logical);
            return eval(child(n, *b ? 1 : 2));
        }
        if (n.fn == Fn::Date) return scope_.today().value_or(Date::today());
        if (n.count <= 4) {
            std::array<Value, 4> args;
            for (std::uint32_t k = 0; k < n.count; ++k)
                args[k] = eval(child(n, k));
            return detail::call(n.fn, std::span<const Value>(args.data(), n.count));
        }
        std::vector<Value> args;
        args.reserve(n.count);
        for (std::uint32_t k = 0; k < n.count; ++k)
            args.push_back(eval(child(n, k)));
        return detail::call(n.fn, args);
    }

    const Tree& tree_;
    const Scope& scope_;
};

} // namespace

Expression::Expression(std::string_view text) : text_(text) {
    try {
        tree_ = std::make_shared<const Tree>(detail::parse(text_));
    } catch (const detail::Failure& f) {
        throw ExprError(text_, f.detail);
    }
    for (const Node& n : tree_->nodes) {
        if (n.kind != Node::Kind::Name) continue;
        QualifiedName q{n.alias, n.name};
        if (std::find(names_.begin(), names_.end(), q) == names_.end())
            names_.push_back(std::move(q));
    }
}

Value Expression::evaluate(const Scope& scope) const {
    try {
        return Evaluator(*tree_, scope).eval(tree_->root);
    } catch (const detail::Failure& f) {
        throw ExprError(text_, f.detail);
    } catch (const DecimalOverflow&) {
        throw ExprError(text_, "túl nagy szám");
    }
}

namespace {

template <class T> T result_as(const Expression& e, Value v, Type want) {
    if (auto* r = std::get_if<T>(&v)) return std::move(*r);
    throw ExprError(e.text(), "az eredmény nem " + std::string(type_name(want)) + ", hanem " +
                                  std::string(type_name(type_of(v))));
}

} // namespace

Decimal Expression::number(const Scope& scope) const {
    return result_as<Decimal>(*this, evaluate(scope), Type::Number);
}

std::string Expression::string(const Scope& scope) const {
    return result_as<std::string>(*this, evaluate(scope), Type::Text);
}

Date Expression::date(const Scope& scope) const {
    return result_as<Date>(*this, evaluate(scope), Type::Date);
}

bool Expression::logical(const Scope& scope) const {
    return result_as<bool>(*this, evaluate(scope), Type::Logical);
}

} // namespace dax::platform::expr

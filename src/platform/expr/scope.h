#pragma once
// Where an expression finds the values of the names it reads.
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/expr/value.h"

namespace dax::platform::expr {

class Scope {
public:
    virtual ~Scope() = default;
    // The value of `alias.name`, or of the bare `name` when `alias` is empty; nullopt when this
    // scope does not know the name. Both arrive in lower case, as the expression normalises them.
    virtual std::optional<Value> lookup(std::string_view alias, std::string_view name) const = 0;
    // The date DATE() gives; nullopt leaves it to the next scope of a chain, and at the end of
    // the chain to the machine's clock.
    virtual std::optional<Date> today() const { return std::nullopt; }
};

// A few values bound by name; names are case-insensitive.
class MapScope : public Scope {
public:
    MapScope& set(std::string_view name, Value value);
    MapScope& set(std::string_view alias, std::string_view name, Value value);
    MapScope& set_today(Date d);

    std::optional<Value> lookup(std::string_view alias, std::string_view name) const override;
    std::optional<Date> today() const override { return today_; }

private:
    // alias ("" for bare names) -> name -> value
    std::map<std::string, std::map<std::string, Value, std::less<>>, std::less<>> values_;
    std::optional<Date> today_;
};

// Asks its scopes in order; the first that knows a name answers. The scopes must outlive it.
// A pay-item formula, for example, reads the pay record's fields first and the working values
// after them: ChainScope{&record, &working}.
class ChainScope : public Scope {
public:
    ChainScope(std::initializer_list<const Scope*> scopes);
    ChainScope& then(const Scope& next);

    std::optional<Value> lookup(std::string_view alias, std::string_view name) const override;
    std::optional<Date> today() const override;

private:
    std::vector<const Scope*> scopes_;
};

// Adapts a function (over an open table's current row, a calculation context, ...) to a scope.
class FunctionScope : public Scope {
public:
    using Lookup =
        std::function<std::optional<Value>(std::string_view alias, std::string_view name)>;
    explicit FunctionScope(Lookup lookup) : lookup_(std::move(lookup)) {}

    std::optional<Value> lookup(std::string_view alias, std::string_view name) const override {
        return lookup_(alias, name);
    }

private:
    Lookup lookup_;
};

} // namespace dax::platform::expr

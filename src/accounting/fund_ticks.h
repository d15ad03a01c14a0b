#pragma once
// The fund grid of the pension fund outputs: the funds of `op` or `mp` in the order of `mpaz`
// with a tick each, held by the form for this workstation alone.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::accounting {

class FundTicks {
public:
    explicit FundTicks(std::string table) : table_(std::move(table)) {}

    int rows(platform::store::Database& env) const;
    // A column of the fund table; "valaszt" is the tick.
    forms::Value value(platform::store::Database& env, int row, const std::string& column) const;
    // Only the tick is edited; false for any other column or a row out of range.
    bool edit(platform::store::Database& env, int row, const std::string& column,
              const forms::Value& v);
    void tick(const std::string& mpaz, bool on);
    void tick_all(platform::store::Database& env, bool on);
    void clear() { ticked_.clear(); }
    bool ticked(const std::string& mpaz) const;

private:
    std::vector<std::int64_t> recnos(platform::store::Database& env) const;

    std::string table_;
    std::set<std::string> ticked_;
};

} // namespace dax::accounting

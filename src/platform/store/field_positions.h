#pragma once
// The positions of a table's fields, resolved once per table layout and shared by every cursor
// and every row read from it: a hot loop looks a name up once and reads by position.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text.h"
#include "platform/store/table_def.h"

namespace dax::platform::store {

class FieldPositions {
public:
    explicit FieldPositions(std::shared_ptr<const TableDef> def);

    const TableDef& def() const { return *def_; }
    int size() const { return static_cast<int>(def_->fields.size()); }
    // The field's position: the declared name first, then the name in any case; -1 when the
    // table has no such field.
    int find(std::string_view name) const;

private:
    std::shared_ptr<const TableDef> def_;
    std::unordered_map<std::string, int, core::text::ViewHash, std::equal_to<>> by_name_;
};

} // namespace dax::platform::store

#include "platform/store/field_positions.h"

#include <strings.h>

namespace dax::platform::store {

FieldPositions::FieldPositions(std::shared_ptr<const TableDef> def) : def_(std::move(def)) {
    by_name_.reserve(def_->fields.size());
    for (std::size_t i = 0; i < def_->fields.size(); ++i)
        by_name_.emplace(def_->fields[i].name, static_cast<int>(i));
}

int FieldPositions::find(std::string_view name) const {
    if (auto it = by_name_.find(name); it != by_name_.end()) return it->second;
    const auto& fields = def_->fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() &&
            strncasecmp(fields[i].name.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace dax::platform::store

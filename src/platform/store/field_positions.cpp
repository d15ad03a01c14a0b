#include "platform/store/field_positions.h"

#include <array>
#include <cstdint>
#include <strings.h>

namespace dax::platform::store {

FieldPositions::FieldPositions(std::shared_ptr<const TableDef> def) : def_(std::move(def)) {
    by_name_.reserve(def_->fields.size());
    for (std::size_t i = 0; i < def_->fields.size(); ++i)
        by_name_.emplace(def_->fields[i].name, static_cast<int>(i));
}

int FieldPositions::find(std::string_view name) const {
    // Callers ask for the same few names row after row, mostly from the same literals: this
    // table's last answer for a name's place in memory is tried first, and taken when the
    // field there bears exactly this name (a table's field names differ).
    struct Answer {
        const FieldPositions* table = nullptr;
        const char* name = nullptr;
        int position = -1;
    };
    thread_local std::array<Answer, 512> answers;
    const auto at = reinterpret_cast<std::uintptr_t>(name.data());
    Answer& a = answers[((at >> 3) ^ (at >> 12) ^ (reinterpret_cast<std::uintptr_t>(this) >> 4)) %
                        answers.size()];
    const auto& declared = def_->fields;
    if (a.table == this && a.name == name.data() && a.position >= 0 &&
        static_cast<std::size_t>(a.position) < declared.size() &&
        declared[static_cast<std::size_t>(a.position)].name == name)
        return a.position;
    if (auto it = by_name_.find(name); it != by_name_.end()) {
        a = {this, name.data(), it->second};
        return it->second;
    }
    const auto& fields = def_->fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.size() == name.size() &&
            strncasecmp(fields[i].name.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    return -1;
}

} // namespace dax::platform::store

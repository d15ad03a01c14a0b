#pragma once
// A work table shown for reading in a plain modal table window.
#include <string>

#include "platform/store/database.h"

namespace dax::accounting::ui {

void show_table(platform::store::Database& env, const std::string& table);

} // namespace dax::accounting::ui

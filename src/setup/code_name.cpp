#include "setup/code_name.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::setup {

std::string code_name(platform::store::Database& db, std::string_view table, std::string_view key) {
    if (text::is_blank(key)) return {};
    platform::store::Cursor c = db.cursor(table);
    c.set_order("kod");
    return c.seek_exact(key) ? text::trim_right(c.str("megn")) : std::string();
}

} // namespace dax::setup

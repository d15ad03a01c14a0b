#include "returns/relation_codes.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::returns {

std::vector<forms::Choice> coded_choices(platform::store::Database& db, const std::string& table) {
    std::vector<forms::Choice> out;
    platform::store::Cursor c = db.cursor(table);
    c.set_order("kod");
    for (c.go_top(); !c.eof(); c.skip())
        out.push_back({text::trim(c.str("kod")),
                       text::trim(c.str("kod")) + "  " + text::trim(c.str("megn"))});
    return out;
}

} // namespace dax::returns

#include "setup/firm_finder.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/database.h"

namespace dax::setup {

using forms::Value;

FirmFinder::FirmFinder(platform::store::Cursor& ceg) : ceg_(ceg) {
    ceg_.set_order(order_);
    ceg_.go_top();
    reload();
}

forms::Form FirmFinder::layout() const {
    return forms::Form(k_form, "Cégadatok")
        .page(forms::Page()
                  .add(forms::OptionGroup("rend", "").in_a_row())
                  .add(forms::TextBox("keres", "", 20))
                  .add(forms::Grid{
                      "cegek",
                      {{"cazon", "Azon", 5}, {"nev", "Cég neve", 40}, {"adoig", "Adószáma", 11}}}))
        .with_buttons({forms::Button::of("c_exit")})
        .as_dialog();
}

void FirmFinder::reload() {
    rows_.clear();
    platform::store::Cursor walk(ceg_.database(), ceg_.def());
    walk.set_order(order_);
    for (walk.go_top(); !walk.eof(); walk.skip())
        rows_.push_back(walk.recno());
}

Value FirmFinder::value(const std::string& box) const {
    if (box == "rend") return order_;
    if (box == "keres") return search_;
    return std::string();
}

bool FirmFinder::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const auto* s = std::get_if<std::string>(&v);
    if (!s) return false;
    if (box == "rend") {
        if (*s != "nev" && *s != "cazon" && *s != "adoig") return false;
        order_ = *s;
        ceg_.set_order(order_);
        ceg_.go_top();
        search_.clear();
        reload();
        return true;
    }
    if (box == "keres") {
        search_ = text::left(*s, 20);
        const std::string t = text::trim(search_);
        const std::string key = order_ == "nev" ? text::upper(t) : t;
        // Not found: the grid stays where it was.
        const std::int64_t at = ceg_.recno();
        if (!ceg_.seek(key)) ceg_.go(at);
        return true;
    }
    return false;
}

std::vector<forms::Choice> FirmFinder::choices(const std::string& box) const {
    if (box != "rend") return {};
    return {{"nev", "Név"}, {"cazon", "Azonositó"}, {"adoig", "Adószám"}};
}

int FirmFinder::grid_rows(const std::string& grid) const {
    return grid == "cegek" ? static_cast<int>(rows_.size()) : 0;
}

Value FirmFinder::grid_value(const std::string& grid, int row, const std::string& column) const {
    if (grid != "cegek" || row < 0 || row >= static_cast<int>(rows_.size())) return std::string();
    platform::store::Cursor c(ceg_.database(), ceg_.def());
    c.go(rows_[static_cast<std::size_t>(row)]);
    return c.get(column);
}

int FirmFinder::grid_current(const std::string& grid) const {
    if (grid != "cegek" || ceg_.eof()) return -1;
    auto it = std::find(rows_.begin(), rows_.end(), ceg_.recno());
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void FirmFinder::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "cegek" || row < 0 || row >= static_cast<int>(rows_.size())) return;
    ceg_.go(rows_[static_cast<std::size_t>(row)]);
    result_ = text::trim(ceg_.str("cazon"));
    request_close();
}

} // namespace dax::setup

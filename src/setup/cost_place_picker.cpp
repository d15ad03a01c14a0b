#include "setup/cost_place_picker.h"

#include "core/text.h"
#include "platform/store/database.h"
#include "schema/widths.h"

namespace dax::setup {

CostPlacePicker::CostPlacePicker(platform::store::Cursor& tfeor, std::string cazon)
    : tfeor_(tfeor) {
    platform::store::Cursor k = tfeor_.database().cursor("khelykod");
    k.set_order("kod");
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    for (bool at = k.seek(firm); at && !k.eof() && text::starts_with(k.str("cazon"), firm);
         k.skip())
        places_.push_back({text::trim_right(k.str("kod")), text::trim(k.str("megn"))});
}

forms::Form CostPlacePicker::layout() const {
    // Any click beside the list, or the frame, closes it.
    return forms::Form(k_form, "Költséghelyek")
        .page(forms::Page().add(forms::Grid{
            "khely", {{"kod", "Kód", schema::k_khely_width}, {"megn", "Megnevezés", 30}}}))
        .as_dialog();
}

int CostPlacePicker::grid_rows(const std::string& grid) const {
    return grid == "khely" ? static_cast<int>(places_.size()) : 0;
}

forms::Value CostPlacePicker::grid_value(const std::string& grid, int row,
                                         const std::string& column) const {
    if (grid != "khely" || row < 0 || row >= static_cast<int>(places_.size())) return std::string();
    const Place& p = places_[static_cast<std::size_t>(row)];
    return column == "kod" ? p.kod : p.megn;
}

void CostPlacePicker::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != "khely" || row < 0 || row >= static_cast<int>(places_.size())) return;
    if (!tfeor_.eof()) tfeor_.replace("khely", places_[static_cast<std::size_t>(row)].kod);
    request_close();
}

} // namespace dax::setup

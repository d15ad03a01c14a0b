#include "certificates/leaver_list_form.h"

namespace dax::certificates {

int LeaverListForm::grid_rows(const std::string& grid) const {
    return grid == "dolgozok" ? list_.rows() : 0;
}

forms::Value LeaverListForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    return grid == "dolgozok" ? list_.value(row, column) : forms::Value(std::string());
}

int LeaverListForm::grid_current(const std::string& grid) const {
    return grid == "dolgozok" ? list_.current() : -1;
}

forms::CellStyle LeaverListForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    return grid == "dolgozok" ? list_.style(row, employees::month_of(evho())) : forms::CellStyle{};
}

bool LeaverListForm::is_nav(const std::string& b) {
    return b == "c_elozo" || b == "c_elso" || b == "c_kovetk" || b == "c_utolso" || b == "c_keres";
}

} // namespace dax::certificates

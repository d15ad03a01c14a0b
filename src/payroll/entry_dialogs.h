#pragma once
// The small dialogs of the monthly entry form: the year's work schedule of the employee's type
// `rog3`, the months of a severance payment `rog1`, and the EUR rates of the 15th `arfkr`.
#include <memory>
#include <string>
#include <string_view>

#include "core/date.h"
#include "forms/context.h"
#include "forms/form.h"
#include "forms/row_buffer.h"
#include "platform/store/database.h"

namespace dax::payroll {

// `rog3` "Munkarend": the twelve months of schedule type `tipus` in `naptar`, edits written
// straight into the table; the official type (a name beginning with "ALAP") takes only the
// "Elter" flag. The month check takes the month of the working date `today`.
class WorkScheduleDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "rog3";
    WorkScheduleDialog(platform::store::Database& db, std::string tipus, std::string azon,
                       std::string tnev, int year, Date today);
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    platform::store::Database& db_;
    std::string tipus_, azon_, tnev_;
    int year_;
    Date today_;
};

// `rog1` "Végkielégités hónapjai": the months of a severance payment on the employee's own
// tax-item record of the month, held in the entry form's buffer with the month's other edits.
class SeveranceMonthsDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "rog1";
    explicit SeveranceMonthsDialog(forms::RowBuffer& havi);
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    // 0 to 12 in both boxes; anything else is refused.
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    int own_row() const; // the own record (no `torthavi`), -1 none
    forms::RowBuffer& havi_;
};

// `arfkr` "EUR árf. 15.napon": the monthly EUR/HUF rates of `arf15`, written at once, and the
// pay-item code whose formula reads the rate ("???" when none does).
class EuroRateDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "arfkr";
    explicit EuroRateDialog(platform::store::Database& db);
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

private:
    platform::store::Database& db_;
    std::string code_;
};

// One of the three dialogs opened by its name on its own, outside the entry form: an environment
// of its own, the workstation's working date, the official schedule; under the entry form's
// right. nullptr for another name.
std::unique_ptr<forms::FormModel> open_entry_dialog(const forms::AppContext& app,
                                                    std::string_view form);

} // namespace dax::payroll

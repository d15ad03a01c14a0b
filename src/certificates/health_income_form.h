#pragma once
// The form `ebi` ("Jövedelemigazolás egbizt.ellátás megállapitásához"): for the previous and the
// current year, month by month, an employee's health-insurance base without the non-regular
// items, the non-regular items with their payment dates and periods (kept in `ebi`, where the
// clerk completes the periods), and up to twelve absence periods that lower the ceiling.
// Printed as `ebi1` over W<ws>EB1 (one row) and `ebi2` over W<ws>EB2 (one row per item).
#include <optional>
#include <set>
#include <string>

#include "certificates/leaver_list_form.h"
#include "platform/store/earlier_year.h"
#include "platform/store/table_def.h"

namespace dax::certificates {

inline constexpr const char* k_ebi_dates = "Dátum megadás.";

platform::store::TableDef health_income_table(std::string name); // EB1
platform::store::TableDef health_items_table(std::string name);  // EB2

class HealthIncomeForm : public LeaverListForm {
public:
    static constexpr const char* k_form = "ebi";

    explicit HealthIncomeForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;

    // "c_ok" runs the collection, "c_torol" deletes the employee's items, "c_previ", "c_print"
    // and "egyeb" print, "c_keres" finds an employee.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    const std::string& chosen() const { return chosen_; }
    std::string eb1() const;
    std::string eb2() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    struct Run;
    void choose();
    void set_order(const std::string& rend);
    void run(platform::prompt::Ui& ui);
    void collect_all();
    void open_previous(platform::prompt::Ui& ui);
    template <class Open> void collect(Open open, bool previous, Run& r);
    // Writes the periods back; false (after the message) when a line's period is wrong.
    bool upvv(platform::prompt::Ui& ui);
    void print(Output out, platform::prompt::Ui& ui);
    void remove(platform::prompt::Ui& ui);

    std::string rend_ = "ABC";
    std::string chosen_;
    std::string chosen_name_;
    Decimal oepsor_;
    bool ok_shown_ = true;
    bool items_shown_ = false;
    bool print_shown_ = false;
    int item_row_ = 0;
    std::optional<platform::store::EarlierYear> previous_;
};

} // namespace dax::certificates

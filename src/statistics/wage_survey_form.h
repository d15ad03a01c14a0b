#pragma once
// The form `afsz` ("AFSZ statisztika"): the employment service's May wage survey of the
// workstation's firm. "Gyűjtés" walks the firm's pay records of the working month and writes
// the firm sheet (`afszf`) and a survey row per surveyed employee (`afsza`); the clerk corrects
// them in the grid and on the sheet, checks and exports them for the service ("Export"), copies
// them to spreadsheets ("Excelbe") and clears them for a new collection ("Tiszta lap").
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/list_form.h"
#include "platform/store/earlier_year.h"

namespace dax::statistics {

class WageSurveyForm : public cards::ListForm {
public:
    static constexpr const char* k_form = "afsz";
    static constexpr const char* k_small = "K"; // "Kis létszám": every covered employee
    static constexpr const char* k_large = "N"; // "50 fő fölött": sampling
    // At most this many pay records in the month make a small firm.
    static constexpr std::int64_t k_small_firm = 50;

    explicit WageSurveyForm(const forms::AppContext& app);

    // The machine's date and time of the collection stamp (tests fix it).
    void set_stamp(std::string eaz) { eaz_ = std::move(eaz); }

    forms::Form layout() const override;
    // "tel", "szk", "tsz", "letszam", "etkido", the firm sheet's fields and the list's progress
    // label "haladas" (the name of the employee being collected).
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& name) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    // The grid "afsza": the firm's survey rows by name; every edit is stored at once.
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> grid_choices(const std::string& grid, int row,
                                            const std::string& column) const override;

    // "gyujtes" (the list's run), "export", "hibalista", "excelbe", "tiszta"; the rest to the
    // list form.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool collected() const { return collected_; }
    std::string error_list() const; // the error list's name, "W" + workstation + "MGJ"

protected:
    // The staff option, the stamp, the entries' defaults, the previous year and the rows.
    void begin(platform::prompt::Ui& ui) override;
    // The May and entry checks of the collection.
    bool check(platform::prompt::Ui& ui) override;
    // The collection; false when nothing was collected (the form has said why).
    bool build(platform::prompt::Ui& ui) override;
    Output output() const override { return {"MGJ", "", "mgj"}; }
    // The collection tells its own end; nothing is printed.
    void after_build(platform::prompt::Ui&) override {}

private:
    // The check before export; true when the error list is empty.
    bool check_rows(platform::prompt::Ui& ui);
    void export_files(platform::prompt::Ui& ui);
    void print_errors(platform::prompt::Ui& ui);
    void copy_to_sheets(platform::prompt::Ui& ui);
    void clear(platform::prompt::Ui& ui);
    // Counts the firm's rows again and reads the grid's rows in name order.
    void reread();
    std::optional<platform::store::Cursor> sheet() const;
    // The year of the working month once open, the machine's before.
    int survey_year() const;

    std::optional<platform::store::EarlierYear> previous_;
    std::string tel_, szk_, tsz_, eaz_;
    std::string letszam_ = k_small;
    bool etkido_ = true;
    bool collected_ = false;
    bool exported_ = false;
    bool copied_ = false;
    bool errors_listed_ = false;
    std::vector<std::int64_t> rows_; // afsza record numbers by name
    int current_ = 0;
    int year_ = 0;
    mutable std::optional<platform::store::Cursor> afsza_;
};

// The tooltip of a survey column ("v02" to "v26") in a survey of `year`.
std::string survey_column_tooltip(const std::string& field, int year);

} // namespace dax::statistics

#pragma once
// The form `t1041` ("Bejelentő és változás bejelentő"): the entries, exits and suspensions of a
// date range collected into the insured-person registration state and listed; the clerk ticks
// persons, may change their kind of notice, add one by hand or correct a record on the second
// page; the export writes "17T1041.IMP" into the return folder and the check list, and two
// buttons hand the file to the form filler.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "employees/dependants_list.h"
#include "forms/record_rows.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "returns/form_filler.h"
#include "returns/registration_form_steps.h"

namespace dax::returns {

class InsuredPersonsForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "t1041";
    static constexpr const char* k_grid = "oef";
    // Gives the hand-over its desktop side (the settings dialog, the waiting start).
    using HandoverSetup = std::function<void(FormFillerHandover&)>;

    explicit InsuredPersonsForm(const forms::AppContext& app);
    void set_finder(employees::FindEmployee f) { finder_ = std::move(f); }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_return_folder(std::filesystem::path dir) { folder_ = std::move(dir); }
    void set_handover_setup(HandoverSetup s) { handover_setup_ = std::move(s); }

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
    std::vector<forms::Choice> grid_choices(const std::string& grid, int row,
                                            const std::string& column) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    bool page_enabled(int page) const override;
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The selection table's name, "W<ws>OEF", and the check list's, "W<ws>L41".
    std::string selection_name() const;
    std::string check_list_name() const;
    // The record shown on the second page (nullopt: none).
    std::optional<std::int64_t> record() const { return record_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void ok(platform::prompt::Ui& ui);
    bool ellen1(platform::prompt::Ui& ui);
    void belep(platform::prompt::Ui& ui);
    void export_file(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);
    void tick_all();
    int ticked() const;
    void torol(platform::prompt::Ui& ui);
    void hand_over(bool first, platform::prompt::Ui& ui);
    void reload();

    employees::FindEmployee finder_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    std::optional<std::filesystem::path> folder_;
    HandoverSetup handover_setup_;

    forms::RecordRows rows_{""};
    std::optional<std::int64_t> record_; // the `oepex` row of the second page
    Date aszd_;
    bool collected_ = false, exported_ = false, file_written_ = false;
};

} // namespace dax::returns

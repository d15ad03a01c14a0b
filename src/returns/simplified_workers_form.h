#pragma once
// The form `t1041e`: the work periods of the firm's casual workers that lie wholly inside a date
// range are listed; the clerk ticks periods and the export writes "17T1042E.IMP", one sheet per
// period, into the return folder with the check list; two buttons hand the file to the form
// filler. The form keeps nothing of its own between openings.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/record_rows.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "returns/form_filler.h"

namespace dax::returns {

class SimplifiedWorkersForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "t1041e";
    static constexpr const char* k_grid = "e22";
    using HandoverSetup = std::function<void(FormFillerHandover&)>;

    explicit SimplifiedWorkersForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_return_folder(std::filesystem::path dir) { folder_ = std::move(dir); }
    void set_handover_setup(HandoverSetup s) { handover_setup_ = std::move(s); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The period table's name, "W<ws>E22", and the check list's, "W<ws>L41".
    std::string period_table_name() const;
    std::string check_list_name() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void inform(platform::prompt::Ui& ui);
    void export_file(platform::prompt::Ui& ui);
    void hand_over(bool first, platform::prompt::Ui& ui);

    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    std::optional<std::filesystem::path> folder_;
    HandoverSetup handover_setup_;

    forms::RecordRows rows_{""};
    Date aszd_;
    bool collected_ = false, exported_ = false, file_written_ = false;
};

} // namespace dax::returns

#pragma once
// The voluntary pension fund export `opex` ("Önkéntes nyugdijpénztári adatok exportja"): for
// the workstation's firm and month, one 131-character record per member employee of a ticked
// fund with the employee's and the employer's payments, written to the diskette folder and read
// back; the list `W<ws>OL` printed with the report `opls`.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/fund_ticks.h"
#include "forms/report_output.h"
#include "forms/working_form.h"
#include "platform/store/database.h"

namespace dax::accounting {

// True when the pay item `code` is marked in `berkod` as the tax-favoured benefit of `group`
// and `row`; false when it is not, or the code has no `berkod` row.
bool tjut10(platform::store::Database& env, int code, int group, int row);

class VoluntaryFundExportForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "opex";

    explicit VoluntaryFundExportForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override { return grid == "op" ? row_ : -1; }
    void grid_select(const std::string&, int row, platform::prompt::Ui&) override { row_ = row; }
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Ok": builds the work tables and writes the file; "Inform.": prints the list.
    void build(platform::prompt::Ui& ui);
    void inform(platform::prompt::Ui& ui);

    // The fund ticks, held by this form for this workstation.
    void tick(const std::string& mpaz, bool on) { funds_.tick(mpaz, on); }
    void set_drive_a(std::filesystem::path folder) { drive_a_ = std::move(folder); }
    // Counts the records of the written file (default: its lines); tests stand in a bad drive.
    void set_read_back(std::function<long(const std::filesystem::path&)> r) {
        read_back_ = std::move(r);
    }
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    // The file name of the month: the first 8 characters of the tax number, ".", the last digit
    // of the year and the month.
    static std::string file_name(const std::string& adoig, const std::string& evho);

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    FundTicks funds_{"op"};
    bool built_ = false;
    int row_ = 0;
    std::string status_;
    std::filesystem::path drive_a_;
    std::function<long(const std::filesystem::path&)> read_back_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::accounting

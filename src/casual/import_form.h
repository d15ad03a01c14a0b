#pragma once
// The casual workers' import `efoga` ("Egyszerüsitett foglalkoztatottak adatimport és
// számfejtés"): a text file of work periods from another system is read (`W<ws>EI`), checked
// against the firms (switching the workstation's firm on request), its new workers and periods
// registered in one transaction (`W<ws>EW`), every new period calculated in its own savepoint,
// and their payslips printed (`W<ws>BJ2`). The run list `W<ws>MGJ` tells per line what happened
// and prints in two parts ("Hibás", "Számf").
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "casual/import_file.h"
#include "core/date.h"
#include "forms/report_output.h"
#include "forms/working_form.h"

namespace dax::casual {

class ImportForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "efoga";
    static constexpr const char* k_caption =
        "Egyszerüsitett foglalkoztatottak adatimport és számfejtés";
    static constexpr const char* k_right = "EFOGA";

    // The firm switch changes the main window's firm name (`fo_cegn`) in `app`.
    explicit ImportForm(forms::AppContext& app);

    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    // A click on a file's name imports it.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The four steps over a file of the folder; false when the first step stopped it.
    bool import(const std::string& file_name, platform::prompt::Ui& ui);
    // "Import helye".
    void choose_folder(platform::prompt::Ui& ui);
    const std::vector<std::string>& files() const { return files_; }
    // The run list's lines marked " " ("Hibás") or "*" ("Számf"), as printed.
    std::vector<std::string> run_list(char marker) const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    std::string folder() const;
    void fill_files();
    void fill_codes();
    bool read_and_firm(const std::string& file_name, platform::prompt::Ui& ui);
    bool switch_firm(const std::string& cazon, platform::prompt::Ui& ui);
    bool register_lines(platform::prompt::Ui& ui);
    // The periods of `W<ws>EW`: those the last import registered.
    std::vector<std::int64_t> written_periods() const;
    void calculate(platform::prompt::Ui& ui);
    void payslips(platform::prompt::Ui& ui);
    void print_run_list(char marker, platform::prompt::Ui& ui);
    std::string mgj_marker(char marker) const;

    forms::AppContext& shell_;
    std::string cazon_;
    std::vector<std::string> files_;
    std::vector<ImportLine> lines_; // the file read last
    std::map<std::string, std::vector<forms::Choice>> choices_;
    std::string fh_, gyhely_, khely_;
    Date datum_;
    std::string progress_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
};

} // namespace dax::casual

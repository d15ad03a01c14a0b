#pragma once
// The form `akilep` ("Kilépő dolgozó igazoló lapjai"): a leaver chosen from the firm's list, the
// supplementary data of the certificates kept in `akilep` box by box, and the ticked
// certificates built and printed in one run to the screen, the default printer or a printer
// chosen for each report.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "certificates/leaver_list_form.h"
#include "certificates/leaver_papers.h"
#include "employees/dependants_list.h"
#include "forms/report_output.h"

namespace dax::certificates {

inline constexpr const char* k_nothing_chosen = "Ön nem választott adatot.";

// `atlber` when it is 0: the average monthly earnings from the four-quarter average and the
// contract wage by the wage form ("11" monthly).
Decimal average_earnings(std::string_view berkod1, Decimal besber1, Decimal negyatl);

class LeaverCertificatesForm : public LeaverListForm {
public:
    static constexpr const char* k_form = "akilep";
    // The certificate boxes in the order of the run.
    enum Certificate { Adoig, Muig, Jarad, Mu3ig, Tkot };
    static constexpr std::array<const char*, 5> k_boxes = {"c_adoig", "c_muig", "c_jarad",
                                                           "c_mu3ig", "c_tkot"};

    explicit LeaverCertificatesForm(const forms::AppContext& app);

    // How the form runs the jobseeker editor (the program's runs it as a modal dialog).
    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;
    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    // A click chooses the employee.
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // "c_previ", "c_print" and "egyeb" run the ticked certificates, "osszes" ticks them all;
    // the record strip and "c_keres" move without choosing.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The chosen employee's key (empty before a choice).
    const std::string& chosen() const { return chosen_; }
    // Builds and prints the ticked certificates of the chosen employee.
    void run(Output out, platform::prompt::Ui& ui);

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void choose(platform::prompt::Ui& ui);
    void set_order(const std::string& rend);
    bool store_box(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui);
    // Lays out `report` over the work table `table` (in the order of `tag`, or record order)
    // or over `rows`, and sends it to the output.
    void send_out(const std::string& report, const std::string& table, Output out,
                  platform::prompt::Ui& ui, const char* tag = nullptr);
    void send_out(const std::string& report, platform::report::RowSource& rows, Output out,
                  platform::prompt::Ui& ui);
    PaperRun paper_run();
    bool available(int certificate) const;

    // One certificate of the run: its box, and the step that builds its work tables and sends
    // its reports out, adding to the run's message list what the papers cannot show.
    struct Builder {
        Certificate box;
        std::function<void(const PaperRun&, Output, platform::prompt::Ui&,
                           std::vector<std::string>& notes)>
            step;
    };
    void tax_certificate(const PaperRun& paper, Output out, platform::prompt::Ui& ui);
    void jobseeker_certificate(const PaperRun& paper, Output out, platform::prompt::Ui& ui);
    void deductions_sheet(const PaperRun& paper, Output out, platform::prompt::Ui& ui,
                          std::vector<std::string>& notes);

    std::string rend_ = "ABC";
    std::string chosen_;
    std::string chosen_name_;
    // In the run's fixed order; a certificate without a builder keeps its box disabled.
    std::vector<Builder> builders_;
    std::array<bool, 5> ticked_{};
    bool ujragyujt_ = false;
    DialogRunner run_dialog_;
};

} // namespace dax::certificates

#pragma once
// The form `carog` ("Cégadók rögzitése/listája"): the firm's own taxes of the working month for
// the employer page of the monthly return. Rows are entered with a code, a description and an
// amount, the payer's taxes are worked out at once, and every change is written at once (there
// is no OK). An empty month starts with the previous month's rows when the constants say so.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/record_rows.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"

namespace dax::returns {

class CompanyTaxesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "carog";
    static constexpr const char* k_grid = "cado";
    // The spreadsheet copy dialog over a work table of `env`.
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    explicit CompanyTaxesForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }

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
    bool grid_editable(const std::string& grid, int row, const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool entering() const { return entering_; }
    // The rows shown: record numbers of the firm's working month in code order.
    const std::vector<std::int64_t>& rows() const { return rows_.records(); }
    // The rows the carry-over copied when the form opened.
    int carried_over() const { return carried_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void load();
    void begin_entry();
    void normal1();
    void szamol1(Decimal amount, platform::prompt::Ui& ui);
    void delete_row(platform::prompt::Ui& ui);
    void list(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);

    forms::RecordRows rows_{"cado"};
    int carried_ = 0;
    bool entering_ = false;
    std::string kod_;
    std::string megn_;
    Decimal osszeg_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
};

} // namespace dax::returns

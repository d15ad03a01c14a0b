#pragma once
// The form `eadokot` ("Egyéb a vállalkozást terhelő adókötelezettségek rögzítése, melyek nem
// szerepelnek a 08-as bevallásban"): the firm's other taxes to transfer that the monthly return
// does not carry, one record per transfer month and tax kind, added and deleted at once, listed
// and copied to a spreadsheet.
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

namespace dax::accounting {

class OtherTaxesForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "eadokot";
    static constexpr const char* k_grid = "eakot";
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    explicit OtherTaxesForm(const forms::AppContext& app);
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
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // Rows of the working month are shown highlighted.
    bool highlighted(int row) const;
    // The firm's records of every month, in key order.
    const std::vector<std::int64_t>& rows() const { return rows_.records(); }
    // The month choice, 1 to 12.
    int month() const { return month_; }
    bool entering() const { return entering_; }
    bool kind_chosen() const { return !kind_.empty(); }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void load();
    void hide_entry();
    // False, with the message, when the working month is no year and month.
    bool working_year_known(platform::prompt::Ui& ui) const;
    void store(Decimal amount, platform::prompt::Ui& ui);
    void delete_row(platform::prompt::Ui& ui);
    void list(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);

    forms::RecordRows rows_{"eakot"};
    int month_ = 1;
    bool entering_ = false;
    std::string kind_; // the chosen `eutal.kod`, empty before a choice
    std::string kind_megn_, kind_bank_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
};

} // namespace dax::accounting

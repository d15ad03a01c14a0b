#pragma once
// The list of taxes and fund dues to transfer `utad` ("Utalandó adók/magánnyudgijpénztári
// tagdijak"): for the firm, one row per tax kind of the tax authority with its collection
// account, one per private pension fund (paid to the authority too), one per voluntary pension
// fund met with the fund's account and one per other company tax kind, each with its amounts
// month by month from January to the end month in forints and thousands; the end month's
// amount is the one to transfer. Written to `W<ws>UTA`, printed, copied to a spreadsheet or
// mailed to the firm as a PDF. A sole trader's own taxes can be listed apart.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "forms/pdf_mail.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "forms/working_form.h"
#include "platform/store/database.h"

namespace dax::accounting {

struct TransferRequest {
    std::string workstation, cazon;
    std::string year; // "2017"
    int start_month = 1, end_month = 0;
    Date today; // the working date (the vocational training base reads it)
    Date datum; // the issue date
    // The sole trader: with an identifier, the owner's pay records alone (`own`) or all but the
    // owner's; `remark` goes into every row then.
    std::string owner_adosz;
    bool own = false;
    std::string remark;
    std::function<void(long done, long total)> progress; // the pay records; may be empty
};

// A due the list has no row for: a private pension fund whose tax-kind code has none.
struct UnplacedDue {
    std::string what; // the fund's id and name, and the row code it asked for
    Decimal ft;       // from January to the end month
};

struct TransferResult {
    long rows = 0;
    std::vector<UnplacedDue> unplaced;
};

// `lista1` without its checks: builds `W<ws>UTA` anew in one transaction.
TransferResult build_transfer_list(platform::store::Database& db, const TransferRequest& request);

// The notice that names the dues left off the list; empty when there are none.
std::string unplaced_notice(const std::vector<UnplacedDue>& dues);

class TaxTransferForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "utad";
    using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                          platform::prompt::Ui&)>;

    explicit TaxTransferForm(const forms::AppContext& app);
    void set_report_host(std::unique_ptr<forms::LstHost> host) { host_ = std::move(host); }
    void set_reports_dir(std::filesystem::path dir) { reports_dir_ = std::move(dir); }
    void set_copy_dialog(CopyDialog d) { copy_dialog_ = std::move(d); }
    // The PDF writer and the mail server of the mail button.
    void set_mail(forms::PdfWriter write_pdf, forms::MailSend send) {
        write_pdf_ = std::move(write_pdf);
        send_ = std::move(send);
    }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // `lista1`: false after "Hibás választás." when the end month cannot be run.
    bool build(platform::prompt::Ui& ui);
    // The list button, the spreadsheet button and the mail button; mail() is true when the
    // server took the message.
    void list(platform::prompt::Ui& ui);
    void spreadsheet(platform::prompt::Ui& ui);
    bool mail(platform::prompt::Ui& ui);

    int start_month() const { return start_; }
    int last_month() const { return last_; }
    int end_month() const { return end_; }
    bool built() const { return built_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    std::string range_text() const;

    int start_ = 1, last_ = 0, end_ = 0;
    std::string adosz_;
    bool own_ = false, built_ = false;
    std::string status_;
    std::unique_ptr<forms::LstHost> host_;
    std::filesystem::path reports_dir_ = platform::report::default_reports_dir();
    CopyDialog copy_dialog_;
    forms::PdfWriter write_pdf_;
    forms::MailSend send_ = platform::mail::send;
};

} // namespace dax::accounting

#pragma once
// The payslip of the employee on the entry form: its preview, the mail that sends it as a PDF
// through the firm's mail server and logs it in `mailex`, the filing of the PDF in the firm's
// folder of the payslip folder, and the export of the mail log.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/date.h"
#include "forms/context.h"
#include "forms/pdf_mail.h"
#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "platform/mail/smtp.h"
#include "platform/prompt/ui.h"
#include "platform/report/definition.h"
#include "platform/report/document.h"
#include "platform/store/database.h"

namespace dax::payroll {

using PdfWriter = forms::PdfWriter;
using MailSend = forms::MailSend;
using CopyDialog = std::function<void(platform::store::Database& env, forms::TableCopyRequest,
                                      platform::prompt::Ui&)>;

// The moment of a hand-over: the date and the time "hh:mm:ss".
struct Moment {
    Date date;
    std::string time;
};
Moment now();

struct HandoverSetup {
    std::shared_ptr<forms::LstHost> host; // the preview
    std::filesystem::path reports_dir = platform::report::default_reports_dir();
    PdfWriter write_pdf;                  // the report writer's PDF output
    MailSend send = platform::mail::send; // the mail server
    CopyDialog copy;                      // the spreadsheet copy of the mail log
    std::filesystem::path payslip_folder; // empty: payslip_folder_setting()
    std::function<Moment()> clock = now;  // the moment of each hand-over
    std::function<void()> flowers;        // `virag1`, the view's flower pictures
};

// The installation's setting "payslip_folder", default ~/daxweb/berjegy/.
std::filesystem::path payslip_folder_setting();

// The hand-over lines of a payslip, each ended by CR LF. The mail line: "BJ:" and the
// employee's address trimmed; the mail goes to what the line names.
std::string mail_line(std::string_view address);
// The cloud line: "BJ:", the first 8 characters of the firm's tax number, the employee's tax id
// and name trimmed, the date as yymmdd, the time as hhmm and "BE".
std::string cloud_line(std::string_view adoig, std::string_view adosz, std::string_view tnev,
                       const Moment& at);
// What a hand-over line holds after its kind "BJ:", without the line end.
std::string line_text(std::string_view line);
// The PDF's name in the firm's folder: the line's text, every character other than a letter, a
// digit, a blank, "-", "_" and "." made "_", and ".pdf".
std::string cloud_file_name(std::string_view line);

// Which rows of the mail log an export answer takes ('A' all, 'F' the firm's; with the month
// and day of `today` to match when `month`/`day` are set). An answer that matches none of the
// choices takes nothing.
struct MailLogChoice {
    bool any = false;
    bool firm = false, month = false, day = false;
};
MailLogChoice mail_log_choice(std::string_view answer);

class PayslipHandover {
public:
    PayslipHandover(const forms::AppContext& app, platform::store::Database& env,
                    HandoverSetup setup);

    // The employee and month on the entry form.
    struct Month {
        std::string azon; // employee key
        std::string evho; // hvez.evho
        Date today;       // hvez.today
        std::string cazon;
        std::string ordx; // hvez.ordx, the range order the rows name
    };

    // `C_info1`: the payslip in the print preview.
    void preview(const Month& m, platform::prompt::Ui& ui);
    // `bjauto`, the mail button: true when the server accepted the message (then logged).
    bool mail(const Month& m, platform::prompt::Ui& ui);
    // `bjfelho`, the cloud button: true when the PDF was filed.
    bool cloud(const Month& m, platform::prompt::Ui& ui);
    // The right click on the mail button: the mail log into the spreadsheet.
    void export_mail_log(const std::string& cazon, platform::prompt::Ui& ui);

private:
    // Builds the entry form's payslip table for the employee; the rows written.
    int build(const Month& m);
    // The payslip table laid out with the definition `bjegy`.
    platform::report::Document layout();
    // The payslip laid out and written to `file`; false after a message when it cannot be.
    bool write_pdf(const std::filesystem::path& file, platform::prompt::Ui& ui);

    const forms::AppContext& app_;
    platform::store::Database& env_;
    HandoverSetup setup_;
};

} // namespace dax::payroll

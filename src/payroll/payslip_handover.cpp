/*
 * Builds the payslip of an employee's month and shows it, mails it or writes it as a PDF into the
 * firm's folder; it also exports the log of sent mails. `build` fills the workstation's payslip
 * table and `layout` turns that table into a document, so each output needs them in this order.
 * Flags in the firm's `ceg` record open or close mailing and the folder. The lines made by
 * `mail_line` and `cloud_line` supply the mail address and the file name. PDF writer, sender,
 * clock and preview host arrive through `setup_`.
 */
#include "payroll/payslip_handover.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/pdf_mail.h"
#include "payslips/payslip_builder.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/install_settings.h"
#include "schema/widths.h"

namespace dax::payroll {

namespace store = platform::store;
namespace report = platform::report;

namespace {

constexpr const char* k_no_data = "Nincs értékelhető adat";
constexpr const char* k_subject = "Dolgozók bérjegyzéke";
constexpr const char* k_body = "Bérjegyzék";

} // namespace

Moment now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // `tm` counts years from 1900 and months from 0, hence the additions below. `localtime_r`
    // fills the caller's own struct, not a shared one.
    localtime_r(&t, &tm);
    return {Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
            text::two_digits(tm.tm_hour) + ":" + text::two_digits(tm.tm_min) + ":" +
                text::two_digits(tm.tm_sec)};
}

std::filesystem::path payslip_folder_setting() {
    const char* home = std::getenv("HOME");
    // Without HOME the fallback folder is relative to the working directory.
    const std::string fallback = std::string(home ? home : ".") + "/daxweb/berjegy/";
    return schema::InstallSettings::installed().get("payslip_folder", fallback);
}

std::string mail_line(std::string_view address) {
    return "BJ:" + text::trim(address) + "\r\n";
}

std::string cloud_line(std::string_view adoig, std::string_view adosz, std::string_view tnev,
                       const Moment& at) {
    // "20240305" and "14:07:09" end the line as "2403051407BE". Seconds are dropped, so two lines
    // for one employee within the same minute are equal.
    const std::string ymd = at.date.dtos();
    const std::string hm = text::left(text::replace_all(at.time, ":", ""), 4);
    return "BJ:" + text::left(adoig, 8) + text::trim(adosz) + text::trim(tnev) +
           text::right(ymd, 6) + hm + "BE" + "\r\n";
}

std::string line_text(std::string_view line) {
    if (line.ends_with("\r\n")) line.remove_suffix(2);
    return text::starts_with(line, "BJ:") ? std::string(line.substr(3)) : std::string(line);
}

std::string cloud_file_name(std::string_view line) {
    std::string out;
    // Works on code points, so a two-byte letter such as ő (U+0151) is kept or replaced as a
    // whole. The range 0xC0-0x17F holds the accented Latin letters; 0xD7 and 0xF7 inside it are
    // the signs × and ÷. "A/B" becomes "A_B.pdf".
    for (char32_t cp : text::code_points(line_text(line))) {
        const bool ascii_ok = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
                              (cp >= '0' && cp <= '9') || cp == ' ' || cp == '-' || cp == '_' ||
                              cp == '.';
        // Accented letters of names stay; anything else (separators, control characters) not.
        const bool letter = cp >= 0xC0 && cp <= 0x17F && cp != 0xD7 && cp != 0xF7;
        if (ascii_ok || letter)
            text::append_utf8(out, cp);
        else
            out += '_';
    }
    return out + ".pdf";
}

MailLogChoice mail_log_choice(std::string_view answer) {
    const std::string a = text::upper(answer);
    auto has = [&](char c) { return a.find(c) != std::string::npos; };
    MailLogChoice c;
    // Combinations are tested from the fullest down, as C alone would also match "CHN". M or a
    // blank answer wins over the rest. N counts together with H: "CN" is taken as C, and a lone N
    // leaves `c` at its defaults.
    if (text::is_blank(a) || has('M')) {
        c.any = true;
    } else if (has('C') && has('H') && has('N')) {
        c = {true, true, true, true};
    } else if (has('C') && has('H')) {
        c = {true, true, true, false};
    } else if (has('C')) {
        c = {true, true, false, false};
    } else if (has('H') && has('N')) {
        c = {true, false, true, true};
    } else if (has('H')) {
        c = {true, false, true, false};
    }
    return c;
}

PayslipHandover::PayslipHandover(const forms::AppContext& app, store::Database& env,
                                 HandoverSetup setup)
    : app_(app), env_(env), setup_(std::move(setup)) {
    if (setup_.payslip_folder.empty()) setup_.payslip_folder = payslip_folder_setting();
}

int PayslipHandover::build(const Month& m) {
    const std::string table = payslips::payslip_table(app_.workstation);
    payslips::create_payslip_table(env_, table, payslips::PayslipTableKind::EntryForm);
    store::Transaction tx(env_);
    // The rows are committed before `layout` opens its cursor. The count tells the callers whether
    // there is anything to show; each of them stops at 0.
    const int rows = payslips::bjegy(env_, table, {m.azon, m.evho, m.today, m.ordx});
    tx.commit();
    return rows;
}

// Depends on a preceding `build`, since it reads whatever the workstation's table holds. Loading
// or laying out may throw; `preview` and `write_pdf` turn that into a message.
report::Document PayslipHandover::layout() {
    store::Cursor c = env_.cursor(payslips::payslip_table(app_.workstation));
    c.set_order("azon");
    report::CursorSource rows(c);
    forms::ReportContext ctx;
    forms::ContextScope scope(ctx);
    return report::layout(report::load_report(setup_.reports_dir, "bjegy"), rows, scope);
}

bool PayslipHandover::write_pdf(const std::filesystem::path& file, platform::prompt::Ui& ui) {
    try {
        setup_.write_pdf(layout(), file);
        return true;
    } catch (const std::exception& e) {
        ui.message("HIBA", std::string("A bérjegyzék nem készíthető el:\n") + e.what());
        return false;
    }
}

void PayslipHandover::preview(const Month& m, platform::prompt::Ui& ui) {
    if (build(m) == 0) {
        ui.message("MEGJEGYZÉS", k_no_data);
        return;
    }
    try {
        const report::Document doc = layout();
        // Without a host the document is still laid out, so a failing report is still announced,
        // but nothing is shown.
        if (setup_.host) setup_.host->preview(doc);
    } catch (const std::exception& e) {
        ui.message("HIBA", std::string("A bérjegyzék nem készíthető el:\n") + e.what());
    }
}

namespace {

struct Firm {
    // The defaults make a firm that was not found look like one with both hand-overs off, so the
    // callers need not test `found`.
    bool found = false, bjtomail = false, bj_fel = false;
    std::string adoig;
};

Firm firm_of(store::Database& db, const std::string& cazon) {
    store::Cursor c = db.cursor("ceg");
    c.set_order("cazon");
    Firm f;
    if (!c.seek_exact(text::pad_right(cazon, schema::k_cazon_width))) return f;
    f.found = true;
    f.bjtomail = c.logical("bjtomail");
    f.bj_fel = c.logical("bj_fel");
    f.adoig = text::trim(c.str("adoig"));
    return f;
}

// The cursor comes back standing on the employee's row, and the callers read further fields
// through it.
std::optional<store::Cursor> employee_of(store::Database& db, const std::string& azon) {
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(text::pad_right(azon, schema::k_azon_width))) return std::nullopt;
    return f;
}

} // namespace

bool PayslipHandover::mail(const Month& m, platform::prompt::Ui& ui) {
    const Firm firm = firm_of(env_, m.cazon);
    if (!firm.bjtomail) return false;
    const auto f = employee_of(env_, m.azon);
    if (!f) return false;
    // The mail goes to the address its hand-over line names.
    const std::string address = text::trim(line_text(mail_line(f->str("email"))));
    // The address is settled before the mail settings are read and the payslip is built, so a mail
    // that has no destination costs neither.
    if (address.empty()) {
        ui.message("KÖZLEMÉNY",
                   text::trim(f->str("tnev")) + "\nnincs email cime,nem küldünk semmit.");
        return false;
    }
    if (!platform::mail::valid_address(address)) {
        ui.message("HIBA", text::trim(f->str("tnev")) + "\nHibás email cím: " + address +
                               "\nEgy címet kell megadni, egy sorban.");
        return false;
    }
    // The hand-over's settings take the place of the PDF printer.
    const auto settings =
        forms::mail_settings(env_, app_.workdir, static_cast<bool>(setup_.write_pdf), ui);
    if (!settings) return false;
    // A month without rows ends quietly here and in `cloud`, while `preview` says so.
    if (build(m) == 0) return false;
    const std::string azon = text::trim(f->str("azon"));
    const forms::PdfMail mail{address, k_subject, k_body, "berjegyzek_" + azon + ".pdf",
                              "A bérjegyzék nem készíthető el:"};
    if (!forms::send_pdf(
            *settings, setup_.write_pdf, setup_.send, mail, [this] { return layout(); }, ui))
        return false;
    const Moment at = setup_.clock();
    // Logged after `send_pdf` has succeeded, so a mail that failed leaves no row.
    store::Cursor log = env_.cursor("mailex");
    log.append_blank();
    log.replace("azon", f->str("azon"));
    log.replace("tnev", f->str("tnev"));
    log.replace("hova", f->str("email"));
    // `export_mail_log` reads two characters at offset 5 as the month and two at offset 8 as the
    // day, so the date must keep its shape and stay in front of the time.
    log.replace("mikor", at.date.str() + at.time);
    if (setup_.flowers) setup_.flowers();
    return true;
}

bool PayslipHandover::cloud(const Month& m, platform::prompt::Ui& ui) {
    const Firm firm = firm_of(env_, m.cazon);
    if (!firm.bj_fel) return false;
    const auto f = employee_of(env_, m.azon);
    if (!f) return false;
    const std::string prefix = text::left(firm.adoig, 8);
    // "12345678-1-42" gives the folder 12345678. The length is tested as well, since the loop
    // alone would pass an empty or short prefix. A name of digits also cannot bring a path
    // separator into `dir`.
    bool digits = prefix.size() == 8;
    for (char c : prefix)
        digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        ui.message("HIBA", "A cég adószáma nem kezdődik 8 számjeggyel, a bérjegyzék nem "
                           "tölthető fel.");
        return false;
    }
    if (!setup_.write_pdf) {
        // Both hand-overs name a missing setting in the same words.
        ui.message("HIBA", "Hiányzó beállítás: a PDF készítése\nAutomatikus email küldésre van "
                           "beállitva");
        return false;
    }
    const std::filesystem::path dir = setup_.payslip_folder / prefix;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        ui.message("HIBA", "A bérjegyzék mappája nem hozható létre:\n" + dir.string());
        return false;
    }
    // The line serves here for the file name: `cloud_file_name` strips the "BJ:" and the line end
    // and adds ".pdf".
    const std::string line =
        cloud_line(firm.adoig, f->str("adosz"), f->str("tnev"), setup_.clock());
    if (build(m) == 0) return false;
    if (!write_pdf(dir / cloud_file_name(line), ui)) return false;
    if (setup_.flowers) setup_.flowers();
    return true;
}

void PayslipHandover::export_mail_log(const std::string& cazon, platform::prompt::Ui& ui) {
    if (!ui.ask("EXPORT", "Kéri az elküldött neveket,cimeket excel táblába?")) return;
    const auto answer = ui.input("VÁLASSZON", "Mind=M  Akt.cég=C  Akt.hónap=H  Akt.nap=N)", "M");
    if (!answer) return;
    const MailLogChoice choice = mail_log_choice(*answer);
    const std::string name = app::work_table_name(app_.workstation, "YYZ");
    // Takes over the log's structure under the work table's name, so the field loop below finds
    // the same names in both tables.
    store::TableDef def = env_.cursor("mailex").def();
    def.name = name;
    env_.create_work_table(def);
    const Date today = setup_.clock().date;
    const std::string mm = text::two_digits(today.month()), dd = text::two_digits(today.day());
    store::Cursor log = env_.cursor("mailex");
    store::Cursor out = env_.cursor(name);
    store::Transaction tx(env_);
    if (choice.any)
        for (log.go_top(); !log.eof(); log.skip()) {
            const std::string mikor = log.str("mikor");
            // The first `k_cazon_width` characters of `azon` are the firm, so the given firm is
            // padded to that width before comparing.
            if (choice.firm && text::left(log.str("azon"), schema::k_cazon_width) !=
                                   text::pad_right(cazon, schema::k_cazon_width))
                continue;
            if (choice.month && text::substr(mikor, 5, 2) != mm) continue;
            if (choice.day && text::substr(mikor, 8, 2) != dd) continue;
            out.append_blank();
            for (const store::FieldDef& fd : def.fields)
                out.replace(fd.name, log.get(fd.name));
        }
    tx.commit();
    // Runs after the commit, so the copy reads finished rows; when no row matched, the copied
    // table is empty.
    if (setup_.copy) setup_.copy(env_, forms::TableCopyRequest{name, "XLS", 0, {}}, ui);
}

} // namespace dax::payroll

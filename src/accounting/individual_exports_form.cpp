/*
 * Drives the dialog in which the clerk picks one of four posting layouts, has its work tables
 * built and then prints, edits or copies them. A run goes from press through run to one of three
 * builder functions, whose LayoutResult decides which further buttons appear. Those buttons work
 * on the tables the run left in the database, found again by workstation and code, so the form
 * itself holds only flags and the last result. Printing and copying first check that their table
 * exists.
 */
#include "accounting/individual_exports_form.h"

#include "accounting/posting_exports.h"
#include "app/workstation.h"
#include "forms/work_table_browse.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"

namespace dax::accounting {

namespace store = platform::store;
using forms::Value;

IndividualExportsForm::IndividualExportsForm(store::Database& env, IndividualContext ctx,
                                             bool client, forms::ReportContext reports,
                                             CopyDialog copy)
    : env_(env), ctx_(std::move(ctx)), client_(client), reports_(std::move(reports)),
      copy_(std::move(copy)) {}

forms::Form IndividualExportsForm::layout() const {
    return forms::Form(k_form, "Egyéni főkönyvi EXPORT feladatok")
        .page(forms::Page("").add(forms::ComboBox("opcio", "", 14)))
        .with_buttons({forms::Button::own("ok", "Ok"), forms::Button::own("kilep", "Kilép"),
                       forms::Button::own("hiba", "HIBA"), forms::Button::own("osszes", "Összes"),
                       forms::Button::own("teteles", "Tételes"),
                       forms::Button::own("osszes_xls", forms::with_hot_key("Összes", 'e')),
                       forms::Button::own("txt", "TXT")})
        .as_dialog();
}

bool IndividualExportsForm::open(platform::prompt::Ui&) {
    // The client firm starts on TRAVO; run sets the option again, so another choice made in the
    // list has no effect for it.
    if (client_) option_ = Travo;
    return true;
}

Value IndividualExportsForm::value(const std::string& box) const {
    if (box == "opcio") return std::to_string(option_);
    return std::string();
}

std::vector<forms::Choice> IndividualExportsForm::choices(const std::string& box) const {
    if (box != "opcio") return {};
    return {{"1", "Libra  (txt)"}, {"2", "Egyéb (xls)"}, {"3", "SAP"}, {"4", "TRAVO"}};
}

bool IndividualExportsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "opcio") return false;
    const auto* s = std::get_if<std::string>(&v);
    // Only one character from 1 to 4 passes, so the subtraction below gives an Option value: "3"
    // becomes 3, Sap. A refused value leaves the old option in place.
    if (!s || s->size() != 1 || (*s)[0] < '1' || (*s)[0] > '4') return false;
    option_ = (*s)[0] - '0';
    return true;
}

forms::BoxState IndividualExportsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "hiba") s.visible = errors_;
    if (box == "osszes") s.visible = summary_;
    if (box == "teteles") s.visible = detail_;
    if (box == "osszes_xls") s.visible = summary_copy_;
    if (box == "txt") s.visible = text_;
    return s;
}

std::string IndividualExportsForm::work(const std::string& code) const {
    return app::work_table_name(ctx_.workstation, code);
}

void IndividualExportsForm::run(platform::prompt::Ui& ui) {
    if (client_) option_ = Travo;
    switch (option_) {
    case Libra:
        last_ = libra_text(env_, ctx_, ui);
        // With ran false nothing was built, so no button for a result is switched on.
        if (last_.ran) text_ = true;
        break;
    case Other:
        last_ = other_sheet(env_, ctx_, ui);
        if (last_.ran) summary_ = detail_ = summary_copy_ = true;
        break;
    default:
        // SAP and TRAVO share one builder, and the flag picks between them.
        last_ = sap_sheet(env_, ctx_, option_ == Travo, ui);
        if (last_.ran) {
            detail_ = true;
            // Withdraws the spreadsheet copy of the account summary that an earlier Other run may
            // have offered.
            summary_copy_ = false;
        }
        break;
    }
    // Stands outside the ran checks: a run that built nothing but left remarks still gets its HIBA
    // button.
    if (last_.remarks > 0) errors_ = true;
    tell_unposted(ui, last_.remarks);
}

void IndividualExportsForm::print(const std::string& table, const std::string& report,
                                  platform::prompt::Ui& ui) {
    if (!env_.has_work_table(table)) return;
    store::Cursor c = env_.cursor(table);
    // Serves both the remark list and the account summary, so the order is set only where the
    // table has that tag.
    if (c.def().tag("fk")) c.set_order("fk");
    platform::report::CursorSource rows(c);
    // The period goes into a copy, so the stored context stays as the caller gave it.
    forms::ReportContext ctx = reports_;
    ctx.period = ctx_.tolig;
    forms::lst(ui, report, rows, ctx);
}

void IndividualExportsForm::copy(const std::string& table, const std::string& kind,
                                 platform::prompt::Ui& ui) {
    // Calling an empty std::function throws, so a form without a copy dialog does nothing here.
    if (!env_.has_work_table(table) || !copy_) return;
    copy_(env_, forms::TableCopyRequest{table, kind, 0, {}}, ui);
}

void IndividualExportsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "ok") {
        run(ui);
    } else if (button == "kilep" || button == "c_exit") {
        request_close();
    } else if (button == "hiba") {
        print(work("MGJ"), "mgj", ui);
    } else if (button == "osszes") {
        print(account_summary_table(ctx_.workstation), "fld1", ui);
    } else if (button == "teteles") {
        // The clerk's changes stay in the rows that the copy writes.
        if (!env_.has_work_table(work("QUB"))) return;
        if (!forms::browse_work_table(env_, work("QUB"), "Tételes", ui)) return;
        copy(work("QUB"), "XLS", ui);
    } else if (button == "osszes_xls") {
        copy(account_summary_table(ctx_.workstation), "XLS", ui);
    } else if (button == "txt") {
        // The fixed-width records; exbe's "TXT" is the posting text of 28 columns.
        copy(work("QUB"), "TXX", ui);
    }
}

} // namespace dax::accounting

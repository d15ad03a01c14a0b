/*
 * Runs the check on start and on each later activation, and keeps only its outcome: the row count,
 * the message and the result text. The boxes read these members, so check() must set all three
 * together. The rows themselves stay in the work table, which the info button opens again for the
 * report.
 */
#include "timedata/net_wage_check_form.h"

#include "app/firm_rights.h"
#include "app/workstation.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "timedata/net_wage_check.h"

namespace dax::timedata {

NetWageCheckForm::NetWageCheckForm(const forms::AppContext& app) : ListForm(app, false) {}

forms::Form NetWageCheckForm::layout() const {
    forms::Page p("");
    p.notice(k_net_wage_text).add(forms::Label("uzenet", ""));
    return forms::Form(k_form, "Nettó bér megőrzésének probémája (Minden cégre)")
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool NetWageCheckForm::start(platform::prompt::Ui& ui) {
    check(ui);
    return true;
}

void NetWageCheckForm::activated(platform::prompt::Ui& ui) {
    ListForm::activated(ui);
    // The base activation may ask for the window to close, and then the long walk is not started.
    if (!close_requested()) check(ui);
}

void NetWageCheckForm::check(platform::prompt::Ui& ui) {
    message_.clear();
    std::vector<std::string> firms;
    for (const app::FirmChoice& f : app::choosable_firms(env(), app().session_user))
        firms.push_back(f.cazon);
    rows_ = check_net_wage(env(), app().workstation, firms, ui);
    message_ = net_wage_outcome(rows_);
    // Set on each run, so a later run without rows takes back an earlier "Hiba".
    result_ = rows_ > 0 ? "Hiba" : "";
}

forms::Value NetWageCheckForm::value(const std::string& box) const {
    if (box == "uzenet") return message_;
    return std::string();
}

forms::BoxState NetWageCheckForm::state(const std::string& box) const {
    forms::BoxState s;
    // The info button shows only when there is something to print.
    if (box == "c_info") s.visible = rows_ > 0;
    return s;
}

void NetWageCheckForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        const std::string table = net_wage_table(app().workstation);
        if (!env().has_work_table(table)) return;
        platform::store::Cursor w = env().cursor(table);
        // The tag groups the rows by firm and month; `w` must outlive the preview, which reads
        // through it.
        w.set_order("azon");
        w.go_top();
        platform::report::CursorSource rows(w);
        preview("nettohb", rows, ui);
        return;
    }
    ListForm::press(button, ui);
}

} // namespace dax::timedata

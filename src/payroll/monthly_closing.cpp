/*
 * Closes the working month for the firms that have pay records in it and lists what became of each
 * firm. `start` makes the workstation's remarks table, `close_month` empties and refills it while
 * moving `ceg.ndat` forward, and `inform` prints what the last run left there. The list and the
 * firm records share one transaction, so they agree with each other. `label_` carries the firm
 * being worked on to the form through `value`.
 */
#include "payroll/monthly_closing.h"

#include <set>

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"

namespace dax::payroll {

namespace store = platform::store;
using platform::prompt::Ui;

namespace {
constexpr int k_line_width = 100; // `ww` of the remarks table
} // namespace

MonthlyClosing::MonthlyClosing(const forms::AppContext& app) : WorkingForm(app) {}

std::string MonthlyClosing::remarks_table() const {
    return app::work_table_name(app().workstation, "MGJ");
}

forms::Form MonthlyClosing::layout() const {
    forms::Page p;
    p.notice("Ezt a programot csak akkor használja, ha nem lesz szükség a számfejtés utólagos "
             "módosítására!")
        .notice("Ha a zárást elindítja, akkor a zárást követően a 08M-es önrevízió a programból "
                "nem készíthető el!")
        .notice("Rendkívüli esetben - külön eljárással - feloldható a havi zárás!")
        .add(forms::Label("felirat", ""));
    forms::Button zaras = forms::Button::own("zaras", forms::with_hot_key("Zárás", 'Z'));
    zaras.picture = "key.bmp";
    forms::Form f(k_form, "Egyéb számfejtési feladatok - Havi számfejtés zárása");
    f.page(p).with_context().with_buttons(
        {zaras, forms::Button::own("inform", "Inform."), forms::Button::of("c_exit")});
    return f;
}

forms::Value MonthlyClosing::value(const std::string& box) const {
    return box == "felirat" ? label_ : std::string();
}

bool MonthlyClosing::start(Ui&) {
    // `close_month` empties and fills this table, so it has to exist before a button is pressed.
    env().create_work_table(
        {remarks_table(), {store::C("ww", k_line_width), store::C("datum", 6)}, {}});
    return true;
}

void MonthlyClosing::press(const std::string& button, Ui& ui) {
    if (button == "zaras") {
        close_month(ui);
        return;
    }
    if (button == "inform") {
        inform(ui);
        return;
    }
    WorkingForm::press(button, ui);
}

// False means that the question was declined; a run that closes no firm still returns true.
bool MonthlyClosing::close_month(Ui& ui) {
    const std::string month = text::trim(evho());
    const std::string dotted =
        month.size() == 6 ? month.substr(0, 4) + "." + month.substr(4) : month;
    if (!ui.ask(dotted, "Rendben van?")) return false;
    // Only the firms this user may choose are closed; the others are listed as they are.
    std::set<std::string> allowed;
    for (const app::FirmChoice& c : app::choosable_firms(env(), app().session_user, rights_))
        allowed.insert(c.cazon);
    // One transaction for the run: closing is the point after which self-revision is refused,
    // so a run that stops half-way closes no firm and keeps the earlier list.
    store::Transaction tx(env());
    env().zap(remarks_table());
    store::Cursor list = env().cursor(remarks_table());
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    store::Cursor ber = env().cursor("ber");
    ber.set_order("datum");
    for (ceg.go_top(); !ceg.eof(); ceg.skip()) {
        const std::string cazon = ceg.str("cazon");
        label_ = cazon;
        ui.progress(cazon, 0, 0);
        const std::string prefix = cazon + month;
        long count = 0;
        // `prefix` is the whole index key, firm then month, so the equality ends the count at the
        // next firm or month. `cazon` goes in untrimmed, as the key holds it at full width.
        for (bool on = ber.seek(prefix); on && !ber.eof() && ber.key() == prefix; ber.skip())
            if (++count % 100 == 0) ui.progress(cazon + " " + std::to_string(count), 0, 0);
        // An empty `ndat` means that the firm does not take part: it is listed but not closed.
        const std::string ndat = text::trim(ceg.str("ndat"));
        const bool may = allowed.count(text::trim(cazon)) > 0;
        std::string tail = text::pad_left(std::to_string(count), 5);
        if (count == 0) tail += " Nincs számfejtve!!";
        if (ndat.empty()) tail += " Nincs kijelölve";
        if (!may)
            tail += k_closing_no_right;
        else if (count > 0 && !ndat.empty())
            tail += " ZÁRVA";
        // The line holds 100 characters: a long firm name gives way to the remarks, which say
        // what became of the firm.
        const std::size_t room =
            static_cast<std::size_t>(k_line_width) - cazon.size() - 1 - text::width(tail);
        // For a `cazon` of 4 characters and the tail "   12 ZÁRVA" of 11, the name gets 100 - 4 -
        // 1 - 11 = 84 characters.
        const std::string ww = cazon + " " + text::left(ceg.str("nev"), room) + tail;
        list.append_blank();
        list.replace("ww", ww);
        list.replace("datum", month);
        // Months compare as text in year-month form, so "202402" moves to "202403", while a firm
        // already closed through "202405" keeps its later month and is still listed as closed.
        if (may && count > 0 && !ndat.empty() && ndat < month) ceg.replace("ndat", month);
    }
    tx.commit();
    label_.clear();
    ui.progress("", 0, 0);
    return true;
}

void MonthlyClosing::inform(Ui& ui) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "MGJ");
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx = month_report_context();
    // The form keeps ownership of the host; the context borrows the pointer for this call.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    forms::lst(ui, "mgj", rows, ctx);
}

} // namespace dax::payroll

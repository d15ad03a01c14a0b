#include "employees/group_wage_change_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

// STR(ROUND(x, 0), 10).
std::string amount10(Decimal x) {
    return text::pad_left(x.round(0).str(0), 10);
}

} // namespace

GroupWageChangeForm::GroupWageChangeForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form GroupWageChangeForm::layout() const {
    forms::Page p("");
    p.notice("A program a felső sorban megadott bérrel rendelkező dolgozók törzsben tárolt "
             "besorolási bérét")
        .notice("az alsó sorban feltüntetett besorolási bérre változtatja.")
        .add(forms::NumBox("tol", "Besorolási bérről", 10, 2).in_forints().blanked_on_entry())
        .add(forms::NumBox("ig", "Besorolási bérre", 10, 2).in_forints().blanked_on_entry())
        .add(forms::DateBox("datum", "Bérváltozás dátuma"));
    return forms::Form(k_form, "Besorolási bér csoportos változtatása")
        .page(std::move(p))
        .with_context()
        .with_buttons(
            {forms::Button::of("c_ok"), forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

bool GroupWageChangeForm::start(platform::prompt::Ui&) {
    datum_ = month_start(evho());
    return true;
}

Value GroupWageChangeForm::value(const std::string& box) const {
    if (box == "tol") return from_;
    if (box == "ig") return to_;
    if (box == "datum") return datum_;
    return std::string();
}

bool GroupWageChangeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "datum") {
        if (!std::holds_alternative<Date>(v)) return false;
        datum_ = std::get<Date>(v);
        return true;
    }
    if ((box == "tol" || box == "ig") && std::holds_alternative<Decimal>(v)) {
        (box == "tol" ? from_ : to_) = std::get<Decimal>(v);
        return true;
    }
    return false;
}

forms::BoxState GroupWageChangeForm::state(const std::string& box) const {
    forms::BoxState st;
    if (box == "c_info") st.visible = ran_;
    return st;
}

void GroupWageChangeForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok")
        run(ui);
    else if (button == "c_info")
        inform(ui);
    else
        WorkingForm::press(button, ui);
}

int GroupWageChangeForm::run(platform::prompt::Ui& ui) {
    if (datum_.empty()) {
        ui.message("HIBA", "Hibás dátum.");
        return 0;
    }
    if (from_ <= Decimal(0) || to_ <= Decimal(0) || from_ == to_) {
        ui.message("HIBA", "Hibás adat.");
        return 0;
    }
    if (from_ > to_ && !ui.ask("FIGYELEM!!!", "Kevesebb fizetés,tovább mehet?")) return 0;

    const std::string firm = cazon();
    std::string cegnev = text::trim_right(hvez().str("cegnev"));
    {
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm)) cegnev = text::trim_right(ceg.str("nev"));
    }
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("azon");
    f.set_filter([firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    // The leavers of the firm are counted and changed as well.
    const long total = f.count();
    long seen = 0;
    int count = 0;
    for (f.go_top(); !f.eof(); f.skip()) {
        ui.progress(text::trim_right(f.str("tnev")), ++seen, total);
        if (f.num("besber1") == from_) ++count;
    }
    ui.progress("", 0, 0);
    if (count == 0) {
        ui.message("KÖZLEMÉNY", "Ilyen fizetésű dolgozót nem találtam a kiválasztott cégnél.");
        return 0;
    }
    if (!ui.ask("FIGYELEM!!!", cegnev + "\n" + from_.round(0).str(0) +
                                   "Ft. besorolási bérű\ndolgozók száma=" + std::to_string(count) +
                                   "\nIndulhat a csoportos bér módositás?"))
        return 0;

    const std::string name = app::work_table_name(app().workstation, "MGJ");
    env().create_work_table({name, {store::C("ww", 100), store::C("datum", 6)}, {}});
    store::Cursor log = env().cursor(name);
    auto line = [&](const std::string& ww, const std::string& datum) {
        log.append_blank();
        log.replace("ww", ww);
        log.replace("datum", datum);
    };
    const std::string month = datum_.dtos().substr(0, 6);
    int changed = 0;
    // Every matching employee is changed and logged together, or none of them.
    store::Transaction tx(env());
    line(cegnev + "   Csoportos besorolási bér változás", evho());
    line(std::string(80, '='), "");
    line("", evho());
    for (f.go_top(); !f.eof(); f.skip()) {
        if (f.num("besber1") != from_) continue;
        f.replace("besber1", to_);
        f.replace("besdat1", datum_);
        line(f.str("azon") + "  " + text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
                 text::trim(f.str("dnev1")) + " " + f.str("dnev2") + amount10(from_) + "  ====>" +
                 amount10(to_),
             month);
        ++changed;
    }
    tx.commit();
    ui.message("KÖZLEMÉNY", "A dolgozók besorolási bére megváltozott.");
    ran_ = true;
    return changed;
}

void GroupWageChangeForm::inform(platform::prompt::Ui& ui) {
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "MGJ");
    if (!work.ok) return;
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = text::trim(cazon());
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = evho();
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    forms::lst(ui, "mgj", rows, ctx);
}

} // namespace dax::employees

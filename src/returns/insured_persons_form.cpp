/*
 * Runs a two-page window that collects insured persons into a work table, lets the clerk correct
 * each one's registration and exports the result as an import file. Flags steer the run: c_ok
 * collects and sets collected_, which opens c_belep and c_exp; a successful export sets exported_
 * and file_written_, which closes those two and opens c_info and the APEH buttons. The grid on the
 * first page shows the work table through rows_, while the second page reads and writes the oepex
 * record whose number page_changed keeps in record_. start has to come first, because it creates
 * the work tables that the other steps open.
 */
#include "returns/insured_persons_form.h"

#include "app/rights.h"
#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "platform/store/errors.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/insured_persons_return.h"
#include "returns/insured_registration.h"
#include "returns/registration_check_list.h"
#include "schema/widths.h"
#include "timedata/firm_employees.h"

namespace dax::returns {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr const char* k_file = "17T1041.IMP";
constexpr const char* k_fejcim = "17T1041 Bejelentő és változás bejelentő";
// Used twice in export_file, for begin_return_run and for the FieldCodeMap, so both work from the
// same map.
constexpr const char* k_map = "omksor";

// The items of the second page, each side's field being the side's letter and the item.
struct RecordItem {
    // Name without the side letter: "bkezd" stands for the boxes "abkezd" and "bbkezd", which are
    // also the field names in oepex.
    const char* item;
    const char* caption;
    forms::BoxKind kind;
    // Also the longest text that edit() accepts; date items are not measured.
    int width;
};
// layout(), value(), edit() and state() all work from this table, so a row added here appears on
// both sides at once and needs an "a" and a "b" field in oepex.
constexpr RecordItem k_record_items[] = {
    {"bkezd", "Biztositási jogviszony kezdete", forms::BoxKind::Date, 10},
    {"bveg", "Biztositási jogviszony vége", forms::BoxKind::Date, 10},
    {"bkod", "Biztositási jogviszony kódja", forms::BoxKind::Combo, 4},
    {"feor", "Munkakör,foglalkozás FEOR száma", forms::BoxKind::Text, schema::k_feor_width},
    {"hetiido", "Heti munkaórák száma", forms::BoxKind::Text, 2},
    {"mpkod", "Magánnyugdijpénztár azonositója", forms::BoxKind::Text, schema::k_mpaz_width},
    {"szunkezd", "Biztositás szüneteltetésének kezdete", forms::BoxKind::Date, 10},
    {"szunveg", "Biztositás szüneteltetésének vége", forms::BoxKind::Date, 10},
    {"hataly", "Változás esetén,annak hatálydátuma", forms::BoxKind::Date, 10},
};

// Drops the side letter and compares the whole rest: "bbkod" gives the item "bkod", but "bkod"
// alone leaves "kod" and gives null. The heading boxes "dnev", "taj" and "bejel" give null too,
// though "bejel" begins with a side letter, since "ejel" is no item.
const RecordItem* record_item(const std::string& box) {
    // The length is tested first, so that box[0] exists and something is left after the side
    // letter.
    if (box.size() < 2 || (box[0] != 'a' && box[0] != 'b')) return nullptr;
    for (const auto& i : k_record_items)
        if (box.compare(1, std::string::npos, i.item) == 0) return &i;
    return nullptr;
}

constexpr const char* k_missing_parts = "A cég törzsadataiból hiányzik! Pótolja a\n"
                                        "'Beállítások/Új cég felvitele' programban!";

} // namespace

InsuredPersonsForm::InsuredPersonsForm(const forms::AppContext& app) : WorkingForm(app) {}

// The two work table names are built from the workstation with a suffix each. Creating, loading
// and opening the tables all go through these methods, so the name is the same at every step.
std::string InsuredPersonsForm::selection_name() const {
    return app::work_table_name(app().workstation, "OEF");
}
std::string InsuredPersonsForm::check_list_name() const {
    return app::work_table_name(app().workstation, "L41");
}

// The first page holds the dates and the grid, the second the two sides of one registration. The
// order of the pages matters: page_enabled() and page_changed() know the second page as number 1.
forms::Form InsuredPersonsForm::layout() const {
    using forms::BoxKind;
    forms::Page collect("ADATGYÜJTÉS");
    collect.add(forms::DateBox("wd1", "Tárgyidő:"))
        .add(forms::DateBox("wd2", "-"))
        .add(forms::DateBox("aszd", "Adatszolg:"))
        .add(forms::Grid{k_grid,
                         {{"taj", "Taj", 9},
                          {"dxy", "Dolgozó neve", 32},
                          {"bejel", "Bejelentés", 14, BoxKind::Combo, 0, true},
                          {"valaszt", "Választ", 7, BoxKind::Check, 0, true}}});

    forms::Page edit("ADATOK ELLENŐRZÉSE,MÓDOSITÁSA");
    edit.add(forms::TextBox("dnev", "Név:", 32).readonly())
        .add(forms::TextBox("taj", "TAJ:", 9).readonly())
        .add(forms::TextBox("bejel", "BEJEL:", 1).readonly());
    // The two sides stand in columns under their headings.
    edit.notice("");
    // Side "a" fills the first column and "b" the second; the break comes before the heading of
    // "b", so that the heading stands on top of its own column.
    for (const char* side : {"a", "b"}) {
        if (side[0] == 'b') edit.column_break();
        edit.add(forms::Label(std::string("fej_") + side,
                              side[0] == 'a' ? "Korábbi adatok" : "Új adatok"));
        for (const auto& i : k_record_items) {
            // The box gets the name of its oepex field, which lets value() and edit() pass the box
            // name straight to the cursor.
            forms::Box b(std::string(side) + i.item, i.caption, i.kind);
            b.w(i.width);
            if (std::string_view(i.item) == "hetiido") b.with_mask("99");
            if (std::string_view(i.item) == "feor") b.with_mask("9999");
            edit.add(b);
        }
    }

    auto torol = forms::Button::of("c_torol");
    torol.tooltip = "Régi adatok törlése";
    std::vector<forms::Button> buttons = {forms::Button::of("c_ok"),  forms::Button::of("c_belep"),
                                          forms::Button::of("c_exp"), forms::Button::of("c_info"),
                                          forms::Button::of("c_sum"), torol,
                                          forms::Button::of("c_exit")};
    for (auto& b : handover_buttons())
        buttons.push_back(b);
    return forms::Form(k_form, "Bejelentő és változás bejelentő")
        .page(collect)
        .page(edit)
        .with_buttons(buttons)
        .with_context();
}

bool InsuredPersonsForm::start(platform::prompt::Ui&) {
    open_range(hvez(), evho(), today());
    aszd_ = Date::today();
    // Both tables must exist before reload() below, which reads the selection.
    env().create_work_table(selection_table(selection_name()));
    env().create_work_table(registration_check_list(check_list_name(), 20));
    rows_ = forms::RecordRows(selection_name());
    reload();
    return true;
}

// Row positions may differ after a load, so callers choose the current row afterwards: ok() takes
// the first, belep() looks its record up by number.
void InsuredPersonsForm::reload() {
    rows_.load(env(), "taj", "");
}

Value InsuredPersonsForm::value(const std::string& box) const {
    if (box == "wd1" || box == "wd2") return hvez().date(box);
    if (box == "aszd") return aszd_;
    const RecordItem* item = record_item(box);
    // An empty answer keeps the type of the box: a date item gets an empty Date, any other box an
    // empty string.
    const Value blank =
        item && item->kind == forms::BoxKind::Date ? Value(Date()) : Value(std::string());
    if (!record_) return blank;
    store::Cursor rec = env().cursor("oepex");
    rec.go(*record_);
    // A record number that leads to no record shows blank boxes instead of reading past the end.
    if (rec.eof()) return blank;
    if (item || box == "dnev" || box == "taj" || box == "bejel") return rec.get(box);
    return blank;
}

// Returns true when the value was stored. A value that holds no Date empties a date box and is not
// refused. The heading boxes of the second page are turned down, as record_item() does not know
// them.
bool InsuredPersonsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "wd1" || box == "wd2") {
        const auto* d = std::get_if<Date>(&v);
        hvez().replace(box, d ? *d : Date());
        return true;
    }
    if (box == "aszd") {
        const auto* d = std::get_if<Date>(&v);
        aszd_ = d ? *d : Date();
        return true;
    }
    const RecordItem* item = record_item(box);
    if (!item || !record_) return false;
    store::Cursor rec = env().cursor("oepex");
    rec.go(*record_);
    if (rec.eof()) return false;
    if (item->kind == forms::BoxKind::Date) {
        const auto* d = std::get_if<Date>(&v);
        rec.replace(box, d ? *d : Date());
        return true;
    }
    const auto* s = std::get_if<std::string>(&v);
    const std::string t = s ? text::trim(*s) : std::string();
    // Measured after trimming: for "hetiido", of width 2, " 40 " is stored as "40", while "100"
    // brings the message and leaves the record as it was.
    if (text::width(t) > static_cast<std::size_t>(item->width)) {
        ui.message("HIBA",
                   "Legfeljebb " + std::to_string(item->width) + " karakter adható meg: " + t);
        return false;
    }
    rec.replace(box, t);
    return true;
}

// press() tests the same flags again, so a press that arrives while its button is hidden does
// nothing. The flags change only in ok() and export_file().
forms::BoxState InsuredPersonsForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "c_ok") s.visible = !collected_;
    if (box == "c_belep" || box == "c_exp") s.visible = collected_ && !exported_;
    if (box == "c_info") s.visible = exported_;
    if (box == "APEH1" || box == "APEH2") s.visible = file_written_;
    // Without a record there is nowhere to store an entry, so the items stay locked until
    // page_changed() has found one.
    if (record_item(box)) s.read_only = !record_;
    return s;
}

std::vector<forms::Choice> InsuredPersonsForm::choices(const std::string& box) const {
    if (box != "abkod" && box != "bbkod") return {};
    // The empty choice comes first, so that a code already given can be taken back.
    std::vector<forms::Choice> out{{"", ""}};
    store::Cursor oepb = env().cursor("oepb");
    oepb.set_order("kod");
    for (oepb.go_top(); !oepb.eof(); oepb.skip())
        out.push_back({text::trim(oepb.str("kod")),
                       text::trim(oepb.str("kod")) + " " + text::trim(oepb.str("megn"))});
    return out;
}

int InsuredPersonsForm::grid_rows(const std::string& grid) const {
    return grid == k_grid ? rows_.size() : 0;
}

Value InsuredPersonsForm::grid_value(const std::string& grid, int row,
                                     const std::string& column) const {
    return grid == k_grid ? rows_.value(env(), row, column) : Value(std::string());
}

int InsuredPersonsForm::grid_current(const std::string& grid) const {
    return grid == k_grid ? rows_.current() : -1;
}

void InsuredPersonsForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == k_grid) rows_.select(row);
}

bool InsuredPersonsForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                   const Value& v, platform::prompt::Ui&) {
    // The grid row is turned into a record number first; a row that has none, or another grid's
    // name, ends here with nothing changed.
    const auto rec = grid == k_grid ? rows_.record(row) : std::nullopt;
    if (!rec) return false;
    store::Cursor sel = env().cursor(selection_name());
    sel.go(*rec);
    if (sel.eof()) return false;
    if (column == "valaszt") {
        const auto* b = std::get_if<bool>(&v);
        sel.replace("valaszt", b && *b);
        return true;
    }
    if (column == "bejel") {
        const auto* s = std::get_if<std::string>(&v);
        const std::string kind = s ? text::trim(*s) : std::string();
        // Only a code from k_notice_kinds is stored, trimmed; anything else falls through to the
        // false at the end and the old code stays.
        for (const auto& k : k_notice_kinds)
            if (kind == k.code) {
                sel.replace("bejel", kind);
                return true;
            }
    }
    return false;
}

std::vector<forms::Choice> InsuredPersonsForm::grid_choices(const std::string& grid, int,
                                                            const std::string& column) const {
    std::vector<forms::Choice> out;
    if (grid != k_grid || column != "bejel") return out;
    for (const auto& k : k_notice_kinds)
        out.push_back({k.code, std::string(k.code) + " " + k.name});
    return out;
}

forms::CellStyle InsuredPersonsForm::grid_style(const std::string& grid, int row,
                                                const std::string&) const {
    forms::CellStyle st;
    // The current row on the light yellow ground of the program's lists.
    if (grid == k_grid && row == rows_.current()) st.background = forms::colours::calculated;
    return st;
}

// The second page needs a current grid row to show; with an empty grid it cannot be opened.
bool InsuredPersonsForm::page_enabled(int page) const {
    return page != 1 || rows_.record(rows_.current()).has_value();
}

// Each opening of the second page looks the registration up afresh from the current grid row: from
// the row to its TAJ, and from that to the oepex record.
void InsuredPersonsForm::page_changed(int page, platform::prompt::Ui&) {
    if (page != 1) return;
    // Dropped before the lookups, so that each early return leaves the page blank and locked
    // instead of showing the person seen before.
    record_.reset();
    const auto rec = rows_.record(rows_.current());
    if (!rec) return;
    store::Cursor sel = env().cursor(selection_name());
    sel.go(*rec);
    if (sel.eof()) return;
    Registration reg(env(), cazon(), sel);
    if (!reg.seek(text::trim(sel.str("taj")))) return;
    // The second page shows "bejel" from the registration, not from the selection, so the kind
    // chosen in the grid is carried over here.
    reg.record().replace("bejel", sel.str("bejel"));
    // Only the number is kept; value() and edit() open their own cursor and go to it each time.
    record_ = reg.record().recno();
}

// Buttons not named here go to WorkingForm::press().
void InsuredPersonsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        if (!collected_) ok(ui);
    } else if (button == "c_belep") {
        if (collected_ && !exported_) belep(ui);
    } else if (button == "c_exp") {
        if (collected_ && !exported_) export_file(ui);
    } else if (button == "c_info") {
        if (exported_) inform(ui);
    } else if (button == "c_sum") {
        tick_all();
    } else if (button == "c_torol") {
        torol(ui);
    } else if (button == "APEH1" || button == "APEH2") {
        if (file_written_) hand_over(button == "APEH1", ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

// Checks the range, then the firm's data, and only then collects. A failed check returns before
// collected_ is set, so c_ok stays available for another try once the data is corrected.
void InsuredPersonsForm::ok(platform::prompt::Ui& ui) {
    const Date from = hvez().date("wd1"), to = hvez().date("wd2");
    if (!range_is_valid(from, to)) {
        ui.message("HIBA", k_bad_range);
        return;
    }
    if (!ellen1(ui)) return;
    store::Cursor sel = env().cursor(selection_name());
    // Persons without a TAJ come back as names; they are reported at the end, when the rows that
    // could be collected already stand in the grid.
    const auto without_taj = collect_range(env(), cazon(), from, to, sel);
    reload();
    rows_.first();
    collected_ = true;
    if (!without_taj.empty()) {
        std::string names;
        for (const auto& n : without_taj)
            names += "\n" + n;
        ui.message("KÖZLEMÉNY",
                   "TAJ szám nélkül nem készülhet bejelentés; kimaradt dolgozók:" + names);
    }
}

// Gathers all the faults and shows them in one message, so that the clerk can correct the firm's
// data in one go. True only when there was none.
bool InsuredPersonsForm::ellen1(platform::prompt::Ui& ui) {
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(cazon());
    std::vector<std::string> errors;
    const auto need = [&](bool missing, const std::string& first) {
        if (missing) errors.push_back(first + "\n" + k_missing_parts);
    };
    need(text::is_blank(ceg.str("nev")), "Az adatátashoz szükséges a cég neve!");
    need(text::width(text::trim(ceg.str("irsz"))) != 4,
         "Az adatátashoz szükséges a cég irányítószáma!");
    need(text::is_blank(ceg.str("utca")), "Az adatátashoz szükséges a cég címéból az utca név is!");
    need(text::is_blank(ceg.str("ktjell")),
         "Az adatátashoz szükséges a cég címéhez tartozó közterület jellege!");
    if (text::is_blank(ceg.str("hazsz")))
        errors.push_back("Az adatátashoz szükséges a cég címéből a házszám!\n"
                         "Pótolja a 'Beállítások/Új cég felvitele' programban!");
    need(text::is_blank(ceg.str("alair")), "Az adatátashoz szükséges a cégvezető(aláiró) neve!");
    const std::string adoig = text::trim(ceg.str("adoig"));
    // The length goes first: a number of another length gets that message alone, and the check
    // digit is tested only on one 11 wide.
    if (text::width(adoig) != 11)
        errors.push_back("Cég adószáma hibás, nem 11 hosszú!\n"
                         "Módosítsa a 'Beállításo/Új cég felvitele' programban!");
    else if (!core::caige(adoig))
        errors.push_back("Cég adószáma hibás, 1-8. poz. CDV helytelen!\n"
                         "Módosítsa a 'Beállítások/Új cég felvitele' programban!");
    if (errors.empty()) return true;
    std::string all;
    for (const auto& e : errors)
        all += (all.empty() ? "" : "\n") + e;
    ui.message("HIBA", all);
    return false;
}

// Adds one person by hand to the rows already collected, for a change in standing data that the
// date range does not bring in.
void InsuredPersonsForm::belep(platform::prompt::Ui& ui) {
    if (!ui.ask("FIGYELEM!", "Itt csak akkor vegyen fel az exportálandók közé dolgozót,\n"
                             "ha valamely állandó adatát, pl.FEOR,heti munkaidő,\n"
                             "nyugd.pénzt.,stb.változtatni,vagy törölni akarja.\n"
                             "Egyébként a fentiekben megadott tól-ig intervallumokban\n"
                             "a program az OK gomb lenyomására kigyüjti a be-kilépő\n"
                             ",biztositást szüneteltető stb. - dolgozókat.\n"
                             "FEL AKAR TENNI ITT DOLGOZÓT?"))
        return;
    if (!finder_) return;
    store::Cursor f = env().cursor("fotorzs");
    f.set_order("dnev");
    if (!finder_(f, cazon(), ui) || f.eof()) return;
    const RegisteredPerson p = registered_person(env(), f, false);
    // Tested before the transaction opens, so a person without a TAJ leaves no trace in either
    // table.
    if (p.taj.empty()) {
        ui.message("HIBA", "TAJ szám nélkül nem készülhet bejelentés: " + text::trim(p.name));
        return;
    }
    store::Cursor sel = env().cursor(selection_name());
    Registration reg(env(), cazon(), sel);
    store::Transaction tx(env());
    reg.felir1(p, {Event::Exit, {}, {}, {}});
    // Today becomes the date of effect on the new side; it is written in the same transaction as
    // the registration, so the two are stored together.
    reg.record().replace("bhataly", today());
    // The record number is kept because reload() may give the row another place in the grid; it
    // finds the new person again below.
    const std::int64_t row = sel.recno();
    tx.commit();
    reload();
    rows_.select_record(row);
}

void InsuredPersonsForm::export_file(platform::prompt::Ui& ui) {
    if (ticked() == 0) {
        ui.message("HIBA", k_nothing_ticked);
        return;
    }
    // A folder already set is used as it is; otherwise registration_folder() supplies one, and
    // without one the export ends before anything is begun.
    const auto dir = folder_ ? folder_ : registration_folder(ui);
    if (!dir || !begin_return_run(env(), {k_map}, *dir, ui)) return;
    const std::string cegnev = text::trim(timedata::firm_heading(env(), cazon()).cegnev);
    // The completed rows and their numbers stand only with the file.
    store::Cursor sel = env().cursor(selection_name());
    store::Transaction tx(env());
    // The rows must be completed before the next step, which builds the lines of the file from the
    // same selection.
    fill_insured_persons(env(), cazon(), aszd_, sel);
    const InsuredPersonsFile file =
        insured_persons_file(env(), cazon(), sel, FieldCodeMap(env(), k_map));
    // On false the method leaves before the commit and before the flags are set, so c_exp stays
    // visible and the export can be repeated.
    if (!write_registration_file(env(), file.lines, file.checks, *dir / k_file,
                                 {cazon(), evho(), cegnev, k_fejcim, export_time_text()},
                                 check_list_name(), ui))
        return;
    tx.commit();
    exported_ = true;
    file_written_ = true;
}

void InsuredPersonsForm::inform(platform::prompt::Ui& ui) {
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    show_check_list(env(), app(), ctx, false, ui);
}

// Counts over the whole work table with a cursor of its own, so the current row of the grid does
// not move.
int InsuredPersonsForm::ticked() const {
    int n = 0;
    store::Cursor sel = env().cursor(selection_name());
    for (sel.go_top(); !sel.eof(); sel.skip())
        n += sel.logical("valaszt") ? 1 : 0;
    return n;
}

// All the rows are ticked in one transaction. No reload is needed, since no row is added or
// removed; on an empty table the loop does nothing.
void InsuredPersonsForm::tick_all() {
    store::Cursor sel = env().cursor(selection_name());
    store::Transaction tx(env());
    for (sel.go_top(); !sel.eof(); sel.skip())
        sel.replace("valaszt", true);
    tx.commit();
}

void InsuredPersonsForm::torol(platform::prompt::Ui& ui) {
    // Every firm's registrations go: only the administrator may take that step.
    if (!app::is_administrator(app().session_user)) {
        ui.message("HIBA", "A régi adatok törlését csak a rendszergazda végezheti el; "
                           "semmi sem törlődött.");
        return;
    }
    if (!ui.ask("TÖRÖLHETŐ?", "A régi adatok törlése")) return;
    // The remembered number would point at a record that the clearing removes. It is dropped even
    // if the clearing then fails; opening the second page again finds it anew.
    record_.reset();
    try {
        run_alone([](store::Database& alone) { clear_registrations(alone); });
    } catch (const store::HeldByThisProgram& e) {
        ui.message("HIBA",
                   std::string("A régi adatok most nem törölhetők; semmi sem törlődött.\n") +
                       e.what());
        return;
    } catch (const store::StoreError& e) {
        ui.message("HIBA", std::string("A régi adatok most nem törölhetők, mert más munkahely is "
                                       "használja az adatbázist; semmi sem törlődött.\n") +
                               e.what());
        return;
    }
    ui.message("KÖZLEMÉNY", "Rendben van.");
}

// press() calls this only once file_written_ is set; `first` is true for APEH1 and false for
// APEH2.
void InsuredPersonsForm::hand_over(bool first, platform::prompt::Ui& ui) {
    hand_over_file("17T1041", folder_, handover_setup_, hvez(), first, ui);
}

} // namespace dax::returns

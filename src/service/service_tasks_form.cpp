/*
 * Offers repairs, deletions, a check and three imports on one form, several of them behind codes
 * typed into a single box. edit() hands the typed code to compare_codes(), which raises flags;
 * state() turns the flags into visible buttons, and press() starts the task and reports its store
 * errors. An import goes from the firm's check through a question, the sheet, a browse window and
 * a confirmation to the write, and told() reports the result. The map grid works by the record
 * numbers in map_rows_, which reload_map() has to renew whenever map rows are added or deleted.
 */
#include "service/service_tasks_form.h"

#include <map>
#include <optional>

#include "app/rights.h"
#include "core/text.h"
#include "forms/navigation.h"
#include "forms/unfit_values.h"
#include "forms/values.h"
#include "platform/sheet/cell.h"
#include "platform/store/errors.h"
#include "schema/install_settings.h"
#include "service/cleanup_tasks.h"
#include "service/return_row_check.h"

namespace dax::service {

namespace store = platform::store;
using forms::Value;
using platform::prompt::BrowseTable;
using platform::prompt::Ui;

namespace {

constexpr const char* k_error = "HIBA";
constexpr const char* k_notice = "KÖZLEMÉNY";
constexpr const char* k_import_title = "TÖRZSFÁJLOK EXCELBŐL";
constexpr const char* k_done = "Rendben van.";
constexpr const char* k_nothing_read = "Nem sikerült az átvét.";
// Shared by the box in layout() and the padding in compare_codes(), so the typed text is compared
// at the full width of the box.
constexpr std::size_t k_code_width = 10;

// cazon is listed too, but state() tests it earlier, by a flag of its own.
const char* const k_firm_boxes[] = {"cazon", "nev", "irsz", "varos", "utca", "ktjell", "hazsz"};

// The column question of the extending and the casual imports: the frame lines, and the columns
// in their order, a few to a line.
std::string column_question(const std::vector<ImportColumn>& columns) {
    std::string q =
        "A következő mezők szigorúan ebben a sorrendben kövessék egymást,ELLENŐRIZZE!\n";
    // Five captions go to a line: with seven columns the fifth is followed by ",\n" and the
    // seventh by a newline alone. The last column is tested first, so no comma follows it even
    // when it ends a full line.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        q += columns[i].caption;
        q += i + 1 == columns.size() ? "\n" : (i % 5 == 4 ? ",\n" : ",");
    }
    return q + "Van Önnek ilyen sorrendű Excel Fájlja?\nIndulhat?Indulhat?";
}

// The columns are written out by hand here, while the sheet is read by new_firm_columns(). A
// change of the columns or their order has to be made in both places.
const std::string k_new_firm_question =
    "A következő mezők szigorúan ebben a sorrendben kövessék egymást,ELLENŐRIZZE!\n"
    "Dolgozó neve,Alkalmazás minősége,Születési neve,Anyja neve,Taj száma,\n"
    "Adóazonosító jele,személyigazolvány száma,Születési helye,\n"
    "Azonosító,Születési ideje(EEEE.HH.NN),családi állapot,Belépés dátuma(EEEE.HH.NN),Kilépés "
    "dátuma(EEEE.HH.NN),\n"
    "heti munkaidő,órsszám,Foglalkoztatás jellege\n"
    " \n"
    "Besorolási bér,Költséghely kódja,Feor száma(4),Beosztása,\n"
    "Lakóhely irányitó szám,Város,Utca+házszám,Munkavégzés helye,\n"
    "Gyűjtőhely kódja,Legmagasabb iskolai végzettség kódja, Megszerzésének éve\n"
    "Munkaszerződés lejártánek ideje, telefonszám,\n"
    "Bankszámla száma(26)\n"
    "Van Önnek ilyen sorrendű Excel Fájlja?\n"
    "Indulhat?";

// The rows are copied, so the caller's own stay as they were while the window changes the table's.
// review_casual_table() relies on this to find the changed cells.
BrowseTable browse_table(const std::vector<ImportColumn>& columns,
                         const std::vector<ImportRow>& rows) {
    BrowseTable t;
    for (const ImportColumn& c : columns)
        t.columns.push_back({c.name, c.width});
    t.rows = rows;
    t.deletable = true;
    return t;
}

// The rows as the review window leaves them: cells as typed, deleted rows and rows whose name
// was emptied gone.
std::vector<ImportRow> reviewed_rows(const BrowseTable& t, std::size_t name_column) {
    std::vector<ImportRow> out;
    // The deleted list may be shorter than the rows; a row beyond its end counts as kept. Each row
    // must reach as far as name_column.
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        if ((r >= t.deleted.size() || !t.deleted[r]) && !text::is_blank(t.rows[r][name_column]))
            out.push_back(t.rows[r]);
    return out;
}

// The text says that nothing was written, so this may be called only where no row has gone to the
// store.
void tell_unfit(const std::vector<forms::UnfitValue>& unfit, Ui& ui) {
    ui.message(k_error,
               "Ezek az adatok nem férnek el, semmi sem íródott be:\n" + forms::unfit_lines(unfit));
}

bool starts_with_code(const std::string& typed, const std::string& code, bool capitals) {
    // Every text starts with an empty one, so without this line a code that is not set would match
    // whatever is typed.
    if (code.empty()) return false;
    return capitals ? text::starts_with(text::upper(typed), text::upper(code))
                    : text::starts_with(typed, code);
}

} // namespace

ServiceCodes ServiceCodes::installed() {
    const schema::InstallSettings s = schema::InstallSettings::installed();
    // The values go in by position: map, paveru, year, check, ekho, firm. Two of them swapped
    // would open the wrong task for a code.
    return {s.get(k_map_code_setting),   s.get(k_paveru_code_setting), s.get(k_year_code_setting),
            s.get(k_check_code_setting), s.get(k_ekho_code_setting),   s.get(k_firm_code_setting)};
}

ServiceTasksForm::ServiceTasksForm(const forms::AppContext& app, ServiceCodes codes,
                                   std::vector<Tool> tools, ToolOpener open_tool)
    : WorkingForm(app, false), codes_(std::move(codes)), tools_(std::move(tools)),
      open_tool_(std::move(open_tool)) {}

// The workstation is part of the name, so each one has a table of its own: "03" gives "W03XXX".
std::string ServiceTasksForm::casual_table() const {
    return "W" + app().workstation + "XXX";
}

bool ServiceTasksForm::start(Ui& ui) {
    // The casual-worker import's table, new at every opening; the imports keep its rows.
    store::TableDef def;
    def.name = casual_table();
    // Each column becomes a Char field of its listed width, so the cells of a sheet are kept as
    // text.
    for (const ImportColumn& c : casual_columns())
        def.fields.push_back({c.name, store::FieldType::Char, c.width, 0});
    try {
        env().create_work_table(def);
    } catch (const store::StoreError& e) {
        ui.message(k_error, e.what());
        return false;
    }
    // grid_rows() counts map_rows_, so without this first filling the map grid would start empty.
    reload_map();
    return true;
}

// ---------------------------------------------------------------- layout

forms::Form ServiceTasksForm::layout() const {
    // All tasks are laid out at once, and state() decides at any moment which of them show.
    forms::Button apeh = forms::Button::own("b_apeh", "Apeh csvfile");
    apeh.picture = "konyv.bmp";
    forms::Page p;
    p.add(forms::Label("felirat", ""))
        .add(forms::Box("kod", "", forms::BoxKind::Password).w(k_code_width).blanked_on_entry())
        .add(forms::Button::own("b_paveru", "Pavéru"))
        .add(forms::Button::own("b_adat", "ADAT#2017"));
    // The column names are also the field names that grid_value() and grid_edit() look up in the
    // map's table, so the two must agree.
    forms::Grid map{"mksor",
                    {{"kod", "Kod", 15, forms::BoxKind::Text, 0, true},
                     {"sorsz", "Sorsz", 8, forms::BoxKind::Number, 0, true},
                     {"fej", "Fej", 3, forms::BoxKind::Number, 0, true},
                     {"tart", "Tart", 4, forms::BoxKind::Number, 0, true},
                     {"megn", "Megn", 40, forms::BoxKind::Text, 0, true}}};
    p.add(map)
        .add(forms::Button::of("c_belep"))
        .add(forms::Button::of("c_torol"))
        .add(apeh)
        .add(forms::Button::own("b_ekho", "EKHO-s javitások"))
        .add(forms::Button::own("b_uj", "Törzsfájlok XLS-ből ÚJ"))
        .add(forms::TextBox("cazon", "Cég azonositó", 3).with_mask("!!!"))
        .add(forms::TextBox("nev", "Cég neve", 50))
        .add(forms::TextBox("irsz", "Ir.szám", 4).with_mask("9999"))
        .add(forms::TextBox("varos", "Város", 25))
        .add(forms::TextBox("utca", "Közterület neve", 30))
        .add(forms::TextBox("ktjell", "Közt.jellege(Út,utca stb)", 20))
        .add(forms::TextBox("hazsz", "Házszám", 10))
        .add(forms::Button::own("b_bovit", "Törzsfájlok XLS-ből  bővit"))
        .add(forms::Button::own("b_egysz", "Egyszerűsített XLS-ből"));
    forms::Button cleanup = forms::Button::of("c_info");
    cleanup.caption = "Egyszerűsített törlés";
    cleanup.picture = "eszkoz.bmp";
    p.add(cleanup);
    p.group("Eszközök")
        .add(forms::Grid{"eszkozok",
                         {{"form", "Név", 10, forms::BoxKind::Text},
                          {"caption", "Megnevezés", 60, forms::BoxKind::Text}}})
        .add(forms::Button::own("eszkoz", "Megnyit"));
    forms::Form f(k_form, "Speciális feladatok");
    f.page(p).with_buttons({forms::Button::of("c_exit")});
    return f;
}

Value ServiceTasksForm::value(const std::string& box) const {
    if (box == "felirat") return label_;
    if (box == "kod") return kod_;
    if (box == "cazon") return firm_.cazon;
    if (box == "nev") return firm_.nev;
    if (box == "irsz") return firm_.irsz;
    if (box == "varos") return firm_.varos;
    if (box == "utca") return firm_.utca;
    if (box == "ktjell") return firm_.ktjell;
    if (box == "hazsz") return firm_.hazsz;
    return std::string();
}

bool ServiceTasksForm::edit(const std::string& box, const Value& v, Ui&) {
    const std::string t = forms::text_of(v);
    if (box == "kod") {
        kod_ = t;
        // Compared at each edit of the box; no button has to confirm the code.
        compare_codes(t);
        return true;
    }
    // The chain picks the member behind the box. Its names must match those in value(), or a box
    // would take text and show none of it.
    std::string* field = box == "cazon"    ? &firm_.cazon
                         : box == "nev"    ? &firm_.nev
                         : box == "irsz"   ? &firm_.irsz
                         : box == "varos"  ? &firm_.varos
                         : box == "utca"   ? &firm_.utca
                         : box == "ktjell" ? &firm_.ktjell
                         : box == "hazsz"  ? &firm_.hazsz
                                           : nullptr;
    // A box that is neither kod nor one of the firm's is refused.
    if (!field) return false;
    *field = box == "cazon" ? text::upper(t) : t;
    return true;
}

// Flags are raised here and never lowered, so codes typed one after another add up, and one text
// can raise several flags when the codes begin alike. Finished or abandoned tasks lower them
// again.
void ServiceTasksForm::compare_codes(const std::string& typed) {
    // Typed "ab" becomes "ab" and eight blanks. It then matches a code "ab", and also one kept
    // with trailing blanks up to this width, but not "abc".
    const std::string t = text::pad_right(typed, k_code_width);
    // Every code is tried, in this order; the map's code is compared as typed.
    if (starts_with_code(t, codes_.map, false)) map_ = true;
    if (starts_with_code(t, codes_.paveru, true)) paveru_ = true;
    if (starts_with_code(t, codes_.year, true)) year_ = true;
    if (starts_with_code(t, codes_.check, true)) check_ = true;
    if (starts_with_code(t, codes_.ekho, true)) ekho_ = true;
    if (starts_with_code(t, codes_.firm, true)) {
        // The flags come before the focus, as firm_code_ is what makes cazon visible.
        new_firm_ = firm_fields_ = firm_code_ = true;
        move_focus("cazon");
    }
}

// A box not named in the chain keeps the default BoxState, as c_exit and c_info do. cazon has to
// come before the test of k_firm_boxes, which contains it and would let firm_fields_ decide.
forms::BoxState ServiceTasksForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "kod")
        s.visible = code_box_;
    else if (box == "b_paveru")
        s.visible = paveru_;
    else if (box == "b_adat")
        s.visible = year_;
    else if (box == "mksor" || box == "c_belep" || box == "c_torol")
        s.visible = map_;
    else if (box == "b_apeh")
        s.visible = check_;
    else if (box == "b_ekho")
        s.visible = ekho_;
    else if (box == "b_uj")
        s.visible = new_firm_;
    else if (box == "cazon")
        s.visible = firm_code_;
    else if (forms::is_one_of(k_firm_boxes, box))
        s.visible = firm_fields_;
    else if (box == "b_bovit")
        s.visible = extending_;
    else if (box == "b_egysz")
        s.visible = casual_;
    return s;
}

// Hides the boxes only; what was typed stays in firm_.
void ServiceTasksForm::hide_firm_fields() {
    firm_fields_ = firm_code_ = false;
}

// The returned function keeps the form and a reference to ui, so it must not outlive either. The
// imports get it as an argument for the length of one call. Row 7 of 120 makes the label "    7/
// 120".
RowProgress ServiceTasksForm::row_progress(Ui& ui) {
    return [this, &ui](std::size_t row, std::size_t rows) {
        label_ =
            text::pad_left(std::to_string(row), 5) + "/" + text::pad_left(std::to_string(rows), 5);
        ui.progress(label_, static_cast<long>(row), static_cast<long>(rows));
    };
}

// Each task returns from here by itself, and a StoreError that it lets through ends in the catch
// below. A button not handled here goes on to WorkingForm::press().
void ServiceTasksForm::press(const std::string& button, Ui& ui) {
    try {
        if (button == "b_paveru") return paveru(ui);
        if (button == "b_adat") return year_cleanup(ui);
        if (button == "b_ekho") return ekho(ui);
        if (button == "c_info") return casual_cleanup(ui);
        if (button == "b_apeh") return return_row_check(ui);
        if (button == "b_uj") return new_firm_import(ui);
        if (button == "b_bovit") return extending_import(ui);
        if (button == "b_egysz") return casual_import(ui);
        // While map_ is off, these two names are left to the base class instead of touching the
        // map.
        if (button == "c_belep" && map_) return map_add();
        if (button == "c_torol" && map_) return map_delete(ui);
        // Without an opener, or with no valid row selected in the tools' grid, the press does
        // nothing.
        if (button == "eszkoz") {
            // Some tools need the data directory alone: the form lets go of its store while
            // the tool runs.
            if (open_tool_ && tool_ >= 0 && tool_ < static_cast<int>(tools_.size()))
                let_go([&] { open_tool_(tools_[static_cast<std::size_t>(tool_)].form, ui); });
            return;
        }
    } catch (const store::StoreError& e) {
        // Nothing of the step is written: each writes in one transaction.
        ui.progress("", 0, 0);
        ui.message(k_error, e.what());
        return;
    }
    WorkingForm::press(button, ui);
}

// ---------------------------------------------------------------- repairs

void ServiceTasksForm::paveru(Ui&) {
    // The callback puts the name being worked on into the label. A StoreError goes up to press()
    // before paveru_ is lowered, so the button stays for another try.
    fill_missing_tstb(env(), [this](const std::string& name) { label_ = name; });
    label_ = "* * A javitás vége * *";
    paveru_ = false;
}

void ServiceTasksForm::year_cleanup(Ui& ui) {
    // Every way out hides the button and the code box.
    year_ = code_box_ = false;
    if (!ui.ask("FIGYELEM", "Most csak egyedül legyen a hálózatban!\nMindenki kilépett?")) return;
    const std::string year = std::to_string(app().fo_aktev);
    try {
        // Counting, question and deletion share one exclusive run, so nobody else can change the
        // data between the count shown and the deletion.
        run_alone([&](store::Database& db) {
            const OtherYearCounts n = count_other_years(db, year);
            // With nothing to delete the user gets the closing notice without being asked.
            if (n.ber == 0 && n.havi == 0) {
                ui.message(k_notice, k_done);
                // Leaves the lambda only; run_alone() then ends in the ordinary way.
                return;
            }
            // The question names the larger of the two counts, not their sum: 3 and 36 are shown
            // as 36.
            const std::string q =
                "Az adatállományokban " + std::to_string(std::max(n.ber, n.havi)) +
                " nem tárgyévi adatot találtam.\n"
                "Sajnos ezeket el kell távolitanom,ezért mielőtt tovább mennénk\n"
                "le kell mentenie az állományt biztonságosan legalább két adathordozóra.\n"
                "FONTOS!!!!!\n"
                "Lementette az adatállományt?\n"
                "Törölhetem a tárgyévtől eltérő adatokat?\n"
                "Mehetünk tovább?";
            if (!ui.ask("FIGYELEM!!!!", q)) return;
            delete_other_years(db, year);
            ui.message(k_notice, k_done);
        });
    } catch (const store::BusyError&) {
        ui.message(k_error, "Az adatállományt más is használja: a törléshez mindenki lépjen ki "
                            "a programból!");
    }
}

void ServiceTasksForm::ekho(Ui& ui) {
    // Lowered before the rights check, so a refusal or a "no" hides the button and the code box
    // too.
    ekho_ = code_box_ = false;
    // The user name is put in capitals before the comparison, so its case does not matter as long
    // as the constant is in capitals.
    if (text::upper(app().session_user) != app::k_administrator) {
        ui.message(forms::k_no_right_title, forms::k_no_right_text);
        return;
    }
    if (!ui.ask("FIGYELEM", "Ezt a funkciót csak a rendszergazda futtathatja.\n"
                            "Saját felelősségére. Indulhat?"))
        return;
    ekho_fix(env(), [this](const std::string& azon) { label_ = azon; });
    label_ = "* OK * ";
}

void ServiceTasksForm::casual_cleanup(Ui& ui) {
    // The same list is shown and later handed to the deletion, so what goes is what the user saw.
    const std::vector<IdleWorker> idle = idle_casual_workers(env());
    if (idle.empty()) {
        ui.message(k_notice,
                   "Nincs olyan egyszerűsített foglalkoztatott, akinek nincs munkavégzése.");
        return;
    }
    BrowseTable shown;
    // The window cannot take rows out of the list, so the question after it stands for all of them
    // or none.
    shown.read_only = true;
    shown.columns = {{"azon", 15}, {"tnev", 50}};
    for (const IdleWorker& w : idle)
        shown.rows.push_back({w.azon, w.tnev});
    ui.browse("Egyszerűsített törlés", shown);
    if (!ui.ask("FIGYELEM", "Törölhető?")) return;
    try {
        run_alone([&](store::Database& db) { delete_casual_workers(db, idle); });
    } catch (const store::BusyError&) {
        ui.message(k_error, "A nyilvántartást más is használja: a törléshez mindenki lépjen ki "
                            "a programból!");
        return;
    }
    // The map's record numbers are read afresh once the exclusive run is over.
    reload_map();
    label_ = k_done;
}

void ServiceTasksForm::return_row_check(Ui& ui) {
    // Lowered at the start, so whatever the outcome the code must be typed again for another
    // check.
    check_ = false;
    const auto file =
        ui.choose_open_file("Apeh csvfile", {{"Vesszővel tagolt fájl", "*.csv *.txt"}});
    if (!file) {
        ui.message(k_error, "Hiányzó csvfile");
        return;
    }
    std::vector<std::string> numbers;
    try {
        numbers = read_row_numbers(*file);
    } catch (const platform::sheet::SheetError&) {
        // An unreadable file is treated like one without lines, and both end in the one message
        // below.
        numbers.clear();
    }
    // Has to stop here: against an empty list every map row would count as unmatched.
    if (numbers.empty()) {
        ui.message(k_error, k_nothing_read);
        return;
    }
    BrowseTable marked = unmatched_map_rows(env(), numbers);
    if (marked.rows.empty()) {
        ui.message(k_notice, "Nincs érvénytelen sorszám.");
        return;
    }
    ui.browse(k_field_code_map, marked);
}

// ---------------------------------------------------------------- imports

bool ServiceTasksForm::read_rows(Ui& ui, const std::vector<ImportColumn>& columns,
                                 std::size_t name_column, std::vector<ImportRow>& rows) {
    // Each failure is told to the user here, be it no file, an unreadable sheet or no rows, so a
    // caller that gets false just stops. True means that rows holds at least one row.
    const auto file = ui.choose_open_file("Excel fájl", {{"Excel táblázat", "*.xls *.xlsx"}});
    if (!file) {
        ui.message(k_error, "Hiányzó excel fájl");
        return false;
    }
    try {
        rows = read_import_sheet(*file, columns.size(), name_column);
    } catch (const platform::sheet::SheetError& e) {
        ui.message(k_error, e.what());
        return false;
    }
    if (rows.empty()) {
        ui.message(k_error, k_nothing_read);
        return false;
    }
    return true;
}

bool ServiceTasksForm::reviewed(Ui& ui) {
    return ui.ask(k_import_title,
                  "Megnézte a fájlt,és rendben találta?\nRendben van,Mehet tovább?");
}

// Closes the progress display on both ways out. False means that values did not fit, and the
// callers then keep their button. An import that wrote no rows but met no unfit value still counts
// as done, with "0 dolgozó" in the label.
bool ServiceTasksForm::told(const ImportOutcome& out, Ui& ui) {
    ui.progress("", 0, 0);
    if (!out.unfit.empty()) {
        tell_unfit(out.unfit, ui);
        return false;
    }
    label_ = std::to_string(out.written) + " dolgozó";
    ui.message(k_notice, k_done);
    return true;
}

// The firm's data are checked before any question or file. A refusal here, a firm that exists
// already and unfit values all keep the button, so the user can correct the boxes or the sheet and
// press again.
void ServiceTasksForm::new_firm_import(Ui& ui) {
    if (const std::string refusal = new_firm_refusal(firm_); !refusal.empty()) {
        ui.message(k_error, refusal);
        move_focus("cazon");
        return;
    }
    // Used where the user declines or no sheet could be read, and again after success.
    auto give_up = [this] { new_firm_ = code_box_ = false; };
    if (!ui.ask(k_import_title, k_new_firm_question)) return give_up();
    std::vector<ImportRow> rows;
    if (!read_rows(ui, new_firm_columns(), 0, rows)) return give_up();
    BrowseTable review = browse_table(new_firm_columns(), rows);
    ui.browse("proba", review);
    // From here on the rows are the reviewed ones; column 0 holds the name that decides whether a
    // row is kept.
    rows = reviewed_rows(review, 0);
    if (!reviewed(ui)) {
        hide_firm_fields();
        return give_up();
    }
    if (firm_exists(env(), firm_.cazon)) {
        // Button and boxes stay as they are, so that another cazon can be typed.
        ui.message("NEM INDUL", text::trim(firm_.cazon) + " azonositó már van a cégek között.");
        return;
    }
    if (!told(import_new_firm(env(), firm_, rows, evho(), row_progress(ui)), ui)) return;
    hide_firm_fields();
    give_up();
}

// The common start of the two imports into an existing firm. The button parameter refers to the
// caller's own flag, extending_ or casual_, so this method can hide the right button. It returns
// true only with rows read.
bool ServiceTasksForm::existing_firm_sheet(Ui& ui, const std::vector<ImportColumn>& columns,
                                           std::size_t name_column, bool& button,
                                           std::vector<ImportRow>& rows) {
    // firm_code_ is left alone, so the name and address boxes go while cazon stays open for
    // correction.
    firm_fields_ = code_box_ = false;
    if (const auto r = existing_firm_refusal(env(), firm_.cazon)) {
        ui.message(r->title, r->text);
        // A refusal under another title leaves the focus where it is. The button stays after
        // either kind.
        if (r->title == k_error) move_focus("cazon");
        return false;
    }
    // The order matters: the file is asked for only after a "yes". A "no" and a failed reading
    // both take the button away.
    if (!ui.ask(k_import_title, column_question(columns)) ||
        !read_rows(ui, columns, name_column, rows)) {
        button = false;
        return false;
    }
    return true;
}

void ServiceTasksForm::extending_import(Ui& ui) {
    std::vector<ImportRow> rows;
    if (!existing_firm_sheet(ui, extending_columns(), 0, extending_, rows)) return;
    BrowseTable review = browse_table(extending_columns(), rows);
    ui.browse("proba", review);
    rows = reviewed_rows(review, 0);
    // A declined review leaves the button, so that the import can start again.
    if (!reviewed(ui)) return;
    // Unfit values end here with the button still shown, so a corrected sheet can be read.
    if (!told(import_extending(env(), firm_.cazon, rows, evho(), row_progress(ui)), ui)) return;
    hide_firm_fields();
    extending_ = false;
}

// Works in two passes: all cells are checked first and all misfits told together, then the rows
// are written. One unfit cell thus keeps the whole sheet out of the work table.
bool ServiceTasksForm::add_to_casual_table(const std::vector<ImportRow>& sheet, Ui& ui) {
    store::Cursor w = env().cursor(casual_table());
    std::vector<forms::UnfitValue> unfit;
    for (std::size_t r = 0; r < sheet.size(); ++r)
        for (std::size_t c = 0; c < casual_columns().size(); ++c)
            if (auto u = forms::unfit_value(w.def(), casual_columns()[c].name, r + 1, sheet[r][c]))
                unfit.push_back(std::move(*u));
    if (!unfit.empty()) {
        tell_unfit(unfit, ui);
        return false;
    }
    // One transaction for the sheet: an error at a later row leaves none of the earlier ones
    // behind.
    store::Transaction tx(env());
    for (const ImportRow& row : sheet) {
        std::map<std::string, Value> values;
        for (std::size_t c = 0; c < casual_columns().size(); ++c)
            values[casual_columns()[c].name] = row[c];
        w.append(values);
    }
    tx.commit();
    return true;
}

// Shows the whole work table, writes the user's changes back to it and returns the rows to import.
// An empty optional means that changed cells did not fit and nothing was written, which differs
// from a list with no rows left.
std::optional<std::vector<ImportRow>> ServiceTasksForm::review_casual_table(Ui& ui) {
    std::vector<ImportRow> rows;
    std::vector<std::int64_t> recnos;
    store::Cursor w = env().cursor(casual_table());
    for (w.go_top(); !w.eof(); w.skip()) {
        ImportRow row;
        // Trailing blanks of the fields are cut before the window gets the rows. The same trimmed
        // text is the base of the later comparison, so padding does not look like a change.
        for (const ImportColumn& c : casual_columns())
            row.push_back(text::trim_right(w.str(c.name)));
        rows.push_back(std::move(row));
        // recnos runs parallel to rows: entry r is the record behind row r of the window.
        recnos.push_back(w.recno());
    }
    BrowseTable review = browse_table(casual_columns(), rows);
    ui.browse(casual_table(), review);
    // What the review changed stays in the work table for the next run.
    std::vector<forms::UnfitValue> unfit;
    // Only changed cells are measured; the others came out of the table and so fit it. The
    // comparison needs the window to keep the rows in place and to mark deletions in
    // review.deleted.
    for (std::size_t r = 0; r < review.rows.size(); ++r)
        for (std::size_t c = 0; c < casual_columns().size(); ++c)
            if (review.rows[r][c] != rows[r][c])
                if (auto u = forms::unfit_value(w.def(), casual_columns()[c].name, r + 1,
                                                review.rows[r][c]))
                    unfit.push_back(std::move(*u));
    if (!unfit.empty()) {
        tell_unfit(unfit, ui);
        return std::nullopt;
    }
    store::Transaction tx(env());
    for (std::size_t r = 0; r < review.rows.size(); ++r) {
        // Records are found by number and not by counting along, since the loop deletes some on
        // its way.
        w.go(recnos[r]);
        if (r < review.deleted.size() && review.deleted[r]) {
            w.del();
            continue;
        }
        for (std::size_t c = 0; c < casual_columns().size(); ++c)
            if (review.rows[r][c] != rows[r][c])
                w.replace(casual_columns()[c].name, review.rows[r][c]);
    }
    tx.commit();
    // Column 1 holds the name here, as in the call in casual_import(). Of three rows, one deleted
    // and one with its name emptied, a single row is returned, while two stay in the work table.
    return reviewed_rows(review, 1);
}

void ServiceTasksForm::casual_import(Ui& ui) {
    std::vector<ImportRow> sheet;
    if (!existing_firm_sheet(ui, casual_columns(), 1, casual_, sheet)) return;
    // The sheet joins the rows of the earlier runs of this opening in the work table.
    if (!add_to_casual_table(sheet, ui)) return;
    const auto rows = review_casual_table(ui);
    // After unfit values or a "no" the button stays, and so do the rows already in the work table.
    if (!rows || !reviewed(ui)) return;
    if (!told(import_casual(env(), firm_.cazon, *rows, row_progress(ui)), ui)) return;
    hide_firm_fields();
    casual_ = false;
}

// ---------------------------------------------------------------- grids

void ServiceTasksForm::reload_map() {
    // Rebuilds the link from grid row to record number in the cursor's order. An addition or
    // deletion makes the old numbers unreliable by position.
    map_rows_.clear();
    store::Cursor m = env().cursor(k_field_code_map);
    for (m.go_top(); !m.eof(); m.skip())
        map_rows_.push_back(m.recno());
    // Keeps the selection inside the list: with the last of five rows deleted, 4 becomes 3. An
    // empty map gives -1, which map_delete() refuses.
    if (map_current_ >= static_cast<int>(map_rows_.size()))
        map_current_ = static_cast<int>(map_rows_.size()) - 1;
}

void ServiceTasksForm::map_add() {
    store::Cursor m = env().cursor(k_field_code_map);
    // The new record starts with a placeholder in kod, which the user overwrites in the grid.
    m.append({{"kod", Value(std::string("XXXXXXXXXX"))}});
    reload_map();
    // Selecting the last row relies on the new record coming last in the cursor's order.
    map_current_ = static_cast<int>(map_rows_.size()) - 1;
    move_focus("mksor", map_current_, "kod");
}

void ServiceTasksForm::map_delete(Ui& ui) {
    // Covers an empty map and a selection that was never made, since grid_select() stores rows
    // unchecked.
    if (map_current_ < 0 || map_current_ >= static_cast<int>(map_rows_.size())) return;
    store::Cursor m = env().cursor(k_field_code_map);
    m.go(map_rows_[static_cast<std::size_t>(map_current_)]);
    // The test for eof comes first, so kod is read and the question asked only when the record was
    // found.
    if (m.eof() || !ui.ask(text::trim(m.str("kod")), "Törölhető?")) return;
    m.del();
    reload_map();
}

int ServiceTasksForm::grid_rows(const std::string& grid) const {
    if (grid == "mksor") return static_cast<int>(map_rows_.size());
    if (grid == "eszkozok") return static_cast<int>(tools_.size());
    return 0;
}

Value ServiceTasksForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    if (row < 0) return std::string();
    if (grid == "eszkozok" && row < static_cast<int>(tools_.size())) {
        const Tool& t = tools_[static_cast<std::size_t>(row)];
        // Any column other than form is answered with the caption.
        return column == "form" ? t.form : t.caption;
    }
    if (grid != "mksor" || row >= static_cast<int>(map_rows_.size())) return std::string();
    // A map without the column shows it empty.
    if (!env().def(k_field_code_map).field(column)) return std::string();
    store::Cursor m = env().cursor(k_field_code_map);
    // Each cell is read from the store when it is asked for, so a changed field shows without
    // reload_map().
    m.go(map_rows_[static_cast<std::size_t>(row)]);
    const Value v = m.get(column);
    // Texts lose their padding; numbers and other types go back as they are.
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    return v;
}

int ServiceTasksForm::grid_current(const std::string& grid) const {
    if (grid == "mksor") return map_current_;
    // Without tools the answer is -1, whatever tool_ holds.
    if (grid == "eszkozok") return tools_.empty() ? -1 : tool_;
    return -1;
}

// The row is taken as given; press() and map_delete() check its range before using it.
void ServiceTasksForm::grid_select(const std::string& grid, int row, Ui&) {
    if (grid == "mksor") map_current_ = row;
    if (grid == "eszkozok") tool_ = row;
}

bool ServiceTasksForm::grid_editable(const std::string& grid, int,
                                     const std::string& column) const {
    // A map without the column takes nothing there.
    return grid == "mksor" && env().def(k_field_code_map).field(column);
}

bool ServiceTasksForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                 const Value& v, Ui& ui) {
    // grid_editable() does not look at map_, so an edit while the map is closed is turned away
    // here. The tools' grid takes no edits at all.
    if (grid != "mksor" || !map_ || row < 0 || row >= static_cast<int>(map_rows_.size()))
        return false;
    const store::TableDef& def = env().def(k_field_code_map);
    const store::FieldDef* f = def.field(column);
    if (!f) return false;
    store::Cursor m = env().cursor(k_field_code_map);
    m.go(map_rows_[static_cast<std::size_t>(row)]);
    if (f->type == store::FieldType::Char) {
        const std::string t = forms::text_of(v);
        // Measured before writing, so a text that is too long is refused with a message and the
        // field keeps its value.
        if (const auto u = forms::unfit_value(def, column, static_cast<std::size_t>(row) + 1, t)) {
            ui.message(k_error, forms::unfit_lines({*u}));
            return false;
        }
        m.replace(column, t);
        return true;
    }
    // A field of any type but Char is treated as a number, and input that gives none is refused
    // without a message.
    const auto n = forms::number_of(v);
    if (!n) return false;
    // Edits do not come through press(), so its catch does not cover them. Here a store error
    // becomes a message and a refused edit.
    try {
        m.replace(column, *n);
    } catch (const store::StoreError& e) {
        ui.message(k_error, e.what());
        return false;
    }
    return true;
}

// Enter on a tool does the same as the button below the grid. The row has to be stored first,
// because press() opens the tool that tool_ points to. Other keys are reported as not handled.
bool ServiceTasksForm::grid_key(const std::string& grid, int row, const std::string&,
                                const std::string& key, Ui& ui) {
    if (grid != "eszkozok" || key != "Enter") return false;
    tool_ = row;
    press("eszkoz", ui);
    return true;
}

} // namespace dax::service

/*
 * Runs the wage survey screen of one firm, from collecting the rows to exporting, copying and
 * clearing them. Opening the form reads the working month and the firm's data; a collection then
 * goes through the month's pay records in one transaction, filling one sheet row in `afszf` and
 * one row per surveyed employee in `afsza`. The grid and the sheet boxes edit those stored rows
 * directly. After each change of the row set, reread rebuilds the list of record numbers and the
 * flag that decides which buttons show, so a new collection is possible only after clearing the
 * old one. Export first checks the rows and stops with an error list if any are incomplete.
 */
#include "statistics/wage_survey_form.h"

#include <ctime>
#include <map>

#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/errors.h"
#include "schema/catalogue.h"
#include "statistics/wage_survey.h"
#include "statistics/wage_survey_files.h"

namespace dax::statistics {

namespace store = platform::store;
namespace text = core::text;
namespace fs = std::filesystem;
using platform::prompt::Ui;

namespace {

constexpr const char* k_notice = "KÖZLEMÉNY";
constexpr const char* k_error = "HIBA";

// The firm sheet's boxes: items 3 to 13.
struct SheetBox {
    const char* field;
    const char* caption;
    bool number;
};
// This table drives the layout and the reading, editing and locking of the sheet boxes, so a new
// box needs only a line here and a field of the same name in `afszf`. The flag decides between a
// number box and a text box, and also the type of the value shown while there is no sheet.
constexpr SheetBox k_sheet[] = {
    {"ofo", "3. Teljes munkaidős létszám", true},
    {"ffo", "4.Teljes munakidős fizikai", true},
    {"sfo", "5. Teljes munkaidős szellemi", true},
    {"rofo", "6. Nem teljes munkaidős", true},
    {"rffo", "7. Nem teljes munkaidős fizikai", true},
    {"rsfo", "8. Nem teljes munkaidős szellemi", true},
    {"ara", "9. Állami önkormányzati érdekeltség", false},
    {"kra", "10. Külföldi érdekeltség", false},
    {"kol", "11. Kollektiv bérmegállapodás", false},
    {"kag", "12. Több munkáltatóra kiterjedő ágazati", false},
    {"ksz", "13. Több munkáltatóra kiterjedő más elven", false},
};

const SheetBox* sheet_box(const std::string& name) {
    for (const SheetBox& b : k_sheet)
        if (name == b.field) return &b;
    return nullptr;
}

// "in 2016" with the suffix the year's last word takes.
std::string in_year(int year) {
    // The last spoken numeral decides: 2016 ends in 6 and gives "2016-ban", 2015 gives "2015-ben".
    // With a final 0 the tens decide, so 2020 gives "2020-ban" and 2010 "2010-ben"; 2000 has
    // neither and takes "-ben".
    const int last = year % 10, tens = year / 10 % 10;
    bool back = false; // a back-vowel word: -ban
    if (last != 0)
        back = last == 3 || last == 6 || last == 8;
    else if (tens != 0)
        back = tens == 2 || tens == 3 || tens == 6 || tens == 8;
    return std::to_string(year) + (back ? "-ban" : "-ben");
}

// The date is followed directly by the eight characters of the time, without a separator. The
// question in clear relies on this when it cuts the stamp after the tenth character.
std::string machine_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char time[9];
    std::strftime(time, sizeof time, "%H:%M:%S", &tm);
    return Date::today().str() + time;
}

// The year of a working month "201705"; 0 when it holds none.
int year_of(const std::string& evho) {
    // Testing for four digits first means std::stoi cannot throw here.
    const std::string y = text::left(evho, 4);
    if (y.size() != 4 || y.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(y);
}

// The firm's pay records of the month, in the order of the firm-and-month index.
std::vector<std::int64_t> month_records(store::Database& env, const std::string& cazon,
                                        const std::string& evho) {
    std::vector<std::int64_t> out;
    store::Cursor ber = env.cursor("ber");
    ber.set_order("datum");
    ber.read_fields({"azon"});
    // A pay record's key is 15 characters of person key, starting with the three of the firm, then
    // six of month. For firm "001" and month "201705" the sought key is "001201705". The index
    // keeps such records together, so the loop may stop at the first one that differs.
    const std::string key = cazon + evho;
    for (ber.seek(key); !ber.eof(); ber.skip()) {
        const std::string azon = ber.str("azon");
        if (text::left(azon, 3) + text::substr(azon, 15, 6) != key) break;
        out.push_back(ber.recno());
    }
    return out;
}

// The error list of the check before export, prepared when the form opens.
store::TableDef error_list_table() {
    // The width of `ww` matches the cut to 100 characters that check_rows makes before it appends
    // a line.
    return {"MGJ", {store::C("ww", 100), store::C("datum", 6)}, {}};
}

} // namespace

std::string survey_column_tooltip(const std::string& field, int year) {
    static const std::map<std::string, std::string> tips = {
        {"v02", "Telj.midő=1;rRész=2;Telj.nyugdijas=3;Rész.nyugdijas=4;Bértám.teljes=5;Bértám."
                "rész=6"},
        {"v03", "Férfi=1;Nő=2"},
        {"v04", "Születési EEHH"},
        {"v05", "Határozatlan idejű m.szerz=1;Határozott=2;Szakmunk.tanuló=3;Egyéb=4"},
        {"v07", "Fiz.szabnapok alap+pótszab"},
        {"v08", "Heti munkaórák"},
        {"v09", "Május havi fiz.munkaórák"},
        {"v10", "Fiz.munkaórákban étkezési idő Igen=1;Nem=2"},
        {"v11", "05 hóban fiz.túlórák száma"},
        {"v13", "Ált1-7=1;Ált8=2;Szakisk=3;Szakmun=4;Szakköz=5;Gimn=6;Tech=7;Főisk=8;Egy=9"},
        {"v14", "FEOR"},
        {"v15", "Görditse!"},
        {"v16", "Órabér"},
        {"v17", "Havibér"},
        {"v18", "05.havi rendszeres bér"},
        {"v19", "18-ból Prém,jutalom"},
        {"v20", "18-ból jutalék"},
        {"v21", "18-ból tólmunka bére"},
        {"v22", "18-ból müszakpótlék"},
        {"v23", "18-ból bérpótlék"},
        {"v24", "Havi rendsz.fiz.egyéb jöv."},
        {"v25", "Előző teljes évben fiz.nem rendsz.egyéb jöv."},
        {"v26", "Előző teljes évben fiz.Jut,évvégi rész."}};
    // The service time and the entries are reckoned to the survey's own year.
    if (field == "v06") return "Szolgálati idő " + std::to_string(year) + ".05.31-ig  EEHH";
    if (field == "v12") return "Belépés HH csak ha " + in_year(year - 1);
    const auto it = tips.find(field);
    return it == tips.end() ? std::string() : it->second;
}

WageSurveyForm::WageSurveyForm(const forms::AppContext& app)
    : ListForm(app, k_form, "AFSZ statisztika", "AFSZ",
               cards::ListOptions().prepared_table(error_list_table()).without_spreadsheet()) {}

std::string WageSurveyForm::error_list() const {
    return work_table("MGJ");
}

forms::Form WageSurveyForm::layout() const {
    // The survey rows across the whole width, the entries and the firm sheet side by side below.
    forms::Grid g{"afsza", {}};
    g.columns.push_back({"azon", "Azonositó", 15});
    g.columns.push_back({"dnev", "Dolgozó neve", 25});
    const int year = survey_year();
    // The survey columns come from the table's definition: every three-character name starting
    // with "v" becomes an editable column. The minimum width of 4 leaves a one-character code room
    // for its heading.
    for (const store::FieldDef& f : schema::catalogue().find("afsza")->fields) {
        if (f.name.size() != 3 || f.name[0] != 'v') continue;
        forms::GridColumn c{f.name, text::upper(f.name), std::max(f.width, 4)};
        c.editable = true;
        c.tooltip = survey_column_tooltip(f.name, year);
        if (f.type == store::FieldType::Numeric) {
            c.kind = forms::BoxKind::Number;
            c.decimals = f.decimals;
        }
        // V15 is not among the columns the row builder fills. It is left for the user, who picks
        // it from the codes grid_choices offers.
        if (f.name == "v15") {
            c.kind = forms::BoxKind::Combo;
            c.width = 8;
        }
        g.columns.push_back(std::move(c));
    }
    forms::Page p;
    p.add(std::move(g));
    p.group("");
    p.add(forms::TextBox("tel", "Település azon.", 5))
        .add(forms::TextBox("szk", "2. szakágazat", 5))
        .add(forms::TextBox("tsz", "1. Törzsszám", 8))
        .add(forms::OptionGroup("letszam", "").in_a_row())
        .add(forms::CheckBox("etkido", "Munkaóra tartalmazza az étkezési időt"))
        .add(forms::Label("haladas", ""));
    p.column_break();
    for (const SheetBox& b : k_sheet)
        p.add(b.number ? forms::NumBox(b.field, b.caption, 5)
                       : forms::TextBox(b.field, b.caption, 3));
    return forms::Form(k_form, "AFSZ statisztika")
        .page(std::move(p))
        .with_buttons({forms::Button::own("gyujtes", "&Gyűjtés"),
                       forms::Button::own("export", "&Export"),
                       forms::Button::own("hibalista", "&Hibalista"),
                       forms::Button::own("excelbe", "E&xcelbe"),
                       forms::Button::own("tiszta", "&Tiszta lap"), forms::Button::of("c_exit")})
        .with_context();
}

// Falls back to the current year while year_ is 0, that is before begin has run or when the
// working month holds no year.
int WageSurveyForm::survey_year() const {
    return year_ > 0 ? year_ : Date::today().year();
}

void WageSurveyForm::begin(Ui&) {
    year_ = year_of(evho());
    previous_.emplace(env().catalogue(), app().data_dir, today().year() - 1);
    // Only a preset: the user can still switch the sampling on or off before collecting.
    letszam_ = month_records(env(), cazon(), evho()).size() <= k_small_firm ? k_small : k_large;
    // The stamp is taken once per form object and written to the sheet and all its rows, so they
    // carry the same value.
    if (eaz_.empty()) eaz_ = machine_stamp();
    if (!ceg().eof()) {
        // The tax base is the first eight characters of the tax number, so "12345678-2-13" gives
        // "12345678". The industry code is characters 9 to 12 of `ksh`.
        tsz_ = text::trim(text::left(ceg().str("adoig"), 8));
        szk_ = text::trim(text::substr(ceg().str("ksh"), 8, 4));
    }
    reread();
}

// Must follow any change to the set of stored rows, because the grid addresses them by the record
// numbers gathered here. It also drops the cached cursor and moves the selection back to the top
// when it would point past the end.
void WageSurveyForm::reread() {
    const std::string firm = cazon();
    rows_.clear();
    store::Cursor rows = env().cursor("afsza");
    rows.set_order("dnev");
    rows.read_fields({"azon"});
    for (rows.go_top(); !rows.eof(); rows.skip())
        if (text::starts_with(rows.str("azon"), firm)) rows_.push_back(rows.recno());
    // A sheet without rows also counts as collected, so that it can be cleared before a new
    // collection.
    collected_ = !rows_.empty() || sheet().has_value();
    if (current_ >= static_cast<int>(rows_.size())) current_ = 0;
    afsza_.reset();
}

// Returns a new cursor standing on the firm's row, so callers can read or replace fields through
// it at once. Empty when the firm has no sheet.
std::optional<store::Cursor> WageSurveyForm::sheet() const {
    store::Cursor c = env().cursor("afszf");
    const std::string firm = cazon();
    for (c.go_top(); !c.eof(); c.skip())
        if (c.str("cazon") == firm) return c;
    return std::nullopt;
}

forms::Value WageSurveyForm::value(const std::string& box) const {
    if (box == "tel") return tel_;
    if (box == "szk") return szk_;
    if (box == "tsz") return tsz_;
    if (box == "letszam") return letszam_;
    if (box == "etkido") return etkido_;
    if (const SheetBox* b = sheet_box(box)) {
        if (auto s = sheet()) return b->number ? forms::Value(s->num(box)) : s->str(box);
        return b->number ? forms::Value(Decimal(0)) : forms::Value(std::string());
    }
    return ListForm::value(box);
}

bool WageSurveyForm::edit(const std::string& box, const forms::Value& v, Ui& ui) {
    // Gives an empty string for a value of another type, so the text boxes are cleared rather than
    // std::get throwing.
    const auto str = [&] {
        return std::holds_alternative<std::string>(v) ? text::trim(std::get<std::string>(v))
                                                      : std::string();
    };
    if (box == "tel") tel_ = text::left(str(), 5);
    if (box == "szk") szk_ = text::left(str(), 5);
    if (box == "tsz") tsz_ = text::left(str(), 8);
    // Anything other than the large choice counts as small, so the field holds one of the two
    // known values.
    if (box == "letszam") letszam_ = str() == k_large ? k_large : k_small;
    if (box == "etkido" && std::holds_alternative<bool>(v)) etkido_ = std::get<bool>(v);
    if (sheet_box(box)) {
        auto s = sheet();
        // With no sheet there is no row to write to; the input is accepted and dropped. The boxes
        // are read-only in that case unless rows exist without a sheet.
        if (!s) return true;
        try {
            store::Transaction tx(env());
            s->replace(box, v);
            tx.commit();
        } catch (const store::StoreError& e) {
            ui.message(k_error, e.what());
            return false;
        }
        return true;
    }
    if (box == "tel" || box == "szk" || box == "tsz" || box == "letszam" || box == "etkido")
        return true;
    return ListForm::edit(box, v, ui);
}

forms::BoxState WageSurveyForm::state(const std::string& name) const {
    forms::BoxState s = ListForm::state(name);
    if (name == "gyujtes") {
        // Collecting is offered only while nothing is stored, and clearing, export and copy only
        // afterwards. This keeps a second collection from adding its rows to those of the first.
        s.visible = !collected_;
        s.enabled = !running();
    }
    if (name == "tiszta" || name == "export" || name == "excelbe") s.visible = collected_;
    if (name == "export") s.enabled = !exported_;
    if (name == "excelbe") s.enabled = !copied_;
    if (name == "hibalista") s.visible = errors_listed_;
    if (sheet_box(name)) s.read_only = !collected_;
    return s;
}

std::vector<forms::Choice> WageSurveyForm::choices(const std::string& box) const {
    if (box == "letszam") return {{k_small, "Kis létszám"}, {k_large, "50 fő fölött"}};
    return ListForm::choices(box);
}

int WageSurveyForm::grid_rows(const std::string& grid) const {
    return grid == "afsza" ? static_cast<int>(rows_.size()) : ListForm::grid_rows(grid);
}

forms::Value WageSurveyForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    if (grid != "afsza" || row < 0 || row >= static_cast<int>(rows_.size())) return std::string();
    // The cursor is opened at the first cell and kept for the following ones. Code that changes
    // the rows resets it so that the next cell is read anew.
    if (!afsza_) afsza_.emplace(env().cursor("afsza"));
    afsza_->go(rows_[static_cast<std::size_t>(row)]);
    if (afsza_->eof()) return std::string();
    const forms::Value v = afsza_->get(column);
    if (std::holds_alternative<std::string>(v)) return text::trim_right(std::get<std::string>(v));
    return v;
}

int WageSurveyForm::grid_current(const std::string& grid) const {
    if (grid != "afsza") return ListForm::grid_current(grid);
    return rows_.empty() ? -1 : current_;
}

void WageSurveyForm::grid_select(const std::string& grid, int row, Ui& ui) {
    if (grid != "afsza") return ListForm::grid_select(grid, row, ui);
    if (row >= 0 && row < static_cast<int>(rows_.size())) current_ = row;
}

// The person key and the name identify the row and come from the collection, so they stay locked.
// grid_edit asks this again before it writes.
bool WageSurveyForm::grid_editable(const std::string& grid, int, const std::string& column) const {
    return grid == "afsza" && column != "azon" && column != "dnev";
}

bool WageSurveyForm::grid_edit(const std::string& grid, int row, const std::string& column,
                               const forms::Value& v, Ui& ui) {
    if (grid != "afsza") return ListForm::grid_edit(grid, row, column, v, ui);
    if (!grid_editable(grid, row, column) || row < 0 || row >= static_cast<int>(rows_.size()))
        return false;
    try {
        store::Transaction tx(env());
        store::Cursor c = env().cursor("afsza");
        c.go(rows_[static_cast<std::size_t>(row)]);
        // The record may be gone since the list was read; leaving here ends the transaction
        // without a commit.
        if (c.eof()) return false;
        c.replace(column, v);
        tx.commit();
    } catch (const store::StoreError& e) {
        ui.message(k_error, e.what());
        return false;
    }
    afsza_.reset();
    return true;
}

std::vector<forms::Choice> WageSurveyForm::grid_choices(const std::string& grid, int,
                                                        const std::string& column) const {
    std::vector<forms::Choice> out;
    if (grid != "afsza" || column != "v15") return out;
    store::Cursor m = env().cursor("mum92");
    m.set_order("kod");
    for (m.go_top(); !m.eof(); m.skip()) {
        const std::string kod = text::trim(m.str("kod"));
        // The first part is the code that goes into the field, the second the text shown with it.
        out.push_back({kod, kod + "  " + text::trim(m.str("megn"))});
    }
    return out;
}

// Repeats the conditions of state, so a press that arrives while its button is hidden or used up
// starts no work here and is passed to the base form.
void WageSurveyForm::press(const std::string& button, Ui& ui) {
    if (button == "gyujtes" && !collected_)
        run(ui);
    else if (button == "export" && collected_ && !exported_)
        export_files(ui);
    else if (button == "hibalista" && errors_listed_)
        print_errors(ui);
    else if (button == "excelbe" && collected_ && !copied_)
        copy_to_sheets(ui);
    else if (button == "tiszta" && collected_)
        clear(ui);
    else
        ListForm::press(button, ui);
}

// build relies on this test: it counts the days of month 5 and takes the year from the same
// working month, so no other month may get through.
bool WageSurveyForm::check(Ui& ui) {
    if (text::right(evho(), 2) != "05" || year_of(evho()) == 0) {
        ui.message(k_notice, "05. hónapot kell kiválasztani!");
        return false;
    }
    // The tax base names the export files: eight digits, nothing else.
    if (text::is_blank(tel_) || text::is_blank(szk_) || !is_tax_base(tsz_)) {
        ui.message(k_notice, "Település azonositó/Szakágazat/Törzsszám(min.8) kitöltendő.");
        move_focus("tel");
        return false;
    }
    return true;
}

bool WageSurveyForm::build(Ui& ui) {
    const std::string month = evho();
    const std::string firm = cazon();
    const std::vector<std::int64_t> records = month_records(env(), firm, month);

    store::Cursor ber = env().cursor("ber");
    store::Cursor tkieg = env().cursor("tkieg");
    tkieg.set_order("azon");
    const auto weekly_hours = [&](const std::string& month_key) {
        return tkieg.seek_exact(month_key) ? tkieg.num("hetiido") : Decimal(0);
    };
    // The part-timers are counted in a pass of their own over all the month's records, before
    // anyone is excluded. is_sampled needs the final number already for the first employee, since
    // fewer than 10 part-timers are all surveyed.
    std::int64_t part_timers = 0;
    for (std::int64_t r : records) {
        ber.go(r);
        if (is_part_timer(text::trim(ber.str("alkmin")), weekly_hours(ber.str("azon"))))
            ++part_timers;
    }
    if (records.empty()) {
        ui.message(k_notice, firm + "/" + month + " cégre/tárgyidőre nem számfejtett.");
        return false;
    }

    const int year = year_;
    const int month_no = 5;
    // May always has a month before it in the same year: "201705" gives "201704". The result is
    // dereferenced directly, which presumes a valid month.
    const std::string previous_month = *previous_evho(month);
    const bool sampling = letszam_ == k_large;

    std::map<std::string, std::string> tbkod; // absence code -> insurance absence code
    {
        store::Cursor tvok = env().cursor("tvok");
        for (tvok.go_top(); !tvok.eof(); tvok.skip())
            tbkod[text::trim(tvok.str("kod"))] = text::trim(tvok.str("tbkod"));
    }
    store::Cursor fotorzs = env().cursor("fotorzs");
    fotorzs.set_order("azon");
    store::Cursor tstb = env().cursor("tstb");
    tstb.set_order("azon");
    store::Cursor szabi = env().cursor("szabi");
    szabi.set_order("azon");
    store::Cursor tfeor = env().cursor("tfeor");
    tfeor.set_order("azon");
    store::Cursor tavol = env().cursor("tavol");
    tavol.set_order("tol");

    std::optional<WrongItemSetting> wrong;
    bool any = false;
    {
        // One transaction covers the sheet and all rows. Leaving the block without a commit drops
        // them together, so no half-collected survey remains.
        store::Transaction tx(env());
        SurveyRowBuilder builder(env(), previous_ ? &*previous_ : nullptr, year, etkido_);
        store::Cursor afszf = env().cursor("afszf");
        store::Cursor afsza = env().cursor("afsza");
        std::optional<std::int64_t> sheet_row;
        long done = 0;
        for (std::int64_t r : records) {
            ber.go(r);
            // The key of the pay record is the person key plus the month. The first 15 characters
            // find the personal records, while the whole key finds the weekly hours of the month.
            const std::string month_key = ber.str("azon");
            const std::string azon = text::left(month_key, 15);
            SurveyPerson p;
            p.azon = azon;
            if (fotorzs.seek_exact(azon)) {
                p.tnev = text::trim(fotorzs.str("tnev"));
                p.szido = fotorzs.date("szido");
                p.belep = fotorzs.date("belep");
                p.neme = static_cast<int>(fotorzs.num("neme").int_part());
            }
            show_progress(ui, p.tnev, ++done, static_cast<long>(records.size()));
            // found() still refers to the search by person key above, so `fotorzs` must not be
            // moved in between. Without a master record the leaving date stays empty.
            const Date kilepdat = fotorzs.found() ? fotorzs.date("kilepdat") : Date();
            if (tstb.seek_exact(azon)) {
                p.mszerle = tstb.date("mszerle");
                p.liskod = tstb.str("liskod");
            }
            // Holidays are kept by person and year, so the key ends in "2017" for "201705". Nine
            // kinds of days are added up and `csszab` is taken off; without a record the sum stays
            // 0.
            if (szabi.seek_exact(azon + text::left(month, 4))) {
                for (const char* f : {"alapszab", "szkorr", "gyszab", "beszab", "muszab", "egszab",
                                      "koszab", "taszab", "poszab"})
                    p.holiday += szabi.num(f);
                p.holiday -= szabi.num("csszab");
            }
            p.hetiido = weekly_hours(month_key);
            // Every record overwrites the one before, so the last in index order remains. The
            // prefix test ends the loop at the next person.
            for (tfeor.seek(azon); !tfeor.eof() && text::starts_with(tfeor.str("azon"), azon);
                 tfeor.skip())
                p.feor = tfeor.str("feorsz");

            std::vector<SurveyAbsence> absences;
            // The month before is read as well, because excluded_days has to see how long a sick
            // leave had already been running. An absence code missing from the map gives an empty
            // insurance code.
            for (const std::string& m : {previous_month, month})
                for (tavol.seek(azon + m); !tavol.eof() && tavol.str("azon") == azon + m;
                     tavol.skip())
                    absences.push_back(
                        {tbkod[text::trim(tavol.str("kod"))], tavol.date("tol"), tavol.date("ig")});
            // Three excluded days still pass, the fourth keeps the employee out. The test comes
            // before anything is written, so a skipped employee leaves no trace in the sheet's
            // counts.
            if (excluded_days(year, month_no, absences, p.belep, kilepdat) > k_most_excluded_days)
                continue;

            // The category uses the occupation code of the pay record, not p.feor, which was read
            // from the occupation records.
            const SurveyCategory category = survey_category(
                text::trim(ber.str("alkmin")), p.hetiido, text::trim(ber.str("feorsz")));
            if (!is_sampled(category, p.szido, sampling, part_timers)) continue;

            // The sheet is created at the first surveyed employee. If nobody qualifies there is no
            // sheet, nothing is committed and the form still counts as not collected.
            if (!sheet_row) {
                afszf.append_blank();
                afszf.replace("cazon", firm);
                afszf.replace("eaz", eaz_);
                afszf.replace("tsz", tsz_);
                afszf.replace("szk", szk_);
                sheet_row = afszf.recno();
            }
            afszf.go(*sheet_row);
            const char* field = category_field(category);
            // The category names the counter to raise. The two totals are then worked out again
            // from their parts: with `ffo` 3 and `sfo` 2, `ofo` becomes 5.
            afszf.replace(field, afszf.num(field) + Decimal(1));
            afszf.replace("ofo", afszf.num("ffo") + afszf.num("sfo"));
            afszf.replace("rofo", afszf.num("rffo") + afszf.num("rsfo"));

            const SurveyRowBuilder::Result row = builder.build(ber, p);
            // The employee has already been counted at this point. That does no harm, because a
            // wrong setting also prevents the commit and the count is dropped with the rest.
            if (row.wrong) {
                wrong = row.wrong;
                break;
            }
            afsza.append_blank();
            afsza.replace("azon", azon);
            afsza.replace("dnev", p.tnev);
            afsza.replace("eaz", eaz_);
            afsza.replace("tsz", tsz_);
            afsza.replace("szk", szk_);
            afsza.replace("tel", tel_);
            for (const auto& [f, v] : row.columns->fields())
                afsza.replace(f, v);
            any = true;
        }
        // A wrong pay-item setting leaves nothing of the firm's survey behind.
        if (!wrong && sheet_row) tx.commit();
    }
    show_progress(ui, "");
    if (wrong) ui.message(k_error, wrong->text());
    // Runs after the transaction has ended, so the list holds just what was committed. When a
    // wrong setting stopped the work, it finds the tables as they were before.
    reread();
    if (wrong || !any) {
        ui.message(k_notice, "A feltételeknek megfelelő adatok nincsenek.");
        return false;
    }
    current_ = 0;
    ui.message(k_notice, "Az adatok gyűjtése elkészült.");
    return true;
}

bool WageSurveyForm::check_rows(Ui& ui) {
    errors_listed_ = false;
    std::vector<std::string> lines;
    {
        store::Cursor c = env().cursor("afsza");
        for (std::int64_t r : rows_) {
            c.go(r);
            if (c.eof()) continue;
            std::string markers;
            if (text::is_blank(c.str("v15"))) markers += "v15;";
            const Decimal hourly = c.num("v16"), monthly = c.num("v17");
            // Exactly one of hourly and monthly pay has to be given. 1500 with 0 passes, while 0
            // with 0 and 1500 with 260000 are both marked.
            if ((hourly + monthly).is_zero() || (hourly > Decimal(0) && monthly > Decimal(0)))
                markers += "v16;v17";
            if (!markers.empty())
                lines.push_back(text::trim(c.str("azon")) + " " + text::trim(c.str("dnev")) + " " +
                                markers);
        }
    }
    fill_work_table(error_list_table(), [&](store::Cursor& log) {
        for (const std::string& l : lines)
            log.append({{"ww", text::left(l, 100)}});
    });
    if (lines.empty()) return true;
    // Makes the error list button visible and lets press accept it. The flag is cleared at the
    // start of each check, so the button goes away once the rows are complete.
    errors_listed_ = true;
    ui.message(k_notice, "Hibalista készült.");
    return false;
}

void WageSurveyForm::export_files(Ui& ui) {
    // Checked before the folder is asked for, so the user is not sent through the dialog for an
    // export that cannot go ahead.
    if (!check_rows(ui)) return;
    const auto folder = ui.choose_folder("Export");
    if (!folder || folder->empty()) {
        ui.message(k_error,
                   "Ön nem választott könyvtárat,vagy floppy meghajtót\naz adat exporthoz.");
        return;
    }
    if (!sheet() || rows_.empty()) {
        ui.message(k_error, "Nem találok másolandó adatot.");
        return;
    }
    // Taken from the stored sheet and not from the box, which may have been edited since the
    // collection. The file name thus agrees with the tax base inside the files.
    const std::string tsz = text::trim(sheet()->str("tsz"));
    SurveyFiles files;
    try {
        files = write_survey_files(env(), cazon(), tsz, fs::path(*folder));
    } catch (const SurveyFileError& e) {
        ui.message(k_error, std::string("Az export fájlok nem készültek el.\n") + e.what());
        return;
    }
    // No folder of this system is a floppy drive.
    ui.message(k_notice, files.dbb.string() + "\n" + files.dbf.string() +
                             "\nAz export fájlok elkészültek.\nHa floppy lemezen kell beadni,"
                             "\nakkor a másolásról gondoskodjon!");
    // Set only on success, so a failed export can be tried again; afterwards the button is
    // disabled.
    exported_ = true;
}

void WageSurveyForm::print_errors(Ui& ui) {
    print(ui, output());
}

void WageSurveyForm::copy_to_sheets(Ui& ui) {
    const auto folder = ui.choose_folder("Excelbe");
    if (!folder || folder->empty()) {
        ui.message(k_error, "Ön nem választott könyvtárat.");
        return;
    }
    try {
        copy_survey_to_sheets(env(), cazon(), fs::path(*folder));
    } catch (const std::exception& e) {
        ui.message(k_error, e.what());
        return;
    }
    ui.message(k_notice, "RENDBEN VAN");
    copied_ = true;
}

void WageSurveyForm::clear(Ui& ui) {
    const std::string eaz = sheet() ? sheet()->str("eaz") : std::string();
    const std::string question =
        "Az export állományok nem üresek.\nAz utolsó gyűjtés időpontja:" + text::left(eaz, 10) +
        "/" + text::trim(text::substr(eaz, 10)) +
        "\nAz eddig módositott adatok el fognak veszni.\nTiszta lappal "
        "szeretne indulni?";
    if (!ui.ask("EXPORT ADATOK TÖRLÉSE", question)) return;
    const std::string firm = cazon();
    // The form's own cursor is let go before the table is cleared and packed.
    afsza_.reset();
    try {
        run_alone([&](store::Database& db) {
            store::Transaction tx(db);
            store::Cursor a = db.cursor("afsza");
            for (a.go_top(); !a.eof(); a.skip())
                if (text::starts_with(a.str("azon"), firm)) a.del();
            store::Cursor f = db.cursor("afszf");
            for (f.go_top(); !f.eof(); f.skip())
                if (f.str("cazon") == firm) f.del();
            // The deletions are committed first, and packing then removes the marked rows for
            // good. Packing renumbers the remaining records, also those of other firms, so old
            // record numbers are useless afterwards.
            tx.commit();
            db.pack("afsza");
            db.reindex("afsza");
            db.pack("afszf");
        });
    } catch (const store::StoreError& e) {
        // Needed on failure too: the error may have come after the commit, when the rows are
        // already deleted.
        reread();
        ui.message(k_error, e.what());
        return;
    }
    reread();
    // Only a completed clearing asks the form to close; after a refusal or an error it stays open.
    request_close();
}

} // namespace dax::statistics

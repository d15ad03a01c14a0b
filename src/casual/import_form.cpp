/*
 * Imports casual workers' periods from a text file in the chosen folder: selecting a file reads
 * it, registers its workers and periods, calculates them and prints their payslips. The steps hand
 * over through work tables named after the workstation: the registering step lists the new
 * periods' record numbers, and calculation and payslips read that list back. It must therefore run
 * before them, and the working firm must be settled before it, since worker numbers and codes
 * belong to a firm. What happened to the lines and periods gathers in a run list, which two
 * buttons print filtered by a marker character.
 */
#include "casual/import_form.h"

#include <algorithm>
#include <cctype>

#include "app/firm_rights.h"
#include "app/workstation.h"
#include "casual/day_quota.h"
#include "casual/period_calculation.h"
#include "casual/register_payslips.h"
#include "casual/workers.h"
#include "core/helpers.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/batched_run.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using forms::Value;

namespace {

// The three work tables: the file's lines as read, the periods the latest import registered, and
// the run list.
constexpr const char* k_lines = "EI";
constexpr const char* k_written = "EW";
constexpr const char* k_run_list = "MGJ";

store::TableDef lines_def(const std::string& name) {
    // The columns are made from the import layout, so read_and_firm can store each field under its
    // layout name without a second list to keep in step.
    std::vector<store::FieldDef> f;
    for (const ImportField& field : k_import_layout)
        f.push_back(store::C(field.name, field.width));
    return {name, std::move(f), {}};
}

// rcn holds the period's record number in eber, by which the later steps find it; tolig is only
// its two dates as text.
store::TableDef written_def(const std::string& name, int tnev_width) {
    return {name,
            {store::C("azon", schema::k_azon_width), store::C("tnev", tnev_width),
             store::C("tolig", 21), store::N("rcn", 6)},
            {}};
}

// Wider than the list's usual 100 characters: a long name must not cut off what follows it.
store::TableDef run_list_def(const std::string& name) {
    return {name, {store::C("ww", 160), store::C("datum", 15)}, {}};
}

// The worker's stored name as the run list aligns it.
std::string listed_name(const std::string& tnev) {
    return text::pad_right(text::trim(tnev), 35);
}

// The worker fields a new worker takes from the file's fields of the same names.
const char* const k_same_named[] = {"adosz", "taj",    "szhely", "dnev",  "dnev1", "dnev2", "lnev",
                                    "lnev1", "lnev2",  "anev",   "anev1", "anev2", "irsz",  "varos",
                                    "utca",  "kozter", "hazsz",  "bank",  "allamp"};

// A kind-06 period the import registered, for the quota's run-list lines.
struct NewSix {
    // The line's number in the file, counted from 1, by which register_lines puts the quota lines
    // back in file order.
    std::size_t line;
    std::string head; // worker id, tax id and stored name
    Date tol;
    Decimal lednap;
};

} // namespace

ImportForm::ImportForm(forms::AppContext& app) : WorkingForm(app), shell_(app) {}

forms::Form ImportForm::layout() const {
    using forms::GridColumn;
    forms::Page page("Import");
    // The folder box is read only because the path changes through this button alone, which also
    // checks its length and refills the file list.
    page.add(forms::Button::own("import_helye", "Import helye"))
        .add(forms::TextBox("konyvtar", "", 60).readonly())
        .add(forms::Grid{"fajlok", {GridColumn{"nev", "Fájl", 40}}})
        .column_break()
        .add(forms::ComboBox("fh", "Fizetési hely", 30))
        .add(forms::ComboBox("gyhely", "Gyűjtőhely", 30))
        .add(forms::ComboBox("khely", "Költségnem", 30))
        .add(forms::DateBox("datum", "Dátum:"))
        .add(forms::Label("nev", ""));
    return forms::Form(k_form, k_caption)
        .with_rights(k_right)
        .with_context()
        .page(std::move(page))
        .with_buttons(
            {forms::Button::own("hibas", "Hibás",
                                "Itt találja a hibás,valamilyen oknál fogva nem számfejthető "
                                "személyek listáját"),
             forms::Button::own("szamf", "Számf", "A számfejtett dolgozók listája."),
             forms::Button::own(
                 "bjegyz", "B.jegyz",
                 "A számfejtett dolgozó bérjegyzéke. Csak azok akik az excel táblán szerepeltek. "
                 "Ha itt nem nyomtatja  ki az adatokat,akkor Önnek kell gondoskodnia,hogy az "
                 "excel táblán szereplő személyeket előkeresse."),
             forms::Button::of("c_exit")});
}

// cazon_ has to be set before fill_codes, which lists only that firm's codes. The payslips are
// built here with no periods, before any import has run. Of the tables made here, register_lines
// empties the written one at every import but only appends to the run list, so that list covers
// all imports made while the form is open.
bool ImportForm::start(platform::prompt::Ui&) {
    cazon_ = cazon();
    const std::string& ws = app().workstation;
    env().create_work_table(lines_def(app::work_table_name(ws, k_lines)));
    env().create_work_table(
        written_def(app::work_table_name(ws, k_written), env().def("alkt").field("tnev")->width));
    env().create_work_table(run_list_def(app::work_table_name(ws, k_run_list)));
    datum_ = Date::today();
    build_import_payslips(env(), ws, {}, datum_);
    fill_codes();
    fill_files();
    return true;
}

std::string ImportForm::folder() const {
    // The import folder is kept in the cegnev field of the first kkonst record; choose_folder
    // writes it there.
    store::Cursor k = env().cursor("kkonst");
    k.go_top();
    return text::trim(k.str("cegnev"));
}

void ImportForm::fill_files() {
    files_.clear();
    const std::string dir = folder();
    if (dir.empty()) return;
    // With the error code a folder that is missing or cannot be opened gives an empty list instead
    // of an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The extension is compared in upper case, so "a.txt" and "B.TXT" are both listed.
        const std::string ext = text::upper(entry.path().extension().string());
        if (ext == ".TXT" && !entry.is_directory(ec)) files_.push_back(name);
    }
    // Grid rows are indexes into files_, so its order is the order on screen. It is a byte order:
    // "B.TXT" comes before "a.txt".
    std::sort(files_.begin(), files_.end());
}

void ImportForm::fill_codes() {
    // Fills one combo box with the working firm's codes and chooses the first in code order, or
    // nothing when the firm has none. An earlier choice of the user is overwritten.
    auto codes = [&](const char* table, const char* box, std::string& chosen) {
        std::vector<forms::Choice> list;
        store::Cursor c = env().cursor(table);
        c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip()) {
            if (c.str("cazon") != cazon_) continue;
            list.push_back(
                {c.str("kod"), text::trim(c.str("kod")) + " " + text::trim(c.str("megn"))});
        }
        chosen = list.empty() ? std::string() : list.front().value;
        choices_[box] = std::move(list);
    };
    codes("fizhkod", "fh", fh_);
    codes("gyhely", "gyhely", gyhely_);
    codes("khelykod", "khely", khely_);
}

Value ImportForm::value(const std::string& box) const {
    if (box == "konyvtar") return folder();
    if (box == "fh") return fh_;
    if (box == "gyhely") return gyhely_;
    if (box == "khely") return khely_;
    if (box == "datum") return datum_;
    if (box == "nev") return progress_;
    return std::string();
}

// The three codes are copied into the workers and periods that later imports add; rows already
// written keep theirs. The date is used only when payslips are built.
bool ImportForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "fh")
        fh_ = forms::text_of(v);
    else if (box == "gyhely")
        gyhely_ = forms::text_of(v);
    else if (box == "khely")
        khely_ = forms::text_of(v);
    else if (box == "datum")
        datum_ = forms::date_of(v);
    else
        return false;
    return true;
}

std::vector<forms::Choice> ImportForm::choices(const std::string& box) const {
    auto it = choices_.find(box);
    return it == choices_.end() ? std::vector<forms::Choice>{} : it->second;
}

int ImportForm::grid_rows(const std::string& grid) const {
    return grid == "fajlok" ? static_cast<int>(files_.size()) : 0;
}

Value ImportForm::grid_value(const std::string& grid, int row, const std::string&) const {
    if (grid != "fajlok" || row < 0 || row >= static_cast<int>(files_.size())) return std::string();
    return files_[static_cast<std::size_t>(row)];
}

// Selecting a row starts the whole import at once, with no confirmation first.
void ImportForm::grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) {
    if (grid != "fajlok" || row < 0 || row >= static_cast<int>(files_.size())) return;
    const std::string name = files_[static_cast<std::size_t>(row)];
    import(name, ui);
}

// The space and the asterisk are the markers that register_lines and calculate put into their
// run-list lines.
void ImportForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "import_helye")
        choose_folder(ui);
    else if (button == "hibas")
        print_run_list(' ', ui);
    else if (button == "szamf")
        print_run_list('*', ui);
    else if (button == "bjegyz")
        payslips(ui);
    else
        WorkingForm::press(button, ui);
}

void ImportForm::choose_folder(platform::prompt::Ui& ui) {
    const auto chosen = ui.choose_folder("Import adatok könyvtára", folder());
    // After a cancel the file list is emptied, but the stored folder stays as it was.
    if (!chosen || chosen->empty()) {
        ui.message("KÖZLEMÉNY", "Ön nem kereste meg a könyvtárat!");
        files_.clear();
        return;
    }
    std::string dir = *chosen;
    // The slash is added before the length check because it is stored with the path. A path that
    // does not fit is refused, not cut, since a cut one would name another folder; the old folder
    // and file list then remain.
    if (dir.back() != '/') dir += '/';
    if (static_cast<int>(text::width(dir)) > schema::k_path_width) {
        ui.message("HIBA", "A könyvtár útvonala hosszabb " + std::to_string(schema::k_path_width) +
                               " karakternél: " + dir);
        return;
    }
    store::Transaction tx(env());
    store::Cursor k = env().cursor("kkonst");
    k.go_top();
    k.replace("cegnev", dir);
    tx.commit();
    // Must follow the replace above, because fill_files reads the folder back from the store.
    fill_files();
}

// The first two steps can stop the import. calculate reports its own errors and returns nothing,
// so payslips follows in either case, and true means that the lines were registered, not that each
// period was calculated.
bool ImportForm::import(const std::string& file_name, platform::prompt::Ui& ui) {
    if (!read_and_firm(file_name, ui)) return false;
    if (!register_lines(ui)) return false;
    calculate(ui);
    payslips(ui);
    return true;
}

// ------------------------------------------------------------------------------- step 1

bool ImportForm::read_and_firm(const std::string& file_name, platform::prompt::Ui& ui) {
    // Reads the file into the lines table and lines_, then settles which firm it belongs to. The
    // table is filled before the firm is checked, so it holds the new file even when the import
    // stops here. No worker or period has been touched at that point.
    std::vector<ImportLine> lines;
    try {
        lines = read_import_file(std::filesystem::path(folder()) / file_name);
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    const std::string ei = app::work_table_name(app().workstation, k_lines);
    {
        store::Transaction tx(env());
        env().zap(ei);
        store::Cursor w = env().cursor(ei);
        for (const ImportLine& line : lines) {
            w.append_blank();
            for (std::size_t i = 0; i < k_import_layout.size(); ++i)
                w.replace(k_import_layout[i].name, line.fields[i]);
        }
        tx.commit();
    }
    // Set only after the commit, so the list in memory and the table hold the same file.
    lines_ = std::move(lines);
    if (lines_.empty()) {
        ui.message("HIBA", "Nem sikerült az adatátvét,tételszám=0");
        return false;
    }
    // The firm is taken from the first line alone, and every line is then registered under it.
    const std::string adoig = text::trim(lines_.front()["adoig"]);
    if (!core::caige(adoig)) {
        ui.message("HIBA", "Nem valós adatok,vagy cég adószám probléma.");
        return false;
    }
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("adoig");
    // An empty tax number is never looked up, so it cannot match a firm stored without one.
    if (adoig.empty() || !ceg.seek_exact(adoig)) {
        ui.message("HIBA", adoig + " Ez az adószám nincs a cég adatok között.\n"
                                   "A cég adatok karbantartásánál javitani kell,\n"
                                   "vagy ha új cég,akkor cégazonositóval együtt felvinni\n"
                                   "és kitölteni!");
        return false;
    }
    const std::string code = ceg.str("cazon");
    if (code == cazon_) return true;
    return switch_firm(code, ui);
}

// Makes the file's firm the working firm, if the session's user may choose it and agrees. A
// refusal or a "no" returns false with the working firm unchanged, and the import ends before
// anything is registered.
bool ImportForm::switch_firm(const std::string& code, platform::prompt::Ui& ui) {
    const auto firms = app::choosable_firms(env(), app().session_user);
    const auto allowed = std::find_if(firms.begin(), firms.end(), [&](const app::FirmChoice& f) {
        return f.cazon == text::trim(code);
    });
    if (allowed == firms.end()) {
        ui.message("HIBA", "Ez a cég nem választható: " + text::trim(code));
        return false;
    }
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    // Gives tax number, code and name for the question, or just the code when the firm is not
    // found. It moves the ceg cursor, which is why the new firm is sought again before its name is
    // read.
    auto describe = [&](const std::string& c) {
        if (!ceg.seek_exact(c)) return text::trim(c);
        return text::trim(ceg.str("adoig")) + " " + text::trim(c) + " " +
               text::trim(ceg.str("nev"));
    };
    const std::string chosen = describe(cazon_);
    const std::string other = describe(code);
    if (!ui.ask("CÉG ÁTÁLLITÁS?", "Kiválasztott cég=" + chosen + "\nJelenlegi import cégadatok=" +
                                      other + "\nA kiválasztást az új adatokra átállitsam?")) {
        ui.message("KÖZLEMÉNY", "Az import felfüggesztve\nPontositsa az adatokat!");
        return false;
    }
    ceg.seek_exact(code);
    const std::string nev = ceg.str("nev");
    {
        // Code and name change in one transaction, so the stored row never pairs one firm's code
        // with another's name. The copies in memory follow only after the commit.
        store::Transaction tx(env());
        hvez().replace("cazon", code);
        hvez().replace("cegnev", nev);
        tx.commit();
    }
    shell_.fo_cegn = text::trim(nev);
    cazon_ = code;
    // The codes belong to the firm, so they are read again. The import going on then uses the new
    // firm's first codes, not those chosen before the switch.
    fill_codes();
    ui.message("KÖZLEMÉNY", "A kiválasztást az új adatokra átállitottam.");
    return true;
}

// ------------------------------------------------------------------------------- step 2

std::string ImportForm::mgj_marker(char marker) const {
    // The readers look for the marker at index 3, so the padded firm code has to stay three
    // characters wide: firm "012" with an asterisk gives "012*" followed by today's date.
    return text::pad_right(cazon_, schema::k_cazon_width) + std::string(1, marker) +
           Date::today().str();
}

// Adds the file's missing workers and periods in one transaction, noting in the run list what was
// already there or did not fit, then names the kind-06 periods beyond the day quota in a second
// one. Returns false only when the store fails in the first; skipped lines do not make the import
// fail.
bool ImportForm::register_lines(platform::prompt::Ui& ui) {
    const std::string& ws = app().workstation;
    const std::string ew = app::work_table_name(ws, k_written);
    const std::string mgj = app::work_table_name(ws, k_run_list);
    const std::string blank_mark = mgj_marker(' ');
    long new_workers = 0, new_periods = 0, old_workers = 0, old_periods = 0;
    std::vector<NewSix> sixes;
    try {
        store::Transaction tx(env());
        env().zap(ew);
        store::Cursor log = env().cursor(mgj);
        auto line_out = [&](const std::string& ww) {
            log.append_blank();
            log.replace("ww", ww);
            log.replace("datum", blank_mark);
        };
        // The firm's workers by tax id; a worker of another firm with the same id is not his.
        std::map<std::string, std::pair<std::string, std::string>> workers;
        // Worker ids begin with the firm code, so the walk starts at the firm's first worker and
        // ends at the first id of another firm. emplace keeps the first entry: when two workers
        // share a tax id, the one with the lower worker id is used.
        store::Cursor a = env().cursor("alkt");
        a.set_order("azon");
        for (a.seek(cazon_); !a.eof() && text::starts_with(a.str("azon"), cazon_); a.skip())
            workers.emplace(text::trim(a.str("adosz")),
                            std::pair{a.str("azon"), listed_name(a.str("tnev"))});
        store::Cursor e = env().cursor("eber");
        e.set_order("azon");
        store::Cursor out = env().cursor(ew);
        std::size_t number = 0;
        for (const ImportLine& line : lines_) {
            // Counts skipped lines too, so it stays the line's number in the file.
            ++number;
            const std::string adosz = text::trim(line["adosz"]);
            const std::string tnev = worker_tnev(line["dnev"], line["dnev1"], line["dnev2"]);
            progress_ = tnev;
            // Checked before the worker is looked up, so a line with a bad date adds no worker
            // either.
            const auto tol = import_date(line["tol"]);
            const auto ig = import_date(line["ig"]);
            // A period without a date would block every later period of the worker.
            if (!tol || !ig) {
                line_out(adosz + " " + tnev + " Hibás dátum, nem került felvételre");
                continue;
            }
            auto found = workers.find(adosz);
            if (found == workers.end()) {
                const std::string azon = give_worker_number(env(), cazon_);
                a.append_blank();
                a.replace("azon", azon);
                a.replace("tnev", tnev);
                a.replace("nevind", worker_nevind(line["dnev"], line["dnev1"]));
                a.replace("alkmin", std::string("90"));
                for (const char* f : k_same_named) {
                    const std::string v = text::trim(line[f]);
                    // The width comes from the register's own definition, not the import layout,
                    // because the two may differ for the same name.
                    const int width = a.def().field(f)->width;
                    // A field wider than the register's is named in the run list, then cut.
                    if (static_cast<int>(text::width(v)) > width)
                        line_out(text::trim(azon) + " " + adosz + " " + tnev + " " + f + ": \"" +
                                 v + "\" csak " + std::to_string(width) + " karakteren fért el");
                    a.replace(f, text::left(v, static_cast<std::size_t>(width)));
                }
                // An unusable birth date is stored as an empty date; unlike a bad period date it
                // does not reject the line.
                a.replace("szido", import_date(line["szido"]).value_or(Date()));
                a.replace("neme", leading_number(line["neme"]).trunc());
                // The stored value is one higher than the file's: "1" becomes 2, and a blank or
                // "0" becomes 1.
                a.replace("nyugtip", leading_number(line["nystat"]).trunc() + Decimal(1));
                a.replace("feorsz", text::trim(line["feor"]));
                a.replace("fh", fh_);
                a.replace("gyhely", gyhely_);
                a.replace("khely", khely_);
                // The new worker joins the map at once, so a later line with the same tax id adds
                // a period to him and not a second worker. Two lines for one new worker count as
                // one new and one existing. The name is read back from the record, so the list
                // shows it as stored.
                found = workers.emplace(adosz, std::pair{azon, listed_name(a.str("tnev"))}).first;
                ++new_workers;
            } else {
                // The record of a worker already registered is not changed, even where the file's
                // fields differ.
                line_out(found->second.first + " " + adosz + " " + found->second.second +
                         " Már van törzsadat");
                ++old_workers;
            }
            const std::string& azon = found->second.first;
            const std::string head = azon + " " + adosz + " " + found->second.second;
            // Worker and start date identify a period; the end date is not compared. Importing the
            // same file again therefore adds no period twice and lists each as already present.
            if (e.seek_exact(azon + tol->dtos())) {
                line_out(head + e.date("tol").str() + " Már van béradat");
                ++old_periods;
                continue;
            }
            // Both end days count: 2024.03.01 to 2024.03.05 is 4 + 1 = 5 days, and a single day is
            // 1. An end before the start would go negative and is held at 0.
            const long days = std::max(0L, (*ig - *tol) + 1);
            const std::string kod = text::left(line["fogjel"], 2);
            e.append_blank();
            e.replace("azon", azon);
            e.replace("tol", *tol);
            e.replace("ig", *ig);
            e.replace("kod", kod);
            e.replace("fh", fh_);
            e.replace("gyhely", gyhely_);
            e.replace("khely", khely_);
            e.replace("lednap", Decimal(days));
            e.replace("ledora", leading_number(line["ledora"]));
            e.replace("oraber", leading_number(line["oraber"]));
            e.replace("napiber", leading_number(line["napiber"]));
            out.append_blank();
            out.replace("azon", azon);
            out.replace("tnev", text::trim(found->second.second));
            out.replace("tolig", tol->str() + "-" + ig->str());
            // The record number is the link to the later steps: calculate goes straight to this
            // eber record, and payslips passes the same numbers on.
            out.replace("rcn", Decimal(e.recno()));
            ++new_periods;
            // The quota is reckoned for the active year, so a period that starts in another year
            // is left out of the check.
            if (text::trim(kod) == "06" && tol->year() == app().fo_aktev)
                sixes.push_back({number, head, *tol, Decimal(days)});
        }
        tx.commit();
    } catch (const store::StoreError& err) {
        // The transaction was a local of the try block and has ended uncommitted by now, so
        // neither workers, periods nor run-list lines of this import remain.
        progress_.clear();
        ui.message("HIBA", "Az adatátvét nem sikerült, semmi nem került felvételre:\n" +
                               std::string(err.what()));
        return false;
    }
    progress_.clear();
    ui.message("KÖZLEMÉNY", "Felirt törzsadat=" + std::to_string(new_workers) +
                                "\nFelirt béradat=" + std::to_string(new_periods) +
                                "\nLétező törzsadat=" + std::to_string(old_workers) +
                                "\nLétező béradat=" + std::to_string(old_periods));

    // The import neither asks nor books the quota; the periods it takes beyond it are named.
    // Per month the days used from January on are set against the quota from January on; the
    // month's last imported periods carry the excess.
    std::map<int, std::vector<const NewSix*>> by_month;
    // A period counts wholly in the month it starts in. The map holds pointers into sixes, which
    // must not grow from here on.
    for (const NewSix& s : sixes)
        by_month[s.tol.month()].push_back(&s);
    std::vector<const NewSix*> over;
    for (const auto& [month, list] : by_month) {
        // The days used include the periods just imported, as these are already committed.
        Decimal used(0);
        for (int m = 1; m <= month; ++m)
            used += used_days(env(), cazon_, app().fo_aktev, m);
        Decimal excess = used - quota_boxes(env(), cazon_, month, false).keret;
        // Goes back from the month's last line until the excess is covered. With 13 days used
        // against 10, and a 4-day line followed by a 2-day one, the 2-day period is named and
        // leaves 1, then the 4-day one is named too and the loop ends at -3.
        for (auto it = list.rbegin(); it != list.rend() && excess > Decimal(0); ++it) {
            over.push_back(*it);
            excess -= (*it)->lednap;
        }
    }
    // The periods were gathered month by month and from the back; this returns them to file order.
    std::sort(over.begin(), over.end(),
              [](const NewSix* x, const NewSix* y) { return x->line < y->line; });
    if (over.empty()) return true;
    // A transaction of its own: the imported periods are committed already and do not depend on
    // these lines.
    store::Transaction tx(env());
    store::Cursor log = env().cursor(mgj);
    for (const NewSix* s : over) {
        log.append_blank();
        log.replace("ww", s->head + s->tol.str() + " Napkereten felül");
        log.replace("datum", blank_mark);
    }
    tx.commit();
    return true;
}

// ------------------------------------------------------------------------------- step 3

std::vector<std::int64_t> ImportForm::written_periods() const {
    // Record numbers of the latest import's new periods, in the order they were registered; empty
    // when every line was skipped.
    std::vector<std::int64_t> out;
    store::Cursor w = env().cursor(app::work_table_name(app().workstation, k_written));
    for (w.go_top(); !w.eof(); w.skip())
        out.push_back(static_cast<std::int64_t>(w.num("rcn").int_part()));
    return out;
}

// Calculates the periods of the written table one by one and adds a run-list line marked with an
// asterisk for each. The table outlives the step, which is why the payslip button can use it later
// without a new import.
void ImportForm::calculate(platform::prompt::Ui& ui) {
    const std::string& ws = app().workstation;
    const std::vector<std::int64_t> periods = written_periods();
    if (periods.empty()) {
        ui.message("KÖZLEMÉNY", "Nincs számfejthető személy az átvett adatok között.");
        return;
    }
    const std::string mark = mgj_marker('*');
    store::Cursor log = env().cursor(app::work_table_name(ws, k_run_list));
    store::Cursor e = env().cursor("eber");
    store::Cursor a = env().cursor("alkt");
    a.set_order("azon");
    long done = 0;
    try {
        // Each period is calculated and listed in a savepoint of its own: a stop leaves it
        // wholly before or after.
        store::BatchedRun run(env());
        for (std::int64_t p : periods) {
            run.unit([&] {
                store::Transaction tx(env());
                // An imported period has no deduction: the calculation has nothing to tell.
                (void)ebersz(env(), p);
                // The period's record gives the worker id, and the worker's record the tax id and
                // name for the list; the seek relies on the azon order set above.
                e.go(p);
                const std::string azon = e.str("azon");
                a.seek_exact(azon);
                log.append_blank();
                log.replace("ww", azon + " " + text::trim(a.str("adosz")) + " " +
                                      listed_name(a.str("tnev")) + " Számfejtve");
                log.replace("datum", mark);
                tx.commit();
            });
            // Raised only after the unit has returned, so a period that fails is not counted and
            // the closing message gives the finished ones even after a stop.
            ++done;
            ui.progress("Számfejtés", done, static_cast<long>(periods.size()));
        }
        run.finish();
    } catch (const std::exception& err) {
        ui.message("HIBA", std::string("A számfejtés megszakadt: ") + err.what());
    }
    ui.progress("", 0, 0);
    // The number is of periods: a worker with two imported periods counts twice.
    ui.message("KÖZLEMÉNY", "Számfejtett személyek száma=" + std::to_string(done));
}

// ------------------------------------------------------------------------------- step 4

void ImportForm::payslips(platform::prompt::Ui& ui) {
    // Runs at the end of an import and from its button. Both take the periods from the written
    // table and the date from the form's box, so after changing the date the button builds the
    // same payslips anew with it.
    const std::string& ws = app().workstation;
    const std::vector<std::int64_t> periods = written_periods();
    if (periods.empty()) {
        ui.message("KÖZLEMÉNY", "Nem volt számfejtett személy az átvett adatok között.");
        return;
    }
    // Ends without a message when no payslip was built or no report host is set; in the latter
    // case the payslips have still been built.
    if (build_import_payslips(env(), ws, periods, datum_) == 0 || !host_) return;
    app::OkfilResult o = app::okfil(env(), ui, ws, app().workdir, "BJ2");
    if (!o.ok || !o.table) return;
    // The order is set before go_top, so that the report starts at the first record in that order
    // and not in the table's own.
    o.table->set_order("rmez");
    o.table->go_top();
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "efogt1", rows, ctx);
}

// ------------------------------------------------------------------------------- run list

std::vector<std::string> ImportForm::run_list(char marker) const {
    // Gives the lines with the given marker as text, by the same test as the filter in
    // print_run_list; the two must change together. Firm and date in the mark are not compared, so
    // lines from before a firm switch are included.
    std::vector<std::string> out;
    store::Cursor c = env().cursor(app::work_table_name(app().workstation, k_run_list));
    for (c.go_top(); !c.eof(); c.skip()) {
        const std::string d = c.str("datum");
        // The length is tested first, since a shorter mark has no character at index 3.
        if (d.size() > 3 && d[3] == marker) out.push_back(text::trim_right(c.str("ww")));
    }
    return out;
}

void ImportForm::print_run_list(char marker, platform::prompt::Ui& ui) {
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, k_run_list);
    if (!o.ok || !o.table || !host_) return;
    // The filter is set before go_top, so that the report starts at the first matching line.
    o.table->set_filter([marker](const store::Cursor& c) {
        const std::string d = c.str("datum");
        return d.size() > 3 && d[3] == marker;
    });
    o.table->go_top();
    forms::ReportContext ctx = month_report_context();
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "mgj", rows, ctx);
}

} // namespace dax::casual

/*
 * Gathers an employee's health-insurance income of the previous and the current year into two work
 * tables and prints them. Choosing an employee resets the screen; run opens the previous year if
 * it can, then collect_all calls collect for each year over a shared Run, which updates the
 * lasting items in ebi and fills the certificate's row. The items are copied to EB2 with their
 * record numbers, the clerk edits dates there, and upvv writes the periods back to ebi before each
 * print. The three shown flags keep that order of steps on the screen.
 */
#include "certificates/health_income_form.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/workstation.h"
#include "certificates/jobseeker_certificate.h"
#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::certificates {

namespace store = platform::store;
using forms::Value;
using store::C;
using store::D;
using store::N;

namespace {

constexpr int k_periods = 12;
const char* const k_item_dates[] = {"ipont", "tol", "ig"};

bool has_field(const store::Cursor& c, std::string_view f) {
    return c.def().field(f) != nullptr;
}
bool has_field(const store::EarlierCursor& c, std::string_view f) {
    return c.has_field(f);
}

// Codes are compared as text, so the number is right-aligned to the fixed width in which ebi and
// berkod are searched: with a width of 3, code 15 gets one blank in front.
std::string item_code(Decimal kod) {
    return text::pad_left(std::to_string(kod.int_part()), schema::k_berkod_width);
}

template <class Cur> std::string full_name(const Cur& f) {
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + text::trim_right(f.str("dnev2"));
}

} // namespace

// What one run gathers: the certificate's row, the absence periods counted over both years and
// the years whose pay records were read.
struct HealthIncomeForm::Run {
    std::map<std::string, store::Value> eb1;
    int periods = 0;
    std::set<std::string> years;
    Date wd1, today;
};

store::TableDef health_income_table(std::string name) {
    std::vector<store::FieldDef> f = {C("sorsz", 6),
                                      C("cegnev", 40).cut(),
                                      C("cegcim", 50).cut(),
                                      C("torzs", 10).cut(),
                                      C("tbkif", 4),
                                      C("azon", 15),
                                      C("dnev", 32).cut(),
                                      C("anev", 32).cut(),
                                      C("szhely", 20),
                                      D("szido"),
                                      D("belep"),
                                      D("kilepdat"),
                                      C("taj", 9),
                                      C("rev", 4),
                                      C("aev", 4)};
    // Makes r01 to r12 with rsum and a01 to a12 with asum. collect builds the same names from its
    // prefix and the month's two digits, so both places must change together.
    for (const char* y : {"r", "a"}) {
        for (int m = 1; m <= 12; ++m)
            f.push_back(N(y + text::two_digits(m), 8));
        f.push_back(N(std::string(y) + "sum", 8));
    }
    for (int i = 1; i <= k_periods; ++i)
        f.push_back(C("e" + text::two_digits(i), 41));
    f.push_back(D("datum"));
    f.push_back(N("onrj", 8));
    f.push_back(N("oepsor", 6));
    return {std::move(name), std::move(f), {}};
}

// The rows are working copies of ebi. azon holds the employee key followed by year and month, and
// rcn the record number in ebi, by which upvv finds the row again; those numbers must not change
// between run and print.
store::TableDef health_items_table(std::string name) {
    return {std::move(name),
            {D("ipont"), D("tol"), D("ig"), C("jogc", 20), N("nrj", 8), C("azon", 21), C("kod", 3),
             C("dnev", 32).cut(), C("taj", 9), D("datum"), N("onrj", 8), C("betuvel", 60),
             N("rcn", 6), N("oepsor", 6)},
            {}};
}

HealthIncomeForm::HealthIncomeForm(const forms::AppContext& app) : LeaverListForm(app) {}

std::string HealthIncomeForm::eb1() const {
    return app::work_table_name(app().workstation, "EB1");
}
std::string HealthIncomeForm::eb2() const {
    return app::work_table_name(app().workstation, "EB2");
}

forms::Form HealthIncomeForm::layout() const {
    forms::Button previ = forms::Button::of("c_previ");
    previ.tooltip = "Megjelenités képernyőn és nyomtatás alapértelmezett nyomtatóra";
    forms::Button print = forms::Button::of("c_print");
    print.tooltip = "Nyomtatás alapértelmezett nyomtatóra";
    forms::Button other = forms::Button::own(
        "egyeb", "Egyéb", "Nyomtatás egyéb virtuális(PDF),hálózati vagy mártix nyomtatóra");
    forms::Page p("");
    p.add(employees::FirmEmployees::grid())
        .add(forms::OptionGroup("rend", ""))
        .add(forms::Button::of("c_keres"))
        .add(forms::TextBox("nev", "", 60).readonly())
        .add(forms::DateBox("wd1", "Az igazolás kiállításának dátuma:"))
        .add(forms::NumBox("oepsor", "OEP jövedelemigazolás sorszáma:", 6))
        .add(forms::Button::of("c_ok"))
        .add(forms::Grid{"tetelek",
                         {{"ipont", "Kifizetés", 10, forms::BoxKind::Date, 0, true},
                          {"tol", "Időszak(tól)", 10, forms::BoxKind::Date, 0, true},
                          {"ig", "Időszak(ig)", 10, forms::BoxKind::Date, 0, true},
                          {"jogc", "Jogcim", 20},
                          {"nrj", "Összeg", 10, forms::BoxKind::Number, 0, false, true}}})
        .add(forms::Button::of("c_torol"))
        .group("Listázás")
        .add(previ)
        .add(print)
        .add(other);
    return forms::Form(k_form, "Jövedelemigazolás egbizt.ellátás megállapitásához")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_exit")})
        .not_frame_closable();
}

bool HealthIncomeForm::start(platform::prompt::Ui&) {
    open_list("dnev", true);
    // Only the key is taken here; chosen_name_ stays empty, so run refuses until an employee is
    // picked in the grid or by the search.
    chosen_ = list_.key();
    env().create_work_table(health_items_table(eb2()));
    return true;
}

void HealthIncomeForm::set_order(const std::string& rend) {
    rend_ = rend == "AZON" ? "AZON" : "ABC";
    open_list(rend_ == "AZON" ? "azon" : "dnev", false);
}

std::vector<forms::Choice> HealthIncomeForm::choices(const std::string& box) const {
    if (box == "rend") return {{"ABC", "ABC"}, {"AZON", "Azonositó"}};
    return {};
}

Value HealthIncomeForm::value(const std::string& box) const {
    if (box == "rend") return rend_;
    if (box == "nev") return chosen_name_;
    if (box == "wd1") return hvez().date("wd1");
    if (box == "oepsor") return oepsor_;
    return std::string();
}

bool HealthIncomeForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "rend") {
        const std::string* s = std::get_if<std::string>(&v);
        if (!s) return false;
        set_order(*s);
        return true;
    }
    if (box == "wd1") {
        const Date* d = std::get_if<Date>(&v);
        if (!d) return false;
        store::Transaction tx(env());
        hvez().replace("wd1", *d);
        tx.commit();
        return true;
    }
    if (box == "oepsor") {
        const Decimal* d = std::get_if<Decimal>(&v);
        if (!d) return false;
        if (*d < Decimal(0) || *d > Decimal(999'999) || !d->is_integer()) {
            ui.message("HIBA", "Az érték 0 és 999999 között lehet, egész.");
            return false;
        }
        oepsor_ = *d;
        return true;
    }
    return false;
}

forms::BoxState HealthIncomeForm::state(const std::string& box) const {
    forms::BoxState s;
    // After choose, c_ok is the only one of these on screen; a successful run hides it and shows
    // the print buttons, with the item grid when there are items. A second run therefore needs a
    // new choice.
    if (box == "c_ok") s.visible = ok_shown_;
    if (box == "tetelek" || box == "c_torol") s.visible = items_shown_;
    if (box == "c_previ" || box == "c_print" || box == "egyeb") s.visible = print_shown_;
    return s;
}

int HealthIncomeForm::grid_rows(const std::string& grid) const {
    if (grid != "tetelek") return LeaverListForm::grid_rows(grid);
    if (!env().has_work_table(eb2())) return 0;
    return static_cast<int>(env().cursor(eb2()).reccount());
}

Value HealthIncomeForm::grid_value(const std::string& grid, int row,
                                   const std::string& column) const {
    if (grid != "tetelek") return LeaverListForm::grid_value(grid, row, column);
    if (row < 0 || row >= grid_rows(grid)) return std::string();
    store::Cursor c = env().cursor(eb2());
    // Grid rows count from 0 and record numbers from 1.
    c.go(row + 1);
    return c.get(column);
}

int HealthIncomeForm::grid_current(const std::string& grid) const {
    if (grid != "tetelek") return LeaverListForm::grid_current(grid);
    return grid_rows(grid) > 0 ? item_row_ : -1;
}

void HealthIncomeForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "tetelek") {
        if (row >= 0 && row < grid_rows(grid)) item_row_ = row;
        return;
    }
    if (grid != "dolgozok" || row < 0 || row >= list_.rows()) return;
    list_.select(row);
    choose();
}

bool HealthIncomeForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                 const Value& v, platform::prompt::Ui&) {
    // Only the three date columns may change, and only in the work table; the periods reach ebi
    // when upvv runs. An amount changed here would no longer match the total already written on
    // the lines.
    if (grid != "tetelek" || row < 0 || row >= grid_rows(grid)) return false;
    if (std::find(std::begin(k_item_dates), std::end(k_item_dates), column) ==
        std::end(k_item_dates))
        return false;
    if (!std::get_if<Date>(&v)) return false;
    store::Transaction tx(env());
    store::Cursor c = env().cursor(eb2());
    c.go(row + 1);
    c.replace(column, v);
    tx.commit();
    return true;
}

void HealthIncomeForm::choose() {
    store::Cursor& f = list_.cursor();
    if (f.eof()) return;
    chosen_ = f.str("azon");
    chosen_name_ = text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1"));
    // EB2 may still hold the items of the employee handled before, so the grid and the print
    // buttons stay hidden until run has rebuilt the tables.
    items_shown_ = false;
    ok_shown_ = true;
    print_shown_ = false;
    const Date kilepdat = f.date("kilepdat");
    store::Transaction tx(env());
    // Each choice sets the date of issue anew, to the leaving date or, if there is none, to today;
    // a date typed for the employee before is not carried over.
    hvez().replace("wd1", kilepdat.empty() ? Date::today() : kilepdat);
    tx.commit();
}

void HealthIncomeForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        run(ui);
    } else if (button == "c_torol") {
        remove(ui);
    } else if (button == "c_previ") {
        print(Output::Preview, ui);
    } else if (button == "c_print") {
        print(Output::Printer, ui);
    } else if (button == "egyeb") {
        print(Output::Other, ui);
    } else if (button == "c_keres") {
        if (list_.find(finder_, ui)) choose();
    } else {
        WorkingForm::press(button, ui);
    }
}

void HealthIncomeForm::open_previous(platform::prompt::Ui& ui) {
    // Once found, the previous year serves the later runs of the form too. If none is found,
    // previous_ stays empty and collect_all covers the current year alone. ber is demanded because
    // collect reads the pay records from it.
    if (previous_) return;
    const int year = today().year() - 1;
    store::EarlierYear sibling(env().catalogue(), app().data_dir, year);
    if (sibling.available() && sibling.has_table("ber")) {
        previous_ = std::move(sibling);
        return;
    }
    // Asked again at the next run when no folder is given.
    if (const auto dir = ui.choose_folder("ELŐZŐ ÉVI ADATOK?")) {
        store::EarlierYear chosen(env().catalogue(), store::EarlierYear::Folder{*dir}, year);
        if (chosen.available() && chosen.has_table("ber")) previous_ = std::move(chosen);
    }
}

// One pass over one year. open gives a cursor of the year's table by name, so the same code reads
// the current data and an earlier year's. The months are read into memory first, then ebi is
// purged and refilled from them, and the absences come last. The results go to ebi and to r, which
// the caller hands on from the previous year's pass to the current one's.
template <class Open> void HealthIncomeForm::collect(Open open, bool previous, Run& r) {
    // Padding to the full width makes the prefix test exact: without it, employee 12 would also
    // match the records of 123.
    const std::string key = text::pad_right(chosen_, schema::k_azon_width);
    auto f = open("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(key)) return;
    const std::string taj = f.str("taj");
    const std::string dnev = previous ? f.str("dnev") : full_name(f);

    struct Slot {
        std::string kod;
        Decimal amount;
    };
    struct Month {
        std::string azon;
        Decimal tb3alap, t_tb3al;
        std::vector<Slot> slots; // every slot whose code is not 0
    };
    std::vector<Month> months;
    auto ber = open("ber");
    ber.set_order("azon");
    // A year's ber may lack this field; its share of the base is then 0.
    const bool has_t_tb3al = has_field(ber, "t_tb3al");
    for (ber.seek(key); !ber.eof() && text::starts_with(ber.str("azon"), key); ber.skip()) {
        if (text::is_blank(ber.str("azon"))) continue;
        Month m{
            ber.str("azon"), ber.num("tb3alap"), has_t_tb3al ? ber.num("t_tb3al") : Decimal(0), {}};
        for (int n = 0; n <= 13; ++n) {
            const Decimal kod = ber.num("bkod" + std::to_string(n));
            if (!kod.is_zero())
                m.slots.push_back({item_code(kod), ber.num("berft" + std::to_string(n))});
        }
        months.push_back(std::move(m));
    }

    // ebi is opened in the current data in both passes, so the previous year's items are kept
    // there too, along with the periods entered for them.
    store::Cursor ebi = env().cursor("ebi");
    ebi.set_order("azon");
    // Items gone from their month's pay record go first.
    for (const Month& m : months) {
        // The record numbers are gathered first and deleted afterwards, so that the walk along the
        // tag never has to go on from a row just deleted.
        std::vector<std::int64_t> stale;
        for (ebi.seek(m.azon); !ebi.eof() && ebi.str("azon") == m.azon; ebi.skip()) {
            const std::string kod = ebi.str("kod");
            if (std::none_of(m.slots.begin(), m.slots.end(),
                             [&kod](const Slot& s) { return s.kod == kod; }))
                stale.push_back(ebi.recno());
        }
        for (std::int64_t n : stale) {
            ebi.go(n);
            ebi.del();
        }
    }

    auto matrix = open("matrix");
    auto berkod = open("berkod");
    berkod.set_order("kod");
    auto potlek = open("potlek");
    potlek.set_order("azon");
    const bool dated = has_field(potlek, "mikor");
    const std::string prefix = previous ? "r" : "a";
    for (const Month& m : months) {
        r.years.insert(text::substr(m.azon, schema::k_azon_width, 4));
        // A code in two slots of one month lists the sum of both, as the month's figure counts
        // both.
        std::vector<Slot> items;
        for (const Slot& s : m.slots) {
            // The record number in matrix is the pay code itself: code 15 is judged by record 15.
            // A code past the last record is left out, and both flags must be set for an item to
            // be listed apart.
            matrix.go(std::stoll(text::trim(s.kod)));
            if (matrix.eof() || !matrix.logical("tb3plus") || !matrix.logical("tvplus")) continue;
            auto same = std::find_if(items.begin(), items.end(),
                                     [&s](const Slot& i) { return i.kod == s.kod; });
            if (same == items.end())
                items.push_back(s);
            else
                same->amount += s.amount;
        }
        Decimal total(0);
        for (const Slot& item : items) {
            total += item.amount;
            // An existing row is reused, which keeps the periods the clerk has entered. The date
            // of issue, the amount and the name below are refreshed on each run.
            if (!seek_row(ebi, "azon", m.azon + item.kod)) {
                ebi.append({{"azon", m.azon}, {"taj", taj}, {"kod", item.kod}, {"dnev", dnev}});
            }
            ebi.replace("datum", r.wd1);
            ebi.replace("nrj", item.amount);
            ebi.replace("jogc", berkod.seek_exact(item.kod) ? berkod.str("megn") : std::string());
            if (dated) {
                const std::string pk = m.azon + item.kod;
                const bool has_row = potlek.seek(pk) &&
                                     text::starts_with(potlek.str("azon") + potlek.str("kod"), pk);
                // Only empty dates are filled, so a rerun does not overwrite what is already
                // there. Without a payment date in potlek the day of the run is used.
                if (ebi.date("ipont").empty()) {
                    const Date mikor = has_row ? potlek.date("mikor") : Date();
                    ebi.replace("ipont", mikor.empty() ? r.today : mikor);
                }
                if (has_row && ebi.date("tol").empty()) ebi.replace("tol", potlek.date("tol"));
                if (has_row && ebi.date("ig").empty()) ebi.replace("ig", potlek.date("ig"));
            }
        }
        // The items listed apart are taken out of the base: a tb3alap of 400000, a t_tb3al of
        // 10000 and items of 50000 give 360000. A month whose tb3alap is 0 shows 0, whatever its
        // items come to.
        const Decimal figure = m.tb3alap.is_zero() ? Decimal(0) : m.tb3alap + m.t_tb3al - total;
        r.eb1[prefix + text::right(m.azon, 2)] = figure;
    }

    // The absence periods that lower the ceiling, run on from the previous year.
    auto tavol = open("tavol");
    tavol.set_order("azon");
    auto tvok = open("tvok");
    tvok.set_order("kod");
    struct Period {
        std::string kod, megn;
        Date tol, ig;
    };
    std::optional<Period> open_period;
    auto close = [&r, &open_period] {
        if (!open_period) return;
        // r.periods runs on over both passes and counts past k_periods, but only the first twelve
        // periods get a field, since the table has none beyond e12.
        if (++r.periods <= k_periods)
            r.eb1["e" + text::two_digits(r.periods)] =
                open_period->tol.str() + "-" + open_period->ig.str() + open_period->megn;
        open_period.reset();
    };
    for (tavol.seek(key); !tavol.eof() && text::starts_with(tavol.str("azon"), key); tavol.skip()) {
        const Date tol = tavol.date("tol"), ig = tavol.date("ig");
        if (!previous && (tol.empty() || tol.year() != r.today.year())) continue;
        const std::string kod = tavol.str("kod");
        if (!tvok.seek_exact(kod) || !tvok.logical("tbmaxcs")) continue;
        // Rows of one code that follow each other without a gap become one period: 1 to 10 March
        // and 11 to 20 March print as 1 to 20 March. A free day or another code starts a new one.
        if (open_period && (kod != open_period->kod || tol != open_period->ig.add_days(1))) close();
        if (!open_period) open_period = Period{kod, {}, tol, {}};
        open_period->ig = ig;
        open_period->megn = tvok.str("megn");
    }
    // The last period has no later row to end it. As open_period is local to the pass, an absence
    // is not joined across the two years.
    close();
}

void HealthIncomeForm::run(platform::prompt::Ui& ui) {
    if (chosen_name_.empty()) {
        ui.message("HIBA", "Ön nem választott adatot.");
        return;
    }
    // Hidden before anything is read, so that a failed run offers nothing to print. c_ok stays
    // visible after an error and the run can be repeated.
    print_shown_ = false;
    open_previous(ui);
    // A figure that does not fit the certificate's fields is named, and the run writes nothing.
    try {
        collect_all();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
}

void HealthIncomeForm::collect_all() {
    Run r;
    r.wd1 = hvez().date("wd1");
    r.today = today();
    store::Cursor ceg = env().cursor("ceg");
    if (seek_row(ceg, "cazon", cazon())) {
        r.eb1["cegnev"] = ceg.str("nev");
        r.eb1["cegcim"] = text::trim(ceg.str("irsz")) + " " + text::trim(ceg.str("varos")) + " " +
                          text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
                          text::trim(ceg.str("hazsz"));
        r.eb1["torzs"] = ceg.str("torzs");
        r.eb1["tbkif"] = std::string(ceg.logical("tbkif") ? "IGEN" : "NEM");
    }
    store::Cursor f = env().cursor("fotorzs");
    if (seek_row(f, "azon", chosen_)) {
        r.eb1["azon"] = chosen_;
        r.eb1["dnev"] = printed_name(f);
        r.eb1["anev"] = three_names(f.str("anev"), f.str("anev1"), f.str("anev2"));
        r.eb1["szhely"] = f.str("szhely");
        r.eb1["taj"] = f.str("taj");
        for (const char* n : {"szido", "belep", "kilepdat"})
            r.eb1[n] = f.date(n);
    }
    // The years follow the day of the run, not the date of issue: in a run made in 2024 the r
    // columns are 2023 and the a columns 2024.
    const int year = r.today.year();
    r.eb1["rev"] = std::to_string(year - 1);
    r.eb1["aev"] = std::to_string(year);
    r.eb1["datum"] = r.wd1;
    r.eb1["oepsor"] = oepsor_;

    env().create_work_table(health_income_table(eb1()));
    env().create_work_table(health_items_table(eb2()));
    item_row_ = 0;
    // The items, the months and the lists of one run are written together or not at all.
    store::Transaction tx(env());
    // The previous year goes first, so that its absence periods take the lower numbers.
    if (previous_) collect([this](const char* t) { return previous_->cursor(t); }, true, r);
    collect([this](const char* t) { return env().cursor(t); }, false, r);

    store::Cursor ebi = env().cursor("ebi");
    ebi.set_order("azon");
    store::Cursor items = env().cursor(eb2());
    Decimal onrj(0);
    for (ebi.seek(chosen_); !ebi.eof() && text::starts_with(ebi.str("azon"), chosen_); ebi.skip()) {
        // ebi may keep items of years before these two; they are passed over. With no pay record
        // read at all the test is dropped and every item of the employee is listed.
        if (!r.years.empty() &&
            !r.years.count(text::substr(ebi.str("azon"), schema::k_azon_width, 4)))
            continue;
        std::map<std::string, store::Value> line;
        for (const char* n :
             {"kod", "tol", "ig", "jogc", "nrj", "azon", "dnev", "datum", "ipont", "taj"})
            line[n] = ebi.get(n);
        line["rcn"] = Decimal(ebi.recno());
        line["oepsor"] = oepsor_;
        items.append(line);
        onrj += ebi.num("nrj");
    }
    const bool any = items.reccount() > 0;
    // The total is known only after the last item, so a second walk puts it and its wording on
    // each line.
    if (any) {
        const std::string words = amount_in_words(onrj);
        for (items.go_top(); !items.eof(); items.skip()) {
            items.replace("onrj", onrj);
            items.replace("betuvel", words);
        }
        r.eb1["onrj"] = onrj;
    }
    for (const char* y : {"r", "a"}) {
        Decimal sum(0);
        // A month without a pay record has no entry in the map and is skipped; the entries present
        // were stored by collect as Decimal, which std::get demands.
        for (int m = 1; m <= 12; ++m)
            if (const auto it = r.eb1.find(y + text::two_digits(m)); it != r.eb1.end())
                sum += std::get<Decimal>(it->second);
        r.eb1[std::string(y) + "sum"] = sum;
    }
    env().cursor(eb1()).append(r.eb1);
    tx.commit();
    items_shown_ = any;
    ok_shown_ = false;
    print_shown_ = true;
}

bool HealthIncomeForm::upvv(platform::prompt::Ui& ui) {
    if (!env().has_work_table(eb2())) return true;
    bool wrong = false;
    store::Transaction tx(env());
    store::Cursor items = env().cursor(eb2());
    store::Cursor ebi = env().cursor("ebi");
    for (items.go_top(); !items.eof(); items.skip()) {
        const Date tol = items.date("tol"), ig = items.date("ig");
        ebi.go(items.num("rcn").int_part());
        if (!ebi.eof()) {
            ebi.replace("tol", tol);
            ebi.replace("ig", ig);
        }
        // A wrong line does not stop the walk: the other lines' periods are still written back,
        // and the clerk gets one message at the end. A period of one day, with both dates equal,
        // is accepted.
        if (tol.empty() || ig.empty() || tol > ig) wrong = true;
    }
    tx.commit();
    item_row_ = 0;
    if (wrong) ui.message("HIBA", k_ebi_dates);
    return !wrong;
}

void HealthIncomeForm::print(Output out, platform::prompt::Ui& ui) {
    if (!upvv(ui)) return;
    // Clearing the name makes run refuse until an employee is chosen again. The work tables and
    // the print buttons stay, so the same certificate can go to another output.
    chosen_name_.clear();
    items_shown_ = false;
    for (const std::string& t : {eb1(), eb2()}) {
        if (!env().has_work_table(t)) continue;
        store::Cursor c = env().cursor(t);
        platform::report::CursorSource rows(c);
        send_report(t == eb1() ? "ebi1" : "ebi2", rows, out, ui);
    }
}

// Removes the employee's items of every year in ebi, not only those in the grid, and asks once
// before the first deletion.
void HealthIncomeForm::remove(platform::prompt::Ui& ui) {
    if (chosen_.empty()) return;
    store::Cursor ebi = env().cursor("ebi");
    ebi.set_order("azon");
    std::vector<std::int64_t> rows;
    for (ebi.seek(chosen_); !ebi.eof() && text::starts_with(ebi.str("azon"), chosen_); ebi.skip())
        rows.push_back(ebi.recno());
    if (rows.empty()) return;
    store::Cursor f = env().cursor("fotorzs");
    const std::string tnev = seek_row(f, "azon", chosen_) ? text::trim(f.str("tnev")) : "";
    if (!ui.ask("FIGYELEM!", tnev + " összes havi adata törölhető?")) return;
    {
        store::Transaction tx(env());
        for (std::int64_t n : rows) {
            ebi.go(n);
            ebi.del();
        }
        tx.commit();
    }
    // EB2 is emptied because its rcn values point to rows that are now deleted.
    env().create_work_table(health_items_table(eb2()));
    item_row_ = 0;
    ui.message("KÖZLEMÉNY", "A törlés megtörtént.");
}

} // namespace dax::certificates

/*
 * Gathers per employee a year's overtime, wage and hours from the monthly pay records, derives
 * supplement percentages and a performance factor from them, and keeps the results in the
 * employee's `atlag` row. The first form runs on a mode: from Idle, "gyujt" leads to Gathering and
 * "c_modos" to Modifying, and "c_ok" then either starts the run over the chosen firms or stores
 * the edited fields. Gathering reads this year's tables for people who entered this year and an
 * opened earlier year for the others, so a previous-year run needs `previous_` set first. The
 * form's arrays and the table's columns are tied by the order of `k_fee_fields`. The second form
 * only loads its month bounds.
 */
#include "timedata/absence_fee_base.h"

#include <algorithm>

#include "app/firm_rights.h"
#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "timedata/pay_items.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

// The limits belong to the lower band and fractions count: 50 gives 0, 50.01 gives 3, 100 gives 3
// and 100.5 gives 5.
Decimal overtime_supplement(Decimal tvtuo) {
    if (tvtuo <= Decimal(50)) return Decimal(0);
    return tvtuo <= Decimal(100) ? Decimal(3) : Decimal(5);
}

Decimal shift_supplement(std::string_view muszaksz) {
    const std::string m = text::trim(muszaksz);
    if (m == "2") return Decimal::parse("7.5");
    if (m == "3") return Decimal(15);
    if (m == "F") return Decimal(20);
    return Decimal(0);
}

// The contract wage `tv01` takes part in the sum, so a non-zero `besber1` makes the figures
// non-empty even when no pay record was found.
bool FeeFigures::empty() const {
    return (tvtuo + tvdb + tvtuosz + tvmupsz + tvora + tv01 + tvtt).is_zero();
}

// Walks the twelve months of `year` for one employee and adds up overtime, wage and hours. The
// cursor type is a parameter because the pay tables may belong to an earlier year, while `matrix`
// is an ordinary cursor in both cases. The function changes the order and position of the cursors
// it is given.
template <class C>
FeeFigures gather_fee_figures(C& ber, C& potlek, C& tstb, store::Cursor& matrix,
                              const std::string& azon, int year, Decimal besber1) {
    FeeFigures f;
    f.tv01 = besber1;
    const std::int64_t items = matrix.reccount();
    ber.set_order("azon");
    potlek.set_order("azon");
    Decimal overtime, wage, hours;
    for (int m = 1; m <= 12; ++m) {
        // The pay tables are keyed by employee and year-month: for 2017 and m = 3 the key is
        // `azon` followed by "201703". A month without a record is skipped and adds nothing.
        const std::string key = azon + std::to_string(year * 100 + m);
        if (!ber.seek_exact(key)) continue;
        overtime += ber.num("teltuo");
        wage += ber.num("berdb");
        // Overtime hours are part of the total hours as well as being summed separately above.
        hours += ber.num("telora") + ber.num("teltuo");
        // A pay record has fourteen item slots, 0 to 13, with the item code in `bkodN` and its
        // amount in `berftN`.
        for (int n = 0; n <= 13; ++n) {
            const Decimal code = ber.num("bkod" + std::to_string(n));
            // The code is used as a record number in `matrix`, so empty, negative, fractional or
            // too large codes must be dropped before `go`.
            if (code <= Decimal(0) || !code.is_integer() || code > Decimal(items)) continue;
            const int c = static_cast<int>(code.to_int());
            matrix.go(c);
            // The two flags are tested independently: one item can add to the overtime, to the
            // wage, to both or to neither.
            if (matrix.logical("tvtulora")) {
                const std::string k = key + pay_item_code(c);
                // The key found is compared again with the one sought, so a record of another
                // month or item is not added if the seek stops on a merely neighbouring key.
                if (potlek.seek(k) && !potlek.eof() &&
                    text::starts_with(potlek.str("azon") + potlek.str("kod"), k))
                    overtime += potlek.num("ft");
            }
            if (matrix.logical("tvdarabb")) wage += ber.num("berft" + std::to_string(n));
        }
    }
    f.tvtuo = overtime;
    // Taken from the finished yearly sum, not month by month: twelve months of 5 hours make 60 and
    // give 3 per cent.
    f.tvtuosz = overtime_supplement(overtime);
    tstb.set_order("azon");
    // `tstb` is looked up by employee alone, without a month, so one shift setting stands for the
    // whole year. An employee without a row there gets 0.
    f.tvmupsz = tstb.seek_exact(azon) ? shift_supplement(tstb.str("muszaksz")) : Decimal(0);
    f.tvdb = wage;
    f.tvora = hours;
    // Average hourly wage divided by the contract wage, to four places: 2,400,000 over 2,000 hours
    // is 1,200, and with `tv01` 1,000 the factor is 1.2. Either divisor being zero gives 0 instead
    // of a division by zero.
    f.tvtt =
        f.tv01.is_zero() || f.tvora.is_zero() ? Decimal(0) : (f.tvdb / f.tvora / f.tv01).round(4);
    return f;
}

// The template's body is visible only in this source file, so each cursor type that callers use
// has to be instantiated here; a new one would otherwise fail at link time.
template FeeFigures gather_fee_figures<store::Cursor>(store::Cursor&, store::Cursor&,
                                                      store::Cursor&, store::Cursor&,
                                                      const std::string&, int, Decimal);
template FeeFigures gather_fee_figures<store::EarlierCursor>(store::EarlierCursor&,
                                                             store::EarlierCursor&,
                                                             store::EarlierCursor&, store::Cursor&,
                                                             const std::string&, int, Decimal);

// ---------------------------------------------------------------- tvgy

namespace {
// state() disables these controls in every mode but Idle, so the user cannot start another action
// while gathering or editing is pending.
const char* const k_locked[] = {"dolgozok", "c_elso", "c_elozo", "c_kovetk", "c_utolso",
                                "c_keres",  "gyujt",  "c_info",  "exbe",     "c_modos"};
const char* const k_gather_boxes[] = {"fajta", "kor"};
const char* const k_headings[] = {"cim1", "cim2"};
} // namespace

AbsenceFeeBaseForm::AbsenceFeeBaseForm(const forms::AppContext& app) : EmployeeGridForm(app) {}
AbsenceFeeBaseForm::~AbsenceFeeBaseForm() = default;

// inform() fills this table and "exbe" copies it to a sheet; both take the name from here, so they
// refer to the same workstation's list.
std::string AbsenceFeeBaseForm::list_table() const {
    return app::work_table_name(app().workstation, "TVL");
}

// The names of the eight number boxes must equal the entries of `k_fee_fields`, because value(),
// edit() and state() find the fields by comparing these names.
forms::Form AbsenceFeeBaseForm::layout() const {
    forms::Page p("");
    p.add(forms::Grid{"dolgozok", {{"tnev", "Dolgozó neve", 35}, {"azon", "Azonositó", 15}}})
        .add(forms::Label("cim1", "Csak teljesítménybérben foglalkoztatottaknál"))
        .add(forms::Label("cim2", "Az Mt 151/A §-a szerinti távolléti díj számításhoz"))
        .add(forms::NumBox("tvtuo", "Előző évi túlórák száma", 8, 2))
        .add(forms::NumBox("tvtuosz", "Túlórák miatti kiegészítő %", 5, 2))
        .add(forms::NumBox("tvmupsz", "Munkaidő-beosztás miatt műszakpótlék %", 5, 2))
        .add(forms::NumBox("tvdb", "Előző évi teljesítmény+időbér", 12))
        .add(forms::NumBox("tvora", "Előző évi teljesítménybéres óra", 8, 2))
        .add(forms::NumBox("tv01", "Személyi alapbér (01.01) ", 12))
        .add(forms::NumBox("tvtt", "Teljesitmény tényező", 8, 4))
        .add(forms::NumBox("rbsz", "Rendszeres bérpótlékok miatti %", 6, 2))
        .add(forms::ComboBox("fajta", "", 36))
        .add(forms::ComboBox("kor", "", 16))
        .add(forms::TextBox("konyvtar", "", 40).readonly())
        .add(forms::Button::own("evgomb", std::to_string(app().fo_aktev - 1)))
        .add(forms::Label("folyamat", ""));
    return forms::Form(k_form, "Távolléti dij számitáshoz szükséges adatok gyüjtése/rögzitése")
        .page(std::move(p))
        .with_context()
        .with_navigation()
        .with_buttons({forms::Button::own("gyujt", "Gyűjtés"), forms::Button::of("c_modos"),
                       forms::Button::of("c_ok"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")});
}

bool AbsenceFeeBaseForm::start(Ui&) {
    load_people();
    // `tol` is matched as a prefix and the first employee who fits becomes current; with no match
    // the position left by load_people() stays.
    const std::string from = text::trim(hvez().str("tol"));
    if (!from.empty())
        for (std::size_t i = 0; i < people_.size(); ++i)
            if (text::starts_with(people_[i].azon, from)) {
                current_ = static_cast<int>(i);
                break;
            }
    // The previous year is opened in advance if its data can be found, with `fotorzs` as the test.
    // Otherwise `folder_` keeps its placeholder and the user has to choose a folder. The path is
    // read before the move, which gives the object away.
    store::EarlierYear sibling(env().catalogue(), app().data_dir, previous_year());
    if (sibling.has_table("fotorzs")) {
        folder_ = sibling.dir().string();
        previous_ = std::move(sibling);
    }
    read_row();
    return true;
}

// Fields are cleared first, so an employee without an averages row, or no current employee at all,
// shows zeros and not the figures of the person shown before.
void AbsenceFeeBaseForm::read_row() {
    fields_ = {};
    if (current_ < 0) return;
    store::Cursor a = env().cursor("atlag");
    if (!seek_averages_row(a, people_[static_cast<std::size_t>(current_)].azon)) return;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i] = a.num(k_fee_fields[i]);
}

Value AbsenceFeeBaseForm::value(const std::string& box) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (box == k_fee_fields[i]) return fields_[i];
    if (box == "fajta") return std::to_string(static_cast<int>(kind_));
    if (box == "kor") return std::string(all_firms_ ? "1" : "2");
    if (box == "konyvtar") return folder_;
    if (box == "folyamat") return progress_;
    return std::string();
}

// The two gathering choices are accepted in any mode, the eight figures only while modifying.
// Figures change in memory only, until store_row() writes them or "c_megs" reads the row again.
bool AbsenceFeeBaseForm::edit(const std::string& box, const Value& v, Ui&) {
    if (box == "fajta") {
        const std::string k = forms::text_of(v);
        // Only the first character counts, and the result is forced into the enum's range: empty
        // text gives 1, "3" gives 3, "7" gives 4.
        kind_ = static_cast<FeeKind>(std::clamp(k.empty() ? 1 : k[0] - '0', 1, 4));
        return true;
    }
    if (box == "kor") {
        all_firms_ = forms::text_of(v) != "2";
        return true;
    }
    if (mode_ != Mode::Modifying) return false;
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (box == k_fee_fields[i]) {
            // Input that is not a number is taken as 0 and still accepted.
            fields_[i] = forms::number_of(v).value_or(Decimal(0));
            return true;
        }
    return false;
}

std::vector<forms::Choice> AbsenceFeeBaseForm::choices(const std::string& box) const {
    if (box == "fajta")
        return {{"1", "Tárgyévi belépők kiegészités"},
                {"2", "Tárgyévi belépők teljes"},
                {"3", "Előző évi teljes"},
                {"4", "Előző évi+tárgyévi belépők teljes"}};
    if (box == "kor") return {{"1", "Összes cégre"}, {"2", "Aktuális cégre"}};
    return {};
}

forms::BoxState AbsenceFeeBaseForm::state(const std::string& box) const {
    forms::BoxState s;
    const bool gathering = mode_ == Mode::Gathering;
    const bool field =
        std::find_if(std::begin(k_fee_fields), std::end(k_fee_fields),
                     [&](const char* f) { return box == f; }) != std::end(k_fee_fields);
    if (field) {
        s.visible = !gathering;
        s.read_only = mode_ != Mode::Modifying;
    }
    if (forms::is_one_of(k_headings, box)) s.visible = !gathering;
    if (forms::is_one_of(k_gather_boxes, box)) s.visible = gathering;
    // Only the two kinds that read last year's records need a folder, so the path and its button
    // stay hidden for the others.
    if (box == "konyvtar" || box == "evgomb")
        s.visible = gathering &&
                    (kind_ == FeeKind::PreviousFull || kind_ == FeeKind::PreviousAndCurrentFull);
    if (box == "exbe") s.visible = listed_;
    if (mode_ != Mode::Idle && forms::is_one_of(k_locked, box)) s.enabled = false;
    return s;
}

// Navigation has the first chance at the button, and what is not handled here goes on to ListForm.
// The mode checks make "gyujt" and "c_modos" do nothing unless the form is idle.
void AbsenceFeeBaseForm::press(const std::string& button, Ui& ui) {
    if (navigate(button, ui)) return;
    if (button == "gyujt") {
        if (mode_ == Mode::Idle) mode_ = Mode::Gathering;
        return;
    }
    if (button == "c_modos") {
        if (mode_ == Mode::Idle && current_ >= 0) mode_ = Mode::Modifying;
        return;
    }
    if (button == "c_ok") {
        if (mode_ == Mode::Gathering) return gather(ui);
        // When storing fails the form stays in Modifying, so the typed figures are kept and "c_ok"
        // can be pressed again.
        if (mode_ == Mode::Modifying && store_row(ui)) mode_ = Mode::Idle;
        return;
    }
    if (button == "c_megs") {
        mode_ = Mode::Idle;
        read_row();
        return;
    }
    if (button == "evgomb") return choose_folder(ui);
    if (button == "c_info") return inform(ui);
    if (button == "exbe") return copy_to_sheet(list_table(), ui);
    ListForm::press(button, ui);
}

// Writes all eight fields in one transaction, creating the averages row when the employee has
// none. It indexes `people_` without a check and relies on press() entering Modifying only when
// `current_` is not negative. After the commit the row is read back, so the form shows what the
// table holds.
bool AbsenceFeeBaseForm::store_row(Ui& ui) {
    try {
        store::Transaction tx(env());
        store::Cursor a = env().cursor("atlag");
        const std::string& azon = people_[static_cast<std::size_t>(current_)].azon;
        if (!seek_averages_row(a, azon)) a.append({{"azon", azon}});
        for (std::size_t i = 0; i < fields_.size(); ++i)
            a.replace(k_fee_fields[i], fields_[i]);
        tx.commit();
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
    read_row();
    return true;
}

// The old choice is dropped before the dialog opens. Cancelling, or picking a folder without
// `fotorzs`, therefore leaves no previous year, and gather() refuses the kinds that need one.
void AbsenceFeeBaseForm::choose_folder(Ui& ui) {
    folder_ = k_no_folder;
    previous_.reset();
    const auto dir = ui.choose_folder(std::to_string(previous_year()));
    if (!dir || dir->empty()) return;
    store::EarlierYear chosen(env().catalogue(), store::EarlierYear::Folder{*dir}, previous_year());
    if (!chosen.has_table("fotorzs")) {
        ui.message("HIBA", "A könyvtár hiányos,vagy nem aktuális.");
        return;
    }
    folder_ = *dir;
    previous_ = std::move(chosen);
}

// Decides by entry date and kind whether and from which year one employee is gathered. CurrentAdd
// takes this year's entrants without an averages row, CurrentFull all of this year's entrants,
// PreviousFull only the others, and PreviousAndCurrentFull both groups. It returns true and raises
// `stored` only when a row was written.
bool AbsenceFeeBaseForm::gather_one(const std::string& azon, Date belep, Decimal besber1,
                                    int& stored) {
    const int year = today().year();
    // In 2017 an entry on 1 January 2017 makes an entrant and one on 31 December 2016 does not. An
    // empty entry date counts as an earlier entry.
    const bool entrant = !belep.empty() && belep >= Date(year, 1, 1);
    std::optional<FeeFigures> figures;
    store::Cursor matrix = env().cursor("matrix");
    store::Cursor a = env().cursor("atlag");
    const bool had = seek_averages_row(a, azon);
    if (entrant) {
        if (kind_ == FeeKind::PreviousFull) return false;
        if (had && kind_ == FeeKind::CurrentAdd) return false;
        store::Cursor ber = env().cursor("ber"), pot = env().cursor("potlek"),
                      tstb = env().cursor("tstb");
        figures = gather_fee_figures(ber, pot, tstb, matrix, azon, year, besber1);
    } else {
        if (kind_ == FeeKind::CurrentAdd || kind_ == FeeKind::CurrentFull || !previous_)
            return false;
        store::EarlierCursor ber = previous_->cursor("ber"), pot = previous_->cursor("potlek"),
                             tstb = previous_->cursor("tstb");
        // Last year's records are read with this year's item flags and contract wage; only the
        // pay, supplement and shift tables come from the earlier year.
        figures = gather_fee_figures(ber, pot, tstb, matrix, azon, year - 1, besber1);
    }
    // Nothing gathered: a new row is not made, an existing one keeps its values.
    if (figures->empty()) return false;
    // Each employee has a transaction of their own, so an error later in the run does not undo the
    // rows already committed.
    store::Transaction tx(env());
    if (!had) a.append({{"azon", azon}});
    // `rbsz` is not gathered and is left out here, so a percentage entered by hand survives a new
    // run.
    a.replace("tvtuo", figures->tvtuo);
    a.replace("tvtuosz", figures->tvtuosz);
    a.replace("tvmupsz", figures->tvmupsz);
    a.replace("tvdb", figures->tvdb);
    a.replace("tvora", figures->tvora);
    a.replace("tv01", figures->tv01);
    a.replace("tvtt", figures->tvtt);
    tx.commit();
    ++stored;
    return true;
}

void AbsenceFeeBaseForm::gather(Ui& ui) {
    const bool previous_kind =
        kind_ == FeeKind::PreviousFull || kind_ == FeeKind::PreviousAndCurrentFull;
    // Returns without leaving Gathering, so the user can choose the folder and press "c_ok" again.
    if (previous_kind && (folder_ == k_no_folder || !previous_)) {
        ui.message("HIBA", "Az előző évi könyvtár nincs kijelölve.");
        return;
    }
    // Firm codes are padded to their full width because they are matched as prefixes of `azon`: a
    // bare "1" would also take in the employees of firm "12".
    std::vector<std::string> firms;
    if (all_firms_) {
        if (ui.ask_three("INDULHAT?",
                         "A gyűjtésben valamennyi cége részt vesz!\n"
                         "Ha bármelyik cégben már módosította a\n"
                         "távolléti díjat, az felülíródik!") != platform::prompt::Answer::Yes) {
            mode_ = Mode::Idle;
            return;
        }
        // Only the firms the user may choose.
        for (const app::FirmChoice& f : app::choosable_firms(env(), app().session_user))
            firms.push_back(text::pad_right(f.cazon, schema::k_cazon_width));
    } else {
        firms.push_back(text::pad_right(cazon(), schema::k_cazon_width));
    }
    // Passed by reference and raised after each commit, so the closing message gives the right
    // count even when an error ends the run early.
    int stored = 0;
    try {
        store::Cursor f = env().cursor("fotorzs");
        f.set_order("azon");
        struct Person {
            std::string azon;
            Date belep;
            Decimal besber1;
        };
        // The people are collected before any row is written; this gives the total for the
        // progress display and ends the walk over `fotorzs` before the transactions begin.
        std::vector<Person> people;
        for (f.go_top(); !f.eof(); f.skip()) {
            const std::string azon = f.str("azon");
            if (std::any_of(firms.begin(), firms.end(),
                            [&](const std::string& c) { return text::starts_with(azon, c); }))
                people.push_back({azon, f.date("belep"), f.num("besber1")});
        }
        long done = 0;
        for (const Person& p : people) {
            progress_ = text::trim_right(p.azon);
            ui.progress(progress_, ++done, static_cast<long>(people.size()));
            gather_one(p.azon, p.belep, p.besber1, stored);
        }
        ui.progress("", 0, 0);
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
    }
    progress_.clear();
    ui.message("MEGJEGYZÉS", "Gyűjtött tételek száma: " + std::to_string(stored));
    mode_ = Mode::Idle;
    // The run may have rewritten the current employee's row, so the form reads it again.
    read_row();
}

void AbsenceFeeBaseForm::inform(Ui& ui) {
    // The column definitions follow the order of `k_fee_fields`, so the two lists must change
    // together. A failed listing keeps `listed_` as it was, and "exbe" stays visible after an
    // earlier success.
    listed_ = list_averages({std::begin(k_fee_fields), std::end(k_fee_fields)},
                            {store::N("tulora", 10, 2), store::N("to_kie_psz", 10, 2),
                             store::N("musz_posz", 10, 2), store::N("db_ber", 10),
                             store::N("db_ora", 10, 2), store::N("alapber", 10),
                             store::N("telj_sz", 10, 2), store::N("potlek_sz", 10, 2)},
                            list_table(), "tvgy", ui) ||
              listed_;
}

// ---------------------------------------------------------------- tvdij

forms::Form AbsenceFeeDataForm::layout() const {
    forms::Page p("");
    p.add(forms::Grid{"adatok", {{"adat", "", 40}}});
    return forms::Form(k_form, "Távolléti dij számitásához szükséges adatok")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::of("c_exit")});
}

bool AbsenceFeeDataForm::start(Ui&) {
    // The bounds are loaded once at opening; an empty result does not stop the form, since start()
    // returns true regardless.
    months_.load(env(), cazon(), text::trim(evho()), today());
    return true;
}

} // namespace dax::timedata

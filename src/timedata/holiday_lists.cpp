/*
 * Fills a work table with one row per employee of the current firm, comparing the year's holiday
 * entitlement with the days taken, and prints it through the holiday form's print routine. One
 * class serves two lists: kind_ picks the table name, its columns, the code list, the leaver rule
 * and the final calculation. start() loads the selectable groups, the screen methods change the
 * grouping and the ticks, and build() reads both to decide who is listed. inform() builds before
 * it prints, and it also reveals the export button, which works on the same table.
 */
#include "timedata/holiday_lists.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"
#include "timedata/holiday_account.h"
#include "timedata/holiday_form.h"

namespace dax::timedata {

namespace store = platform::store;
using forms::Value;

// Splits the remaining days of somebody who entered during the year into an age part, a main part
// and a part for `marc`. The age part is koszab in proportion to the days from entry to year end.
// With koszab 10, entry on 1 July and year end 31 December, 10 * 183 / 365 rounds to 5; with
// megvan 12 that leaves 7 basic days, all in `am`.
Scheduling schedule_entrant(Date belep, Date year_end, Decimal koszab, Decimal megvan) {
    Scheduling s;
    const long xnap = year_end - belep;
    s.age_part = koszab.is_zero() ? Decimal(0) : (koszab * Decimal(xnap) / Decimal(365)).round();
    // Days already taken can push megvan below the age part; the floor keeps the basic part from
    // going negative.
    const Decimal basic = std::max(Decimal(0), megvan - s.age_part);
    // The comparison is strict, so an entry on 25 September itself still puts all basic days in
    // `am`. After that date at most one day stays in `am` and the rest goes to `marc`: 3 basic
    // days become 1 and 2, and 0 basic days become 0 and 0.
    if (belep > Date(belep.year(), 9, 25)) {
        s.am = std::min(Decimal(1), basic);
        s.marc = std::max(Decimal(0), basic - Decimal(1));
    } else {
        s.am = basic;
        s.marc = Decimal(0);
    }
    return s;
}

namespace {

// These texts are the stored values of the "csop" box. choices() spells them out again and edit()
// maps them back through this function, so a change here must be made in choices() as well.
const char* grouping_value(HolidayListForm::Grouping g) {
    switch (g) {
    case HolidayListForm::Grouping::EmploymentKind:
        return "FJ";
    case HolidayListForm::Grouping::CostPlace:
        return "KH";
    case HolidayListForm::Grouping::PayingPlace:
        return "FH";
    case HolidayListForm::Grouping::CollectionPlace:
        return "GYH";
    case HolidayListForm::Grouping::None:
        break;
    }
    return "ABC";
}

// The columns both lists share, in table order. `szev` goes in right after the name for the
// scheduling list alone, which is why the list is put together in two steps.
std::vector<store::FieldDef> firm_and_person_fields(bool scheduling) {
    using store::C;
    using store::N;
    std::vector<store::FieldDef> f = {C("cegnev", 40).cut(), C("azon", 15), C("dnev", 32).cut()};
    if (scheduling) f.push_back(N("szev", 4));
    for (auto x :
         {C("varos", 20).cut(), C("irsz", 4), C("utca", 20).cut(), C("adoig", 11),
          C("torzs", 9).cut(), C("kod", 7), C("megn", 20), C("ev", 4), C("nevind", 30).cut()})
        f.push_back(x);
    return f;
}

// Adds ki01 to ki12. build() composes the same names with the same zero padding, so the two must
// stay in step.
void add_months(std::vector<store::FieldDef>& f) {
    for (int m = 1; m <= 12; ++m)
        f.push_back(store::N((m < 10 ? "ki0" : "ki") + std::to_string(m), 2));
}

store::TableDef summary_table(std::string name) {
    auto f = firm_and_person_fields(false);
    f.push_back(store::N("napok", 3));
    add_months(f);
    f.push_back(store::N("kio", 3));
    f.push_back(store::N("kie", 4));
    // The `kod` tag sorts by group and then by name key. Without grouping, kod is blank in each
    // row, so the same tag yields plain name order.
    return {std::move(name), std::move(f), {{"azon", "azon"}, {"kod", "kod+nevind"}}};
}

// Here `napok` holds just the additional days summed in build(), whereas in the summary table the
// column of that name holds the whole entitlement.
store::TableDef scheduling_table(std::string name) {
    using store::N;
    auto f = firm_and_person_fields(true);
    f.push_back(store::D("belep"));
    for (auto x : {N("anap", 2), N("eletkor", 2), N("bcs", 2), N("eszab", 2), N("megvan", 3),
                   N("csa", 2), N("csk", 2), N("am", 3), N("km", 3), N("marc", 3), N("napok", 3)})
        f.push_back(x);
    add_months(f);
    f.push_back(store::C("jel", 1));
    f.push_back(N("kio", 3));
    f.push_back(N("kie", 4));
    return {std::move(name), std::move(f), {{"azon", "azon"}, {"kod", "kod+nevind"}}};
}

} // namespace

// The two kinds use different names, so building one list does not overwrite the other's table on
// the same workstation.
std::string HolidayListForm::table_name() const {
    return app::work_table_name(app().workstation, kind_ == Kind::Summary ? "K4L" : "k4te");
}

forms::Form HolidayListForm::layout() const {
    forms::Page p("");
    p.group("Kérem jelölje meg a lista rendezettségét!")
        .add(forms::ComboBox("csop", "", 16))
        .add(forms::Grid{"valaszt",
                         {{"kod", "Kód", 8},
                          {"megn", "Megn", 20},
                          {"jel", "Ok", 3, forms::BoxKind::Check, 0, true}}})
        .add(forms::Label("nev", ""));
    return forms::Form(kind_ == Kind::Summary ? "k4l" : "k4te", "Szabadság lista")
        .with_rights("K4L")
        .page(std::move(p))
        .with_context()
        .with_buttons({forms::Button::own("osszes", "Összes"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"), forms::Button::of("exbe"),
                       forms::Button::of("c_exit")});
}

bool HolidayListForm::start(platform::prompt::Ui&) {
    // The firm code is padded to its column width because it is compared below with the untrimmed
    // stored value.
    const std::string firm = text::pad_right(cazon(), schema::k_cazon_width);
    auto fill = [&](const char* table, bool by_firm, std::vector<Choice>& out) {
        store::Cursor c = env().cursor(table);
        c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip()) {
            // `fogjel` is read without this filter, so its entries are offered whatever the firm.
            if (by_firm && c.str("cazon") != firm) continue;
            // Codes are kept trimmed and unticked. build() trims the employee's code too before
            // looking it up here, otherwise the two would not match.
            out.push_back({text::trim_right(c.str("kod")), text::trim_right(c.str("megn")), false});
        }
    };
    fill("khelykod", true, cost_places_);
    fill("fogjel", false, kinds_);
    fill("fizhkod", true, paying_places_);
    fill("gyhely", true, collection_places_);
    select(nullptr);
    return true;
}

// None has no list of its own and would fall through to the collection places, so callers must
// rule it out first, as shown(), tick() and build() do.
std::vector<HolidayListForm::Choice>& HolidayListForm::grid_of(Grouping g) {
    switch (g) {
    case Grouping::EmploymentKind:
        return kinds_;
    case Grouping::CostPlace:
        return cost_places_;
    case Grouping::PayingPlace:
        return paying_places_;
    case Grouping::CollectionPlace:
    case Grouping::None:
        break;
    }
    return collection_places_;
}

// Null means name order, with nothing to tick; state(), grid_rows(), grid_value(), grid_edit() and
// press() rely on that.
std::vector<HolidayListForm::Choice>* HolidayListForm::shown() {
    return grouping_ == Grouping::None ? nullptr : &grid_of(grouping_);
}
const std::vector<HolidayListForm::Choice>* HolidayListForm::shown() const {
    // The cast does no harm because the non-const version just picks a member and changes nothing.
    return const_cast<HolidayListForm*>(this)->shown();
}

// Works on the given grouping even when it is not the one on screen. Each grouping keeps its own
// ticks, so switching back and forth loses none.
void HolidayListForm::tick(Grouping g, const std::string& kod, bool on) {
    if (g == Grouping::None) return;
    for (Choice& c : grid_of(g))
        if (c.kod == kod) c.jel = on;
}

Value HolidayListForm::value(const std::string& box) const {
    if (box == "csop") return std::string(grouping_value(grouping_));
    if (box == "nev") return running_key_;
    return std::string();
}

// A text that matches no grouping leaves the current one in place, yet the edit still counts as
// handled.
bool HolidayListForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    const auto* s = std::get_if<std::string>(&v);
    if (box != "csop" || !s) return false;
    for (Grouping g : {Grouping::None, Grouping::EmploymentKind, Grouping::CostPlace,
                       Grouping::PayingPlace, Grouping::CollectionPlace})
        if (*s == grouping_value(g)) grouping_ = g;
    return true;
}

std::vector<forms::Choice> HolidayListForm::choices(const std::string& box) const {
    if (box != "csop") return {};
    return {{"ABC", "Dolgozó ABC"},
            {"FJ", "Foglalk.jelleg"},
            {"KH", "Költséghely"},
            {"FH", "Fizetési hely"},
            {"GYH", "Gyűjtőhely"}};
}

forms::BoxState HolidayListForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "valaszt" || box == "osszes" || box == "c_megs") s.visible = shown() != nullptr;
    // The export button appears once inform() has built and printed a list.
    if (box == "exbe") s.visible = listed_;
    return s;
}

int HolidayListForm::grid_rows(const std::string& grid) const {
    const auto* g = shown();
    return grid == "valaszt" && g ? static_cast<int>(g->size()) : 0;
}

Value HolidayListForm::grid_value(const std::string& grid, int row,
                                  const std::string& column) const {
    const auto* g = shown();
    if (grid != "valaszt" || !g || row < 0 || row >= static_cast<int>(g->size()))
        return std::string();
    const Choice& c = (*g)[static_cast<std::size_t>(row)];
    if (column == "jel") return c.jel;
    return column == "kod" ? c.kod : c.megn;
}

bool HolidayListForm::grid_edit(const std::string& grid, int row, const std::string& column,
                                const Value& v, platform::prompt::Ui&) {
    auto* g = shown();
    const auto* b = std::get_if<bool>(&v);
    // The tick column is the one editable column; a wrong column, value type or row is refused
    // without a change.
    if (grid != "valaszt" || column != "jel" || !g || !b || row < 0 ||
        row >= static_cast<int>(g->size()))
        return false;
    (*g)[static_cast<std::size_t>(row)].jel = *b;
    return true;
}

void HolidayListForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "osszes" || button == "c_megs") {
        // Both buttons share the loop: the button's name decides whether the shown rows are ticked
        // or cleared, and the other groupings are not touched.
        if (auto* g = shown())
            for (Choice& c : *g)
                c.jel = button == "osszes";
    } else if (button == "c_info") {
        inform(ui);
    } else if (button == "exbe") {
        // Does nothing unless a copy dialog was set and this kind's work table exists.
        if (copy_dialog_ && env().has_work_table(table_name()))
            copy_dialog_(env(), forms::TableCopyRequest{table_name(), "XLS", 0, {}}, ui);
    } else {
        WorkingForm::press(button, ui);
    }
}

// Walks the employees once, filters them by firm, code, leaving date and ticked group, and writes
// a row for each one left. Returns the number of rows written.
long HolidayListForm::build(platform::prompt::Ui&) {
    const bool scheduling = kind_ == Kind::Scheduling;
    const std::string name = table_name();
    env().create_work_table(scheduling ? scheduling_table(name) : summary_table(name));
    const std::string firm = text::pad_right(cazon(), schema::k_cazon_width);
    const int year = working_year_of(evho(), app().fo_aktev);
    Date year_end = hvez().date("emax");
    // Without a closing date in the context row, the working year ends on 31 December.
    if (year_end.empty()) year_end = Date(year, 12, 31);

    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    ceg.seek_exact(firm);
    const std::string utca = text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) +
                             " " + text::trim(ceg.str("hazsz"));
    store::Cursor f = env().cursor("fotorzs");
    store::Cursor szabi = env().cursor("szabi");
    szabi.set_order("azon");
    store::Cursor ber = env().cursor("ber");
    ber.set_order("azon");
    store::Cursor w = env().cursor(name);
    const char* codes = scheduling ? k_scheduling_codes : k_summary_codes;
    long rows = 0;
    store::Transaction tx(env());
    for (f.go_top(); !f.eof(); f.skip()) {
        const std::string azon = f.str("azon");
        // The padded firm code matters here too: unpadded, firm "1" would also match employees of
        // firm "12".
        if (!text::starts_with(azon, firm)) continue;
        running_key_ = azon;
        if (!in_code_list(codes, f.str("alkmin"))) continue;
        const Date kilepdat = f.date("kilepdat");
        // Leavers have nothing left to schedule, so they are skipped here; the summary keeps them
        // and shows the leaving date after the name.
        if (scheduling && !kilepdat.empty()) continue;
        // The account key is the employee's key followed directly by the year, so azon must keep
        // its full stored width. The cursor has to stay on the record found, because the account
        // is read from it further down.
        const bool has_account = szabi.seek_exact(azon + std::to_string(year));
        // The month records: days taken by month, and the latest one's cost place.
        std::vector<std::pair<int, Decimal>> taken;
        std::string khely;
        // The records come in key order, so the last pass leaves the highest key's cost place in
        // khely.
        for (ber.seek(azon); !ber.eof() && text::starts_with(ber.str("azon"), azon); ber.skip()) {
            const std::string key = text::trim_right(ber.str("azon"));
            // The key's last two characters are the month: a key ending in "03" gives 3. They must
            // be digits, since std::stoi throws otherwise.
            taken.emplace_back(std::stoi(text::right(key, 2)),
                               ber.num("szabnap") + ber.num("tanszab"));
            khely = text::trim_right(ber.str("khely"));
        }
        // Either source is enough for a row: days taken without an account are still listed,
        // against an empty account.
        if (!has_account && taken.empty()) continue;
        std::string kod, megn;
        if (grouping_ != Grouping::None) {
            std::string group;
            switch (grouping_) {
            case Grouping::EmploymentKind:
                group = text::trim_right(f.str("fogjel1"));
                break;
            case Grouping::CostPlace:
                // The cost place comes from the month records, so an employee without any cannot
                // be grouped. The continue leaves the switch and moves on to the next employee.
                if (taken.empty()) continue;
                group = khely;
                break;
            case Grouping::PayingPlace:
                group = text::trim_right(f.str("fh"));
                break;
            default:
                group = text::trim_right(f.str("gyhely"));
                break;
            }
            const auto& choices = grid_of(grouping_);
            auto it = std::find_if(choices.begin(), choices.end(),
                                   [&](const Choice& c) { return c.kod == group; });
            // A code missing from the list is treated like an unticked one, so with nothing ticked
            // the table stays empty.
            if (it == choices.end() || !it->jel) continue;
            kod = it->kod;
            megn = it->megn;
        }
        const HolidayAccount a = has_account ? HolidayAccount::read(szabi) : HolidayAccount{};
        std::string dnev = text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
                           text::trim(f.str("dnev1")) + " " + f.str("dnev2");
        if (!scheduling && !kilepdat.empty())
            dnev = text::trim_right(dnev) + "(" + kilepdat.str() + ")";
        w.append_blank();
        w.replace("cegnev", ceg.str("nev"));
        w.replace("azon", azon);
        w.replace("dnev", dnev);
        w.replace("varos", ceg.str("varos"));
        w.replace("irsz", ceg.str("irsz"));
        w.replace("utca", utca);
        w.replace("adoig", ceg.str("adoig"));
        w.replace("torzs", ceg.str("torzs"));
        w.replace("kod", kod);
        w.replace("megn", megn);
        w.replace("ev", std::to_string(year));
        // This is the name key that the `kod` tag sorts by within a group.
        w.replace("nevind", f.str("szn") + f.str("nevind"));
        Decimal kio(0);
        for (const auto& [month, days] : taken) {
            // Such a month has no column, and its days stay out of the total as well.
            if (month < 1 || month > 12) continue;
            w.replace((month < 10 ? "ki0" : "ki") + std::to_string(month), days);
        }
        // Summing the stored columns rather than `taken` keeps the total equal to the months shown
        // in the row.
        for (int m = 1; m <= 12; ++m)
            kio += w.num((m < 10 ? "ki0" : "ki") + std::to_string(m));
        w.replace("kio", kio);
        if (!scheduling) {
            const Decimal napok = has_account ? a.entitlement() : Decimal(0);
            w.replace("napok", napok);
            // May be negative: 20 days due and 22 taken give -2.
            w.replace("kie", w.num("napok") - kio);
        } else {
            const Date belep = f.date("belep");
            const Decimal napok = a.szkorr + a.gyszab + a.beszab + a.muszab + a.egszab + a.atszab +
                                  a.taszab + a.poszab;
            const Decimal bcs = a.csszab + a.csszab1;
            // With alapszab 20, koszab 5, napok 3 and bcs 4 the entitlement is 24; after 10 days
            // taken, megvan is 14.
            const Decimal eszab = a.alapszab + a.koszab + napok - bcs;
            const Decimal megvan = eszab - kio;
            w.replace("szev", Decimal(f.date("szido").year()));
            w.replace("belep", belep);
            w.replace("anap", a.alapszab);
            w.replace("eletkor", a.koszab);
            w.replace("napok", napok);
            w.replace("bcs", bcs);
            w.replace("eszab", eszab);
            w.replace("megvan", megvan);
            // Only somebody who entered in the working year gets the split and the "*" mark; for
            // others the whole remainder goes into `am`.
            if (belep.year() != year) {
                w.replace("am", megvan);
            } else {
                const Scheduling s = schedule_entrant(belep, year_end, a.koszab, megvan);
                w.replace("csa", s.age_part);
                w.replace("csk", s.age_part);
                w.replace("km", s.age_part);
                w.replace("am", s.am);
                w.replace("marc", s.marc);
                w.replace("jel", "*");
            }
        }
        ++rows;
    }
    tx.commit();
    running_key_.clear();
    return rows;
}

// The row count is not needed here, as the print routine itself deals with an empty table. The
// "kod" tag passed on must exist in both table definitions.
void HolidayListForm::inform(platform::prompt::Ui& ui) {
    build(ui);
    listed_ = true;
    const bool summary = kind_ == Kind::Summary;
    print_holiday_table(app(), env(),
                        {host_.get(), reports_dir_, cazon(), text::trim_right(hvez().str("cegnev")),
                         evho(), today()},
                        summary ? "K4L" : "k4te", "kod", summary ? "k4l" : "k4te", ui);
}

} // namespace dax::timedata

// Page 2 of the monthly entry, "TÁVOLLÉTEK, NAP, ÓRA": the day and hour counters of the month's
// pay record, the month's absences (written at once), the year's absences in a drop-down, the
// yearly day map, and the way to the employee's work schedule.
#include <algorithm>
#include <string_view>

#include "core/text.h"
#include "forms/values.h"
#include "payroll/day_map.h"
#include "payroll/entry_pages.h"
#include "timedata/absences.h"
#include "timedata/schedule_month.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

inline constexpr const char* k_manual = "FIGYELEM! Kézi kitöltés. Ellenörizze!";
// The trailing space makes this starting caption differ from k_year_title, which a press of
// "rogzit" puts in its place. Visibility is tested only against k_record_caption, so both texts
// mean that the map button is shown.
inline constexpr const char* k_map_caption = "Éves távollétek ";
inline constexpr const char* k_record_caption = "Rögzités";
inline constexpr const char* k_year_title = "Éves távollétek";

// One counter box of the page. The name serves both as the box name and as the field name in the
// "ber" buffer, so value() and edit() need no mapping between them. The width also decides the
// decimals: layout() gives boxes of width 12 or more none and the others two.
struct Counter {
    const char* name;
    const char* caption;
    int max;   // a spinner from 0; -1: a number box without bounds
    bool flag; // a change by the clerk marks the month as filled by hand
    int width;
};
// The order here is the order on the page, and layout() starts the right-hand column at the entry
// named "etvfiz". Moving or renaming that entry moves or loses the column break. An empty caption
// leaves a box without its own text beside the captioned one before it.
constexpr Counter k_counters[] = {
    {"napiora", "Ledolg. napi óra", 24, false, 5},
    {"lednap", "Ledolgozott nap", 31, true, 6},
    {"ledora", "Ledolgozott óra", -1, true, 7},
    {"fizunn", "Fizetett ünnep", 5, true, 6},
    {"betegnap", "Betegnap", 366, true, 6},
    {"betegnapt", "", 366, true, 6},
    {"betszab", "Betegszab.", 31, true, 6},
    {"betszabt", "", 31, true, 6},
    {"szabnap", "Szabadság", 366, true, 6},
    {"szabnapt", "", 366, true, 6},
    {"tanszab", "Tanulmányi szab.", 31, true, 6},
    {"etvfiz", "Fiz.ünnepen beteg.", 31, true, 6},
    {"t_etvfiz", "Törv.távolét(T.dij)", 31, true, 6},
    {"etvnfiz", "Nem fiz.törv.távol", 500, true, 6},
    {"iglantv", "Igazolatlan távol.", 31, true, 6},
    {"telora", "Telj.béres óra", 500, true, 6},
    {"teltuo", "Telj.béres túlóra", 500, true, 6},
    {"berdb", "Darabbér", -1, false, 12},
    {"alloora", "Állásidő óra", 500, false, 6},
    {"allotuo", "Állás idő túlóra", 500, true, 6},
    {"alloft", "Állásidő bére", -1, false, 12},
    {"allotft", "Állásidő telj.bér", -1, false, 12},
    {"mozber", "Túlóra alapba számító mozgóbér", -1, false, 12},
};

// Returns nullptr for a box that is not a counter; value() and edit() use that to turn away other
// names before they touch the pay record.
const Counter* counter_of(const std::string& box) {
    for (const Counter& c : k_counters)
        if (box == c.name) return &c;
    return nullptr;
}

// Two-digit column names for the day map: day 9 gives "n09" and day 12 gives "n12". The layout,
// the cell values and the cell styles all compare against this result, so the three must keep
// using it.
std::string day_column(int day) {
    return (day < 10 ? "n0" : "n") + std::to_string(day);
}

} // namespace

// The class stands outside the unnamed namespaces because EntryForm names it as a friend in
// dax::payroll. Inside one it would be another class and lose access to the form's buffers, mode
// and employee.
class AbsencePage : public MonthPage {
public:
    using MonthPage::MonthPage;

    forms::Page layout() const override {
        forms::Page p("TÁVOLLÉTEK, NAP, ÓRA");
        using forms::BoxKind;
        // The absences stand first, the counters below them in two columns. The headings are
        // group captions: a wrapping text would make the page as tall as its lists would like.
        p.group("Távollétek adatai");
        p.add(forms::Grid{"tvok", {{"kod", "Kód", 3}, {"megn", "Megnevezés", 20}}});
        p.add(forms::Grid{"tavol",
                          {{"kod", "Kód", 3},
                           {"megn", "Megnevezés", 20},
                           {"tol", "Tól", 10, BoxKind::Date, 0, true},
                           {"ig", "Ig", 10, BoxKind::Date, 0, true},
                           {"nap", "Nap", 4, BoxKind::Number, 0, true},
                           {"ora", "Óra", 7, BoxKind::Number, 2, true}}});
        // One column for the month and then 31 day columns for every row, whatever the length of
        // the month. The headings are padded to the same width, " 1" becoming "  1" and so lining
        // up with " 12".
        forms::Grid map{"tapev", {{"evho", "Evho", 7}}};
        for (int d = 1; d <= 31; ++d)
            map.columns.push_back({day_column(d), (d < 10 ? " 0" : " ") + std::to_string(d), 3});
        p.add(map)
            .add(forms::Button::own("evtavg", k_map_caption))
            .add(forms::Button::own("rogzit", k_record_caption))
            .add(forms::Button::own("munkarend", "Munkarend megjelenítése"))
            .add(forms::ComboBox("evtav", "", 50))
            .add(forms::Label("kezi", k_manual));
        p.group("Havi munkanapok, munkaórák, távollétek összesített napokban");
        for (const Counter& c : k_counters) {
            // Worked time and the absences counted in working days on the left; those counted
            // in calendar days, performance wage and standby on the right.
            if (std::string_view(c.name) == "etvfiz") p.column_break();
            p.add(forms::NumBox(c.name, c.caption, c.width, c.width >= 12 ? 0 : 2));
        }
        return p;
    }

    Value value(const std::string& box) const override {
        if (box == "kezi") return std::string(manual() ? k_manual : "");
        if (box == "evtav") return std::string();
        if (!counter_of(box)) return std::string();
        const forms::RowBuffer& b = f_.buffers_.at("ber");
        const int r = f_.pay_row();
        // Without a pay record the box shows the blank value of the field's own type, so the name
        // must be a field of the "ber" buffer even then.
        return r < 0 ? blank_value(*b.def().field(box)) : b.get(r, box);
    }

    // A counter goes into the month's buffer, not to the store, so it waits for the form's save or
    // cancel, unlike the absences in grid_edit(). False means that nothing was changed: unknown
    // box, no pay record, no number, or a number out of range.
    bool edit(const std::string& box, const Value& v, Ui&) override {
        if (box == "evtav") return true; // choosing a line of the year's absences does nothing
        const Counter* c = counter_of(box);
        const int r = f_.pay_row();
        if (!c || r < 0) return false;
        const auto n = forms::number_of(v);
        if (!n) return false;
        // Both bounds are allowed: "lednap" takes 0 and 31 but refuses 32. With a max of -1, as
        // for "ledora", there is no check at all and negative numbers pass too.
        if (c->max >= 0 && (*n < Decimal(0) || *n > Decimal(c->max))) return false;
        forms::RowBuffer& ber = f_.buffers_.at("ber");
        ber.set(r, box, *n);
        // Sets the mark that manual() reads, which brings up the warning label. Counters without
        // the flag, such as "napiora" or "berdb", leave the mark as it was.
        if (c->flag) ber.set(r, "ber22", Decimal(1)); // kezi1
        if (f_.mode_ == EntryForm::Mode::Browse) f_.enter(EntryForm::Tavollet);
        return true;
    }

    void state(const std::string& box, forms::BoxState& s) const override {
        if (box == "kezi") s.visible = manual();
        if (box == "tvok") s.visible = codes_shown_;
        if (box == "tavol") s.visible = !map_shown_;
        if (box == "tapev") s.visible = map_shown_;
        // The button beside the grids shows its caption: "Rögzités" stays when the form hides
        // the map for another reason, and a press then only gives the caption back.
        if (box == "evtavg") s.visible = caption_ != k_record_caption;
        if (box == "rogzit") s.visible = caption_ == k_record_caption;
    }

    std::vector<forms::Choice> choices(const std::string& box) const override {
        if (box != "evtav") return {};
        // Built again each time the list is asked for: every absence of the year once.
        std::vector<forms::Choice> c{{"", k_year_title}};
        if (f_.employee_.empty()) return c;
        // The year comes from the form's current date, and from fo_aktev when that is empty.
        // tapevup1() chooses its year the same way, so the list and the map speak of the same
        // year.
        const int year = f_.today().empty() ? f_.app().fo_aktev : f_.today().year();
        store::Cursor t = f_.env().cursor("tavol");
        t.set_order("azon");
        // The key of an absence is the employee key followed by the month, so in "azon" order an
        // employee's rows stand together and the loop may stop at the first key that does not
        // start with employee_.
        for (bool on = t.seek(f_.employee_);
             on && !t.eof() && text::starts_with(t.str("azon"), f_.employee_); t.skip()) {
            const Date tol = t.date("tol");
            // The start date alone decides the year. An absence from 28 December 2023 to 3 January
            // 2024 is listed under 2023 and not under 2024; a row whose start is still empty is
            // left out.
            if (tol.empty() || tol.year() != year) continue;
            c.push_back({std::to_string(t.recno()),
                         tol.str() + "-" + t.date("ig").str() + " " + text::trim(t.str("megn")) +
                             " (" + std::to_string(t.num("nap").to_int()) + ")"});
        }
        return c;
    }

    int grid_rows(const std::string& grid) const override {
        if (grid == "tvok") return codes_shown_ ? static_cast<int>(codes().size()) : 0;
        if (grid == "tavol") return static_cast<int>(rows_.size());
        if (grid == "tapev") return map_shown_ ? static_cast<int>(map_.size()) : 0;
        return 0;
    }

    Value grid_value(const std::string& grid, int row, const std::string& column) const override {
        if (row < 0) return std::string();
        const auto i = static_cast<std::size_t>(row);
        if (grid == "tvok") {
            const auto& c = codes();
            if (i >= c.size()) return std::string();
            return column == "kod" ? c[i].value : c[i].caption;
        }
        if (grid == "tavol" && i < rows_.size()) {
            const timedata::AbsenceRow& a = rows_[i];
            if (column == "kod") return a.kod;
            if (column == "megn") return a.megn;
            if (column == "tol") return a.tol;
            if (column == "ig") return a.ig;
            if (column == "nap") return a.nap;
            if (column == "ora") return a.ora;
        }
        if (grid == "tapev" && i < map_.size()) {
            const DayMapRow& m = map_[i];
            // Puts a point after the year, so "202403" is shown as "2024.03". The value must have
            // at least four characters, since substr(4) throws on a shorter one.
            if (column == "evho") return m.evho.substr(0, 4) + "." + m.evho.substr(4);
            for (int d = 1; d <= 31; ++d)
                if (column == day_column(d)) return m.days[static_cast<std::size_t>(d - 1)];
        }
        return std::string();
    }

    // The current absence is remembered by record number, not by row, so it stays the same record
    // when reload() changes the order or the number of rows. -1 means no current row.
    int grid_current(const std::string& grid) const override {
        if (grid != "tavol") return -1;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].recno == current_) return static_cast<int>(i);
        return -1;
    }

    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override {
        forms::CellStyle st;
        if (grid != "tapev" || row < 0 || row >= static_cast<int>(map_.size())) return st;
        const DayMapRow& m = map_[static_cast<std::size_t>(row)];
        for (int d = 1; d <= 31; ++d)
            if (column == day_column(d)) {
                // The background follows from the content of the cell, while the text colour
                // follows from the month and the day number, so a day can stand out even when its
                // cell is empty.
                st.background = bcolor1(m.days[static_cast<std::size_t>(d - 1)]);
                st.foreground = fcolor1(m.evho, d);
            }
        return st;
    }

    void grid_select(const std::string& grid, int row, Ui&) override {
        if (grid == "tavol" && row >= 0 && row < static_cast<int>(rows_.size()))
            current_ = rows_[static_cast<std::size_t>(row)].recno;
        // Choosing a code adds an absence at once. add_absence() then hides the code list, so a
        // further one needs enter() again.
        if (grid == "tvok" && codes_shown_ && row >= 0 && row < static_cast<int>(codes().size()))
            add_absence(codes()[static_cast<std::size_t>(row)]);
    }

    // Entering a "Tól" or "Ig" cell starts the entry of the page.
    void grid_entered(const std::string& grid, int row, const std::string& column, Ui&) override {
        if (grid != "tavol" || row < 0 || row >= static_cast<int>(rows_.size())) return;
        if ((column == "tol" || column == "ig") && f_.mode_ == EntryForm::Mode::Browse)
            f_.enter(EntryForm::Tavollet);
    }

    bool grid_edit(const std::string& grid, int row, const std::string& column, const Value& v,
                   Ui& ui) override {
        if (grid != "tavol" || row < 0 || row >= static_cast<int>(rows_.size())) return false;
        // This reference points into rows_, which reload() fills anew; it must not be used after
        // that call.
        timedata::AbsenceRow& a = rows_[static_cast<std::size_t>(row)];
        current_ = a.recno;
        // The new value and the day and hour counts made from it are stored together by the one
        // commit below. The refusals on the way return before any replace of their own.
        store::Transaction tx(f_.env());
        store::Cursor t = f_.env().cursor("tavol");
        t.go(a.recno);
        if (t.eof()) return false;
        if (column == "tol" || column == "ig") {
            t.replace(column, forms::date_of(v));
            if (f_.mode_ == EntryForm::Mode::Browse) f_.enter(EntryForm::Tavollet);
            // The count reads both dates back through the same cursor, so it has to follow the
            // replace. It runs when "Ig" is set, not when "Tól" is; numbers typed into "nap" or
            // "ora" stand until "Ig" is set again.
            if (column == "ig") count(t, ui);
        } else if (column == "nap" || column == "ora") {
            const auto n = forms::number_of(v);
            if (!n) return false;
            t.replace(column, *n);
        } else {
            return false;
        }
        tx.commit();
        reload();
        return true;
    }

    void press(const std::string& button, Ui& ui) override {
        if (button == "evtavg") {
            tapevup1(ui);
            caption_ = k_record_caption;
        } else if (button == "rogzit") {
            map_shown_ = false;
            caption_ = k_year_title;
        } else if (button == "munkarend") {
            f_.open_dialog("rog3", ui);
        }
    }

    void opened(Ui&) override { reload(); }

    // Opens the code list, from which grid_select() adds the new absence; no record is made until
    // a code is chosen.
    void enter(Ui&) override {
        codes_shown_ = true;
        f_.enter(EntryForm::Tavollet);
    }

    void remove(Ui& ui) override {
        // The rows are read again first, so that the question and the deletion concern a record
        // found in the store now and not one from an older list.
        reload();
        const auto i = grid_current("tavol");
        if (i < 0 || f_.employee_.empty() ||
            !text::starts_with(rows_[static_cast<std::size_t>(i)].azon, f_.employee_)) {
            ui.message("HIBA", "Nincs kijelölve.");
            return;
        }
        const timedata::AbsenceRow& a = rows_[static_cast<std::size_t>(i)];
        if (!ui.ask(text::trim(a.megn), "Törölhető?")) return;
        {
            store::Transaction tx(f_.env());
            store::Cursor t = f_.env().cursor("tavol");
            t.go(a.recno);
            if (!t.eof()) t.del();
            tx.commit();
        }
        current_ = 0;
        f_.browse();
    }

    // Closes the code list and the day map but leaves caption_ alone; state() tells what this
    // means for the buttons.
    void reset() override {
        codes_shown_ = false;
        map_shown_ = false;
        reload();
    }

    // Needs the employee cursor on the shown employee, as the tax number is read from it. The map
    // is built first and then read for display; the result of the build is used here only for its
    // overlap flag. The map is shown even when absences overlap, with the message coming after it.
    void tapevup1(Ui& ui) {
        if (f_.employee_.empty() || !f_.fotorzs_ || f_.fotorzs_->eof()) return;
        const std::string adosz = f_.fotorzs_->str("adosz");
        const int year = f_.today().empty() ? f_.app().fo_aktev : f_.today().year();
        const bool tbkif = ceg_logical("tbkif");
        const DayMap built =
            build_day_map(f_.env(), text::trim_right(f_.cazon()), adosz, year, tbkif);
        map_ = read_day_map(f_.env(), text::trim_right(f_.cazon()), adosz);
        map_shown_ = true;
        if (built.overlap) ui.message("HIBA", "Hibás távollét(ek),átfedés!");
    }

    bool map_shown() const { return map_shown_; }
    const std::string& caption() const { return caption_; }

private:
    bool manual() const {
        const int r = f_.pay_row();
        return r >= 0 && f_.buffers_.at("ber").num(r, "ber22") == Decimal(1);
    }

    // A firm that is not found counts as false, the same as a field that is not set.
    bool ceg_logical(const char* field) const {
        store::Cursor c = f_.env().cursor("ceg");
        c.set_order("cazon");
        return c.seek_exact(text::trim_right(f_.cazon())) && c.logical(field);
    }

    // The codes are read on the first call and kept as long as the page object lives, so repeated
    // grid calls do not go to the store. The member is mutable because const methods fill it.
    const std::vector<forms::Choice>& codes() const {
        if (!codes_) {
            codes_.emplace();
            store::Cursor k = f_.env().cursor("tvok");
            k.set_order("kod");
            for (k.go_top(); !k.eof(); k.skip())
                codes_->push_back({text::trim(k.str("kod")), text::trim(k.str("megn"))});
        }
        return *codes_;
    }

    void reload() {
        rows_.clear();
        if (f_.employee_.empty()) {
            current_ = 0;
            return;
        }
        rows_ = timedata::month_absences(f_.env(), f_.month_key());
        // The grid keeps its current row; otherwise the first one is current.
        if (std::none_of(rows_.begin(), rows_.end(),
                         [&](const timedata::AbsenceRow& a) { return a.recno == current_; }))
            current_ = rows_.empty() ? 0 : rows_.front().recno;
    }

    // The new record gets only its key, code and name; the dates, days and hours follow through
    // grid_edit(). Its key is month_key(), by which reload() finds it, and its record number
    // becomes current so that the new row is selected.
    void add_absence(const forms::Choice& code) {
        if (f_.employee_.empty()) return;
        store::Transaction tx(f_.env());
        store::Cursor t = f_.env().cursor("tavol");
        t.append({{"azon", f_.month_key()}, {"kod", code.value}, {"megn", code.caption}});
        current_ = t.recno();
        tx.commit();
        codes_shown_ = false;
        reload();
    }

    // The days and hours of the row from its period (tavnap, tavora).
    void count(store::Cursor& t, Ui& ui) {
        const Date tol = t.date("tol"), ig = t.date("ig");
        if (tol.empty() || ig.empty()) return;
        const std::string tipus = text::trim(f_.fotorzs_->str("tipus"));
        const timedata::ScheduleMonth schedule =
            timedata::schedule_month(f_.env(), tipus, tol.month());
        const timedata::AbsenceCode code =
            timedata::absence_code(f_.env(), text::trim(t.str("kod")));
        const std::string unnep = f_.kkonst_str("unnep");
        const int ref = timedata::year_month(tol);
        const int nap = timedata::tavnap(tol, ig, code, schedule, unnep, ref, ui);
        const int r = f_.pay_row();
        // The daily hours come from the pay record in the buffer, so a change not yet saved
        // already counts. Without a pay record, or without a "tkieg" row for the weekly hours,
        // zero is passed on.
        const Decimal napiora = r < 0 ? Decimal(0) : f_.buffers_.at("ber").num(r, "napiora");
        const forms::RowBuffer& tk = f_.buffers_.at("tkieg");
        const Decimal heti = tk.first() < 0 ? Decimal(0) : tk.num(tk.first(), "hetiido");
        t.replace("nap", Decimal(nap));
        // The hours are worked out from the day count just found, so tavnap() has to come before
        // tavora().
        t.replace("ora", timedata::tavora(tol, ig, Decimal(nap), code, schedule, unnep, ref,
                                          napiora, heti));
    }

    std::vector<timedata::AbsenceRow> rows_;
    std::int64_t current_ = 0;
    bool codes_shown_ = false;
    bool map_shown_ = false;
    std::string caption_ = k_map_caption;
    std::vector<DayMapRow> map_;
    mutable std::optional<std::vector<forms::Choice>> codes_;
};

std::unique_ptr<MonthPage> make_absence_page(EntryForm& f) {
    return std::make_unique<AbsencePage>(f);
}

namespace {
AbsencePage& absence_page(const std::vector<std::unique_ptr<MonthPage>>& pages) {
    // The cast is not checked: it holds only while the page at index Tavollet, which is 1, is the
    // one made by make_absence_page(). pages_ must be filled before any of the three methods below
    // is called.
    return static_cast<AbsencePage&>(*pages[EntryForm::Tavollet]);
}
} // namespace

void EntryForm::tapevup1(Ui& ui) {
    absence_page(pages_).tapevup1(ui);
}

bool EntryForm::day_map_shown() const {
    return absence_page(pages_).map_shown();
}

std::string EntryForm::day_map_caption() const {
    return absence_page(pages_).caption();
}

} // namespace dax::payroll

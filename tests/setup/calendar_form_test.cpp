/*
 * Drives the calendar form over the delivered calendar of 2017 and checks what it stores in
 * napfej, with one row per calendar type, and in naptar, with a row per month holding day hours,
 * day kinds and totals. The tests prepare rows through cursors, act on the form, then read the
 * rows back through new cursors, so they see the stored state and not the form's. A month with its
 * own schedule is edited in a day panel, and write_panel turns the days into fields and totals.
 * New types, deletions and renames wait for c_ok, while edits in the month grid survive a cancel.
 */
#include "setup/calendar_form.h"

#include <gtest/gtest.h>

#include "core/hours.h"
#include "core/text.h"
#include "schema/delivered.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using dax::setup::CalendarForm;
using dax::setup::DayKind;
using dax::setup::DayPanel;
namespace store = dax::platform::store;
using Mode = CalendarForm::Mode;

class Calendar : public dax::setup::testing::DataDir {
protected:
    Calendar() {
        schema::load_delivered(*db_, {"napfej", "naptar"}, schema::delivered_dir());
        add_hvez("ABC");
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        // Puts the firm in March 2017, the month whose weekdays the panel tests count on.
        h.replace("evho", "201703");
    }
    std::unique_ptr<CalendarForm> open() {
        auto f = std::make_unique<CalendarForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The stored month row of a type, as another workstation reads it.
    store::Cursor month_row(const std::string& tipus, int month) {
        store::Cursor c = db_->cursor("naptar");
        c.set_order("tipus");
        const std::string ho = (month < 10 ? "0" : "") + std::to_string(month);
        // The key is the type padded to 15 characters and then a two-digit month: ALAP, eleven
        // spaces, 03. Without the padding or the leading zero the exact search would miss.
        EXPECT_TRUE(c.seek_exact(text::pad_right(tipus, 15) + ho)) << tipus << ho;
        return c;
    }
    // Adds the type's header row alone. A test that needs its months has to append them to naptar
    // itself.
    void add_type(const std::string& tipus) {
        store::Cursor h = db_->cursor("napfej");
        h.append_blank();
        h.replace("tipus", tipus);
    }
    // Opens the form on a March of the official calendar with its own schedule switched on.
    std::unique_ptr<CalendarForm> open_on_march(bool clear_days) {
        store::Cursor c = month_row("ALAP", 3);
        // The day panel shows for a month that has this flag set, so it is stored before the form
        // opens and reads the row.
        c.replace("elter", true);
        if (clear_days)
            for (int d = 1; d <= 31; ++d) {
                // Zero in both the hours and the kind of every day is what makes the month count
                // as empty when the form loads it.
                c.replace(setup::ora_field(d), 0);
                c.replace(setup::jel_field(d), 0);
            }
        auto f = open();
        f->grid_select("honapok", 2, ui_);
        EXPECT_EQ(f->current_month(), 3);
        EXPECT_TRUE(f->panel_visible());
        return f;
    }
};

TEST_F(Calendar, DeliveredOfficialCalendarIsRecordsOneToTwelveAndAddsUp) {
    store::Cursor c = db_->cursor("naptar");
    Decimal days, hours;
    for (int m = 1; m <= 12; ++m) {
        // No order is set on this cursor, so go reaches the records by number: the official
        // calendar must be the first twelve, January to December.
        c.go(m);
        ASSERT_EQ(text::trim_right(c.str("tipus")), "ALAP");
        EXPECT_EQ(c.str("ho"), (m < 10 ? "0" : "") + std::to_string(m));
        EXPECT_EQ(c.str("honap"), text::pad_right(setup::honap_name(m), 10));
        // Every month's counts are what its days say.
        const DayPanel p = DayPanel::load(c, 2017, m);
        const auto t = p.totals();
        EXPECT_EQ(t.mnap, c.num("mnap")) << m;
        EXPECT_EQ(t.unnep, c.num("unnep")) << m;
        EXPECT_EQ(t.orak, c.num("orak")) << m;
        EXPECT_EQ(c.num("orak"), c.num("mnap") * Decimal(8)) << m;
        days += c.num("mnap");
        hours += c.num("orak");
    }
    // The two totals agree through the eight-hour day: 251 * 8 = 2008.
    EXPECT_EQ(days, Decimal(251));
    EXPECT_EQ(hours, Decimal(2008));
    c.go(4);
    // April 2017 has 20 weekdays. Good Friday on the 14th and Easter Monday on the 17th are paid
    // holidays, which leaves 18 working days.
    EXPECT_EQ(c.num("mnap"), Decimal(18));
    EXPECT_EQ(c.num("unnep"), Decimal(2));
    EXPECT_EQ(c.num("jel14"), Decimal(3)); // Good Friday
    EXPECT_EQ(c.num("jel16"), Decimal(2)); // Easter Sunday is a rest day
}

TEST_F(Calendar, PanelCellsStartOnTheFirstsWeekday) {
    store::Cursor c = month_row("ALAP", 3);
    const DayPanel march = DayPanel::load(c, 2017, 3); // a Wednesday
    // Cells count from 1 in weeks that begin on Monday. A month starting on Wednesday is shifted
    // by two, so the 31st is in cell 33; one starting on Sunday is shifted by six and reaches cell
    // 37. Cells outside the month give day 0.
    EXPECT_EQ(march.cell_of_day(1), 3);
    EXPECT_EQ(march.cell_of_day(31), 33);
    for (int cell : {1, 2, 34, 35, 36, 37})
        EXPECT_EQ(march.day_of_cell(cell), 0) << cell;
    EXPECT_EQ(march.day_of_cell(3), 1);
    const DayPanel january = DayPanel::load(month_row("ALAP", 1), 2017, 1); // a Sunday
    EXPECT_EQ(january.cell_of_day(1), 7);
    EXPECT_EQ(january.cell_of_day(31), 37);
}

TEST_F(Calendar, WritingThePanelCountsDaysAndConvertsHours) {
    auto f = open_on_march(true);
    // 20 days of 8.00, one of 7.30, two paid holidays, the rest rest days.
    int work = 0;
    for (int d = 1; d <= 31; ++d) {
        if (d == 15 || d == 16) {
            // The 15th and 16th are a Wednesday and a Thursday. March 2017 has 23 weekdays, so 21
            // remain for work, just what the loop asks for.
            f->set_day_kind(d, DayKind::Holiday);
        } else if (work < 21 && f->panel().cell_of_day(d) % 7 != 6 &&
                   f->panel().cell_of_day(d) % 7 != 0) {
            f->set_day_kind(d, DayKind::Work);
            // The kind is set first, because a day takes hours only while it is a working day. The
            // hours are typed as hours and minutes: 7.30 means seven and a half.
            ASSERT_TRUE(f->set_day_hours(d, Decimal::parse(work == 0 ? "7.30" : "8.00"), ui_));
            ++work;
        } else {
            f->set_day_kind(d, DayKind::Rest);
        }
    }
    ASSERT_EQ(work, 21);
    f->write_panel(ui_);
    EXPECT_TRUE(ui_.messages().empty());
    store::Cursor c = month_row("ALAP", 3);
    EXPECT_EQ(c.num("mnap"), Decimal(21));
    EXPECT_EQ(c.num("unnep"), Decimal(2));
    // Twenty days of 8 hours make 160, and 7.30 converts to 7.5. Adding the typed figures as plain
    // decimals would give 167.30.
    EXPECT_EQ(c.num("orak"), Decimal::parse("167.50"));
    EXPECT_EQ(c.num("jel15"), Decimal(3));
    EXPECT_EQ(c.num("ora15"), Decimal(0));
}

TEST_F(Calendar, EmptyMonthOpensWithSundaysAsRestDays) {
    auto f = open_on_march(true);
    for (int d : {5, 12, 19, 26})
        EXPECT_EQ(f->panel().kind(d), DayKind::Rest) << d;
    EXPECT_EQ(f->panel().kind(4), DayKind::Work); // a Saturday stays a working day
    // The default kinds become stored kinds with this call. The four Sundays leave 31 - 4 = 27
    // working days, and their hours stay 0 because nobody entered them.
    f->write_panel(ui_);
    store::Cursor c = month_row("ALAP", 3);
    EXPECT_EQ(c.num("jel05"), Decimal(2));
    EXPECT_EQ(c.num("jel04"), Decimal(1));
    EXPECT_EQ(c.num("mnap"), Decimal(27));
    EXPECT_EQ(c.num("unnep"), Decimal(0));
    EXPECT_EQ(c.num("orak"), Decimal(0));
}

TEST_F(Calendar, MinutesOfSixtyOrMoreAreRefused) {
    auto f = open_on_march(false);
    // 7.75 would mean 75 minutes. The refused value changes nothing, so the day keeps its 8 hours.
    EXPECT_FALSE(f->set_day_hours(1, Decimal::parse("7.75"), ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(f->panel().hours(1), Decimal(8));
    // Rest days and paid holidays take no hours; quick entry puts the last accepted value.
    EXPECT_FALSE(f->set_day_hours(4, Decimal(8), ui_));
    // 6.15 is six hours and a quarter. The panel keeps it as typed, and the click below copies
    // that same figure into the 2nd.
    ASSERT_TRUE(f->set_day_hours(1, Decimal::parse("6.15"), ui_));
    f->click_hours(2);
    EXPECT_EQ(f->panel().hours(2), Decimal::parse("6.15"));
    // The 15th is a paid holiday in the delivered calendar, so the click leaves its hours at 0.
    f->click_hours(15);
    EXPECT_EQ(f->panel().hours(15), Decimal(0));
}

// What the form's day panel shows of March 2017 cell by cell, and what its clicks do: a click
// on a day number gives the day the chosen kind, a click on a working day's hours puts the
// last hours left in a cell into it.
TEST_F(Calendar, DayPanelCellsShowTheMonthByWeekdays) {
    auto f = open_on_march(true);
    // The form counts panel cells from 0, while DayPanel counts from 1. Wednesday the 1st is
    // therefore index 2 here and cell 3 there, and a day's index in this month is the day plus
    // one.
    for (int cell : {0, 1, 33, 34, 35, 36})
        EXPECT_FALSE(f->panel_cell("napok", cell).visible) << cell;
    const auto first = f->panel_cell("napok", 2); // Wednesday the 1st
    EXPECT_TRUE(first.visible);
    EXPECT_EQ(first.caption, "1");
    EXPECT_EQ(first.colour, forms::colours::blue);
    EXPECT_TRUE(first.editable);
    EXPECT_EQ(f->panel_cell("napok", 32).caption, "31");
    const auto sunday = f->panel_cell("napok", 6); // the 5th, a rest day in an empty month
    EXPECT_EQ(sunday.caption, "5");
    EXPECT_EQ(sunday.colour, forms::colours::rest_day);
    EXPECT_FALSE(sunday.editable);

    EXPECT_EQ(f->chosen_kind(), DayKind::Work);
    // The choice uses the same code that jel stores for a paid holiday, 3. It sets what the next
    // click on a day number will assign.
    ASSERT_TRUE(f->edit("napfajta", std::string("3"), ui_));
    f->panel_caption_clicked("napok", 16, ui_); // the 15th
    EXPECT_EQ(f->panel().kind(15), DayKind::Holiday);
    EXPECT_EQ(f->panel_cell("napok", 16).colour, forms::colours::paid_holiday);
    EXPECT_FALSE(f->panel_cell("napok", 16).editable);

    ASSERT_TRUE(f->panel_edit("napok", 2, Decimal::parse("7.30"), ui_));
    // Index 3 is the 2nd, which takes over the 7.30 just entered for the 1st.
    f->panel_box_clicked("napok", 3, ui_);
    EXPECT_EQ(f->panel_cell("napok", 3).value, forms::Value(Decimal::parse("7.30")));
    f->panel_box_clicked("napok", 16, ui_); // a paid holiday keeps 0
    EXPECT_EQ(f->panel().hours(15), Decimal(0));
    EXPECT_FALSE(f->panel_edit("napok", 2, Decimal::parse("7.75"), ui_));

    // a month without its own schedule shows no cells
    ASSERT_TRUE(f->grid_edit("honapok", 2, "elter", false, ui_));
    EXPECT_FALSE(f->panel_cell("napok", 2).visible);
    EXPECT_FALSE(f->state("napok").visible);
}

TEST_F(Calendar, OfficialCalendarCannotBeDeleted) {
    auto f = open();
    ASSERT_EQ(f->current_type(), "ALAP");
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{": A hivatalos naptár nem törölhető."});
    // The refusal comes at the button itself, and the form never enters the deletion mode.
    EXPECT_EQ(f->mode(), Mode::Browse);
}

TEST_F(Calendar, NewTypeCopiesAlapCountsWithoutDayHours) {
    // A second type beginning with ALA, so that the search further down has to choose between two
    // matches.
    add_type("ALAP2");
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->state("kodbox").visible);
    // The code is turned into capitals. AL begins the codes of two existing types but equals
    // neither, so it is accepted as new.
    ASSERT_TRUE(f->edit("kodbox", std::string("al"), ui_)); // a prefix of an existing code
    EXPECT_EQ(f->mode(), Mode::NewType);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
    ASSERT_TRUE(f->edit("megn", std::string("Két műszak"), ui_));
    EXPECT_EQ(count("naptar"), 12); // nothing is written before Ok
    f->press("c_ok", ui_);
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(f->current_type(), "AL");
    // Twelve rows of ALAP and twelve of AL: the type ALAP2 was added without months and gets none
    // here.
    EXPECT_EQ(count("naptar"), 24);
    for (int m = 1; m <= 12; ++m) {
        store::Cursor c = month_row("AL", m);
        store::Cursor a = month_row("ALAP", m);
        EXPECT_EQ(c.num("mnap"), a.num("mnap"));
        EXPECT_EQ(c.num("unnep"), a.num("unnep"));
        EXPECT_EQ(c.num("orak"), a.num("orak"));
        EXPECT_EQ(c.str("honap"), a.str("honap"));
        // The monthly totals are copied, but the own schedule stays off and the days are left at
        // 0.
        EXPECT_FALSE(c.logical("elter"));
        EXPECT_EQ(c.num("ora02"), Decimal(0));
        EXPECT_EQ(c.num("jel02"), Decimal(0));
    }
    store::Cursor h = db_->cursor("napfej");
    h.set_order("tipus");
    ASSERT_TRUE(h.seek_exact("AL"));
    EXPECT_EQ(text::trim_right(h.str("megn")), "Két műszak");

    // Search by the two letters finds the first type that begins with them.
    f->press("c_keres", ui_);
    ASSERT_TRUE(f->edit("kodbox", std::string("ALA"), ui_));
    EXPECT_EQ(f->current_type(), "ALAP");
    f->press("c_keres", ui_);
    // A search without a match does not keep the current type: it reports and moves to the first
    // one, and AL sorts before ALAP.
    ASSERT_TRUE(f->edit("kodbox", std::string("XY"), ui_));
    EXPECT_EQ(ui_.last_text(), "Nincs ilyen tipus.");
    EXPECT_EQ(f->current_type(), "AL"); // the first type in code order
}

TEST_F(Calendar, ExistingCodeAndMegsemAddNothing) {
    auto f = open();
    f->press("c_belep", ui_);
    // Compared in capitals, this equals the existing ALAP. Unlike a mere prefix it is a duplicate,
    // and the adding ends with the message.
    ASSERT_TRUE(f->edit("kodbox", std::string("alap"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Már van ilyen tipus."});
    EXPECT_EQ(f->mode(), Mode::Browse);
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("kodbox", std::string("UJMT"), ui_));
    // Cancelling after the code was accepted must leave both tables as they were: one type and its
    // twelve months.
    f->press("c_megs", ui_);
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(count("napfej"), 1);
    EXPECT_EQ(count("naptar"), 12);
}

TEST_F(Calendar, TypeNamedByAnEmployeeIsNotDeleted) {
    for (const char* t : {"VEZ", "NEM"}) {
        add_type(t);
        store::Cursor c = db_->cursor("naptar");
        // Both types get a full set of months, so naptar holds 36 rows and a deletion can be seen
        // to take exactly twelve.
        for (int m = 1; m <= 12; ++m) {
            c.append_blank();
            c.replace("tipus", t);
            c.replace("ho", (m < 10 ? "0" : "") + std::to_string(m));
        }
    }
    store::Cursor e = db_->cursor("fotorzs");
    e.append_blank();
    e.replace("azon", "ABC000001");
    // This employee names VEZ, which blocks its deletion. Nobody names NEM, so that one may go.
    e.replace("tipus", "VEZ");

    auto f = open();
    f->press("c_keres", ui_);
    ASSERT_TRUE(f->edit("kodbox", std::string("VEZ"), ui_));
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.last_title(), "NEM TÖRÖLHETŐ");
    EXPECT_EQ(f->mode(), Mode::Browse);

    f->press("c_keres", ui_);
    ASSERT_TRUE(f->edit("kodbox", std::string("NEM"), ui_));
    // The answer is queued before the press, because the question is asked during it. A no leaves
    // the form browsing.
    ui_.answer(false);
    f->press("c_torol", ui_);
    EXPECT_EQ(f->mode(), Mode::Browse);
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(f->mode(), Mode::Deletion);
    EXPECT_EQ(ui_.log().back().title, "NEM");
    // A yes to the question just enters the deletion mode; the 36 rows are still there until c_ok
    // removes the type's months and its header row.
    EXPECT_EQ(count("naptar"), 36);
    f->press("c_ok", ui_);
    EXPECT_EQ(count("naptar"), 24);
    EXPECT_EQ(count("napfej"), 2);
    EXPECT_EQ(f->current_type(), "ALAP");
}

TEST_F(Calendar, GridEditsStayButNameWaitsForOk) {
    auto f = open();
    ASSERT_TRUE(f->grid_edit("honapok", 0, "mnap", Decimal(21), ui_));
    EXPECT_FALSE(f->grid_edit("honapok", 0, "unnep", Decimal(8), ui_));
    ASSERT_TRUE(f->edit("megn", std::string("Más név"), ui_));
    f->press("c_megs", ui_);
    // Cancelling does not take back the month grid's edit, while the name in the field returns to
    // the stored one.
    EXPECT_EQ(month_row("ALAP", 1).num("mnap"), Decimal(21));
    EXPECT_EQ(text::trim_right(std::get<std::string>(f->value("megn"))),
              "Hivatalos munkaügyi naptár");
    // The name is typed again because the cancel discarded it; this time c_ok stores it.
    ASSERT_TRUE(f->edit("megn", std::string("Más név"), ui_));
    f->press("c_ok", ui_);
    store::Cursor h = db_->cursor("napfej");
    h.go_top();
    EXPECT_EQ(text::trim_right(h.str("megn")), "Más név");
}

TEST_F(Calendar, OpeningNamesOfficialMonthsThatHaveNoName) {
    // The name is blanked before the form opens, since opening is what fills it in. The check
    // reads the table, so the name must be stored and not merely shown.
    month_row("ALAP", 5).replace("honap", "");
    auto f = open();
    EXPECT_EQ(text::trim_right(month_row("ALAP", 5).str("honap")), "Május");
}

} // namespace

/*
 * Exercises the work schedule types stored in the calendar table: creating them empty or from a
 * base, checking a month's totals, storing single cells, assigning a type to an employee and
 * deleting it. Each test queues its answers in the scripted prompt, calls one operation, then
 * compares the return value, the texts shown and the rows left in the database. The prompt's log
 * grows from call to call, so it is cleared wherever a later check must see only the next
 * operation's messages.
 */
#include "timedata/work_schedules.h"

#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "setup/calendar.h"
#include "timedata/schedule_month.h"

namespace dax::timedata {
namespace {

using testing::FormData;
namespace store = platform::store;
using Strings = std::vector<std::string>;

class WorkSchedules : public FormData {
protected:
    // Walks the whole table and counts the rows of one type; the stored name is padded, hence the
    // trim. A complete type gives 12, a deleted or unknown one 0.
    long months_of(const std::string& tipus) {
        long n = 0;
        store::Cursor c = db_->cursor("naptar");
        for (c.go_top(); !c.eof(); c.skip())
            if (text::trim_right(c.str("tipus")) == tipus) ++n;
        return n;
    }
    // Keeps only the questions of the log, in the order asked, each as "title: text"; messages are
    // left to ui_.messages().
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& e : ui_.log())
            if (e.kind == platform::prompt::ScriptedUi::Entry::Question)
                out.push_back(e.title + ": " + e.text);
        return out;
    }
    // Writes straight into the record, past the checks of store_schedule_cell, so a test can plant
    // hours such as 25 that a grid cell would refuse.
    void set_day(const std::string& tipus, int month, int day, const std::string& hours) {
        store::Cursor n = db_->cursor("naptar");
        n.set_order("tipus");
        // The index key is the type padded to 15 characters followed by the two-digit month: "B",
        // 14 blanks, then "03". Without the padding the exact seek would miss the record.
        ASSERT_TRUE(n.seek_exact(text::pad_right(tipus, 15) + (month < 10 ? "0" : "") +
                                 std::to_string(month)));
        n.replace(setup::ora_field(day), Decimal::parse(hours));
    }
};

TEST_F(WorkSchedules, NewEmptyTypeKeepsTheOfficialTotalsWithoutDayHours) {
    // The typed name is put in capitals and cut to the field's 15 characters, which is where
    // "MUSZAK-NEGYES-H" comes from.
    ui_.answer_input("muszak-negyes-hosszu-nev").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::nullopt));
    const std::string name = "MUSZAK-NEGYES-H";
    EXPECT_EQ(schedule_types(*db_), (Strings{"ALAP", name}));
    EXPECT_EQ(months_of(name), 12);
    const ScheduleMonth march = schedule_month(*db_, name, 3);
    EXPECT_EQ(march.mnap, Decimal(22));
    EXPECT_EQ(march.orak, Decimal(176));
    EXPECT_FALSE(march.elter);
    EXPECT_EQ(march.hours(1), Decimal(0));
    EXPECT_EQ(questions(), Strings{"LÉTREHOZHATÓ?: Ez a művelet még a dolgozóktól független\nAz új "
                                   "létrehozandó munkarend neve:MUSZAK-NEGYES-H\nÖrökités nincs."});
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});

    // Checked in March: both totals are offered at 0.00.
    ui_.clear();
    // A yes to the question writes the computed totals, so the 176 hours taken over at creation
    // become 0.
    ui_.answer(true);
    EXPECT_TRUE(check_schedule_month(*db_, ui_, name, 3));
    EXPECT_EQ(questions(), Strings{"03.HÓNAP ÖSSZEADHATÓ?:  Munkanap=22.00 Számitott=0.00\n "
                                   "Munkaóra=176.00 Számitott=0.00\nELTÉRÉS"});
    EXPECT_EQ(schedule_month(*db_, name, 3).orak, Decimal(0));
}

TEST_F(WorkSchedules, RefusedNamesWriteNothing) {
    // An input left without an answer and one of blanks only end the same way, with both messages.
    for (std::optional<std::string> answer : {std::optional<std::string>(), {"   "}}) {
        ui_.clear();
        ui_.answer_input(answer);
        EXPECT_FALSE(create_schedule_type(*db_, ui_, std::nullopt));
        EXPECT_EQ(ui_.messages(), (Strings{"HIBA: Ön nem adott meg tipus nevet",
                                           "HIBA: Ön nem adott meg új csoport nevet."}));
    }
    ui_.clear();
    // Lower case is enough to collide with ALAP, because the name is capitalised before it is
    // compared.
    ui_.answer_input("alap");
    EXPECT_FALSE(create_schedule_type(*db_, ui_, std::string("ALAP")));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: ALAP\nIlyen tipus már van a naptárban.\nEzen a "
                                      "néven nem lehet létrehozni."});
    ui_.clear();
    // An empty base differs from no base at all: the call ends with a single message, and no name
    // is queued for it.
    EXPECT_FALSE(create_schedule_type(*db_, ui_, std::string("")));
    EXPECT_EQ(ui_.messages().size(), 1u);
    ui_.answer_input("X").answer(false);
    EXPECT_FALSE(create_schedule_type(*db_, ui_, std::nullopt));
    EXPECT_EQ(months_of("X"), 0);
    EXPECT_EQ(schedule_types(*db_), Strings{"ALAP"});
}

TEST_F(WorkSchedules, InheritedTypeCopiesTheDayHoursWithEltérClear) {
    ui_.answer_input("B").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::nullopt));
    set_day("B", 7, 3, "7.30");
    ui_.answer_input("C").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::string("B")));
    EXPECT_EQ(schedule_month(*db_, "C", 7).hours(3), Decimal::parse("7.30"));
    // The same day of another month stays 0, so the copy goes month by month.
    EXPECT_EQ(schedule_month(*db_, "C", 3).hours(3), Decimal(0));
    EXPECT_EQ(months_of("C"), 12);
    EXPECT_EQ(questions().back(), "LÉTREHOZHATÓ?: Ez a művelet még a dolgozóktól független\nAz "
                                  "új létrehozandó munkarend neve:C\nAz örökitendő  bázis  "
                                  "megnevezése:B");
}

TEST_F(WorkSchedules, MonthCheckSumsHoursAndMinutesAndListsWrongDays) {
    ui_.answer_input("B").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::nullopt));
    for (int d = 1; d <= 20; ++d)
        set_day("B", 3, d, "7.30");
    // Two kinds of wrong day: 25 is more than a day holds, and 7.60 has 60 in its minutes part.
    // One message lists both, and the stored totals stay as they were.
    set_day("B", 3, 5, "25");
    set_day("B", 3, 6, "7.60");
    ui_.clear();
    EXPECT_FALSE(check_schedule_month(*db_, ui_, "B", 3));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: 05.napon=25.00 Hibás\n06.napon=7.60 Hibás"});
    EXPECT_EQ(schedule_month(*db_, "B", 3).mnap, Decimal(22));

    set_day("B", 3, 5, "7.30");
    set_day("B", 3, 6, "7.30");
    ui_.clear();
    ui_.answer(true);
    EXPECT_TRUE(check_schedule_month(*db_, ui_, "B", 3));
    const ScheduleMonth m = schedule_month(*db_, "B", 3);
    EXPECT_EQ(m.mnap, Decimal(20));
    // Minutes are carried at 60: 20 × 7 hours plus 20 × 30 minutes is 150 hours, where a plain
    // decimal sum of 7.30 would give 146.
    EXPECT_EQ(m.orak, Decimal(150)); // twenty days of 7 hours 30 minutes
    ui_.clear();
    EXPECT_FALSE(check_schedule_month(*db_, ui_, "B", 3)); // agree now: nothing shown
    EXPECT_TRUE(ui_.log().empty());

    // The official calendar adds one log entry; the unknown type after it adds none, so the size
    // is still 1 without a clear in between.
    EXPECT_FALSE(check_schedule_month(*db_, ui_, "ALAP", 3));
    EXPECT_EQ(ui_.log().size(), 1u);
    EXPECT_FALSE(check_schedule_month(*db_, ui_, "NINCS", 3));
    EXPECT_EQ(ui_.log().size(), 1u);
}

TEST_F(WorkSchedules, GridCellsRefuseWrongHoursAndTheOfficialCalendar) {
    ui_.answer_input("B").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::nullopt));
    ui_.clear();
    // Refused because 75 is no count of minutes, although 7.75 would pass as a decimal number of
    // hours; 7.45 below is accepted.
    EXPECT_FALSE(store_schedule_cell(*db_, ui_, "B", "03", "ora02", Decimal::parse("7.75")));
    EXPECT_FALSE(store_schedule_cell(*db_, ui_, "B", "03", "ora02", Decimal(25)));
    EXPECT_EQ(ui_.messages().size(), 2u);
    EXPECT_TRUE(store_schedule_cell(*db_, ui_, "B", "03", "ora02", Decimal::parse("7.45")));
    EXPECT_TRUE(store_schedule_cell(*db_, ui_, "B", "03", "elter", true));
    EXPECT_EQ(schedule_month(*db_, "B", 3).hours(2), Decimal::parse("7.45"));
    EXPECT_TRUE(schedule_month(*db_, "B", 3).elter);
    EXPECT_FALSE(store_schedule_cell(*db_, ui_, "ALAP", "03", "ora02", Decimal(1)));
    EXPECT_EQ(schedule_month(*db_, "ALAP", 3).hours(2), Decimal(8));
}

TEST_F(WorkSchedules, AssigningAndDeleting) {
    ui_.answer_input("B").answer(true);
    ASSERT_TRUE(create_schedule_type(*db_, ui_, std::nullopt));
    const std::string kata = add_employee("1", "Kiss");
    add_employee("7", "Zsák", {}, "XYZ");
    ui_.clear();
    EXPECT_FALSE(assign_schedule_type(*db_, ui_, kata, "ALAP"));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Kiss Anna\nJelenlegi  munkarend:ALAP\nCserélendő "
                                      "munkarend:ALAP\nA két munkarend azonos."});
    ui_.answer(true);
    EXPECT_TRUE(assign_schedule_type(*db_, ui_, kata, "B"));
    store::Cursor f = db_->cursor("fotorzs");
    // Records are numbered in the order they were added: 1 is Kiss, 2 is Zsák.
    f.go(1);
    EXPECT_EQ(text::trim_right(f.str("tipus")), "B");

    ui_.clear();
    EXPECT_FALSE(delete_schedule_type(*db_, ui_, "ALAP"));
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: A hivatalos naptár nem törölhető."});
    ui_.clear();
    EXPECT_FALSE(delete_schedule_type(*db_, ui_, ""));
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Nincs törlendő adat kiválasztva"});

    // Used by an employee of another firm.
    f.go(2);
    f.replace("tipus", "B");
    // Kiss goes back to ALAP, so only the employee of the other firm can block the deletion.
    f.go(1);
    f.replace("tipus", "ALAP");
    ui_.clear();
    ui_.answer(true);
    EXPECT_FALSE(delete_schedule_type(*db_, ui_, "B"));
    EXPECT_EQ(ui_.messages(),
              Strings{"KÖZLEMÉNY: Zsák Anna\nNem törölhető! Pl. a fenti dolgozónál aktiv."});
    EXPECT_EQ(months_of("B"), 12);

    f.go(2);
    f.replace("tipus", "ALAP");
    ui_.answer(true);
    EXPECT_TRUE(delete_schedule_type(*db_, ui_, "B"));
    EXPECT_EQ(months_of("B"), 0);
    EXPECT_EQ(schedule_types(*db_), Strings{"ALAP"});
    EXPECT_EQ(months_of("ALAP"), 12);
}

} // namespace
} // namespace dax::timedata

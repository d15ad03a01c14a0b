// The list skeleton through a small list of its own: the month bounds and checks, the employee
// and code ranges, the rights and year checks, the output and the work tables per workstation.
#include <gtest/gtest.h>

#include <fstream>

#include "app/rights.h"
#include "cards/list_form.h"
#include "list_fixture.h"
#include "payslips/monthly_list.h"

namespace dax::cards::testing {
namespace {

using store::C;

// Lists the employees of the range with their pay records of the chosen months.
class TryList : public ListForm {
public:
    // "PROBA" is the name under which the user's right is looked up; the rights test grants
    // exactly this one. "proba" is also the name of the report that the fixture writes.
    TryList(const forms::AppContext& app, ListOptions o)
        : ListForm(app, "proba", "Próba lista", "PROBA", std::move(o)) {}
    // Counts the runs that got past the form's checks; a refused run leaves it unchanged.
    int builds = 0;

protected:
    // The form calls this only once its own checks have passed, so the ranges and months can be
    // used here without testing them again.
    bool build(platform::prompt::Ui&) override {
        ++builds;
        // The code "TP" becomes "WGEP1TP" on workstation GEP1, which is the name the tests look
        // for.
        fill_work_table(
            {"TP", {C("azon", 15), C("dnev", 40), C("ho", 6)}, {{"azon", "azon"}}},
            [&](store::Cursor& w) {
                // Without employee orders in the options there is no range to walk, so the rows
                // come from the pay records; otherwise they come from the employees chosen.
                if (options().orders.empty()) {
                    store::Cursor b = env().cursor("ber");
                    for (b.go_top(); !b.eof(); b.skip()) {
                        // The pay record's key starts with the 15-character employee key, followed
                        // by six characters of year and month, such as "201705".
                        const std::string ho = b.str("azon").substr(15, 6);
                        // Both bounds are inclusive. Comparing as text is right because year and
                        // month have a fixed width: "201709" sorts before "201710".
                        if (ho >= from_key() && ho <= to_key() && pay_day_passes(b))
                            w.append({{"azon", b.str("azon").substr(0, 15)}, {"ho", ho}});
                    }
                    return;
                }
                store::Cursor f = env().cursor("fotorzs");
                // The range comes as record numbers, so the cursor jumps to each one, and the rows
                // are stored in the order of the range.
                for (std::int64_t rec : range_employees()) {
                    f.go(rec);
                    w.append({{"azon", f.str("azon")}, {"dnev", payslips::person_name(f)}});
                }
            });
        return true;
    }
    // These three must agree with the rest of the test: the table code with build(), the tag with
    // the index defined there, and the report name with the file the fixture writes.
    Output output() const override { return {"TP", "azon", "proba"}; }
};

class ListFormTest : public ListData {
public:
    // `reports_` is declared further down, yet it exists here, because members are initialised
    // before the constructor body runs. The report has a single column, the name.
    ListFormTest() {
        std::ofstream(reports_.path() / "proba.xml")
            << R"(<report name="proba" title="Próba" page="A4" font="DejaVu Sans" size="9">)"
               R"(<list><column heading="Név" width="60" expr="dnev"/></list></report>)";
    }
    // Does the work of open_list for TryList, but sets the test's own reports directory before
    // opening and lets a test expect a refusal. `host_` then belongs to the list opened last, and
    // messages already in `ui_` stay until a test clears them.
    std::unique_ptr<TryList> open(ListOptions o, bool expect_open = true) {
        auto f = std::make_unique<TryList>(app_, std::move(o));
        host_ = outputs(*f);
        f->set_reports_dir(reports_.path());
        EXPECT_EQ(f->open(ui_), expect_open) << ::testing::PrintToString(ui_.messages());
        return f;
    }
    // No tag is passed, so the names come in storage order and show the order in which the run
    // appended them.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& r : work_rows("TP", {"dnev"}))
            out.push_back(r[0]);
        return out;
    }
    dax::testing::TempDir reports_{"reports"};
};

// With records in months 3 and 6 the spinners run from 3 to 6. A working date in May starts them
// at 5, although May has no record, and one in August is pulled back to 6. A free choice runs from
// 1 to 12 and starts at 8.
TEST_F(ListFormTest, MonthBoundsAndTheirChecks) {
    struct Case {
        std::vector<int> months; // of the pay records
        Date today;
        MonthChoice choice;
        // `low` and `high` are the spinner's bounds; `start` is expected at both ends of the range
        // after opening.
        int low, high, start;
        int from, to; // chosen before the run (-1: as started)
        std::string message;
    };
    const Case cases[] = {
        {{},
         Date(2017, 5, 10),
         MonthChoice::Single,
         0,
         0,
         0,
         -1,
         -1,
         "NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"},
        {{},
         Date(2017, 5, 10),
         MonthChoice::Range,
         0,
         0,
         0,
         -1,
         -1,
         "NEM INDITHATÓ: Erre a cégre még nem volt számfejtés?!"},
        {{3, 6}, Date(2017, 5, 10), MonthChoice::Range, 3, 6, 5, -1, -1, ""},
        {{3, 6}, Date(2017, 8, 10), MonthChoice::Single, 3, 6, 6, -1, -1, ""},
        {{3, 6}, Date(2017, 5, 10), MonthChoice::Range, 3, 6, 5, 6, 4, "HIBA: Hibás választás."},
        {{3, 6}, Date(2017, 8, 10), MonthChoice::Free, 1, 12, 8, 5, 3, "HIBA: Hibás választás."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.months) + " " + c.today.str());
        // The cases share one database. Pay records left by the previous case would move the month
        // bounds, and a leftover work table would break the check that a refused run creates none.
        db_->exec("DELETE FROM ber");
        db_->drop_work_table("WGEP1TP");
        set_today(c.today);
        const std::string azon = employee("Kiss", "Anna");
        for (int m : c.months)
            pay(azon, m);
        ListOptions o;
        o.months = c.choice;
        auto f = open(o);
        // The single-month form has one spinner, "honap"; the other two choices have a pair, of
        // which the lower is read.
        const auto bounds = f->spin_bounds(c.choice == MonthChoice::Single ? "honap" : "tolho");
        ASSERT_TRUE(bounds);
        EXPECT_EQ(bounds->low, c.low);
        EXPECT_EQ(bounds->high, c.high);
        EXPECT_EQ(f->from_month(), c.start);
        EXPECT_EQ(f->to_month(), c.start);
        // A firm without payroll keeps its spinners at 0.
        f->edit("honap", Decimal(4), ui_);
        if (c.high == 0) {
            EXPECT_EQ(f->from_month(), 0);
        }
        if (c.from >= 0) f->edit("tolho", Decimal(c.from), ui_);
        if (c.to >= 0) f->edit("igho", Decimal(c.to), ui_);
        // Drops what the set-up and the edits have shown, so that the comparison below sees only
        // the messages of the run.
        ui_.clear();
        f->press("c_info", ui_);
        if (c.message.empty()) {
            // The number of builds is checked and not the rows, because a valid month may be
            // empty: the third case runs for May with records in March and June.
            EXPECT_EQ(f->builds, 1);
        } else {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.message});
            EXPECT_EQ(f->builds, 0);
            // The refusal has to come before the work table is touched, not only before the
            // report.
            EXPECT_FALSE(db_->has_work_table("WGEP1TP"));
        }
    }
}

// Both employees are paid in the starting month, so the pay day alone decides who is listed.
TEST_F(ListFormTest, PayDayRestrictsTheMonthRecords) {
    const std::string a = employee("Kiss", "Anna"), b = employee("Nagy", "Béla");
    pay(a, 5, {{"nap", Decimal(10)}});
    pay(b, 5, {{"nap", Decimal(5)}});
    auto f = open(ListOptions().single_month().with_pay_day());
    // A day beyond 31 is refused by the edit itself, not first by the run.
    EXPECT_FALSE(f->edit("fiznap", Decimal(32), ui_));
    ASSERT_TRUE(f->edit("fiznap", Decimal(10), ui_));
    f->press("c_info", ui_);
    EXPECT_EQ(work_rows("TP", {"azon"}), (std::vector<std::vector<std::string>>{{text::trim(a)}}));
    // Zero lifts the restriction, and the records of both pay days come back.
    f->edit("fiznap", Decimal(0), ui_);
    f->press("c_info", ui_);
    EXPECT_EQ(work_rows("TP", {"azon"}).size(), 2u);
}

TEST_F(ListFormTest, EmployeeRangeClicksAndWalk) {
    employee("Antal", "Anna");
    employee("Bodor", "Béla");
    employee("Csonka", "Cecil");
    employee("Kiss", "Anna");
    employee("Kiss", "Annamária");
    // A range left in the context row by an earlier list does not survive the set-up.
    set_hvez("tol", std::string(" ANTALANNA"));
    set_hvez("ig", std::string(" KISSANNA"));
    set_hvez("ordx", std::string("DNEV"));
    auto f = open(ListOptions().employee_range({Order::Name, Order::Key}));
    EXPECT_EQ(f->range().tol(), "");
    EXPECT_EQ(f->range().ig(), "");
    EXPECT_EQ(f->range().ordx(), "");
    f->grid_select("dolgozok", row_of(*f, "Antal"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Bodor"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Csonka"), ui_);
    // The first click sets the lower end and the second the upper one. The third finds both set
    // and starts a new range, so Csonka is the lower end and the upper one is empty again.
    EXPECT_EQ(f->range().tol(), " CSONKACECIL");
    EXPECT_EQ(f->range().ig(), "");

    // A to-employee sorting before the from-employee.
    f->grid_select("dolgozok", row_of(*f, "Antal"), ui_);
    ui_.clear();
    f->press("c_info", ui_);
    // The range now runs from Csonka to Antal, which is backwards in name order.
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    EXPECT_EQ(f->builds, 0);

    // The same employee at both ends takes every name that begins with its key.
    f->press("c_megs", ui_);
    f->grid_select("dolgozok", row_of(*f, "Kiss Anna"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Kiss Anna"), ui_);
    f->press("c_info", ui_);
    // " KISSANNA" is also the beginning of Annamária's key, so a range with the same key at both
    // ends yields two people.
    EXPECT_EQ(names(), (std::vector<std::string>{"Kiss Anna", "Kiss Annamária"}));

    // "Keres" with both keys set changes nothing.
    f->set_finder([](store::Cursor& c, const std::string&, platform::prompt::Ui&) {
        // This finder always lands on the first row. Had the search been allowed to set a key, the
        // lower end would no longer be Kiss Anna's.
        c.go_top();
        return true;
    });
    f->press("c_keres", ui_);
    EXPECT_EQ(f->range().tol(), " KISSANNA");
    EXPECT_EQ(f->range().ig(), " KISSANNA");

    // A change of order clears the range; the run then refuses.
    f->edit("rend", std::string("AZON"), ui_);
    // The keys belong to the order they were picked in: a name key would mean nothing among
    // employee keys.
    EXPECT_EQ(f->range().tol(), "");
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    // The refused run has left the previous table as it was.
    EXPECT_EQ(names(), (std::vector<std::string>{"Kiss Anna", "Kiss Annamária"}));
}

// Zöld is clicked before Antal, which would be backwards by name, but under this order the range
// is made of places, here 02 to 02. It takes in everyone at that place, sorted by name, and leaves
// out 01 and 03.
TEST_F(ListFormTest, CollectionPlaceRangeTakesThePlaceByName) {
    employee("Zöld", "Zoltán", {{"gyhely", std::string("02")}});
    employee("Antal", "Anna", {{"gyhely", std::string("02")}});
    employee("Bodor", "Béla", {{"gyhely", std::string("01")}});
    employee("Kiss", "Kata", {{"gyhely", std::string("03")}});
    auto f = open(ListOptions().employee_range(
        {{Order::Name, "ABC"}, {Order::CollectionPlace, "Gyűjtőhely"}}));
    f->edit("rend", std::string("GYHE"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Zöld"), ui_);
    f->grid_select("dolgozok", row_of(*f, "Antal"), ui_);
    EXPECT_EQ(f->range().ordx(), "GYHE");
    f->press("c_info", ui_);
    EXPECT_EQ(names(), (std::vector<std::string>{"Antal Anna", "Zöld Zoltán"}));
}

TEST_F(ListFormTest, CodeRangeClicksAndChecks) {
    for (const char* kod : {"10", "20", "30"})
        add("gyhely", {{"cazon", std::string(k_firm)},
                       {"kod", std::string(kod)},
                       {"megn", std::string("Hely ") + kod}});
    add("gyhely", {{"cazon", std::string("XYZ")}, {"kod", std::string("15")}});
    auto f = open(ListOptions().code_range("gyhely"));
    // The code of firm XYZ does not show, so the grid has three rows and the indices below stand
    // for 10, 20 and 30.
    ASSERT_EQ(f->grid_rows("kodok"), 3);
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.last_text(), "Hibás választás.");
    // Row 2 and then row 0 make a range from 30 to 10, which the run refuses.
    f->grid_select("kodok", 2, ui_);
    f->grid_select("kodok", 0, ui_);
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    f->grid_select("kodok", 1, ui_); // a third click starts again
    f->grid_select("kodok", 2, ui_);
    EXPECT_EQ(f->value("ktol"), forms::Value(std::string("20")));
    EXPECT_EQ(f->value("kig"), forms::Value(std::string("30")));
    // Codes are compared without regard to trailing blanks, so a value padded to its field width
    // still matches.
    EXPECT_TRUE(f->codes().contains("30    "));
    EXPECT_FALSE(f->codes().contains("10"));
    f->press("c_megs", ui_);
    EXPECT_EQ(f->codes().tol(), "");
}

TEST_F(ListFormTest, RightsYearBoundsAndCheckOnce) {
    // An administrator's name in any letter case passes.
    app_.session_user = "rendszergazda";
    open(ListOptions());
    EXPECT_TRUE(ui_.messages().empty());

    app_.session_user = "PISTA";
    // PISTA has no rights row yet, so the opening is refused with the notice.
    open(ListOptions(), false);
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "Ha Ön ezt a programot használni szeretné,\nközölje a "
                               "rendszergazdával,\nhogy a jogosultságot állitsa be!");

    // The year is checked before the right.
    set_hvez("evho", std::string("20x705"));
    ui_.clear();
    // PISTA still lacks the right at this point, so getting the date message and no other shows
    // which check comes first.
    open(ListOptions().with_year_bounds(), false);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás dátum/cég kiválasztás"});
    set_hvez("evho", std::string("201705"));

    add("jog", {{"usern", std::string("PISTA")}, {"ablak", std::string("PROBA")}, {"jog", true}});
    // Both lists open while the right exists; it is then deleted under them. The default list
    // checks again when activated and asks to be closed, while the one checked once stays open
    // silently.
    auto every = open(ListOptions());
    auto once = open(ListOptions().checked_once());
    db_->exec("DELETE FROM jog");
    ui_.clear();
    once->activated(ui_);
    EXPECT_FALSE(once->close_requested());
    EXPECT_TRUE(ui_.messages().empty());
    every->activated(ui_);
    EXPECT_TRUE(every->close_requested());
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
}

TEST_F(ListFormTest, OutputAndSpreadsheetCopy) {
    auto f = open(ListOptions().single_month());
    // Before any run there is no table to copy.
    f->press("exbe", ui_);
    EXPECT_TRUE(copied_.empty());
    // A run that finds nothing prints nothing.
    pay(employee("Kiss", "Anna"), 2);
    // The list is opened while the February record exists, because a firm without pay records has
    // its spinners held at 0. The record is deleted only after the month is chosen, which leaves a
    // valid run with nothing to find.
    f = open(ListOptions().single_month());
    f->edit("honap", Decimal(2), ui_);
    db_->exec("DELETE FROM ber");
    ui_.clear();
    f->press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"});
    EXPECT_TRUE(host_->opened().empty());
    EXPECT_FALSE(f->running());

    // A table left by an earlier opening of the list is copied as it stands.
    pay(employee("Nagy", "Béla"), 2);
    // The same form runs again after the empty run, now with a record to print.
    f->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"proba"});
    // A fresh list that has not run yet can copy the table, since the table is stored in the
    // database and not held by the form.
    f = open(ListOptions().single_month());
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1TP XLS"});
}

TEST_F(ListFormTest, TwoWorkstationsKeepTheirOwnTablesAndTicks) {
    add("fizhkod", {{"cazon", std::string(k_firm)}, {"kod", std::string("1")}});
    add("fizhkod", {{"cazon", std::string(k_firm)}, {"kod", std::string("2")}});
    // Only the workstation differs in this copy, so whatever the two lists keep apart must hang on
    // that name. GEP2 needs its own context row, added below.
    forms::AppContext other = app_;
    other.workstation = "GEP2";
    add("hvez", {{"gep", std::string("GEP2")},
                 {"cazon", std::string(k_firm)},
                 {"today", Date(2017, 5, 10)},
                 {"evho", std::string("201705")}});
    employee("Kiss", "Anna");
    employee("Nagy", "Béla");
    const ListOptions o =
        ListOptions().employee_range({Order::Name}).with_item_choice("fizhkod", true, true);
    auto one = open(o);
    // The second list is built by hand, because the open helper would use GEP1's context and
    // replace `host_`.
    TryList two(other, o);
    dax::testing::script_outputs(two, copied_);
    two.set_reports_dir(reports_.path());
    ASSERT_TRUE(two.open(ui_));

    one->grid_edit("tetelek", 1, "jel", true, ui_);
    EXPECT_EQ(two.grid_value("tetelek", 1, "jel"), forms::Value(false));
    two.press("c_sum", ui_);
    // Row 0 is read because `one` ticked row 1 itself; a tick in row 0 could only have come from
    // the other workstation's button.
    EXPECT_EQ(one->grid_value("tetelek", 0, "jel"), forms::Value(false));
    two.press("c_megs", ui_);
    EXPECT_FALSE(two.items().any());

    // Two clicks on the same row make a range of one employee, and each workstation picks a
    // different one.
    one->grid_select("dolgozok", 0, ui_);
    one->grid_select("dolgozok", 0, ui_);
    two.grid_select("dolgozok", 1, ui_);
    two.grid_select("dolgozok", 1, ui_);
    one->press("c_info", ui_);
    two.press("c_info", ui_);
    EXPECT_EQ(names(), std::vector<std::string>{"Kiss Anna"});
    // The other workstation's table stands in its own work file.
    auto env2 = other.open_env();
    store::Cursor w = env2->cursor("WGEP2TP");
    w.go_top();
    EXPECT_EQ(text::trim(w.str("dnev")), "Nagy Béla");
    // A count of one shows that the first workstation's run added nothing here.
    EXPECT_EQ(w.reccount(), 1);
}

// The definition matches the one in TryList's build(), as both describe the same table "TP".
TEST_F(ListFormTest, PreparedTableIsEmptiedAtEveryRun) {
    const store::TableDef def{"TP", {C("azon", 15), C("dnev", 40), C("ho", 6)}, {{"azon", "azon"}}};
    employee("Kiss", "Anna");
    auto f = open(ListOptions().employee_range({Order::Name}).prepared_table(def));
    // A prepared table exists as soon as the list is open, before any run.
    EXPECT_TRUE(db_->has_work_table("WGEP1TP"));
    f->grid_select("dolgozok", 0, ui_);
    f->grid_select("dolgozok", 0, ui_);
    f->press("c_info", ui_);
    // The second run would leave Kiss Anna in the table twice if the rows of the first were kept.
    f->press("c_info", ui_);
    EXPECT_EQ(names(), std::vector<std::string>{"Kiss Anna"});
}

} // namespace
} // namespace dax::cards::testing

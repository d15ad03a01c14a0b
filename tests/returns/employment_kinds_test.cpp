// The employment kinds as delivered, each chosen by its name for an employee, through the month
// on the entry form, the staff list and page 08 of the monthly return: every rule that tests the
// kind's code sees its employee.
#include <gtest/gtest.h>

#include "cards/abc_list.h"
#include "payroll/external_results.h"
#include "returns/monthly_return.h"
#include "returns/monthly_return_run.h"
#include "support/delivered_payroll.h"
#include "timedata/attendance_sheet_import.h"
#include "timedata/import_bookings.h"
#include "timedata/pay_items.h"

namespace dax::returns {
namespace {

namespace store = platform::store;

class EmploymentKinds : public dax::testing::DeliveredPayroll {
protected:
    EmploymentKinds() {
        // One map row beyond the repair's makes the maps supplied.
        add("mksor", {{"kod", std::string("03_ADOSZ")}, {"sorsz", Decimal(10001)}});
        add("mksora", {{"kod", std::string("01_EGYES")}, {"sorsz", Decimal(20001)}});
        // The firm that deducts the employee's contributions on pay item 100 at once.
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace("adoig", "63518740242");
    }
    // The employee's person file collected for March: its pages in the run.
    MonthlyRun& collect(const std::string& azon) {
        create_monthly_work_tables(*db_, "GEP1");
        run_ = std::make_unique<MonthlyRun>(*db_, "GEP1", k_firm, "201703", false);
        run_->folder = folder_.path();
        run_->errors.emplace(db_->cursor("WGEP1MGJ"));
        run_->files.emplace(db_->cursor("WGEP1TXT"));
        run_->checks.emplace(db_->cursor("WGEP1L08"));
        munka1(*run_, azon, ui_);
        return *run_;
    }
    std::string abc_kind(const std::string& azon) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        EXPECT_TRUE(f.seek_exact(azon));
        cards::AbcListRun run;
        run.table = "WGEP1ABC";
        run.cazon = k_firm;
        run.employees = {f.recno()};
        EXPECT_EQ(cards::build_abc_list(*db_, run), 1);
        store::Cursor t = db_->cursor("WGEP1ABC");
        t.go_top();
        return text::trim(t.str("fogjel"));
    }

    dax::testing::TempDir folder_{"returns"};
    std::unique_ptr<MonthlyRun> run_;
};

TEST_F(EmploymentKinds, EachDeliveredKindMeetsTheRulesOfItsCode) {
    struct Kind {
        const char* megn;
        const char* alkmin; // the employee's own insurance code
        const char* abc;    // the staff list's word
        long thetiido, rhetiido;
        bool on_the_return;
        long eujar; // on pay item 100 of 300 000
    };
    // The entry form wants the weekly hours of an employee: 40 for each kind here, which the
    // kind of part-time work turns into part-time hours and the kinds without working time
    // into none.
    const Kind kinds[] = {
        {"Teljes munkaidős munkaviszony", "20", "Teljes", 40, 0, true, 55500},
        {"Részmunkaidős munkaviszony", "20", "Rész", 0, 40, true, 55500},
        // A pensioner in employment pays the 10 % pension contribution alone.
        {"Nyugdíjas munkavállaló", "20", "Nyugdíjas", 40, 0, true, 30000},
        {"Egyéb, munkaidő nélküli jogviszony", "20", "Egyéb", 0, 0, true, 55500},
        {"Ösztöndíjas hallgató", "20", "Egyéb", 0, 0, true, 55500},
        {"Társas vállalkozó", "21", "Egyéb", 0, 0, false, 55500},
    };
    int n = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.megn);
        const std::string code = kind(k.megn);
        ASSERT_FALSE(code.empty()) << "the delivered list has no such kind";
        const std::string adosz = "812345678" + std::to_string(++n);
        const std::string a = employee("Kovács" + std::to_string(n), adosz,
                                       {{"fogjel1", code}, {"alkmin", std::string(k.alkmin)}});
        const std::string march = key(a, 3);
        auto f = entry_form(a);
        new_month(*f, [&](payroll::EntryForm& e) {
            insured(40)(e);
            forms::RowBuffer& p = e.buffer("potlek");
            p.append(
                {{"azon", march}, {"kod", timedata::pay_item_code(100)}, {"ft", Decimal(300000)}});
        });
        // A kind without working time starts with no daily hours, hours or paid holidays.
        const bool no_time = code == "E";
        EXPECT_EQ(amount("ber", march, "napiora").is_zero(), no_time);
        EXPECT_EQ(amount("ber", march, "ledora").is_zero(), no_time);
        ASSERT_TRUE(f->calculate(ui_)) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(text::trim(std::get<std::string>(field("ber", march, "fogjel1"))), code);
        EXPECT_EQ(amount("ber", march, "eujar"), Decimal(k.eujar));
        EXPECT_EQ(abc_kind(a), k.abc);

        MonthlyRun& run = collect(a);
        const auto rows = run.pages["08"].ordered();
        if (!k.on_the_return) {
            EXPECT_TRUE(rows.empty());
            EXPECT_TRUE(run.fnev.empty()) << "an entrepreneur's month makes no person file";
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->num("thetiido"), Decimal(k.thetiido));
        EXPECT_EQ(rows[0]->num("rhetiido"), Decimal(k.rhetiido));
        EXPECT_EQ(rows[0]->date("ttol").empty(), k.thetiido == 0);
        EXPECT_EQ(rows[0]->date("rtol").empty(), k.rhetiido == 0);

        // The student on a scholarship is the return's special employment "06".
        PersonMonth pm(run);
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        ASSERT_TRUE(b.seek_exact(march));
        pm.ber = engine::RecordValues::read(b);
        EXPECT_EQ(kjfkod1(pm, Date(2017, 3, 31)), code == "O" ? "06" : "  ");
    }
}

// A month entered from another machine's results takes the weekly hours of the kind, which
// page 08 reports; a month booked from the attendance sheet gives a kind without working time
// no worked days, paid holidays or daily hours (its hours are the sheet's).
TEST_F(EmploymentKinds, MonthsMadeOutsideTheEntryFormFollowTheKind) {
    struct Kind {
        const char* megn;
        long hetiido, thetiido, rhetiido;
    };
    const Kind kinds[] = {{"Teljes munkaidős munkaviszony", 40, 40, 0},
                          {"Részmunkaidős munkaviszony", 20, 0, 20},
                          {"Nyugdíjas munkavállaló", 40, 40, 0}};
    int n = 0;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.megn);
        const std::string code = kind(k.megn);
        ASSERT_FALSE(code.empty());
        ++n;
        const std::string a = employee("Tóth" + std::to_string(n), "812345679" + std::to_string(n),
                                       {{"fogjel1", code}});
        payroll::ExternalResults f(app_);
        ASSERT_TRUE(f.open(ui_));
        for (int guard = 0; f.employee() != a && guard < 10; ++guard)
            f.press("c_kovetk", ui_);
        ASSERT_EQ(f.employee(), a);
        f.belep(ui_);
        for (const char* box : {"bber", "tbalap", "tb3alap"})
            ASSERT_TRUE(f.edit(box, Decimal(200000), ui_)) << box;
        ASSERT_TRUE(f.ok(ui_)) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(amount("tkieg", key(a, 3), "hetiido"), Decimal(k.hetiido));
        const auto rows = collect(a).pages["08"].ordered();
        ASSERT_EQ(rows.size(), 1u) << ::testing::PrintToString(ui_.messages());
        EXPECT_EQ(rows[0]->num("thetiido"), Decimal(k.thetiido));
        EXPECT_EQ(rows[0]->num("rhetiido"), Decimal(k.rhetiido));
    }

    const std::string e =
        employee("Varga", "8123456800", {{"fogjel1", kind("Egyéb, munkaidő nélküli jogviszony")}});
    // February's settings give the sheet its daily hours.
    add("tkieg", {{"azon", key(e, 2)}, {"hetiido", Decimal(40)}, {"bizt", Decimal(1)}});
    timedata::SheetLine l{};
    l[0] = "Varga Anna";
    l[timedata::k_sheet_tax_column] = "8123456800";
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    ASSERT_EQ(timedata::take_over_sheet(*db_, timedata::import_month(*db_, h), {l}).counted, 1);
    for (const char* f : {"lednap", "fizunn", "napiora"})
        EXPECT_EQ(amount("ber", key(e, 3), f), Decimal()) << f;
}

} // namespace
} // namespace dax::returns

// The monthly cycle of a firm that numbers its employees automatically, on a new data directory:
// the new month and the calculation on the entry form, the attendance-sheet import, the
// automatic calculation of the next month, the payslip, the lists, the ledger posting and the
// bank file, all on the automatic numbering's key.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "accounting/bank_form.h"
#include "accounting/posting_builder.h"
#include "app/workstation.h"
#include "forms/report_output.h"
#include "payroll/auto_calculation.h"
#include "payroll/entry_form.h"
#include "payslips/contributions_list.h"
#include "payslips/payslip_builder.h"
#include "platform/prompt/scripted_ui.h"
#include "schema/delivered.h"
#include "support/logged_in.h"
#include "support/numbered_employee.h"
#include "support/temp_dir.h"
#include "timedata/attendance_sheet_import.h"

namespace dax::accounting {
namespace {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

// The employee's own account and the deduction's target are the same, and the bank item at the end
// must carry it.
constexpr const char* k_account = "11600006-00000000-12345678";

class MonthlyCycle : public ::testing::Test {
protected:
    // Sets up one firm, one workstation and one employee on an empty data directory. The database
    // has to be opened first, since the rows and the delivered tables below are written through
    // db_.
    MonthlyCycle() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        schema::load_delivered(*db_,
                               {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod", "priore",
                                "levkod", "alkmin", "feor", "fogjel"},
                               schema::delivered_dir());
        // This workstation row holds the working month; working_month rewrites it and the import
        // reads it.
        add("hvez", {{"gep", std::string("GEP1")},
                     {"usern", std::string("RENDSZERGAZDA")},
                     {"cazon", std::string("ABC")}});
        add("ceg", {{"cazon", std::string("ABC")},
                    {"nev", std::string("Próba Kft.")},
                    {"adoig", std::string("12345678242")},
                    {"bank", std::string("117730161111111100000000")},
                    {"bankvaz", std::string("A12345678")},
                    {"banktip", Decimal(1)}});
        add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("K1")}});
        // The returned key is the automatic number, and the later rows and lookups are built on
        // it. The tax number is repeated in the imported sheet line.
        azon_ = dax::testing::add_numbered_employee(*db_, "ABC",
                                                    {{"dnev", std::string("Kiss")},
                                                     {"dnev1", std::string("Anna")},
                                                     {"tnev", std::string("Kiss Anna")},
                                                     {"nevind", std::string("KISSANNA")},
                                                     {"adosz", std::string("8123456789")},
                                                     {"belep", Date(2015, 1, 5)},
                                                     {"tipus", std::string("ALAP")},
                                                     {"berkod1", std::string("11")},
                                                     {"fogjel1", std::string("T")},
                                                     {"alkmin", std::string("20")},
                                                     {"besber1", Decimal(250000)},
                                                     {"bank", std::string(k_account)}});
        add("tfeor",
            {{"azon", azon_}, {"feorsz", std::string("4121")}, {"khely", std::string("K1")}});
        // Two children, both giving the family allowance.
        for (const char* name : {"Péter", "Júlia"})
            add("eltart", {{"azon", azon_},
                           {"dadosz", std::string(name[0] == 'P' ? "8412345678" : "8423456789")},
                           {"csnev", std::string("Kiss")},
                           {"utnev1", std::string(name)},
                           {"szido", Date(2012, 4, 2)},
                           {"kod", Decimal(1)},
                           {"jog", Decimal(1)}});
    }

    std::int64_t add(const std::string& table, const Fields& fields) {
        return dax::testing::append_row(*db_, table, fields);
    }
    // Sets the date and the month together so that they agree: 2 gives evho 201702. It must run
    // before a form is opened for that month.
    void working_month(int month) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", homax(Date(2017, month, 1)));
        h.replace("evho", "2017" + text::two_digits(month));
    }
    // The trailing blanks of azon_ belong to the key: its 15 characters and the six of the month
    // make 21. A trimmed number would find no record.
    std::string key(int month) const { return azon_ + "2017" + text::two_digits(month); }

    // The new month on the entry form: its records made, the settings the clerk fills in on the
    // first month, stored and calculated.
    void new_month_on_the_entry_form(bool first) {
        // A fresh form is built on each call, so it starts from what the database holds and not
        // from an earlier form's buffers. A failed ASSERT here leaves just this helper; the test
        // itself goes on.
        payroll::EntryForm f(app_);
        ASSERT_TRUE(f.open(ui_)) << ::testing::PrintToString(ui_.messages());
        ASSERT_EQ(f.employee(), azon_);
        f.press("c_belep", ui_);
        if (first) {
            // The settings go straight into the row buffer, after c_belep has made the records and
            // before c_ok stores them. The two values of 2 match the two children added in the
            // constructor. Later months pass false and depend on the settings being carried over.
            forms::RowBuffer& t = f.buffer("tkieg");
            t.set(t.first(), "hetiido", Decimal(40));
            t.set(t.first(), "bizt", Decimal(1));
            t.set(t.first(), "kell4", true);
            t.set(t.first(), "eltart", Decimal(2));
            t.set(t.first(), "keltart", Decimal(2));
        }
        f.press("c_ok", ui_);
        ASSERT_TRUE(f.has_pay_record()) << ::testing::PrintToString(ui_.messages());
        ASSERT_TRUE(f.calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    }
    void delete_month_on_the_entry_form() {
        payroll::EntryForm f(app_);
        ASSERT_TRUE(f.open(ui_));
        // The confirmation is queued before c_torol asks for it, and c_ok then completes the
        // deletion.
        ui_.answer(true);
        f.press("c_torol", ui_);
        f.press("c_ok", ui_);
        ASSERT_FALSE(f.has_pay_record());
    }
    void import_full_month_and_calculate() {
        // The line is cleared first and then given a name and a tax number alone, so it reports no
        // absence and stands for a full month.
        timedata::SheetLine l{};
        l[0] = "Kiss Anna";
        l[timedata::k_sheet_tax_column] = "8123456789";
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        // A count of 1 shows that the line was matched to the employee.
        ASSERT_EQ(timedata::take_over_sheet(*db_, timedata::import_month(*db_, h), {l}).counted, 1);
        // The import does not calculate, so the form does. There is no c_belep press here: the
        // month's record comes from the import.
        payroll::EntryForm f(app_);
        ASSERT_TRUE(f.open(ui_));
        ASSERT_TRUE(f.calculate(ui_)) << ::testing::PrintToString(ui_.messages());
    }
    void automatic_calculation() {
        payroll::AutoCalculation aut(app_, "QT5396");
        ASSERT_TRUE(aut.open(ui_));
        // Two questions are answered with yes, both queued before the start. The count of 1 then
        // proves that the employee was picked up and not skipped.
        ui_.answer(true).answer(true);
        aut.press("b_start", ui_);
        ASSERT_EQ(aut.counts().calculated, 1) << ::testing::PrintToString(ui_.messages());
    }
    // The month's pay record: every numeric field but the worked hours, which each path takes
    // from its own source (the sheet, the schedule, the clerk where the firm does not multiply).
    std::map<std::string, Decimal> amounts(int month) {
        static const std::set<std::string> k_counters = {"ledora"};
        // The order has to be set before the seek, which looks the key up in it. Since the
        // function returns a value it cannot use ASSERT, so a missing record is noted by EXPECT
        // and gives an empty map.
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        EXPECT_TRUE(b.seek_exact(key(month))) << key(month);
        std::map<std::string, Decimal> out;
        if (b.eof()) return out;
        for (const auto& f : b.def().fields)
            if (f.type == store::FieldType::Numeric && !k_counters.count(f.name))
                out[f.name] = b.num(f.name);
        return out;
    }

    // The fields whose amounts differ, for the failure message.
    static std::string differences(const std::map<std::string, Decimal>& a,
                                   const std::map<std::string, Decimal>& b) {
        // Writes entries such as kifiz=100/90, with a dash where the second map lacks the field.
        // Walking the first map is enough, as both take their names from the same table
        // definition.
        std::string out;
        for (const auto& [f, v] : a)
            if (!b.count(f) || b.at(f) != v)
                out += f + "=" + v.str() + "/" + (b.count(f) ? b.at(f).str() : "-") + " ";
        return out;
    }

    // Members are destroyed in reverse order, so the database goes before the application context
    // and the directories it works in.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    dax::testing::TempDir out_{"bankout"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
    std::string azon_;
};

TEST_F(MonthlyCycle, AnAutomaticallyNumberedEmployeeGoesThroughTheWholeMonth) {
    // Firm code, six-digit number and blanks up to 15 characters: the form the other keys build
    // on.
    ASSERT_EQ(azon_, "ABC000001      ");
    // February: the first month, its net pay transferred whole to the employee's account.
    working_month(2);
    // The deduction is entered by hand for February alone. March and April must bring it forward,
    // or there would be nothing for the bank to fetch at the end.
    add("levonas", {{"azon", key(2)},
                    {"kod", std::string("99")},
                    {"levkod", Decimal(991)},
                    {"levmod", std::string("b")},
                    {"levbank", std::string(k_account)},
                    {"levked", std::string("Kiss Anna")},
                    {"levdat", Date(2017, 2, 1)}});
    new_month_on_the_entry_form(true);
    const auto february = amounts(2);
    EXPECT_EQ(february.at("berido"), Decimal(250000));

    // March, with the 15th a public holiday: the entry form's month and the imported one are
    // the same pay record to the forint.
    working_month(3);
    new_month_on_the_entry_form(false);
    const auto by_entry = amounts(3);
    EXPECT_EQ(by_entry.at("berido"), Decimal(250000));
    // The holiday must not change what is paid out compared with February.
    EXPECT_EQ(by_entry.at("kifiz"), february.at("kifiz"));
    // The month is removed so that the import makes its record anew instead of meeting the one
    // just calculated.
    delete_month_on_the_entry_form();
    import_full_month_and_calculate();
    EXPECT_EQ(amounts(3), by_entry) << differences(amounts(3), by_entry);

    // April by the automatic calculation, which takes the employees paid in March: the same
    // pay record as the entry form's.
    working_month(4);
    automatic_calculation();
    const auto by_run = amounts(4);
    // April's net pay, however it is divided between payout and transfer, equals the amount
    // transferred in March.
    EXPECT_EQ(by_run.at("kifiz") + by_run.at("levert0"), by_entry.at("levert0"));
    delete_month_on_the_entry_form();
    new_month_on_the_entry_form(false);
    EXPECT_EQ(amounts(4), by_run) << differences(amounts(4), by_run);
    // This run meets a month already calculated and must leave the same amounts, so repeating it
    // adds nothing twice.
    automatic_calculation();
    EXPECT_EQ(amounts(4), by_run) << differences(amounts(4), by_run);

    // The payslip, the lists, the posting and the bank file of April.
    payslips::create_payslip_table(*db_, payslips::payslip_table("GEP1"));
    EXPECT_GT(payslips::bjegy(*db_, payslips::payslip_table("GEP1"),
                              {azon_, "201704", Date(2017, 4, 30), "AZON"}),
              0);
    EXPECT_EQ(payslips::build_contributions(*db_, "GEP1", "ABC", "201704", 0, ui_), 1);

    PostingRun run;
    run.workstation = "GEP1";
    run.cazon = "ABC";
    // Both ends of the range are April, so earlier months stay out of the posting.
    run.mxtol = run.mxig = "201704";
    run.rule_firm = "   ";
    run.today = Date(2017, 4, 30);
    EXPECT_GT(build_postings(*db_, run).rows, 0);
    bool wages_posted = false;
    store::Cursor fd = db_->cursor(app::work_table_name("GEP1", "FD"));
    for (fd.go_top(); !fd.eof(); fd.skip())
        if (text::trim(fd.str("rm2")) == "010" && text::is_blank(fd.str("khely")))
            wages_posted = fd.num("ft") == Decimal(250000);
    EXPECT_TRUE(wages_posted);

    BankForm bank(app_);
    // Clock and output drive are replaced before the form opens, which keeps the run independent
    // of the real date and drive.
    bank.set_clock([] { return app::Stamp{Date(2017, 5, 3), "10:11:12"}; });
    bank.set_drive_a(out_.path());
    ASSERT_TRUE(bank.open(ui_));
    // The code is the kod of the February deduction. It must be ticked before fetch, which
    // collects the transfers into bble.
    bank.tick_code("99", true);
    bank.fetch(ui_);
    store::Cursor items = db_->cursor("bble");
    items.go_top();
    ASSERT_FALSE(items.eof()) << ::testing::PrintToString(ui_.messages());
    EXPECT_EQ(text::trim(items.str("levbank")), k_account);
    // The transfer is the amount deducted by the automatic calculation, although the month was
    // deleted and made again in between.
    EXPECT_EQ(items.num("levhav"), by_run.at("levert0"));
    // The item is marked for transfer before the export is called.
    items.replace("utal", true);
    ui_.answer(true).answer_file(out_.path().string());
    bank.export_file(ui_);
    // The check is for a file whose name begins with B; its contents are not read.
    bool written = false;
    for (const auto& e : std::filesystem::directory_iterator(out_.path()))
        written = written || e.path().filename().string().starts_with("B");
    EXPECT_TRUE(written) << ::testing::PrintToString(ui_.messages());
}

} // namespace
} // namespace dax::accounting

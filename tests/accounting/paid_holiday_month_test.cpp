// March, with the 15th a public holiday, for a monthly wage of 200 000 whose "Fizetett ünnep"
// box the clerk set to 1: the whole month from the new month to the bank file pays the wage,
// as a monthly wage covers the month's holidays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "accounting/bank_form.h"
#include "accounting/posting_builder.h"
#include "app/workstation.h"
#include "payslips/payslip_builder.h"
#include "returns/import_file_reader.h"
#include "returns/monthly_return_run.h"
#include "support/delivered_payroll.h"

namespace dax::accounting {
namespace {

namespace store = platform::store;

// Used both as the employee's account and as the target of the deduction that transfers the net
// pay.
constexpr const char* k_account = "11600006-00000000-12345678";

// Adds nothing of its own; the helpers for employees, calculation and amounts come from the base.
class PaidHolidayMonth : public dax::testing::DeliveredPayroll {};

TEST_F(PaidHolidayMonth, TheWholeMonthPaysTheMonthlyWage) {
    const std::string a = employee("Kiss", "8123456789", {{"bank", std::string(k_account)}});
    // Employee key and month joined; the deduction and the pay record are both found under it.
    const std::string march = key(a, 3);
    // The net pay transferred whole to the employee's account.
    add("levonas", {{"azon", march},
                    {"kod", std::string("99")},
                    {"levkod", Decimal(991)},
                    {"levmod", std::string("b")},
                    {"levbank", std::string(k_account)},
                    {"levked", std::string("Kiss Anna")},
                    {"levdat", Date(2017, 3, 1)}});
    // The callback fills in the form before the calculation. The insurance settings go in first,
    // then the holiday box, whose edit must be accepted.
    calculate(a, [this](payroll::EntryForm& f) {
        insured(40)(f);
        ASSERT_TRUE(f.edit("fizunn", Decimal(1), ui_));
    });
    // The box keeps its 1, yet the wage stays at 200 000: the holiday is neither added on top nor
    // taken off.
    EXPECT_EQ(amount("ber", march, "fizunn"), Decimal(1));
    EXPECT_EQ(amount("ber", march, "berido"), Decimal(200000));
    EXPECT_EQ(amount("ber", march, "bber"), Decimal(200000));
    EXPECT_EQ(amount("ber", march, "t_ny33al"), Decimal(200000)); // 44 000 social tax
    // 15 % tax and 18.5 % contributions: 133 000 net, all of it transferred.
    EXPECT_EQ(amount("ber", march, "jovado"), Decimal(30000));
    // 200 000 less 30 000 tax and 37 000 contributions is 133 000. The sum holds however the net
    // is divided between payout and transfer.
    EXPECT_EQ(amount("ber", march, "kifiz") + amount("ber", march, "levert0"), Decimal(133000));

    // The payslip.
    payslips::create_payslip_table(*db_, payslips::payslip_table("GEP1"));
    // The table has to exist before the slip is written into it, hence the call above.
    EXPECT_GT(payslips::bjegy(*db_, payslips::payslip_table("GEP1"),
                              {a, "201703", Date(2017, 3, 31), "AZON"}),
              0);
    // A slip row has two pairs of caption and value columns, and the gross wage may stand in
    // either, so both are searched.
    bool gross_shown = false;
    store::Cursor slip = db_->cursor(payslips::payslip_table("GEP1"));
    for (slip.go_top(); !slip.eof(); slip.skip())
        for (const auto& [caption, value] : {std::pair{"bf1", "bf2"}, {"b1", "b2"}})
            if (text::trim(slip.str(caption)) == "Bruttó bér")
                gross_shown = slip.num(value) == Decimal(200000);
    EXPECT_TRUE(gross_shown);

    // The monthly return: the wage income and the pension base of the person's file.
    add("mksor", {{"kod", std::string("03_BERD")}, {"sorsz", Decimal(10001)}});
    // These rows tie a code to a number in the return file: 30100 here is the number expected
    // below as 30100[1]=200000.
    add("mksor", {{"kod", std::string("09_TBALAP")}, {"sorsz", Decimal(30100)}});
    add("mksora", {{"kod", std::string("01_EGYES")}, {"sorsz", Decimal(20001)}});
    dax::testing::TempDir folder{"returns"};
    returns::MonthlyReturnRequest request;
    request.ws = "GEP1";
    request.cazon = k_firm;
    request.evho = "201703";
    request.folder = folder.path();
    // The run is limited to the one employee.
    request.employees = {a};
    const returns::MonthlyReturnOutcome out = returns::run_monthly_return(*db_, request, ui_);
    ASSERT_TRUE(out.ran);
    EXPECT_FALSE(out.errors) << ::testing::PrintToString(ui_.messages());
    std::vector<std::string> lines;
    // The extension is compared in upper case, so .imp is read as well, and files of other kinds
    // are passed over.
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        if (text::upper(e.path().extension().string()) == ".IMP") {
            const auto file = dax::testing::read_import_file(e.path());
            for (const auto& l : file.field_lines())
                lines.push_back(l);
        }
    // Whole lines are compared, so a longer amount beginning with the same digits would not match.
    for (const char* line : {"10001=200000", "30100[1]=200000"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // The posting.
    PostingRun run;
    run.workstation = "GEP1";
    run.cazon = k_firm;
    // Start and end are the same month, so March alone is posted.
    run.mxtol = run.mxig = "201703";
    run.rule_firm = "   ";
    run.today = Date(2017, 3, 31);
    EXPECT_GT(build_postings(*db_, run).rows, 0);
    bool wages_posted = false;
    store::Cursor fd = db_->cursor(app::work_table_name("GEP1", "FD"));
    for (fd.go_top(); !fd.eof(); fd.skip())
        if (text::trim(fd.str("rm2")) == "010" && text::is_blank(fd.str("khely")))
            wages_posted = fd.num("ft") == Decimal(200000);
    EXPECT_TRUE(wages_posted);

    // The bank file of the transfer.
    dax::testing::TempDir bank_out{"bankout"};
    BankForm bank(app_);
    // A set clock and a temporary folder as the drive keep the export independent of the machine.
    bank.set_clock([] { return app::Stamp{Date(2017, 4, 3), "10:11:12"}; });
    bank.set_drive_a(bank_out.path());
    ASSERT_TRUE(bank.open(ui_));
    // The code matches the kod of the deduction, and fetch collects what is ticked by then.
    bank.tick_code("99", true);
    bank.fetch(ui_);
    store::Cursor items = db_->cursor("bble");
    items.go_top();
    ASSERT_FALSE(items.eof()) << ::testing::PrintToString(ui_.messages());
    // The item carries the whole net pay, so nothing is left to be paid out.
    EXPECT_EQ(items.num("levhav"), Decimal(133000));
    // The item is marked for transfer before the export, whose question and folder are answered in
    // advance.
    items.replace("utal", true);
    ui_.answer(true).answer_file(bank_out.path().string());
    bank.export_file(ui_);
    bool written = false;
    for (const auto& e : std::filesystem::directory_iterator(bank_out.path()))
        written = written || e.path().filename().string().starts_with("B");
    EXPECT_TRUE(written) << ::testing::PrintToString(ui_.messages());
}

} // namespace
} // namespace dax::accounting

// The contribution certificate: the month step in both variants, the two layouts' header, and
// the leaver's run with its report.
#include <gtest/gtest.h>

#include "certificates/contribution_certificate.h"
#include "certificates_fixture.h"
#include "forms/report_output.h"
#include "platform/report/definition.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/report/text_output.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

// Both variants are fed from the same stored records, so a difference between leaver_row and
// year_end_row comes from the variant alone. The first goes through mu3ig as a whole, the second
// calls the header and month steps one by one.
class ContributionCertificateTest : public testing::CertificateData {
public:
    // Aggregate initialisation, so the order of the values matters. The date 2017-04-30 is the one
    // the header test reads back from the leaver's row as datum.
    PaperRun run(const std::string& azon) {
        return {*db_,     "GEP1",           azon, testing::k_firm, Date(2017, 4, 30),
                "201705", Date(2017, 5, 10)};
    }
    // mu3ig fills the work table and returns its name, so each call here builds the paper anew
    // from the records stored so far.
    store::Cursor leaver_row(const std::string& azon) {
        store::Cursor c = db_->cursor(mu3ig(run(azon)));
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(c.reccount(), 1);
        c.go_top();
        return c;
    }
    // The months of the person in the year-end layout, as the year-end certificates add them.
    store::Cursor year_end_row(const std::string& azon) {
        db_->create_work_table(contribution_certificate_table("WGEP1I3", I3Variant::YearEnd));
        store::Cursor i3 = db_->cursor("WGEP1I3");
        // The header row has to exist before the loop, since add_pay_month adds each month into
        // the row i3 stands on.
        i3.append(contribution_header(*db_, testing::k_firm, azon, Date(2018, 1, 31),
                                      I3Variant::YearEnd));
        store::Cursor ber = db_->cursor("ber");
        ber.set_order("azon");
        store::Cursor havi = db_->cursor("havi");
        // Pay records are keyed by employee number, year and month, so in azon order one person's
        // months are adjacent and the loop can stop at the first foreign key.
        for (ber.seek(azon); !ber.eof() && text::starts_with(ber.str("azon"), azon); ber.skip()) {
            // A month may have no own tax row. havi is then not on a row of that month, so a null
            // pointer is passed instead of the cursor.
            const bool own = seek_own_tax_items(havi, ber.str("azon"));
            add_pay_month(i3, ber, own ? &havi : nullptr, I3Variant::YearEnd);
        }
        return i3;
    }
};

// With only an allowance the base is worked back from it: 600 / 0.03 = 20 000. The variants part
// in May, where the leaver's paper takes the whole 150 000 and the year-end one nothing, and in
// June, where they take 100 000 and (300 + 300) / 0.03 = 20 000.
TEST_F(ContributionCertificateTest, TheCashHealthBaseByVariant) {
    const std::string a = employee("Kovács", "Anna", {{"kilepdat", Date(2017, 5, 31)}});
    // January and February: the 3 % is covered by the allowance; from March it is deducted; May
    // has neither; June has both, of the same amount.
    pay(a, 1, {{"tb3alap", Decimal(200'000)}});
    tax(a, 1, {{"nemfiz3", Decimal(600)}});
    tax(a, 1, {{"nemfiz3", Decimal(9'999)}}, "1"); // another kind: not the month's own row
    pay(a, 2, {{"tb3alap", Decimal(200'000)}});
    tax(a, 2, {{"nemfiz3", Decimal(600)}});
    pay(a, 3, {{"tb3alap", Decimal(200'000)}, {"tb2ft", Decimal(6'000)}});
    pay(a, 4, {{"tb3alap", Decimal(180'000)}, {"tb2ft", Decimal(5'400)}});
    pay(a, 5, {{"tb3alap", Decimal(150'000)}});
    pay(a, 6, {{"tb3alap", Decimal(100'000)}, {"tb2ft", Decimal(300)}});
    tax(a, 6, {{"nemfiz3", Decimal(300)}});

    store::Cursor l = leaver_row(a);
    // June is summed too, although it lies after the leaving date and the run's month 201705.
    EXPECT_EQ(l.num("tb2alap"), Decimal(20'000 + 20'000 + 200'000 + 180'000 + 150'000 + 100'000));
    // 600 + 600 + 300; the 9 999 of the other kind would show up here if the wrong tax row were
    // taken.
    EXPECT_EQ(l.num("nemfiz3"), Decimal(1'500));
    EXPECT_EQ(l.num("tb2ft"), Decimal(11'700));
    EXPECT_EQ(l.num("tb3alap"), Decimal(1'030'000));

    store::Cursor y = year_end_row(a);
    EXPECT_EQ(y.num("tb2alap"), Decimal(20'000 + 20'000 + 200'000 + 180'000 + 0 + 20'000));
}

// Two equal months, so each expected sum is twice the month's figure. The person has no tkieg
// record, and the vt85 sum stays zero.
TEST_F(ContributionCertificateTest, TheSumsOfEachMonth) {
    const std::string a = employee("Kovács", "Anna", {{"kilepdat", Date(2017, 2, 28)}});
    for (int m = 1; m <= 2; ++m) {
        pay(a, m,
            {{"tbalap", Decimal(300'000)},
             {"ny8ft", Decimal(30'000)},
             {"ny2ft", Decimal(1'000)},
             {"ny6ft", Decimal(500)},
             {"ny33alap", Decimal(310'000)},
             {"eg11alap", Decimal(50'000)},
             {"munjar", Decimal(4'500)},
             {"valljar", Decimal(100)},
             {"kidft", Decimal(250)},
             {"e04alap", Decimal(10'003)}});
        tax(a, m, {{"nemfiz10", Decimal(7)}, {"nemfiz4", Decimal(3)}});
    }
    store::Cursor l = leaver_row(a);
    // Some fields gather several sources: ny8ft is 2 * (30 000 + 1 000 + 500), which leaves ny2ft
    // and ny6ft at zero, and munjar is 2 * (4 500 + 100). munalap repeats the ny33alap sum.
    const std::pair<const char*, long> want[] = {
        {"tb8alap", 600'000},
        {"ny8ft", 63'000},
        {"ny6ft", 0},
        {"ny2ft", 0},
        {"ny33alap", 620'000},
        {"munalap", 620'000},
        {"eg11alap", 100'000},
        {"munjar", 9'200},
        {"kidft", 500},
        {"nemfiz10", 14},
        {"nemfiz4", 6},
        {"e04ft", 2'800}, // 1 400.42 rounded in each month, not 2 801 of the sum
        {"vt85", 0},
        {"tbx6alap", 0}};
    for (const auto& [field, amount] : want)
        EXPECT_EQ(l.num(field), Decimal(amount)) << field;
    EXPECT_EQ(l.str("aktev"), "2017");
}

// The leaver's layout holds the full name, joins ktjell to the firm's street and keeps the floor
// in the home address. The year-end layout cuts the name at 32, keeps ktjell apart and drops the
// floor.
TEST_F(ContributionCertificateTest, TheHeaderOfEachLayout) {
    const std::string forty = "Kisasszonyfalvi-Hosszúnevű Erzsébet Anna";
    const std::string a = employee("Kisasszonyfalvi-Hosszúnevű", "Erzsébet",
                                   {{"dnev2", std::string("Anna")},
                                    {"kilepdat", Date(2017, 4, 30)},
                                    {"autca", std::string("Kossuth")},
                                    {"kozter", std::string("utca")},
                                    {"hazszam", std::string("5")},
                                    {"emelet", std::string("2")}});
    add("tstb", {{"azon", a}, {"lnev", std::string("Nagy")}, {"lnev1", std::string("Anna")}});
    // No pay record: a header row with the year blank.
    store::Cursor l = leaver_row(a);
    // Guards the test data: the width counts characters, not bytes, as the accented letters take
    // two bytes each in UTF-8.
    EXPECT_EQ(text::width(forty), 40u);
    EXPECT_EQ(text::trim(l.str("dnev")), forty);
    EXPECT_EQ(text::trim(l.str("utca")), "Fő utca");
    EXPECT_EQ(text::trim(l.str("autca")), "Kossuth utca 5 2");
    EXPECT_EQ(text::trim(l.str("lnev")), "Nagy Anna");
    EXPECT_EQ(l.str("rmez"),
              text::pad_right(core::nevind("Kisasszonyfalvi-Hosszúnevű", "Erzsébet", ""), 20));
    EXPECT_TRUE(text::is_blank(l.str("aktev")));
    EXPECT_EQ(l.num("tb3alap"), Decimal(0));
    EXPECT_EQ(l.date("datum"), Date(2017, 4, 30));

    store::Cursor y = year_end_row(a);
    EXPECT_EQ(y.str("dnev"), text::left(forty, 32));
    EXPECT_EQ(text::trim(y.str("utca")), "Fő");
    EXPECT_EQ(text::trim(y.str("ktjell")), "utca");
    EXPECT_EQ(text::trim(y.str("autca")), "Kossuth utca 5");
    EXPECT_EQ(y.str("adosz"), text::pad_right("8123456789", 11));
    // The year-end key is five characters of the name key followed by the employee number, whereas
    // the leaver's row holds the name key alone, padded to 20.
    EXPECT_EQ(y.str("rmez"),
              text::left(core::nevind("Kisasszonyfalvi-Hosszúnevű", "Erzsébet", ""), 5) + a);

    // One report prints either layout, the name as each layout holds it.
    forms::ReportContext ctx;
    // The scope works on ctx, so ctx is declared first and outlives it.
    forms::ContextScope scope(ctx);
    const auto def =
        platform::report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", "mu3ig");
    auto printed = [&](store::Cursor rows) {
        platform::report::CursorSource source(rows);
        return platform::report::render_text(platform::report::layout(def, source, scope));
    };
    const std::string year_end = printed(db_->cursor("WGEP1I3"));
    // The line break is the point of the check: the first 32 characters would also be found inside
    // the full name, but there more letters would follow.
    EXPECT_NE(year_end.find(text::left(forty, 32) + "\n"), std::string::npos) << year_end;
    const std::string leaving = printed(db_->cursor(mu3ig(run(a))));
    EXPECT_NE(leaving.find(forty), std::string::npos) << leaving;
}

} // namespace
} // namespace dax::certificates

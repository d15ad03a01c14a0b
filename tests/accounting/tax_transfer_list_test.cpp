// The list of taxes and fund dues to transfer `utad`: its fixed rows, the amounts of the pay
// records, work periods, company and other taxes by month, the quarter folding of the
// vocational training contribution, the voluntary and private pension funds, the sole trader's
// own taxes and the mail of the list to the firm.
#include <gtest/gtest.h>

#include <fstream>

#include "accounting/tax_transfer_list.h"
#include "accounting/tax_transfer_rows.h"
#include "accounting_fixture.h"
#include "support/report_outputs.h"
#include "support/smtp_server.h"

namespace dax::accounting {
namespace {

using testing::AccountingData;
using testing::Fields;
namespace store = platform::store;

// The fixed rows are checked by position: first, last and count. A row added, dropped or moved in
// the table shows up here before the tests that look rows up by their sor.
TEST(TransferRows, CaptionsAndAccountsStandAsStored) {
    // Stops the test on a wrong count, since the checks below index element 35 directly.
    ASSERT_EQ(k_transfer_rows.size(), 36u);
    EXPECT_EQ(std::string(k_transfer_rows[0].sor), "000001");
    EXPECT_EQ(std::string(k_transfer_rows[0].megn),
              text::pad_right("NAV SZJA beszedési számla", 36) + " (adónem:103)");
    // The name padded to 36 plus the 13 characters of " (adónem:103)" gives 49, counted in
    // characters: the accented letters take more than one byte in UTF-8.
    EXPECT_EQ(text::width(k_transfer_rows[0].megn), 49u);
    EXPECT_EQ(std::string(k_transfer_rows[0].szla), "10032000-06056353");
    EXPECT_EQ(std::string(k_transfer_rows[35].sor), "000282");
    EXPECT_NE(std::string(k_transfer_rows[35].megn).find("(adónem:282)"), std::string::npos);
    EXPECT_EQ(std::string(k_transfer_rows[35].szla), "10032000-06056724");
}

// Fixture for the list: the constructor seeds the firm and its funds, pay() adds monthly records,
// open() gives a form with scripted outputs, and uta() and months() read the built rows back from
// the table WGEP1UTA. Because they read the table and not the form, the results can still be
// checked after the form is gone.
class TransferList : public AccountingData {
protected:
    TransferList() {
        set("kkonst", "k19", Decimal::parse("0.22"));
        set_firm("nev", std::string("Próba Kft."));
        set_firm("email", std::string("konyveles@example.com"));
        // Pay item codes are record numbers in matrix, so ten blank records are made for go(5) to
        // have a target. Only record 5 is marked as a fund payment: a pay record with bkod0 = 5
        // and berft0 = 3000 puts 3000 on the fund's row.
        store::Cursor m = db_->cursor("matrix");
        for (int code = 1; code <= 10; ++code)
            m.append_blank();
        m.go(5);
        m.replace("anypenzd", true);
        add("op", {{"mpaz", std::string("0101")},
                   {"nev", std::string("Első Önkéntes")},
                   {"bank", std::string("11111111-22222222")}});
        // The private fund's anemkod picks the row: 274 leads to row 000274, while the 999 of the
        // next fund matches none, so its dues must be reported in a message instead.
        add("mp", {{"mpaz", std::string("0011")},
                   {"nev", std::string("Magán Egy")},
                   {"anemkod", std::string("274")}});
        add("mp", {{"mpaz", std::string("0012")},
                   {"nev", std::string("Magán Rossz")},
                   {"anemkod", std::string("999")}});
    }
    // Adds one month's pay record and returns the employee's key. The employee is created on the
    // first call only, so an adosz passed for someone who already exists has no effect. The
    // default identifier appends n to nine digits, which gives ten for a one-digit n; its check
    // digit is not computed.
    std::string pay(const std::string& n, int month, const Fields& fields,
                    const std::string& adosz = "") {
        const std::string k = key(n);
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        if (!f.seek_exact(k))
            add_employee(n, "Kovács" + n, "Anna",
                         {{"adosz", adosz.empty() ? std::string("812345678") + n : adosz}});
        Fields all = {{"azon", k + "2017" + text::two_digits(month)}};
        all.insert(all.end(), fields.begin(), fields.end());
        add("ber", all);
        return k;
    }
    // Passing 0 keeps the month the form opens with. host_ is replaced at each call and so belongs
    // to the form opened last.
    std::unique_ptr<TaxTransferForm> open(int end_month = 0) {
        auto f = std::make_unique<TaxTransferForm>(app_);
        host_ = dax::testing::script_outputs(*f, copied_);
        f->set_mail(
            [this](const platform::report::Document& doc, const std::filesystem::path& file) {
                std::ofstream(file, std::ios::binary) << "%PDF " << doc.page_count();
                pdfs_.push_back(file.filename().string());
            },
            platform::mail::send);
        EXPECT_TRUE(f->open(ui_));
        if (end_month > 0) {
            EXPECT_TRUE(f->edit("honap", Decimal(end_month), ui_));
        }
        return f;
    }
    // A missing row gives "none", which keeps it apart from a row whose amount is 0. Numbers and
    // dates come back as text and strings lose their trailing blanks; a logical field would throw
    // in the last std::get.
    std::string uta(const std::string& sor, const std::string& field) {
        store::Cursor c = db_->cursor("WGEP1UTA");
        c.set_order("sor");
        if (!c.seek_exact(sor)) return "none";
        const store::Value v = c.get(field);
        if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
        if (const auto* dt = std::get_if<Date>(&v)) return dt->str();
        return text::trim_right(std::get<std::string>(v));
    }
    std::vector<std::string> months(const std::string& sor, int to) {
        std::vector<std::string> out;
        for (int m = 1; m <= to; ++m)
            out.push_back(uta(sor, "ft" + text::two_digits(m)));
        return out;
    }
    // A training contribution base for every month of the year (the firm pays it).
    void training_year() {
        set_firm("szakkep", true);
        set("kkonst", "k22", Decimal(127500)); // a quarterly payer's base: twice the minimum wage
        // January to June are enough for a list ending inside a quarter (May) and one ending with
        // it (June).
        for (int m = 1; m <= 6; ++m)
            pay("1", m, {{"t_ny33al", Decimal(100000)}, {"alkmin", std::string("20")}});
    }
    forms::ScriptedLstHost* host_ = nullptr;
    std::vector<std::string> copied_, pdfs_;
};

// The two tax numbers differ only in the ninth digit: 3 makes the firm a quarterly payer, 2 a
// monthly one.
TEST_F(TransferList, TheTrainingContributionOfAQuarterlyPayerFoldsIntoTheQuartersLastMonth) {
    training_year();
    set_firm("adoig", std::string("12345678342"));
    // With May as the end month the second quarter is not complete, and the quarterly payer's row
    // stays at 0 in every month.
    open(5)->build(ui_);
    EXPECT_EQ(months("000100", 6), std::vector<std::string>(6, "0"));
    auto f = open(6);
    ASSERT_TRUE(f->build(ui_));
    const std::vector<std::string> quarterly = months("000100", 6);
    // 3825 is 1.5 percent of 2 × 127500. The test stops if it differs, because with 0 here the
    // threefold comparison for June would pass without proving anything.
    ASSERT_EQ(quarterly[0], "3825");
    EXPECT_EQ(quarterly[1], quarterly[0]);
    EXPECT_EQ(quarterly[3], "0");
    EXPECT_EQ(quarterly[4], "0");
    // April and May are emptied and June carries all three months: 3 × 3825 = 11475. January and
    // February keep their own amounts, so only the quarter that closes the list is folded.
    EXPECT_EQ(Decimal::parse(quarterly[5]), Decimal::parse(quarterly[0]) * Decimal(3));

    set_firm("adoig", std::string("12345678242"));
    open(5)->build(ui_);
    // The monthly payer owes on the actual base: 1.5 percent of 100000 is 1500, in each month up
    // to May.
    EXPECT_EQ(months("000100", 5), std::vector<std::string>(5, "1500"));
    for (const char* empty : {"000014", "000068", "000085"})
        EXPECT_EQ(uta(empty, "ft05"), "0") << empty;
}

TEST_F(TransferList, OtherTaxesFundsAndWorkersLandOnTheirRows) {
    pay("1", 1, {{"jovado", Decimal(1400)}});
    pay("1", 2,
        {{"jovado", Decimal(1400)},
         {"bkod0", Decimal(5)},
         {"berft0", Decimal(3000)},
         {"kidft", Decimal(100)},
         {"ny6ft", Decimal(50)}});
    // The havi record ties the month to a private fund; its key is the employee, the month and one
    // blank.
    add("havi", {{"azon", key("1") + "201702 "}, {"mpaz", std::string("0011")}});
    // A member of a voluntary fund without any fund payment item.
    pay("2", 2, {{"jovado", Decimal(10)}});
    add("opd", {{"azon", key("1")}, {"mpaz", std::string("0101")}, {"tol", Date(2010, 1, 1)}});
    add("op", {{"mpaz", std::string("0102")}, {"nev", std::string("Másik Önkéntes")}});
    // Membership starting on the last day of February still counts for that month, so the fund
    // gets a row, though with nothing paid.
    add("opd", {{"azon", key("2")}, {"mpaz", std::string("0102")}, {"tol", Date(2017, 2, 28)}});
    // A pay record whose private fund has no row.
    pay("3", 2, {{"ny6ft", Decimal(70)}});
    add("havi", {{"azon", key("3") + "201702 "}, {"mpaz", std::string("0012")}});
    // A casual worker with a private fund.
    add("alkt",
        {{"azon", key("C1")}, {"dnev", std::string("Alkalmi")}, {"mpaz", std::string("0011")}});
    add("eber", {{"azon", key("C1")},
                 {"tol", Date(2017, 2, 3)},
                 {"ktjegy", Decimal(500)},
                 {"ny6ft", Decimal(33)}});
    // March lies after the end month, so its 900 must not reach the list.
    for (const char* ym : {"201701", "201702", "201703"})
        add("eakot", {{"cazon", std::string("ABC")},
                      {"evho", std::string(ym)},
                      {"kod", std::string("311")},
                      {"megn", std::string("Innovációs járulék")},
                      {"szla", std::string("10032000-01234567")},
                      {"ft", Decimal(900)}});
    auto f = open(2);
    ASSERT_TRUE(f->build(ui_));
    // February is 1400 + 10 from employees 1 and 2; employee 3 has no jovado. The ft column
    // repeats the end month and is not a sum over the months, and eft counts the two persons
    // behind it.
    EXPECT_EQ(months("000035", 2), (std::vector<std::string>{"1400", "1410"}));
    EXPECT_EQ(uta("000035", "ft"), "1410");
    EXPECT_EQ(uta("000035", "eft"), "2");
    EXPECT_EQ(uta("000035", "eft01"), "1");
    EXPECT_EQ(months("500311", 3), (std::vector<std::string>{"900", "900", "0"}));
    // A firm's other tax gets its row number from its code, 311 giving 500311, and its caption is
    // laid out like those of the fixed rows.
    EXPECT_EQ(uta("500311", "megn"), text::pad_right("Innovációs járulék", 36) + " (adónem:311)");
    EXPECT_EQ(uta("500311", "szla"), "10032000-01234567");
    EXPECT_EQ(uta("600101", "ft02"), "3000");
    EXPECT_EQ(uta("600101", "megn"), "Első Önkéntes");
    EXPECT_EQ(uta("600101", "szla"), "11111111-22222222");
    EXPECT_EQ(uta("600102", "ft02"), "0");   // a member without a fund payment item
    EXPECT_EQ(uta("000274", "ft02"), "183"); // kidft + ny6ft, and the worker's ny6ft
    EXPECT_EQ(uta("000091", "ft02"), "0");
    EXPECT_EQ(uta("000001", "tolig"), "2017.01-2017.02");
    // The 70 is the ny6ft of employee 3, whose fund has the code without a row.
    EXPECT_EQ(ui_.messages().back(),
              "FIGYELEM: Ezek a magánnyugdíjpénztári tagdíjak nem szerepelnek a listán, mert a "
              "pénztár adónemkódjához nincs sor:\n0012 Magán Rossz (adónem: 999): 70 Ft");

    // The list and its copy.
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_->outputs().size(), 1u);
    EXPECT_TRUE(f->state("exbe").visible);
    f->press("exbe", ui_);
    EXPECT_EQ(copied_, std::vector<std::string>{"WGEP1UTA XLS"});
}

TEST_F(TransferList, TheSoleTradersOwnTaxesStandApart) {
    // The identifier is given here because the default would end in 1 and fail the check: the
    // digits weighted 1 to 9 add up to 248, which leaves 6 when divided by 11, so the last digit
    // must be 6.
    pay("1", 5, {{"jovado", Decimal(1000)}}, "8123456786");
    add("tstb", {{"azon", key("1")}});
    pay("2", 5, {{"jovado", Decimal(2000)}});
    add("cado", {{"cazon", std::string("ABC")},
                 {"evho", std::string("201705")},
                 {"kod", std::string("003")},
                 {"ftja", Decimal(300)}});
    add("eakot", {{"cazon", std::string("ABC")},
                  {"evho", std::string("201705")},
                  {"kod", std::string("311")},
                  {"ft", Decimal(900)}});
    add("alkt", {{"azon", key("C1")}, {"dnev", std::string("Alkalmi")}});
    add("eber", {{"azon", key("C1")}, {"tol", Date(2017, 5, 3)}, {"jovado", Decimal(40)}});
    auto f = open(5);
    // The switch to the trader's own taxes is refused until an identifier is entered, and the
    // field falls back to false; hence the order of the two edits further down.
    EXPECT_FALSE(f->edit("sajat", true, ui_));
    EXPECT_EQ(ui_.messages().back(),
              "HIBA: Az egyéni vállalkozó adóazonositójának kitöltése kötelező.");
    EXPECT_FALSE(std::get<bool>(f->value("sajat")));
    // The last digit is 0 where the check asks for 6. The focus is sent back to the field.
    EXPECT_FALSE(f->edit("adosz", std::string("8123456780"), ui_));
    EXPECT_EQ(ui_.messages().back(), "HIBA: CDV probléma.");
    EXPECT_EQ(f->take_focus().name, "adosz");
    // 8 + 2 * 1 leaves a remainder of 10: never a valid identifier.
    EXPECT_FALSE(f->edit("adosz", std::string("8100000000"), ui_));

    ASSERT_TRUE(f->edit("adosz", std::string("8123456786"), ui_));
    ASSERT_TRUE(f->edit("sajat", true, ui_));
    ASSERT_TRUE(f->build(ui_));
    // The own list holds only the 1000 of the employee with the trader's identifier; the firm's
    // taxes from cado and eakot stay at 0.
    EXPECT_EQ(uta("000035", "ft"), "1000");
    EXPECT_EQ(uta("000001", "ft"), "0");
    EXPECT_EQ(uta("000001", "mgj"), "Kovács1 Anna *saját");
    EXPECT_EQ(uta("500311", "ft"), "0");
    EXPECT_EQ(uta("600101", "mgj"), "none"); // no row is made for a fund nobody pays
    ASSERT_TRUE(f->edit("sajat", false, ui_));
    ASSERT_TRUE(f->build(ui_));
    // Building again replaces the amounts. The firm's list leaves out the trader's 1000 and adds
    // the casual worker: 2000 + 40.
    EXPECT_EQ(uta("000035", "ft"), "2040");
    EXPECT_EQ(uta("500311", "ft"), "900");
    EXPECT_EQ(uta("000001", "ft"), "300");
    EXPECT_EQ(uta("000001", "mgj"), "Próba Kft. *céges");
}

TEST_F(TransferList, TheMailSendsTheListToTheFirm) {
    pay("1", 5, {{"jovado", Decimal(1000)}});
    set("kkonst", "mailsrv", std::string("localhost"));
    set("kkonst", "mailfrom", std::string("ber@example.com"));
    dax::testing::SmtpServer server;
    const auto ini = work_.path() / platform::mail::k_settings_file;
    // The port is known only once the server runs, so the settings are written after it starts.
    std::ofstream(ini) << "port=" << server.port() << "\nplain_local=1\n";
    std::filesystem::permissions(ini, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_write);
    auto f = open(5);
    // The issue date is the workstation's own, kept in its context row.
    ASSERT_TRUE(f->edit("wd1", Date(2017, 6, 10), ui_));
    EXPECT_EQ(column("hvez", "wd1"), std::vector<std::string>{"2017.06.10"});
    ASSERT_TRUE(f->mail(ui_));
    EXPECT_EQ(uta("000001", "datum"), "2017.06.10");
    ASSERT_EQ(server.messages().size(), 1u);
    const std::string msg = server.messages()[0];
    EXPECT_NE(msg.find("konyveles@example.com"), std::string::npos);
    // The file name carries the period, from January to the end month.
    EXPECT_EQ(pdfs_, std::vector<std::string>{"utalando_adok_201701-201705.pdf"});
    EXPECT_NE(msg.find("utalando_adok_201701-201705.pdf"), std::string::npos);
    EXPECT_EQ(f->animations_asked(), 1);

    {
        // A server that refuses the mail makes mail() return false with an error, and the
        // animation count stays at 1: it is asked for only after a successful send.
        dax::testing::SmtpServer refusing(false);
        std::ofstream(ini) << "port=" << refusing.port() << "\nplain_local=1\n";
        EXPECT_FALSE(f->mail(ui_));
        EXPECT_EQ(ui_.log().back().title, "HIBA");
        EXPECT_EQ(f->animations_asked(), 1);
    }
    // An address of blanks counts as none and gives a notice, not an error.
    set_firm("email", std::string(" "));
    EXPECT_FALSE(f->mail(ui_));
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: Próba Kft.\nnincs email cime,nem küldünk semmit.");
    // Two addresses in the field are refused.
    set_firm("email", std::string("a@example.com, b@example.com"));
    EXPECT_FALSE(f->mail(ui_));
    EXPECT_EQ(ui_.log().back().title, "HIBA");
    set("kkonst", "mailsrv", std::string(""));
    // A single address is put back so that the message names the server setting and not the
    // address.
    set_firm("email", std::string("konyveles@example.com"));
    EXPECT_FALSE(f->mail(ui_));
    EXPECT_NE(ui_.messages().back().find("kkonst.mailsrv"), std::string::npos);
    // None of the four failed attempts reached the first server.
    EXPECT_EQ(server.messages().size(), 1u);
}

} // namespace
} // namespace dax::accounting

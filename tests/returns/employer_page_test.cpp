// The employer page 1708A: the month pass, the year-to-date spreading in thousands, the header
// lines and the data lines through its map, the EUR rate prompt.
#include <gtest/gtest.h>

#include "monthly_return_fixture.h"
#include "returns/employer_page.h"

namespace dax::returns::testing {
namespace {

// Runs the employer page for a firm and a month against the fixture's database and checks it at
// three depths: the amounts of the computed page, the code=value lines made from it, and the
// import file on disk. A test puts employees, pay and firm settings into the database, builds a
// request with rq() and reads the result. The page has to be computed before its lines can be
// made, which is the order lines() follows. Nothing is kept between two calls of lines(), so a
// test may change the firm in between and compare.
class EmployerPageTest : public MonthlyReturnData {
protected:
    EmployerPageRequest rq(const std::string& evho) {
        EmployerPageRequest r;
        r.cazon = "ABC";
        r.evho = evho;
        r.folder = folder_.path();
        return r;
    }
    // Names no firm: it writes to the record go_top lands on, and the tests count on that being
    // the ABC which rq() asks for.
    void firm(const std::string& field, const store::Value& v) {
        store::Cursor c = db_->cursor("ceg");
        c.go_top();
        c.replace(field, v);
    }
    std::vector<std::string> lines(const EmployerPageRequest& r) {
        std::vector<std::string> out;
        for (const auto& l : employer_page_lines(*db_, r, employer_page(*db_, r, ui_)).finished())
            out.push_back(l);
        return out;
    }
    // Compares whole lines, so "24487=" matches an empty value and nothing else. A line that must
    // be absent whatever its value is looked for with starts().
    static bool has(const std::vector<std::string>& lines, const std::string& l) {
        return std::find(lines.begin(), lines.end(), l) != lines.end();
    }
    static bool starts(const std::vector<std::string>& lines, const std::string& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return text::starts_with(l, prefix); });
    }
};

TEST_F(EmployerPageTest, MonthFiguresCarryTheRoundingOfTheMonthsBefore) {
    const std::string a = employee("6000000000", "Juttatás");
    for (const char* m : {"201701", "201702", "201703"})
        pay(a, m, {}, {{"jut95", num(10000)}});
    // The figures fit 1500 Ft a month: the running totals 1500, 3000 and 4500 round to 2, 3 and 5
    // thousand, and a month shows the growth since the one before. Rounding the months separately
    // would give 2 + 2 + 2 = 6 for a quarter worth 5.
    const long expected[] = {2, 1, 2};
    for (int m = 1; m <= 3; ++m) {
        const auto page = employer_page(*db_, rq("20170" + std::to_string(m)), ui_);
        EXPECT_EQ(page.amount("egyes"), Decimal(expected[m - 1])) << m;
    }
}

TEST_F(EmployerPageTest, FirmTaxRowsAndTheForeignDividend) {
    add("cado", {{"cazon", txt("ABC")},
                 {"evho", txt("201703")},
                 {"kod", txt("010")},
                 {"ftszja", num(1200)}});
    add("cado", {{"cazon", txt("ABC")},
                 {"evho", txt("201703")},
                 {"kod", txt("010")},
                 {"ftszja", num(2400)}});
    const std::string a = employee("6100000000", "Külföldi", {{"kulfoldi", true}});
    pay(a, "201703", {}, {{"oszt27", num(100000)}});
    const auto page = employer_page(*db_, rq("201703"), ui_);
    // The two rows add up to 3600 before rounding, hence 4; rounding them first would give 1 + 2 =
    // 3.
    EXPECT_EQ(page.amount("mk10"), Decimal(4));
    EXPECT_EQ(page.amount("mksu"), Decimal(4));
    EXPECT_EQ(page.amount("mk08"), Decimal(15)) << "15 000 Ft in thousands";
}

TEST_F(EmployerPageTest, VocationalLinesOnlyForALiableFirm) {
    map_row("mksora", "01_BEVALL", 20002);
    map_row("mksora", "01_SZAKAL", 20003);
    map_row("mksora", "01_KICSI", 24448);
    const std::string a = employee("6200000000", "Szakképző");
    for (int m = 1; m <= 12; ++m)
        pay(a, "2017" + text::two_digits(m), {{"t_ny33al", num(100400)}});
    // Not liable: no vocational lines and an empty 24487.
    auto l = lines(rq("201703"));
    EXPECT_FALSE(starts(l, "20002="));
    EXPECT_FALSE(starts(l, "20003="));
    EXPECT_FALSE(starts(l, "24448="));
    EXPECT_TRUE(has(l, "24487="));

    // The pay stays as it was and just the firm's record changes, so the lines that appear now
    // depend on the firm alone.
    firm("szakkep", true);
    firm("kepez", Decimal(2));
    l = lines(rq("201703"));
    EXPECT_TRUE(has(l, "20002=1"));
    EXPECT_TRUE(has(l, "20003=100"));
    EXPECT_TRUE(has(l, "24487=2"));
    EXPECT_TRUE(has(l, "24448=N"));
    l = lines(rq("201712"));
    EXPECT_TRUE(has(l, "20002=2"));
    // Twelve months of 100 400 Ft make 1 204 800, which rounds to 1205; adding twelve rounded
    // months would lose 5 and give 1200.
    EXPECT_TRUE(has(l, "20003=1205")) << "the year's base in thousands";
}

TEST_F(EmployerPageTest, ASoleTradersNameWithoutABlankIsOneLine) {
    firm("adosz", txt("8123456789"));
    firm("nev", txt("Kovácsné"));
    auto l = lines(rq("201703"));
    EXPECT_TRUE(has(l, "14807=Kovácsné"));
    EXPECT_FALSE(starts(l, "14808="));
    EXPECT_FALSE(starts(l, "7560="));
    // The two blanks test the split: the name is cut at the first, the extra one is dropped, and
    // the later blank before "Ev." stays in the second line.
    firm("nev", txt("Kovács  János Ev."));
    l = lines(rq("201703"));
    EXPECT_TRUE(has(l, "14807=Kovács"));
    EXPECT_TRUE(has(l, "14808=János Ev."));
}

TEST_F(EmployerPageTest, NoEuroRateIsToldAndTheFileStillWritten) {
    const std::string a = employee("6300000000", "Megváltozott");
    pay(a, "201703", {{"t_ny33tip", num(44)}, {"alap12", num(100000)}});
    auto r = rq("201703");
    int asked = 0;
    // A blank answer means that no rate was given. The counter shows that the question is put once
    // during the run.
    r.ask_rate = [&](platform::prompt::Ui&) {
        ++asked;
        return std::string(" ");
    };
    const auto result = write_employer_page(*db_, r, ui_);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ui_.messages().at(0),
              "FIGYELEM: Ön nem adta meg a HUF/EUR árfolyamot\nMegváltozott Anna\n"
              "dolgozó(vállalkozó) adatai hibásak lesznek\nEzeket az adatokat javitsa "
              "kézzel,\nvagy adja át újra");
    EXPECT_EQ(result.file, folder_.path() / "m1708a.imp");
    EXPECT_TRUE(std::filesystem::exists(result.file));
    EXPECT_TRUE(result.page.amount("megveu").is_zero());

    r.ask_rate = [](platform::prompt::Ui&) { return std::string("310.00"); };
    const auto paid = employer_page(*db_, r, ui_);
    // 22 % of 100 000 is 22 000 Ft, and 22 000 / 310.00 = 70.967..., rounded to two decimals.
    EXPECT_EQ(paid.amount("megveu"), Decimal::parse("70.97"));
    EXPECT_EQ(paid.demix, "X");
}

TEST_F(EmployerPageTest, TheFormWritesThePageOnOpeningAndNamesTheFile) {
    EmployerPageForm form(app_, true, " ");
    // The folder has to be set before open(), because opening already writes the file.
    form.set_folder(folder_.path());
    ASSERT_TRUE(form.open(ui_));
    const auto path = folder_.path() / "m1708a.imp";
    EXPECT_EQ(std::get<std::string>(form.value("uzenet")), path.string() + " elkészült.");
    const auto file = dax::testing::read_import_file(path);
    EXPECT_EQ(file.header.at(0), "$ny_azon=1708A");
    EXPECT_TRUE(std::find(file.lines.begin(), file.lines.end(), "13098=H") != file.lines.end());
    EXPECT_TRUE(std::find(file.lines.begin(), file.lines.end(), "7572=20170301") !=
                file.lines.end());
}

} // namespace
} // namespace dax::returns::testing

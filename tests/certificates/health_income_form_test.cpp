// The health-insurance income certificate: the monthly figures without the non-regular items,
// the items kept in `ebi` with their dates, the absence periods over both years, the check of
// the periods before printing, and the deletion.
#include <gtest/gtest.h>

#include "certificates/health_income_form.h"
#include "certificates_fixture.h"
#include "platform/store/earlier_year.h"
#include "schema/catalogue.h"
#include "text_host.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using testing::Fields;
using testing::TextHost;

// The constructor stores the pay items and one employee, then opens the form; a test adds pay
// rows, chooses the employee and presses c_ok. That builds two work tables, eb1 with the monthly
// figures and absence periods and eb2 with the listed items. The items also stay in `ebi`, which
// carries typed dates from one run to the next.
class HealthIncomeTest : public testing::CertificateData {
public:
    HealthIncomeTest() {
        // Pay items 30 (non-regular, in the base), 31 (in the base only), 32 (neither).
        store::Cursor m = db_->cursor("matrix");
        // A pay item's settings are found by record number, so 32 blank rows are needed for go(30)
        // to reach item 30.
        for (int i = 1; i <= 32; ++i)
            m.append_blank();
        m.go(30);
        m.replace("tb3plus", true);
        m.replace("tvplus", true);
        m.go(31);
        m.replace("tb3plus", true);
        // The codes are three characters wide and right-aligned, so the leading blank is part of
        // the key.
        add("berkod", {{"kod", std::string(" 30")}, {"megn", std::string("Jutalom")}});
        add("berkod", {{"kod", std::string(" 31")}, {"megn", std::string("Prémium")}});
        azon_ = employee("Kovács", "Anna",
                         {{"taj", std::string("123456788")}, {"kilepdat", Date(2017, 6, 30)}});
        auto h = std::make_unique<TextHost>();
        // The form owns the host after the move; this pointer is for reading what was printed.
        host_ = h.get();
        form_.set_report_host(std::move(h));
        // Printing runs on the report files of the source tree, so a change there can alter the
        // expected text.
        form_.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(form_.open(ui_));
    }
    // Looks the row up by key, because its position depends on the list's order and on who else is
    // stored. FAIL leaves only this function.
    void choose(const std::string& azon) {
        for (int r = 0; r < form_.grid_rows("dolgozok"); ++r)
            if (std::get<std::string>(form_.grid_value("dolgozok", r, "azon")) == azon) {
                form_.grid_select("dolgozok", r, ui_);
                return;
            }
        FAIL() << azon;
    }
    // A run without the previous year: its folder is missing and none is chosen.
    void run() {
        // With no 2016 folder the form asks for one, and the empty answer declines. The answer is
        // queued only when the question will come, otherwise it would be left over for a later
        // one.
        if (!std::filesystem::exists(store::earlier_year_dir(data_.path(), 2016)))
            ui_.answer_file(std::nullopt);
        form_.press("c_ok", ui_);
    }
    // The table's name comes from the form, so this needs a finished run.
    store::Cursor eb1() {
        store::Cursor c = db_->cursor(form_.eb1());
        c.go_top();
        return c;
    }
    // One text per item: month, code, amount, payment date, then the period's first and last day.
    // An empty date prints as blanks around two dots.
    std::vector<std::string> items() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(form_.eb2());
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::substr(c.str("azon"), 15, 6) + c.str("kod") + " " +
                          c.num("nrj").str(0) + " " + c.date("ipont").str() + " " +
                          c.date("tol").str() + " " + c.date("ig").str());
        return out;
    }
    // Stores the payment date and the period an item covers, under the month the item was paid in.
    void potlek(int m, const char* kod, Date mikor, Date tol, Date ig) {
        add("potlek", {{"azon", month(azon_, m)},
                       {"kod", std::string(kod)},
                       {"mikor", mikor},
                       {"tol", tol},
                       {"ig", ig}});
    }
    // Numbers the slots from 0 in the order given, so one code can take two slots of a month.
    // Other fields of the pay row come in through `more`.
    static Fields slots(std::initializer_list<std::pair<int, long>> items, Fields more = {}) {
        int n = 0;
        for (const auto& [kod, ft] : items) {
            more["bkod" + std::to_string(n)] = Decimal(kod);
            more["berft" + std::to_string(n)] = Decimal(ft);
            ++n;
        }
        return more;
    }

    // The layout of an older year: no payment dates of the items, no second health base.
    static const store::Catalogue& older_catalogue() {
        static const store::Catalogue c = [] {
            store::Catalogue cat;
            // Each table is taken by value, so erasing fields leaves the shared catalogue
            // untouched.
            for (store::TableDef t : schema::catalogue().tables()) {
                std::erase_if(t.fields, [&t](const store::FieldDef& f) {
                    return (t.name == "potlek" && f.name == "mikor") ||
                           (t.name == "ber" && f.name == "t_tb3al");
                });
                cat.add(std::move(t));
            }
            return cat;
        }();
        return c;
    }
    // An earlier year's data directory at `dir` holding the employee and his November.
    std::unique_ptr<store::Database> earlier(const std::filesystem::path& dir, bool older = false) {
        // The folder must exist before the database is created in it, and the tables before rows
        // are loaded. The returned pointer holds the database open, so the callers let it go
        // before the form reads that year.
        std::filesystem::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto prev = store::Database::open(older ? older_catalogue() : schema::catalogue(), o);
        prev->create_missing_tables();
        schema::load_delivered(*prev, {"tvok"}, schema::delivered_dir());
        prev->cursor("fotorzs").append(
            {{"azon", azon_}, {"dnev", std::string("Kovács")}, {"taj", std::string("123456788")}});
        // November's base of 180,000 is the figure the tests look for in r11.
        prev->cursor("ber").append(
            {{"azon", azon_ + std::string("201611")}, {"tb3alap", Decimal(180'000)}});
        return prev;
    }

    std::string azon_;
    HealthIncomeForm form_{app_};
    TextHost* host_ = nullptr;
};

TEST_F(HealthIncomeTest, TheMonthsLeaveOutTheListedItems) {
    // Item 30 is in the base and non-regular, so it comes off the month: 250,000 - 50,000 =
    // 200,000.
    pay(azon_, 3, slots({{30, 50'000}}, {{"tb3alap", Decimal(250'000)}}));
    pay(azon_, 4, slots({{30, 40'000}}, {{"t_tb3al", Decimal(9'000)}})); // no base: 0
    // Items 31 and 32 are not taken off, as neither carries both marks; May stays at 300,000.
    pay(azon_, 5, slots({{31, 20'000}, {32, 1}}, {{"tb3alap", Decimal(300'000)}}));
    // Both bases count and both slots of item 30 come off: 215,000 + 1,000 - 10,000 - 5,000 =
    // 201,000.
    pay(azon_, 6,
        slots({{30, 10'000}, {30, 5'000}},
              {{"tb3alap", Decimal(215'000)}, {"t_tb3al", Decimal(1'000)}}));
    potlek(3, " 30", Date(2017, 3, 10), Date(2017, 1, 1), Date(2017, 3, 31));
    choose(azon_);
    run();
    store::Cursor c = eb1();
    EXPECT_EQ(c.num("a03"), Decimal(200'000));
    EXPECT_EQ(c.num("a04"), Decimal(0));
    EXPECT_EQ(c.num("a05"), Decimal(300'000));
    EXPECT_EQ(c.num("a06"), Decimal(201'000));
    // 200,000 + 0 + 300,000 + 201,000; a month without a base adds nothing and does not lower the
    // sum.
    EXPECT_EQ(c.num("asum"), Decimal(701'000));
    EXPECT_EQ(c.num("rsum"), Decimal(0));
    EXPECT_EQ(c.str("rev") + c.str("aev"), "20162017");
    EXPECT_EQ(text::trim(c.str("tbkif")), "NEM");
    // The month without a `potlek` row gets the working date and an empty period; the code in
    // two slots lists both amounts.
    EXPECT_EQ(items(),
              (std::vector<std::string>{"201703 30 50000 2017.03.10 2017.01.01 2017.03.31",
                                        "201704 30 40000 2017.05.10     .  .       .  .  ",
                                        "201706 30 15000 2017.05.10     .  .       .  .  "}));
    // 50,000 + 40,000 + 15,000. April's item is listed and summed although its month shows 0.
    EXPECT_EQ(c.num("onrj"), Decimal(105'000));
    store::Cursor line = db_->cursor(form_.eb2());
    line.go_top();
    EXPECT_EQ(text::trim(line.str("betuvel")), "Egyszázötezer");
    // A finished run shows the items and swaps the c_ok button for c_previ.
    EXPECT_TRUE(form_.state("tetelek").visible);
    EXPECT_FALSE(form_.state("c_ok").visible);
    EXPECT_TRUE(form_.state("c_previ").visible);
}

TEST_F(HealthIncomeTest, PeriodsMustBeFilledBeforePrintingAndSurviveTheNextRun) {
    pay(azon_, 3, slots({{30, 50'000}}, {{"tb3alap", Decimal(250'000)}}));
    pay(azon_, 4, slots({{30, 40'000}}, {{"tb3alap", Decimal(250'000)}}));
    choose(azon_);
    run();
    // Neither item has a `potlek` row, so both periods are empty and printing is refused before
    // anything reaches the host.
    form_.press("c_previ", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Dátum megadás."});
    EXPECT_TRUE(host_->outs.empty());
    // Both rows need both dates.
    for (int row = 0; row < 2; ++row) {
        ASSERT_TRUE(form_.grid_edit("tetelek", row, "tol", Date(2017, 1, 1), ui_));
        ASSERT_TRUE(form_.grid_edit("tetelek", row, "ig", Date(2017, 3, 31), ui_));
    }
    ASSERT_TRUE(form_.grid_edit("tetelek", 0, "ipont", Date(2017, 3, 15), ui_));
    ui_.clear();
    form_.press("c_previ", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(host_->reports(), (std::vector<std::string>{"ebi1", "ebi2"}));
    // The second output is `ebi2`, the list of items, with the payment date typed above.
    EXPECT_NE(host_->outs[1].text.find("2017.03.15"), std::string::npos);
    // The sum in words is 50,000 + 40,000.
    EXPECT_NE(host_->outs[1].text.find("Kilencvenezer"), std::string::npos);

    // The next run: amounts refreshed, an item gone from its month dropped, the typed periods
    // kept, the payment date as stored.
    db_->cursor("ber").go(1);
    store::Cursor b = db_->cursor("ber");
    b.go(1);
    b.replace("berft0", Decimal(55'000));
    b.go(2);
    // With its code cleared, April no longer holds the item, so the row kept in `ebi` has to go as
    // well.
    b.replace("bkod0", Decimal(0));
    choose(azon_);
    run();
    // The new amount and the typed period appear together, but the payment date is 10 May again,
    // not the 15 March typed before.
    EXPECT_EQ(items(),
              (std::vector<std::string>{"201703 30 55000 2017.05.10 2017.01.01 2017.03.31"}));
    EXPECT_EQ(db_->cursor("ebi").count(), 1);
}

TEST_F(HealthIncomeTest, AbsencePeriodsRunOverBothYearsUpToTwelve) {
    // The previous year's directory with the employee, a month and seven separate sick leaves.
    {
        // The inner block closes the earlier year's database before the form opens it.
        auto prev = earlier(store::earlier_year_dir(data_.path(), 2016));
        // Single days, one in each month from January to July, so none can join its neighbour;
        // they fill e01 to e07.
        for (int i = 0; i < 7; ++i) {
            const Date d(2016, i + 1, 10);
            prev->cursor("tavol").append({{"azon", azon_ + d.dtos().substr(0, 6)},
                                          {"kod", std::string("01")},
                                          {"tol", d},
                                          {"ig", d}});
        }
    }
    // This year: one leave over two months, a row of another code between two of one code,
    // a code that does not lower the ceiling, and a row of the year before.
    auto leave = [this](const char* kod, Date tol, Date ig) {
        // A row is filed under the month it starts in.
        add("tavol", {{"azon", month(azon_, tol.month())},
                      {"kod", std::string(kod)},
                      {"tol", tol},
                      {"ig", ig}});
    };
    leave("01", Date(2017, 1, 6), Date(2017, 1, 31));
    leave("01", Date(2017, 2, 1), Date(2017, 2, 28)); // runs on: one period
    // This leave and the one from 1 April touch, and would be one period if the row of code 07 did
    // not come between them in key order.
    leave("01", Date(2017, 3, 6), Date(2017, 3, 31));
    leave("07", Date(2017, 3, 1), Date(2017, 3, 5)); // after 01 in the key order: breaks
    leave("01", Date(2017, 4, 1), Date(2017, 4, 30));
    // Leaves no entry: e12 is the leave of 8 May.
    leave("03", Date(2017, 5, 2), Date(2017, 5, 3)); // not marked
    leave("01", Date(2017, 5, 8), Date(2017, 5, 9));
    // Seven periods of 2016 and five of this year already fill the twelve places, so this one is
    // dropped.
    leave("01", Date(2017, 6, 8), Date(2017, 6, 9)); // the thirteenth
    choose(azon_);
    // Pressed directly, without run(), since the 2016 folder exists and no question comes.
    form_.press("c_ok", ui_);
    store::Cursor c = eb1();
    EXPECT_EQ(c.num("r11"), Decimal(180'000));
    // The dates take 21 characters and the absence's name is padded to 20.
    EXPECT_EQ(c.str("e01"), text::pad_right("2016.01.10-2016.01.10Táppénz", 41));
    EXPECT_EQ(c.str("e08"), text::pad_right("2017.01.06-2017.02.28Táppénz", 41));
    EXPECT_EQ(c.str("e09"), text::pad_right("2017.03.06-2017.03.31Táppénz", 41));
    EXPECT_EQ(c.str("e10"), text::pad_right("2017.03.01-2017.03.05Fiz. nélküli szab.", 41));
    EXPECT_EQ(c.str("e11"), text::pad_right("2017.04.01-2017.04.30Táppénz", 41));
    EXPECT_EQ(c.str("e12"), text::pad_right("2017.05.08-2017.05.09Táppénz", 41));
}

TEST_F(HealthIncomeTest, APreviousYearFolderIsTakenOnlyWithItsPayTable) {
    dax::testing::TempDir other("elozo");
    std::filesystem::create_directories(other.path() / "ures");
    // The returned pointer is dropped at once, which closes the database and leaves the folder
    // ready to be chosen.
    earlier(other.path() / "ev");
    choose(azon_);
    // The folder exists but has no pay table, so the run goes on without a previous year.
    ui_.answer_file((other.path() / "ures").string());
    form_.press("c_ok", ui_);
    EXPECT_EQ(eb1().num("r11"), Decimal(0));
    // Asked again, and a folder with its pay table stays for the next runs.
    choose(azon_);
    ui_.answer_file((other.path() / "ev").string());
    form_.press("c_ok", ui_);
    EXPECT_EQ(eb1().num("r11"), Decimal(180'000));
    // No answer is queued for this run; the total shows that the folder accepted before is still
    // in use.
    choose(azon_);
    form_.press("c_ok", ui_);
    EXPECT_EQ(eb1().num("rsum"), Decimal(180'000));
    // Both queued answers were used, so the folder refused first was not remembered and the
    // question came a second time.
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(HealthIncomeTest, AnOlderYearWithoutPaymentDatesListsItsItemsUndated) {
    {
        auto prev = earlier(store::earlier_year_dir(data_.path(), 2016), true);
        // As in the current year, the record number is the item's code, so 30 rows are needed.
        for (int i = 1; i <= 30; ++i)
            prev->cursor("matrix").append_blank();
        store::Cursor m = prev->cursor("matrix");
        m.go(30);
        m.replace("tb3plus", true);
        m.replace("tvplus", true);
        store::Cursor b = prev->cursor("ber");
        b.go_top();
        b.replace("bkod0", Decimal(30));
        b.replace("berft0", Decimal(30'000));
        // The row has a period but no payment date, as this layout has no such field.
        prev->cursor("potlek").append({{"azon", azon_ + std::string("201611")},
                                       {"kod", std::string(" 30")},
                                       {"tol", Date(2016, 1, 1)},
                                       {"ig", Date(2016, 6, 30)}});
    }
    choose(azon_);
    form_.press("c_ok", ui_);
    // 180,000 less the non-regular 30,000, worked out without the second base this layout lacks.
    EXPECT_EQ(eb1().num("r11"), Decimal(150'000));
    // The period stays blank as well, although the `potlek` row has one.
    EXPECT_EQ(items(),
              (std::vector<std::string>{"201611 30 30000     .  .       .  .       .  .  "}));
    // The previous year's name is its surname alone.
    store::Cursor line = db_->cursor(form_.eb2());
    line.go_top();
    EXPECT_EQ(text::trim(line.str("dnev")), "Kovács");
}

TEST_F(HealthIncomeTest, ChoiceAndDeletion) {
    // Nothing has been chosen yet, so the form refuses.
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ön nem választott adatot."});
    // The list: the chosen employee red and bold, a leaver teal, a calculated month pale yellow.
    const std::string staff = employee("Antal", "Béla", {{"szamfejt", std::string("    I")}});
    // In alphabetical order Antal is row 0 and Kovács row 1; the style checks below rely on that.
    ASSERT_TRUE(form_.edit("rend", std::string("ABC"), ui_));
    choose(staff);
    const forms::CellStyle chosen = form_.grid_style("dolgozok", 0, "tnev");
    EXPECT_EQ(chosen.foreground, forms::colours::current);
    EXPECT_TRUE(chosen.bold);
    EXPECT_EQ(chosen.background, forms::colours::calculated);
    EXPECT_EQ(form_.grid_style("dolgozok", 1, "tnev").foreground, forms::colours::leaver);
    pay(azon_, 3, slots({{30, 50'000}}, {{"tb3alap", Decimal(250'000)}}));
    store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    // The firm's setting turns the certificate's NEM into IGEN.
    ceg.replace("tbkif", true);
    choose(azon_);
    run();
    EXPECT_EQ(text::trim(eb1().str("tbkif")), "IGEN");
    ui_.clear();
    // Refusing the question must leave the stored item in place.
    ui_.answer(false);
    form_.press("c_torol", ui_);
    EXPECT_EQ(db_->cursor("ebi").count(), 1);
    ui_.answer(true);
    form_.press("c_torol", ui_);
    EXPECT_EQ(db_->cursor("ebi").count(), 0);
    // Deletion empties the list on the form too, not just `ebi`.
    EXPECT_EQ(db_->cursor(form_.eb2()).reccount(), 0);
    // The log was cleared before the first press, so its first entry is the question and the last
    // one the notice after deletion.
    EXPECT_EQ(ui_.log()[0].title, "FIGYELEM!");
    EXPECT_EQ(ui_.log()[0].text, "Kovács Anna összes havi adata törölhető?");
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    EXPECT_EQ(ui_.last_text(), "A törlés megtörtént.");
}

} // namespace
} // namespace dax::certificates

#include "payroll/averages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "forms/values.h"
#include "payroll/entry_form.h"
#include "payroll_fixture.h"
#include "platform/store/dbf/dbf.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

class Averages : public testing::PayrollData {
protected:
    Averages() {
        e_ = add_employee("000000000001", "Kiss Anna");
        set_employee(e_, "alkmin", std::string("21"));
        // Item 1: shift supplement counted in hours; item 2 the same in forints; item 3
        // standby; item 4 a fixed supplement; item 5 a Sunday supplement.
        store::Transaction tx(*db_);
        add_row("matrix", {{"tvtulora", true}});
        add_row("matrix", {{"tvtulora", true}});
        add_row("matrix", {{"atlag", true}});
        add_row("matrix", {{"altalany", true}});
        add_row("matrix", {{"vaspot", true}});
        add_row("berkod", {{"kod", "  1"}, {"me", "óra"}});
        add_row("berkod", {{"kod", "  2"}, {"me", "Ft"}});
        add_row("berkod", {{"kod", "  3"}, {"me", "ÓRA"}});
        tx.commit();
    }
    // A pay record of `evho` with item slots 0 to 4 holding items 1 to 5 and their entry rows.
    static void pay_month(store::Database& db, const std::string& e, const std::string& evho,
                          int base) {
        store::Transaction tx(db);
        store::Cursor b = db.cursor("ber");
        b.append_blank();
        b.replace("azon", e + evho);
        b.replace("ledora", 160 + base);
        b.replace("berdb", 1000 + base);
        for (int n = 0; n < 5; ++n) {
            b.replace("bkod" + std::to_string(n), n + 1);
            b.replace("berft" + std::to_string(n), (n + 1) * 100 + base);
            store::Cursor p = db.cursor("potlek");
            p.append_blank();
            p.replace("azon", e + evho);
            p.replace("kod", text::pad_left(std::to_string(n + 1), 3));
            p.replace("ft", 10 + n);
        }
        tx.commit();
    }
    // The value of column k of category `row`.
    Decimal at(const char* row, int k) {
        store::Cursor a = db_->cursor("atlag");
        a.set_order("azon");
        EXPECT_TRUE(a.seek_exact(e_ + row)) << row;
        return a.num(average_field(k));
    }
    std::string digits(const char* field) {
        store::Cursor a = db_->cursor("atlag");
        a.set_order("azon");
        EXPECT_TRUE(a.seek_exact(e_ + k_sunday_row));
        return a.str(field);
    }
    AverageEmployee employee(Date belep = Date(2015, 1, 5), Date kilep = {}) {
        return {e_, belep, kilep, "ALAP"};
    }
    // The previous year's data directory beside this one, with the July to December records.
    void make_previous_year() {
        const auto dir = data_.path().parent_path() / "dax16w";
        std::filesystem::create_directories(dir);
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        store::Transaction tx(*prev);
        store::Cursor m = prev->cursor("matrix");
        m.append_blank();
        m.replace("atlag", true);
        store::Cursor k = prev->cursor("berkod");
        k.append_blank();
        k.replace("kod", "  1");
        k.replace("me", "Ft");
        for (int mo = 1; mo <= 12; ++mo)
            add_standard_month(*prev, "ALAP", 2016, mo, "");
        for (int mo = 7; mo <= 12; ++mo) {
            store::Cursor b = prev->cursor("ber");
            b.append_blank();
            b.replace("azon", e_ + "2016" + (mo < 10 ? "0" : "") + std::to_string(mo));
            b.replace("ledora", 100 + mo);
            b.replace("bkod0", 1);
            b.replace("berft0", 1000 * mo);
        }
        tx.commit();
    }
    long rows_of_employee() { return count("atlag"); }
    // The add-on's time sheets in the data directory (its name in upper case, as the outside
    // tool spells it): 12 hours / 3000 Ft in January and 5 / 1000 in February of item 134,
    // beside rows that do not count.
    void write_time_sheet() {
        namespace dbf = store::dbf;
        auto row = [](std::string azon, const char* pkod, int ido, int ft) {
            return std::vector<store::Value>{azon, std::string(pkod), Decimal(ido), Decimal(ft)};
        };
        dbf::Writer w(data_.path() / "MLAP.DBF", {store::C("azon", 21), store::C("pkod", 3),
                                                  store::N("ido", 8, 2), store::N("ft", 12)});
        w.add(row(e_ + "201701", "134", 12, 3000));
        w.add(row(e_ + "201701", "135", 7, 700));           // another item
        w.add(row(e_ + "201701", "134", 99, 9900), true);   // deleted
        w.add(row("ABC000000000009201701", "134", 8, 800)); // another employee
        w.add(row(e_ + "201702", "134", 5, 1000));
        w.finish();
    }
    // The grid row of a category on page 5.
    static int grid_row(const EntryForm& f, const char* tvmez) {
        for (int i = 0; i < f.grid_rows("atlag"); ++i)
            if (forms::text_of(f.grid_value("atlag", i, "tvmez")) == tvmez) return i;
        ADD_FAILURE() << tvmez;
        return -1;
    }
    std::string e_;
};

TEST_F(Averages, TheCurrentYearFillsItsMonthsUpToTheWorkingMonth) {
    pay_month(*db_, e_, "201701", 0);
    pay_month(*db_, e_, "201702", 5);
    pay_month(*db_, e_, "201703", 9); // the working month is not collected
    collect_current_year(*db_, employee(), {Date(2017, 3, 31), "11111111242"});
    EXPECT_EQ(rows_of_employee(), 8);
    // Hours unit: the entry row's quantity and the amount; forint unit: only the amount.
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 7), Decimal(10));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 7), Decimal(100 + 200));
    EXPECT_EQ(at("KÉSZ+ÜGY.ÓRA", 7), Decimal(12));
    EXPECT_EQ(at("KÉSZENLÉTI D", 7), Decimal(300));
    EXPECT_EQ(at("ÁTALÁNY     ", 7), Decimal(400));
    EXPECT_EQ(at("VASÁRNAPI.P ", 7), Decimal(500));
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 7), Decimal(160));
    EXPECT_EQ(at("TELJESITMBÉR", 8), Decimal(1005));
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 9), Decimal(0));
    // January 2017 has 5 Sundays, February 4; the standard schedule works on none.
    EXPECT_EQ(digits("vasterv").substr(6, 2), "54");
    EXPECT_EQ(digits("vasteny").substr(6, 2), "00");

    // A second collection gives the same, not the double.
    collect_current_year(*db_, employee(), {Date(2017, 3, 31), "11111111242"});
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 7), Decimal(300));
    EXPECT_EQ(rows_of_employee(), 8);
}

TEST_F(Averages, SundaysCountOnlyWhileEmployed) {
    collect_current_year(*db_, employee(Date(2017, 3, 10), Date(2017, 5, 20)),
                         {Date(2017, 7, 31), "11111111242"});
    const std::string planned = digits("vasterv");
    EXPECT_EQ(planned.substr(6, 6), "003520"); // Jan, Feb before entry; Jun after leaving
}

TEST_F(Averages, JanuaryCollectsThePreviousYearOnly) {
    make_previous_year();
    pay_month(*db_, e_, "201701", 0);
    store::EarlierYear prev(schema::catalogue(), app_.data_dir, 2016);
    ASSERT_TRUE(prev.available());
    collect_previous_year(*db_, prev, employee(), {Date(2017, 1, 31), "11111111242"});
    collect_current_year(*db_, employee(), {Date(2017, 1, 31), "11111111242"});
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(at("KÉSZENLÉTI D", k), Decimal(1000 * (k + 6))) << k;
        EXPECT_EQ(at("LEDOLGOZ.ÓRA", k), Decimal(106 + k)) << k;
    }
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 7), Decimal(0));
}

TEST_F(Averages, WithoutThePreviousYearOnlyTheRowsAreMade) {
    store::EarlierYear prev(schema::catalogue(), app_.data_dir, 2016);
    ASSERT_FALSE(prev.available());
    collect_previous_year(*db_, prev, employee(), {Date(2017, 1, 31), "11111111242"});
    EXPECT_EQ(rows_of_employee(), 8);
    for (int k = 1; k <= 17; ++k)
        EXPECT_EQ(at("LEDOLGOZ.ÓRA", k), Decimal(0));
}

TEST_F(Averages, AValueTypedOnPageFiveLocksItsMonthUntilTheRecollection) {
    make_previous_year();
    pay_month(*db_, e_, "201701", 0);
    pay_month(*db_, e_, "201702", 5);
    set_today(Date(2017, 3, 31));
    EntryForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    f.press("c_belep", ui_); // collects January and February
    f.cancel();
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 1), Decimal(0)); // March leaves the previous year alone
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 7), Decimal(160));
    ASSERT_EQ(f.grid_rows("atlag"), 8);
    EXPECT_EQ(f.layout().pages[4].items[0].grid.columns[8].heading, "2017.02");
    ASSERT_TRUE(f.grid_edit("atlag", grid_row(f, "LEDOLGOZ.ÓRA"), "tvx08", Decimal(99), ui_));
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 8), Decimal(99));
    EXPECT_EQ(row("fotorzs", "azon", e_).str("tvvez").substr(0, 8), "       N");

    // The locked column is neither cleared nor refilled, in any row.
    db_->exec("UPDATE potlek SET ft = ft + 1000000"); // stored in hundredths: 10 000 more
    f.press("c_belep", ui_);
    f.cancel();
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 8), Decimal(99));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 8), Decimal(10));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 7), Decimal(10 + 10000));

    // The recollection asks first; "no" changes nothing.
    ui_.clear();
    ui_.answer(false);
    f.press("ujragyujt", ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELEM!!!");
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 8), Decimal(99));
    ui_.answer(true);
    f.press("ujragyujt", ui_);
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 8), Decimal(165));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 8), Decimal(10 + 10000));
    EXPECT_EQ(at("LEDOLGOZ.ÓRA", 1), Decimal(107)); // the previous year collected too
    EXPECT_TRUE(text::is_blank(row("fotorzs", "azon", e_).str("tvvez")));
}

TEST_F(Averages, TheSundayGridWritesTheWorkedDigits) {
    collect_current_year(*db_, employee(), {Date(2017, 3, 31), "11111111242"});
    EntryForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_FALSE(f.state("vas").visible);
    f.grid_select("atlag", grid_row(f, "VASÁRNAPI.P "), ui_);
    ASSERT_TRUE(f.state("vas").visible);
    ASSERT_EQ(f.grid_rows("vas"), 17);
    EXPECT_EQ(forms::text_of(f.grid_value("vas", 0, "evho")), "2016.07");
    EXPECT_TRUE(f.grid_edit("vas", 7, "teny", Decimal(3), ui_));
    EXPECT_FALSE(f.grid_edit("vas", 7, "teny", Decimal(12), ui_));
    f.press("vasok", ui_);
    EXPECT_FALSE(f.state("vas").visible);
    EXPECT_EQ(digits("vasteny").substr(6, 3), "030");
    EXPECT_EQ(digits("vasterv").substr(6, 2), "54"); // the planned counts stay
    EXPECT_FALSE(average_column_locked(*db_, e_, 8));
}

TEST_F(Averages, TheClientFirmAddsItsTimeSheetRows) {
    EXPECT_TRUE(read_time_sheet(data_.path()).empty()); // no add-on table: nothing to add
    write_time_sheet();
    const auto sheet = read_time_sheet(data_.path());
    ASSERT_EQ(sheet.size(), 4u);
    EXPECT_EQ(sheet[0].azon, e_ + "201701");
    EXPECT_EQ(sheet[0].pkod, "134");
    EXPECT_EQ(sheet[0].ido, Decimal(12));
    pay_month(*db_, e_, "201701", 0);
    pay_month(*db_, e_, "201702", 5);

    // The client firm: its shift-supplement items are not summed, the time sheets are.
    collect_current_year(*db_, employee(), {Date(2017, 3, 31), "52807316-2-42", sheet});
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 7), Decimal(12));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 7), Decimal(3000));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 8), Decimal(5));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 8), Decimal(1000));
    EXPECT_EQ(at("KÉSZENLÉTI D", 7), Decimal(300)); // the other items as for every firm
    // Another firm ignores the time sheets.
    collect_current_year(*db_, employee(), {Date(2017, 3, 31), "11111111242", sheet});
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 7), Decimal(10));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 7), Decimal(300));
}

TEST_F(Averages, TheFormReadsTheTimeSheetsOnlyForTheClientFirm) {
    set_firm("adoig", std::string("52807316242"));
    pay_month(*db_, e_, "201702", 0);
    // A file that is no dBase table: the clerk is told, no averages are written.
    std::ofstream(data_.path() / "mlap.dbf") << "nem tábla";
    {
        EntryForm f(app_);
        ASSERT_TRUE(f.open(ui_));
        f.press("c_belep", ui_);
        const auto said = ui_.messages();
        EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string& m) {
            return m.starts_with("HIBA: ") && m.find("mlap.dbf") != std::string::npos &&
                   m.ends_with("\nA távolléti dijak gyűjtése elmaradt.");
        }));
        EXPECT_EQ(rows_of_employee(), 0);
        EXPECT_TRUE(f.has_pay_record()); // the new month is made all the same
    }
    std::filesystem::remove(data_.path() / "mlap.dbf");
    write_time_sheet();
    EntryForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    f.press("c_belep", ui_);
    EXPECT_EQ(at("MÜSZ+ÉJSZ.Ó.", 8), Decimal(5));
    EXPECT_EQ(at("MÜSZ+ÉJSZ.P.", 8), Decimal(1000));
}

} // namespace
} // namespace dax::payroll

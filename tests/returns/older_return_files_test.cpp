#include "returns/older_return_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/workstation.h"
#include "returns/import_file_reader.h"
#include "support/firm_month.h"

namespace dax::returns {
namespace {

namespace store = platform::store;

class OlderReturnFiles : public dax::testing::FirmMonthData {
protected:
    OlderReturnFiles() : FirmMonthData("201705") {}

    OlderReturnPlace place() { return {*db_, app_.workstation, app_.workdir}; }
    static OlderReturnCall mode(std::string aptev) {
        OlderReturnCall c;
        c.aptev = std::move(aptev);
        return c;
    }
    void create(OlderReturn r) { older_return(r, place(), mode("C")); }
    // An amount of a pay row of month `month` into row `aphs` (the month only) or `apha` (the
    // month and the total).
    void add(OlderReturn r, int month, int aphs, int apha, long ft, std::string fogjel1 = "T") {
        OlderReturnCall c = mode("W");
        c.aphs = aphs;
        c.apha = apha;
        c.apft = Decimal(ft);
        c.fogjel1 = std::move(fogjel1);
        c.month = month;
        older_return(r, place(), c);
    }
    void fix(OlderReturn r, const char* kind) {
        OlderReturnCall c = mode("X");
        c.panem = kind;
        older_return(r, place(), c);
    }
    dax::testing::ImportedFile write(OlderReturn r, int mig = 5, std::string mxig = "201705") {
        OlderReturnCall c = mode("S");
        c.mig = mig;
        c.mxig = std::move(mxig);
        older_return(r, place(), c);
        return dax::testing::read_import_file(work_.path() /
                                              (std::string(older_return_id(r)) + ".imp"));
    }
    Decimal cell(OlderReturn r, int row, const std::string& field) {
        store::Cursor w = db_->cursor(app::work_table_name("GEP1", older_return_id(r)));
        w.go(row);
        return w.num(field);
    }
};

TEST_F(OlderReturnFiles, MonthlyReturnCarriesAndFixesTheKinds) {
    const auto r = OlderReturn::R0501;
    create(r);
    for (int m = 1; m <= 3; ++m)
        add(r, m, 2, 0, 1400);
    // Two rows of kind "124" with totals of 2 400 and 1 400: thousands 2 and 1, the kind's
    // 3 800 gives 4, so the first row takes the 1, which lands in its latest month.
    add(r, 1, 0, 43, 1400);
    add(r, 3, 0, 43, 1000);
    add(r, 1, 0, 45, 1400);
    // A row of kind "125" whose kind was never fixed, and an entrepreneur's amount.
    add(r, 3, 0, 34, 5000);
    add(r, 3, 3, 0, 5000, "V");
    fix(r, "124");
    EXPECT_EQ(cell(r, 43, "efts"), Decimal(3));
    EXPECT_EQ(cell(r, 45, "efts"), Decimal(1));

    const auto file = write(r, 3);
    EXPECT_EQ(cell(r, 2, "eft01"), Decimal(1));
    EXPECT_EQ(cell(r, 2, "eft02"), Decimal(2));
    EXPECT_EQ(cell(r, 2, "eft03"), Decimal(1));
    EXPECT_EQ(cell(r, 43, "eft01"), Decimal(1));
    EXPECT_EQ(cell(r, 43, "eft03"), Decimal(2));
    EXPECT_EQ(cell(r, 34, "eft03"), Decimal(0));
    EXPECT_EQ(file.header, (std::vector<std::string>{"$ny_azon=0501", "$sorok_száma=6",
                                                     "$d_lapok_száma=0", "$info=0501 betöltés"}));
    EXPECT_EQ(file.field_lines(), (std::vector<std::string>{"30=1", "67=2"}));
    EXPECT_NE(file.raw.find("\r\n"), std::string::npos);
}

TEST_F(OlderReturnFiles, QuarterlyReturnWritesTheQuarterSoFar) {
    const auto r = OlderReturn::R0502;
    create(r);
    for (int m = 1; m <= 6; ++m)
        add(r, m, 2, 0, 1400);
    add(r, 5, 3, 0, 2000);  // row 3 of the monthly numbering is row 8 here
    add(r, 5, 4, 0, 9000);  // no row of this return
    add(r, 5, 42, 0, 9000); // row 41, which has no code
    const auto file = write(r);
    // April and May continue the carry of the first quarter; June is not rounded yet.
    EXPECT_EQ(file.field_lines(), (std::vector<std::string>{"33=2", "34=1", "58=2"}));
    EXPECT_EQ(file.declared_lines, 7);
    EXPECT_EQ(cell(r, 2, "eft06"), Decimal(0));
}

TEST_F(OlderReturnFiles, ReturnOf0403MapsItsRows) {
    const auto r = OlderReturn::R0403;
    create(r);
    for (int m = 1; m <= 3; ++m)
        add(r, m, 2, 0, 1400);
    add(r, 6, 0, 33, 2000); // row 32, whose June code is 600
    add(r, 1, 3, 0, 400);   // rounds to no thousand
    add(r, 1, 4, 0, 9000);  // outside the map
    fix(r, "124");
    fix(r, "125");
    const auto file = write(r);
    EXPECT_EQ(file.field_lines(), (std::vector<std::string>{"43=1", "56=2", "70=1", "600=2"}));
}

TEST_F(OlderReturnFiles, RowBeyondTheMonthlyTableIsRefused) {
    create(OlderReturn::R0501);
    EXPECT_THROW(add(OlderReturn::R0501, 1, 61, 0, 1000), std::out_of_range);
    EXPECT_NO_THROW(add(OlderReturn::R0501, 1, 60, 0, 1000));
}

TEST_F(OlderReturnFiles, ToolWritesTheLastCallersTable) {
    OlderReturnTool none(app_, OlderReturn::R0502);
    EXPECT_FALSE(none.open(ui_));
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"}));
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "0502.imp"));

    create(OlderReturn::R0502);
    add(OlderReturn::R0502, 5, 0, 43, 1400);
    ui_.clear();
    OlderReturnTool tool(app_, OlderReturn::R0502);
    EXPECT_FALSE(tool.open(ui_));
    EXPECT_TRUE(ui_.messages().empty());
    // The working month May is the period's end; the kind's total was fixed on the way.
    const auto file = dax::testing::read_import_file(work_.path() / "0502.imp");
    EXPECT_EQ(file.field_lines(), (std::vector<std::string>{"186=1"}));
}

} // namespace
} // namespace dax::returns

/*
 * Copies an employee of one firm into a new employee of another by way of a clipboard kept per
 * workstation. cut1 fills the clipboard and shows its content, paste1 asks the user and returns
 * the data without a value if nothing was cut or the answer is no, and apply_paste writes that
 * data under the target key. The target's fotorzs, tstb and tkieg rows are added before the paste
 * in these tests. If the target has a temporary key, rewrite_key comes last and moves all its rows
 * to the final one.
 */
#include "employees/clipboard.h"

#include <gtest/gtest.h>

#include "employees/dependants_fixture.h"
#include "employees/numbering.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;

// The source employee has more rows than a paste carries over, so the tests can see which ones are
// chosen.
class Clipboard : public SatelliteData {
protected:
    Clipboard() {
        // The birth place ends in a blank on purpose: the notice must show "Pécs,1980.02.03"
        // without it. The leaving date and the fields around it are there to be dropped by the
        // paste.
        src_ = add_employee("7", "Kovács", "Péter",
                            {{"szhely", std::string("Pécs ")},
                             {"szido", Date(1980, 2, 3)},
                             {"adosz", std::string("8123456786")},
                             {"taj", std::string("123456788")},
                             {"belep", Date(2015, 3, 1)},
                             {"kilepdat", Date(2016, 12, 31)},
                             {"kilepmod", std::string("3")},
                             {"szn", std::string("K")},
                             {"szamfejt", std::string("IIIIIIIIIIII")},
                             {"tipus", std::string("ALAP")},
                             {"cazon", std::string("ABC")}},
                            "ABC");
        add("tstb", {{"azon", src_}, {"nytv", Decimal(41)}, {"lnev", std::string("Kovács")}});
        // A month record's key is the employee's key followed by the month. The two months differ
        // in hetiido, 40 and 20, which shows which one was copied.
        add("tkieg", {{"azon", src_ + "201602"},
                      {"datum", std::string("201602")},
                      {"hetiido", Decimal(40)}});
        add("tkieg", {{"azon", src_ + "201603"},
                      {"datum", std::string("201603")},
                      {"hetiido", Decimal(20)}});
        // The years are added out of order so that the earliest, 2014, is neither the first nor
        // the last row stored.
        for (int y : {2015, 2014, 2016})
            add("tfeor", {{"azon", src_},
                          {"datum", Date(y, 1, 1)},
                          {"beoszt", std::string("munkakör ") + std::to_string(y)}});
        // Seven dependants, two more than the paste takes.
        for (int i = 1; i <= 7; ++i)
            add("eltart", {{"azon", src_},
                           {"csnev", std::string("Gyerek")},
                           {"utnev1", std::to_string(i)},
                           {"dadosz", std::string("8123456786")}});
        add("hrtud", {{"azon", src_}, {"megn", std::string("Érettségi")}});
        add("egyedul", {{"azon", src_}, {"tol", Date(2016, 1, 1)}});
        // the new employee of firm XYZ, as the master form makes it
        dst_ = key("000001", "XYZ");
        add("fotorzs", {{"azon", dst_}});
        add("tstb", {{"azon", dst_}});
        add("tkieg", {{"azon", dst_ + "201705"}, {"datum", std::string("201705")}});
    }
    // Pastes in working month 201705. An answer has to be queued on ui_ beforehand when the
    // clipboard holds something.
    std::optional<PasteData> paste(const std::string& into) {
        return paste1(*db_, app_.workstation, into, "201705", ui_);
    }

    std::string src_, dst_;
};

TEST_F(Clipboard, CutShowsTheEmployeeAndPasteAsksBeforeTakingIt) {
    ASSERT_TRUE(cut1(*db_, app_.workstation, src_, ui_));
    const std::string lines = "Dolgozó neve=Kovács Péter\nAzonositó=ABC7\n"
                              "Születési adatai=Pécs,1980.02.03\nKilépés dátuma=2016.12.31\n"
                              "Adószáma=8123456786\nTAJ száma=123456788";
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"ADATOK VÁGÓLAPRA HELYEZÉSE: " + lines});
    // The answer is queued before the question is asked. With a no, the caller gets no data to
    // apply.
    ui_.answer(false);
    EXPECT_FALSE(paste(dst_));
    EXPECT_EQ(ui_.log().back().title, "A VÁGÓLAP TARTALMA");
    EXPECT_EQ(ui_.log().back().text, lines + "\nA dolgozó adatai a törzsfájlba beemelhetők?");
}

TEST_F(Clipboard, NothingCutGivesTheNotice) {
    EXPECT_FALSE(paste(dst_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nincs adat a vágólapon"});
}

TEST_F(Clipboard, PasteCarriesFiveDependantsAndTheEarliestRows) {
    cut1(*db_, app_.workstation, src_, ui_);
    ui_.answer(true);
    const auto data = paste(dst_);
    ASSERT_TRUE(data);
    {
        // The write is wrapped in a transaction of the caller's, which takes effect with its
        // commit.
        store::Transaction tx(*db_);
        apply_paste(*db_, dst_, "201705", *data);
        tx.commit();
    }
    const auto deps = rows("eltart", dst_);
    ASSERT_EQ(deps.size(), 5u);
    // rows() gives references that at() resolves to records. The fifth being "5" shows that the
    // first five were taken, in their original order.
    EXPECT_EQ(text::trim(at("eltart", deps[4]).str("utnev1")), "5");
    EXPECT_EQ(text::trim(at("eltart", deps[0]).str("dadosz")), "8123456786");
    ASSERT_EQ(rows("tfeor", dst_).size(), 1u);
    EXPECT_EQ(text::trim(at("tfeor", rows("tfeor", dst_)[0]).str("beoszt")), "munkakör 2014");
    EXPECT_EQ(rows("hrtud", dst_).size(), 1u);
    EXPECT_EQ(rows("egyedul", dst_).size(), 1u);
    // The earliest month record's settings, in the new employee's working-month record.
    auto tk = row("tkieg", dst_ + "201705");
    // 40 is February's value; March would have given 20. The record keeps its own month, and the
    // count below shows that the existing record was filled and no second one added.
    EXPECT_EQ(tk.num("hetiido"), Decimal(40));
    EXPECT_EQ(tk.str("datum"), "201705");
    EXPECT_EQ(rows("tkieg", dst_).size(), 1u);
}

// The fields that describe leaving, the payroll flags and the source's firm code must come out
// blank, or the new employee would start as someone who has left firm ABC.
TEST_F(Clipboard, APastedLeaverIsANewEmployeeOfItsOwn) {
    cut1(*db_, app_.workstation, src_, ui_);
    ui_.answer(true);
    const auto data = paste(dst_);
    ASSERT_TRUE(data);
    apply_paste(*db_, dst_, "201705", *data);
    auto f = row("fotorzs", dst_);
    EXPECT_TRUE(f.date("kilepdat").empty());
    EXPECT_TRUE(text::is_blank(f.str("szn")));
    EXPECT_TRUE(text::is_blank(f.str("kilepmod")));
    EXPECT_TRUE(text::is_blank(f.str("szamfejt")));
    EXPECT_TRUE(text::is_blank(f.str("cazon")));
    // every other master field comes from the source
    EXPECT_EQ(f.date("belep"), Date(2015, 3, 1));
    EXPECT_EQ(text::trim(f.str("tipus")), "ALAP");
    EXPECT_EQ(text::trim(f.str("tnev")), "Kovács Péter");
    // Within tstb the fields are treated differently: nytv 41 is reset to 0, while lnev is copied.
    EXPECT_EQ(row("tstb", dst_).num("nytv"), Decimal(0));
    EXPECT_EQ(text::trim(row("tstb", dst_).str("lnev")), "Kovács");
}

TEST_F(Clipboard, AnEmployeeWithoutDependantsIsPastedWithout) {
    const std::string lone = add_employee("8", "Magányos", "Ede");
    cut1(*db_, app_.workstation, lone, ui_);
    ui_.answer(true);
    const auto data = paste(dst_);
    ASSERT_TRUE(data);
    // No dependants means an empty list, and no tfeor row means an optional without a value; the
    // paste itself still succeeds.
    EXPECT_TRUE(data->eltart.empty());
    EXPECT_FALSE(data->tfeor);
}

// The rows are first written under the temporary key and then moved, both in one transaction, so
// no half-renamed employee can be committed.
TEST_F(Clipboard, WithAutomaticNumberingEveryPastedRowCarriesTheFinalNumber) {
    cut1(*db_, app_.workstation, src_, ui_);
    const std::string temp = temporary_key(*db_, "XYZ");
    add("fotorzs", {{"azon", temp}});
    add("tstb", {{"azon", temp}});
    add("tkieg", {{"azon", temp + "201705"}, {"datum", std::string("201705")}});
    ui_.answer(true);
    const auto data = paste(temp);
    ASSERT_TRUE(data);
    const std::string final_key = key("000002", "XYZ");
    {
        store::Transaction tx(*db_);
        apply_paste(*db_, temp, "201705", *data);
        rewrite_key(*db_, temp, final_key);
        tx.commit();
    }
    // A table that rewrite_key left out would still hold rows under the temporary key.
    for (const char* table : {"fotorzs", "tstb", "tkieg", "tfeor", "eltart", "hrtud", "egyedul"})
        EXPECT_TRUE(rows(table, temp).empty()) << table;
    EXPECT_EQ(rows("eltart", final_key).size(), 5u);
    EXPECT_EQ(rows("tfeor", final_key).size(), 1u);
    EXPECT_EQ(rows("egyedul", final_key).size(), 1u);
    // The month is part of this key, so only the employee part in front of it may change.
    EXPECT_EQ(row("tkieg", final_key + "201705").str("datum"), "201705");
}

} // namespace
} // namespace dax::employees

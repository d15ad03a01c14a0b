// The catalogue creates every table of a new data directory, and the delivered constants load.
#include <gtest/gtest.h>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "support/temp_dir.h"

namespace {

namespace store = dax::platform::store;
using dax::Date;
using dax::Decimal;

// Builds a data directory from nothing for each test: a new database, then the tables, then the
// delivered rows. `create_missing_tables` returns the names it made, and the loader takes them, so
// the two calls can't change places.
class NewDataDirectory : public ::testing::Test {
protected:
    NewDataDirectory() {
        store::OpenOptions o;
        o.database = dir_.path() / "dax.db";
        o.create = true;
        db_ = store::Database::open(dax::schema::catalogue(), o);
        created_ = db_->create_missing_tables();
        dax::schema::load_delivered(*db_, created_, dax::schema::delivered_dir());
    }
    // Declared before `db_`, so that the database is closed before the temp folder object is
    // destroyed.
    dax::testing::TempDir dir_;
    std::unique_ptr<store::Database> db_;
    std::vector<std::string> created_;
};

TEST_F(NewDataDirectory, CreatesEveryTableThatDeletingAFirmTouches) {
    for (const char* t : {"ceg",     "kkonst", "cimlet", "khelykod", "gyhely", "fizhkod", "fotorzs",
                          "tstb",    "tfeor",  "hrtud",  "mpd",      "eltart", "egyedul", "levonas",
                          "levbont", "op",     "opd",    "csktaj",   "ber",    "havi",    "tavol",
                          "potlek",  "szabi",  "tkieg",  "atlag"})
        EXPECT_TRUE(db_->has_table(t)) << t;
}

TEST_F(NewDataDirectory, DeliversTheConstantsOf2017) {
    auto k = db_->cursor("kkonst");
    ASSERT_EQ(k.count(), 1);
    k.go_top();
    EXPECT_EQ(k.num("k22"), Decimal(127500));
    // Fractions are parsed from text, which keeps them exact where a double would not.
    EXPECT_EQ(k.num("k19"), Decimal::parse("0.22"));
    EXPECT_EQ(k.num("k18"), Decimal::parse("0.11"));
    EXPECT_EQ(k.str("version1"), "dax171235");
    EXPECT_TRUE(k.logical("rehab"));
    EXPECT_TRUE(k.logical("cado"));
    // Nine entries of seven characters, a `%` and a yymmdd date, make the 63 compared; what
    // follows in the field is left open.
    EXPECT_EQ(k.str("unnep").substr(0, 63),
              "%170315%170414%170417%170501%170605%171023%171101%171225%171226");
    EXPECT_EQ(k.str("evho").substr(0, 4), "2017");
}

TEST_F(NewDataDirectory, BanknoteColumnsComeFirstLargestFirstEndedByDatum) {
    // The whole list is compared, so a field added, moved or spelt in another case fails. The
    // twelve banknote columns, from 20000 down to 5, must stand before `datum`.
    const auto& f = db_->def("cimlet").fields;
    std::vector<std::string> names;
    for (const auto& x : f)
        names.push_back(x.name);
    std::vector<std::string> want = {"C20000", "C10000", "C5000", "C2000", "C1000", "C500",
                                     "C200",   "C100",   "C50",   "C20",   "C10",   "C5",
                                     "datum",  "azon",   "ft",    "cazon"};
    EXPECT_EQ(names, want);
}

TEST_F(NewDataDirectory, HoldsEveryOccupationCodeAndThePostcodeList) {
    EXPECT_EQ(db_->cursor("feor").count(), 485);
    EXPECT_EQ(db_->cursor("oepir").count(), 3572);
    struct Case {
        const char* table;
        const char* kod;
        const char* megn; // the first row of the code
    } cases[] = {
        {"feor", "4111", "Titkár(nő)"},
        {"feor", "4112", "Általános irodai adminisztrátor"},
        {"feor", "8417", "Tehergépkocsi-vezető, kamionsofőr"},
        {"feor", "9331", "Egyszerű mezőgazdasági foglalkozású"},
        {"feor", "9210", nullptr},
        {"oepir", "1134", "Budapest"},
        {"oepir", "9064", "Vámosszabadi"},
        {"oepir", "7838", "Vajszló"},
    };
    for (const auto& c : cases) {
        auto t = db_->cursor(c.table);
        t.set_order("kod");
        // The seek uses the order set just above. Its result must agree with whether a name is
        // expected: `9210` has none and must not be found. The assertion also stops the test
        // before a name is read from a failed seek.
        ASSERT_EQ(t.seek_exact(c.kod), c.megn != nullptr) << c.kod;
        if (c.megn) {
            EXPECT_EQ(dax::text::trim(t.str("megn")), c.megn) << c.kod;
        }
    }
}

// Month tables walk one firm's month by the firm code and the year-month of the key.
TEST_F(NewDataDirectory, DatumTagOfBerJoinsFirmAndMonth) {
    // The key holds the firm in characters 1-3, blanks up to 15 and the month in 16-21, so `datum`
    // turns the first row into "ABC201705". The rows are appended out of order; by the tag they
    // run ABC201704, ABC201705, ABD201705.
    auto b = db_->cursor("ber");
    for (const char* key :
         {"ABC000001      201705", "ABD000001      201705", "ABC000002      201704"}) {
        b.append_blank();
        b.replace("azon", key);
    }
    b.set_order("datum");
    ASSERT_TRUE(b.seek("ABC201705"));
    EXPECT_EQ(b.str("azon"), "ABC000001      201705");
    // One step on is already the next firm, so a walk over one firm's month has to compare the key
    // and stop when it changes.
    b.skip();
    EXPECT_EQ(b.key(), "ABD201705");
}

} // namespace

/*
 * Checks how the monthly pay and tax rows are created, found, cleared and read. Rows are tied to a
 * person and month by a key of the 15-character azon followed by the six-digit month. A month has
 * one pay row, while the tax table may hold several rows under the same key, told apart by
 * torthavi. The tests write through cursors and then read the table back, so they cover what is
 * stored as well as what is returned.
 */
#include "engine/pay_record.h"
#include "engine/record_values.h"
#include "engine/tax_record.h"
#include "timedata/timedata_fixture.h"

namespace dax::engine {
namespace {

namespace store = platform::store;

class Records : public timedata::testing::TimeData {
protected:
    // A complete record with nonzero days and hours, so that a test can tell a field that was
    // blanked from one that was never filled.
    NewPayRecord record(const std::string& azon, const std::string& evho) {
        NewPayRecord r;
        r.azon = azon;
        r.evho = evho;
        r.berkod1 = "11";
        r.fogjel1 = "T";
        r.alkmin = "20";
        r.besber1 = Decimal(230000);
        r.napiora = Decimal(8);
        r.lednap = Decimal(20);
        r.ledora = Decimal(160);
        r.fizunn = Decimal(1);
        return r;
    }
    // Adds a tax row of the given kind without checking for an existing one, which lets a test
    // build several rows with one key.
    void add_havi(const std::string& azon, const char* kind) {
        store::Cursor h = db_->cursor("havi");
        h.append_blank();
        h.replace("azon", azon);
        h.replace("torthavi", kind);
    }
};

TEST_F(Records, PayRecordCreatedOnceWithItsKey) {
    auto recno = create_pay_record(*db_, record("AAA000000000001", "201702"));
    ASSERT_TRUE(recno);
    store::Cursor ber = db_->cursor("ber");
    ber.go(*recno);
    EXPECT_EQ(ber.str("azon"), "AAA000000000001201702");
    EXPECT_EQ(ber.num("lednap"), Decimal(20));
    EXPECT_EQ(ber.num("besber1"), Decimal(230000));
    // The second attempt with the same key returns nothing and must leave the table at one row.
    EXPECT_FALSE(create_pay_record(*db_, record("AAA000000000001", "201702")));
    EXPECT_EQ(db_->cursor("ber").count(), 1);

    NewPayRecord casual = record("AAA000000000002", "201702");
    // Kind E is stored without days and hours, although the input has them filled.
    casual.fogjel1 = "E";
    ber.go(*create_pay_record(*db_, casual));
    for (const char* f : {"lednap", "fizunn", "ledora", "napiora"})
        EXPECT_EQ(ber.num(f), Decimal()) << f;
}

TEST_F(Records, WalkOfOneFirmsMonth) {
    for (const char* azon : {"AAA000000000002", "AAA000000000001", "BBB000000000001"})
        for (const char* evho : {"201702", "201703"})
            create_pay_record(*db_, record(azon, evho));
    // The rows come in the order they were added and not in key order: person 2 was created before
    // person 1.
    EXPECT_EQ(firm_month_pay_records(*db_, "AAA", "201702"),
              (std::vector<std::string>{"AAA000000000002201702", "AAA000000000001201702"}));
    EXPECT_EQ(firm_month_pay_records(*db_, "BBB", "201703"),
              (std::vector<std::string>{"BBB000000000001201703"}));
    EXPECT_TRUE(firm_month_pay_records(*db_, "CCC", "201702").empty());
}

TEST_F(Records, OwnTaxRowFoundOrAppended) {
    const std::string key = "AAA000000000001201705";
    add_havi(key, "I");
    add_havi(key, "N");
    store::Cursor h = db_->cursor("havi");
    h.set_order("azon");
    ASSERT_TRUE(h.seek(key));
    EXPECT_EQ(h.str("torthavi"), "I"); // the plain month search lands on a brought row
    // Neither existing row is the month's own, so one is appended with a blank kind and the count
    // rises to 3. A second call finds that row again and adds nothing.
    const std::int64_t own = own_tax_row(*db_, key);
    EXPECT_EQ(db_->cursor("havi").count(), 3);
    h.go(own);
    EXPECT_EQ(h.str("torthavi"), " ");
    EXPECT_EQ(own_tax_row(*db_, key), own);
    EXPECT_EQ(db_->cursor("havi").count(), 3);

    // The year-end row sorts after December's own row and before its brought rows.
    const std::string dec = "AAA000000000001201712";
    // The rows are added in the order N, +, blank. The index puts them right because a blank sorts
    // before a plus sign and a plus sign before letters.
    add_havi(dec, "N");
    add_havi(dec, "+");
    own_tax_row(*db_, dec);
    std::vector<std::string> kinds;
    for (h.seek(dec); !h.eof() && h.str("azon") == dec; h.skip())
        kinds.push_back(h.str("torthavi"));
    EXPECT_EQ(kinds, (std::vector<std::string>{" ", "+", "N"}));
}

TEST_F(Records, RecalculationClearsAllButBasesAmountsAndSeveranceMonths) {
    const std::int64_t own = own_tax_row(*db_, "AAA000000000001201705");
    store::Cursor h = db_->cursor("havi");
    h.go(own);
    h.replace("mpaz", "0101");
    h.replace("szamtim", "10:11:12");
    // The list mixes fields that are kept with fields that are cleared, and gives them the same
    // nonzero value so that the two groups can be told apart afterwards.
    for (const char* f : {"vegho", "kovho", "tbalap", "ny8ft", "vegado", "allkieg", "rokked",
                          "cskedv", "h_ado1", "mktg", "arfalap", "kivontalap"})
        h.replace(f, Decimal(3));
    clear_for_recalculation(h);
    for (const char* f : {"vegho", "kovho", "tbalap", "ny8ft", "arfalap", "kivontalap"})
        EXPECT_EQ(h.num(f), Decimal(3)) << f;
    for (const char* f : {"vegado", "allkieg", "rokked", "cskedv", "h_ado1", "mktg"})
        EXPECT_EQ(h.num(f), Decimal()) << f;
    EXPECT_EQ(h.str("mpaz"), "0101");
    EXPECT_EQ(h.str("szamtim"), "10:11:12");
    // The name has to match as a whole; the beginning of a kept name is not enough.
    EXPECT_TRUE(kept_on_recalculation("tbmertek"));
    EXPECT_FALSE(kept_on_recalculation("tbmert"));
}

// A record read with only some fields refuses the others loudly instead of reading them as 0;
// its copies share the values until one of them is changed.
TEST_F(Records, ListedRecordsRefuseFieldsNotReadAndCopiesKeepTheirOwnValues) {
    add_havi("AAA000001      201703", " ");
    store::Cursor h = db_->cursor("havi");
    h.set_order("azon");
    // From here on, reads through this cursor fetch two fields, and that is what the listed record
    // is built from.
    h.read_fields({"azon", "jut25"});
    ASSERT_TRUE(h.seek("AAA000001      201703"));
    h.replace("jut25", Decimal(1000)); // the write reads the whole row, the list stays
    ASSERT_TRUE(h.seek("AAA000001      201703"));
    const RecordValues listed = RecordValues::read_listed(h);
    EXPECT_EQ(listed.num("jut25"), Decimal(1000));
    // An existing field that was not read throws, since a silent zero would enter a calculation as
    // a real amount. A name the table does not have is a different case and gives zero.
    EXPECT_THROW(listed.num("jut95"), std::logic_error);
    EXPECT_EQ(listed.num("nincs"), Decimal()) << "a field the table lacks reads as 0";
    EXPECT_EQ(RecordValues::read(h).num("jut95"), Decimal()) << "read() takes every field";

    RecordValues copy = listed;
    // The change must separate the copy from the shared values first, or the original would turn
    // to 7 as well.
    copy.set("jut25", Decimal(7));
    EXPECT_EQ(copy.num("jut25"), Decimal(7));
    EXPECT_EQ(listed.num("jut25"), Decimal(1000));
    // Writing is refused like reading: the copy does not gain a field by being changed.
    EXPECT_THROW(copy.set("jut95", Decimal(1)), std::logic_error);

    // No key starts like this, so the cursor stands at the end. The record then reports not found
    // and gives blanks even for unlisted fields, without throwing.
    h.seek("ZZZ");
    const RecordValues none = RecordValues::read_listed(h);
    EXPECT_FALSE(none.found());
    EXPECT_EQ(none.num("jut95"), Decimal()) << "at the end every field is blank";
}

} // namespace
} // namespace dax::engine

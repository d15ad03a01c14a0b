/*
 * Checks that last year's database can be found from this year's directory and read under this
 * year's catalogue without changing anything in its folder. The Years fixture writes a database
 * with an older, smaller layout into a sibling directory and closes it; the tests then reopen it
 * through EarlierYear or directly as read-only. Folder listings taken before and after show
 * whether anything was written. The last test works without the fixture and goes through the
 * states in which no earlier year is available.
 */
#include "platform/store/earlier_year.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/text.h"
#include "store_fixture.h"

namespace dax::platform::store {
namespace {

namespace fs = std::filesystem;
using testing::add;
using testing::test_catalogue;

// The catalogue of an older year: `fotorzs` without `ber`, no `kodok` at all.
const Catalogue& older_catalogue() {
    // The lambda runs once, on the first call, and the returned reference stays valid until the
    // program ends.
    static const Catalogue c = [] {
        Catalogue cat;
        // The only tag is azon, which is why ordering by nev later yields no rows.
        cat.add({"fotorzs", {C("azon", 15), C("nev", 30)}, {{"azon", "azon"}}});
        cat.add({"havi", {C("azon", 21), N("ft", 12), D("datum")}, {{"azon", "azon"}}});
        return cat;
    }();
    return c;
}

// Describes each entry as name:size:write time, so a new journal, a changed length or a rewrite of
// equal length all alter the result. A set makes the comparison independent of directory order.
std::set<std::string> listing(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string() + ":" + std::to_string(fs::file_size(e.path())) +
                     ":" +
                     std::to_string(fs::last_write_time(e.path()).time_since_epoch().count()));
    return names;
}

// This year's data directory and, beside it, the 2016 one written under the older layout.
struct Years {
    dax::testing::TempDir current{"dax17w"};
    // Initialised from current, so it must stay declared after it.
    fs::path earlier = current.path().parent_path() / "dax16w";
    // The cursors and then the database are destroyed when the constructor ends, so a listing
    // taken by a test sees a closed file.
    Years() {
        fs::create_directories(earlier);
        OpenOptions o;
        o.database = earlier / "dax.db";
        o.create = true;
        auto db = Database::open(older_catalogue(), o);
        db->create_missing_tables();
        auto emp = db->cursor("fotorzs");
        // Added before the lower azon on purpose: unordered reading starts with Kovács, reading by
        // azon with Ács.
        add(emp, {{"azon", "001000000000002"}, {"nev", "Kovács Éva"}});
        add(emp, {{"azon", "001000000000001"}, {"nev", "Ács Béla"}});
        auto month = db->cursor("havi");
        // The 21-character key is the 15-character employee key followed by 201612. No datum is
        // given, so it must read back empty.
        add(month, {{"azon", "001000000000001201612"}, {"ft", 1500}});
    }
    // Write permission on the folder has to return first, since a test removes it and entries
    // could not be deleted without it. The error_code overloads keep the destructor from throwing.
    ~Years() {
        std::error_code ec;
        fs::permissions(earlier, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(earlier, ec);
    }
};

TEST(EarlierYearDir, IsTheSiblingNamedWithTheYearsDigits) {
    struct Case {
        const char* data_dir;
        int year;
        const char* expected;
    };
    // The digits in the last path component are replaced by the year's last two, keeping letter
    // case and a leading zero (2009 gives 09); a trailing slash is ignored. A name without digits
    // falls back to dax16w for 2016.
    for (const Case& c : {Case{"/home/bea/dax17w", 2016, "/home/bea/dax16w"},
                          Case{"/home/bea/dax17w/", 2016, "/home/bea/dax16w"},
                          Case{"/srv/ber/DAX17W", 2015, "/srv/ber/DAX15W"},
                          Case{"/srv/ber/adat17", 2009, "/srv/ber/adat09"},
                          Case{"/srv/ber/adatok", 2016, "/srv/ber/dax16w"}})
        EXPECT_EQ(earlier_year_dir(c.data_dir, c.year), fs::path(c.expected)) << c.data_dir;
}

TEST(EarlierYear, ReadsTheOlderLayoutWithMissingTablesAndFieldsEmpty) {
    Years y;
    // With file and folder both read-only, opening must succeed without creating a journal. The
    // listing comparison still counts when the tests run as root, whom these permissions do not
    // stop.
    fs::permissions(y.earlier / "dax.db", fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(y.earlier, fs::perms::owner_read | fs::perms::owner_exec);
    auto before = listing(y.earlier);

    EarlierYear prev(test_catalogue(), y.current.path(), 2016);
    ASSERT_TRUE(prev.available());
    EXPECT_TRUE(prev.has_table("fotorzs"));
    EXPECT_FALSE(prev.has_table("kodok"));

    auto emp = prev.cursor("fotorzs");
    emp.set_order("azon");
    ASSERT_TRUE(emp.seek("001000000000001"));
    EXPECT_EQ(text::trim(emp.str("nev")), "Ács Béla");
    EXPECT_FALSE(emp.has_field("ber"));
    EXPECT_EQ(emp.num("ber"), Decimal(0)); // this year's N field, blank in the older year
    // A field neither catalogue knows gives an empty string rather than an error.
    EXPECT_EQ(emp.str("nincsilyen"), "");
    EXPECT_EQ(emp.count(), 2);
    // A tag the older year lacks: no rows in that order.
    emp.set_order("nev");
    emp.go_top();
    EXPECT_TRUE(emp.eof());

    auto codes = prev.cursor("kodok");
    codes.set_order("kod");
    codes.go_top();
    EXPECT_TRUE(codes.eof());
    EXPECT_FALSE(codes.seek("001"));
    // The table is absent from the older file, so the 20 blanks take their width from this year's
    // catalogue.
    EXPECT_EQ(codes.str("megn"), std::string(20, ' '));
    EXPECT_EQ(codes.count(), 0);

    auto month = prev.cursor("havi");
    month.go_top();
    EXPECT_EQ(month.num("ft"), Decimal(1500));
    EXPECT_TRUE(month.date("datum").empty());

    EXPECT_EQ(listing(y.earlier), before);
}

TEST(EarlierYear, AFileOpenedReadOnlyRefusesWritesAndLeavesTheFolderAlone) {
    Years y;
    auto before = listing(y.earlier);
    OpenOptions o;
    o.database = y.earlier / "dax.db";
    o.read_only = true;
    auto db = Database::open(test_catalogue(), o);
    auto emp = db->cursor("fotorzs");
    emp.go_top();
    EXPECT_THROW(emp.replace("nev", "Más Név"), StoreError);
    EXPECT_THROW(emp.append_blank(), StoreError);
    // The cursor stays usable after both refusals and still shows the stored name.
    emp.go_top();
    EXPECT_EQ(text::trim(emp.str("nev")), "Kovács Éva");
    EXPECT_EQ(listing(y.earlier), before);

    // read_only is still set, and combining it with create is refused even though the file exists.
    o.create = true;
    EXPECT_THROW(Database::open(test_catalogue(), o), StoreError);
}

TEST(EarlierYear, IsMissingWithoutTheFolderItsFileOrThisProgramsFormat) {
    dax::testing::TempDir current{"dax17w"};
    fs::path earlier = current.path().parent_path() / "dax16w";
    {
        EarlierYear prev(test_catalogue(), current.path(), 2016);
        EXPECT_FALSE(prev.available());
        EXPECT_FALSE(prev.has_table("fotorzs"));
        // A cursor can be had even when the year is unavailable; it is simply at its end, so
        // reading code needs no special case.
        auto emp = prev.cursor("fotorzs");
        emp.go_top();
        EXPECT_TRUE(emp.eof());
        EXPECT_EQ(prev.missing_text(),
                  "Nem található a(z) 2016. év adatkönyvtára: " + earlier.string() + ".");
        EXPECT_STREQ(EarlierYear::k_missing_title, "HIBA");
    }
    fs::create_directories(earlier);
    EXPECT_FALSE(EarlierYear(test_catalogue(), current.path(), 2016).available());
    { std::ofstream(earlier / "dax.db") << "not a database"; }
    EXPECT_FALSE(EarlierYear(test_catalogue(), current.path(), 2016).available());
    // Probing a file that is no database must not leave a journal beside it.
    EXPECT_FALSE(fs::exists(earlier / "dax.db-journal"));
    // The folder lies beside the temporary directory, not inside it, so it is removed by hand.
    fs::remove_all(earlier);
}

} // namespace
} // namespace dax::platform::store

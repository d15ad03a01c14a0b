// The delivered code tables keep the codes that the calculation, the returns and the lists rely
// on, with the meaning they rely on.
#include <gtest/gtest.h>

#include <set>

#include "core/text.h"
#include "setup/codes_fixture.h"

namespace dax::setup::testing {
namespace {

// Checks the delivered tables directly through db_, without opening a form. Single codes are
// looked up with find, whole tables are walked with a cursor.
class Delivered : public CodesDir {
protected:
    // Leaves the returned cursor on the row found, so the caller can read its fields. The code
    // must have its stored padding, as in "  7"; a missing one gives nullopt.
    std::optional<store::Cursor> find(const std::string& table, const std::string& kod) {
        store::Cursor c = db_->cursor(table);
        c.set_order("kod");
        if (!c.seek_exact(kod)) return std::nullopt;
        return c;
    }
};

TEST_F(Delivered, TheCodesReliedOnByNumberAreThere) {
    struct Case {
        const char* table;
        const char* kod;
    } cases[] = {{"berkod", "  7"},  {"berkod", " 21"},  {"berkod", " 22"},  {"berkod", " 30"},
                 {"berkod", " 40"},  {"berkod", " 54"},  {"berkod", " 98"},  {"berkod", " 99"},
                 {"berkod", "100"},  {"berkod", "161"},  {"berkod", "252"},  {"berkod", "253"},
                 {"levkod", "11"},   {"levkod", "95"},   {"levkod", "99"},   {"berszkod", "11"},
                 {"berszkod", "19"}, {"berszkod", "20"}, {"berszkod", "31"}, {"tvok", "01"},
                 {"oepo", "HUN"},    {"oepe", "2040"},   {"oepe", "2130"},   {"alkmin", "20"},
                 {"alkmin", "23"}};
    // Failures do not stop the loop, so one run names every missing code.
    for (const auto& c : cases)
        EXPECT_TRUE(find(c.table, c.kod)) << c.table << " " << c.kod;
}

TEST_F(Delivered, MarksAndLimitsMeanWhatTheCalculationReads) {
    // Child maintenance is told by its name; the cash fringe benefit sits on line 4.
    const std::string name = text::upper(find("levkod", " 1")->str("megn"));
    EXPECT_NE(name.find("GYER"), std::string::npos);
    EXPECT_NE(name.find("TART"), std::string::npos);
    auto cash = find("berkod", "252");
    EXPECT_TRUE(cash->logical("tj"));
    EXPECT_EQ(cash->num("tj_csop"), Decimal(1));
    EXPECT_EQ(cash->num("tj_max"), Decimal(4));

    store::Cursor p = db_->cursor("priore");
    // Goes by record number, as the position in priore is the deduction code.
    for (long n = 1; n <= 99; ++n) {
        p.go(n);
        EXPECT_TRUE(p.str("tipus") == "033" || p.str("tipus") == "050" || p.str("tipus") == "100")
            << n;
        EXPECT_EQ(p.str("al"), "6") << n;
    }

    // The empty string is in the set because a blank tbkod trims to it and is permitted.
    const std::set<std::string> classified = {"11", "12", "13", "21", "22", "23", "30",
                                              "41", "42", "69", "71", "72", "73", ""};
    store::Cursor t = db_->cursor("tvok");
    for (t.go_top(); !t.eof(); t.skip()) {
        SCOPED_TRACE(t.str("kod"));
        const long berbe = static_cast<long>(t.num("berbe").int_part());
        EXPECT_TRUE(berbe >= 1 && berbe <= 8);
        EXPECT_TRUE(classified.count(text::trim(t.str("tbkod"))));
        if (t.logical("szabi")) {
            EXPECT_TRUE(berbe == 3 || berbe == 6);
        }
        const std::string pkod = text::trim(t.str("pkod"));
        if (!pkod.empty()) {
            // pkod is padded to the width of berkod, "7" becoming "  7", as the exact search would
            // miss it otherwise.
            EXPECT_TRUE(find("berkod", text::pad_left(pkod, 3)));
        }
    }
}

TEST_F(Delivered, TheOtherTaxesComeInTheirOrderWithTheCodeThatStandsTwice) {
    // A vector, not a set: it keeps the table's order and the second 289, so a lost duplicate or a
    // moved row fails.
    std::vector<std::string> codes;
    store::Cursor e = db_->cursor("eutal");
    for (e.go_top(); !e.eof(); e.skip())
        codes.push_back(e.str("kod"));
    EXPECT_EQ(codes, (std::vector<std::string>{"101", "115", "138", "149", "241", "259", "288",
                                               "289", "289"}));
}

} // namespace
} // namespace dax::setup::testing

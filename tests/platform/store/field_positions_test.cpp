#include "platform/store/field_positions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dax::platform::store {
namespace {

std::shared_ptr<const TableDef> table(const char* name, std::vector<const char*> fields) {
    auto def = std::make_shared<TableDef>();
    def->name = name;
    for (const char* f : fields)
        def->fields.push_back(C(f, 10));
    return def;
}

// Names are looked up again and again from the same places in memory: the answer must follow
// the table asked and the text there now, not what an earlier question found.
TEST(FieldPositions, AnswersFollowTheTableAndTheNameAskedNow) {
    const FieldPositions one(table("egy", {"azon", "nev", "ft"}));
    const FieldPositions two(table("ketto", {"ft", "nev", "azon"}));
    const char* ft = "ft";
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(one.find(ft), 2);
        EXPECT_EQ(two.find(ft), 0);
    }

    // One buffer holding other names in turn.
    std::string name = "nev";
    EXPECT_EQ(one.find(name), 1);
    name = "ft ";
    EXPECT_EQ(one.find(name), -1);
    name.assign("azo");
    EXPECT_EQ(one.find(name), -1);
    name.assign("ft");
    EXPECT_EQ(one.find(name), 2);
    name.assign("FT");
    EXPECT_EQ(one.find(name), 2); // any case
    EXPECT_EQ(two.find(name), 0);
    name.assign("xy");
    EXPECT_EQ(one.find(name), -1);
    EXPECT_EQ(two.find("nincs"), -1);
}

} // namespace
} // namespace dax::platform::store

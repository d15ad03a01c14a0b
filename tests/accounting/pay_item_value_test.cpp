/*
 * Checks how potft1 picks the value of a pay item: for an add-on firm the amount in the table
 * VMSZTET under the same key and code, otherwise the entry's own ft. Each test writes the table
 * into a fresh directory and only then creates AddOnItemValues for it. The failure tests expect a
 * table that cannot be used to leave the entry's value in force and raise no error.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "accounting/pay_item_value.h"
#include "platform/store/dbf/dbf.h"
#include "support/temp_dir.h"

namespace dax::accounting {
namespace {

namespace store = platform::store;

// 3 + 12 + 6 characters, the exact width of the azon column written below.
const std::string k_azon = "ABC000000000001201705"; // firm, person, month: 21 characters
const std::string k_add_on_firm = "57391824243";
const std::string k_ordinary_firm = "12345676243";

timedata::PayItemRow entry(int kod, long ft) {
    timedata::PayItemRow r;
    r.azon = k_azon;
    r.kod = kod;
    r.ft = Decimal(ft);
    return r;
}

class PayItemValueTest : public ::testing::Test {
protected:
    // The add-on's rows: key, code as the add-on writes it (right-aligned), value.
    void vmsztet(const std::vector<std::tuple<std::string, std::string, long>>& rows) {
        // The code is passed as text because its alignment is part of the key: " 21" has to match
        // the entry's number 21.
        std::vector<std::vector<store::Value>> v;
        for (const auto& [azon, kod, ft] : rows)
            v.push_back({azon, kod, Decimal(ft)});
        store::dbf::write(dir_.path() / "VMSZTET.DBF",
                          {store::C("azon", 21), store::C("kod", 3), store::N("ft", 12, 2)}, v);
    }

    testing::TempDir dir_;
};

TEST_F(PayItemValueTest, TheAddOnsValueOnlyForItsFirmsAndOnlyForTheEntrysKey) {
    vmsztet({{k_azon, " 21", 7},
             {k_azon, " 21", 99}, // a second row of the key: the first one counts
             {k_azon, " 22", 8},
             {"ABC000000000002201705", " 23", 9}});
    struct Case {
        std::string adoig;
        int kod;
        long expected;
    } cases[] = {
        {k_ordinary_firm, 21, 500}, // not an add-on firm: its own value
        {k_add_on_firm, 21, 7},     {k_add_on_firm, 22, 8},
        {k_add_on_firm, 23, 500}, // the add-on's row belongs to another person
        {k_add_on_firm, 24, 500}, // no row at all
    };
    // One object answers the five cases, so a lookup must not depend on the one before it.
    AddOnItemValues add_on(dir_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adoig + " " + std::to_string(c.kod));
        EXPECT_EQ(potft1(entry(c.kod, 500), c.adoig, add_on), Decimal(c.expected));
    }
}

TEST_F(PayItemValueTest, NoEntryIsZero) {
    vmsztet({{k_azon, " 21", 7}});
    AddOnItemValues add_on(dir_.path());
    // The table has a row for the add-on firm, yet without an entry there is no key to look up and
    // the result is zero.
    EXPECT_EQ(potft1(nullptr, k_add_on_firm, add_on), Decimal());
    EXPECT_EQ(potft1(std::optional<timedata::PayItemRow>(), k_ordinary_firm, add_on), Decimal());
}

TEST_F(PayItemValueTest, AnUnreadableOrMissingAddOnTableKeepsTheEntrysValue) {
    {
        AddOnItemValues add_on(dir_.path()); // no table at all
        EXPECT_EQ(potft1(entry(21, 500), k_add_on_firm, add_on), Decimal(500));
    }
    std::ofstream(dir_.path() / "vmsztet.dbf") << "not a table";
    // A new object for the broken file, so nothing the first one found out about the directory can
    // affect the result.
    AddOnItemValues add_on(dir_.path());
    EXPECT_EQ(potft1(entry(21, 500), k_add_on_firm, add_on), Decimal(500));
}

TEST_F(PayItemValueTest, AnAddOnTableOfAnotherLayoutKeepsTheEntrysValue) {
    // A readable table without the columns kod and ft; its 7 must not be taken for the value.
    store::dbf::write(dir_.path() / "vmsztet.dbf", {store::C("azon", 21), store::N("a_ft", 12)},
                      {{k_azon, Decimal(7)}});
    AddOnItemValues add_on(dir_.path());
    EXPECT_EQ(potft1(entry(21, 500), k_add_on_firm, add_on), Decimal(500));
}

} // namespace
} // namespace dax::accounting

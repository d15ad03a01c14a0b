// The family-allowance declaration's dependant slots and overflow sheet, and the pension-fund
// declaration's members.
#include <gtest/gtest.h>

#include "declarations/fund_members.h"
#include "declarations_fixture.h"

namespace dax::declarations {
namespace {

using testing::Fields;
namespace store = platform::store;

// Enters dependants for an employee and reads back the main declaration's rows. The overflow sheet
// has a table of its own, CAP, which the tests read with rows().
class FamilyAllowanceTest : public testing::DeclarationData {
public:
    // A dependant as the dependants form stores one: with a tax id, or with the birth data.
    void dependant(const std::string& azon, const std::string& name, bool with_tax_id) {
        // A dependant gets either the tax id or the birth data, never both, so exactly one of the
        // two printed fields has content and the other shows how a gap is filled.
        Fields f = {{"azon", azon}, {"csnev", std::string("Gyerek")}, {"utnev1", name}};
        if (with_tax_id)
            f["adosz"] = std::string("8400000000");
        else
            f.insert({{"szh", std::string("Pécs")},
                      {"szido", Date(2010, 5, 1)},
                      {"adr", std::string("dr")},
                      {"acsnev", std::string("Kiss")},
                      {"aunev1", std::string("Anna")},
                      {"irsz", std::string("7621")},
                      {"varos", std::string("Pécs")}});
        add("eltart", f);
    }
    // `row` counts from 0 in printing order and is not checked, so the run must have written that
    // many rows.
    std::string cny(const std::string& field, int row = 0) {
        return rows("CNY", field)[static_cast<std::size_t>(row)];
    }
};

TEST_F(FamilyAllowanceTest, SlotsAndOverflowByTheNumberOfDependants) {
    // Up to three dependants fit on the declaration and the unused slots are dotted. From the
    // fourth on, `xx` gets its X, slots 4 and 5 take names or stay blank, and the dependants from
    // the fourth are listed again on the overflow sheet, followed by three dotted spare rows in
    // both cases here.
    struct Case {
        int dependants;
        std::vector<std::string> names; // slots 1 to 5 ("." dotted)
        std::string xx;
        std::vector<std::string> overflow; // `eltnev` of the CAP rows
    };
    const std::string d40(40, '.');
    const Case cases[] = {
        {0, {d40, d40, d40, d40, d40}, "", {}},
        {3, {"Gyerek D1", "Gyerek D2", "Gyerek D3", d40, d40}, "", {}},
        {4,
         {"Gyerek D1", "Gyerek D2", "Gyerek D3", "Gyerek D4", ""},
         "X",
         {"Gyerek D4", d40, d40, d40}},
        {7,
         {"Gyerek D1", "Gyerek D2", "Gyerek D3", "Gyerek D4", "Gyerek D5"},
         "X",
         {"Gyerek D4", "Gyerek D5", "Gyerek D6", "Gyerek D7", d40, d40, d40}},
    };
    std::vector<std::string> azon;
    for (const Case& c : cases) {
        azon.push_back(employee("Apa", "Ádám" + std::to_string(c.dependants)));
        // Odd numbers have a tax id and even ones birth data: D1 and D3 against D2 and D4.
        for (int i = 1; i <= c.dependants; ++i)
            dependant(azon.back(), "D" + std::to_string(i), i % 2 == 1);
    }
    FamilyAllowanceForm& f = open(std::make_unique<FamilyAllowanceForm>(app_));
    EXPECT_FALSE(f.state("c_info2").visible);
    // One run covers all the cases, so row r of the table belongs to cases[r].
    run(azon.front(), azon.back());
    for (std::size_t r = 0; r < std::size(cases); ++r) {
        SCOPED_TRACE(cases[r].dependants);
        for (int s = 1; s <= 5; ++s)
            EXPECT_EQ(cny("eltnev" + std::to_string(s), static_cast<int>(r)),
                      cases[r].names[static_cast<std::size_t>(s - 1)]);
        EXPECT_EQ(cny("xx", static_cast<int>(r)), cases[r].xx);
    }
    // Three dependants: the tax id or the birth text, the other dotted.
    EXPECT_EQ(cny("eltadosz1", 1), "8400000000");
    // D1 has a tax id, so its birth text is dotted over 80 characters; D2 is the reverse, with 20
    // dots for the tax id.
    EXPECT_EQ(cny("eltadat1", 1), std::string(80, '.'));
    EXPECT_EQ(cny("eltadosz2", 1), std::string(20, '.'));
    EXPECT_EQ(cny("eltadat2", 1), "Pécs 2010.05.01 dr Kiss Anna  7621 Pécs");
    // Four: no dots for the real dependants, none in the blank fifth slot.
    EXPECT_EQ(cny("eltadosz2", 2), "");
    EXPECT_EQ(cny("eltadat1", 2), "");
    EXPECT_EQ(cny("eltadat5", 2), "");
    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.insert(expected.end(), c.overflow.begin(), c.overflow.end());
    // The employees with four and with seven dependants follow each other in one table, 4 rows and
    // then 7.
    EXPECT_EQ(rows("CAP", "eltnev"), expected);
    // Dependant 4 has no tax id: its text, never dots; then a spare row.
    EXPECT_EQ(rows("CAP", "eltadosz")[0], "");
    // rfind with position 0 finds the text only at the very start, so this is a test of the
    // beginning.
    EXPECT_EQ(rows("CAP", "eltadat")[0].rfind("Pécs 2010.05.01 dr Kiss Anna ", 0), 0u);
    // A spare row has 11 dots for the tax id here, against 20 on the main declaration.
    EXPECT_EQ(rows("CAP", "eltadosz")[1], std::string(11, '.'));
    EXPECT_EQ(rows("CAP", "cegcim")[0], "1111 Budapest Fő utca 1.");
    EXPECT_TRUE(f.state("c_info2").visible);
    f.press("c_info2", ui_);
    // The run has printed the declaration as the first document, so the sheet is the second. The
    // assertion guards the index below and shows the form's messages if nothing was printed.
    ASSERT_EQ(host_->outs.size(), 2u) << ::testing::PrintToString(ui_.messages());
    EXPECT_NE(host_->outs[1].text.find("PÓTLAP"), std::string::npos);
    // A refused range keeps both tables and the button; a run without anyone over three
    // empties the overflow sheet and hides "Pótlap".
    run(azon.back(), azon.front());
    EXPECT_EQ(rows("CAP").size(), expected.size());
    EXPECT_TRUE(f.state("c_info2").visible);
    // The first two employees have no dependants and three, so neither needs the extra sheet.
    run(azon[0], azon[1]);
    EXPECT_EQ(rows("CNY").size(), 2u);
    EXPECT_TRUE(rows("CAP").empty());
    EXPECT_FALSE(f.state("c_info2").visible);
}

TEST_F(FamilyAllowanceTest, BirthTextLeavesOutAMissingTitleButKeepsTheBlankOfOtherParts) {
    const std::string a = employee("Apa", "Ádám");
    add("eltart", {{"azon", a},
                   {"csnev", std::string("Kiss")},
                   {"utnev1", std::string("Bence")},
                   {"szh", std::string("Pécs")},
                   {"szido", Date(2010, 5, 1)},
                   {"acsnev", std::string("Kiss")},
                   {"aunev1", std::string("Anna")},
                   {"varos", std::string("Pécs")}});
    open(std::make_unique<FamilyAllowanceForm>(app_));
    run(a, a);
    // The second given name and the postcode blank: three blanks before the town.
    EXPECT_EQ(cny("eltadat1"), "Pécs 2010.05.01 Kiss Anna   Pécs");
    EXPECT_EQ(cny("eltnev1"), "Kiss Bence");
}

// Opening the form writes each member's fund code into `szemelyia` and lists only the employees
// who have one.
class PensionFundTest : public testing::DeclarationData {
public:
    // Without a date the membership is an open one; with `ig` it ended on that day.
    void membership(const std::string& azon, const std::string& mpaz, Date ig = {}) {
        add("mpd", {{"azon", azon}, {"mpaz", mpaz}, {"ig", ig}});
    }
    // Reads the code from the employee's record. The result of the seek is not checked, so the key
    // must belong to an existing employee.
    std::string mark(const std::string& azon) {
        store::Cursor f = db_->cursor("fotorzs");
        f.set_order("azon");
        f.seek_exact(azon);
        return text::trim(f.str("szemelyia"));
    }
};

TEST_F(PensionFundTest, MembersAreMarkedAndListedOnly) {
    const std::string march = employee("Ács", "Anna");
    // The codes run from 0101 to 0103 and are blank in April and May. The last code that is not
    // blank counts, hence 0103.
    for (int m = 1; m <= 5; ++m)
        tax(march, m, {{"mpaz", std::string(m <= 3 ? "010" + std::to_string(m) : "")}});
    const std::string own = employee("Bíró", "Béla");
    tax(own, 2, {{"mpaz", std::string("0200")}});
    // The code from the monthly tax data goes before the one in `mpd`: 0200 is kept and not 0300.
    membership(own, "0300");
    // The membership ended in 2016, so the old 0999 must be cleared and not just left alone.
    const std::string closed = employee("Cser", "Csaba", {{"szemelyia", std::string("0999")}});
    membership(closed, "0400", Date(2016, 12, 31));
    const std::string brought = employee("Deák", "Dóra");
    // A tax row entered with "E" does not count, so this employee stays without a mark.
    tax(brought, 1, {{"mpaz", std::string("0500")}}, "E");
    // With two open memberships the later entry, 0700, is taken. Having left in March does not
    // remove the employee from the list.
    const std::string two = employee("Erdős", "Éva", {{"kilepdat", Date(2017, 3, 31)}});
    membership(two, "0600");
    membership(two, "0700");
    PensionFundForm& f = open(std::make_unique<PensionFundForm>(app_));
    EXPECT_EQ(mark(march), "0103");
    EXPECT_EQ(mark(own), "0200");
    EXPECT_EQ(mark(closed), "");
    EXPECT_EQ(mark(brought), "");
    EXPECT_EQ(mark(two), "0700");
    EXPECT_EQ(f.grid_rows("dolgozok"), 3);
    EXPECT_EQ(line(closed), -1);
    run(march, two);
    EXPECT_EQ(rows("MPANY"),
              (std::vector<std::string>{text::trim(march), text::trim(own), text::trim(two)}));
    // A second opening finds every mark in place and writes none.
    EXPECT_EQ(mark_fund_members(*db_, certificates::testing::k_firm), 0);
}

TEST_F(PensionFundTest, WithoutMembersTheListIsEmptyAndTheRunRefused) {
    employee("Ács", "Anna");
    PensionFundForm& f = open(std::make_unique<PensionFundForm>(app_));
    EXPECT_EQ(f.grid_rows("dolgozok"), 0);
    // The button is pressed without a pick, since the empty list has no row to choose.
    f.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
}

} // namespace
} // namespace dax::declarations

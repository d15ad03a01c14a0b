#include "employees/funds_form.h"

#include <gtest/gtest.h>

#include "deductions_fixture.h"

namespace {

using namespace dax;
using employees::FundsForm;
using Mode = FundsForm::Mode;
namespace store = dax::platform::store;

class FundsFormTest : public employees::testing::DeductionData {
protected:
    void add_fund(const std::string& mpaz, const std::string& nev) {
        store::Cursor c = db_->cursor("op");
        c.append_blank();
        c.replace("mpaz", mpaz);
        c.replace("nev", nev);
        c.replace("irsz", "1111");
        c.replace("varos", "Budapest");
        c.replace("utca", "Fő u. 1.");
        c.replace("adoig", "12345676242");
    }
    void add_member(const std::string& azon, const std::string& mpaz, const std::string& dnev) {
        store::Cursor c = db_->cursor("opd");
        c.append_blank();
        c.replace("azon", azon);
        c.replace("mpaz", mpaz);
        c.replace("dnev", dnev);
        c.replace("tol", Date(2017, 1, 1));
    }
    std::unique_ptr<FundsForm> open() {
        auto f = std::make_unique<FundsForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    std::string shown(const FundsForm& f, const std::string& box) {
        return text::trim_right(std::get<std::string>(f.value(box)));
    }
    // Starts a new membership of the shown fund for the employee of the list's row.
    void add_to_fund(FundsForm& f, int row = 0) {
        f.page_changed(FundsForm::k_member_page, ui_);
        f.press("c_belep", ui_);
        ASSERT_EQ(f.mode(), Mode::AddMember);
        f.grid_select("ujtag", row, ui_);
    }
};

TEST_F(FundsFormTest, NewFundIdentifierMustBeFourCharacters) {
    add_fund("ABCD", "Első Pénztár");
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_EQ(f->mode(), Mode::NewId);
    EXPECT_TRUE(f->state("kertxt").visible);
    EXPECT_FALSE(f->state("c_ok").enabled);
    EXPECT_TRUE(f->state("nev").read_only);
    EXPECT_FALSE(f->edit("kertxt", std::string("AB"), ui_));
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"HIBA: Uj op-nál az azonositó négy jegyű legyen!"});
    EXPECT_FALSE(f->edit("kertxt", std::string("AB  "), ui_));
    EXPECT_TRUE(f->edit("kertxt", std::string("x1y2"), ui_));
    EXPECT_EQ(f->mode(), Mode::Edit);
    EXPECT_EQ(shown(*f, "mpaz"), "X1Y2");
    EXPECT_FALSE(f->state("kertxt").visible);
    EXPECT_FALSE(f->state("c_kovetk").enabled);
}

TEST_F(FundsFormTest, NewFundIsCheckedAndStoredByOk) {
    auto f = open();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("kertxt", std::string("MP01"), ui_));
    ASSERT_TRUE(f->edit("nev", std::string("Új Pénztár"), ui_));
    ASSERT_TRUE(f->edit("varos", std::string("Pécs"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ir.szám\nUtca\nop.adószám"});
    EXPECT_EQ(count("op"), 0);
    for (auto [box, v] :
         {std::pair{"irsz", "7621"}, {"utca", "Király u. 2."}, {"adoig", "18181818"}})
        ASSERT_TRUE(f->edit(box, std::string(v), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(count("op"), 1);
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(shown(*f, "nev"), "Új Pénztár");
}

TEST_F(FundsFormTest, EditedFundIsCheckedAlsoWhenAnotherIsShown) {
    add_fund("ABCD", "Első Pénztár");
    add_fund("EFGH", "Második Pénztár");
    auto f = open();
    ASSERT_TRUE(f->edit("irsz", std::string(""), ui_));
    f->press("c_kovetk", ui_);
    ASSERT_EQ(shown(*f, "nev"), "Második Pénztár");
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ir.szám"});
    EXPECT_EQ(shown(*f, "nev"), "Első Pénztár"); // the refused fund is shown
    f->press("c_megs", ui_);
    EXPECT_EQ(shown(*f, "irsz"), "1111");
}

TEST_F(FundsFormTest, ExistingIdentifierShowsThatFund) {
    add_fund("ABCD", "Első Pénztár");
    add_fund("EFGH", "Második Pénztár");
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_TRUE(f->edit("kertxt", std::string("efgh"), ui_));
    EXPECT_EQ(ui_.last_text(), "Már van ilyen azonositó a pénztárak között.");
    EXPECT_EQ(shown(*f, "nev"), "Második Pénztár");
    EXPECT_EQ(f->mode(), Mode::Edit);
    f->press("c_megs", ui_);
    EXPECT_EQ(count("op"), 2);
}

TEST_F(FundsFormTest, FundWithMembersIsNotDeleted) {
    struct Case {
        int members;
        std::string firm;
        std::string expected;
    };
    const std::string head = "HIBA!: Nem törölhető,mert tagjai vannak.pl.:\n";
    const Case cases[] = {
        {6, "ABC",
         head + "ABC000001 Tag 1\nABC000002 Tag 2\nABC000003 Tag 3\nABC000004 Tag 4\n"
                "ABC000005 Tag 5\n.....stb"},
        {1, "XYZ", head + "XYZ000001 Tag 1"}, // members in another firm only
    };
    for (const Case& c : cases) {
        db_->exec("DELETE FROM op");
        db_->exec("DELETE FROM opd");
        ui_.clear();
        add_fund("ABCD", "Első Pénztár");
        for (int n = 1; n <= c.members; ++n)
            add_member(key("00000" + std::to_string(n), c.firm), "ABCD",
                       "Tag " + std::to_string(n));
        auto f = open();
        f->press("c_torol", ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.expected});
        f->press("c_ok", ui_);
        EXPECT_EQ(count("op"), 1);
    }
}

TEST_F(FundsFormTest, FundWithoutMembersIsDeletedByOk) {
    add_fund("ABCD", "Első Pénztár");
    add_fund("EFGH", "Második Pénztár");
    auto f = open();
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "Első Pénztár");
    EXPECT_EQ(f->mode(), Mode::FundDeleted);
    EXPECT_FALSE(f->page_enabled(FundsForm::k_member_page));
    f->page_changed(FundsForm::k_member_page, ui_);
    EXPECT_EQ(f->current_page(), FundsForm::k_fund_page);
    f->press("c_ok", ui_);
    EXPECT_EQ(count("op"), 1);
    EXPECT_EQ(shown(*f, "nev"), "Második Pénztár");
}

TEST_F(FundsFormTest, EmployeeWithAMembershipIsNotOfferedAgain) {
    add_fund("ABCD", "Első Pénztár");
    add_fund("EFGH", "Második Pénztár");
    const std::string kiss = add_employee("000001", "Kiss", "Anna");
    add_employee("000002", "Nagy", "Béla");
    add_employee("000003", "Szabó", "Éva", "XYZ"); // another firm's
    add_member(kiss, "EFGH", "Kiss Anna");
    auto f = open();
    f->page_changed(FundsForm::k_member_page, ui_);
    f->press("c_belep", ui_);
    ASSERT_EQ(f->grid_rows("ujtag"), 1);
    EXPECT_EQ(text::trim_right(std::get<std::string>(f->grid_value("ujtag", 0, "dnev"))), "Nagy");
    f->grid_select("ujtag", 0, ui_);
    EXPECT_EQ(f->grid_rows("tagok"), 1);
    EXPECT_EQ(f->opd().date(f->member(), "tol"), Date(2016, 5, 2)); // the entry date
    EXPECT_EQ(text::trim_right(f->opd().str(f->member(), "dnev")), "Nagy Béla");
    f->press("c_ok", ui_);
    EXPECT_EQ(count("opd"), 2);
    EXPECT_EQ(f->mode(), Mode::Browse);
}

TEST_F(FundsFormTest, MembershipEndBeforeItsStartIsRefused) {
    struct Case {
        Date tol, ig;
        std::string refusal;
    };
    const Case cases[] = {
        {Date(2017, 2, 1), Date(2017, 1, 31), "Dátum hiba."},
        {Date(2017, 2, 1), Date(2017, 2, 1), ""},
        {Date(2017, 2, 1), Date(), ""},
        {Date(), Date(), "op.tag.belépés dátuma"},
    };
    add_fund("ABCD", "Első Pénztár");
    add_employee("000001", "Kiss", "Anna");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tol.str() + " - " + c.ig.str());
        db_->exec("DELETE FROM opd");
        ui_.clear();
        auto f = open();
        add_to_fund(*f);
        ASSERT_TRUE(f->grid_edit("tagok", 0, "tol", c.tol, ui_));
        ASSERT_TRUE(f->grid_edit("tagok", 0, "ig", c.ig, ui_));
        f->press("c_ok", ui_);
        if (c.refusal.empty()) {
            EXPECT_TRUE(ui_.messages().empty());
            EXPECT_EQ(count("opd"), 1);
        } else {
            EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: " + c.refusal});
            EXPECT_EQ(count("opd"), 0);
        }
    }
}

TEST_F(FundsFormTest, OkChecksEveryPendingMembershipNotOnlyTheCurrentOne) {
    add_fund("ABCD", "Első Pénztár");
    add_employee("000001", "Kiss", "Anna");
    add_employee("000002", "Nagy", "Béla");
    auto f = open();
    add_to_fund(*f);
    ASSERT_TRUE(f->grid_edit("tagok", 0, "ig", Date(2010, 1, 1), ui_)); // before the entry date
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Dátum hiba.");
    ui_.clear();
    f->press("c_megs", ui_);
    add_to_fund(*f);
    f->press("c_ok", ui_);
    ASSERT_TRUE(ui_.messages().empty());
    // A stored membership edited to end before it starts is refused while another is current.
    add_to_fund(*f);
    ASSERT_EQ(f->grid_rows("tagok"), 2);
    ASSERT_TRUE(f->grid_edit("tagok", 0, "ig", Date(2010, 1, 1), ui_));
    f->grid_select("tagok", 1, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Dátum hiba."});
    EXPECT_EQ(count("opd"), 1);
}

TEST_F(FundsFormTest, MembershipOfAnotherFundIsNotDeleted) {
    add_fund("ABCD", "Első Pénztár");
    const std::string kiss = add_employee("000001", "Kiss", "Anna");
    add_member(kiss, "ABCD", "Kiss Anna");
    auto f = open();
    f->page_changed(FundsForm::k_member_page, ui_);
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().title, "ABC000001 Kiss Anna");
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.last_text(), "Nincs kijelölve.");
    f->press("c_ok", ui_);
    EXPECT_EQ(count("opd"), 0);
}

TEST_F(FundsFormTest, SearchByIdentifierOrName) {
    add_fund("2222", "Béta Pénztár");
    add_fund("1111", "Alfa Pénztár");
    auto f = open();
    EXPECT_EQ(shown(*f, "nev"), "Alfa Pénztár"); // name order
    struct Case {
        std::string typed, fund, message;
    };
    const Case cases[] = {
        {"22", "Béta Pénztár", ""}, {"9", "Alfa Pénztár", "HIBA: Nincs ilyen azonositó."},
        {"bé", "Béta Pénztár", ""}, {"GAMMA", "Alfa Pénztár", "HIBA: Nincs ilyen név"},
        {"", "Alfa Pénztár", ""},
    };
    for (const Case& c : cases) {
        ui_.clear();
        f->press("c_keres", ui_);
        ASSERT_TRUE(f->state("kertxt").visible);
        EXPECT_TRUE(f->edit("kertxt", c.typed, ui_));
        EXPECT_EQ(shown(*f, "nev"), c.fund) << c.typed;
        EXPECT_EQ(ui_.messages(),
                  c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_FALSE(f->state("kertxt").visible);
    }
}

} // namespace

#include "setup/firm_choice_form.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using namespace dax::setup;
namespace store = dax::platform::store;

class Choice : public dax::setup::testing::DataDir {
protected:
    Choice() {
        add_firm("AAA", "Alfa Kft.");
        add_firm("BBB", "Béta Kft.");
        app_.session_user = "KATI";
        store::Cursor j = db_->cursor("jog"); // KATI may choose a firm
        j.append_blank();
        j.replace("usern", "KATI");
        j.replace("ablak", "CEGVAL");
        j.replace("jog", true);
    }
    std::unique_ptr<FirmChoiceForm> open(app::FirmRightsSource rights = app::jogc_rights) {
        auto f = std::make_unique<FirmChoiceForm>(app_, std::move(rights));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    store::Cursor row() {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return h;
    }
};

TEST_F(Choice, OkSetsTheMonthAndItsBounds) {
    auto f = open();
    EXPECT_EQ(count("hvez"), 1); // appended for this workstation
    ASSERT_TRUE(f->edit("cazon", std::string("bbb"), ui_));
    ASSERT_TRUE(f->edit("today", Date(2017, 2, 10), ui_));
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_TRUE(f->close_requested());
    store::Cursor h = row();
    EXPECT_EQ(h.str("cazon"), "BBB");
    EXPECT_EQ(text::trim_right(h.str("cegnev")), "Béta Kft.");
    EXPECT_EQ(h.str("evho"), "201702");
    EXPECT_EQ(h.date("hmax"), Date(2017, 2, 28));
    EXPECT_EQ(h.date("hmin"), Date(2017, 2, 1));
    EXPECT_EQ(h.date("emin"), Date(2017, 1, 1));
    EXPECT_EQ(h.date("emax"), Date(2017, 12, 31));
    EXPECT_EQ(app_.fo_cegn, "Béta Kft.");
}

TEST_F(Choice, RefusesAnIncompleteChoiceOrAnotherYear) {
    struct Case {
        const char* cazon;
        Date today;
        const char* message;
    } cases[] = {
        {"", Date(2017, 3, 1), "Hiányos adat."},
        {"AAA", Date(), "Hiányos adat."},
        {"AAA", Date(2016, 12, 31), "Hibás tárgyév."},
        {"AAA", Date(2018, 1, 1), "Hibás tárgyév."},
    };
    for (const auto& c : cases) {
        ui_.clear();
        auto f = open();
        f->edit("cazon", std::string(c.cazon), ui_);
        f->edit("today", c.today, ui_);
        f->press("c_ok", ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{std::string("HIBA: ") + c.message})
            << c.cazon << " " << c.today.str();
        EXPECT_FALSE(f->close_requested());
        EXPECT_TRUE(text::is_blank(row().str("cazon")));
    }
}

TEST_F(Choice, MegsemKeepsTheStoredFirm) {
    add_hvez("AAA");
    auto f = open();
    ASSERT_TRUE(f->edit("cazon", std::string("BBB"), ui_));
    EXPECT_EQ(f->value("cegnev"), store::Value(std::string("Béta Kft.")));
    f->press("c_megs", ui_);
    EXPECT_EQ(f->value("cazon"), store::Value(std::string("AAA")));
    EXPECT_FALSE(f->close_requested());
    EXPECT_EQ(row().str("cazon"), "AAA");
    EXPECT_EQ(count("hvez"), 1);
}

TEST_F(Choice, ARestrictedUserChoosesOnlyHisFirms) {
    add_hvez("BBB"); // left by another user
    auto only_alfa = [](store::Database&, std::string_view user) {
        app::FirmRights r;
        if (user == "KATI") r = {true, {{"AAA", "Alfa Kft."}}};
        return r;
    };
    auto f = open(only_alfa);
    ASSERT_EQ(f->firms().size(), 1u);
    EXPECT_EQ(f->choices("cazon").size(), 1u);
    EXPECT_EQ(f->value("cazon"), store::Value(std::string()));
    EXPECT_FALSE(f->edit("cazon", std::string("BBB"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Ez a cég nem választható: BBB"});
    f->edit("today", Date(2017, 5, 5), ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Hiányos adat.");
    ASSERT_TRUE(f->edit("cazon", std::string("AAA"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(row().str("cazon"), "AAA");
}

TEST_F(Choice, RestrictedWithoutAnyEnabledFirm) {
    auto none = [](store::Database&, std::string_view) { return app::FirmRights{true, {}}; };
    auto f = open(none);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "KÖZLEMÉNY: KATI\nKijelölve cég hozzáférés korlátozásra,\nde "
                                  "nincs engedélyezve\nÉrtesitse a rendszergazdát!"});
    EXPECT_TRUE(f->firms().empty());
}

} // namespace

TEST_F(Choice, OnlyTheLoggedInUserChooses) {
    // The workstation's row names the administrator; that grants nothing.
    add_hvez("BBB");
    {
        store::Cursor h = row();
        h.replace("usern", "RENDSZERGAZDA");
    }
    std::vector<std::string> asked;
    auto record = [&](store::Database&, std::string_view user) {
        asked.emplace_back(user);
        return app::FirmRights{};
    };
    const std::vector<std::string> notice = {std::string("KÖZLEMÉNY: ") + forms::k_no_right_text};
    for (bool installed : {true, false}) {
        ui_.clear();
        app_.session_user.clear();
        if (!installed) app_.check_right = nullptr;
        FirmChoiceForm f(app_, record);
        EXPECT_FALSE(f.open(ui_)) << installed;
        EXPECT_EQ(ui_.messages(), notice) << installed;
    }
    EXPECT_TRUE(asked.empty());

    // Logged in: the firm rights are the session user's.
    ui_.clear();
    app_.session_user = "KATI";
    app::install_rights_check(app_);
    FirmChoiceForm f(app_, record);
    EXPECT_TRUE(f.open(ui_));
    EXPECT_EQ(asked, (std::vector<std::string>{"KATI"}));
}

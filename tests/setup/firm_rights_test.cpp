#include "app/firm_rights.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "setup/firm_deletion.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using namespace dax::app;
using namespace dax::setup;
namespace store = dax::platform::store;

// The firm rights as `jogc` keeps them.
class Jogc : public dax::setup::testing::DataDir {
protected:
    Jogc() : DataDir(dax::setup::testing::catalogue_with_jogc()) {
        add_firm("AAA", "Alfa Kft.");
        add_firm("BBB", "Béta Kft.");
        add_firm("CCC", "Céh Kft.");
    }
    void right(const std::string& user, const std::string& cazon, bool jog) {
        store::Cursor j = db_->cursor("jogc");
        j.append_blank();
        j.replace("usern", user);
        j.replace("cazon", cazon);
        j.replace("jog", jog);
    }
    std::vector<std::string> codes(const std::string& user) {
        std::vector<std::string> out;
        for (const auto& f : choosable_firms(*db_, user))
            out.push_back(f.cazon);
        return out;
    }
};

TEST_F(Jogc, OnlyARestrictedUserSeesFewerFirms) {
    right("KATI", "CCC", true);
    right("KATI", "BBB", false);
    right("KATI", "AAA", true);
    right("RENDSZERGAZDA", "AAA", true);
    EXPECT_EQ(codes("KATI"), (std::vector<std::string>{"AAA", "CCC"}));
    EXPECT_EQ(codes("PETI"), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    EXPECT_EQ(codes("rendszergazda"), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    // A name that only begins with another user's name is another user.
    EXPECT_EQ(codes("KAT"), (std::vector<std::string>{"AAA", "BBB", "CCC"}));
    const FirmRights none = jogc_rights(*db_, "KATI");
    EXPECT_TRUE(none.restricted);
}

TEST_F(Jogc, AFirmLeftByAnotherUserIsDroppedAtLogin) {
    right("KATI", "AAA", true);
    add_hvez("BBB");
    {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("cegnev", "Béta Kft.");
    }
    EXPECT_FALSE(recheck_workstation_firm(*db_, app_.workstation, "PETI"));
    EXPECT_TRUE(recheck_workstation_firm(*db_, app_.workstation, "KATI"));
    store::Cursor h = db_->cursor("hvez");
    h.go_top();
    EXPECT_TRUE(text::is_blank(h.str("cazon")));
    EXPECT_TRUE(text::is_blank(h.str("cegnev")));
}

TEST_F(Jogc, DeletingAFirmDropsItsRightsOnly) {
    right("KATI", "AAA", true);
    right("KATI", "BBB", true);
    delete_firm(*db_, "AAA");
    store::Cursor j = db_->cursor("jogc");
    ASSERT_EQ(j.count(), 1);
    j.go_top();
    EXPECT_EQ(j.str("cazon"), "BBB");
    EXPECT_EQ(count("ceg"), 2);
}

} // namespace

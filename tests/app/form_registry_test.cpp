/*
 * Checks how a form's name leads to its opener. The registry knows the menu's forms from the
 * start, but a form becomes available only when add() gives it an opener, and open() then passes
 * the context on to it. A known form without an opener shows a notice and ends the menu's wait,
 * while an unknown name throws.
 */
#include "app/form_registry.h"

#include <gtest/gtest.h>

#include "app/menu.h"
#include "platform/prompt/scripted_ui.h"

namespace dax::app {
namespace {

class FormRegistryTest : public ::testing::Test {
protected:
    platform::prompt::ScriptedUi ui;
    int waits_ended = 0;
    // Refers to ui and changes waits_ended, so it is declared after both. The last value is the
    // empty app.
    OpenContext ctx{ui, [this] { ++waits_ended; }, {}};
    FormRegistry registry;
};

TEST_F(FormRegistryTest, EveryFormOfTheMenuIsKnownAndNoneIsBuiltYet) {
    for (const std::string& form : main_menu().opened_forms()) {
        EXPECT_TRUE(registry.knows(form)) << form;
        EXPECT_FALSE(registry.is_available(form)) << form;
    }
}

TEST_F(FormRegistryTest, AFormNotBuiltYetShowsTheNoticeAndGivesTheMenuBack) {
    registry.open("fkgp3", ctx);
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"KÖZLEMÉNY: Ez a funkció ebben a változatban még nem "
                                        "érhető el:\nAnalitika a munkáltatói közterh.II (fkgp3)"}));
    // No form was opened that could end the wait later, so the registry does it.
    EXPECT_EQ(waits_ended, 1);
}

TEST_F(FormRegistryTest, ARegisteredFormOpensThroughItsOpener) {
    std::string opened_with;
    registry.add("cegval",
                 [&](OpenContext& c) { opened_with = std::any_cast<std::string>(c.app); });
    // Stored as a std::string because any_cast needs the exact type; a bare literal would be kept
    // as a pointer and the cast would throw.
    ctx.app = std::string("program-wide values");
    EXPECT_TRUE(registry.is_available("cegval"));
    // Registered in small letters and opened in capitals: letter case does not count.
    registry.open("CEGVAL", ctx);
    EXPECT_EQ(opened_with, "program-wide values");
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(waits_ended, 0); // the form ends the wait when it closes
    // A second opener under the same name is refused and does not replace the first.
    EXPECT_THROW(registry.add("cegval", [](OpenContext&) {}), std::logic_error);
}

TEST_F(FormRegistryTest, AFormOutsideTheMenuCanBeRegistered) {
    EXPECT_FALSE(registry.knows("rog2"));
    bool opened = false;
    registry.add("rog2", [&](OpenContext&) { opened = true; });
    registry.open("rog2", ctx);
    EXPECT_TRUE(opened);
}

// Tools are forms no bar opens; the registry lists those registered, in the menu's order.
TEST_F(FormRegistryTest, RegisteredToolsAreListed) {
    EXPECT_TRUE(registry.knows("prikrb"));
    // Being known is not enough to be listed; prikrb appears once it has an opener.
    EXPECT_TRUE(registry.tools().empty());
    registry.add("prikrb", [](OpenContext&) {});
    registry.add("rog2", [](OpenContext&) {}); // outside the menu, but no tool either
    EXPECT_EQ(registry.tools(), std::vector<std::string>{"prikrb"});
}

TEST_F(FormRegistryTest, AnUnknownFormIsARunTimeError) {
    EXPECT_THROW(registry.open("nincsilyen", ctx), UnknownForm);
    EXPECT_TRUE(ui.messages().empty());
    // The exception leaves the wait running, unlike the notice for a known form.
    EXPECT_EQ(waits_ended, 0);
}

} // namespace
} // namespace dax::app

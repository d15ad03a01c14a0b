/*
 * Builds the about box from fixed values, checks the texts it shows, and presses c_ok to see it
 * ask to be closed.
 */
#include <gtest/gtest.h>

#include "app/about_box.h"
#include "platform/prompt/scripted_ui.h"

using namespace dax;

TEST(AboutBox, ShowsVersionMachineAndFolderAndClosesOnOk) {
    app::AboutBox m(
        {"KESZ-PC", "/home/anna/dax17w", "", "", "fejlesztes@example.hu", "Dec 26 2026"});
    EXPECT_EQ(m.layout().caption, "Névjegy");
    // The build date, last of the values passed in, is put in brackets after the version number.
    EXPECT_EQ(std::get<std::string>(m.value("verzio")), "Verzió: 17.1231 (Dec 26 2026)");
    EXPECT_EQ(std::get<std::string>(m.value("gep")),
              "KESZ-PC"); // the full name, not the workstation id
    EXPECT_EQ(std::get<std::string>(m.value("konyvtar")), "/home/anna/dax17w");
    EXPECT_EQ(std::get<std::string>(m.value("forgalmazo")), "Palvex Computer Kft.");
    EXPECT_EQ(std::get<std::string>(m.value("fejleszto")), "Tarnix Kft. fejlesztes@example.hu");
    platform::prompt::ScriptedUi ui;
    EXPECT_FALSE(m.close_requested());
    m.press("c_ok", ui);
    EXPECT_TRUE(m.close_requested());
    // Closing brings up no message or question.
    EXPECT_TRUE(ui.log().empty());
}

// The entry form's flowers after a filed payslip and its smileys at the rehabilitation
// headcount: the steps the form asks the view to play, and the pictures at rest.
#include <gtest/gtest.h>

#include <fstream>

#include "payroll/entry_animations.h"
#include "payroll/entry_form.h"
#include "payroll_fixture.h"
#include "support/smtp_server.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;
using forms::AnimationStep;

const std::vector<std::string> k_all_flowers = {"imv1", "imv2", "imv3", "imv4", "imv5"};

TEST(EntryAnimations, FlowersShowOneAfterAnotherThenAllGo) {
    // A step reads as the pictures to show, the pictures to hide, then the milliseconds it lasts.
    // The first and last steps hide all five flowers at once and take no time.
    const std::vector<AnimationStep> want = {
        {{}, k_all_flowers, 0}, {{"imv1"}, {}, 400}, {{"imv2"}, {}, 400},   {{"imv3"}, {}, 400},
        {{"imv4"}, {}, 400},    {{"imv5"}, {}, 400}, {{}, k_all_flowers, 0}};
    EXPECT_EQ(virag1(), want);
}

TEST(EntryAnimations, SmileysGrowThenBlinkTenTimes) {
    std::vector<AnimationStep> want = {{{"Image1"}, {"Image2", "Image3", "Image4", "Image5"}, 400},
                                       {{"Image2"}, {}, 600},
                                       {{"Image3"}, {}, 800},
                                       {{"Image4"}, {}, 1000}};
    // Ten rounds of two steps stand between the four growing steps and the two closing ones, 26
    // steps in all.
    for (int i = 0; i < 10; ++i) {
        want.push_back({{"Image5"}, {}, k_blink_ms});
        // Hides the fifth smiley while the third is shown, so the next round's first step makes it
        // appear again.
        want.push_back({{"Image3"}, {"Image1", "Image2", "Image4", "Image5"}, k_blink_ms});
    }
    want.push_back({{"Image5"}, {}, 1000});
    // After the last round the third smiley is still on view and the fifth has been shown on top
    // of it; the others are hidden already, so these two are all that is left to clear.
    want.push_back({{}, {"Image3", "Image5"}, 0});
    EXPECT_EQ(hajmer(), want);
}

TEST(EntryAnimations, EveryPictureIsADeliveredFile) {
    for (const char* name : {"imv1", "imv5", "Image1", "Image5"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(is_animation_picture(name));
        EXPECT_TRUE(std::filesystem::is_regular_file(animation_picture_file(name)));
    }
    EXPECT_FALSE(is_animation_picture("rehab"));
    // A name outside the series gives an empty path.
    EXPECT_EQ(animation_picture_file("imv6"), "");
}

class EntryAnimationTest : public testing::PayrollData {};

TEST_F(EntryAnimationTest, TheHeadcountPlaysTheSmileysOrKeepsTheFifth) {
    // Two employees are needed so that c_kovetk has a next one to read.
    add_employee("000000000001", "Kiss Anna");
    add_employee("000000000002", "Nagy Béla");
    set_constant("rehab", true);
    struct Case {
        int rows;
        int asked;          // animations asked for by the reading of the first employee
        bool fifth_at_rest; // the fifth smiley shown without an animation
    };
    // The form tells three ranges apart: 24 pay records show nothing, exactly 25 play the smileys,
    // and 26 show the fifth smiley at rest without playing.
    for (const Case& c : {Case{24, 0, false}, Case{25, 1, false}, Case{26, 0, true}}) {
        SCOPED_TRACE(c.rows);
        {
            store::Transaction tx(*db_);
            db_->exec("DELETE FROM ber");
            // The keys count from 100, so none of these rows belongs to the two employees on the
            // form.
            for (int i = 0; i < c.rows; ++i)
                add_row("ber",
                        {{"azon", key(text::pad_left(std::to_string(i + 100), 12)) + "201703"},
                         {"alkmin", "20"}});
            tx.commit();
        }
        EntryForm f(app_);
        ASSERT_TRUE(f.open(ui_));
        EXPECT_EQ(f.animations_asked(), c.asked);
        if (c.asked) {
            EXPECT_EQ(f.take_animation(), hajmer());
        }
        EXPECT_EQ(f.state("Image5").visible, c.fifth_at_rest);
        for (const char* hidden : {"Image1", "Image3", "imv1", "imv5"})
            EXPECT_FALSE(f.state(hidden).visible) << hidden;
        // Each reading of an employee plays it again.
        f.press("c_kovetk", ui_);
        // The count is a running total that take_animation() does not lower: at 25 rows it goes
        // from 1 to 2, and in the other cases it stays 0.
        EXPECT_EQ(f.animations_asked(), 2 * c.asked);
    }
}

TEST_F(EntryAnimationTest, AnAcceptedMailOrAFiledPayslipShowsTheFlowers) {
    const std::string kiss = add_employee("000000000001", "Kiss Anna");
    set_employee(kiss, "adosz", std::string("8123456789"));
    set_employee(kiss, "email", std::string("anna@example.com"));
    set_firm("bj_fel", true);
    set_firm("bjtomail", true);
    set_constant("mailsrv", std::string("localhost"));
    set_constant("mailfrom", std::string("ber@example.com"));
    add_row("ber", {{"azon", kiss + "201703"}, {"berido", 100000}, {"kifiz", 80000}});
    for (bool accepted : {true, false}) {
        SCOPED_TRACE(accepted);
        // The server accepts or refuses the mail as the case says. Its port goes into the settings
        // file in the work folder before the form is built.
        dax::testing::SmtpServer server(accepted);
        const auto file = work_.path() / platform::mail::k_settings_file;
        std::ofstream(file) << "port=" << server.port() << "\nplain_local=1\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_write);
        EntryForm f(app_);
        HandoverSetup s;
        s.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
        // Writes just the opening bytes of a PDF, so filing a payslip leaves a file without any
        // page being drawn.
        s.write_pdf = [](const platform::report::Document&, const std::filesystem::path& file) {
            std::ofstream(file, std::ios::binary) << "%PDF";
        };
        s.payslip_folder = work_.path() / "berjegy";
        int hook = 0;
        s.flowers = [&hook] { ++hook; };
        f.set_handover(s);
        ASSERT_TRUE(f.open(ui_));
        ui_.clear();
        f.press("email", ui_);
        // The message reaches the server in both cases; only its acceptance brings the flowers.
        EXPECT_EQ(server.messages().size(), 1u);
        EXPECT_EQ(f.animations_asked(), accepted ? 1 : 0);
        f.press("felho", ui_);
        // Filing adds one animation whatever became of the mail: 1 + 1 = 2 after an accepted one,
        // 0 + 1 = 1 after a refused one.
        EXPECT_EQ(f.animations_asked(), accepted ? 2 : 1);
        EXPECT_EQ(f.animation(), virag1());
        // The handover's own callback runs once for each animation the form asks for.
        EXPECT_EQ(hook, f.animations_asked());
    }
}

} // namespace
} // namespace dax::payroll

/*
 * Checks the photo picker from listing bitmap files to storing a path on the employee. The fixture
 * stores one employee with an old photo path and fills two temporary folders. The tests then drive
 * the form by button presses, grid selections and drops. Answers for the dialogs are queued in ui_
 * before the action that asks for them, and results are read both from the form and from the
 * stored row.
 */
#include "employees/photo_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include "employees/dependants_fixture.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace fs = std::filesystem;

class PhotoFormTest : public SatelliteData {
protected:
    PhotoFormTest() {
        emp_ = add_employee("1", "Kovács", "Péter", {{"foto", std::string("/régi/kép.bmp")}});
        // a.BMP must match ".bmp" whatever its case, while d.bmp.txt must not, because only the
        // last extension counts.
        for (const char* name : {"b.bmp", "a.BMP", "c.jpg", "d.bmp.txt"})
            std::ofstream(pictures_.path() / name) << "x";
        // A directory whose name ends in .bmp, so a listing that looked at names alone would
        // wrongly include it.
        fs::create_directory(more_.path() / "sub.bmp");
        std::ofstream(more_.path() / "e.bmp") << "x";
    }
    std::string photo() { return text::trim_right(row("fotorzs", emp_).str("foto")); }

    std::string emp_;
    dax::testing::TempDir pictures_{"kepek"};
    dax::testing::TempDir more_{"tobb"};
};

TEST_F(PhotoFormTest, OnlyBitmapsAreListedWithTheirFolderAndTheListGrows) {
    EXPECT_EQ(picture_files(pictures_.path(), ".bmp"),
              (std::vector<std::string>{(pictures_.path() / "a.BMP").string(),
                                        (pictures_.path() / "b.bmp").string()}));
    EXPECT_EQ(picture_files(pictures_.path(), ".jpg"),
              std::vector<std::string>{(pictures_.path() / "c.jpg").string()});
    PhotoForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    ui_.answer_file(pictures_.path().string()).answer_file(more_.path().string());
    form.press("mappa", ui_);
    form.press("mappa", ui_);
    // The second folder adds to the first: a.BMP and b.bmp, then e.bmp, with sub.bmp left out.
    EXPECT_EQ(form.files().size(), 3u);
    EXPECT_EQ(form.files().back(), (more_.path() / "e.bmp").string());
}

TEST_F(PhotoFormTest, ADropStoresTheChosenPathAfterTheQuestion) {
    PhotoForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    form.drop(ui_); // nothing chosen: nothing happens
    EXPECT_TRUE(ui_.log().empty());
    ui_.answer_file(pictures_.path().string());
    form.press("mappa", ui_);
    form.grid_select("fajlok", 1, ui_);
    ui_.answer(false);
    form.drop(ui_);
    EXPECT_EQ(photo(), "/régi/kép.bmp");
    // A refused drop also clears the choice, so the line has to be selected again before the next
    // drop.
    EXPECT_EQ(form.chosen(), -1);
    form.grid_select("fajlok", 1, ui_);
    ui_.answer(true);
    form.drop(ui_);
    EXPECT_EQ(ui_.log().back().title, "Kovács");
    EXPECT_EQ(ui_.log().back().text, "Rendben van?");
    EXPECT_EQ(photo(), (pictures_.path() / "b.bmp").string());
    EXPECT_EQ(form.photo(), photo());
}

TEST_F(PhotoFormTest, RemovingAsksAndNothingIsAskedWithoutAPhoto) {
    PhotoForm form(app_);
    ASSERT_TRUE(form.open(ui_));
    ui_.answer(true);
    form.press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().text, "Fénykép törlendő?");
    EXPECT_EQ(photo(), "");
    // Empties the log so that the last check sees only what the second press does.
    ui_.clear();
    form.press("c_torol", ui_);
    EXPECT_TRUE(ui_.log().empty());
}

} // namespace
} // namespace dax::employees

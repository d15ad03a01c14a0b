/*
 * Checks how the field code tables get their rows: from the repair, which puts in a fixed set, or
 * from a map file supplied with the installation. start() runs the upgrade on a database in a
 * temporary folder, and open() then gives a connection for looking at the result. A table filled
 * by the repair alone does not count as supplied, and require_maps goes by that mark. The last two
 * tests run the repair directly and through its form.
 */
#include "schema/field_code_maps.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "returns/field_code_repair_form.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

class FieldCodeMaps : public ::testing::Test {
protected:
    fs::path db_file() const { return dir_.path() / "dax.db"; }
    // A failed ASSERT leaves only this helper, so the calling test runs on after it.
    void start(const fs::path& delivered = schema::delivered_dir()) {
        ASSERT_TRUE(schema::fmodi(db_file(), delivered, ui_));
    }
    std::unique_ptr<store::Database> open() {
        store::OpenOptions o;
        o.database = db_file();
        return store::Database::open(schema::catalogue(), o);
    }
    std::vector<std::string> rows(store::Database& db, const std::string& map) {
        std::vector<std::string> out;
        auto c = db.cursor(map);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim(c.str("kod")) + " " + c.num("sorsz").str(0));
        return out;
    }
    // A copy of the installation's data/ whose map file is `tsv` (test data, not the authority's
    // codes).
    fs::path delivered_with(const std::string& map, const std::string& tsv) {
        // The folder is the same at each call: the data is copied over what is there and the map
        // is then rewritten, so a second call for the same map leaves only its own rows.
        const fs::path d = other_.path() / "data";
        fs::copy(schema::delivered_dir(), d,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(d / (map + ".tsv"), std::ios::trunc) << tsv;
        return d;
    }

    dax::testing::TempDir dir_{"dax17w"};
    dax::testing::TempDir other_{"inst"};
    platform::prompt::ScriptedUi ui_;
};

TEST_F(FieldCodeMaps, NewDataDirectoryHoldsTheRepairsRowsAndNoSuppliedMap) {
    start();
    auto db = open();
    EXPECT_EQ(db->cursor("mksor").count(), 68);
    EXPECT_EQ(db->cursor("mksora").count(), 3);
    for (const char* map : {"mksor58", "mksor22", "omksor"})
        EXPECT_EQ(db->cursor(map).count(), 0) << map;
    // mksor and mksora hold rows by now and still count as not supplied: having rows is not
    // enough.
    for (std::string_view map : schema::k_field_code_maps)
        EXPECT_FALSE(schema::map_supplied(*db, map)) << map;
    EXPECT_EQ(rows(*db, "mksor").front(), "03_FORRAS1 24251");
    EXPECT_EQ(rows(*db, "mksor").back(), "04_VDAT3 24454");

    // A return run asks for its maps before it deletes any file of the return folder.
    platform::prompt::ScriptedUi ui;
    // Neither map is supplied, but the check stops at the first one and gives a single message.
    EXPECT_FALSE(require_maps(*db, {"mksor", "mksora"}, ui));
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"HIBA: Hiányzik a(z) mksor mezőkód-táblázat; a fájl nem "
                                        "készült el."}));
}

TEST_F(FieldCodeMaps, SuppliedMapIsLoadedAtTheNextStartOnceAndNeverReplaced) {
    start();
    const auto supplied = delivered_with(
        "mksor", "# test data\nkod\tsorsz\tmegn\tfej\n03_SZERZOI\t24252\tSzerződés\t1\n"
                 "03_ALAP\t30001\tAlap\t1\n");
    start(supplied);
    auto db = open();
    EXPECT_TRUE(schema::map_supplied(*db, "mksor"));
    EXPECT_FALSE(schema::map_supplied(*db, "mksora"));
    const auto loaded = rows(*db, "mksor");
    EXPECT_EQ(loaded.size(), 69u); // 67 of the repair's stay, the file's two come
    // The file's row takes the place of the repair's row for this code, hence one match and 68 - 1
    // + 2 = 69 rows.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "03_SZERZOI 24252"), 1);
    EXPECT_EQ(loaded.back(), "03_ALAP 30001");
    FieldCodeMap map(*db, "mksor");
    EXPECT_EQ(map.find("03_SZERZOI")->megn, "Szerződés");
    db.reset();

    // A later file does not replace a supplied map.
    const auto later = delivered_with("mksor", "kod\tsorsz\n03_MAS\t30002\n");
    start(later);
    db = open();
    EXPECT_EQ(rows(*db, "mksor"), loaded);
    EXPECT_TRUE(require_maps(*db, {"mksor"}, ui_));
    // The folder passed as the return folder also holds the database, so the run has to remove the
    // import file and leave dax.db.
    std::ofstream(dir_.path() / "earlier.imp") << "x";
    EXPECT_TRUE(begin_return_run(*db, {"mksor"}, dir_.path(), ui_));
    EXPECT_FALSE(fs::exists(dir_.path() / "earlier.imp"));
    EXPECT_TRUE(fs::exists(db_file()));
}

TEST_F(FieldCodeMaps, RepairAddsItsRowsOnceAndNoCodePresentUnderAnotherKey) {
    dax::testing::TempDir work("work");
    forms::AppContext app;
    auto db = dax::testing::open_new_data_dir(app, dir_.path(), work.path());
    dax::testing::append_row(*db, "mksor",
                             {{"kod", std::string("03_SZERZ")}, {"sorsz", Decimal(24252)}});
    // One of the repair's 71 rows is left out, because number 24252 is already there as 03_SZERZ:
    // 67 go to mksor and 3 to mksora. With the row added above, mksor holds 68 again.
    EXPECT_EQ(schema::modimk(*db), 70);
    EXPECT_EQ(schema::modimk(*db), 0);
    EXPECT_EQ(db->cursor("mksor").count(), 68);
    EXPECT_EQ(db->cursor("mksora").count(), 3);
    const auto r = rows(*db, "mksor");
    EXPECT_EQ(std::count(r.begin(), r.end(), "03_SZERZOI 24252"), 0);
    // The row added beforehand keeps index 0, which moves the repair's first row to 1.
    EXPECT_EQ(r[1], "03_FORRAS1 24251");
}

TEST_F(FieldCodeMaps, RepairToolSaysHowManyRowsItAdded) {
    dax::testing::TempDir work("work");
    forms::AppContext app;
    dax::testing::open_new_data_dir(app, dir_.path(), work.path());
    FieldCodeRepairForm tool(app);
    ASSERT_TRUE(tool.open(ui_));
    tool.press("start", ui_);
    // The first press adds 68 + 3 = 71 rows, the second finds them present and adds none.
    tool.press("start", ui_);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{
                  "KÖZLEMÉNY: A mezőkód-táblázatok pótlása befejeződött: 71 sor került beléjük.",
                  "KÖZLEMÉNY: A mezőkód-táblázatok pótlása befejeződött: 0 sor került beléjük."}));
}

} // namespace
} // namespace dax::returns

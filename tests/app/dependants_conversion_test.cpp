// `eltart`: the dependants of every firm rebuilt from an old folder's tstb.dbf, only for the
// administrator and only after the question.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/dependants_conversion.h"
#include "app/rights.h"
#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/dbf/dbf.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "support/temp_dir.h"

namespace {

using namespace dax;
namespace store = platform::store;
namespace dbf = platform::store::dbf;

// Sets up a database whose eltart holds two old rows, and writes the old folder's table on
// request. Tests compare dependants() before and after run(): a refused run must leave the list as
// it was, a successful one replaces it whole.
class Conversion : public ::testing::Test {
protected:
    Conversion() {
        ctx_.data_dir = data_.path();
        ctx_.session_user = "RENDSZERGAZDA";
        // A constructor cannot hold the ASSERT macros, which return from the function, so a failed
        // set-up is reported here and the test still runs.
        EXPECT_TRUE(schema::fmodi(ctx_.database_file(), schema::delivered_dir(), ui_));
        auto db = ctx_.open_env();
        auto e = db->cursor("eltart");
        // The key is the firm's three digits followed by the six of the person number. Firm 002
        // does not occur in the old tables written below, so its row must be gone after a
        // successful run.
        for (const char* azon : {"001000001", "002000007"}) {
            e.append_blank();
            e.replace("azon", azon);
            e.replace("csnev", "Régi");
        }
    }

    // The old table: firm, person number, six name and birth-date slots.
    void old_table(const std::vector<std::pair<std::vector<std::string>, bool>>& rows) {
        // In a row the first two texts are the firm and the person number, and the rest fill the
        // name slots from the first on; slots beyond the list stay blank.
        std::vector<store::FieldDef> f = {store::C("cazon", 3), store::C("azon", 12)};
        for (int s = 1; s <= 6; ++s)
            f.push_back(store::C("eltnev" + std::to_string(s), 30));
        for (int s = 1; s <= 6; ++s)
            f.push_back(store::D("eltszul" + std::to_string(s)));
        // The name is written in capitals, and the conversion's error message quotes it that way.
        dbf::Writer w(old_.path() / "TSTB.DBF", f);
        for (const auto& [names, deleted] : rows) {
            std::vector<store::Value> v = {names.at(0), names.at(1)};
            for (int s = 0; s < 6; ++s)
                v.emplace_back(s + 2 < static_cast<int>(names.size()) ? names[s + 2] : "");
            // Slot s, counted from 0, gets 15 January of 2010 + s, so a birth date in the result
            // tells which slot it came from. A slot given as an empty text still gets its date.
            for (int s = 0; s < 6; ++s)
                v.emplace_back(s + 2 < static_cast<int>(names.size()) ? Date(2010 + s, 1, 15)
                                                                      : Date());
            // A row flagged as deleted stays in the file with its deletion mark, so the conversion
            // has to skip it by itself.
            w.add(v, deleted);
        }
        w.finish();
    }

    // Opens the database afresh, so it sees what was stored. Fields come back padded to their full
    // width, and expected values have to be padded too.
    std::vector<std::string> dependants() {
        auto db = ctx_.open_env();
        auto e = db->cursor("eltart");
        std::vector<std::string> out;
        for (e.go_top(); !e.eof(); e.skip())
            out.push_back(e.str("azon") + "|" + e.str("csnev") + "|" + e.str("utnev1") + "|" +
                          e.date("szido").str());
        return out;
    }

    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir old_{"dax01a"};
    forms::AppContext ctx_;
    platform::prompt::ScriptedUi ui_;
};

TEST_F(Conversion, OnlyTheAdministratorMayRunIt) {
    ctx_.session_user = "KATI";
    const auto before = dependants();
    // Without the form's right: the rights notice.
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    // With it: still refused, and no question is asked.
    {
        // The block closes this connection before the conversion runs.
        auto db = ctx_.open_env();
        auto jog = db->cursor("jog");
        jog.append_blank();
        jog.replace("usern", "KATI");
        jog.replace("ablak", app::rights_key("eltart"));
        jog.replace("jog", true);
    }
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    // The title changes from the notice to the error, which shows that the right was found and a
    // second check, on the administrator, refused the run.
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(dependants(), before);
}

TEST_F(Conversion, NoToTheQuestionOrACancelledChooserChangesNothing) {
    old_table({{{"001", "000001", "Kovács Anna"}, false}});
    const auto before = dependants();
    // The three runs stop one step later in turn: at the question, at the folder chooser, and at
    // the search for the table.
    ui_.answer(false);
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    ui_.answer(true).answer_file(std::nullopt);
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    ui_.answer(true).answer_file(data_.path().string()); // a folder without the table
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(dependants(), before);
    // A scripted answer left over would mean that a run stopped before the step it was meant to
    // reach.
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(Conversion, EveryFirmsDependantsAreRebuiltFromTheSlots) {
    old_table({{{"001", "000001", "Kovács Anna", "Péter"}, false},
               {{"003", "000002", "", "", "  Nagy Éva Mária "}, false},
               {{"001", "000009", "Törölt Sor"}, true}});
    ui_.answer(true).answer_file(old_.path().string());
    EXPECT_TRUE(app::DependantsConversion(ctx_).run(ui_));
    EXPECT_EQ(ui_.last_title(), "KÖZLEMÉNY");
    // Three names are counted: two of the first row and one of the second. The empty slots and the
    // deleted row add nothing.
    EXPECT_NE(ui_.last_text().find(": 3 eltartott"), std::string::npos) << ui_.last_text();
    const std::string k1 = text::pad_right("001000001", 15), k2 = text::pad_right("003000002", 15);
    // The name is trimmed and cut after its first blank: "Nagy Éva Mária" gives "Nagy " and "Éva
    // Mária". "Péter" has no blank and goes whole into csnev. Its date of 2011 is that of the
    // second slot, and 2012 that of the third.
    EXPECT_EQ(dependants(),
              (std::vector<std::string>{k1 + "|" + text::pad_right("Kovács ", 25) + "|" +
                                            text::pad_right("Anna", 30) + "|2010.01.15",
                                        k1 + "|" + text::pad_right("Péter", 25) + "|" +
                                            std::string(30, ' ') + "|2011.01.15",
                                        k2 + "|" + text::pad_right("Nagy ", 25) + "|" +
                                            text::pad_right("Éva Mária", 30) + "|2012.01.15"}));
}

// A damaged old table is named in the message, and nothing is rebuilt.
TEST_F(Conversion, ATableWhoseHeaderLiesIsRefused) {
    const auto before = dependants();
    old_table({{{"001", "000001", "Kovács Anna"}, false}});
    const auto file = old_.path() / "TSTB.DBF";
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Bytes 4 to 7 of a dbf header hold the number of records, so the file claims far more rows
    // than its length allows.
    for (int i = 4; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = '\xFF'; // four thousand million records claimed
    // The temporary stream is closed at the end of the statement, so the damaged file is complete
    // before the conversion reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    ui_.answer(true).answer_file(old_.path().string());
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_NE(ui_.last_text().find("TSTB.DBF fájl nem olvasható: csonka"), std::string::npos)
        << ui_.last_text();
    EXPECT_EQ(dependants(), before);
}

// A name part longer than its field is named with its record, and nothing is rebuilt.
TEST_F(Conversion, ANameThatDoesNotFitIsNamedAndNothingChanges) {
    const auto before = dependants();
    // The first row is good and the second is not. An unchanged list therefore shows that the good
    // row was not stored either.
    old_table({{{"001", "000001", "Kovács Anna"}, false},
               {{"001", "000002", std::string(26, 'K') + " B"}, false}});
    ui_.answer(true).answer_file(old_.path().string());
    EXPECT_FALSE(app::DependantsConversion(ctx_).run(ui_));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    // The blank stays with the first part of the name: 26 letters and the blank make the 27
    // characters reported against the 25 of the field.
    EXPECT_NE(ui_.last_text().find("2. sor, csnev (27 karakter, 25 fér el): "), std::string::npos)
        << ui_.last_text();
    EXPECT_EQ(dependants(), before);
}

} // namespace

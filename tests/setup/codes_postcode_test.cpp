#include <gtest/gtest.h>

#include <fstream>

#include "codes_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "setup/codes_import.h"

namespace dax::setup::testing {
namespace {

using PostcodeImport = CodesDir;

TEST_F(PostcodeImport, ReplacesTheTableAndKeepsItWhenTheFileHoldsNoPostcode) {
    {
        store::Cursor c = db_->cursor("oepir");
        c.append_blank();
        c.replace("kod", "9999");
        c.replace("megn", "Régi");
    }
    const auto file = work_.path() / "iranyitoszam lista-2017.txt";
    std::ofstream(file) << "IRSZ\tTelepules\n7621\tPécs\n1011\tBudapest, I. kerület\n12\tRossz\n";
    EXPECT_EQ(import_postcodes(*db_, file), 2);
    EXPECT_EQ(db_->cursor("oepir").count(), 2);

    // A file without a single postcode changes nothing.
    const auto empty = work_.path() / "ures.txt";
    std::ofstream(empty) << "IRSZ;Telepules\n";
    EXPECT_EQ(import_postcodes(*db_, empty), 0);
    EXPECT_EQ(db_->cursor("oepir").count(), 2);
}

// A town the table cannot hold whole, or a line that is not UTF-8 (a code-page 1250 file), is
// named with its line and field, and nothing of the file is taken.
TEST_F(PostcodeImport, UnfitTownsAreNamedAndNothingIsTaken) {
    const std::int64_t before = db_->cursor("oepir").count();
    struct Case {
        const char* what;
        std::string line, named;
    };
    const std::string long_town(10'000, 'B');
    const Case cases[] = {
        {"a cell of 10 000 characters", "1011;" + long_town,
         "2. sor, megn (10000 karakter, 40 fér el): " + std::string(60, 'B') + "..."},
        {"code page 1250",
         "7621;P\xE9"
         "cs",
         "fájl 2. sora, 2. mező: Hibás bájt (0xE9) a(z) UTF-8 kódlapú szövegben."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = work_.path() / "irsz.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "IRSZ;Telepules\n"
                                                                << c.line << "\n8000;Fehérvár\n";
        try {
            import_postcodes(*db_, file);
            ADD_FAILURE();
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(db_->cursor("oepir").count(), before);
    }
}

// The collection places' list keeps 30 characters of a name and 6 of a code, as cut: what it
// cut is named whole; the occupations' titles are checked against their field.
TEST_F(PostcodeImport, CodeListsNameWhatTheirFieldsCannotHold) {
    const auto file = work_.path() / "gyujto.xlsx";
    {
        platform::sheet::XlsxWriter w(file, {{"megn"}, {"kod"}});
        w.row({std::string("Raktár"), std::string("R1")});
        w.row({std::string(35, 'N'), std::string("KODHOSSZU")});
        w.commit();
    }
    const auto rows = read_collection_places(file);
    ASSERT_EQ(rows.size(), 3u); // the heading row too
    EXPECT_TRUE(rows[1].cut.empty());
    ASSERT_EQ(rows[2].cut.size(), 2u);
    EXPECT_EQ(rows[2].megn, std::string(30, 'N'));
    EXPECT_EQ(rows[2].cut[0].value, std::string(35, 'N'));
    EXPECT_EQ(rows[2].cut[1].field, "kod");
    EXPECT_EQ(rows[2].cut[1].value, "KODHOSSZU");
    EXPECT_TRUE(unfit_code_values(db_->def("gyhely"), rows).empty());

    std::vector<CodeRow> occupations = {{"Könyvelő", "3611", "", 4, {}},
                                        {std::string(101, 'x'), "3612", "", 5, {}}};
    const auto unfit = unfit_code_values(db_->def("feor"), occupations);
    ASSERT_EQ(unfit.size(), 1u);
    EXPECT_EQ(unfit[0].row, 5u);
    EXPECT_EQ(unfit[0].width, 100);
}

} // namespace
} // namespace dax::setup::testing

// The EJI takeover: the form's run steps and result workbooks, the personal import's checks and
// writing, the royalty import's checks and bookings.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sheet/sheet_reader.h"
#include "service/eji_fixture.h"
#include "support/bad_files.h"

namespace dax::service {
namespace {

namespace store = platform::store;
using Strings = std::vector<std::string>;
using Errors = std::map<std::string, std::string>;

// ------------------------------------------------------------------ small rules

TEST(EjiRules, FileNameTestReportsTheOtherCharactersInOrder) {
    // The directory part is dropped first, so the dot in dir.x is not reported. An ending in all
    // small or all capital letters is taken out, while the mixed adat.Xls keeps it and its dot is
    // reported. From adat.xlsx the four characters .xls go and the x stays, which gives adatx.
    struct Case {
        const char* path;
        const char* name;
        const char* bad;
    };
    for (const Case& c :
         {Case{"/home/u/Bér adat.xls", "Bér adat", "é "},
          Case{"C:\\EJI\\adat.Xls", "adat.Xls", "."},
          Case{"/tmp/dir.x/adat2017.XLS", "adat2017", ""}, Case{"/tmp/adat.xlsx", "adatx", ""}}) {
        const FileNameTest t = x_fnell(c.path);
        EXPECT_EQ(t.name, c.name) << c.path;
        EXPECT_EQ(t.bad, c.bad) << c.path;
    }
}

TEST(EjiRules, LongErrorTextIsCutAfterTheLastSemicolonWithinTwoHundred) {
    // 23 words of ten characters: the twentieth ends at 200.
    std::string words;
    for (int i = 0; i < 23; ++i)
        words += "abcdefghi;";
    auto [h1, h2] = split_error(words);
    EXPECT_EQ(h1.size(), 200u);
    EXPECT_EQ(h2.size(), 30u);
    // One character more before the cut moves it back a word.
    const std::string longer = "x" + words;
    // With the x in front the semicolons stand at 11, 21 and so on up to 191 and 201. The one at
    // 201 no longer fits, so the cut falls after 191 and the other 40 characters go to the second
    // part. Joined again, the two parts must give the whole text.
    std::tie(h1, h2) = split_error(longer);
    EXPECT_EQ(h1.size(), 191u);
    EXPECT_EQ(h1.back(), ';');
    EXPECT_EQ(h1 + h2, longer);
    // A text of exactly 200 characters still fits the first part whole, so the second stays empty.
    std::tie(h1, h2) = split_error(words.substr(0, 200));
    EXPECT_EQ(h1.size(), 200u);
    EXPECT_TRUE(h2.empty());
}

TEST(EjiRules, BookingMonthIsTheMonthBeforeThePeriod) {
    // The period is taken with or without its dot, and the result has none. January is the case to
    // watch: 201701 has to step back a year to 201612, where a plain subtraction would give
    // 201700.
    EXPECT_EQ(elevho1("2017.03"), "201702");
    EXPECT_EQ(elevho1("201701"), "201612");
    EXPECT_EQ(elevho1("2017.12"), "201711");
}

// ------------------------------------------------------------------ the form

class EjiForm_ : public EjiData {};

// Three ways to stop, in the order the form meets them: the question answered with no, no file
// chosen, and a file name with characters the name test reports. The empty work table at the end
// shows that none of them got as far as taking rows over.
TEST_F(EjiForm_, NoAnswerOrNoFileOrABadNameEndsTheRunBeforeReading) {
    auto f = open_form();
    ui_.answer(false);
    f->press("szem", ui_);
    EXPECT_EQ(ui_.log().back().title, "FIGYELMEZTETÉS!");
    EXPECT_EQ(ui_.log().back().text, "A belépéskor megadott hónap2017.03\nErre a hónapra szeretné "
                                     "a jogdíj adatokat átvenni \nés a számfejtést elindítani?");

    ui_.answer(true).answer_file(std::nullopt);
    f->press("jogd", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Hiányzó EXCEL fájl");

    // The message shows the name as the file name test leaves it: "Bér adat.xlsx" loses .xls and
    // becomes "Bér adatx", with the é and the space listed below in their order.
    const std::string bad = workbook(personal_columns(), {person()}, "Bér adat.xlsx");
    run(*f, "szem", bad);
    EXPECT_EQ(ui_.messages().back(), "HIBÁS KARAKTER A FÁJLNÉVBEN: Bér adatx\né ");
    EXPECT_EQ(count(work(k_eja)), 0);
}

TEST_F(EjiForm_, AnUnreadableOrEmptyWorkbookIsNamed) {
    auto f = open_form();
    // The name itself passes the name test, so the run reaches the reader and fails on the
    // content.
    const auto junk = work_.path() / "junk.xlsx";
    std::ofstream(junk) << "no workbook";
    run(*f, "szem", junk.string());
    EXPECT_TRUE(text::starts_with(ui_.last_text(), "Nem sikerült az adatátvét\nEllenőrizze a " +
                                                       junk.string() + " táblát!"));
    // A number wider than its column is named, and nothing is read.
    const std::string wide = workbook(personal_columns(), {person(), person({{"nap", "123456"}})});
    // The column nap takes five characters and 123456 has six. The first person is in order, yet
    // its row is not kept either: one cell that does not fit refuses the whole workbook, unlike
    // the later checks, which reject row by row.
    run(*f, "szem", wide);
    EXPECT_EQ(ui_.messages().back(), "HIBA: A(z) " + wide +
                                         " munkalap celláit a tábla nem tudja felvenni:\n2. sor, "
                                         "nap (5 fér el): 123456");
    EXPECT_EQ(count(work(k_eja)), 0);
    // Royalty rows without period and tax id are dropped before the count.
    run(*f, "jogd", workbook(royalty_columns(), {royalty({{"evho", ""}, {"adosz", ""}})}));
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_TRUE(text::starts_with(ui_.last_text(), "Nem sikerült az adatátvét"));
}

// The bad files of every import, as a personal data workbook with the bad text in the name. A
// cell that the work table cannot take (too long, no UTF-8, a control character) is named with its
// row and field, and nothing is read; a file that is no workbook is named; neither leaves a trace
// in the data directory. A formula-looking text is a name like any other.
TEST_F(EjiForm_, EveryBadFile) {
    using dax::testing::BadFile;
    const auto file = work_.path() / "szemelyi.xlsx";
    // The 32 is the width of dnev in the work table, the same number the refusals quote. An
    // over-long text therefore has 33 characters, one more than fits.
    for (const auto& c : dax::testing::bad_file_cases("Kiss", 32)) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> rows;
        // The bad text goes into the second row, so the refusal must say row 2. That row is also
        // the last one, which is why the formula case looks at the last stored name.
        for (const Cells& cells : {person({{"adosz", "8414090012"}, {"taj", "111111110"}}),
                                   person({{"dnev", c.value}})}) {
            std::vector<std::string> row;
            // A column the row does not set still gets an empty cell; leaving it out would shift
            // the later values into the wrong columns.
            for (const std::string& col : personal_columns())
                row.push_back(cells.count(col) ? cells.at(col) : std::string());
            rows.push_back(row);
        }
        if (c.kind == BadFile::Empty) {
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        } else if (c.kind == BadFile::WrongCodePage) {
            // This case writes plain lines of text in code page 1250 under the .xlsx name. It is
            // no workbook at all, so it shares its expected message with the empty file.
            std::vector<std::string> lines;
            for (const auto& r : rows)
                lines.push_back(r[1] + ";" + r[2]);
            dax::testing::write_lines(file, lines, core::CodePage::Cp1250);
        } else {
            dax::testing::write_text_workbook(file, rows);
        }
        // The snapshot is taken before the form opens, so a file left behind by opening the form
        // would count as a change too.
        const auto before = dax::testing::folder_bytes(data_.path());
        auto f = open_form();
        // The same ui_ serves every turn of the loop, and the cases below compare the whole list
        // of messages. Without clearing, the messages of the case before would be counted in.
        ui_.clear();
        run(*f, "szem", file.string());
        const std::string refused = "HIBA: A(z) " + file.string() +
                                    " munkalap celláit a tábla nem tudja felvenni:\n2. sor, dnev (";
        switch (c.kind) {
        case BadFile::Empty:
        case BadFile::WrongCodePage:
            EXPECT_EQ(ui_.messages(),
                      (Strings{"HIBA: Nem sikerült az adatátvét\nEllenőrizze a " + file.string() +
                               " táblát!\nA fájl nem Excel munkafüzet: " + file.string()}));
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        case BadFile::BadByte:
        case BadFile::Control:
        case BadFile::HugeLine:
        case BadFile::OverLong: {
            // The expected texts are beginnings, because the quoted value is cut or continues
            // differently from case to case. The bad byte case asks for no more than "Ki", and a
            // control character is shown as something that starts with "<" instead of being put
            // into the message raw.
            const std::string why =
                c.kind == BadFile::BadByte    ? "nem UTF-8 szöveg): Ki"
                : c.kind == BadFile::Control  ? "vezérlőkaraktert tartalmaz): Kiss<"
                : c.kind == BadFile::HugeLine ? "5242880 karakter, 32 fér el): KKKKKKKKKK"
                                              : "33 karakter, 32 fér el): Kiss ";
            EXPECT_TRUE(ui_.messages().size() == 1 &&
                        text::starts_with(ui_.messages()[0], refused + why))
                << ::testing::PrintToString(ui_.messages());
            // A value is named by its beginning.
            EXPECT_LT(ui_.last_text().size(), 400u);
            EXPECT_EQ(count(work(k_eja)), 0);
            EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
                << "the data directory changed";
            break;
        }
        case BadFile::Formula:
            EXPECT_EQ(column("fotorzs", "dnev").back(), c.value);
            break;
        }
    }
}

TEST_F(EjiForm_, ResultTablesCollectEveryRunAndTheBoxesNameTheirWorkbooks) {
    auto f = open_form();
    EXPECT_TRUE(f->state("szemok").read_only);
    // The first run rejects its only row: only the rejected box is filled.
    const std::string rejected = workbook(personal_columns(), {person({{"spazon", ""}})});
    // The missing spazon is enough to reject the row. A box gets its proposed name, and can be
    // edited, once its table has a row: SZEM, the month 201703 and H for the rejected ones. The
    // box of the accepted rows stays empty and read-only.
    run(*f, "szem", rejected);
    EXPECT_EQ(f->value("szemok"), forms::Value(std::string()));
    EXPECT_EQ(f->value("szemh"), forms::Value(std::string("SZEM201703H")));
    EXPECT_FALSE(f->state("szemh").read_only);

    ui_.answer_file(std::nullopt); // no folder: the working directory
    f->press("excel", ui_);
    EXPECT_EQ(ui_.last_title(), "AZ EXCEL TÁBLÁK ELKÉSZÜLTEK");
    const auto written = std::filesystem::path(app_.workdir) / "SZEM201703H.xlsx";
    EXPECT_EQ(ui_.last_text(), written.string() + "\n");
    const platform::sheet::Sheet sheet = platform::sheet::read_sheet(written);
    // Two rows are the heading and the one rejected person. The seventh column, index 6, is h1,
    // which holds the error text.
    ASSERT_EQ(sheet.rows.size(), 2u);
    EXPECT_EQ(platform::sheet::cell_text(sheet.at(0, 6)), "h1");
    EXPECT_TRUE(text::starts_with(platform::sheet::cell_text(sheet.at(1, 6)), "Azon;"));

    // The same accepted workbook twice lists its row twice; a renamed box names its workbook.
    const std::string good = workbook(personal_columns(), {person()});
    run(*f, "szem", good);
    run(*f, "szem", good);
    // The result tables live as long as the form: two accepted runs add a row each, and the
    // rejected row of the first run is still there. A change that empties them at the start of a
    // run would lose it.
    EXPECT_EQ(count(work(k_ejrs)), 2);
    EXPECT_EQ(count(work(k_ejhs)), 1);
    ASSERT_TRUE(f->edit("szemok", std::string("Elfogadott"), ui_));
    // A blank name is refused by the box, so the name given just before stays and is the one the
    // workbook gets.
    EXPECT_FALSE(f->edit("szemok", std::string("  "), ui_));
    ui_.answer_file(work_.path().string());
    f->press("excel", ui_);
    EXPECT_EQ(ui_.last_text(), (work_.path() / "Elfogadott.xlsx").string() + "\n" +
                                   (work_.path() / "SZEM201703H.xlsx").string() + "\n");

    // A name that would leave the folder is refused, and nothing is written.
    ASSERT_TRUE(f->edit("szemh", std::string("../x"), ui_));
    // The name typed into the box goes through a character test as well. The two dots and the
    // slash are reported and the x is not; the last check looks in the parent folder, where ../x
    // would have ended up.
    ui_.answer_file(work_.path().string());
    f->press("excel", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBÁS KARAKTER A FÁJLNÉVBEN: ../x\n../");
    EXPECT_FALSE(std::filesystem::exists(work_.path().parent_path() / "x.xlsx"));
}

TEST_F(EjiForm_, NothingToWriteIsToldAsInvalid) {
    auto f = open_form();
    ui_.answer_file(std::nullopt);
    f->press("excel", ui_);
    EXPECT_EQ(ui_.messages().back(), "KÖZLEMÉNY: A feldolgozás érvénytelen");
}

// As it stands in the file, the row would be rejected for its blank spazon. The edit in the browse
// window comes between reading and checking, so the row is accepted, and it is listed with E9 and
// not with the value from the file.
TEST_F(EjiForm_, TheReviewedCellsAreWhatTheChecksSee) {
    auto f = open_form();
    const std::string file = workbook(personal_columns(), {person({{"spazon", ""}})});
    ui_.answer(true).answer_file(file).browse_edit(0, "spazon", "E9");
    f->press("szem", ui_);
    EXPECT_EQ(column(work(k_ejrs), "spazon"), Strings{"E9"});
}

// ------------------------------------------------------------------ personal data

class EjiPersonal : public EjiData {
protected:
    // Runs the personal import over the rows; the rejected rows' error texts by spazon.
    std::map<std::string, std::string> import(const std::vector<Cells>& rows) {
        auto f = open_form();
        run(*f, "szem", workbook(personal_columns(), rows));
        std::map<std::string, std::string> out;
        store::Cursor c = db_->cursor(work(k_ejhs));
        for (c.go_top(); !c.eof(); c.skip())
            out[text::trim(c.str("spazon"))] =
                text::trim_right(c.str("h1")) + text::trim_right(c.str("h2"));
        return out;
    }
    std::string stored(const std::string& table, const std::string& field) {
        const auto values = column(table, field);
        return values.empty() ? "<none>" : values.back();
    }
};

TEST_F(EjiPersonal, NewEmployeeGetsTheNextNumberAndAgainIsOverwritten) {
    // An id of eleven characters that begins with the row's ten is another person's.
    testing::add_numbered_employee(
        *db_, "ABC", {{"tnev", std::string("Régi Béla")}, {"adosz", std::string("84140900011")}});
    // Were the id compared by its beginning, 8414090001 would match the older 84140900011 and Régi
    // Béla would be overwritten. The new person must get a row and a number of their own instead.
    EXPECT_EQ(import({person()}), Errors{});
    EXPECT_EQ(column("fotorzs", "tnev").front(), "Régi Béla");
    const std::string azon = "ABC000002";
    EXPECT_EQ(column("fotorzs", "azon").back(), azon);
    EXPECT_EQ(stored("fotorzs", "tnev"), "Kiss Anna");
    EXPECT_EQ(stored("fotorzs", "neme"), "2");
    EXPECT_EQ(stored("fotorzs", "tipus"), "ALAP");
    EXPECT_EQ(stored("fotorzs", "nap"), "30");
    EXPECT_EQ(stored("tstb", "allampe"), "HUN");
    // The key of a monthly row is the employee key padded to 15 characters, then the month:
    // ABC000002 has nine characters, so six blanks follow before 201703.
    EXPECT_EQ(column("tkieg", "azon"), Strings{azon + "      201703"});
    EXPECT_EQ(column("tkieg", "datum"), Strings{"201703"});
    EXPECT_EQ(column("tfeor", "feorsz"), Strings{"2117"});
    EXPECT_EQ(column(work(k_ejrs), "azon"), Strings{"000002"});

    // Again with a new name and occupation code: the same rows overwritten, no number given.
    EXPECT_TRUE(
        import({person({{"dnev", "Szabó"}, {"feorsz", "3111"}, {"titul", "Ifj.Dr."}})}).empty());
    EXPECT_EQ(count("fotorzs"), 2);
    EXPECT_EQ(count("tstb"), 1);
    EXPECT_EQ(count("tfeor"), 1);
    EXPECT_EQ(count("tkieg"), 1);
    EXPECT_EQ(column("tfeor", "feorsz"), Strings{"3111"});
    EXPECT_EQ(stored("fotorzs", "titul"), "Ifj.Dr.");
    EXPECT_EQ(stored("fotorzs", "tnev"), "Ifj.Dr. Szabó Anna");
    // The counter stands at 2 after both imports: the second found the employee by tax id and used
    // up no number.
    EXPECT_EQ(column("ceg", "azonmx").front(), "2");
}

TEST_F(EjiPersonal, ChecksAddTheirWordsInOrder) {
    struct Case {
        const char* spazon;
        Cells changes;
        const char* errors; // the whole text, or its beginning when it ends with "*"
    };
    // The expected words follow the order of the checks, not of the changes. Some pairs mark a
    // border: an X in the first place of the tax id also costs the birth date, while a letter in
    // the ninth place costs the id alone, and a blank id is reported by the birth date only.
    const std::vector<Case> cases = {
        {"nap32", {{"nap", "32"}}, "F.nap;"},
        {"napm1", {{"nap", "-1"}}, "F.nap;"},
        {"blank", {{"adosz", ""}}, "Szül.idő;"},
        {"mark", {{"adosz", "X123456789"}}, "Adószám;Szül.idő;"},
        {"alpha", {{"adosz", "84140900A1"}}, "Adószám;"},
        {"tajx", {{"taj", "X12345678"}}, "TAJ;"},
        {"dr", {{"titul", "Dr"}}, "Titul;"},
        {"drl", {{"titul", "dr."}}, "Titul;"},
        {"many",
         {{"taj", "123456789"}, {"neme", ""}, {"szhely", ""}, {"avaros", ""}, {"feorsz", ""}},
         "TAJ;Neme;Szhely;Város;FEOR;"},
        {"dates",
         {{"belep", ""}, {"besdat1", "1989.12.31"}, {"fjeldat1", "2020.01.01"}, {"datum", ""}},
         "Belép;Besdat;Fjeldat;Feord;"},
        {"codes",
         {{"allamp", "XX"}, {"alkmin", "99"}, {"fh", "3"}, {"gyhely", "1"}},
         "Államp(OEP);Alkmin;Fiz.h;Gyhely;"},
        {"long", {{"avaros", "Balatonfüredbalatonalmádipu"}}, "avaros(25 fér el);"},
    };
    std::vector<Cells> rows;
    for (const Case& c : cases) {
        Cells cells = person(c.changes);
        // The case's name goes in as spazon, because that is the key under which import() returns
        // the error text.
        cells["spazon"] = c.spazon;
        rows.push_back(cells);
    }
    // An empty row is tested like any other.
    rows.insert(rows.begin() + 1, Cells{});
    const auto errors = import(rows);
    for (const Case& c : cases) {
        ASSERT_TRUE(errors.count(c.spazon)) << c.spazon;
        EXPECT_EQ(errors.at(c.spazon), c.errors) << c.spazon;
    }
    ASSERT_TRUE(errors.count(""));
    EXPECT_TRUE(text::starts_with(errors.at(""), "Azon;")) << errors.at("");
    // Nothing of a rejected row is stored.
    EXPECT_EQ(count("fotorzs"), 0);
    EXPECT_EQ(count("tkieg"), 0);
}

TEST_F(EjiPersonal, SexAndDefaultsOfABlankRow) {
    struct Case {
        const char* neme;
        const char* stored;
    };
    std::vector<Cells> rows;
    const std::vector<Case> cases = {{"N", "2"}, {"nő", "2"}, {"férfi", "1"}, {"F", "1"}};
    for (std::size_t i = 0; i < cases.size(); ++i)
        rows.push_back(person({{"neme", cases[i].neme},
                               {"adosz", std::vector<std::string>{"8414090001", "8414090028",
                                                                  "8414090036", "8414090044"}[i]},
                               {"spazon", "E" + std::to_string(i)}}));
    const auto errors = import(rows);
    // The four ids share the birth day: only their last four digits differ.
    for (const auto& [spazon, text] : errors)
        ADD_FAILURE() << spazon << ": " << text;
    const auto sexes = column("fotorzs", "neme");
    ASSERT_EQ(sexes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sexes[i], cases[i].stored) << cases[i].neme;
    // Automatic numbering with no number given yet (-1) starts at 1.
    EXPECT_EQ(column("fotorzs", "azon").front(), "ABC000001");
    EXPECT_EQ(column("ceg", "azonmx").front(), "4");
}

TEST_F(EjiPersonal, BlankPlacesPassOnlyWhereTheFirmHasTheDefaultPlaces) {
    // The firm's paying place 2 and collection place "5420" taken away: the defaults fail.
    for (const char* table : {"fizhkod", "gyhely"}) {
        platform::store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            c.del();
    }
    add("fizhkod", {{"cazon", std::string("ABC")}, {"kod", std::string("02")}});
    add("gyhely", {{"cazon", std::string("XYZ")}, {"kod", std::string("5420")}});
    // A paying place compares by value ("02" is 2); a collection place of another firm is none.
    EXPECT_EQ(import({person()}), (Errors{{"E1", "Gyhely;"}}));
}

TEST_F(EjiPersonal, AHandNumberedFirmPassesOverTheNumbersItGaveByHand) {
    platform::store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    // Zero in azonmx marks a firm that numbers by hand, unlike -1, which is automatic numbering
    // that has not begun. The import still has to find numbers for new people, but must not turn
    // the zero into a running counter.
    ceg.replace("azonmx", Decimal(0));
    add("fotorzs", {{"azon", std::string("ABC000001")}, {"adosz", std::string("8414090028")}});
    add("fotorzs", {{"azon", std::string("ABC3")}, {"adosz", std::string("8414090036")}});
    EXPECT_EQ(import({person(), person({{"spazon", "E2"}, {"adosz", "8414090044"}})}), Errors{});
    // 1 is taken by its key, 3 by a number of the same value.
    EXPECT_EQ(column("fotorzs", "azon"), (Strings{"ABC000001", "ABC3", "ABC000002", "ABC000004"}));
    // The firm stays numbered by hand.
    EXPECT_EQ(column("ceg", "azonmx").front(), "0");
}

TEST_F(EjiPersonal, AClosedWorkingMonthTakesNoNewSettingsRow) {
    const std::string known = testing::add_numbered_employee(
        *db_, "ABC", {{"adosz", std::string("8414090028")}, {"tnev", std::string("Régi Béla")}});
    add("tkieg", {{"azon", text::pad_right(known, 15) + "201703"}});
    platform::store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    ceg.replace("ndat", "201703");
    // The new employee would need March's settings row; the known one has it and is updated.
    EXPECT_EQ(import({person(), person({{"spazon", "E2"}, {"adosz", "8414090028"}})}),
              (Errors{{"E1", "Havi zárás:2017.03"}}));
    EXPECT_EQ(column("fotorzs", "tnev"), Strings{"Kiss Anna"});
    EXPECT_EQ(count("tstb") + count("tfeor"), 0);
    EXPECT_EQ(count("tkieg"), 1);
    EXPECT_EQ(column("ceg", "azonmx").front(), "1");
}

// ------------------------------------------------------------------ royalty data

class EjiRoyalty : public EjiData {
protected:
    // The royalty import creates no employees, so one must exist with an occupation row; without
    // that row the import answers "FEOR hiány". The khely starts as 100 so that a change made by
    // the import can be seen.
    EjiRoyalty() {
        azon_ = testing::add_numbered_employee(
            *db_, "ABC",
            {{"adosz", std::string("8414090001")}, {"tnev", std::string("Kiss Anna")}});
        add("tfeor", {{"azon", azon_}, {"datum", Date(2016, 1, 1)}, {"khely", std::string("100")}});
    }
    std::map<std::string, std::string> import(const std::vector<Cells>& rows) {
        auto f = open_form();
        run(*f, "jogd", workbook(royalty_columns(), rows));
        std::map<std::string, std::string> out;
        store::Cursor c = db_->cursor(work(k_ejhj));
        for (c.go_top(); !c.eof(); c.skip())
            out[text::trim(c.str("spazon"))] =
                text::trim_right(c.str("h1")) + "|" + text::trim_right(c.str("tnev"));
        return out;
    }
    std::string month(const std::string& evho) { return text::pad_right(azon_, 15) + evho; }
    // The working month's nyktg, nyugtip and bizt as one text.
    std::string stored_settings() {
        return column("tkieg", "nyktg").back() + " " + column("tkieg", "nyugtip").back() + " " +
               column("tkieg", "bizt").back();
    }
    std::string azon_;
};

TEST_F(EjiRoyalty, AcceptedRowSetsTheMonthAndBooksTheMonthBefore) {
    add("tkieg", {{"azon", month("201703")}, {"nyktg", Decimal(5)}, {"bizt", Decimal(1)}});
    EXPECT_EQ(import({royalty({{"kod2", "5"},
                               {"ft2", "7000"},
                               {"kod3", "1"},
                               {"ft3", "900"},
                               {"nyktg", ""},
                               {"nyugtip", "9"},
                               {"bizt", ""}})}),
              Errors{});
    // Blank cells do not keep what was stored: nyktg goes from 5 to 10 and bizt from 1 to 4. The
    // nyugtip is stored one higher than it is given, so 9 becomes 10.
    EXPECT_EQ(column("tkieg", "nyktg"), Strings{"10.00"});
    EXPECT_EQ(column("tkieg", "nyugtip"), Strings{"10"});
    EXPECT_EQ(column("tkieg", "bizt"), Strings{"4"});
    EXPECT_EQ(column("tfeor", "khely"), Strings{"541"});
    // The third pair books onto the first pair's item of the same code: two rows.
    EXPECT_EQ(column("potlek", "azon"), (Strings{month("201702"), month("201702")}));
    EXPECT_EQ(column("potlek", "kod"), (Strings{"  1", "  5"}));
    // The later amount replaces the first pair's amount and is not added to it: code 1 ends at
    // 900.00.
    EXPECT_EQ(column("potlek", "ft"), (Strings{"900.00", "7000.00"}));
    EXPECT_EQ(column("potlek", "ejiaut"), (Strings{"I", "I"}));
    EXPECT_EQ(column("levonas", "levkod"), Strings{"121"});
    EXPECT_EQ(column("levonas", "kod"), Strings{"12"});
    EXPECT_EQ(column(work(k_ejrj), "tnev"), Strings{"Kiss Anna"});

    // Again: the amounts overwritten, nothing added.
    EXPECT_EQ(import({royalty({{"ft1", "60000"}, {"evho", "201703"}})}), Errors{});
    EXPECT_EQ(count("potlek"), 2);
    EXPECT_EQ(count("levonas"), 1);
    EXPECT_EQ(column("potlek", "ft").front(), "60000.00");
    EXPECT_EQ(column("tkieg", "bizt"), Strings{"1"});
}

TEST_F(EjiRoyalty, TheMonthSettingsOfEachRow) {
    struct Case {
        const char* nyktg;
        const char* nyugtip;
        const char* bizt;
        const char* stored; // nyktg, nyugtip, bizt
    };
    for (const Case& c : {Case{"50", "0", "N", "50.00 1 4"}, Case{"0", "3", "I", "10.00 4 1"},
                          Case{"6", "0", "", "6.00 1 4"}}) {
        EXPECT_EQ(import({royalty({{"nyktg", c.nyktg}, {"nyugtip", c.nyugtip}, {"bizt", c.bizt}})}),
                  Errors{})
            << c.nyktg;
        EXPECT_EQ(stored_settings(), c.stored) << c.nyktg;
    }
    EXPECT_EQ(count("tkieg"), 1);
}

TEST_F(EjiRoyalty, ThreePayItemsBookThreeRowsOnce) {
    add("berkod", {{"kod", std::string("  7")}, {"megn", std::string("Szerzői díj")}});
    // The codes are given bare and stored right-aligned in three places, and the name of each item
    // comes from berkod. The second import finds the three rows by code and changes just the
    // amount that differs.
    const Cells three = {{"kod2", "5"}, {"ft2", "7000"}, {"kod3", "7"}, {"ft3", "900"}};
    EXPECT_EQ(import({royalty(three)}), Errors{});
    EXPECT_EQ(column("potlek", "kod"), (Strings{"  1", "  5", "  7"}));
    EXPECT_EQ(column("potlek", "megn"), (Strings{"Jutalom", "Vezetői pótlék", "Szerzői díj"}));
    Cells again = three;
    again["ft3"] = "1200";
    EXPECT_EQ(import({royalty(again)}), Errors{});
    EXPECT_EQ(column("potlek", "ft"), (Strings{"50000.00", "7000.00", "1200.00"}));
}

TEST_F(EjiRoyalty, DeductionKeysAndTheChecksInOrder) {
    // A blank period with a tax id is checked and rejected here; rows that lack both are dropped
    // earlier. An unknown employee is reported with the name from the row, a known one with the
    // stored name. The nyktg of 51 is one above the 50 accepted elsewhere.
    const auto errors = import({
        royalty({{"spazon", "k991"}, {"levkod", "991"}}),
        royalty({{"spazon", "k5"}, {"levkod", "5"}, {"evho", "2017.04"}}),
        royalty({{"spazon", "period"}, {"evho", "2017.1"}}),
        royalty({{"spazon", "blankp"}, {"evho", ""}}),
        royalty({{"spazon", "stranger"}, {"adosz", "8414090028"}}),
        royalty({{"spazon", "badid"}, {"adosz", "8414090002"}}),
        royalty({{"spazon", "nyktg"}, {"nyktg", "51"}, {"khely", "999"}}),
        royalty({{"spazon", "items"}, {"kod2", "777"}, {"kod3", "778"}}),
        royalty({{"spazon", "nolev"}, {"levkod", ""}}),
        royalty({{"spazon", "levft"}, {"levkod", "44"}, {"levmer", "0"}}),
    });
    const std::map<std::string, std::string> expected = {
        {"period", "Tárgyidő;|Kiss Anna"},   {"blankp", "Tárgyidő;|Kiss Anna"},
        {"stranger", "Törzs pártlan;|x y"},  {"badid", "Adószám;|x y"},
        {"nyktg", "khely;Nyktg;|Kiss Anna"}, {"items", "Pótl.kód;Pótl.kód;|Kiss Anna"},
        {"nolev", "lev.kód;|Kiss Anna"},     {"levft", "Lev.kód;Lev.Ft;|Kiss Anna"},
    };
    EXPECT_EQ(errors, expected);
    // The code 991 is taken whole, with its first two digits as kod. The short 5 gets a 1 behind
    // it, giving 51, and its kod is right-aligned in two places. The period 2017.04 books into
    // 201703, hence the different month in the second key.
    EXPECT_EQ(column("levonas", "levkod"), (Strings{"991", "51"}));
    EXPECT_EQ(column("levonas", "kod"), (Strings{"99", " 5"}));
    EXPECT_EQ(column("levonas", "azon"), (Strings{month("201702"), month("201703")}));
}

TEST_F(EjiRoyalty, AnEmployeeWithoutOccupationIsRefused) {
    testing::add_numbered_employee(
        *db_, "ABC", {{"adosz", std::string("8414090036")}, {"tnev", std::string("Nagy Éva")}});
    const auto errors = import({royalty({{"adosz", "8414090036"}})});
    EXPECT_EQ(errors.at("E1"), "FEOR hiány;|Nagy Éva");
    EXPECT_EQ(count("tkieg"), 0);
}

TEST_F(EjiRoyalty, AClosedMonthRefusesTheRowAndACalculatedOneIsListed) {
    // February is closed: the row booking into it is refused whole.
    platform::store::Cursor ceg = db_->cursor("ceg");
    ceg.go_top();
    ceg.replace("ndat", "201702");
    auto errors = import({royalty()});
    ASSERT_EQ(errors.size(), 1u);
    // The period itself, March, is open; it is the booking month before it that is closed. The
    // check has to come before any writing, or March's settings would be stored without the
    // bookings that belong to them.
    EXPECT_EQ(errors.at("E1"), "Havi zárás:2017.02|Kiss Anna");
    EXPECT_EQ(count("tkieg") + count("potlek") + count("levonas"), 0);

    // April's period books into March, the working month, already calculated.
    ceg.go_top();
    ceg.replace("ndat", "");
    platform::store::Cursor f = db_->cursor("fotorzs");
    f.go_top();
    f.replace("szamfejt", "  I");
    host_.press("preview");
    errors = import({royalty({{"evho", "2017.04"}})});
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(column(work("MGJ"), "ww"),
              (Strings{"Már számfejtett hónapba került adat:",
                       text::trim(azon_) +
                           " Kiss Anna: a 2017.03 hónap már számfejtett, számfejtse újra!"}));
}

} // namespace
} // namespace dax::service

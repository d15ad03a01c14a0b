/*
 * Drives the clean-up buttons of the service form end to end: a test lays down rows, types a value
 * into the field kod, queues the user's answers in ui_ and presses a button, then checks the
 * messages, the rows left and which controls still show. Answers and files must be queued before
 * the press that uses them up. Some clean-ups need the data directory to themselves; for these the
 * fixture closes db_, lets a form of its own do the work and opens db_ again, so nothing read
 * through the old connection may be held across that call.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/rights.h"
#include "casual/workers.h"
#include "core/text.h"
#include "forms/values.h"
#include "service/cleanup_tasks.h"
#include "service/return_row_check.h"
#include "service_tasks_fixture.h"
#include "support/bad_files.h"
#include "support/numbered_employee.h"

namespace dax::service {
namespace {

using platform::store::Value;
using Strings = std::vector<std::string>;

class Cleanups : public ServiceTasksData {
protected:
    // The result is the azon under which the employee was stored. Tests put it in front of a year
    // and month to build the keys of the monthly tables.
    std::string employee(const std::string& cazon, const std::string& name) {
        return testing::add_numbered_employee(*db_, cazon, {{"dnev", name}});
    }
    // One row goes into each of six tables under the same key, azon followed by evho as year and
    // month: month(a, "201612") is December 2016 for employee a.
    void month(const std::string& azon, const std::string& evho) {
        for (const char* t : {"ber", "havi", "tavol", "levonas", "tkieg", "potlek"})
            add(t, {{"azon", azon + evho}});
    }
    // Presses a button of a form opened after the test's own environment is closed: the
    // clean-ups that need the data directory alone cannot work beside it.
    void press_alone(const std::string& button) {
        // Must come before the form opens. With this connection left open the clean-up ends in an
        // error, as YearCleanupWaitsForTheOthersToLeave shows.
        db_.reset();
        {
            // The inner block destroys the form before the environment is opened again below, so
            // the two are not open together.
            ServiceTasksForm f(app_, delivered());
            ASSERT_TRUE(f.open(ui_));
            f.edit("kod", Value(std::string("5396")), ui_);
            f.press(button, ui_);
        }
        db_ = app_.open_env();
    }
    // Each call overwrites the same sorok.csv. Binary mode keeps code page bytes and CR LF pairs
    // as given, and the temporary stream is closed at the end of its statement, so the content is
    // on disk before the path is handed out.
    std::string csv(const std::string& content) {
        const auto path = work_.path() / "sorok.csv";
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    void map_row(const std::string& kod, int sorsz, const std::string& megn) {
        add("mksor", {{"kod", kod}, {"sorsz", Decimal(sorsz)}, {"megn", megn}});
    }
    // Each row becomes kod|sorsz|megn|fej with the blanks of the character fields left in, so
    // comparing two results also catches a change in padding or in fej.
    Strings map_rows() {
        Strings out;
        for (const auto& r : db_->select("mksor", "kod, sorsz, megn, fej"))
            out.push_back(r.text(0) + "|" + r.text(1) + "|" + r.text(2) + "|" + r.text(3));
        return out;
    }
};

// The tavol row of December 2016 is the only one from another year, and it does not count as
// something to delete: one yes is enough, the closing message is the plain success, and both tavol
// rows stay.
TEST_F(Cleanups, YearCleanupFindsNothingInAYearOfItsOwn) {
    const std::string a = employee("ABC", "Kiss Anna");
    month(a, "201711");
    add("tavol", {{"azon", a + "201612"}});
    ui_.answer(true);
    press_alone("b_adat");
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});
    EXPECT_EQ(db_->count("tavol"), 2);
}

TEST_F(Cleanups, YearCleanupDeletesOtherYearsAfterBothQuestions) {
    const std::string a = employee("ABC", "Kiss Anna");
    const std::string b = employee("XYZ", "Nagy Béla");
    month(a, "201711");
    month(a, "201612");
    month(b, "201612");
    add("havi", {{"azon", b}}); // no year in the key
    // Employees a and b each have a ber row for 201612, which makes 2. In havi the row keyed by
    // the bare azon counts as well, which makes 3 of its 4 rows.
    EXPECT_EQ(count_other_years(*db_, "2017").ber, 2);
    EXPECT_EQ(count_other_years(*db_, "2017").havi, 3);
    // Declined at the second question: nothing goes.
    ui_.answer(true).answer(false);
    press_alone("b_adat");
    // Three month rows and the one without a year are all still there. The question that was
    // declined names 3, the larger of the two counts above.
    EXPECT_EQ(db_->count("havi"), 4);
    EXPECT_NE(ui_.log().back().text.find("3 nem tárgyévi adatot"), std::string::npos);
    ui_.clear();
    ui_.answer(true).answer(true);
    press_alone("b_adat");
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Rendben van."});
    // What remains in each table is the 201711 row of employee a; the havi row without a year has
    // gone with those of 2016.
    for (const std::string& t : month_tables())
        EXPECT_EQ(db_->count(t), 1) << t;
}

TEST_F(Cleanups, YearCleanupWaitsForTheOthersToLeave) {
    const std::string a = employee("ABC", "Kiss Anna");
    month(a, "201612");
    // The test's own environment stands for another workstation still at work.
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    // The question is agreed to and the run still ends in an error, because db_ is open on the
    // same directory; press_alone would close it and is therefore not used here. The 2016 row of
    // ber has to survive.
    ui_.answer(true);
    f.press("b_adat", ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_EQ(db_->count("ber"), 1);
    EXPECT_FALSE(f.state("b_adat").visible);
}

// The arguments are the amount, its base and the fund membership. The rate is amount over base
// rounded to two decimals: 15000 / 100000 = 0.15 gives 2, or 3 for a member, while 0.14 gives 4.
// 11100 / 100000 = 0.111 rounds to 0.11 and gives 4 even for a member.
TEST_F(Cleanups, EkhoKindFollowsTheRateAndTheFund) {
    EXPECT_EQ(ekho_kind(Decimal(15000), Decimal(100000), false), 2);
    EXPECT_EQ(ekho_kind(Decimal(15000), Decimal(100000), true), 3);
    EXPECT_EQ(ekho_kind(Decimal(14000), Decimal(100000), false), 4);
    EXPECT_EQ(ekho_kind(Decimal(11100), Decimal(100000), true), 4);
    // 0.1449 rounds to 0.14.
    EXPECT_EQ(ekho_kind(Decimal(14490), Decimal(100000), false), 4);
    // The exact half goes up: 0.145 becomes 0.15 and falls in the higher class, ten forints in the
    // amount away from the case above.
    EXPECT_EQ(ekho_kind(Decimal(14500), Decimal(100000), false), 2);
}

TEST_F(Cleanups, EkhoFixIsTheAdministratorsAndWritesTheMonths) {
    const std::string member = employee("ABC", "Kiss Anna");
    const std::string other = employee("ABC", "Nagy Béla");
    add("mpd", {{"azon", member}});
    for (const std::string& azon : {member, other}) {
        add("ber",
            {{"azon", azon + "201711"}, {"ekhoalap", Decimal(100000)}, {"ekhoft", Decimal(15000)}});
        // Both records start with 1, a value that ekho_kind returns in none of the cases above, so
        // a record the fix has written can be told from an untouched one.
        add("tkieg", {{"azon", azon + "201711"}, {"ekhotip", Decimal(1)}});
    }
    // A month without its supplementary record is passed over.
    add("ber", {{"azon", other + "201710"}, {"ekhoalap", Decimal(1)}, {"ekhoft", Decimal(1)}});
    // Reads the table afresh at each call. The expected lists rely on record order: the member's
    // row was added first.
    auto kinds = [&] {
        Strings out;
        for (const auto& r : db_->select("tkieg", "ekhotip"))
            out.push_back(r.text(0));
        return out;
    };
    // Another user is refused with the rights notice and changes nothing.
    {
        ServiceTasksForm f(app_, delivered());
        ASSERT_TRUE(f.open(ui_));
        // The user changes after the form has opened, so the refusal cannot come from a check made
        // at opening. The text typed into kod is in capitals here and in small letters further
        // down, and both are accepted.
        app_.session_user = "KISS";
        f.edit("kod", Value(std::string("QT5396")), ui_);
        f.press("b_ekho", ui_);
        EXPECT_EQ(ui_.last_text(), forms::k_no_right_text);
        EXPECT_EQ(kinds(), (Strings{"1", "1"}));
    }
    app_.session_user = std::string(app::k_administrator);
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.edit("kod", Value(std::string("qt5396")), ui_);
    ui_.clear();
    ui_.answer(true);
    f.press("b_ekho", ui_);
    EXPECT_EQ(ui_.log().front().text,
              "Ezt a funkciót csak a rendszergazda futtathatja.\nSaját felelősségére. Indulhat?");
    // Both amounts give a rate of 0.15; the mpd row alone makes the difference between 3 for the
    // member and 2 for the other employee.
    EXPECT_EQ(kinds(), (Strings{"3", "2"}));
    EXPECT_EQ(forms::text_of(f.value("felirat")), "* OK * ");
    EXPECT_FALSE(f.state("b_ekho").visible);
    EXPECT_FALSE(f.state("kod").visible);
}

TEST_F(Cleanups, CasualCleanupShowsWhomItDeletesAndAsksFirst) {
    auto worker = [&](const std::string& cazon, const std::string& name) {
        const std::string azon = casual::give_worker_number(*db_, cazon);
        add("alkt", {{"azon", azon}, {"tnev", name}});
        return azon;
    };
    const std::string busy = worker("ABC", "Kiss Anna");
    worker("ABC", "Nagy Béla");
    worker("XYZ", "Tóth Ede");
    // This eber row is what protects a worker from the clean-up. The other two have none and are
    // the ones listed.
    add("eber", {{"azon", busy}, {"kod", std::string("06")}});
    // The list is shown before the question, so it can be checked even though the answer is no and
    // all three workers stay.
    ui_.answer(false);
    press_alone("c_info");
    EXPECT_EQ(ui_.browsed().rows.size(), 2u);
    EXPECT_TRUE(ui_.browsed().read_only);
    EXPECT_EQ(db_->count("alkt"), 3);
    ui_.answer(true);
    press_alone("c_info");
    EXPECT_EQ(db_->count("alkt"), 1);
    EXPECT_EQ(db_->select("alkt", "azon").front().text(0), busy);
    // Nobody left to delete: a notice, no question.
    ui_.clear();
    press_alone("c_info");
    EXPECT_EQ(ui_.log().size(), 1u);
}

TEST_F(Cleanups, ReturnRowCheckMarksOnlyTheCopyShown) {
    map_row("A01", 12, "Bruttó bér");
    map_row("A02", 13, "Levont adó");
    map_row("A03", 99, "Régi sor");
    // Taken as text before the run, so that the mark "!!" seen in the browsed row can be shown to
    // be missing from mksor itself.
    const Strings before = map_rows();
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.edit("kod", Value(std::string("korpa")), ui_);
    // A list in UTF-8 whose row numbers carry leading zeros.
    ui_.answer_file(csv("\xEF\xBB\xBF"
                        "x,0012\r\ny,0013\r\nő,14\r\n"));
    f.press("b_apeh", ui_);
    ASSERT_EQ(ui_.browsed().rows.size(), 1u);
    // 0012 and 0013 match 12 and 13 as numbers. Row 99 is not in the list and gets "!!" behind its
    // name; 14 is in the list but not in mksor, and that is no error.
    EXPECT_EQ(ui_.browsed().rows[0], (Strings{"A03", "99", "Régi sor!!", "0"}));
    EXPECT_TRUE(ui_.browsed().read_only);
    EXPECT_EQ(map_rows(), before);
    // A run hides the button and leaves kod visible, so each further run on this form begins by
    // typing into kod again.
    EXPECT_FALSE(f.state("b_apeh").visible);
    EXPECT_TRUE(f.state("kod").visible);

    // Every row listed (the file in code page 1250): the notice.
    f.edit("kod", Value(std::string("KORPA")), ui_);
    ui_.clear();
    // The byte F5 is ő in code page 1250 and cannot occur in valid UTF-8, so this file can be read
    // only by way of the code page.
    ui_.answer_file(csv("\xF5,12\r\nx,13\r\nx,99\r\n"));
    f.press("b_apeh", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Nincs érvénytelen sorszám."});
    // An empty list.
    f.edit("kod", Value(std::string("KORPA")), ui_);
    ui_.clear();
    ui_.answer_file(csv(""));
    f.press("b_apeh", ui_);
    EXPECT_EQ(ui_.messages(), Strings{"HIBA: Nem sikerült az átvét."});
}

// The bad files of every import, as the authority's list with the bad text as a row number. The
// check changes nothing whatever the list holds; a field that cannot be read is named with its
// file, line and field, and the check stops.
TEST_F(Cleanups, ReturnRowCheckEveryBadFile) {
    using dax::testing::BadFile;
    // Its number stands on the good first line of each list that is not empty. A list read to its
    // end therefore gives the notice of no invalid number, whatever the second line holds.
    map_row("A01", 12, "Bruttó bér");
    const auto file = work_.path() / "sorok.csv";
    for (const auto& c : dax::testing::bad_file_cases("13", 6)) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> lines = {
            "x,12",
            "y,\"" + text::replace_all(c.value.empty() ? "13" : c.value, "\"", "\"\"") + "\"",
            "ő,14"};
        // Opening with trunc and writing nothing leaves a file of zero bytes.
        if (c.kind == BadFile::Empty)
            std::ofstream(file, std::ios::binary | std::ios::trunc);
        else if (!dax::testing::write_lines(file, lines,
                                            c.kind == BadFile::WrongCodePage
                                                ? std::nullopt
                                                : std::optional(core::CodePage::Cp1250)))
            continue; // code page 1250 has no C1 control
        ServiceTasksForm f(app_, delivered());
        ASSERT_TRUE(f.open(ui_));
        f.edit("kod", Value(std::string("KORPA")), ui_);
        // Taken after the form has opened, so anything that opening writes is not blamed on the
        // check.
        const auto before = dax::testing::folder_bytes(data_.path());
        ui_.clear();
        ui_.answer_file(file.string());
        f.press("b_apeh", ui_);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of the whole
        // directory on a failure.
        EXPECT_TRUE(dax::testing::folder_bytes(data_.path()) == before)
            << "the data directory changed";
        if (c.kind == BadFile::Empty)
            EXPECT_EQ(ui_.messages(), Strings{"HIBA: Nem sikerült az átvét."});
        else if (c.kind == BadFile::BadByte || c.kind == BadFile::Control)
            EXPECT_TRUE(ui_.messages().size() == 1 &&
                        text::starts_with(ui_.messages()[0], "HIBA: Nem sikerült az átvét.\nA(z) " +
                                                                 file.string() +
                                                                 " fájl 2. sora, 2. mező: "))
                << ::testing::PrintToString(ui_.messages());
        else
            EXPECT_EQ(ui_.messages(), Strings{"KÖZLEMÉNY: Nincs érvénytelen sorszám."});
    }
}

TEST_F(Cleanups, MapGridAddsAndDeletesRows) {
    map_row("A01", 12, "Bruttó bér");
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.edit("kod", Value(std::string("6153")), ui_);
    f.press("c_belep", ui_);
    // c_belep appends one row to the stored one and fills its kod with a placeholder, which the
    // next check reads.
    ASSERT_EQ(f.grid_rows("mksor"), 2);
    EXPECT_EQ(forms::text_of(f.grid_value("mksor", 1, "kod")), "XXXXXXXXXX");
    EXPECT_TRUE(f.grid_edit("mksor", 1, "sorsz", Value(Decimal(40)), ui_));
    ui_.answer(false);
    f.press("c_torol", ui_);
    // The deletion is asked about the new row, whose kod serves as the title; a no leaves both
    // rows stored.
    EXPECT_EQ(ui_.log().back().title, "XXXXXXXXXX");
    EXPECT_EQ(ui_.log().back().text, "Törölhető?");
    EXPECT_EQ(db_->count("mksor"), 2);
    ui_.answer(true);
    f.press("c_torol", ui_);
    EXPECT_EQ(f.grid_rows("mksor"), 1);
    // Character fields come back at full width: A01 filled to 15 characters, and the 10 characters
    // of the name followed by 40 blanks to make 50.
    EXPECT_EQ(map_rows(), (Strings{"A01            |12|Bruttó bér" + std::string(40, ' ') + "|0"}));
}

TEST_F(Cleanups, PaveruGivesEveryEmployeeAFurtherRecord) {
    const std::string a = employee("ABC", "Kiss Anna");
    const std::string b = employee("XYZ", "Nagy Béla");
    // Employee a already has a tstb row and b has none. The counts below show that the run adds
    // one row, for b, and leaves a with a single row.
    add("tstb", {{"azon", a}, {"cskod", std::string("S")}});
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.edit("kod", Value(std::string("Pavéru")), ui_);
    f.press("b_paveru", ui_);
    EXPECT_EQ(db_->count("tstb"), 2);
    EXPECT_EQ(db_->count("tstb", {"azon = ?1", {b}}), 1);
    EXPECT_EQ(forms::text_of(f.value("felirat")), "* * A javitás vége * *");
    EXPECT_FALSE(f.state("b_paveru").visible);
}

} // namespace
} // namespace dax::service

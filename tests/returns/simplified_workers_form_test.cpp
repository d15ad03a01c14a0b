/*
 * Takes the form from stored workers and employment periods to a written import file, against a
 * test database. A test first stores its records, then opens the form, collects a date range into
 * the period table, ticks rows in the grid and presses the export. The export turns the ticked
 * rows into 17T1042E.IMP in the return folder and into a check list table. Messages and questions
 * gather in ui_ until it is cleared, so an expected list can hold entries from earlier steps of
 * the same test.
 */
#include "returns/simplified_workers_form.h"

#include <gtest/gtest.h>

#include <fstream>

#include "casual/workers.h"
#include "returns/field_codes.h"
#include "returns/import_file.h"
#include "returns/import_file_reader.h"
#include "returns/registration_fixture.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

// The firm, database, folder and ui_ come from the base class; this one adds the workers, their
// periods and the form under test.
class SimplifiedWorkersFormTest : public dax::testing::RegistrationData {
protected:
    SimplifiedWorkersFormTest() {
        // Paying place 01 has a full address. Periods point to it by default, so tests that are
        // not about addresses get no message about an empty place of work.
        add("fizhkod", {{"cazon", std::string("ABC")},
                        {"kod", std::string("01")},
                        {"irsz", std::string("6720")},
                        {"varos", std::string("Szeged")},
                        {"utca", std::string("Tisza Lajos")},
                        {"kozter", std::string("körút")},
                        {"hazsz", std::string("12")}});
    }
    // A worker stored as the register stores one: the number from the firm's counter.
    std::string worker(const std::string& dnev, const std::string& dnev1, const std::string& taj,
                       Fields more = {}) {
        store::Transaction tx(*db_);
        // The number is drawn inside the transaction that also adds the worker, so the counter and
        // the record are committed together.
        const std::string key = casual::give_worker_number(*db_, "ABC");
        Fields f = {{"azon", key},
                    {"dnev", dnev},
                    {"dnev1", dnev1},
                    {"tnev", casual::worker_tnev(dnev, dnev1, "")},
                    {"nevind", casual::worker_nevind(dnev, dnev1)},
                    {"taj", taj},
                    {"adosz", std::string("8765432101")}};
        f.insert(f.end(), more.begin(), more.end());
        add("alkt", f);
        tx.commit();
        return key;
    }
    void period(const std::string& azon, Date tol, Date ig, const std::string& kod,
                Fields more = {}) {
        Fields f = {
            {"azon", azon}, {"tol", tol}, {"ig", ig}, {"kod", kod}, {"fh", std::string("01")}};
        // The extra fields go last, so an fh given by the caller takes the place of the default
        // 01.
        f.insert(f.end(), more.begin(), more.end());
        add("eber", f);
    }
    void open() {
        form_ = std::make_unique<SimplifiedWorkersForm>(app_);
        // The report host and both folders are set before open(), so the form has them from its
        // first step.
        form_->set_report_host(std::make_unique<forms::ScriptedLstHost>());
        form_->set_reports_dir(fs::path(DAX_SOURCE_DIR) / "reports");
        form_->set_return_folder(folder());
        // A fatal assertion needs a void function and leaves only this helper: after a failure the
        // calling test still goes on.
        ASSERT_TRUE(form_->open(ui_));
    }
    void collect(Date from, Date to) {
        form_->edit("wd1", from, ui_);
        form_->edit("wd2", to, ui_);
        form_->press("c_info", ui_);
    }
    // The listed periods as "kod tol n1..n7 hetiido kod4ora".
    std::vector<std::string> listed() {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(form_->period_table_name());
        c.set_order("nevind");
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string flags;
            // The flags begin with Sunday, so n2 is Monday: 3 to 5 July 2017, Monday to Wednesday,
            // reads as ".XXX...".
            for (int d = 1; d <= 7; ++d)
                flags += c.str("n" + std::to_string(d)) == "X" ? "X" : ".";
            out.push_back(c.str("kod") + " " + c.date("tol").str() + " " + flags + " " +
                          c.num("hetiido").str(0) + " " + c.num("kod4ora").str(0));
        }
        return out;
    }
    void tick_all() {
        // An empty grid passes silently, so call this only after a collection that listed rows.
        for (int r = 0; r < form_->grid_rows("e22"); ++r)
            ASSERT_TRUE(form_->grid_edit("e22", r, "valaszt", true, ui_));
    }

    std::unique_ptr<SimplifiedWorkersForm> form_;
};

TEST_F(SimplifiedWorkersFormTest, ListsThePeriodsWhollyInsideTheRangeWithTheirWeekdays) {
    const auto a = worker("Alkalmi", "Antal", "600000001");
    const auto b = worker("Bérelt", "Bori", "600000002");
    // Monday to Wednesday, and ten days from a Monday.
    period(a, {2017, 7, 3}, {2017, 7, 5}, "06");
    // Ten days touch all seven weekdays, and hetiido is then 7, not 10: it counts weekdays, not
    // calendar days.
    period(a, {2017, 7, 10}, {2017, 7, 19}, "05");
    // Kind 04 has hours in place of weekdays: the 6 of ledora comes back as kod4ora, while the
    // flags and hetiido stay empty.
    period(b, {2017, 7, 12}, {2017, 7, 12}, "04", {{"ledora", Decimal(6)}, {"lednap", Decimal(1)}});
    period(b, {2017, 7, 20}, {2017, 7, 21}, "01");
    // Mostly inside, yet not wholly.
    period(b, {2017, 6, 30}, {2017, 7, 2}, "06");
    // The period before this one starts a day too early and this one ends a day too late, so
    // neither may show among the four expected rows.
    period(b, {2017, 7, 31}, {2017, 8, 1}, "06");
    open();
    collect({2017, 7, 1}, {2017, 7, 31});
    const std::vector<std::string> once = {"06 2017.07.03 .XXX... 3 0", "05 2017.07.10 XXXXXXX 7 0",
                                           "04 2017.07.12 ....... 0 6",
                                           "01 2017.07.20 ....... 0 0"};
    EXPECT_EQ(listed(), once);
    EXPECT_TRUE(form_->state("c_exp").visible);

    store::Cursor c = db_->cursor(form_->period_table_name());
    c.set_order("nevind");
    c.go_top();
    EXPECT_EQ(c.str("tr"), "U");
    EXPECT_EQ(text::trim(c.str("varos")), "Szeged");
    EXPECT_EQ(text::trim(c.str("ktjell")), "körút");

    // A second collection lists them all again.
    collect({2017, 7, 1}, {2017, 7, 31});
    // Collecting appends to the period table and does not empty it first: 4 rows and 4 more make
    // 8.
    EXPECT_EQ(listed().size(), 8u);
}

TEST_F(SimplifiedWorkersFormTest, EachTickedPeriodIsASheetOfTheFile) {
    // A map row holds the column, the field code, the label and a row number. The two rows
    // numbered 0 give no line in the file, though both have a code.
    map("mksor22", {{"22_TAJ", "3500", "TAJ szám", "1"},
                    {"22_KOD", "3501", "Kód", "2"},
                    {"22_TOL", "3502", "Kezdete", "3"},
                    {"22_N2", "3504", "Hétfő", "5"},
                    {"22_HETIIDO", "3503", "Napok", "4"},
                    {"22_KOD4ORA", "3505", "Órák", "12"},
                    {"22_KULFBIZT", "3506", "Külföldi", "6"},
                    {"22_VALASZT", "3509", "", "0"},
                    {"22_BEJNAP", "3", "", "0"}});
    {
        store::Cursor ceg = db_->cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact("ABC");
        ceg.replace("adosz", "8123456789");
    }
    const auto a = worker("Alkalmi", "Antal", "600000001", {{"kulfbizt", true}});
    period(a, {2017, 7, 3}, {2017, 7, 4}, "06", {{"lednap", Decimal(2)}});
    period(a, {2017, 7, 12}, {2017, 7, 12}, "04", {{"ledora", Decimal(5)}, {"lednap", Decimal(1)}});
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the form looks at the folder.
    std::ofstream(folder() / "17T1041.IMP") << "régi";
    open();
    // The export is pressed twice with nothing ticked, before and after the collection, and
    // exactly one message is expected from the two.
    form_->press("c_exp", ui_);
    collect({2017, 7, 1}, {2017, 7, 31});
    form_->press("c_exp", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Nincs kiválasztott adat."}));
    tick_all();
    // Another return's file goes once the clerk agrees.
    ui_.answer(true);
    form_->press("c_exp", ui_);
    // The one message is still the earlier error, as ui_ was not cleared. The question itself is
    // read from the log.
    ASSERT_EQ(ui_.messages().size(), 1u) << ui_.last_text();
    EXPECT_EQ(ui_.log().back().text,
              "A mappában 1 db más bevallás fájlja van (17T1041.IMP); törölhetők?");
    EXPECT_FALSE(fs::exists(folder() / "17T1041.IMP"));
    EXPECT_FALSE(form_->state("c_exp").visible);
    EXPECT_TRUE(form_->state("APEH2").visible);

    const auto f = dax::testing::read_import_file(folder() / "17T1042E.IMP");
    EXPECT_EQ(f.header, (std::vector<std::string>{"$ny_azon=17T1042E",
                                                  "$sorok_száma=" + std::to_string(f.lines.size()),
                                                  "$d_lapok_száma=1", "$d_lap1=23Pótlap,2"}));
    // The number in brackets is the sheet, one for a ticked period. Empty values leave no line:
    // the first sheet has no hours (3505), the second no weekday and no day count. Tuesday is set
    // in the first period too, but the map has no row for it. The order follows neither the map's
    // rows nor their numbers: 3506, numbered 6, comes before 3503, numbered 4.
    EXPECT_EQ(f.field_lines(),
              (std::vector<std::string>{"3497=12345676243", "3495=8123456789", "3500[1]=600000001",
                                        "3501[1]=06", "3502[1]=20170703", "3506[1]=X", "3503[1]=2",
                                        "3504[1]=X", "3500[2]=600000001", "3501[2]=04",
                                        "3502[2]=20170712", "3506[2]=X", "3505[2]=5"}));

    // The check list: the number of the map row before its label; in July the hours of kind 04
    // are the seasonal work's.
    store::Cursor list = db_->cursor(form_->check_list_name());
    // Six lines of the first sheet and five of the second; the firm's own 3497 and 3495 are not
    // listed.
    EXPECT_EQ(list.count(), 11);
    std::vector<std::string> labels;
    for (list.go_top(); !list.eof(); list.skip())
        labels.push_back(text::trim_right(list.str("megn")));
    EXPECT_EQ(labels.back(), " 12 04 Mg.idénymunka órák");
    EXPECT_EQ(labels.front(), "  1 TAJ szám");
    list.go_top();
    EXPECT_EQ(text::trim(list.str("fejcim")),
              "17T1042E Bejelentő egyszerüsitett 2017.07.01-2017.07.31");
    // The key joins the first five letters of the name in capitals, the nine digits of the taj and
    // the first day of the period.
    EXPECT_EQ(text::trim(list.str("rmez")), "ALKAL6000000012017.07.03");
}

TEST_F(SimplifiedWorkersFormTest, AnAugustRangeKeepsTheMapsLabelAndAMissingMapWritesNothing) {
    const auto a = worker("Alkalmi", "Antal", "600000001");
    period(a, {2017, 8, 8}, {2017, 8, 8}, "04", {{"ledora", Decimal(4)}});
    open();
    // The range is given backwards on purpose: it must be refused, and the export must stay
    // hidden.
    collect({2017, 8, 31}, {2017, 8, 1});
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Hibás dátum megadás."}));
    EXPECT_FALSE(form_->state("c_exp").visible);
    collect({2017, 8, 1}, {2017, 8, 31});
    tick_all();
    ui_.clear();
    form_->press("c_exp", ui_);
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: " + missing_map_text("mksor22")}));
    EXPECT_FALSE(fs::exists(folder() / "17T1042E.IMP"));

    // The map is added while the form is open and the export is simply pressed again, so the map
    // has to be read at export time and the ticks have to outlast the failed attempt.
    map("mksor22", {{"22_KOD4ORA", "3505", "Órák", "12"}});
    ui_.clear();
    form_->press("c_exp", ui_);
    ASSERT_TRUE(ui_.messages().empty()) << ui_.last_text();
    store::Cursor list = db_->cursor(form_->check_list_name());
    list.go_top();
    EXPECT_EQ(text::trim_right(list.str("megn")), " 12 Órák");
    // A firm without a personal tax id writes only its tax number in the header.
    const auto f = dax::testing::read_import_file(folder() / "17T1042E.IMP");
    EXPECT_EQ(f.field_lines(), (std::vector<std::string>{"3497=12345676243", "3505[1]=4"}));
}

TEST_F(SimplifiedWorkersFormTest, TheExportAsksBeforeRemovingAnotherReturnsFiles) {
    map("mksor22", {{"22_TAJ", "3500", "TAJ szám", "1"}});
    period(worker("Alkalmi", "Antal", "600000001"), {2017, 7, 3}, {2017, 7, 4}, "06");
    // The clerk's 1708 person files and their list, not yet handed to the form filler.
    const ReturnFirm firm{"12345676-2-43", "", "Próba Kft."};
    const std::vector<std::string> monthly = {"IMPLISTA.TXT", "KISSANNA19800101.IMP",
                                              "NAGYBELA19700505.IMP"};
    struct Case {
        bool yes;
    };
    // The refusal runs first and leaves the files in place; the second pass writes them again and
    // removes them. By then 17T1042E.IMP exists from the first pass, yet the question still counts
    // 3, so the return's own file is not among them.
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.yes);
        for (const char* person : {"KISSANNA19800101", "NAGYBELA19700505"})
            write_return_file(monthly_return_header(person, firm),
                              folder() / (std::string(person) + ".IMP"), "Próba Kft.");
        std::ofstream(folder() / "IMPLISTA.TXT") << (folder() / "KISSANNA19800101.IMP").string();
        ui_.clear();
        open();
        collect({2017, 7, 1}, {2017, 7, 31});
        tick_all();
        ui_.answer(c.yes);
        form_->press("c_exp", ui_);
        ASSERT_EQ(ui_.log().size(), 1u) << ui_.last_text();
        EXPECT_EQ(ui_.log()[0].title, "FIGYELEM");
        // Three files but two names: the person files are grouped under their return, 1708M, and
        // the list file is named by itself.
        EXPECT_EQ(ui_.log()[0].text,
                  "A mappában 3 db más bevallás fájlja van (1708M, IMPLISTA.TXT); törölhetők?");
        for (const std::string& name : monthly)
            EXPECT_EQ(fs::exists(folder() / name), !c.yes) << name;
        // This return's own earlier file is replaced without a question.
        EXPECT_EQ(dax::testing::read_import_file(folder() / "17T1042E.IMP").field_lines().back(),
                  "3500[1]=600000001");
    }
}

TEST_F(SimplifiedWorkersFormTest, APayingPlaceWithoutAnAddressIsNamedWhenThePeriodsAreListed) {
    add("fizhkod", {{"cazon", std::string("ABC")}, {"kod", std::string("02")}});
    const auto a = worker("Alkalmi", "Antal", "600000001");
    period(a, {2017, 7, 3}, {2017, 7, 4}, "06", {{"fh", std::string("02")}});
    period(a, {2017, 7, 5}, {2017, 7, 5}, "06", {{"fh", std::string("09")}});
    period(a, {2017, 7, 6}, {2017, 7, 6}, "06"); // the paying place with its address
    open();
    collect({2017, 7, 1}, {2017, 7, 31});
    // Both gaps come in a single message, with a line for a place without an address and another
    // for a code that has no record.
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{
                  "FIGYELEM: A munkavégzés helye üresen marad a bejelentésben:\n"
                  "Alkalmi Antal 2017.07.03-2017.07.04: a(z) 02 kifizetőhelynek nincs címe\n"
                  "Alkalmi Antal 2017.07.05-2017.07.05: nincs 09 kódú kifizetőhely"});
}

} // namespace
} // namespace dax::returns

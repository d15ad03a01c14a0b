/*
 * Checks a worker's TAJ number and tax id against the firm's other workers, checks guard licences,
 * and builds and prints the workers' data sheets. The duplicate check reports through two
 * channels, messages in the scripted UI and a list window, and the tests read both back. The data
 * sheets are built into a work table, which is read row by row here; printing goes through a
 * scripted report host whose presses are queued before the call.
 */
#include "casual/worker_checks.h"

#include <gtest/gtest.h>

#include "casual/data_sheets.h"
#include "casual_fixture.h"
#include "core/text.h"
#include "forms/report_output.h"

namespace {

using namespace dax;
using namespace dax::casual;
namespace store = dax::platform::store;

// Writes down the tables shown and their rows' ids.
class SeenLists : public ListWindow {
public:
    // Leaves one string for each call, the table's name and then the trimmed ids in the table's
    // order, each closed by a semicolon: "WGEP1WXd ABC000001;". An empty table leaves the name and
    // a space.
    void show(store::Database& env, const std::string& table) override {
        std::string rows;
        store::Cursor c = env.cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            rows += text::trim(c.str("azon")) + ";";
        seen.push_back(table + " " + rows);
    }
    std::vector<std::string> seen;
};

class WorkerChecks : public casual::testing::CasualData {
protected:
    // True means no clash. `own` is the id of the worker being edited, who is left out of the
    // search; it is empty for a worker not yet stored.
    bool check(const std::string& own, const std::string& taj, const std::string& adosz) {
        return dupell1(*db_, ui_, lists_, "GEP1", "ABC", own, taj, adosz);
    }
    SeenLists lists_;
};

TEST_F(WorkerChecks, OnlyTheFirmsOtherWorkersClash) {
    add_worker("Tóth", "Béla", {{"taj", std::string("123456788")}}, "XYZ");
    const std::string own = add_worker(
        "Nagy", "Éva", {{"taj", std::string("111111110")}, {"adosz", std::string("8123456789")}});
    EXPECT_TRUE(check("", "123456788", "8000000000"));  // held in another firm
    EXPECT_TRUE(check(own, "111111110", "8123456789")); // the worker's own numbers
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(lists_.seen.empty());
}

TEST_F(WorkerChecks, BothClashesAreShownOneAfterTheOther) {
    const std::string a = add_worker(
        "Nagy", "Éva", {{"taj", std::string("111111110")}, {"adosz", std::string("8123456789")}});
    const std::string b = add_worker("Kiss", "Ádám", {{"adosz", std::string("8123456789")}});
    EXPECT_FALSE(check("", "111111110", "8123456789"));
    // The first clash doesn't end the check: the tax id is still looked at after the TAJ, and each
    // has its own message and its own list.
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Dupla TAJ", "HIBA: Dupla ADÓSZ"}));
    ASSERT_EQ(lists_.seen.size(), 2u);
    EXPECT_EQ(lists_.seen[0], "WGEP1WXd ABC000001;");
    // The list holds every worker with the tax id, so both are in it, while the TAJ above belongs
    // to the first one alone.
    EXPECT_EQ(lists_.seen[1], "WGEP1WXf ABC000001;ABC000002;");
    // Two stored workers with one tax id: editing either of them clashes.
    ui_.clear();
    // Leaving out the worker's own row still leaves the other holder of the tax id. The blank TAJ
    // adds no message.
    EXPECT_FALSE(check(b, "", "8123456789"));
    EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"HIBA: Dupla ADÓSZ"}));
    (void)a;
}

// The accepted number is SZ and seven digits; one digit short or a letter among them is refused.
// The period may be a single day, but it may not end before it starts or lack its start.
TEST(GuardLicence, Checks) {
    struct Case {
        const char* vigsz;
        Date tol, ig;
        bool ok;
        const char* message;
    } cases[] = {
        {"SZ1234567", Date(2017, 1, 1), Date(2019, 12, 31), true, ""},
        {"SZ1234567", Date(2017, 1, 1), Date(2017, 1, 1), true, ""},
        {"SZ123456", Date(2017, 1, 1), Date(2019, 12, 31), false, "Hibás vagyonőr igazolvány szám"},
        {"SZ12345A7", Date(2017, 1, 1), Date(2019, 12, 31), false,
         "Hibás vagyonőr igazolvány szám"},
        {"SZ1234567", Date(2019, 1, 1), Date(2017, 12, 31), false, "Hibás vagyonőr tól-ig dátum"},
        {"SZ1234567", Date(), Date(2017, 12, 31), false, "Hibás vagyonőr tól-ig dátum"},
    };
    for (const auto& c : cases) {
        // A new UI for each case, so that last_text() can't return the message of the case before.
        platform::prompt::ScriptedUi ui;
        GuardLicence l{c.vigsz, c.tol, c.ig};
        EXPECT_EQ(vigsze1(l, ui), c.ok) << c.vigsz;
        EXPECT_EQ(ui.last_text(), c.message) << c.vigsz;
    }
    platform::prompt::ScriptedUi ui;
    // A blank number means no licence: it passes without a message, and the dates entered with it
    // are emptied in the caller's own struct.
    GuardLicence blank{"         ", Date(2017, 1, 1), Date(2017, 2, 1)};
    EXPECT_TRUE(vigsze1(blank, ui));
    EXPECT_TRUE(blank.vigtol.empty());
    EXPECT_TRUE(blank.vigig.empty());
    EXPECT_TRUE(ui.log().empty());
}

class DataSheets : public casual::testing::CasualData {};

TEST_F(DataSheets, OneRowPerWorkerInNameOrder) {
    add_worker("Zöld", "Péter",
               {{"nyugtip", Decimal(10)},
                {"kulfbizt", true},
                {"adolev", true},
                {"kell4", true},
                {"irsz", std::string("1111")},
                {"varos", std::string("Budapest")},
                {"utca", std::string("Fő")},
                {"kozter", std::string("utca")},
                {"hazsz", std::string("1.")},
                {"epulet", std::string("B")},
                {"emelet", std::string("2")},
                {"szhely", std::string("Pécs")},
                {"szido", Date(1990, 5, 6)}});
    // Entered second but expected first: the rows follow the name, with Á sorted ahead of Z and
    // not by its character code.
    add_worker("Ács", "Anna",
               {{"nyugtip", Decimal(11)},
                {"irsz", std::string("6720")},
                {"varos", std::string("Szeged")},
                {"utca", std::string("Kárász")},
                {"kozter", std::string("utca")},
                {"hazsz", std::string("5")}});
    add_worker("Más", "Cég", {}, "XYZ");
    // The worker of the firm XYZ is not counted.
    EXPECT_EQ(build_data_sheets(*db_, "GEP1", "ABC"), 2);
    store::Cursor w = db_->cursor("WGEP1ETL");
    w.go_top();
    EXPECT_EQ(text::trim(w.str("dnev")), "Ács Anna");
    EXPECT_EQ(text::trim(w.str("opt2")), "Balettművészeti életjárad");
    EXPECT_EQ(text::trim(w.str("cim")), "6720 Szeged Kárász utca 5");
    // With none of the three flags set the text stays empty.
    EXPECT_EQ(text::trim(w.str("c13")), "");
    EXPECT_EQ(text::trim(w.str("cegnev")), "Próba Kft.");
    EXPECT_EQ(text::trim(w.str("cegcim")), "1111 Budapest Fő utca 1.");
    w.skip();
    EXPECT_EQ(text::trim(w.str("opt2")), "Átmeneti bányászjáradékba");
    EXPECT_EQ(text::trim(w.str("c13")), "Külf.bizt;Adójóváirás;Pénzbeni egbizt;");
    // Counted in characters, as accented letters take more than one byte: 10 + 12 + 16, the
    // semicolons included.
    EXPECT_EQ(text::code_points(text::trim(w.str("c13"))).size(), 38u);
    // The building and floor are added with their marks only where the worker has them; the
    // address of the first row ends at the house number.
    EXPECT_EQ(text::trim(w.str("cim")), "1111 Budapest Fő utca 1. ÉP:B EM:2");
    EXPECT_EQ(text::trim(w.str("szul")), "Pécs,1990.05.06");
}

TEST_F(DataSheets, PrintedOneSheetPerWorkerOrNotAtAll) {
    forms::ScriptedLstHost host;
    forms::ReportContext ctx;
    ctx.host = &host;
    ctx.reports_dir = std::filesystem::path(DAX_SOURCE_DIR) / "reports";
    ctx.cazon = "ABC";
    ctx.cegnev = "Próba Kft.";
    // With no workers the result is false, and neither a message nor the report dialog appears.
    EXPECT_FALSE(wk22(*db_, ui_, "GEP1", app_.workdir, "ABC", ctx));
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_TRUE(host.opened().empty());

    add_worker("Nagy", "Éva");
    add_worker("Kiss", "Ádám");
    // Queued beforehand, because the dialog opens and closes inside wk22.
    host.press("preview");
    EXPECT_TRUE(wk22(*db_, ui_, "GEP1", app_.workdir, "ABC", ctx));
    ASSERT_EQ(host.outputs().size(), 1u);
    EXPECT_EQ(host.outputs()[0].pages, 2);
}

} // namespace

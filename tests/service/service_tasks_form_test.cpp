/*
 * Drives the special-tasks form through its model alone: typed codes uncover hidden tasks,
 * activation checks the right to the form, and the tool list starts other forms by way of a
 * callback. Each form gets its codes, and where needed its tools and opener, when it is built, and
 * has to be opened before it is typed into or pressed. Messages gather in the shared ui_, so a
 * test that expects none after an earlier one must clear it first. The directory name split is run
 * both as a tool of the form and directly on the store.
 */
#include <gtest/gtest.h>

#include "app/form_registry.h"
#include "app/rights.h"
#include "core/text.h"
#include "employees/numbering.h"
#include "forms/values.h"
#include "service/directory_name_split.h"
#include "service_tasks_fixture.h"
#include "support/numbered_employee.h"

namespace dax::service {
namespace {

using platform::store::Value;
using Strings = std::vector<std::string>;

class ServiceTasks : public ServiceTasksData {
protected:
    // What the form shows of its hidden tasks.
    Strings shown(const ServiceTasksForm& f) {
        Strings out;
        // A control missing from this list goes unnoticed, so a new hidden task has to be added
        // here before the comparisons below can cover it.
        for (const char* c : {"b_paveru", "b_adat", "mksor", "b_apeh", "b_ekho", "b_uj", "nev",
                              "cazon", "b_bovit", "b_egysz", "kod"})
            if (f.state(c).visible) out.push_back(c);
        return out;
    }
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    void type_code(ServiceTasksForm& f, const std::string& code) {
        ASSERT_TRUE(f.edit("kod", Value(code), ui_));
    }
};

TEST_F(ServiceTasks, CodesRevealTheirTasks) {
    const Strings opening = {"b_adat", "b_uj", "nev", "cazon", "b_bovit", "b_egysz", "kod"};
    struct Case {
        std::vector<std::string> typed;
        Strings added;
    } cases[] = {
        {{"pavéru"}, {"b_paveru"}},
        {{"6153xy"}, {"mksor"}},
        // The map's code is compared as typed; the letter codes in any case.
        {{"qt5396"}, {"b_ekho"}},
        {{"VBZ", "KORPA"}, {"b_apeh"}},
        {{"PAVERU"}, {}},
        {{" 6153"}, {}},
    };
    // A fresh form for each case keeps the tasks uncovered by one case out of the next.
    for (const Case& c : cases) {
        ServiceTasksForm f(app_, delivered());
        ASSERT_TRUE(f.open(ui_));
        EXPECT_EQ(shown(f), opening);
        for (const std::string& t : c.typed)
            type_code(f, t);
        // The whole set is compared, so a task uncovered by mistake fails too: "6153xy" must give
        // the seven opening controls plus mksor, while " 6153" with its leading blank must leave
        // the seven.
        Strings want = opening;
        want.insert(want.end(), c.added.begin(), c.added.end());
        Strings got = shown(f);
        // The added names stand at the end of want, but shown() reports in its own order, b_paveru
        // first; sorting makes the two comparable.
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want) << c.typed.front();
    }
    EXPECT_TRUE(ui_.messages().empty());
}

// With its code blank a task must stay hidden, both for an empty box, which would equal the blank
// code, and for the word that normally uncovers it.
TEST_F(ServiceTasks, AnEmptyCodeRevealsNothing) {
    ServiceCodes codes = delivered();
    codes.paveru.clear();
    ServiceTasksForm f(app_, codes);
    ASSERT_TRUE(f.open(ui_));
    type_code(f, "");
    type_code(f, "PAVÉRU");
    EXPECT_FALSE(f.state("b_paveru").visible);
}

TEST_F(ServiceTasks, RightsAreCheckedAtTheFirstActivationOnly) {
    int checks = 0;
    app_.check_right = [&](const std::string& form, platform::prompt::Ui&) {
        EXPECT_EQ(form, "atvesz");
        ++checks;
        return true;
    };
    ServiceTasksForm f(app_, delivered());
    ASSERT_TRUE(f.open(ui_));
    f.activated(ui_);
    f.activated(ui_);
    // Opening and two activations together may ask once.
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(f.close_requested());
}

TEST_F(ServiceTasks, ToolsOpenThroughTheRegistryWithTheirOwnRights) {
    app::FormRegistry registry;
    registry.add(DirectoryNameSplit::k_form, [](app::OpenContext& oc) {
        // The cast must name exactly the pointer type put into the context by the opener below, or
        // std::any_cast throws.
        DirectoryNameSplit(*std::any_cast<forms::AppContext*>(oc.app)).run(oc.ui);
    });
    const std::string azon = testing::add_numbered_employee(
        *db_, "ABC", {{"dnev", std::string("Kovács Anna")}, {"szhely", std::string("Pécs")}});
    ServiceTasksForm f(app_, delivered(), {{"modinev", "Nevek szétbontása"}},
                       [&](const std::string& form, platform::prompt::Ui& ui) {
                           app::OpenContext oc{ui, [] {}, &app_};
                           registry.open(form, oc);
                       });
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(f.grid_rows("eszkozok"), 1);
    EXPECT_EQ(forms::text_of(f.grid_value("eszkozok", 0, "caption")), "Nevek szétbontása");
    // A user with the form's right but not the tool's gets the notice; nothing changes.
    db_->cursor("jog").append({{"usern", Value(std::string("KISS"))},
                               {"ablak", Value(std::string("ATVESZ"))},
                               {"jog", Value(true)}});
    app_.session_user = "KISS";
    f.press("eszkoz", ui_);
    EXPECT_EQ(ui_.messages(),
              Strings{std::string(forms::k_no_right_title) + ": " + forms::k_no_right_text});
    // The split would have moved "Anna" here, so an empty field shows that the tool did not run.
    EXPECT_EQ(field("fotorzs", "azon = ?1", "dnev1", azon), "");
    // The administrator's choice runs it.
    app_.session_user = std::string(app::k_administrator);
    ui_.clear();
    // Enter on the row is the second way to start a tool, beside the button pressed above.
    EXPECT_TRUE(f.grid_key("eszkozok", 0, "form", "Enter", ui_));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(field("fotorzs", "azon = ?1", "dnev", azon), "Kovács");
    EXPECT_EQ(field("fotorzs", "azon = ?1", "dnev1", azon), "Anna");
}

TEST_F(ServiceTasks, DirectorySplitLeavesSplitNamesAndDropsEmptyRecords) {
    const std::string split = testing::add_numbered_employee(
        *db_, "ABC", {{"dnev", std::string("Kovács Anna")}, {"dnev1", std::string("X")}});
    const std::string whole = testing::add_numbered_employee(
        *db_, "XYZ",
        {{"dnev", std::string("Dr. Kiss  Péter Pál")}, {"anev", std::string("Nagy Éva")}});
    // The record without data is the one that the split has to remove, which leaves two.
    testing::add_numbered_employee(*db_, "ABC", {});
    add("tstb", {{"azon", whole}, {"lnev", std::string("Kiss Péter")}});
    const DirectorySplit done = split_directory_names(*db_);
    EXPECT_EQ(done.employees, 1);
    EXPECT_EQ(done.removed, 1);
    EXPECT_EQ(done.birth_names, 1);
    EXPECT_EQ(field("fotorzs", "azon = ?1", "dnev", split), "Kovács Anna");
    EXPECT_EQ(field("fotorzs", "azon = ?1", "titul", whole), "Dr.");
    // The title has gone to its own field and the double blank yields no empty part, so three
    // names remain.
    EXPECT_EQ(field("fotorzs", "azon = ?1", "dnev", whole) + "/" +
                  field("fotorzs", "azon = ?1", "dnev1", whole) + "/" +
                  field("fotorzs", "azon = ?1", "dnev2", whole),
              "KISS/PÉTER/PÁL");
    EXPECT_EQ(field("fotorzs", "azon = ?1", "anev1", whole), "Éva");
    // The index name joins the parts without title, blanks or accents.
    EXPECT_EQ(field("fotorzs", "azon = ?1", "nevind", whole), "KISSPETERPAL");
    EXPECT_EQ(field("tstb", "azon = ?1", "lnev1", whole), "Péter");
    EXPECT_EQ(db_->count("fotorzs"), 2);
    // A second run changes nothing.
    EXPECT_EQ(split_directory_names(*db_).employees, 0);
}

} // namespace
} // namespace dax::service

/*
 * Checks what WorkingForm does for the forms built on it: the conditions for opening, the context
 * strip, the navigation buttons and closing, and beside them the HelpTexts dialog. Probe is a
 * minimal form that counts calls of its start and moved hooks, so a test can tell how far an
 * opening got. CommonStart gives a test its own new database with the tables but no hvez row, so
 * add_hvez must come before opening a Probe that is meant to succeed. Messages gather in the one
 * scripted ui_, so tests clear it between attempts.
 */
#include <gtest/gtest.h>

#include "core/text.h"
#include "forms/help_texts.h"
#include "forms/working_form.h"
#include "platform/prompt/scripted_ui.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

using namespace dax;
using namespace dax::forms;
using platform::store::Cursor;
using platform::store::Database;

namespace {

class Probe : public WorkingForm {
public:
    using WorkingForm::WorkingForm;
    // Set it before open. While it is empty the layout names no right, and the check is asked for
    // the form's own name, "probe".
    std::string rights;
    int started = 0;
    int moves = 0;
    // Empty until start has run, so a test may dereference it only after a successful open. The
    // form is handed a pointer to this cursor, so it must live as long as the form does.
    std::optional<Cursor> rows;

    Form layout() const override {
        Form f("probe", "Próba");
        if (!rights.empty()) f.with_rights(rights);
        return f.with_context().with_navigation();
    }
    Value value(const std::string&) const override { return std::string(); }
    bool edit(const std::string&, const Value&, platform::prompt::Ui&) override { return false; }

protected:
    bool start(platform::prompt::Ui&) override {
        ++started;
        rows.emplace(env().cursor("hlp"));
        select(&*rows);
        return true;
    }
    void moved(platform::prompt::Ui&) override { ++moves; }
};

class CommonStart : public ::testing::Test {
protected:
    CommonStart() {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        // Logged in with every right; the rights test installs its own check.
        app_.check_right = [](const std::string&, platform::prompt::Ui&) { return true; };
        // The data folder is new, so the database file has to be created before the tables can be.
        platform::store::OpenOptions o;
        o.database = app_.database_file();
        o.create = true;
        db_ = Database::open(schema::catalogue(), o);
        db_->create_missing_tables();
    }
    // Each call appends a row and replaces none. A cazon of blanks makes a workstation that is
    // known but has no firm chosen.
    void add_hvez(const std::string& gep, const std::string& cazon, bool datfg = false) {
        Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", gep);
        h.replace("cazon", cazon);
        h.replace("cegnev", "Minta Kft.");
        h.replace("today", Date(2017, 3, 31));
        h.replace("datfg", datfg);
    }

    // Both folders are declared before db_ and are therefore destroyed after it, so the database
    // is closed before its folder goes.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<Database> db_;
    platform::prompt::ScriptedUi ui_;
};

const std::vector<std::string> k_no_firm_box = {
    "HIBA: Nincs kiválasztott cég(erre a munkahelyre)."};

} // namespace

TEST_F(CommonStart, WithoutTheWorkstationsRowNoFormOpens) {
    add_hvez("GEP12", "001"); // another workstation whose id begins with this one's
    // Without the row even a form that needs no firm stays shut, with the same message as for a
    // missing firm.
    for (bool firm_bound : {true, false}) {
        ui_.clear();
        Probe f(app_, firm_bound);
        EXPECT_FALSE(f.open(ui_));
        EXPECT_EQ(ui_.messages(), k_no_firm_box);
        EXPECT_EQ(f.started, 0);
    }
}

TEST_F(CommonStart, BlankFirmStopsOnlyAFirmBoundForm) {
    add_hvez("GEP1", "   ");
    Probe bound(app_);
    EXPECT_FALSE(bound.open(ui_));
    EXPECT_EQ(ui_.messages(), k_no_firm_box);

    ui_.clear();
    Probe free(app_, false);
    EXPECT_TRUE(free.open(ui_));
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(free.started, 1);
}

TEST_F(CommonStart, RightsAreCheckedUnderTheDeclaredName) {
    add_hvez("GEP1", "001");
    std::vector<std::string> asked;
    bool allow = false;
    // Captures by reference, so that changing allow later changes the answer for forms already
    // open.
    app_.check_right = [&](const std::string& name, platform::prompt::Ui&) {
        asked.push_back(name);
        return allow;
    };
    Probe refused(app_);
    EXPECT_FALSE(refused.open(ui_));
    EXPECT_EQ(refused.started, 0);

    allow = true;
    Probe shared(app_);
    shared.rights = "ckrb";
    EXPECT_TRUE(shared.open(ui_));
    // Each open asks once: the refused form under its own name, the second under the name set in
    // rights.
    EXPECT_EQ(asked, (std::vector<std::string>{"probe", "ckrb"}));

    // A right taken away while the form is open closes it at its next activation.
    shared.activated(ui_);
    EXPECT_FALSE(shared.close_requested());
    allow = false;
    shared.activated(ui_);
    EXPECT_TRUE(shared.close_requested());
    // One "ckrb" comes from the opening and one from each of the two activations.
    EXPECT_EQ(asked, (std::vector<std::string>{"probe", "ckrb", "ckrb", "ckrb"}));

    // No check installed (no login): the form is refused, not let through.
    app_.check_right = nullptr;
    ui_.clear();
    Probe unchecked(app_);
    EXPECT_FALSE(unchecked.open(ui_));
    EXPECT_EQ(unchecked.started, 0);
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{std::string("KÖZLEMÉNY: ") + forms::k_no_right_text}));
}

TEST_F(CommonStart, ContextStripFollowsTheRowWhenRefreshed) {
    add_hvez("GEP1", "001", true);
    Probe f(app_);
    ASSERT_TRUE(f.open(ui_));
    EXPECT_EQ(f.context().today, "2017.03.31");
    EXPECT_EQ(f.context().cazon, "001");
    EXPECT_EQ(f.context().cegnev, "Minta Kft.");

    // The firm and month choice writes the row in its own environment.
    Cursor h = db_->cursor("hvez");
    // Relies on a new cursor standing on the only row. The form is already open, so a strip kept
    // from the opening would still show 001 below.
    h.replace("cazon", "002");
    h.replace("cegnev", "Másik Bt.");
    h.replace("today", Date(2017, 4, 30));
    const ContextStrip cx = f.context();
    EXPECT_EQ(cx.cazon, "002");
    EXPECT_EQ(cx.cegnev, "Másik Bt.");
    EXPECT_EQ(cx.today, "2017.04.30");

    const DatePicking p = f.date_picking();
    EXPECT_TRUE(p.enabled);
    EXPECT_EQ(p.working_date, Date(2017, 4, 30));
}

TEST_F(CommonStart, NavigationStripMovesTheSelectedTable) {
    add_hvez("GEP1", "001");
    for (const char* a : {"A", "B"}) {
        Cursor c = db_->cursor("hlp");
        c.append_blank();
        c.replace("ablak", a);
    }
    Probe f(app_);
    ASSERT_TRUE(f.open(ui_));
    f.rows->go_top();
    f.press("c_kovetk", ui_);
    f.press("c_kovetk", ui_);
    // From row 1 the first press goes to row 2 and the second finds no further row and stays
    // there, yet both count as moves.
    EXPECT_EQ(f.rows->recno(), 2);
    EXPECT_EQ(f.moves, 2);
    f.press("c_ok", ui_); // not a move
    EXPECT_EQ(f.moves, 2);
    EXPECT_FALSE(f.close_requested());
}

TEST_F(CommonStart, CexitOnADialogClosesOnlyTheDialog) {
    add_hvez("GEP1", "001");
    Probe working(app_);
    ASSERT_TRUE(working.open(ui_));
    HelpTexts dialog(*db_, "probe");
    ASSERT_TRUE(dialog.open(ui_));
    EXPECT_TRUE(dialog.layout().modal);
    dialog.press("c_exit", ui_);
    EXPECT_TRUE(dialog.close_requested());
    // A close request belongs to the form that got the button, so the working form stays open
    // until it is pressed itself.
    EXPECT_FALSE(working.close_requested());
    working.press("c_exit", ui_);
    EXPECT_TRUE(working.close_requested());
}

TEST_F(CommonStart, HelpTextOfAFormWithoutOneIsCreatedEmpty) {
    {
        Cursor c = db_->cursor("hlp");
        c.append_blank();
        // A longer key with the same beginning: an inexact search for ROG would land here and show
        // the wrong text.
        c.replace("ablak", "ROGX");
        c.replace("adat", "A másik űrlap szövege");
    }
    HelpTexts h(*db_, "rog");
    ASSERT_TRUE(h.open(ui_));
    EXPECT_EQ(std::get<std::string>(h.value("adat")), "");
    EXPECT_TRUE(h.edit("adat", std::string("Első sor\nMásodik sor"), ui_));

    Cursor c = db_->cursor("hlp");
    c.set_order("ablak");
    // The dialog was opened as "rog", but its row is found under the upper-case key.
    ASSERT_TRUE(c.seek_exact("ROG"));
    EXPECT_EQ(c.str("adat"), "Első sor\nMásodik sor");
    // The ROGX row and the new one. Opening again under "ROG" must find that row, so the count
    // stays at 2.
    EXPECT_EQ(c.count(), 2);
    HelpTexts again(*db_, "ROG");
    ASSERT_TRUE(again.open(ui_));
    EXPECT_EQ(std::get<std::string>(again.value("adat")), "Első sor\nMásodik sor");
    EXPECT_EQ(c.count(), 2);
}

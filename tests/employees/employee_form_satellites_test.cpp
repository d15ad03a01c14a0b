// The master form's copy and paste, the dependants' tax id, and its contract page.
#include <gtest/gtest.h>

#include <fstream>

#include "employees/employee_form.h"
#include "forms/report_output.h"
#include "master_fixture.h"

namespace {

using namespace dax;
using dax::employees::EmployeeForm;
using dax::employees::testing::text_of;
namespace store = dax::platform::store;

// Builds stored employees past the form's checks and opens the form on them. The report host is
// scripted, so a test can press its buttons in advance and see which reports were opened.
class EmployeeFormSatellites : public dax::employees::testing::MasterData {
protected:
    std::unique_ptr<EmployeeForm> open() {
        auto f = std::make_unique<EmployeeForm>(app_);
        // The form takes ownership of the host, so the raw pointer is saved before the move. It is
        // valid while the returned form lives, and each further open() replaces it.
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        f->set_report_host(std::move(host));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // A stored employee whose mandatory data are complete.
    void add_complete(const std::string& azon, const std::string& adosz = "8123456786",
                      Date mszerle = Date()) {
        // Rows written directly skip what the form derives from the typed name, so tnev and nevind
        // are given ready-made beside the name parts.
        add("fotorzs", {{"azon", azon},
                        {"dnev", std::string("Tóth")},
                        {"dnev1", std::string("Béla")},
                        {"tnev", std::string("Tóth Béla")},
                        {"nevind", std::string("TOTHBELA")},
                        {"anev", std::string("Kiss")},
                        {"anev1", std::string("Ida")},
                        {"neme", Decimal(1)},
                        {"szhely", std::string("Győr")},
                        {"szido", Date(1970, 1, 1)},
                        {"belep", Date(2016, 2, 1)},
                        {"adosz", adosz},
                        {"taj", std::string("123456788")},
                        {"gyhely", std::string("GY1")},
                        {"fh", std::string("FH1")}});
        // An empty mszerle, the default, means no contract expiry date; the expiry list test
        // relies on that.
        add("tstb", {{"azon", azon}, {"cskod", std::string("1")}, {"mszerle", mszerle}});
        add("tkieg", {{"azon", azon + "201701"}, {"datum", std::string("201701")}});
    }
    void add_dependant(const std::string& azon, const std::string& name,
                       const std::string& dadosz = "8123456786") {
        add("eltart", {{"azon", azon}, {"csnev", name}, {"dadosz", dadosz}});
    }
    std::vector<std::string> dadosz_of(const std::string& azon) {
        std::vector<std::string> out;
        // The first 15 characters of azon are the padded employee key. Callers expect equal values
        // within one employee, so the order of the rows does not matter.
        for (const auto& r : db_->select("eltart", "dadosz", {"SUBSTR(azon, 1, 15) = ?1", {azon}}))
            out.push_back(text::trim(r.text(0)));
        return out;
    }
    // Not owned; null until open() is called.
    forms::ScriptedLstHost* host_ = nullptr;
};

// ------------------------------------------------------------------------ copy and paste

TEST_F(EmployeeFormSatellites, APastedEmployeeIsStoredUnderItsNewKeyWithItsOwnLeavingData) {
    for (const bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic numbering" : "numbers typed by hand");
        // A counter of 40 turns automatic numbering on and makes 41 the next number, stored as
        // 000041. At 0 the number is typed in.
        set_counter(automatic ? 40 : 0);
        const std::string src = key("7");
        add_complete(src);
        {
            // The order must be set before the seek, as the key is looked up in the current order.
            // The block ends the cursor's life before the form opens.
            store::Cursor c = db_->cursor("fotorzs");
            c.set_order("azon");
            ASSERT_TRUE(c.seek_exact(src));
            // The leaving date and szn are set on the source so that their absence from the copy
            // can be checked.
            c.replace("kilepdat", Date(2016, 12, 31));
            c.replace("szn", std::string("K"));
        }
        add("tfeor", {{"azon", src}, {"datum", Date(2016, 2, 1)}, {"feorsz", std::string("4111")}});
        add_dependant(src, "Első");
        add_dependant(src, "Második");
        add("hrtud", {{"azon", src}, {"megn", std::string("Érettségi")}});
        add("egyedul", {{"azon", src}, {"tol", Date(2016, 3, 1)}});

        auto f = open();
        EXPECT_TRUE(f->state("kivag").enabled);
        // Copy and paste are offered on the first page and switched off on the address page.
        f->page_changed(EmployeeForm::Lakcim, ui_);
        EXPECT_FALSE(f->state("kivag").enabled);
        EXPECT_FALSE(f->state("masol").enabled);
        f->page_changed(EmployeeForm::Alap, ui_);
        f->press("kivag", ui_);
        ASSERT_EQ(ui_.log().size(), 1u);
        EXPECT_EQ(ui_.log().front().title, "ADATOK VÁGÓLAPRA HELYEZÉSE");

        ui_.clear();
        // One queued answer serves both rounds. With automatic numbering masol uses it at once;
        // with typed numbers it waits until ujazon is accepted.
        ui_.answer(true);
        f->press("masol", ui_);
        if (!automatic) {
            EXPECT_TRUE(f->state("ujazon").visible);
            EXPECT_TRUE(ui_.log().empty()); // pasted once the number is accepted
            ASSERT_TRUE(f->edit("ujazon", std::string("8"), ui_));
        }
        EXPECT_EQ(f->mtr(), 'B');
        EXPECT_FALSE(f->state("masol").enabled);
        EXPECT_EQ(text_of(f->value("fotorzs.tnev")), "Tóth Béla");
        // An empty date prints as dots and blanks, so the comparison is with Date().str() and not
        // with an empty string.
        EXPECT_EQ(text_of(f->value("fotorzs.kilepdat")), Date().str());
        f->press("c_ok", ui_);
        ASSERT_EQ(f->mtr(), ' ');

        const std::string dst = f->shown_key();
        EXPECT_EQ(dst, automatic ? key("000041") : key("8"));
        // rows() matches the beginning of the key. A full padded key therefore means one employee,
        // while ABC further down takes in the whole firm: two dependants of the source and two of
        // the copy make 4.
        EXPECT_EQ(rows("fotorzs", dst), 1);
        EXPECT_EQ(stored("fotorzs", dst, "kilepdat"), Date().str());
        EXPECT_EQ(stored("fotorzs", dst, "szn"), "");
        EXPECT_EQ(stored("fotorzs", dst, "anev"), "Kiss");
        EXPECT_EQ(stored("tkieg", dst, "azon"), dst + "201701");
        EXPECT_EQ(stored("tfeor", dst, "feorsz"), "4111");
        EXPECT_EQ(rows("hrtud", dst), 1);
        EXPECT_EQ(rows("egyedul", dst), 1);
        EXPECT_EQ(dadosz_of(dst), (std::vector<std::string>{"8123456786", "8123456786"}));
        // no row is left under a temporary key, and the source keeps its own
        EXPECT_EQ(rows("eltart", "ABC"), 4);
        EXPECT_EQ(rows("fotorzs", src), 1);
        EXPECT_EQ(stored("fotorzs", src, "szn"), "K");
        // Both rounds share one database, so it is emptied here to let the second start from the
        // same state.
        for (const char* t : {"fotorzs", "tstb", "tkieg", "tfeor", "eltart", "hrtud", "egyedul"})
            db_->exec(std::string("DELETE FROM \"") + t + "\"");
        ui_.clear();
    }
}

TEST_F(EmployeeFormSatellites, PasteRefusedLeavesTheBlankNewEmployee) {
    set_counter(0);
    add_complete(key("7"));
    auto f = open();
    // Nothing was copied beforehand. The paste is still remembered until the number is accepted,
    // and the message comes then.
    f->press("masol", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("8"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Nincs adat a vágólapon"});
    EXPECT_EQ(f->mtr(), 'B');
    EXPECT_EQ(f->shown_key(), key("8"));
    EXPECT_EQ(text_of(f->value("fotorzs.dnev")), "");
    f->press("c_megs", ui_);
    EXPECT_EQ(rows("fotorzs", key("8")), 0);
    // the mark went with the cancelled entry: a plain new employee is not pasted into
    ui_.clear();
    f->press("c_belep", ui_);
    ASSERT_TRUE(f->edit("ujazon", std::string("9"), ui_));
    EXPECT_TRUE(ui_.log().empty());
}

// ------------------------------------------------------------------------ dependants' tax id

TEST_F(EmployeeFormSatellites, TheDependantsFollowACorrectedTaxIdOnOkOnly) {
    // The dependants' dadosz must change together with the employee's adosz on OK and stay with it
    // on cancel.
    for (const bool store_it : {false, true}) {
        SCOPED_TRACE(store_it ? "OK" : "cancel");
        add_complete(key("7"));
        add_complete(key("8"));
        add_dependant(key("7"), "Első");
        add_dependant(key("7"), "Második");
        // Employee 8 has the same old tax id, so following by number instead of by key would
        // wrongly change this dependant too.
        add_dependant(key("8"), "Másé");
        auto f = open();
        ASSERT_EQ(f->shown_key(), key("7"));
        f->press("c_modos", ui_);
        // Its check digit is right, so the field accepts it: the weighted sum is 176, which is 16
        // times 11, leaving 0.
        ASSERT_TRUE(f->edit("fotorzs.adosz", std::string("8123456700"), ui_));
        f->press(store_it ? "c_ok" : "c_megs", ui_);
        ASSERT_EQ(f->mtr(), ' ');
        const std::string want = store_it ? "8123456700" : "8123456786";
        EXPECT_EQ(stored("fotorzs", key("7"), "adosz"), want);
        EXPECT_EQ(dadosz_of(key("7")), (std::vector<std::string>{want, want}));
        EXPECT_EQ(dadosz_of(key("8")), std::vector<std::string>{"8123456786"});
        for (const char* t : {"fotorzs", "tstb", "tkieg", "eltart"})
            db_->exec(std::string("DELETE FROM \"") + t + "\"");
        ui_.clear();
    }
}

// ------------------------------------------------------------------------ contract page

TEST_F(EmployeeFormSatellites, PhotoIsPlacedAndRemovedAtOnce) {
    add_complete(key("7"));
    dax::testing::TempDir pics{"kepek"};
    // Created out of order and with mixed extensions: the list must leave out the jpg, accept BMP
    // in capitals and come sorted by name.
    for (const char* n : {"b.bmp", "a.jpg", "c.BMP"})
        std::ofstream(pics.path() / n) << "x";
    auto f = open();
    f->page_changed(EmployeeForm::Szerzodes, ui_);
    EXPECT_FALSE(f->state("fotorzs.foto").visible);
    EXPECT_FALSE(f->state("helyere").enabled); // no picture chosen
    // The answer is the folder; the form lists the pictures in it.
    ui_.answer_file(pics.path().string());
    f->press("bmp", ui_);
    const std::string b = (pics.path() / "b.bmp").string(), c = (pics.path() / "c.BMP").string();
    EXPECT_EQ(f->pictures(), (std::vector<std::string>{b, c}));

    f->grid_select("fajlok", 1, ui_);
    EXPECT_TRUE(f->state("kep").visible);
    // The photo is written as soon as the question is answered with yes, without c_modos or c_ok.
    // The preview then gives way to the stored photo.
    ui_.answer(true);
    f->press("helyere", ui_);
    EXPECT_EQ(stored("fotorzs", key("7"), "foto"), c);
    EXPECT_EQ(text_of(f->value("fotorzs.foto")), c);
    EXPECT_TRUE(f->state("fotorzs.foto").visible);
    EXPECT_FALSE(f->state("kep").visible);

    f->grid_select("fajlok", 0, ui_);
    // A refusal must leave the earlier photo in place.
    ui_.answer(false);
    f->press("helyere", ui_);
    EXPECT_EQ(stored("fotorzs", key("7"), "foto"), c);

    // a picture file dropped onto the photo place
    ui_.answer(true);
    EXPECT_TRUE(f->edit("fotorzs.foto", b, ui_));
    EXPECT_EQ(stored("fotorzs", key("7"), "foto"), b);
    ui_.answer(true);
    EXPECT_TRUE(f->edit("fotorzs.foto", c, ui_));

    ui_.clear();
    ui_.answer(true);
    // On this page c_torol removes the photo straight away, so mtr stays blank and the employee's
    // row remains.
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().back().text, "Fénykép törlendő?");
    EXPECT_EQ(ui_.log().back().title, "Tóth Béla");
    EXPECT_EQ(stored("fotorzs", key("7"), "foto"), "");
    EXPECT_FALSE(f->state("fotorzs.foto").visible);
    EXPECT_EQ(rows("fotorzs", key("7")), 1); // the photo's deletion is not the employee's
    EXPECT_EQ(f->mtr(), ' ');
}

TEST_F(EmployeeFormSatellites, ExpiryListGoesToTheReportDialog) {
    add_complete(key("7"));
    auto f = open();
    f->page_changed(EmployeeForm::Szerzodes, ui_);
    // Without any expiry date the list ends in a message and no report is opened.
    f->press("lejar", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "KÖZLEMÉNY: Nincs kitöltött munkaszerződés lejárati dátum."});
    EXPECT_TRUE(host_->opened().empty());

    // Added while the form is open: the list reads the tables at the press, not at opening.
    add_complete(key("8"), "8123456786", Date(2017, 6, 30));
    // The host's button is scripted before the press that opens the report dialog.
    host_->press("preview");
    f->press("lejar", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"mszerle"});
    // Listing others must not move the form away from the employee shown.
    EXPECT_EQ(f->shown_key(), key("7"));
}

} // namespace

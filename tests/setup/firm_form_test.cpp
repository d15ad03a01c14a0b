#include "setup/firm_form.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using dax::setup::FirmForm;
namespace store = dax::platform::store;
using store::Cursor;
using Mode = FirmForm::Mode;

std::string text_of(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "T" : "F";
    return std::get<Date>(v).str();
}

class FirmFormTest : public dax::setup::testing::DataDir {
protected:
    FirmFormTest() {
        add_hvez();
        add_firm("OLD", "Régi Kft.");
    }
    std::unique_ptr<FirmForm> open() {
        auto f = std::make_unique<FirmForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // The stored value, as another workstation reads it.
    std::string stored(const std::string& cazon, const std::string& field) {
        Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        if (!c.seek_exact(cazon)) return "(none)";
        return text_of(c.get(field));
    }
    void fill_new_firm(FirmForm& f, const std::string& code) {
        f.press("c_belep", ui_);
        ASSERT_TRUE(f.edit("ujcazon", code, ui_));
        for (auto [box, v] : {std::pair{"nev", "Új Bt."},
                              {"irsz", "6720"},
                              {"varos", "Szeged"},
                              {"utca", "Kárász"},
                              {"adoig", "12345676206"}})
            ASSERT_TRUE(f.edit(box, std::string(v), ui_));
    }
    std::string shown(const FirmForm& f, const std::string& box) { return text_of(f.value(box)); }
};

TEST_F(FirmFormTest, NewCodeIsRefusedUntilItIsThreeFreeLetters) {
    auto f = open();
    f->press("c_belep", ui_);
    EXPECT_EQ(f->mode(), Mode::NewCode);
    EXPECT_TRUE(f->state("ujcazon").visible);
    EXPECT_FALSE(f->state("c_torol").enabled);

    EXPECT_FALSE(f->edit("ujcazon", std::string("AB"), ui_));
    EXPECT_EQ(ui_.last_text(), "Uj cégnél az azonositó három jegyű legyen!");
    EXPECT_FALSE(f->edit("ujcazon", std::string("a1b"), ui_));
    EXPECT_EQ(ui_.last_text(),
              "1 karakter nem elfogadható.\nAz azonositó három nagybetű (A-Z) legyen!");
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_FALSE(f->edit("ujcazon", std::string("old"), ui_));
    EXPECT_EQ(ui_.last_text(), "Már van ilyen azonositó a cégek között.");
    EXPECT_EQ(f->mode(), Mode::NewCode);
    EXPECT_EQ(f->current_code(), "OLD"); // the firm shown before stays current
}

TEST_F(FirmFormTest, NewFirmIsStoredByOkWithItsDefaultsAndSeedCodes) {
    auto f = open();
    fill_new_firm(*f, "new");
    EXPECT_EQ(f->mode(), Mode::NewRecord);
    EXPECT_EQ(stored("NEW", "nev"), "(none)"); // buffered until OK
    f->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(f->mode(), Mode::Browse);
    EXPECT_EQ(stored("NEW", "nev"), "Új Bt.");
    EXPECT_EQ(stored("NEW", "jogall"), "1");
    EXPECT_EQ(stored("NEW", "atszoroz"), "T");
    EXPECT_EQ(stored("NEW", "szakkep"), "T");
    EXPECT_EQ(stored("NEW", "azonmx"), "0");
    EXPECT_EQ(f->current_code(), "NEW");

    std::vector<std::string> got;
    for (const char* t : {"khelykod", "gyhely", "fizhkod"}) {
        Cursor c = db_->cursor(t);
        c.set_order("kod");
        for (c.go_top(); !c.eof(); c.skip())
            got.push_back(std::string(t) + "|" + c.str("cazon") + "|" +
                          text::trim_right(c.str("kod")) + "|" + text::trim_right(c.str("megn")));
    }
    EXPECT_EQ(got, (std::vector<std::string>{
                       "khelykod|NEW|5411|Bérköltség", "gyhely|NEW|1110|Telj.m.idős fizikai",
                       "gyhely|NEW|1210|Telj.m.idős szellemi", "fizhkod|NEW| 1|Pénztár"}));
}

TEST_F(FirmFormTest, OkChecksTheWholeRecordOnEveryPage) {
    auto f = open();
    ASSERT_TRUE(f->edit("nev", std::string(""), ui_));
    ASSERT_TRUE(f->edit("adoig", std::string("52345671000"), ui_)); // wrong check digit: warning
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Az adószám 1-8 poziciója hibás."});
    f->page_changed(2, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Cég neve\nEgyéni váll.adóazon.is kötelező.");
    EXPECT_EQ(f->current_page(), 0);
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");

    ASSERT_TRUE(f->edit("nev", std::string("Új név"), ui_));
    ASSERT_TRUE(f->edit("adoig", std::string("12345676242"), ui_));
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("OLD", "nev"), "Új név");
}

TEST_F(FirmFormTest, TheTaxNumberGoesInAsWrittenAndKeepsItsDigits) {
    auto f = open();
    const forms::Box* box = f->layout().find_box("adoig");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->mask.size(), std::string("12345676-2-41").size());
    ASSERT_TRUE(f->edit("adoig", std::string("12345676-2-41"), ui_));
    EXPECT_EQ(shown(*f, "adoig"), "12345676-2-41");
    ASSERT_TRUE(f->edit("adoig", std::string("12345676241"), ui_));
    EXPECT_EQ(shown(*f, "adoig"), "12345676-2-41");
    EXPECT_FALSE(f->edit("adoig", std::string("12345676-2-413"), ui_));
    EXPECT_EQ(ui_.last_text(), "Az adószám legfeljebb 11 számjegy.");
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("OLD", "adoig"), "12345676241");
}

TEST_F(FirmFormTest, MegsemDropsEveryBufferedChange) {
    auto f = open();
    ASSERT_TRUE(f->edit("nev", std::string("Más név"), ui_));
    f->press("c_megs", ui_);
    EXPECT_EQ(shown(*f, "nev"), "Régi Kft.");
    fill_new_firm(*f, "NEW");
    f->press("c_megs", ui_);
    EXPECT_EQ(f->current_code(), "OLD");
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("NEW", "nev"), "(none)");
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");
}

TEST_F(FirmFormTest, SoleTraderTaxIdKeepsTheFocusUntilItPasses) {
    auto f = open();
    EXPECT_FALSE(f->edit("adosz", std::string("8123456787"), ui_));
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: CDV probléma."});
    EXPECT_EQ(shown(*f, "adosz"), "8123456787");
    EXPECT_TRUE(f->edit("adosz", std::string("8123456786"), ui_));
}

TEST_F(FirmFormTest, AFirmWithCalculatedPayIsNotDeleted) {
    add_row("ber", "azon", "OLD000001      201703");
    auto f = open();
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "HIBA!: A cég nem törölhető,mert számfejtett adatai vannak."});
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");
}

TEST_F(FirmFormTest, AFirmWithTaxItemsOnlyIsRefusedWithTheirMonth) {
    add_row("havi", "azon", "OLD000001      201705");
    auto f = open();
    ui_.answer(true);
    f->press("c_torol", ui_);
    EXPECT_EQ(ui_.log().front().title, "Régi Kft.");
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: 201705 számfejtett adatai vannak."});
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");
}

TEST_F(FirmFormTest, DeletingAFirmLeavesNothingForALaterFirmOfTheSameCode) {
    add_firm("OTH", "Zöld Kft.");
    for (const char* t : {"fotorzs", "tstb", "tfeor", "hrtud", "mpd", "eltart", "egyedul", "opd",
                          "szabi", "atlag"}) {
        add_row(t, "azon", "OLD000001      ");
        add_row(t, "azon", "OTH000001      ");
    }
    add_row("fotorzs", "azon", "OLD000002      ");
    for (const char* t : {"levonas", "levbont", "csktaj", "tavol", "potlek", "tkieg", "cimlet"}) {
        add_row(t, "azon", "OLD000001      201703");
        add_row(t, "azon", "OTH000001      201703");
    }
    for (const char* t : {"khelykod", "gyhely", "fizhkod"}) {
        add_row(t, "cazon", "OLD");
        add_row(t, "cazon", "OTH");
    }
    {
        Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("cazon", "OLD");
        h.replace("cegnev", "Régi Kft.");
    }

    auto f = open();
    ui_.answer(true).answer(true);
    f->press("c_torol", ui_);
    ASSERT_EQ(ui_.log().size(), 3u);
    EXPECT_EQ(ui_.log()[1].title, "FIGYELEM!!!");
    EXPECT_TRUE(text::starts_with(ui_.log()[1].text, "OLD Régi Kft.\nA DOLGOZÓK SZÁMA=2\n"));
    EXPECT_TRUE(text::starts_with(ui_.last_text(), "Törölt dolgozók száma=2\n"));
    EXPECT_TRUE(f->close_requested());

    for (const char* t : {"fotorzs", "tstb",  "tfeor",  "hrtud",    "mpd",     "eltart", "egyedul",
                          "opd",     "szabi", "atlag",  "levonas",  "levbont", "csktaj", "tavol",
                          "potlek",  "tkieg", "cimlet", "khelykod", "gyhely",  "fizhkod"})
        EXPECT_EQ(count(t), 1) << t; // the other firm's row
    EXPECT_EQ(stored("OLD", "nev"), "(none)");
    EXPECT_EQ(stored("OTH", "nev"), "Zöld Kft.");
    Cursor h = db_->cursor("hvez");
    h.go_top();
    EXPECT_EQ(h.str("cazon"), "   ");
    EXPECT_TRUE(text::is_blank(h.str("cegnev")));

    ui_.clear();
    auto again = open();
    fill_new_firm(*again, "OLD");
    again->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(count("fotorzs"), 1);
    EXPECT_EQ(count("khelykod"), 2);
    EXPECT_EQ(count("gyhely"), 3);
    EXPECT_EQ(count("fizhkod"), 2);
}

TEST_F(FirmFormTest, NoAnswerKeepsTheFirm) {
    auto f = open();
    ui_.answer(true).answer(false);
    f->press("c_torol", ui_);
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");
    EXPECT_FALSE(f->close_requested());
}

TEST_F(FirmFormTest, SwitchToAutomaticNumbersIsStoredAtOnce) {
    add_row("fotorzs", "azon", "OLD000123      ");
    add_row("fotorzs", "azon", "OLD000045      ");
    auto f = open();
    ASSERT_TRUE(f->edit("nev", std::string("Függő név"), ui_));
    ui_.answer(true);
    f->edit("autoazon", true, ui_);
    EXPECT_EQ(stored("OLD", "azonmx"), "123");
    EXPECT_EQ(ui_.last_text(), "Automatikus azonositóra átállás megtörtént");
    EXPECT_EQ(f->value("autoazon"), store::Value(true));
    f->press("c_megs", ui_);
    EXPECT_EQ(stored("OLD", "azonmx"), "123");
    EXPECT_EQ(stored("OLD", "nev"), "Régi Kft.");

    ui_.answer(true);
    f->edit("autoazon", false, ui_);
    EXPECT_EQ(stored("OLD", "azonmx"), "0");
    EXPECT_EQ(ui_.last_text(), "A továbbiakban Önnek kell megadni a belépő dolgozók azonositóját.");
}

TEST_F(FirmFormTest, SwitchToAutomaticNumbers) {
    struct Case {
        std::vector<const char*> keys;
        const char* azonmx;
        const char* message; // "" for none
    } cases[] = {
        {{}, "-1", ""},
        {{"OLD000001      ", "OLDKISS        "},
         "0",
         "Nem lehet automatikus azonositó\nmegadására átállni,mert nem numerikus\nPld:KISS"},
    };
    for (const auto& c : cases) {
        for (Cursor e = db_->cursor("fotorzs"); e.go_top(), !e.eof();)
            e.del();
        for (const char* k : c.keys)
            add_row("fotorzs", "azon", k);
        ui_.clear();
        auto f = open();
        ui_.answer(true);
        f->edit("autoazon", true, ui_);
        EXPECT_EQ(stored("OLD", "azonmx"), c.azonmx);
        EXPECT_EQ(ui_.messages().size(), std::string(c.message).empty() ? 0u : 1u);
        if (*c.message) {
            EXPECT_EQ(ui_.last_text(), c.message);
        }
        Cursor r = db_->cursor("ceg");
        r.go_top();
        r.replace("azonmx", 0);
    }
}

TEST_F(FirmFormTest, ClosingMarkIsStoredByOkAndDroppedByMegsem) {
    add_row("ber", "azon", "OLD000001      201705");
    auto f = open();
    f->edit("havizar", true, ui_);
    EXPECT_EQ(shown(*f, "ndat"), "201704");
    EXPECT_EQ(stored("OLD", "ndat"), "");
    f->press("c_megs", ui_);
    EXPECT_EQ(f->value("havizar"), store::Value(false));
    f->edit("havizar", true, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("OLD", "ndat"), "201704");
    f->edit("havizar", false, ui_);
    f->press("c_ok", ui_);
    EXPECT_EQ(stored("OLD", "ndat"), "");
}

} // namespace

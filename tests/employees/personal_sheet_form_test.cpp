#include "employees/personal_sheet_form.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "employees/dependants_fixture.h"
#include "platform/expr/scope.h"
#include "platform/report/definition.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/report/text_output.h"

namespace dax::employees {
namespace {

using testing::SatelliteData;
namespace store = platform::store;

class PersonalSheet : public SatelliteData {
protected:
    PersonalSheet() {
        const std::string photo =
            "/home/iroda/Fényképek/dolgozók/2017/kovacs_peter_igazolvanykep.bmp";
        emp_ =
            add_employee("1", "Kovács", "Péter", {{"kilepmod", std::string("2")}, {"foto", photo}});
        photo_ = photo;
        add("tstb", {{"azon", emp_}, {"emod", std::string("3")}});
        add("emod", {{"kod", std::string("2")}, {"megn", std::string("Felmondás")}});
        add("emod", {{"kod", std::string("3")}, {"megn", std::string("Közös megegyezés")}});
        create_sa(*db_, app_.workstation);
    }
    store::Cursor sheet() {
        tkar(*db_, app_.workstation, "ABC", emp_);
        store::Cursor c = db_->cursor("WGEP1SA");
        c.go_bottom();
        return c;
    }
    std::string s(store::Cursor& c, const char* f) { return text::trim_right(c.str(f)); }

    std::string emp_, photo_;
};

TEST_F(PersonalSheet, WithoutAMonthRecordTheFlagsAndTextsTakeTheirOtherForm) {
    auto c = sheet();
    EXPECT_EQ(s(c, "adolev"), "Adójóv.nem jogosult");
    EXPECT_EQ(s(c, "bizt"), "Nem biztositott");
    for (const char* flag : {"sztag", "rokkant", "kell4", "munjark"})
        EXPECT_EQ(s(c, flag), "N") << flag;
    // the leaving mode and the previous employment's ending each by its own code
    EXPECT_EQ(s(c, "kilepmod"), "Felmondás");
    EXPECT_EQ(s(c, "emod"), "Közös megegyezés");
    // the photo keeps its whole path
    EXPECT_EQ(s(c, "foto"), photo_);
}

TEST_F(PersonalSheet, TextsOfTheLatestMonthRecord) {
    struct Case {
        int adolev, bizt;
        const char* adolev_text;
        const char* bizt_text;
    } cases[] = {{1, 1, "Adójóv. jogosult", "Biztositott"},
                 {2, 2, "Adójóv.nem jogosult", "Nem biztositott"},
                 {3, 3, "Idegenként adózik", "Kieg.tevékenység"}};
    add("tkieg", {{"azon", emp_ + "201701"}, {"adolev", Decimal(1)}});
    const auto latest = add("tkieg", {{"azon", emp_ + "201704"}, {"sztag", true}});
    for (const auto& k : cases) {
        auto t = at("tkieg", latest);
        t.replace("adolev", Decimal(k.adolev));
        t.replace("bizt", Decimal(k.bizt));
        auto c = sheet();
        EXPECT_EQ(s(c, "adolev"), k.adolev_text);
        EXPECT_EQ(s(c, "bizt"), k.bizt_text);
        EXPECT_EQ(s(c, "sztag"), "I");
    }
}

TEST_F(PersonalSheet, FiveDependantsAndThreeQualificationsAreShown) {
    for (int i = 1; i <= 6; ++i)
        add("eltart", {{"azon", emp_},
                       {"csnev", std::string("Kovács")},
                       {"utnev1", "Gyerek" + std::to_string(i)},
                       {"adosz", std::string("8123456786")},
                       {"szh", std::string("Pécs")},
                       {"szido", Date(2010, 1, i)},
                       {"acsnev", std::string("Tóth")},
                       {"aunev1", std::string("Ilona")}});
    add("szkkod", {{"kod", std::string("S1")}, {"megn", std::string("Lakatos")}});
    for (int y : {2001, 2002, 2003, 2004})
        add("szakkep", {{"azon", emp_}, {"szkkod", std::string("S1")}, {"szkev", Decimal(y)}});
    auto c = sheet();
    EXPECT_EQ(s(c, "eltart1"), "Adószám: 8123456786  Kovács Gyerek1 Pécs 2010.01.01 Tóth Ilona");
    EXPECT_EQ(s(c, "eltart5"), "Adószám: 8123456786  Kovács Gyerek5 Pécs 2010.01.05 Tóth Ilona");
    EXPECT_EQ(s(c, "szkkod1"), "Lakatos 2001");
    EXPECT_EQ(s(c, "szkkod3"), "Lakatos 2003");
    EXPECT_EQ(db_->def("WGEP1SA").field("eltart6"), nullptr);
    EXPECT_EQ(db_->def("WGEP1SA").field("szkkod4"), nullptr);
}

TEST_F(PersonalSheet, TheFormPrintsTheRangeOrRefusesIt) {
    add_employee("2", "Zsák", "Ede");
    PersonalSheetForm form(app_);
    auto host = std::make_unique<forms::ScriptedLstHost>();
    auto* h = host.get();
    form.set_report_host(std::move(host));
    ASSERT_TRUE(form.open(ui_));
    form.grid_select("dolgozok", 1, ui_);
    form.grid_select("dolgozok", 0, ui_);
    form.press("c_info", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    form.press("c_megs", ui_);
    form.grid_select("dolgozok", 0, ui_);
    form.grid_select("dolgozok", 1, ui_);
    h->press("preview");
    form.press("c_info", ui_);
    EXPECT_EQ(h->opened(), std::vector<std::string>{"tkar"});
    ASSERT_EQ(h->outputs().size(), 1u);
    EXPECT_EQ(h->outputs()[0].pages, 2);
}

// The printed sheet: a district of Budapest whole, floor and door with their words, nothing
// for an empty date or a missing school, the weekly hours beside their caption.
TEST_F(PersonalSheet, ThePrintedSheetReadsAsTheEmployeeFormShowsIt) {
    auto f = at("fotorzs", 1);
    f.replace("airsz", std::string("1134"));
    f.replace("avaros", std::string("Budapest"));
    f.replace("ker", std::string("XIII"));
    f.replace("autca", std::string("Váci"));
    f.replace("kozter", std::string("út"));
    f.replace("hazszam", std::string("10."));
    f.replace("emelet", std::string("3"));
    f.replace("ajto", std::string("12"));
    auto ts = db_->cursor("tstb");
    ts.go_top();
    ts.replace("liskod", std::string("0"));
    add("tkieg", {{"azon", emp_ + "201701"}, {"hetiido", Decimal(40)}});
    auto c = sheet();
    EXPECT_EQ(s(c, "ker"), "XIII");
    EXPECT_EQ(s(c, "liskod"), "");
    const auto def =
        platform::report::load_report(std::filesystem::path(DAX_SOURCE_DIR) / "reports", "tkar");
    platform::report::CursorSource rows(c);
    platform::expr::MapScope context;
    const std::string page =
        platform::report::render_text(platform::report::layout(def, rows, context));
    EXPECT_NE(page.find("1134 Budapest XIII, Váci út 10.  Emelet: 3  Ajtó: 12"), std::string::npos)
        << page;
    EXPECT_EQ(page.find(" .  ."), std::string::npos) << page;
    EXPECT_EQ(page.find("Iskola:  0"), std::string::npos) << page;
    // The weekly hours stand beside their caption, not at the page's right edge.
    const std::size_t heti = page.find("Heti munkaid");
    ASSERT_NE(heti, std::string::npos);
    const std::size_t hours = page.find("40", heti);
    ASSERT_NE(hours, std::string::npos);
    EXPECT_LE(hours - heti, std::string("Heti munkaidő: ").size()) << page;
}

// What the employee form stores prints in full: names of codes as long as the code tables hold
// them, the code itself where a table has no name for it, the citizenship by either of its two
// codes, the account of the employee's record, and the insurance title while no month record
// has set the insurance.
TEST_F(PersonalSheet, StoredDataPrintsInFull) {
    // a new firm's paying place, which the employee form stores as "1"
    add("fizhkod", {{"cazon", std::string("ABC")},
                    {"kod", std::string(" 1")},
                    {"megn", std::string("Pénztár")}});
    add("fogjel",
        {{"kod", std::string("T")}, {"megn", std::string("Teljes munkaidős munkaviszony")}});
    add("oepb", {{"kod", std::string("1101")}, {"megn", std::string("Munkaviszony")}});
    auto f = at("fotorzs", 1);
    f.replace("fh", std::string("1"));
    f.replace("fogjel1", std::string("T"));
    f.replace("bank", std::string("11773016-11111018"));
    auto ts = db_->cursor("tstb");
    ts.go_top();
    ts.replace("allamp", std::string("HU"));
    ts.replace("allampe", std::string("HUN"));
    ts.replace("oepjog", std::string("1101"));
    add("tfeor", {{"azon", emp_}, {"datum", Date(2017, 1, 2)}, {"khely", std::string("1210")}});
    auto c = sheet();
    EXPECT_EQ(s(c, "fh"), "Pénztár");
    EXPECT_EQ(s(c, "khely"), "1210");
    EXPECT_EQ(s(c, "fogjel"), "Teljes munkaidős munkaviszony");
    EXPECT_EQ(s(c, "apeho"), "HU");
    EXPECT_EQ(s(c, "levbank"), "11773016-11111018");
    EXPECT_EQ(s(c, "bizt"), "1101 Munkaviszony");

    add("apeho", {{"kod", std::string("HUN")}, {"megn", std::string("Magyarország")}});
    add("khelykod", {{"cazon", std::string("ABC")},
                     {"kod", std::string("1210")},
                     {"megn", std::string("Iroda")}});
    add("levonas", {{"azon", emp_ + "201705"},
                    {"kod", std::string("99")},
                    {"levbank", std::string("10700024-12345678")}});
    add("tkieg", {{"azon", emp_ + "201705"}, {"bizt", Decimal(4)}});
    c = sheet();
    EXPECT_EQ(s(c, "apeho"), "Magyarország");
    EXPECT_EQ(s(c, "khely"), "Iroda");
    EXPECT_EQ(s(c, "levbank"), "10700024-12345678");
    EXPECT_EQ(s(c, "bizt"), "Nem biztositott");
}

} // namespace
} // namespace dax::employees

// The year-end contribution and EKHO certificates: one row per tax number of the range, the
// EKHO months split by group and rate band, and the rows without data left out.
#include "certificates/year_end_certificates.h"

#include <gtest/gtest.h>

#include "certificates/year_end_certificates_form.h"
#include "certificates_fixture.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;

class YearEndTest : public testing::CertificateData {
public:
    YearEndTest() {
        auto host = std::make_unique<forms::ScriptedLstHost>();
        host_ = host.get();
        form_.set_report_host(std::move(host));
    }
    void open() { ASSERT_TRUE(form_.open(ui_)); }
    // Runs the mode over the rows `from` to `to` of the list (-1: the last).
    void run(bool ekho, int from = 0, int to = -1) {
        form_.edit("mod", std::string(ekho ? "EKHO" : "JAR"), ui_);
        form_.press("c_megs", ui_);
        form_.grid_select("dolgozok", from, ui_);
        form_.grid_select("dolgozok", to < 0 ? form_.grid_rows("dolgozok") - 1 : to, ui_);
        form_.press("c_ok", ui_);
    }
    std::vector<store::Cursor> rows(const std::string& code) {
        std::vector<store::Cursor> out;
        store::Cursor c = db_->cursor("WGEP1" + code);
        c.set_order("rmez");
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor("WGEP1" + code));
            out.back().go(c.recno());
        }
        return out;
    }
    void ekho_month(const std::string& azon, int m, const char* alkmin, long base, long ft,
                    int ekhomax = 1) {
        pay(azon, m,
            {{"alkmin", std::string(alkmin)},
             {"ekhoalap", Decimal(base)},
             {"ekhoft", Decimal(ft)}});
        add("tkieg", {{"azon", month(azon, m)}, {"ekhomax", Decimal(ekhomax)}});
    }

    YearEndCertificatesForm form_{app_};
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST(EkhoMonthStep, RateBandsAndGroups) {
    // ber stands on a month of its own in each case; the settings say the limit.
    struct Case {
        const char* alkmin;
        long base, ft;
        int group;             // 0, 1, 2
        char field;            // 'b' or 'd' for the base
        long base_in, ekho_in; // what the b/c or d/e pair receives
    } cases[] = {
        {"20", 10000, 1110, 0, 'd', 10000, 1110}, // 11.1 %
        {"20", 10000, 1120, 0, 'b', 10000, 1500}, // exactly 11.2 %: 15 % of the base
        {"41", 10000, 1300, 2, 'b', 10000, 1500}, // 13 % in group 3
        {"20", 10000, 1400, 0, 'b', 10000, 1400}, // exactly 14 %: what was deducted
        {"15", 10000, 1500, 1, 'b', 10000, 1500},
        {"15", 10000, 0, 1, 'd', 10000, 0}, // nothing deducted: a base at 11.1 %
    };
    dax::testing::TempDir data{"dax17w"}, work{"work"};
    forms::AppContext app;
    auto db = dax::testing::open_new_data_dir(app, data.path(), work.path());
    for (const Case& c : cases) {
        store::Cursor ber = db->cursor("ber");
        ber.append({{"azon", std::string("001")},
                    {"alkmin", std::string(c.alkmin)},
                    {"ekhoalap", Decimal(c.base)},
                    {"ekhoft", Decimal(c.ft)}});
        EkhoAmounts a;
        add_ekho_month(a, ber, nullptr);
        for (int g = 0; g < 3; ++g) {
            const bool here = g == c.group;
            EXPECT_EQ(a.b[g], Decimal(here && c.field == 'b' ? c.base_in : 0)) << c.ft;
            EXPECT_EQ(a.c[g], Decimal(here && c.field == 'b' ? c.ekho_in : 0)) << c.ft;
            EXPECT_EQ(a.d[g], Decimal(here && c.field == 'd' ? c.base_in : 0)) << c.ft;
            EXPECT_EQ(a.e[g], Decimal(here && c.field == 'd' ? c.ekho_in : 0)) << c.ft;
        }
        EXPECT_EQ(a.jogho, c.group == 0 ? 1 : 0);
        EXPECT_EQ(a.has_data(), c.ft != 0);
    }
}

TEST_F(YearEndTest, EkhoRowPerTaxNumberOfTheRange) {
    const std::string a = employee("Adam", "Anna", {{"adosz", std::string("8111111111")}});
    const std::string b = employee("Biro", "Bela", {{"adosz", std::string("8111111111")}});
    const std::string c = employee("Cser", "Csaba", {{"adosz", std::string("8222222222")}});
    const std::string z = employee("Zold", "Zoe", {{"adosz", std::string("8222222222")}});
    const std::string n1 = employee("Deak", "Dora", {{"adosz", std::string()}});
    const std::string n2 = employee("Deak", "Dani", {{"adosz", std::string()}});
    add("tfeor", {{"azon", a}, {"datum", Date(2016, 1, 1)}, {"feorsz", std::string("1111")}});
    add("tfeor", {{"azon", a}, {"datum", Date(2017, 1, 1)}, {"feorsz", std::string("2222")}});
    ekho_month(a, 1, "20", 10000, 1500, 1);
    ekho_month(b, 2, "20", 10000, 1500, 2);
    ekho_month(b, 3, "20", 0, 0, 0); // no EKHO base: no limit mark taken
    ekho_month(c, 1, "15", 10000, 1110);
    ekho_month(z, 1, "15", 99999, 15000); // outside the range: not read
    ekho_month(n1, 1, "20", 10000, 1500);
    ekho_month(n2, 1, "20", 20000, 3000);
    open();
    run(true, 0, 4); // Adam to Deak Dora
    const auto r = rows("I07");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(text::trim(r[0].str("dnev")), "Adam Anna");
    EXPECT_EQ(r[0].str("feorsz"), "2222");
    EXPECT_EQ(r[0].num("ekho1b"), Decimal(20000));
    EXPECT_EQ(r[0].num("ekho1c"), Decimal(3000));
    EXPECT_EQ(r[0].str("ekhomax"), "2");
    EXPECT_EQ(r[0].num("jogho"), Decimal(2));
    EXPECT_EQ(r[1].num("ekho2d"), Decimal(10000)); // Cser alone, Zold not read
    EXPECT_EQ(r[1].num("ekho2e"), Decimal(1110));
    // Two people without a tax number: two rows.
    EXPECT_EQ(r[2].num("ekho1b") + r[3].num("ekho1b"), Decimal(30000));
    EXPECT_TRUE(form_.state("c_info").enabled);
    host_->press("preview");
    form_.press("c_info", ui_);
    EXPECT_EQ(host_->opened(), std::vector<std::string>{"ig07b"});
    ASSERT_EQ(host_->outputs().size(), 1u);
    EXPECT_EQ(host_->outputs()[0].pages, 4); // a certificate per person
    // The other mode prints its own (empty) table.
    form_.edit("mod", std::string("JAR"), ui_);
    form_.press("c_info", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"ig07b", "mu3ig"}));
}

TEST_F(YearEndTest, RowsWithoutDataAreLeftOut) {
    const std::string a = employee("Adam", "Anna");
    const std::string b = employee("Biro", "Bela", {{"adosz", std::string("8999999999")}});
    const std::string c = employee("Cser", "Csaba", {{"adosz", std::string("8777777777")}});
    ekho_month(a, 1, "20", 10000, 0); // a base with nothing deducted
    // Contribution mode: only bases, allowance, kidft and munjar do not make data.
    pay(b, 1,
        {{"tbalap", Decimal(1000)},
         {"tb3alap", Decimal(1000)},
         {"eg11alap", Decimal(1000)},
         {"kidft", Decimal(10)},
         {"munjar", Decimal(15)}});
    tax(b, 1, {{"nemfiz4", Decimal(40)}});
    pay(c, 1, {{"tbalap", Decimal(1000)}, {"tb3ft", Decimal(40)}, {"tb2ft", Decimal(30)}});
    pay(c, 2, {{"tbalap", Decimal(1000)}, {"tb3ft", Decimal(40)}});
    open();
    run(true);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: Nincs a kiválasztott szempontok szerint "
                                       "értékelhető adat."});
    EXPECT_FALSE(form_.state("c_info").enabled);
    EXPECT_TRUE(rows("I07").empty());
    run(false);
    const auto r = rows("I3");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].str("adosz"), "8777777777 ");
    EXPECT_EQ(r[0].num("tb3ft"), Decimal(80));
    EXPECT_EQ(r[0].num("tb2alap"), Decimal(1000)); // the year-end base: 30 / 3 %
    EXPECT_TRUE(form_.state("c_info").enabled);
    // A refused range empties both tables and leaves "Inform." as it was.
    form_.press("c_megs", ui_);
    form_.grid_select("dolgozok", 2, ui_);
    form_.grid_select("dolgozok", 0, ui_);
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages().back(), "HIBA: Hibás választás.");
    EXPECT_TRUE(rows("I3").empty());
    EXPECT_TRUE(rows("I07").empty());
    EXPECT_TRUE(form_.state("c_info").enabled);
}

TEST_F(YearEndTest, TheLeaversEkhoFormBuildsAndPrints) {
    const std::string a = employee("Adam", "Anna");
    ekho_month(a, 1, "20", 10000, 1500);
    EkhoCertificateForm form(app_);
    auto host = std::make_unique<forms::ScriptedLstHost>();
    forms::ScriptedLstHost* h = host.get();
    form.set_report_host(std::move(host));
    ASSERT_TRUE(form.open(ui_));
    EXPECT_FALSE(form.layout().frame_closable);
    form.grid_select("dolgozok", 0, ui_);
    form.grid_select("dolgozok", 0, ui_);
    h->press("preview");
    form.press("c_info", ui_);
    EXPECT_EQ(h->opened(), std::vector<std::string>{"ekhoig"});
    ASSERT_EQ(h->outputs().size(), 1u);
    EXPECT_EQ(h->outputs()[0].pages, 1);
}

} // namespace
} // namespace dax::certificates

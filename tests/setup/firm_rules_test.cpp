#include "setup/firm_rules.h"

#include <gtest/gtest.h>

#include "core/text.h"
#include "setup_fixture.h"

namespace {

using namespace dax;
using namespace dax::setup;

TEST(NewFirmCode, RefusalsInTheirOrder) {
    struct Case {
        const char* code;
        const char* refusal; // nullptr: accepted
    } cases[] = {
        {"AB", "Uj cégnél az azonositó három jegyű legyen!"},
        {"ABCD", "Uj cégnél az azonositó három jegyű legyen!"},
        {"", "Uj cégnél az azonositó három jegyű legyen!"},
        {"OLD", "Már van ilyen azonositó a cégek között."},
        {"A1B", "1 karakter nem elfogadható.\nAz azonositó három nagybetű (A-Z) legyen!"},
        {"1-É", "1, -, É karakter nem elfogadható.\nAz azonositó három nagybetű (A-Z) legyen!"},
        {"001", "0, 1 karakter nem elfogadható.\nAz azonositó három nagybetű (A-Z) legyen!"},
        {"ABC", nullptr},
    };
    auto exists = [](std::string_view c) { return c == "OLD"; };
    for (const auto& c : cases) {
        const auto r = new_code_refusal(c.code, exists);
        if (c.refusal)
            EXPECT_EQ(r.value_or("(accepted)"), c.refusal) << c.code;
        else
            EXPECT_FALSE(r) << c.code;
    }
}

TEST(SoleTraderTaxId, BlankOrValidOnly) {
    // The check digit itself is the core's (its table of cases is there); a sole trader's id
    // may be left blank but not marked as unchecked.
    EXPECT_TRUE(adosz_cdv("8123456786"));
    EXPECT_FALSE(adosz_cdv("8123456787"));
    EXPECT_TRUE(adosz_cdv("  "));
    EXPECT_FALSE(adosz_cdv("X123456786"));
}

TEST(MandatoryFields, ListedInOrderAndTheSoleTraderLine) {
    EXPECT_EQ(missing_firm_fields({"", "", "", "", "", ""}),
              (std::vector<std::string>{"Cég neve", "Ir.szám", "Város", "Utca", "Adószám"}));
    for (const char* adoig : {"40000000000", "70000000000"})
        EXPECT_EQ(missing_firm_fields({"N", "1", "V", "U", adoig, ""}),
                  std::vector<std::string>{"Egyéni váll.adóazon.is kötelező."});
    for (const char* adoig : {"30000000000", "80000000000"})
        EXPECT_TRUE(missing_firm_fields({"N", "1", "V", "U", adoig, ""}).empty());
}

TEST(AutomaticNumbering, HighestPersonNumberOrRefusal) {
    EXPECT_EQ(auto_numbering({"ABC000045      ", "ABC000123      "}).azonmx, Decimal(123));
    EXPECT_EQ(auto_numbering({}).azonmx, Decimal(-1));
    const auto letters = auto_numbering({"ABC000045      ", "ABCKOVACS      "});
    EXPECT_TRUE(letters.refused());
    EXPECT_EQ(letters.refused_by, "KOVACS");
    EXPECT_TRUE(auto_numbering({"ABC000000      "}).refused());
}

class FirmData : public dax::setup::testing::DataDir {
protected:
    void calculated(const char* month) {
        add_row("ber", "azon", std::string("ABC000001      ") + month);
    }
};

TEST_F(FirmData, MonthBeforeTheLatestCalculatedMonth) {
    calculated("201701");
    calculated("201705");
    calculated("201703");
    add_row("ber", "azon", "XYZ000001      201709"); // another firm
    EXPECT_EQ(closing_mark(*db_, "ABC", Date(2017, 6, 30)), "201704");
}

TEST_F(FirmData, OnlyJanuaryOrNothingGivesDecemberBefore) {
    EXPECT_EQ(closing_mark(*db_, "ABC", Date(2017, 6, 30)), "201612");
    calculated("201701");
    EXPECT_EQ(closing_mark(*db_, "ABC", Date(2017, 6, 30)), "201612");
}

TEST_F(FirmData, SeedCodesOnlyWhereMissing) {
    add_row("khelykod", "cazon", "ABC");
    {
        auto k = db_->cursor("khelykod");
        k.go_top();
        k.replace("kod", "5411");
    }
    add_seed_codes(*db_, "ABC");
    add_seed_codes(*db_, "ABC");
    EXPECT_EQ(count("khelykod"), 1);
    EXPECT_EQ(count("gyhely"), 2);
    auto f = db_->cursor("fizhkod");
    f.go_top();
    EXPECT_EQ(f.str("kod"), " 1    ");
    EXPECT_EQ(dax::text::trim_right(f.str("megn")), "Pénztár");
}

} // namespace

// The upgrade at every start: a stamped or new data directory gets only the forced rates, an
// older one its columns, the version steps once and the notice.
#include <gtest/gtest.h>

#include <map>

#include "schema/version_steps.h"
#include "upgrade_fixture.h"

namespace {

using dax::Date;
using dax::Decimal;
using dax::text::pad_right;
using Fixture = dax::testing::UpgradeFixture;
namespace store = dax::platform::store;

// Nine characters, the firm code 001 and a six-digit number, padded to 15. The padding matters
// because the month records append their month to this key: k_emp1 + "201701" must have the month
// at characters 16 to 21.
const std::string k_emp1 = pad_right("001000001", 15);
const std::string k_emp2 = pad_right("001000002", 15);

class Upgrade : public Fixture {};

// The values are first moved away from what a new directory holds. The two rates must come back to
// 0.22 and 0.11 while unnep, the old arf15 row and the absent ktorol.txt show that the version
// steps did not run at all.
TEST_F(Upgrade, AStampedDirectoryGetsOnlyTheRatesAndNoNotice) {
    {
        auto db = open();
        auto k = db->cursor("kkonst");
        k.go_top();
        k.replace("k19", Decimal::parse("0.27"));
        k.replace("k18", Decimal::parse("0.14"));
        k.replace("unnep", "%170101");
    }
    add("arf15", {{"evho", std::string("201501")}}); // a version step would take it away
    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(kkonst("k19"), "0.22");
    EXPECT_EQ(kkonst("k18"), "0.11");
    EXPECT_EQ(kkonst("unnep"), "%170101");
    EXPECT_EQ(rows("arf15", {"evho"}), std::vector<std::string>{"201501"});
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "ktorol.txt"));
}

TEST_F(Upgrade, AnOlderStampRunsTheStepsOnceAndShowsTheNotice) {
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    // Fatal, because the next check reads messages()[0], which must exist.
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0], "KÖZLEMÉNY: A program módositást hajtott végre az adatbázisban.\n"
                                 "A verzió száma: dax171235");
    EXPECT_EQ(kkonst("version1"), "dax171235");
    EXPECT_EQ(kkonst("unnep"), dax::schema::k_unnep_2017);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "ktorol.txt"));
    // Without this the notice of the first run would still be in the log. The second run has
    // nothing to say, as the first one wrote the new stamp.
    ui_.clear();
    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(Upgrade, Arf15KeepsDecember2016OnAndGetsTheMissingMonthsOf2017) {
    {
        auto db = open();
        auto c = db->cursor("arf15");
        // Twelve months of 2016 and five of 2017 make 17 rows. The amount is 300 plus the month,
        // so a kept row can be told from one the upgrade adds with 0: 201612 carries 312.
        for (int y = 2016; y <= 2017; ++y)
            for (int m = 1; m <= 12 && (y == 2016 || m <= 5); ++m) {
                c.append_blank();
                c.replace("evho", std::to_string(y) + (m < 10 ? "0" : "") + std::to_string(m));
                c.replace("arf", Decimal(300 + m));
            }
    }
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(
        rows("arf15", {"evho", "arf"}),
        (std::vector<std::string>{"201612|312", "201701|301", "201702|302", "201703|303",
                                  "201704|304", "201705|305", "201706|0", "201707|0", "201708|0",
                                  "201709|0", "201710|0", "201711|0", "201712|0"}));
    // Of the 17 rows 11 go and 7 come, which leaves 13. Rows merely marked deleted would still
    // count and give 24.
    EXPECT_EQ(reccount("arf15"), 13); // packed
}

// The year sits in a different place in each table: ev holds it alone, evho begins with it, and in
// csktaj it follows the 15 characters of the employee key. Each table gets a row of 2016 and one
// of 2017, and only the latter may stay visible.
TEST_F(Upgrade, RowsOfEarlierYearsGo) {
    add("szabi", {{"azon", k_emp1}, {"ev", std::string("2016")}});
    add("szabi", {{"azon", k_emp1}, {"ev", std::string("2017")}});
    add("cado", {{"cazon", std::string("001")}, {"evho", std::string("201612")}});
    add("cado", {{"cazon", std::string("001")}, {"evho", std::string("201701")}});
    add("csktaj", {{"azon", k_emp1 + "201612"}});
    add("csktaj", {{"azon", k_emp1 + "201703"}});
    add("ceg", {{"cazon", std::string("001")}, {"nev", std::string("Minta Kft.")}});
    // Wholly blank firm rows are dropped, one between filled rows and one at the end. A row with a
    // name but no code is not blank and stays.
    add("ceg", {});
    add("ceg", {{"nev", std::string("Név kód nélkül")}});
    add("ceg", {});
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    // szabi: marked deleted, not packed.
    EXPECT_EQ(rows("szabi", {"ev"}), std::vector<std::string>{"2017"});
    // Two records with one visible: the 2016 row is still in the table, whereas cado and csktaj
    // below are down to one record.
    EXPECT_EQ(reccount("szabi"), 2);
    EXPECT_EQ(rows("cado", {"evho"}), std::vector<std::string>{"201701"});
    EXPECT_EQ(reccount("cado"), 1);
    EXPECT_EQ(rows("csktaj", {"azon"}), std::vector<std::string>{k_emp1 + "201703"});
    EXPECT_EQ(reccount("csktaj"), 1);
    EXPECT_EQ(rows("ceg", {"cazon", "nev"}),
              (std::vector<std::string>{"001|Minta Kft.", "|Név kód nélkül"}));
    EXPECT_EQ(reccount("ceg"), 2);
}

TEST_F(Upgrade, MissingColumnsAreAddedAndFilled) {
    add("fotorzs", {{"azon", k_emp1}});
    add("fotorzs", {{"azon", k_emp2}});
    // March is added before February, so taking whichever record comes last in the table would
    // give the account ending in A. The check below wants the one ending in B, from the later
    // month.
    for (const auto& [month, bank] :
         std::vector<std::pair<std::string, std::string>>{{"201703", "B"}, {"201702", "A"}}) {
        add("levonas", {{"azon", k_emp1 + month},
                        {"levkod", Decimal(991)},
                        {"levbank", "11111111-2222222" + bank}});
    }
    // This employee's account stands on a row with levkod 100 instead of 991, so it must not be
    // taken over: the bank of the second employee is expected to stay empty.
    add("levonas", {{"azon", k_emp2 + "201701"},
                    {"levkod", Decimal(100)},
                    {"levbank", std::string("33333333-44444444")}});
    add("ceg", {{"cazon", std::string("001")}, {"nev", std::string("Minta")}});
    add("ceg", {{"cazon", std::string("002")}, {"nev", std::string("Másik")}});
    drop_field("fotorzs", "bank");
    drop_field("levkod", "wk1");
    drop_field("kkonst", "rehab");
    drop_field("ceg", "tjutkeret");
    // The old-classification occupation code came with the insured-person registration.
    add("tfeor", {{"azon", k_emp1}, {"feorsz", std::string("2511")}});
    drop_field("tfeor", "rfeor");
    {
        // kepez was a logical field in earlier versions.
        auto db = open();
        store::TableDef def = db->def("ceg");
        // The position is kept as an index because it is used twice, to erase from the copy and to
        // put the logical field back in the same place in def. An iterator into def could not be
        // used on the copy.
        auto at = std::find_if(def.fields.begin(), def.fields.end(),
                               [](const auto& f) { return f.name == "kepez"; });
        const auto index = at - def.fields.begin();
        store::TableDef without = def;
        without.fields.erase(without.fields.begin() + index);
        // The column goes out in one restructure and comes back in the next, so no numeric value
        // has to be turned into a logical one. The firms therefore start with an empty kepez, and
        // the upgrade must leave 3 in it.
        db->restructure("ceg", without);
        def.fields[static_cast<std::size_t>(index)] = store::L("kepez");
        db->restructure("ceg", def);
    }
    {
        // A narrower firm name.
        auto db = open();
        // The same call that widens is given a smaller width here; the upgrade has to bring the
        // column back to 50.
        db->widen_column("ceg", store::C("nev", 30));
    }
    ASSERT_TRUE(upgrade()); // the stamp is this version's: only the columns are due
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(rows("fotorzs", {"bank"}), (std::vector<std::string>{"11111111-2222222B", ""}));
    auto db = open(false);
    const auto& levkod = db->def("levkod");
    // Fatal, since the next line reads through the pointer and field() gives null for a column
    // that is not there.
    ASSERT_NE(levkod.field("wk1"), nullptr);
    EXPECT_EQ(levkod.field("wk1")->width, 10);
    const auto& ceg = db->def("ceg");
    EXPECT_EQ(ceg.field("kepez")->type, store::FieldType::Numeric);
    EXPECT_EQ(ceg.field("kepez")->width, 1);
    EXPECT_EQ(ceg.field("nev")->width, 50);
    // The handle is let go before rows() opens one of its own; the definitions read above are not
    // used after this.
    db.reset();
    // Both added or converted columns are filled in every firm row, kepez with 3 and tjutkeret
    // with 1, while the occupation code column further down comes back blank.
    EXPECT_EQ(rows("ceg", {"cazon", "kepez", "tjutkeret"}),
              (std::vector<std::string>{"001|3|1", "002|3|1"}));
    EXPECT_EQ(kkonst("rehab"), "T");
    EXPECT_EQ(rows("tfeor", {"feorsz", "rfeor"}), (std::vector<std::string>{"2511|"}));
}

TEST_F(Upgrade, PostingLineNamesWidenToTakeTheirTaxKindTail) {
    add("flds", {{"cazon", std::string("   ")},
                 {"sorsz", std::string("010")},
                 {"megn", std::string("Munkabér")},
                 {"tfk", std::string("5411")}});
    {
        // The line names of earlier versions were 40 characters.
        auto db = open();
        store::TableDef def = db->def("flds");
        store::TableDef without = def;
        std::erase_if(without.fields, [](const auto& f) { return f.name == "megn"; });
        // The tag of the same name is taken out together with the column. Both return with the
        // second restructure, since def still holds them and only its width is changed.
        std::erase_if(without.tags, [](const auto& t) { return t.name == "megn"; });
        db->restructure("flds", without);
        for (auto& f : def.fields)
            if (f.name == "megn") f.width = 40;
        db->restructure("flds", def);
        store::Cursor c = db->cursor("flds");
        c.go_top();
        // The text written by add() was lost when the column was taken out, so it is written again
        // into the 40-character column. The upgrade must carry it over to the 41-character one.
        c.replace("megn", "Munkabér");
    }
    ASSERT_TRUE(upgrade());
    auto db = open(false);
    EXPECT_EQ(db->def("flds").field("megn")->width, 41);
    db.reset();
    EXPECT_EQ(rows("flds", {"sorsz", "megn", "tfk"}),
              std::vector<std::string>{"010|Munkabér|5411"});
}

TEST_F(Upgrade, AFieldOfAnUnknownOtherTypeStopsTheUpgradeUntouched) {
    {
        auto db = open();
        store::TableDef def = db->def("arf15");
        store::TableDef without = def;
        // Works only while arf is the last column of arf15: pop_back removes it here, and back()
        // below puts a character column in its place. The upgrade converts the logical kepez of an
        // earlier test but has to refuse this one.
        without.fields.pop_back();
        db->restructure("arf15", without);
        def.fields.back() = store::C("arf", 6);
        db->restructure("arf15", def);
    }
    stamp("dax161231");
    EXPECT_THROW(upgrade(), store::StoreError);
    // The old stamp is still there, so the run stopped before writing the new one, and a later
    // start would again see an older directory.
    EXPECT_EQ(kkonst("version1"), "dax161231");
}

TEST_F(Upgrade, AbsenceBasesAreConvertedOnce) {
    // Seventeen characters, so that a cut shows in the length. The tvx amounts repeat their column
    // numbers for the same reason: whichever are left afterwards can be read off directly.
    const std::string vas(17, '7');
    add("atlag", {{"azon", k_emp1},
                  {"vasterv", vas},
                  {"vasteny", vas},
                  {"tvx06", Decimal(6)},
                  {"tvx07", Decimal(7)},
                  {"tvx17", Decimal(17)}});
    {
        // Marker present: the table is left alone.
        auto db = open();
        auto k = db->cursor("kkonst");
        k.go_top();
        // A new directory carries the markers a and d, so this upgrade finds the conversion
        // already noted. The check keeps the first half of the test from passing for another
        // reason if the delivered markers change.
        ASSERT_EQ(dax::text::trim(k.str("modxx")), "ad");
    }
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows("atlag", {"vasterv", "tvx07", "tvx17"}),
              std::vector<std::string>{vas + "|7|17"});

    {
        auto db = open();
        auto k = db->cursor("kkonst");
        k.go_top();
        // Blanks in the first two places and b in the third: the conversion is no longer noted as
        // done. The run must put a and d back without losing b, which gives adb.
        k.replace("modxx", "  b");
    }
    // Needed again, because the upgrade above wrote the current version and the steps would
    // otherwise be skipped.
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    // After conversion the strings are cut from 17 characters to 6, and tvx06 keeps its value
    // while the checked columns from tvx07 on are 0.
    EXPECT_EQ(rows("atlag", {"vasterv", "vasteny", "tvx06", "tvx07", "tvx12", "tvx17"}),
              std::vector<std::string>{"777777|777777|6|0|0|0"});
    EXPECT_EQ(kkonst("modxx"), "adb"); // the other markers stay
}

// The employee form of earlier versions stored the paying place " 1" as "1"; the month records
// copied it. A district of XIII did not fit the dependants' two characters.
TEST_F(Upgrade, PlaceCodesTakeTheirTablesFormAndDistrictsWiden) {
    // The same place is stored as " 1" by firm 001 and as "1" by firm 002. An employee's code must
    // therefore be matched within the employee's own firm: 001000001 changes to " 1", 002000001
    // keeps "1".
    add("fizhkod", {{"cazon", std::string("001")}, {"kod", std::string(" 1")}});
    add("fizhkod", {{"cazon", std::string("002")}, {"kod", std::string("1")}});
    add("gyhely", {{"cazon", std::string("001")}, {"kod", std::string("1110")}});
    add("fotorzs", {{"azon", k_emp1}, {"fh", std::string("1")}, {"gyhely", std::string("1110")}});
    add("fotorzs", {{"azon", pad_right("002000001", 15)}, {"fh", std::string("1")}});
    // No table row has the code 7, so there is no form to take over and it must stay as it is.
    add("fotorzs", {{"azon", k_emp2}, {"fh", std::string("7")}});
    add("ber", {{"azon", k_emp1 + "201701"}, {"fh", std::string("1")}});
    {
        // Earlier versions held the district in two characters.
        auto db = open();
        // def keeps ker at width 2 while the copy loses the column altogether; restructuring to
        // the copy and then to def leaves a narrow, empty column.
        store::TableDef def = db->def("eltart");
        for (auto& f : def.fields)
            if (f.name == "ker") f.width = 2;
        store::TableDef without = def;
        std::erase_if(without.fields, [](const auto& f) { return f.name == "ker"; });
        db->restructure("eltart", without);
        db->restructure("eltart", def);
    }
    // Added after the narrowing, so the value is stored in two characters and must survive the
    // widening to 5.
    add("eltart", {{"azon", k_emp1}, {"ker", std::string("XI")}});
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows("fotorzs", {"fh", "gyhely"}), (std::vector<std::string>{" 1|1110", "1|", "7|"}));
    EXPECT_EQ(rows("ber", {"fh"}), std::vector<std::string>{" 1"});
    auto db = open(false);
    EXPECT_EQ(db->def("eltart").field("ker")->width, 5);
    db.reset();
    EXPECT_EQ(rows("eltart", {"ker"}), std::vector<std::string>{"XI"});
}

TEST_F(Upgrade, PublicEmploymentStartIsFilledOnlyWhereBlank) {
    // Both employees have alkmin 23 and an entry date. The first has no kftol and gets the entry
    // date 2016.03.01; the second keeps 2016.09.01 although the entry date is 2016.05.02.
    add("fotorzs", {{"azon", k_emp1}, {"alkmin", std::string("23")}, {"belep", Date(2016, 3, 1)}});
    add("fotorzs", {{"azon", k_emp2}, {"alkmin", std::string("23")}, {"belep", Date(2016, 5, 2)}});
    add("tstb", {{"azon", k_emp1}});
    add("tstb", {{"azon", k_emp2}, {"kftol", Date(2016, 9, 1)}});
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows("tstb", {"kftol"}), (std::vector<std::string>{"2016.03.01", "2016.09.01"}));
}

// Earlier versions delivered the employment kinds as the digits 1 to 6, which no rule knows.
TEST_F(Upgrade, EmploymentKindsTakeTheLettersTheRulesTest) {
    {
        // The delivered kinds are deleted first, so that the table holds nothing but the digit
        // rows added below and the letters found afterwards must come from the upgrade.
        auto db = open();
        store::Cursor k = db->cursor("fogjel");
        for (k.go_top(); !k.eof(); k.skip())
            k.del();
    }
    // Digit and insurance code. In the employee and month records 1 and 5 are expected to become
    // T, 2 R, 3 and 4 E, and 6 V, so the conversion cannot be undone from the letter alone.
    const std::pair<const char*, const char*> old_kinds[] = {{"1", "20"}, {"2", "20"}, {"3", ""},
                                                             {"4", ""},   {"5", "23"}, {"6", "21"}};
    for (const auto& [kod, alkmin] : old_kinds)
        add("fogjel", {{"kod", std::string(kod)},
                       {"megn", std::string("régi ") + kod},
                       {"alkmin", std::string(alkmin)}});
    // A public employee without an insurance code of its own took 23 from its kind.
    add("fotorzs", {{"azon", k_emp1}, {"fogjel1", std::string("5")}});
    // Has a code of its own, so 20 must stay. The employee above with the blank one gets 23 from
    // kind 5, which has to be read before the digit is turned into T.
    add("fotorzs",
        {{"azon", k_emp2}, {"fogjel1", std::string("1")}, {"alkmin", std::string("20")}});
    // Already a letter: neither the kind nor the blank insurance code may change.
    add("fotorzs", {{"azon", pad_right("001000003", 15)}, {"fogjel1", std::string("N")}});
    add("ber", {{"azon", k_emp1 + "201701"}, {"fogjel1", std::string("5")}});
    // A month of the earlier year is converted like the others. In the month records only the kind
    // changes; alkmin stays blank even for 5, unlike in the employee record.
    add("ber", {{"azon", k_emp2 + "201612"}, {"fogjel1", std::string("5")}});
    add("ber", {{"azon", k_emp2 + "201701"}, {"fogjel1", std::string("2")}});
    add("ber", {{"azon", k_emp2 + "201702"}, {"fogjel1", std::string("3")}});
    add("ber", {{"azon", k_emp2 + "201703"}, {"fogjel1", std::string("4")}});
    add("ber", {{"azon", k_emp2 + "201704"}, {"fogjel1", std::string("6")}});
    // A stamp of the same year is still older than dax171235, so the conversion is due from here
    // too and not just from a directory of 2016.
    stamp("dax171233");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows("fotorzs", {"fogjel1", "alkmin"}),
              (std::vector<std::string>{"T|23", "T|20", "N|"}));
    EXPECT_EQ(rows("ber", {"fogjel1", "alkmin"}),
              (std::vector<std::string>{"T|", "T|", "R|", "E|", "E|", "V|"}));
    // The six digit rows give way to six letter rows, including N and O, which no digit leads to.
    EXPECT_EQ(rows("fogjel", {"kod", "alkmin"}),
              (std::vector<std::string>{"T|20", "R|20", "N|20", "E|", "O|", "V|21"}));
}

TEST_F(Upgrade, OwnRowsTakeTheirTaxAsTheFirmsOwn) {
    add("havi", {{"azon", k_emp1 + "201701"}, {"h_ado", Decimal(15000)}});
    add("havi",
        {{"azon", k_emp1 + "201701"}, {"torthavi", std::string("I")}, {"h_ado", Decimal(7500)}});
    add("havi",
        {{"azon", k_emp1 + "201612"}, {"torthavi", std::string("+")}, {"h_ado", Decimal(-300)}});
    stamp("dax171233");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(rows("havi", {"torthavi", "h_ado", "h_ado1"}),
              (std::vector<std::string>{"|15000|15000", "I|7500|0", "+|-300|0"}));
}

// Earlier versions gave a data directory no posting rules for its pay items and deduction
// kinds: it gets a general rule, without accounts, for every code it holds, its own codes
// included; a firm's own rules stay, and rules that already had general rows are left alone.
TEST_F(Upgrade, PayItemsAndDeductionKindsGetGeneralPostingRulesOnce) {
    // Picks the rules that belong to no firm. rows() trims character values, so a blank cazon
    // leaves the separator as the first character, and with six fields a row is never an empty
    // string.
    const auto general = [&](const std::string& table) {
        std::vector<std::string> out;
        for (const std::string& r : rows(table, {"cazon", "kod", "megn", "tfk", "kfk", "khbont"}))
            if (r.front() == '|') out.push_back(r);
        return out;
    };
    {
        auto db = open();
        // A new directory already has general rules, which would keep the step from adding any.
        // Marking them deleted gives the state of a directory without them.
        db->mark_deleted("fldjog");
        db->mark_deleted("fldlev");
        store::Cursor b = db->cursor("berkod");
        b.append({{"kod", std::string("177")}, {"megn", std::string("Saját jogcím")}});
    }
    // A firm's own rule for the code of a delivered item. It must not count as a general rule, nor
    // lend its accounts or its true khbont to the general one made for the same code.
    add("fldjog", {{"cazon", std::string("AAA")},
                   {"kod", std::string("  1")},
                   {"megn", std::string("Jutalom")},
                   {"tfk", std::string("5411")},
                   {"kfk", std::string("4711")},
                   {"khbont", true}});
    add("fldlev", {{"cazon", std::string("AAA")}, {"kod", std::string(" 1")}});
    stamp("dax171234");
    ASSERT_TRUE(upgrade());
    const auto items = general("fldjog");
    // One general rule for each pay item, the firm's added 177 included. reccount() also counts
    // deleted records, so this holds as long as berkod has none.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(reccount("berkod")));
    // Blank firm, code, name taken from the pay item, two empty accounts and F for khbont,
    // although the firm's rule for this code has 5411, 4711 and T.
    EXPECT_EQ(items.front(), "|  1|Jutalom|||F");
    EXPECT_EQ(items.back(), "|177|Saját jogcím|||F");
    const auto kinds = general("fldlev");
    ASSERT_EQ(kinds.size(), rows("levkod", {"kod"}).size());
    EXPECT_EQ(kinds.front(), "| 1|Gyermektartásdíj|||F");
    EXPECT_EQ(rows("fldjog", {"cazon", "tfk", "khbont"}).front(), "AAA|5411|T");
    // The general rules plus the one rule of firm AAA, so nothing was added twice and the firm's
    // row was not replaced.
    EXPECT_EQ(rows("fldjog", {"cazon"}).size(), items.size() + 1);
    EXPECT_EQ(rows("fldlev", {"cazon"}).size(), kinds.size() + 1);

    // Some general rules already: none is added.
    {
        auto db = open();
        store::Cursor j = db->cursor("fldjog");
        // Leaves a single general rule, for code "  2". One is enough to show that the table had
        // them, so the codes deleted here must not come back.
        for (j.go_top(); !j.eof(); j.skip())
            if (dax::text::is_blank(j.str("cazon")) && j.str("kod") != "  2") j.del();
    }
    // The first upgrade wrote the current stamp; without an older one the step would not run and
    // the check below would prove nothing.
    stamp("dax171234");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(general("fldjog"), std::vector<std::string>{"|  2|Prémium|||F"});
}

TEST_F(Upgrade, CodeTablesOfANewDirectoryHoldTheirRowsInOrder) {
    // rows() sets no index order, so this also fixes the order the records were written in. The
    // code is not unique, as 289 stands for two taxes, and the bar at the end of each row is the
    // empty bankn.
    EXPECT_EQ(rows("eutal", {"kod", "megn", "bank", "bankn"}),
              (std::vector<std::string>{
                  "101|Társasági adó|10032000-01076019|", "115|EVA|10032000-01076033|",
                  "138|Késedelmi pótlék|10032000-01076985|",
                  "149|Munkáltatói táppénz hozzájárulás|10032000-06056243|",
                  "241|Cégautó adó|10032000-01076167|", "259|Kultúrális adó|10032000-06055929|",
                  "288|KATA|10032000-01076349|", "289|KIVA|10032000-01076356|",
                  "289|Reklámadó|10032000-01079081|"}));
    EXPECT_EQ(
        rows("vrnkod", {"tipus", "kod", "megn", "munkod"}),
        (std::vector<std::string>{
            "T|[NJ]|Nincs jelen|", "T|[Nvisz]|Nem jött vissza|", "T|[HV]|Hétvége|",
            "T|[Ünn]|Ünnep|", "T|[Sza]|Szabadság|", "T|[MSZA]|Múlt évi szabadság|",
            "T|[Lat]|Késés|", "T|[Hiv]|Hivatalos|", "T|[Bet]|Betegszabadság|", "T|[Gyed]|GYED|",
            "T|[Fnsz]|Fiz. nélküli szab.|", "T|[Mag]|Magánút|", "T|[IH]|Igazolatlan hiányzás|",
            "P|M30%|Műszakpótlék 30%|", "P|M40%|Műszakpótlék 40%|", "P|T100|Túlóra 100%|",
            "P|T50%|Túlóra 50%|", "P|Vasp|Vasárnapi pótlék|", "M|Muno|Mun óra|"}));
}

TEST_F(Upgrade, ASecondRunChangesNothing) {
    add("fotorzs", {{"azon", k_emp1},
                    {"adosz", std::string("8123456789")},
                    {"alkmin", std::string("23")},
                    {"belep", Date(2017, 2, 1)}});
    add("tstb", {{"azon", k_emp1}});
    // Gives the yearly record checked below its amount: 15 percent of 10000 is 1500.
    add("havi", {{"azon", k_emp1 + "201702"}, {"arfbrj", Decimal(10000)}, {"h_ado", Decimal(900)}});
    add("fotorzs", {{"azon", k_emp2}, {"fogjel1", std::string("5")}});
    add("ber", {{"azon", k_emp2 + "201702"}, {"fogjel1", std::string("4")}});
    add("szabi", {{"azon", k_emp1}, {"ev", std::string("2016")}});
    add("arf15", {{"evho", std::string("201611")}});
    add("atlag", {{"azon", k_emp1}, {"vasterv", std::string(17, '1')}, {"tvx09", Decimal(9)}});
    // Tables the steps are expected to write to, with the columns that would show a step being
    // applied twice, such as a kind converted again or a second set of posting rules.
    const std::vector<std::pair<std::string, std::vector<std::string>>> tables = {
        {"arf15", {"evho", "arf"}},
        {"szabi", {"azon", "ev"}},
        {"eves", {"cazon", "adosz", "azon", "hozott", "arfbrjd"}},
        {"tstb", {"azon", "kftol"}},
        {"atlag", {"vasterv", "tvx09"}},
        {"havi", {"azon", "torthavi", "h_ado", "h_ado1"}},
        {"fotorzs", {"azon", "fogjel1", "alkmin"}},
        {"ber", {"azon", "fogjel1", "alkmin"}},
        {"fogjel", {"kod", "megn", "alkmin"}},
        {"fldjog", {"cazon", "kod", "megn"}},
        {"fldlev", {"cazon", "kod", "megn"}},
        {"kkonst", {"version1", "modxx", "unnep", "k19"}}};
    auto dump = [&] {
        std::vector<std::string> all;
        for (const auto& [t, f] : tables) {
            // The record count goes in beside the visible rows, so that records added and then
            // marked deleted show as a difference too.
            all.push_back("[" + t + "] " + std::to_string(reccount(t)));
            for (auto& r : rows(t, f))
                all.push_back(r);
        }
        return all;
    };
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    const auto first = dump();
    // Makes sure the first run did real work, here a yearly record with nothing brought and 1500
    // deducted. Two runs that both did nothing would also give equal dumps.
    EXPECT_NE(
        std::find(first.begin(), first.end(), "001|8123456789|" + k_emp1.substr(0, 9) + "|0|1500"),
        first.end());
    {
        // An interrupted upgrade left the stamp behind: everything runs again.
        auto db = open();
        // Called directly because the stamp is already current and upgrade() would pass the steps
        // over.
        dax::schema::run_version_steps(*db, dir_.path(), dax::schema::delivered_dir());
    }
    EXPECT_EQ(dump(), first);
}

} // namespace

namespace {

TEST_F(Upgrade, AnEmptyConstantsTableGetsTheDeliveredRow) {
    {
        auto db = open();
        // With no row there is no stamp to compare. The delivered row brings the current version
        // with it, so the directory counts as up to date and no notice appears.
        db->zap("kkonst");
    }
    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(reccount("kkonst"), 1);
    EXPECT_EQ(kkonst("version1"), "dax171235");
    EXPECT_EQ(kkonst("k19"), "0.22");
}

// A data directory made by the build that delivered 11 occupation codes, 7 of them wrong, and
// no postcode: the rows as they were delivered, then the clerk's changes.
class FirstDeliveredLists : public Fixture {
protected:
    // The base constructor has already made a directory of the current version, so both lists are
    // emptied before the early rows go in; oepir stays empty.
    FirstDeliveredLists() {
        auto db = open();
        db->zap("feor");
        db->zap("oepir");
        auto f = db->cursor("feor");
        for (const auto& [kod, megn] : std::vector<std::pair<const char*, const char*>>{
                 {"4111", "Általános irodai adminisztrátor"},
                 {"4112", "Titkár(nő)"},
                 {"4121", "Könyvelő (analitikus)"},
                 {"4122", "Bérelszámoló"},
                 {"5113", "Bolti eladó"},
                 {"5117", "Pénztáros, jegypénztáros"},
                 {"8416", "Tehergépkocsi-vezető"},
                 {"8417", "Személygépkocsi-vezető"},
                 {"9112", "Irodai, szállodai takarító"},
                 {"9210", "Egyszerű mezőgazdasági foglalkozású"},
                 {"9310", "Egyszerű ipari foglalkozású"}})
            f.append({{"kod", std::string(kod)}, {"megn", std::string(megn)}});
        auto k = db->cursor("kkonst");
        k.go_top();
        // Leaves out the marker d that a new directory has, which makes the lists due for
        // completion. The tests expect ad once that is done.
        k.replace("modxx", "a");
    }

    // A failed ASSERT leaves this helper but not the test calling it. The order must be set before
    // the seek, which looks the code up in it.
    void change_feor(const std::string& kod, const Fields& fields) {
        auto db = open();
        auto f = db->cursor("feor");
        f.set_order("kod");
        ASSERT_TRUE(f.seek_exact(kod)) << kod;
        for (const auto& [field, v] : fields)
            f.replace(field, v);
    }

    // "megn|hetiido" of each code, "" for a code that is not there.
    std::map<std::string, std::string> feor() {
        std::map<std::string, std::string> out;
        // Cut at the first bar: "4111|Titkár(nő)|0" is stored as "Titkár(nő)|0" under 4111. A code
        // occurring twice would keep its last row, so the size of the map counts distinct codes.
        for (const auto& r : rows("feor", {"kod", "megn", "hetiido"}))
            out[r.substr(0, r.find('|'))] = r.substr(r.find('|') + 1);
        return out;
    }

    std::vector<std::string> postcode(const std::string& kod) {
        std::vector<std::string> out;
        for (const auto& r : rows("oepir", {"kod", "megn"}))
            if (r.rfind(kod + "|", 0) == 0) out.push_back(r.substr(kod.size() + 1));
        return out;
    }
};

TEST_F(FirstDeliveredLists, NextStartAddsTheMissingRowsAndCorrectsOnlyUnchangedWrongTitles) {
    // The two ways a clerk can touch a row: a changed title is kept even though the delivered one
    // was wrong, while changed weekly hours do not stop the title from being corrected and stay at
    // 36.
    change_feor("8416", {{"megn", std::string("Gépkocsivezető (saját)")}});
    change_feor("8417", {{"hetiido", Decimal(36)}});
    add("feor", {{"kod", std::string("9999")}, {"megn", std::string("Saját munkakör")}});
    add("oepir", {{"kod", std::string("1011")}, {"megn", std::string("Budapest, I. kerület")}});
    // One of the eight places of this postcode is there already. The other seven must be added
    // after it without repeating it.
    add("oepir", {{"kod", std::string("7838")}, {"megn", std::string("Vajszló")}});

    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(ui_.log().empty());
    auto f = feor();
    // 485 delivered codes and the clerk's 9999; 9210 is gone. This is checked before the loop
    // below, whose f[kod] adds an entry for a missing code and would raise the size.
    EXPECT_EQ(f.size(), 486u);
    const std::map<std::string, std::string> want = {
        {"4111", "Titkár(nő)|0"},
        {"4112", "Általános irodai adminisztrátor|0"},
        {"4121", "Könyvelő (analitikus)|0"},
        {"5117", "Bolti pénztáros, jegypénztáros|0"},
        {"8416", "Gépkocsivezető (saját)|0"},
        {"8417", "Tehergépkocsi-vezető, kamionsofőr|36"},
        {"9112", "Intézményi takarító és kisegítő|0"},
        {"9210", ""}, // no such code, and nobody holds it
        {"9331", "Egyszerű mezőgazdasági foglalkozású|0"},
        {"9999", "Saját munkakör|0"},
    };
    // A missing code gives an empty string through operator[], which is what the entry for 9210
    // relies on.
    for (const auto& [kod, row] : want)
        EXPECT_EQ(f[kod], row) << kod;
    // The same count as in the test below, which starts with no postcode rows, so the two rows
    // added beforehand were recognised and not delivered a second time.
    EXPECT_EQ(reccount("oepir"), 3572);
    EXPECT_EQ(postcode("1011"), std::vector<std::string>{"Budapest, I. kerület"});
    EXPECT_EQ(postcode("7838"),
              (std::vector<std::string>{"Vajszló", "Besence", "Hirics", "Lúzsok", "Nagycsány",
                                        "Páprád", "Piskó", "Vejti"}));
    EXPECT_EQ(postcode("9064"), std::vector<std::string>{"Vámosszabadi"});
    EXPECT_EQ(kkonst("modxx"), "ad");

    // Done once: what the clerk changes afterwards stays, a deleted code does not come back.
    {
        auto db = open();
        auto c = db->cursor("feor");
        c.set_order("kod");
        ASSERT_TRUE(c.seek_exact("4111"));
        c.del();
        ASSERT_TRUE(c.seek_exact("4112"));
        // Puts back the very title that the first run corrected. Only the marker d now tells a
        // finished correction from one still due, so the title must stay.
        c.replace("megn", "Titkár(nő)");
    }
    ASSERT_TRUE(upgrade());
    f = feor();
    // count() and not operator[], which would add the code it is asked about.
    EXPECT_EQ(f.count("4111"), 0u);
    EXPECT_EQ(f["4112"], "Titkár(nő)|0");
}

TEST_F(FirstDeliveredLists, AnUpgradeFromAnOlderVersionCompletesThemTooAndKeepsACodeInUse) {
    // An employee's occupation record holds 9210, so the code must stay in the list. In the test
    // above nobody held it and it went.
    add("tfeor", {{"azon", k_emp1}, {"datum", Date(2016, 4, 1)}, {"feorsz", std::string("9210")}});
    stamp("dax161231");
    ASSERT_TRUE(upgrade());
    EXPECT_EQ(ui_.log().size(), 1u); // the notice
    auto f = feor();
    // Again 485 delivered codes and one more, here the kept 9210 in place of the clerk's own code.
    EXPECT_EQ(f.size(), 486u);
    EXPECT_EQ(f["9210"], "Egyszerű mezőgazdasági foglalkozású|0");
    EXPECT_EQ(f["4111"], "Titkár(nő)|0");
    EXPECT_EQ(reccount("oepir"), 3572);
}

} // namespace

// The wage survey form: its start, the collection over the month's pay records, the survey
// rows, the check before export and the clearing.
#include <gtest/gtest.h>

#include "wage_survey_fixture.h"

namespace dax::statistics::testing {
namespace {

using platform::store::Value;

// Drives the survey form from its opening through the collection to the error list. The tests
// store employees, pay records and codes, then compare the survey rows, the firm sheet and the
// messages with values worked out by hand. pay() defaults to a full-time office worker on a
// monthly wage, so a test states just what differs. Staff are found through their pay records, so
// employee() alone adds no one to the survey. collect() opens the form and presses the collection,
// and survey_rows() reads the result back by employee key.
class WageSurveyFormTest : public WageSurveyData {};

// Pins the limit between the two staff options: 50 pay records of the firm's month still give
// k_small, and the 51st gives k_large.
TEST_F(WageSurveyFormTest, OpensWithTheStaffOptionByTheMonthsPayRecords) {
    {
        store::Transaction tx(*db_);
        for (int n = 0; n < 50; ++n)
            pay(employee("Dolgozó" + std::to_string(n)));
        tx.commit();
    }
    // Other firms and other months do not count.
    pay(employee("Másik", {}, "XYZ"));
    // With this record and the one of XYZ the table holds 52, so a count that ignored the firm or
    // the month would already choose k_large.
    pay(employee("Áprilisi"), {}, 40, "201704");
    auto f = open_form();
    EXPECT_EQ(std::get<std::string>(f->value("letszam")), WageSurveyForm::k_small);
    // Both values are cut from the firm's ksh number, 12345676412011301: the first eight
    // characters are tsz, the next four szk.
    EXPECT_EQ(std::get<std::string>(f->value("tsz")), "12345676");
    EXPECT_EQ(std::get<std::string>(f->value("szk")), "4120");
    EXPECT_EQ(std::get<std::string>(f->value("tel")), "");
    EXPECT_TRUE(std::get<bool>(f->value("etkido")));
    EXPECT_TRUE(f->state("gyujtes").visible);
    EXPECT_FALSE(f->state("export").visible);
    EXPECT_FALSE(f->state("tiszta").visible);

    pay(employee("Ötvenegyedik"));
    EXPECT_EQ(std::get<std::string>(open_form()->value("letszam")), WageSurveyForm::k_large);
}

// Every case must leave both survey tables empty and the form uncollected, whichever check refuses
// it.
TEST_F(WageSurveyFormTest, RefusedCollectionsWriteNothing) {
    const std::string azon = employee("Kovács");
    pay(azon);
    struct Case {
        const char* evho;
        const char* tel;
        const char* tsz;
        const char* message;
    };
    const char* entries = "KÖZLEMÉNY: Település azonositó/Szakágazat/Törzsszám(min.8) kitöltendő.";
    // Each case breaks one condition: the month, a blank tel, a tsz of seven digits, and a tsz of
    // eight characters with a letter among them. The last three share one message.
    const std::vector<Case> cases = {
        {"201704", "13578", "12345676", "KÖZLEMÉNY: 05. hónapot kell kiválasztani!"},
        {"201705", "", "12345676", entries},
        {"201705", "13578", "1234567", entries},
        {"201705", "13578", "1234567A", entries},
    };
    for (const Case& c : cases) {
        // The month is set before the form is opened. The last case leaves 201705 in place, which
        // the collection after the loop needs to get past the month check.
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("evho", std::string(c.evho));
        ui_.clear();
        auto f = open_form();
        f->edit("tel", std::string(c.tel), ui_);
        f->edit("tsz", std::string(c.tsz), ui_);
        f->press("gyujtes", ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.message}) << c.evho << c.tsz;
        // Counts cannot be negative, so a sum of zero means that both tables are empty.
        EXPECT_EQ(db_->cursor("afsza").reccount() + db_->cursor("afszf").reccount(), 0);
        EXPECT_FALSE(f->collected());
    }
    store::Cursor b = db_->cursor("ber");
    // Removes the one pay record. With the month and the entries in order, the collection now
    // stops at the missing payroll.
    b.go_top();
    b.del();
    ui_.clear();
    collect();
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: ABC/201705 cégre/tárgyidőre nem számfejtett."});
}

// Eight employees, each testing one rule of coverage; four must remain. The sheet counts the
// full-time and the part-time staff apart.
TEST_F(WageSurveyFormTest, CollectsTheCoveredEmployeesOntoTheFirmSheet) {
    store::Transaction tx(*db_);
    const std::string two_absences = employee("Beteg");
    // Two separate absences of two days each put this employee out, while the single one of three
    // days below does not.
    absence(two_absences, "BE", {2017, 5, 2}, {2017, 5, 3});
    absence(two_absences, "BE", {2017, 5, 15}, {2017, 5, 16});
    const std::string one_absence = employee("Három");
    absence(one_absence, "BE", {2017, 5, 8}, {2017, 5, 10});
    // SZ has an empty tbkod in the fixture, so this second absence does not count and the employee
    // stays in.
    absence(one_absence, "SZ", {2017, 5, 22}, {2017, 5, 31}); // holiday: no insurance code
    // Joining on the 10th puts an employee out of the survey, whereas the one below who leaves on
    // the 29th stays in.
    const std::string entrant = employee("Belépő", {{"belep", Date(2017, 5, 10)}});
    const std::string leaver = employee("Kilépő", {{"kilepdat", Date(2017, 5, 29)}});
    const std::string sick = employee("Táppénzes");
    // The sick leave is stored month by month, as absence() builds its key from the start date;
    // the second part covers the whole of May.
    absence(sick, "TP", {2017, 4, 21}, {2017, 4, 30});
    absence(sick, "TP", {2017, 5, 1}, {2017, 5, 31});
    const std::string manual = employee("Fizikai");
    const std::string part_time = employee("Részmunkaidős");
    const std::string no_category = employee("Negyvenhetes");
    for (const std::string& a : {two_absences, one_absence, entrant, leaver, sick})
        pay(a);
    pay(manual, {{"feorsz", std::string("7331")}});
    // The same alkmin as the next employee, but with 20 weekly hours: this one is surveyed, and
    // the one with 40 hours is not.
    pay(part_time, {{"alkmin", std::string("47")}}, 20);
    pay(no_category, {{"alkmin", std::string("47")}});
    tx.commit();

    auto f = collect();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Az adatok gyűjtése elkészült."});
    auto rows = survey_rows();
    std::set<std::string> surveyed;
    for (const auto& [azon, row] : rows)
        surveyed.insert(azon);
    EXPECT_EQ(surveyed,
              (std::set<std::string>{core::text::trim(one_absence), core::text::trim(leaver),
                                     core::text::trim(manual), core::text::trim(part_time)}));
    store::Cursor sheet = db_->cursor("afszf");
    sheet.go_top();
    EXPECT_EQ(sheet.str("cazon"), "ABC");
    EXPECT_EQ(sheet.str("eaz"), "2017.06.0109:30:00");
    EXPECT_EQ(sheet.str("tsz"), "12345676");
    EXPECT_EQ(core::text::trim(sheet.str("szk")), "4120");
    // The manual worker is the 1 in ffo; the employee with one counted absence and the leaver are
    // the 2 in sfo; ofo is their sum, 3. The part-timer appears just in rsfo and rofo.
    EXPECT_EQ(sheet.num("ffo"), Decimal(1));
    EXPECT_EQ(sheet.num("sfo"), Decimal(2));
    EXPECT_EQ(sheet.num("ofo"), Decimal(3));
    EXPECT_EQ(sheet.num("rsfo"), Decimal(1));
    EXPECT_EQ(sheet.num("rofo"), Decimal(1));
    EXPECT_EQ(sheet.reccount(), 1);
    const store::Cursor& r = rows.at(core::text::trim(leaver));
    EXPECT_EQ(r.str("tel"), "13578");
    EXPECT_EQ(r.str("eaz"), "2017.06.0109:30:00");
    EXPECT_EQ(core::text::trim(r.str("dnev")), "Kilépő Anna");

    // Collected: the collection is not offered again, the rest is.
    EXPECT_TRUE(f->collected());
    EXPECT_FALSE(f->state("gyujtes").visible);
    EXPECT_TRUE(f->state("export").visible);
    EXPECT_TRUE(f->state("tiszta").visible);
    EXPECT_EQ(f->grid_rows("afsza"), 4);
    // The grid goes by name, not by the order of entry: Fizikai comes before Három, Kilépő and
    // Részmunkaidős.
    EXPECT_EQ(std::get<std::string>(f->grid_value("afsza", 0, "dnev")), "Fizikai Anna");
}

TEST_F(WageSurveyFormTest, SamplesLargeFirmsByBirthDayUnlessFewPartTimers) {
    // Nine part-timers: every one is surveyed; a tenth makes them sampled like the rest.
    store::Transaction tx(*db_);
    std::vector<std::string> part_timers;
    for (int n = 0; n < 9; ++n) {
        // Born on the 3rd, a day outside the sample, so these nine can get in just by the rule for
        // few part-timers.
        part_timers.push_back(employee("Rész" + std::to_string(n), {{"szido", Date(1980, 1, 3)}}));
        pay(part_timers.back(), {{"alkmin", std::string("20")}}, 20);
    }
    const std::string born_25 = employee("Huszonötödiki", {{"szido", Date(1975, 6, 25)}});
    pay(born_25, {{"feorsz", std::string("8111")}});
    tx.commit();
    // The option is given by hand, since with ten pay records the form would open with k_small and
    // no sampling would be tested.
    collect(WageSurveyForm::k_large);
    EXPECT_EQ(survey_rows().size(), 9u); // the manual worker born on the 25th is not sampled

    // Empties both tables, so that the next count shows the second collection alone.
    db_->exec("DELETE FROM afsza");
    db_->exec("DELETE FROM afszf");
    const std::string tenth = employee("Tizedik", {{"szido", Date(1980, 1, 25)}});
    // The tenth part-timer ends the exception: the nine born on the 3rd drop out, and this one
    // stays by the birth day.
    pay(tenth, {{"alkmin", std::string("15")}}, 30);
    ui_.clear();
    collect(WageSurveyForm::k_large);
    const auto rows = survey_rows();
    ASSERT_EQ(rows.size(), 1u); // the non-manual part-timer born on the 25th
    EXPECT_EQ(rows.begin()->first, core::text::trim(tenth));
}

// One hourly-paid employee with many pay items exercises most columns; a second with the defaults
// shows the values for a monthly wage.
TEST_F(WageSurveyFormTest, FillsTheSurveyColumns) {
    item(1, "Jutalom", {"berbol", "adozik"});
    // A second code with the same name, because v19 gathers bonuses by name and must add both
    // amounts.
    item(12, "Jutalom", {"berbol", "adozik"});
    item(5, "Prémium", {"berbol", "adozik", "berfelpot"});
    item(6, "Műszakpótlék", {"berbol", "adozik", "berfelpot"});
    item(7, "Túlóra", {"tvtulora"});
    item(8, "Étkezési hozzájárulás", {});
    const std::string a =
        employee("Órabéres",
                 {{"szido", Date(2001, 5, 9)}, {"belep", Date(2005, 3, 10)}, {"neme", Decimal(1)}});
    add("tstb", {{"azon", a}, {"liskod", std::string("07")}, {"mszerle", Date(2018, 1, 31)}});
    add("szabi", {{"azon", a},
                  {"ev", std::string("2017")},
                  {"alapszab", Decimal(20)},
                  {"gyszab", Decimal(2)},
                  {"csszab", Decimal(1)}});
    add("tfeor", {{"azon", a}, {"datum", Date(2010, 1, 1)}, {"feorsz", std::string("7331")}});
    // The later of the two rows must win: v14 is expected as 7332, not 7331 and not the 4190 of
    // the pay record.
    add("tfeor", {{"azon", a}, {"datum", Date(2016, 1, 1)}, {"feorsz", std::string("7332")}});
    // These 6 hours and the 4 in teltuo make the 10 expected in v11.
    add("potlek", {{"azon", a + "201705"}, {"kod", std::string("  7")}, {"ft", Decimal(6)}});
    pay(a,
        {{"fogjel1", std::string("N")}, {"berkod1", std::string("10")}, {"besber1", Decimal(12500)},
         {"ledora", Decimal(150)},      {"szabnap", Decimal(2)},        {"napiora", Decimal(8)},
         {"teltuo", Decimal(4)},        {"bkod0", Decimal(1)},          {"berft0", Decimal(1000)},
         {"bkod1", Decimal(12)},        {"berft1", Decimal(2000)},      {"bkod2", Decimal(5)},
         {"berft2", Decimal(4000)},     {"bkod3", Decimal(5)},          {"berft3", Decimal(500)},
         {"bkod4", Decimal(6)},         {"berft4", Decimal(800)},       {"bkod5", Decimal(7)},
         {"berft5", Decimal(3000)},     {"bkod6", Decimal(8)},          {"berft6", Decimal(9000)}},
        32);
    const std::string b = employee("Havibéres", {{"belep", Date(2016, 9, 1)}});
    pay(b);

    collect();
    auto rows = survey_rows();
    const store::Cursor& r = rows.at(core::text::trim(a));
    const std::map<std::string, Value> expected = {
        {"v02", std::string("3")},
        {"v03", std::string("1")},
        {"v04", Decimal(105)},
        {"v05", std::string("2")},
        {"v06", Decimal(1203)},
        {"v07", Decimal(21)},
        {"v08", Decimal(32)},
        {"v09", Decimal(166)},
        {"v10", std::string("1")},
        {"v11", Decimal(10)},
        {"v12", Decimal(0)},
        {"v13", std::string("30")},
        {"v14", std::string("7332")},
        {"v15", std::string("")},
        {"v16", Decimal(9999)},
        {"v17", Decimal(0)},
        // 300000 + 1000 + 2000 + 4000 + 500 + 800 + 3000
        {"v18", Decimal(311300)},
        // both "JUTALOM" codes and the "PRÉMIUM" once per code
        {"v19", Decimal(7000)},
        {"v20", Decimal(0)},
        {"v21", Decimal(3000)},
        {"v22", Decimal(800)},
        {"v23", Decimal(0)},
        {"v24", Decimal(9000)},
        {"v25", Decimal(0)},
        {"v26", Decimal(0)}};
    for (const auto& [field, v] : expected) {
        if (std::holds_alternative<std::string>(v))
            EXPECT_EQ(core::text::trim(r.str(field)), std::get<std::string>(v)) << field;
        else
            EXPECT_EQ(r.num(field), std::get<Decimal>(v)) << field;
    }
    const store::Cursor& m = rows.at(core::text::trim(b));
    EXPECT_EQ(m.str("v02"), "1");
    EXPECT_EQ(m.str("v05"), "1");
    // September 2016 to May 2017, both months counted, is 9 with no full year.
    EXPECT_EQ(m.num("v06"), Decimal(9));
    EXPECT_EQ(m.num("v12"), Decimal(9));
    EXPECT_EQ(m.str("v13"), "20");
    EXPECT_EQ(core::text::trim(m.str("v14")), "4193");
    EXPECT_EQ(m.num("v16"), Decimal(0));
    EXPECT_EQ(m.num("v17"), Decimal(300000));
}

TEST_F(WageSurveyFormTest, AWrongOvertimeItemStopsTheCollection) {
    item(9, "Túlóra 50%", {"tvtulora"});
    const std::string first = employee("Első");
    // This employee has nothing wrong, which shows that one bad item holds back the rows of
    // everyone.
    pay(first);
    const std::string a = employee("Túlórás");
    add("potlek", {{"azon", a + "201705"}, {"kod", std::string("  9")}, {"ft", Decimal(120)}});
    pay(a, {{"bkod0", Decimal(9)}, {"berft0", Decimal(50000)}});
    auto f = collect();
    EXPECT_EQ(ui_.messages(),
              (std::vector<std::string>{
                  "HIBA:   9 Túlóra 50%\nbérkód beállitása hibás.\nA feldolgozás felfüggesztve.",
                  "KÖZLEMÉNY: A feltételeknek megfelelő adatok nincsenek."}));
    // Nothing may stay of a collection that stopped midway, and the button must remain so that it
    // can be run again.
    EXPECT_EQ(db_->cursor("afsza").reccount() + db_->cursor("afszf").reccount(), 0);
    EXPECT_FALSE(f->collected());
    EXPECT_TRUE(f->state("gyujtes").visible);
}

TEST_F(WageSurveyFormTest, PreviousYearItemsFillTheirColumns) {
    // The previous year's database lies beside the current data folder, under a name that carries
    // the year 16.
    const std::filesystem::path dir = data_.path().parent_path() / "dax16w";
    std::filesystem::create_directories(dir);
    {
        store::OpenOptions o;
        o.database = dir / "dax.db";
        o.create = true;
        auto prev = store::Database::open(schema::catalogue(), o);
        prev->create_missing_tables();
        item_in(*prev, 1, "Étkezési utalvány", {});
        item_in(*prev, 2, "13. havi bér", {"berbol"});
        item_in(*prev, 3, "Nyereségrészesedés", {"eredmeny"});
        item_in(*prev, 4, "Jutalom", {"berbol", "adozik"});
        const std::string a = "ABC000001";
        // Two months, so the sums must run over the year. Each amount has a digit of its own,
        // which makes an item in the wrong column visible: v25 is 2 x 100, v26 is 2 x (2000 +
        // 30000), and the 400000 belongs to neither.
        for (const char* month : {"201603", "201612"}) {
            store::Cursor b = prev->cursor("ber");
            b.append({{"azon", core::text::pad_right(a, 15) + month},
                      {"bkod0", Decimal(1)},
                      {"berft0", Decimal(100)},
                      {"bkod1", Decimal(2)},
                      {"berft1", Decimal(2000)},
                      {"bkod2", Decimal(3)},
                      {"berft2", Decimal(30000)},
                      {"bkod3", Decimal(4)},
                      {"berft3", Decimal(400000)}});
        }
    }
    const std::string a = employee("Tavalyi");
    // The rows above were written under a fixed key, so the test means nothing unless the new
    // employee gets that same number.
    ASSERT_EQ(core::text::trim(a), "ABC000001");
    pay(a);
    collect();
    const auto rows = survey_rows();
    EXPECT_EQ(rows.at("ABC000001").num("v25"), Decimal(200));
    EXPECT_EQ(rows.at("ABC000001").num("v26"), Decimal(64000));
}

TEST_F(WageSurveyFormTest, CheckBeforeExportListsTheMissingWages) {
    for (const char* n : {"Aladár", "Béla", "Cecil", "Dénes"})
        pay(employee(n));
    auto f = collect();
    ASSERT_EQ(f->grid_rows("afsza"), 4);
    add("mum92", {{"kod", std::string("M1")}, {"megn", std::string("Első csoport")}});
    EXPECT_EQ(f->grid_choices("afsza", 0, "v15").size(), 1u);
    // Row 0: V15 and one wage: clean. Row 1: both wages. Row 2: neither, V15 blank too.
    // Row 3: V15 blank.
    for (int row : {0, 1, 3})
        EXPECT_TRUE(f->grid_edit("afsza", row, "v15", std::string(row == 3 ? "" : "M1"), ui_));
    EXPECT_TRUE(f->grid_edit("afsza", 1, "v16", Decimal(1500), ui_));
    // pay() left 300000 in v17 and nothing in v16, so a zero here takes away the only wage, just
    // as the edit above gave row 1 a second one.
    EXPECT_TRUE(f->grid_edit("afsza", 2, "v17", Decimal(0), ui_));
    EXPECT_FALSE(f->grid_editable("afsza", 0, "azon"));
    ui_.clear();
    ui_.answer_file(data_.path().string());
    f->press("export", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Hibalista készült."});
    // The queued folder is still unused, which proves that the check comes before the question.
    EXPECT_TRUE(ui_.answers_left()); // no folder was asked for
    EXPECT_FALSE(std::filesystem::exists(data_.path() / "12345676.dbf"));
    EXPECT_TRUE(f->state("hibalista").visible);

    std::vector<std::string> lines;
    store::Cursor log = db_->cursor(f->error_list());
    for (log.go_top(); !log.eof(); log.skip())
        lines.push_back(core::text::trim(log.str("ww")));
    const auto key = [&](int row) {
        return std::get<std::string>(f->grid_value("afsza", row, "azon"));
    };
    EXPECT_EQ(lines, (std::vector<std::string>{key(1) + " Béla Anna v16;v17",
                                               key(2) + " Cecil Anna v15;v16;v17",
                                               key(3) + " Dénes Anna v15;"}));
    // The choice is queued before the button is pressed. lst_ points into the host that the form
    // owns, so f must outlive its use.
    lst_->press("preview");
    f->press("hibalista", ui_);
    ASSERT_EQ(lst_->outputs().size(), 1u);
    EXPECT_EQ(lst_->opened(), std::vector<std::string>{"mgj"});
}

} // namespace
} // namespace dax::statistics::testing

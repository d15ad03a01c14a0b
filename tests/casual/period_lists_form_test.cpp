// The casual workers' lists driven through their model: the months and the code list, the
// range and its messages, the employee-side and employer-side lines of the periods taken, the
// payment days with the daily list, and the spreadsheet copy of the workers paid on them.
#include <gtest/gtest.h>

#include "casual/casual_fixture.h"
#include "casual/list_range.h"
#include "casual/period_lists_form.h"
#include "core/text.h"
#include "platform/sheet/sheet_reader.h"
#include "support/report_outputs.h"

namespace dax::casual {
namespace {

namespace store = platform::store;

// Two workers in different places, Kiss in 01 and Nagy in 05, so that a range by place or by
// worker can separate them. The periods are added by each test before it opens the form.
class PeriodLists : public testing::CasualData {
protected:
    PeriodLists() {
        // Both place tables get the same two codes and names, because the lists print the name
        // beside the code.
        for (const char* t : {"gyhely", "fizhkod"})
            for (const auto& [kod, megn] : {std::pair{"01", "Központ"}, std::pair{"05", "Telep"}})
                add(t, {{"cazon", std::string("ABC")},
                        {"kod", std::string(kod)},
                        {"megn", std::string(megn)}});
        kiss_ = worker("Kiss", "Anna", Date(1990, 1, 2), "01", "01");
        nagy_ = worker("Nagy", "Béla", Date(1985, 6, 7), "05", "05");
    }
    std::string worker(const char* dnev, const char* dnev1, Date born, const char* fh,
                       const char* gy) {
        return add_worker(dnev, dnev1,
                          {{"szido", born},
                           {"fh", std::string(fh)},
                           {"gyhely", std::string(gy)},
                           {"adosz", std::string("8000012340")}});
    }
    // A paid period with the worker's places.
    std::int64_t paid(const std::string& azon, Date tol, Date ig, Fields more = {}) {
        // The places are copied from the worker's record because the lists group by those stored
        // in the period. The worker must exist already, as the fields are read straight after the
        // seek.
        store::Cursor a = db_->cursor("alkt");
        a.set_order("azon");
        a.seek_exact(azon);
        Fields f = {{"fh", a.str("fh")},
                    {"gyhely", a.str("gyhely")},
                    {"lednap", Decimal(1)},
                    {"kifiz", Decimal(5000)}};
        // The test's own fields come after the defaults so that they win: a kifiz of 0 or another
        // gyhely replaces the value above.
        f.insert(f.end(), more.begin(), more.end());
        return add_period(azon, tol, ig, "06", f);
    }
    std::unique_ptr<PeriodListsForm> open() {
        auto f = std::make_unique<PeriodListsForm>(app_);
        host_ = dax::testing::script_outputs(*f, copied_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // A change of months clears the range, so this has to run before whole_range. A failed ASSERT
    // leaves only this helper, and the test goes on after it.
    void months(PeriodListsForm& f, int from, int to) {
        ASSERT_TRUE(f.edit("tolho", Decimal(from), ui_));
        ASSERT_TRUE(f.edit("igho", Decimal(to), ui_));
    }
    // The code list's first row and last row as the bounds.
    void whole_range(PeriodListsForm& f) {
        // The range must be empty or full before this. With only the lower bound set, the first
        // click would fill the upper one and the second would start a new range. The list needs at
        // least one row.
        f.grid_select(PeriodListsForm::k_codes, 0, ui_);
        f.grid_select(PeriodListsForm::k_codes, f.grid_rows(PeriodListsForm::k_codes) - 1, ui_);
    }
    std::vector<store::Cursor> lines(const char* code) {
        std::vector<store::Cursor> out;
        // No order is set, so the lines come as they stand in the table. Tests that need a certain
        // one look for it by its date.
        store::Cursor c = db_->cursor(std::string("WGEP1") + code);
        for (c.go_top(); !c.eof(); c.skip()) {
            out.push_back(db_->cursor(std::string("WGEP1") + code));
            out.back().go(c.recno());
        }
        return out;
    }
    std::string kiss_, nagy_;
    std::vector<std::string> copied_;
    forms::ScriptedLstHost* host_ = nullptr;
};

TEST_F(PeriodLists, EmployeeAndEmployerLinesOfThePeriodsOfTheMonths) {
    // The amounts differ so that each column of the lists can be traced to the fields it adds up.
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2),
         {{"bber", Decimal(800)},
          {"oszjar", Decimal(1000)},
          {"ny8ft", Decimal(80)},
          {"ny2ft", Decimal(20)},
          {"ny6ft", Decimal(7)},
          {"tb3ft", Decimal(30)},
          {"tb2ft", Decimal(10)},
          {"munjar", Decimal(12)},
          {"valljar", Decimal(3)},
          {"sumlev", Decimal(150)},
          {"jovado", Decimal(120)},
          {"ny33alap", Decimal(800)},
          {"esz27", Decimal(176)}});
    // A flat-rate period: no base, only the ticket.
    paid(kiss_, Date(2017, 4, 3), Date(2017, 4, 3), {{"ktjegy", Decimal(1000)}});
    auto f = open();
    EXPECT_EQ(f->first_month(), 3) << "the working date's month lies between March and April";
    months(*f, 3, 4);
    whole_range(*f);
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.last_text();
    ASSERT_EQ(host_->opened(), std::vector<std::string>{"efogl1"});

    const auto ea = lines("EA");
    ASSERT_EQ(ea.size(), 2u);
    // The line of March is picked by its start date, as the order of the two lines is not fixed.
    const store::Cursor& m = ea[0].date("tol").month() == 3 ? ea[0] : ea[1];
    EXPECT_EQ(m.num("br_ber"), Decimal(800));
    // The rest of the income, 1000 - 800. The columns below join fields of the period: 80 + 20 =
    // 100, 30 + 10 = 40 and 12 + 3 = 15.
    EXPECT_EQ(m.num("egyeb"), Decimal(200));
    EXPECT_EQ(m.num("ossz_jar"), Decimal(1000));
    EXPECT_EQ(m.num("ny_15_95"), Decimal(100));
    EXPECT_EQ(m.num("ny_8"), Decimal(7));
    EXPECT_EQ(m.num("tb_4"), Decimal(40));
    EXPECT_EQ(m.num("munv_jar"), Decimal(15));
    EXPECT_EQ(m.num("ossz_lev"), Decimal(150));
    EXPECT_EQ(text::trim(m.str("rmegn1")), "Kiss Anna 1990.01.02") << "with the birth date";
    EXPECT_EQ(text::trim(m.str("rmez2")), "01");
    EXPECT_EQ(text::trim(m.str("rmegn2")), "Központ");

    const auto eb = lines("EB");
    ASSERT_EQ(eb.size(), 2u);
    const store::Cursor& full = eb[0].date("tol").month() == 3 ? eb[0] : eb[1];
    const store::Cursor& flat = eb[0].date("tol").month() == 3 ? eb[1] : eb[0];
    EXPECT_EQ(full.num("esz27"), Decimal(176)) << "as the calculation stored it";
    // Worked out from the base of 800: 1.5 percent is 12, and 24 percent on the next line is 192.
    EXPECT_EQ(full.num("szak1_5"), Decimal(12));
    EXPECT_EQ(full.num("nybj24_0"), Decimal(192));
    EXPECT_EQ(full.num("mpj1_0"), Decimal(0)) << "the old shares add up to more than the tax";
    EXPECT_EQ(text::trim(full.str("rmegn1")), "Kiss Anna") << "no birth date";
    // The April period has no ny33alap, so every share worked out from a base must be zero while
    // its ticket still appears.
    for (const char* a : {"esz27", "szak1_5", "nybj24_0", "tegbj1_5", "pegbj0_5", "mpj1_0"})
        EXPECT_EQ(flat.num(a), Decimal(0)) << a;
    EXPECT_EQ(flat.num("ktjegy"), Decimal(1000));

    // The same range serves all three lists, since changing lista does not clear it. Each value
    // opens a report of its own.
    ASSERT_TRUE(f->edit("lista", std::string("2"), ui_));
    host_->press("preview");
    f->press("c_info", ui_);
    ASSERT_TRUE(f->edit("lista", std::string("3"), ui_));
    host_->press("preview");
    f->press("c_info", ui_);
    EXPECT_EQ(host_->opened(), (std::vector<std::string>{"efogl1", "efogl2", "efogl1on"}));
}

TEST_F(PeriodLists, AWrongRangeIsToldAndBuildsNothing) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2));
    paid(nagy_, Date(2017, 3, 1), Date(2017, 3, 2));
    auto f = open();
    struct Case {
        std::vector<int> rows; // the code list's rows clicked
        const char* text;
    };
    // Kept in a named string because Case holds only a pointer to the text, which must stay valid
    // through the loop.
    const std::string both = std::string(k_no_range) + "\n" + k_reversed_range;
    // No click leaves both bounds empty. One click leaves the upper bound empty, which also counts
    // as reversed. Rows 1 and 0 put Nagy before Kiss, which is a full range but a reversed one.
    const Case cases[] = {{{}, k_no_range}, {{1}, both.c_str()}, {{1, 0}, k_reversed_range}};
    for (const Case& c : cases) {
        // Clears the range left by the case before. Otherwise the lower bound of the second case
        // would remain, and the first click of the third would close that range instead of
        // starting one.
        f->press("c_megs", ui_);
        for (int r : c.rows)
            f->grid_select(PeriodListsForm::k_codes, r, ui_);
        ui_.clear();
        f->press("c_info", ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{std::string("HIBA: ") + c.text});
        EXPECT_EQ(f->built(), 0);
    }
    EXPECT_TRUE(host_->opened().empty());
}

TEST_F(PeriodLists, QueryDescriptionAndPlaceBounds) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2));
    paid(nagy_, Date(2017, 4, 1), Date(2017, 4, 2));
    // Kiss in the paying place 01 but the collection place 05.
    paid(kiss_, Date(2017, 4, 5), Date(2017, 4, 5), {{"gyhely", std::string("05")}});
    auto f = open();
    months(*f, 3, 4);
    // Grouping 4 lists the collection places, so the bounds are place codes and not workers. It is
    // chosen after the months because that choice fills the code list anew.
    ASSERT_TRUE(f->edit("csoport", std::string("4"), ui_));
    whole_range(*f);
    EXPECT_EQ(f->value("tol"), forms::Value(std::string("01")));
    EXPECT_EQ(f->value("ig"), forms::Value(std::string("05")));
    host_->press("preview");
    f->press("c_info", ui_);
    auto ea = lines("EA");
    ASSERT_EQ(ea.size(), 3u);
    // The description names the grouping, the months and the bounds, and it is stored in the lines
    // themselves.
    EXPECT_EQ(text::trim(ea[0].str("lekerd")), "Gyűjtőhely; Hónap=3-4;01-05");

    // Paying place and collection place: the bounds of the row "01 01" take the periods of
    // the paying place 01 whatever their collection place.
    ASSERT_TRUE(f->edit("csoport", std::string("6"), ui_));
    // The pairs in use are 01 with 01, 01 with 05 and 05 with 05. Each code is padded to six
    // characters, which makes the key of the first row twelve long.
    ASSERT_EQ(f->grid_rows(PeriodListsForm::k_codes), 3);
    EXPECT_EQ(f->grid_value(PeriodListsForm::k_codes, 0, "kod"),
              forms::Value(std::string("01    01    ")));
    f->grid_select(PeriodListsForm::k_codes, 0, ui_);
    f->grid_select(PeriodListsForm::k_codes, 0, ui_);
    host_->press("preview");
    f->press("c_info", ui_);
    ea = lines("EA");
    ASSERT_EQ(ea.size(), 2u);
    for (const auto& l : ea)
        EXPECT_EQ(l.str("azon"), text::pad_right(kiss_, 21));
    EXPECT_NE(ea[0].str("rmez1"), ea[1].str("rmez1")) << "the collection place splits the groups";
}

TEST_F(PeriodLists, OneRowAsBothBoundsTellsNamesakesApart) {
    const std::string other = worker("Kiss", "Anna", Date(1970, 9, 9), "01", "01");
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2));
    paid(other, Date(2017, 3, 6), Date(2017, 3, 7));
    auto f = open();
    ASSERT_EQ(f->grid_rows(PeriodListsForm::k_codes), 2);
    ASSERT_EQ(f->grid_value(PeriodListsForm::k_codes, 0, "kod"),
              f->grid_value(PeriodListsForm::k_codes, 1, "kod"));
    // The two rows have the same kod and their order is not fixed, so the row wanted is found by
    // the birth date shown in mgj.
    const int row =
        f->grid_value(PeriodListsForm::k_codes, 0, "mgj") == forms::Value(std::string("1970.09.09"))
            ? 0
            : 1;
    // Taking one row as both bounds lists that worker alone, although his namesake has the same
    // code and a period in the same month.
    f->grid_select(PeriodListsForm::k_codes, row, ui_);
    f->grid_select(PeriodListsForm::k_codes, row, ui_);
    host_->press("preview");
    f->press("c_info", ui_);
    const auto ea = lines("EA");
    ASSERT_EQ(ea.size(), 1u);
    EXPECT_EQ(text::trim(ea[0].str("azon")), text::trim(other));
}

TEST_F(PeriodLists, PaymentDaysAndTheDailyList) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 10));
    paid(nagy_, Date(2017, 3, 15), Date(2017, 3, 20),
         {{"kifiz", Decimal(0)}, {"utal", Decimal(9000)}});
    // Started in February, ended in March: a payment day of March, not on the lists of March.
    paid(nagy_, Date(2017, 2, 27), Date(2017, 3, 3));
    // Nothing paid: on no daily list.
    paid(kiss_, Date(2017, 3, 22), Date(2017, 3, 23), {{"kifiz", Decimal(0)}});
    auto f = open();
    months(*f, 3, 3);
    // The days are the end dates of the periods that paid something in March, in rising order
    // whatever the order of entry. 20 March counts through its transfer, while 23 March is missing
    // because nothing was paid on it.
    EXPECT_EQ(f->days(),
              (std::vector<Date>{Date(2017, 3, 3), Date(2017, 3, 10), Date(2017, 3, 20)}));
    EXPECT_EQ(f->state(PeriodListsForm::k_days).visible, true);
    EXPECT_EQ(lines("NP").size(), 3u);

    // Both the daily list and the spreadsheet copy need at least one ticked day. Without it each
    // tells the same error and nothing is copied.
    for (const char* b : {"napi_info", "exbe"}) {
        ui_.clear();
        f->press(b, ui_);
        EXPECT_EQ(ui_.messages(),
                  std::vector<std::string>{std::string("HIBA: ") + PeriodListsForm::k_no_day})
            << b;
    }
    EXPECT_TRUE(copied_.empty());

    // Row 1 is 10 March. A ticked day narrows the ordinary lists as well, to the periods ending on
    // it.
    ASSERT_TRUE(f->grid_edit(PeriodListsForm::k_days, 1, "valaszt", true, ui_));
    ASSERT_TRUE(f->edit("csoport", std::string("2"), ui_));
    whole_range(*f);
    host_->press("preview");
    f->press("c_info", ui_);
    auto ea = lines("EA");
    ASSERT_EQ(ea.size(), 1u) << "only the periods ending on the ticked day";
    EXPECT_EQ(ea[0].date("ig"), Date(2017, 3, 10));

    host_->press("preview");
    f->press("napi_info", ui_);
    EXPECT_EQ(host_->opened().back(), "efogl3");
    int marked = 0;
    // The ticks are kept in the work table too, so the daily list finds exactly the one day
    // chosen.
    for (const auto& l : lines("NP"))
        marked += l.logical("valaszt") ? 1 : 0;
    EXPECT_EQ(marked, 1);

    // "Mégsem" unticks the days: every period starting in the months is listed again.
    f->press("c_megs", ui_);
    // The button clears the range along with the ticks, so the bounds have to be set again.
    whole_range(*f);
    host_->press("preview");
    f->press("c_info", ui_);
    // The periods starting on 1, 15 and 22 March. The last one paid nothing, which keeps it off
    // the daily list but not off this one.
    EXPECT_EQ(lines("EA").size(), 3u) << "the period started in February is left out";
}

TEST_F(PeriodLists, TheCodeListFollowsTheGroupingNotTheMonths) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2));
    paid(nagy_, Date(2017, 4, 1), Date(2017, 4, 2));
    auto f = open();
    months(*f, 3, 3);
    ASSERT_TRUE(f->edit("csoport", std::string("1"), ui_));
    EXPECT_EQ(f->grid_rows(PeriodListsForm::k_codes), 1);
    f->grid_select(PeriodListsForm::k_codes, 0, ui_);
    // April brings in Nagy, yet the code list keeps its single row: a change of months clears the
    // range but does not refill the list.
    ASSERT_TRUE(f->edit("igho", Decimal(4), ui_));
    EXPECT_EQ(f->grid_rows(PeriodListsForm::k_codes), 1);
    EXPECT_EQ(f->value("tol"), forms::Value(std::string()))
        << "a change of months clears the range";
    // Setting the grouping again, even to the value it already has, refills the code list for the
    // new months, and Nagy appears.
    ASSERT_TRUE(f->edit("csoport", std::string("1"), ui_));
    EXPECT_EQ(f->grid_rows(PeriodListsForm::k_codes), 2);
    EXPECT_FALSE(f->edit("igho", Decimal(5), ui_)) << "no period starts in May";
}

TEST_F(PeriodLists, TheFinderSetsTheFreeBoundOnly) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 2));
    paid(nagy_, Date(2017, 3, 1), Date(2017, 3, 2));
    auto f = open();
    std::string typed;
    // Stands in for the finder window and types the name held in typed. The string is captured by
    // reference, so the loop below can change it before each press.
    f->set_finder([&](employees::EmployeeFinder& keralk, platform::prompt::Ui&) {
        ASSERT_TRUE(keralk.type(typed));
    });
    ASSERT_TRUE(f->edit("csoport", std::string("2"), ui_));
    // The first find sets the lower bound and the second the upper one, even though Nagy to Kiss
    // is reversed. The third finds no free bound and changes nothing, unlike a click in the code
    // list, which would start a new range.
    for (const char* name : {"NAGY", "KISS", "KISS"}) {
        typed = name;
        f->press("c_keres", ui_);
    }
    EXPECT_EQ(f->value("tol"), forms::Value(text::trim(nagy_)));
    EXPECT_EQ(f->value("ig"), forms::Value(text::trim(kiss_))) << "a full range stays";
    EXPECT_EQ(f->grid_current(PeriodListsForm::k_codes), 0) << "the list stands on the one found";
}

// With no period to take a month from, both months are 0, the lists are empty and the grid of days
// is hidden. Opening succeeds without a message.
TEST_F(PeriodLists, AFirmWithoutPeriods) {
    auto f = open();
    EXPECT_EQ(f->value("tolho"), forms::Value(Decimal(0)));
    EXPECT_EQ(f->value("igho"), forms::Value(Decimal(0)));
    EXPECT_EQ(f->grid_rows(PeriodListsForm::k_codes), 0);
    EXPECT_TRUE(f->days().empty());
    EXPECT_FALSE(f->state(PeriodListsForm::k_days).visible);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(PeriodLists, TheSpreadsheetCopyHoldsTheRecordsOfTheWorkersPaid) {
    paid(kiss_, Date(2017, 3, 1), Date(2017, 3, 10));
    paid(nagy_, Date(2017, 3, 15), Date(2017, 3, 20));
    auto f = open();
    std::optional<std::filesystem::path> written;
    // Replaces the copy window by the same steps done in code: choose the folder, name the file,
    // confirm. The path is kept in written, which stays empty if the form does not call this.
    f->set_copy_dialog(
        [&](store::Database& env, forms::TableCopyRequest r, platform::prompt::Ui& ui) {
            forms::TableCopy copy(env, std::move(r));
            // The folder has to be queued as an answer before choose_folder asks for it.
            ui_.answer_file(work_.path().string());
            copy.choose_folder(ui);
            copy.set_file_name("efogl");
            copy.ok(ui);
            written = copy.written();
        });
    // Ticks every payment day. Row 0, 10 March, is then unticked, so only 20 March remains and
    // with it Nagy.
    f->press("c_sum", ui_);
    f->grid_edit(PeriodListsForm::k_days, 0, "valaszt", false, ui_);
    f->press("exbe", ui_);
    ASSERT_TRUE(written);
    const auto sheet = platform::sheet::read_sheet(*written);
    const auto& fields = db_->def("alkt").fields;
    ASSERT_EQ(sheet.rows.size(), 2u) << "the heading and Nagy";
    // The heading row must carry the field names of alkt in the table's own order, which also
    // makes the first cell of the next row the worker's number.
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(platform::sheet::cell_text(sheet.at(0, i)), fields[i].name);
    EXPECT_EQ(text::trim(platform::sheet::cell_text(sheet.at(1, 0))), text::trim(nagy_));
}

} // namespace
} // namespace dax::casual

// The holiday form's computation over six thousand employees (a run of several batches) killed
// at ten random moments: after each kill the database passes its integrity check, and every
// employee's holiday account and absence rows are all as they were or all as a complete run
// leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "holiday_fixture.h"
#include "support/killed_run.h"
#include "timedata/holiday_form.h"

namespace dax::timedata::testing {
namespace {

namespace fs = std::filesystem;

// Each employee's rows of a table as text, by the employee key (the first 15 characters).
using RowsByEmployee = std::map<std::string, std::vector<std::string>>;

RowsByEmployee rows_of(store::Database& db, const char* table) {
    RowsByEmployee out;
    store::Cursor c = db.cursor(table);
    for (c.go_top(); !c.eof(); c.skip())
        out[c.str("azon").substr(0, 15)].push_back(dax::testing::row_text(c));
    return out;
}

class HolidayBatchKilled : public HolidayForms {
protected:
    // The holiday form computing every employee, as the clerk starts it over the whole list.
    void compute_everyone() {
        platform::prompt::ScriptedUi ui;
        HolidayForm form(app_);
        if (!form.open(ui)) return;
        const int rows = form.grid_rows("dolgozok");
        form.grid_select("dolgozok", 0, ui);
        form.grid_select("dolgozok", rows - 1, ui);
        ui.answer(true); // "Számitás több dolgozóra. Indulhat?"
        form.press("c_ok", ui);
    }
    struct State {
        RowsByEmployee szabi, tavol;
    };
    State state() {
        store::OpenOptions o;
        o.database = app_.database_file();
        auto db = store::Database::open(schema::catalogue(), o);
        return {rows_of(*db, "szabi"), rows_of(*db, "tavol")};
    }
};

TEST_F(HolidayBatchKilled, EveryEmployeeIsAsBeforeOrCompleteAfterEachKill) {
    constexpr int k_employees = 6000;
    constexpr int k_kills = 10;
    std::vector<std::string> keys;
    {
        store::Transaction tx(*db_);
        for (int i = 1; i <= k_employees; ++i) {
            std::string n = std::to_string(i);
            const std::string azon =
                employee(std::string(12 - n.size(), '0') + n, Date(1960 + i % 40, 1 + i % 12, 1));
            absence(azon, "03", Date(2017, 3, 6), Date(2017, 3, 10));
            absence(azon, "01", Date(2017, 4, 3), Date(2017, 4, 14));
            keys.push_back(azon);
        }
        tx.commit();
    }
    db_.reset(); // the child opens its own connection; none crosses the fork
    const fs::path file = app_.database_file();
    const fs::path before_file = file.string() + ".before";
    fs::copy_file(file, before_file);
    const State before = state();
    compute_everyone();
    const State after = state();
    ASSERT_EQ(after.szabi.size(), keys.size()) << "the complete run gives everyone an account";

    auto same = [](const RowsByEmployee& m, const RowsByEmployee& n, const std::string& k) {
        const auto a = m.find(k), b = n.find(k);
        if (a == m.end() || b == n.end()) return (a == m.end()) == (b == n.end());
        return a->second == b->second;
    };
    std::mt19937 random(20170510);
    for (int kill_no = 0; kill_no < k_kills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no + 1));
        // Killed once a random number of accounts is committed, well before the end, as another
        // workstation would see them.
        const long wait_for = std::uniform_int_distribution<long>(1, 2000)(random);
        ASSERT_NO_FATAL_FAILURE(dax::testing::kill_run_midway(
            file, before_file, [&] { compute_everyone(); },
            [](store::Database& db) { return db.count("szabi"); }, wait_for));
        const State now = state();
        int done = 0;
        for (const std::string& k : keys) {
            const bool old = same(now.szabi, before.szabi, k) && same(now.tavol, before.tavol, k);
            const bool complete =
                same(now.szabi, after.szabi, k) && same(now.tavol, after.tavol, k);
            EXPECT_TRUE(old || complete) << k;
            done += complete && !old;
        }
        EXPECT_GE(done, wait_for);
        EXPECT_LT(done, k_employees);
    }
}

} // namespace
} // namespace dax::timedata::testing

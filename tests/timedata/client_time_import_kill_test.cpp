// The client time-record import booking three thousand employees (a run of several batches)
// killed at ten random moments: after each kill the database passes its integrity check, and
// every employee's rows (the master record, the month records it creates, the absences and the
// pay record's counters it books) are all as they were or all as a complete run leaves them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>

#include "forms_fixture.h"
#include "support/killed_run.h"
#include "timedata/client_time_import.h"

namespace dax::timedata::testing {
namespace {

namespace fs = std::filesystem;

// Each employee's rows of the tables the booking writes, as text, by the employee key.
using RowsByEmployee = std::map<std::string, std::vector<std::string>>;

constexpr const char* k_tables[] = {"fotorzs", "ber",     "havi",  "tkieg",
                                    "tavol",   "levonas", "potlek"};

RowsByEmployee rows_of(store::Database& db) {
    RowsByEmployee out;
    for (const char* table : k_tables) {
        store::Cursor c = db.cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            out[c.str("azon").substr(0, 15)].push_back(table + ("|" + dax::testing::row_text(c)));
    }
    return out;
}

RowsByEmployee rows_in(const fs::path& file) {
    return rows_of(*dax::testing::open_file(file));
}

class ClientImportKilled : public FormData {
protected:
    ClientImportKilled() {
        schema::load_delivered(*db_, {"vrnkod"}, schema::delivered_dir());
        store::Cursor v = db_->cursor("vrnkod");
        for (v.go_top(); !v.eof(); v.skip())
            if (text::trim(v.str("tipus")) == "T" && text::trim(v.str("kod")) == "[Bet]")
                v.replace("munkod", "01");
    }
};

TEST_F(ClientImportKilled, EveryEmployeeIsAsBeforeOrCompleteAfterEachKill) {
    constexpr int k_employees = 3000;
    constexpr int k_kills = 10;
    std::vector<std::string> keys;
    std::vector<ClientDays> lines;
    {
        store::Transaction tx(*db_);
        for (int i = 1; i <= k_employees; ++i) {
            const std::string number = std::to_string(i);
            const std::string azon =
                add_employee(std::string(12 - number.size(), '0') + number, "Dolgozó");
            add("tkieg", {{"azon", azon + "201702"}, {"hetiido", Decimal(i % 3 ? 40 : 36)}});
            keys.push_back(azon);
            ClientDays d;
            d.azon = number;
            d.tnev = "Dolgozó Anna";
            d.days[0] = "[Midő]";
            d.days[1] = "[Midő]";
            d.days[2] = "[Bet]";
            d.days[3] = "[HV]";
            d.days[4] = "[HV]";
            d.days[5] = "[Bet]";
            d.days[14] = "[Ünn]";
            lines.push_back(d);
        }
        tx.commit();
    }
    const ImportMonth month = [&] {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        return import_month(*db_, h);
    }();
    db_.reset(); // the child opens its own connection; none crosses the fork
    const fs::path file = app_.database_file();
    const fs::path before_file = file.string() + ".before";
    fs::copy_file(file, before_file);
    auto book = [&] {
        std::vector<ClientDays> mine = lines;
        book_client_days(*dax::testing::open_file(file), month, mine);
    };
    const RowsByEmployee before = rows_in(file);
    book();
    const RowsByEmployee after = rows_in(file);
    ASSERT_EQ(after.size(), keys.size());

    auto same = [](const RowsByEmployee& m, const RowsByEmployee& n, const std::string& k) {
        const auto a = m.find(k), b = n.find(k);
        if (a == m.end() || b == n.end()) return (a == m.end()) == (b == n.end());
        return a->second == b->second;
    };
    for (const std::string& k : keys)
        ASSERT_FALSE(same(before, after, k)) << "the complete run books every employee: " << k;

    std::mt19937 random(20170315);
    for (int kill_no = 0; kill_no < k_kills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no + 1));
        // Killed once a random number of pay records is committed, well before the end, as
        // another workstation would see them.
        const long wait_for = std::uniform_int_distribution<long>(1, 1500)(random);
        ASSERT_NO_FATAL_FAILURE(dax::testing::kill_run_midway(
            file, before_file, book, [](store::Database& db) { return db.count("ber"); },
            wait_for));
        const RowsByEmployee now = rows_in(file);
        int done = 0;
        for (const std::string& k : keys) {
            const bool old = same(now, before, k);
            const bool complete = same(now, after, k);
            EXPECT_TRUE(old || complete) << k;
            done += complete;
        }
        EXPECT_GE(done, wait_for);
        EXPECT_LT(done, k_employees);
    }
}

} // namespace
} // namespace dax::timedata::testing

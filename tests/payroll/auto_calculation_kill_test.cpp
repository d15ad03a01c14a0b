// The automatic calculation of a thousand employees killed at ten random moments: after each
// kill the database passes its integrity check, and every employee-month is as it was or is
// complete and marked.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "monthly_run_fixture.h"
#include "payroll/auto_calculation.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;
namespace fs = std::filesystem;

// Answers every question yes and reports down a pipe each employee begun once some employees
// of the run are stored (the reading of the previous month before it counts "n/total").
class PipeUi : public platform::prompt::ScriptedUi {
public:
    explicit PipeUi(int fd) : fd_(fd) {}
    bool ask(const std::string&, const std::string&) override { return true; }
    void progress(const std::string& text, long done, long total) override {
        if (done > 0 && total > 0 && text.find('/') == std::string::npos) {
            const char c = 'x';
            if (write(fd_, &c, 1) != 1) _exit(3);
        }
    }

private:
    int fd_;
};

class AutKilled : public testing::MonthlyRun {
protected:
    // The rows of `table` per employee key (the first 15 characters of `azon`) of March.
    std::map<std::string, int> march_rows(const char* table) {
        std::map<std::string, int> n;
        store::Cursor c = db_->cursor(table);
        const int azon = c.position("azon");
        for (c.go_top(); !c.eof(); c.skip()) {
            const std::string k = c.str(azon);
            if (k.size() >= 21 && k.compare(15, 6, "201703") == 0) ++n[k.substr(0, 15)];
        }
        return n;
    }
};

TEST_F(AutKilled, EveryEmployeeMonthIsUntouchedOrCompleteAfterEachKill) {
    constexpr int k_employees = 1000;
    constexpr int k_kills = 10;
    {
        store::Transaction tx(*db_);
        for (int i = 1; i <= k_employees; ++i)
            add_item(add_employee(i, Decimal(200000 + 100 * i)) + "201702", 7, Decimal(3000));
        tx.commit();
    }
    db_.reset(); // the child opens its own connection; none crosses the fork
    const fs::path file = app_.database_file();
    const fs::path before = file.string() + ".before";
    fs::copy_file(file, before);

    std::mt19937 random(20170331);
    int complete = 0, untouched = 0;
    for (int kill_no = 0; kill_no < k_kills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no + 1));
        db_.reset();
        fs::copy_file(before, file, fs::copy_options::overwrite_existing);
        fs::remove(file.string() + "-journal");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PipeUi ui(fds[1]);
            AutoCalculation aut(app_, "");
            if (!aut.open(ui)) _exit(2);
            aut.press("b_start", ui);
            _exit(0);
        }
        close(fds[1]);
        // Killed at a random employee once the first batch is stored, well before the end.
        const int wait_for = std::uniform_int_distribution<int>(1, 300)(random);
        int seen = 0;
        char c;
        while (seen < wait_for && read(fds[0], &c, 1) == 1)
            ++seen;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

        store::OpenOptions o;
        o.database = file;
        db_ = store::Database::open(schema::catalogue(), o);
        const auto check = db_->query("PRAGMA integrity_check");
        ASSERT_FALSE(check.empty());
        EXPECT_EQ(check[0].text(0), "ok");

        const auto ber = march_rows("ber"), havi = march_rows("havi"), tkieg = march_rows("tkieg"),
                   potlek = march_rows("potlek"), cimlet = march_rows("cimlet");
        std::map<std::string, std::string> marks;
        {
            store::Cursor f = db_->cursor("fotorzs");
            for (f.go_top(); !f.eof(); f.skip())
                marks[f.str("azon")] = f.str("szamfejt");
        }
        auto count = [](const std::map<std::string, int>& m, const std::string& k) {
            const auto it = m.find(k);
            return it == m.end() ? 0 : it->second;
        };
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        int done_now = 0;
        for (int i = 1; i <= k_employees; ++i) {
            const std::string k = key(i);
            const int n_ber = count(ber, k), n_havi = count(havi, k), n_tkieg = count(tkieg, k),
                      n_potlek = count(potlek, k), n_cimlet = count(cimlet, k);
            const bool marked = marks[k].substr(0, 3) == "  I";
            if (n_ber == 0 && n_havi == 0 && n_tkieg == 0 && n_potlek == 0 && n_cimlet == 0 &&
                !marked) {
                ++untouched;
                continue;
            }
            ++complete;
            ++done_now;
            EXPECT_TRUE(n_ber == 1 && n_havi == 1 && n_tkieg == 1 && n_potlek == 1 &&
                        n_cimlet == 1 && marked)
                << k;
            ASSERT_TRUE(b.seek_exact(k + "201703"));
            EXPECT_EQ(b.date("tdat"), Date(2017, 3, 31)) << k;
            EXPECT_GT(b.num("kifiz"), Decimal(0)) << k;
        }
        EXPECT_GT(done_now, 0) << "killed before anything was stored";
        EXPECT_LT(done_now, k_employees);
    }
    EXPECT_GT(complete, 0);
    EXPECT_GT(untouched, 0);
}

} // namespace
} // namespace dax::payroll

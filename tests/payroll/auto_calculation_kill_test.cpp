// The automatic calculation killed in the middle of a firm: every employee-month stays as it
// was or is complete and marked, and the database passes its integrity check.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "monthly_run_fixture.h"
#include "payroll/auto_calculation.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

// Answers every question yes and reports each employee of the run down a pipe.
class PipeUi : public platform::prompt::ScriptedUi {
public:
    explicit PipeUi(int fd) : fd_(fd) {}
    bool ask(const std::string&, const std::string&) override { return true; }
    void progress(const std::string&, long done, long total) override {
        if (done > 0 && total > 0) {
            const char c = 'x';
            if (write(fd_, &c, 1) != 1) _exit(3);
        }
    }

private:
    int fd_;
};

class AutKilled : public testing::MonthlyRun {};

TEST_F(AutKilled, EveryEmployeeMonthIsUntouchedOrComplete) {
    constexpr int k_employees = 200;
    {
        store::Transaction tx(*db_);
        for (int i = 1; i <= k_employees; ++i)
            add_item(add_employee(i, Decimal(200000 + 100 * i)) + "201702", 7, Decimal(3000));
        tx.commit();
    }
    db_.reset(); // the child opens its own connection; none crosses the fork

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
    // Kill it once some employees are through, in the middle of the firm.
    int seen = 0;
    char c;
    while (seen < 40 && read(fds[0], &c, 1) == 1)
        ++seen;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";

    store::OpenOptions o;
    o.database = app_.database_file();
    db_ = store::Database::open(schema::catalogue(), o);
    const auto check = db_->query("PRAGMA integrity_check");
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check[0].text(0), "ok");

    int complete = 0, untouched = 0;
    for (int i = 1; i <= k_employees; ++i) {
        const std::string k = key(i) + "201703";
        const int ber = rows("ber", k), havi = rows("havi", k), tkieg = rows("tkieg", k),
                  potlek = rows("potlek", k);
        const bool marked = szamfejt(key(i)).substr(0, 3) == "  I";
        if (ber == 0 && havi == 0 && tkieg == 0 && potlek == 0 && !marked) {
            ++untouched;
            continue;
        }
        ++complete;
        EXPECT_TRUE(ber == 1 && havi == 1 && tkieg == 1 && potlek == 1 && marked) << k;
        store::Cursor b = db_->cursor("ber");
        b.set_order("azon");
        ASSERT_TRUE(b.seek_exact(k));
        EXPECT_EQ(b.date("tdat"), Date(2017, 3, 31)) << k;
        EXPECT_GT(b.num("kifiz"), Decimal(0)) << k;
    }
    EXPECT_GT(complete, 0);
    EXPECT_GT(untouched, 0);
}

} // namespace
} // namespace dax::payroll

// The monthly closing killed in the middle of its firms: no firm is closed, no line of the run
// is listed, and the database passes its integrity check.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "monthly_run_fixture.h"
#include "payroll/monthly_closing.h"

namespace dax::payroll {
namespace {

namespace store = platform::store;

// Answers yes, reports each firm the run reaches down a pipe, and stops at the `stop_at`th one
// until it is killed.
class PipeUi : public platform::prompt::ScriptedUi {
public:
    PipeUi(int fd, int stop_at) : fd_(fd), stop_at_(stop_at) {}
    bool ask(const std::string&, const std::string&) override { return true; }
    void progress(const std::string& text, long, long) override {
        if (text.size() != 3) return; // the firm's code, not its record count
        const char c = 'x';
        if (write(fd_, &c, 1) != 1) _exit(3);
        if (++seen_ == stop_at_)
            while (true)
                pause();
    }

private:
    int fd_;
    int stop_at_;
    int seen_ = 0;
};

class ClosingKilled : public testing::MonthlyRun {
protected:
    ClosingKilled() { set_today(Date(2017, 4, 30)); }
    std::string ndat(const std::string& cazon) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        EXPECT_TRUE(c.seek_exact(cazon));
        return text::trim(c.str("ndat"));
    }
};

TEST_F(ClosingKilled, NoFirmIsClosedAndNothingIsListed) {
    constexpr int k_firms = 30;
    std::vector<std::string> firms;
    for (int i = 1; i <= k_firms; ++i) {
        const std::string cazon = std::string(i < 10 ? "F0" : "F") + std::to_string(i);
        firms.push_back(cazon);
        dax::testing::append_row(*db_, "ceg",
                                 {{"cazon", cazon}, {"nev", "Cég " + cazon}, {"ndat", "201702"}});
        dax::testing::append_row(*db_, "ber", {{"azon", cazon + std::string(11, '0') + "1201704"}});
    }
    db_.reset(); // the child opens its own connection; none crosses the fork

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PipeUi ui(fds[1], k_firms / 2);
        MonthlyClosing f(app_);
        if (!f.open(ui)) _exit(2);
        f.press("zaras", ui);
        _exit(0);
    }
    close(fds[1]);
    int seen = 0;
    char c;
    while (seen < k_firms / 2 && read(fds[0], &c, 1) == 1)
        ++seen;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    ASSERT_EQ(seen, k_firms / 2);

    store::OpenOptions o;
    o.database = app_.database_file();
    o.work_file = forms::work_file(app_.workdir, app_.workstation);
    db_ = store::Database::open(schema::catalogue(), o);
    const auto check = db_->query("PRAGMA integrity_check");
    ASSERT_FALSE(check.empty());
    EXPECT_EQ(check[0].text(0), "ok");
    for (const std::string& cazon : firms)
        EXPECT_EQ(ndat(cazon), "201702") << cazon;
    // The list the form made on opening holds none of the killed run's lines.
    EXPECT_EQ(db_->cursor(MonthlyClosing(app_).remarks_table()).count(), 0);
}

} // namespace
} // namespace dax::payroll

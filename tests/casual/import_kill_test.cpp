// The import of a 200-line file killed at random moments while it calculates: after each kill
// the database passes its integrity check, the file stands registered whole, and every period
// is uncalculated or wholly calculated.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "casual/casual_fixture.h"
#include "casual/import_form.h"
#include "casual/import_lines.h"
#include "schema/catalogue.h"

namespace dax::casual {
namespace {

namespace store = platform::store;
namespace fs = std::filesystem;

// Tells the test down a pipe when the calculation has reached the period the kill waits for,
// and goes on calculating.
class PipeUi : public platform::prompt::ScriptedUi {
public:
    PipeUi(int fd, long at) : fd_(fd), at_(at) {}
    void progress(const std::string&, long done, long total) override {
        if (total > 0 && done == at_) {
            const char c = 'x';
            if (write(fd_, &c, 1) != 1) _exit(3);
        }
    }

private:
    int fd_;
    long at_;
};

class ImportKilled : public testing::CasualData {};

TEST_F(ImportKilled, EveryPeriodIsUncalculatedOrCalculatedAfterEachKill) {
    constexpr int k_workers = 100;
    constexpr int k_kills = 3;
    const dax::testing::TempDir in{"import"};
    {
        std::ofstream out(in.path() / "big.txt", std::ios::binary);
        for (int p = 0; p < 2; ++p)
            for (int w = 0; w < k_workers; ++w)
                out << testing::file_line({{"adosz", std::to_string(8000000000LL + w)},
                                           {"dnev", "Dolgozó" + std::to_string(w)},
                                           {"tol", p ? "2017.03.20" : "2017.03.06"},
                                           {"ig", p ? "2017.03.21" : "2017.03.07"}})
                    << "\r\n";
    }
    store::Cursor k = db_->cursor("kkonst");
    k.go_top();
    k.replace("cegnev", in.path().string() + "/");
    db_.reset(); // the child opens its own connection; none crosses the fork
    const fs::path file = app_.database_file();
    const fs::path before = file.string() + ".before";
    fs::copy_file(file, before);

    std::mt19937 random(20170306);
    for (int kill_no = 0; kill_no < k_kills; ++kill_no) {
        SCOPED_TRACE("kill " + std::to_string(kill_no + 1));
        db_.reset();
        fs::copy_file(before, file, fs::copy_options::overwrite_existing);
        fs::remove(file.string() + "-journal");
        // Killed at a random period of the first half: the rest is still to calculate.
        const int kill_at = std::uniform_int_distribution<int>(1, k_workers)(random);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            PipeUi ui(fds[1], kill_at);
            ImportForm f(app_);
            if (!f.open(ui)) _exit(2);
            f.import("big.txt", ui);
            _exit(0);
        }
        close(fds[1]);
        char c;
        ASSERT_EQ(read(fds[0], &c, 1), 1);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the import ended before it was killed";

        store::OpenOptions o;
        o.database = file;
        db_ = store::Database::open(schema::catalogue(), o);
        const auto check = db_->query("PRAGMA integrity_check");
        ASSERT_FALSE(check.empty());
        EXPECT_EQ(check[0].text(0), "ok");
        EXPECT_EQ(rows("alkt").size(), static_cast<std::size_t>(k_workers));
        const auto periods = rows("eber");
        ASSERT_EQ(periods.size(), static_cast<std::size_t>(2 * k_workers));
        for (std::int64_t p : periods) {
            store::Cursor e = at("eber", p);
            const bool done = e.logical("szamf");
            // A calculated period has its pay and its ticket; an uncalculated one neither.
            EXPECT_EQ(done, e.num("bber") > Decimal(0)) << p;
            EXPECT_EQ(done, e.num("ktjegy") > Decimal(0)) << p;
        }
    }
}

} // namespace
} // namespace dax::casual

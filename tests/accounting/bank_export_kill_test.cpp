// The bank file export killed in the middle: the file under its final name, its log row and the
// batch's transfer marks stand together or not at all once the form has been opened again.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "bank_fixture.h"
#include "support/killed_run.h"

namespace dax::accounting {
namespace {

namespace fs = std::filesystem;
using testing::BankFormTest;

// A process asleep: waiting for a lock, as nothing else of the export sleeps.
bool sleeping(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    const auto end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'S';
}

class BankExportKilled : public BankFormTest {
protected:
    BankExportKilled() {
        deduction(kovacs_, 101, 1000, 1000);
        deduction(nagy_, 101, 2500, 2500);
        {
            auto f = form();
            f->tick_code("10", true);
            f->fetch(ui_);
        }
        tick_all_items();
        fs::create_directories(folder_);
    }
    // The export started in a child process, which is killed once `until` holds for it. With
    // `stop_at` the child waits at that moment of the writing and tells `until` down `pipe_`.
    void export_killed(const std::function<bool(pid_t)>& until,
                       std::optional<payroll::BankFileStep> stop_at = std::nullopt) {
        db_.reset(); // the child opens its own connection; none crosses the fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            platform::prompt::ScriptedUi ui;
            ui.answer(true).answer_file(folder_.string());
            BankForm f(app_);
            f.set_clock([] { return app::Stamp{Date(2017, 5, 3), "10:11:12"}; });
            f.set_file_steps([&](payroll::BankFileStep s) {
                if (s != stop_at) return;
                const char c = 'x';
                if (write(fds[1], &c, 1) != 1) _exit(3);
                while (true)
                    pause();
            });
            if (!f.open(ui)) _exit(2);
            f.export_file(ui);
            _exit(0);
        }
        close(fds[1]);
        pipe_ = fds[0];
        int status = 0;
        while (!until(child) && waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kill(child, SIGKILL);
        close(pipe_);
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the export ended before it was killed";
        db_ = dax::testing::open_file(app_.database_file());
    }
    std::vector<std::string> folder_files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder_))
            out.push_back(e.path().filename().string());
        return out;
    }
    // The two items' GIRO file, under any name.
    bool file_written() const {
        for (const auto& e : fs::directory_iterator(folder_))
            if (e.file_size() == 176u + 2 * 251u + 26u) return true;
        return false;
    }
    // The child has reached the moment it stops at.
    bool stopped() const {
        char c;
        return read(pipe_, &c, 1) == 1;
    }
    std::vector<std::string> hidden_files(const fs::path& dir) const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().front() == '.')
                out.push_back(e.path().filename().string());
        return out;
    }
    fs::path folder_ = out_.path() / "bank";
    int pipe_ = -1;
};

TEST_F(BankExportKilled, KilledWhileAnotherWorkstationsReadHoldsTheCommitNothingStands) {
    auto reader = dax::testing::open_file(app_.database_file());
    reader->begin_reading();
    (void)reader->count("bbinf");
    export_killed([&](pid_t child) { return file_written() && sleeping(child); });
    reader->end_reading();
    reader.reset();

    auto f = form();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{});
    EXPECT_EQ(folder_files(), std::vector<std::string>{});
    EXPECT_EQ(column("bbinf", "filn"), std::vector<std::string>{});
    EXPECT_EQ(column("bble", "utdat"), std::vector<std::string>(2, Date().str()));
}

TEST_F(BankExportKilled, AtEachMomentTheFileAndItsLogRowStandTogetherAtTheNextOpening) {
    using payroll::BankFileStep;
    const std::string name = "B0501200.121";
    const std::string finished = "KÖZLEMÉNY: A(z) " + (folder_ / name).string() +
                                 " fájl írása megszakadt; a naplózott fájl most a helyére került.";
    struct Case {
        BankFileStep stop_at;
        bool reexport;
        bool logged;        // the log row and the marks of this writing stand afterwards
        bool told_finished; // the next opening put the file in place
    };
    for (const Case& c : std::vector<Case>{{BankFileStep::Written, false, false, false},
                                           {BankFileStep::Logged, false, true, true},
                                           {BankFileStep::InPlace, false, true, false},
                                           {BankFileStep::Written, true, false, false},
                                           {BankFileStep::Logged, true, true, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.stop_at)) + (c.reexport ? " re" : ""));
        // Each case starts from the fetched batch, the re-export from its first writing.
        db_->exec("DELETE FROM \"bbinf\"");
        db_->exec("UPDATE \"bble\" SET utdat = '', utsor = 0");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        if (c.reexport) {
            auto f = form(Date(2017, 5, 3));
            ui_.answer(true).answer_file(folder_.string());
            f->export_file(ui_);
            ASSERT_EQ(column("bbinf", "dup"), std::vector<std::string>{"0"});
        }
        export_killed([&](pid_t) { return stopped(); }, c.stop_at);

        ui_.clear();
        auto f = form();
        EXPECT_EQ(ui_.messages(), c.told_finished ? std::vector<std::string>{finished}
                                                  : std::vector<std::string>{});
        EXPECT_EQ(hidden_files(folder_), std::vector<std::string>{});
        EXPECT_EQ(hidden_files(data_.path()), std::vector<std::string>{});
        const bool stands = c.logged || c.reexport;
        EXPECT_EQ(folder_files(),
                  stands ? std::vector<std::string>{name} : std::vector<std::string>{});
        if (c.logged) {
            const std::string dup = c.reexport ? "1" : "0";
            EXPECT_EQ(column("bbinf", "dup"), std::vector<std::string>{dup});
            EXPECT_EQ(testing::read(folder_ / name).substr(0, 34),
                      "01ATUTAL" + dup + "A12345678    201705030001");
        } else {
            EXPECT_EQ(column("bbinf", "dup"),
                      c.reexport ? std::vector<std::string>{"0"} : std::vector<std::string>{});
            if (c.reexport) EXPECT_EQ(testing::read(folder_ / name).substr(0, 9), "01ATUTAL0");
        }
        EXPECT_EQ(
            column("bble", "utdat"),
            std::vector<std::string>(2, c.logged || c.reexport ? "2017.05.03" : Date().str()));
    }
}

TEST_F(BankExportKilled, ALoggedFileOfWhichNothingStandsIsNamedToTheClerk) {
    export_killed([&](pid_t) { return stopped(); }, payroll::BankFileStep::Logged);
    for (const std::string& h : hidden_files(folder_))
        fs::remove(folder_ / h);
    auto f = form();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{
                                  "HIBA: A(z) " + (folder_ / "B0501200.121").string() +
                                  " fájl a naplóban szerepel, de nem található. Írja ki újra!"});
    EXPECT_EQ(hidden_files(data_.path()), std::vector<std::string>{});
    // Told once: the next opening says nothing.
    f.reset();
    ui_.clear();
    f = form();
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{});
}

} // namespace
} // namespace dax::accounting

// The group transfer killed at each moment of its file's writing: at the register's next opening
// the file under its name, its log row and the periods' stamps stand together or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "casual/group_transfer_fixture.h"
#include "core/text.h"
#include "support/killed_run.h"

namespace dax::casual {
namespace {

namespace fs = std::filesystem;
using payroll::BankFileStep;
using testing::GroupTransferTest;

// Child and parent share a pipe: the child reports the chosen step with one byte and then hangs,
// and the parent kills it there, so the moment of death does not depend on timing.
class GroupTransferKilled : public GroupTransferTest {
protected:
    // The writing of the gathered, ticked line in a child process, killed at `stop_at`.
    void write_killed(BankFileStep stop_at) {
        db_.reset(); // the child opens its own connection; none crosses the fork
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            platform::prompt::ScriptedUi ui;
            auto f = open(app_, ui);
            f->transfer().set_file_steps([&](BankFileStep s) {
                if (s != stop_at) return;
                const char c = 'x';
                if (write(fds[1], &c, 1) != 1) _exit(3);
                while (true)
                    pause();
            });
            f->press("csomag", ui);
            if (!f->grid_edit("utalas", 0, "utal", true, ui)) _exit(2);
            ui.answer(true);
            f->press("mehet", ui);
            // _exit ends the child without running the rest of the test program or its
            // destructors. Coming this far means that the chosen step was not reached.
            _exit(0);
        }
        // The parent's own write end must be closed, or the read below would wait forever when the
        // child ends without sending its byte.
        close(fds[1]);
        char c;
        const bool reached = read(fds[0], &c, 1) == 1;
        // SIGKILL cannot be caught, so no destructor or rollback in the child gets to tidy up.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(reached && WIFSIGNALED(status)) << "the writing ended before it was killed";
        db_ = dax::testing::open_file(app_.database_file());
    }
    static std::vector<std::string> names(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(GroupTransferKilled, AtEachMomentTheFileItsLogRowAndTheStampsStandTogether) {
    const std::int64_t period = paid(banked("Kiss"), Date(2017, 3, 6), Date(2017, 3, 6), 700);
    const std::string name = "B0301200.121";
    struct Case {
        BankFileStep stop_at;
        bool logged;
    };
    for (const Case c : {Case{BankFileStep::Written, false}, Case{BankFileStep::Logged, true},
                         Case{BankFileStep::InPlace, true}}) {
        SCOPED_TRACE(static_cast<int>(c.stop_at));
        // The previous case's log row, stamps and file go first; otherwise they would count in
        // this case, and the name would no longer be that of the month's first file.
        db_->exec("DELETE FROM \"ebinf\"");
        db_->exec("UPDATE \"eber\" SET utalva = ''");
        fs::remove_all(out_.path());
        fs::create_directories(out_.path());
        write_killed(c.stop_at);

        // Cleared so that the messages compared below come from this opening, which settles the
        // interrupted writing.
        ui_.clear();
        auto f = open();
        EXPECT_EQ(ui_.messages(),
                  c.stop_at == BankFileStep::Logged
                      ? std::vector<std::string>{"KÖZLEMÉNY: A(z) " +
                                                 (out_.path() / name).string() +
                                                 " fájl írása megszakadt; a naplózott fájl most a "
                                                 "helyére került."}
                      : std::vector<std::string>{});
        // Killed at Written, there is no log row and the folder must be empty. At Logged the row
        // stands and the opening puts the file in place with a notice. At InPlace nothing is left
        // to do, so no notice comes.
        EXPECT_EQ(names(out_.path()),
                  c.logged ? std::vector<std::string>{name} : std::vector<std::string>{});
        EXPECT_EQ(logs().size(), c.logged ? 1u : 0u);
        EXPECT_EQ(text::trim(at("eber", period).str("utalva")), c.logged ? testing::k_stamp : "");
        // No name with a leading dot may remain in the data folder after the opening.
        for (const std::string& n : names(data_.path()))
            EXPECT_NE(n.front(), '.') << n;
        if (c.logged) EXPECT_EQ(records(file(name)).size(), 3u); // header, the item, trailer
    }
}

} // namespace
} // namespace dax::casual

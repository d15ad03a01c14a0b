#include "platform/sheet/staged_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "support/temp_dir.h"

namespace dax::platform::sheet {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> names(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(StagedFiles, AWriterAtWorkIsLeftAloneAndOneThatGivesUpLeavesNothing) {
    dax::testing::TempDir dir("staged");
    const fs::path journal = dir.path() / "data", out = dir.path() / "out";
    fs::create_directories(journal);
    fs::create_directories(out);
    int asked = 0;
    const auto yes = [&](const std::string& rows) {
        ++asked;
        EXPECT_EQ(rows, "ABC 1");
        return true;
    };
    {
        StagedFiles s(journal, "log", "ABC 1", {out / "B1.121"}, "x\r\n");
        // Another opening while the writer has not committed: nothing is touched.
        const StagedOutcome o = finish_staged(journal, "log", yes);
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(o.finished.empty());
        ASSERT_EQ(names(out).size(), 1u);
        EXPECT_EQ(names(journal).size(), 1u);
        s.rows_committed();
        s.put_in_place();
    }
    EXPECT_EQ(names(out), std::vector<std::string>{"B1.121"});
    EXPECT_EQ(read(out / "B1.121"), "x\r\n");
    EXPECT_EQ(names(journal), std::vector<std::string>{});

    { StagedFiles s(journal, "log", "ABC 2", {out / "B2.121"}, "y\r\n"); }
    EXPECT_EQ(names(out), std::vector<std::string>{"B1.121"});
    EXPECT_EQ(names(journal), std::vector<std::string>{});
}

} // namespace
} // namespace dax::platform::sheet

// Files go to the desktop's trash with their restore information.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/os/trash.h"
#include "support/data_home.h"

namespace {

namespace fs = std::filesystem;
using dax::platform::os::move_to_trash;
using dax::platform::os::trash_dir;

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Trash : public ::testing::Test {
protected:
    void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    dax::testing::ScopedDataHome home_;
    dax::testing::TempDir dir_{"dax17w"};
};

TEST_F(Trash, MovesTheFileAndWritesWhereItCameFrom) {
    EXPECT_EQ(trash_dir(), home_.trash());
    const fs::path file = dir_.path() / "ber (2).dbf";
    write(file, "adat");
    const fs::path in_trash = move_to_trash(file);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(in_trash, home_.trash() / "files" / "ber (2).dbf");
    EXPECT_EQ(read(in_trash), "adat");
    const std::string info = read(home_.trash() / "info" / "ber (2).dbf.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u) << info;
    EXPECT_NE(info.find("Path=" + dir_.path().string() + "/ber%20%282%29.dbf\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("\nDeletionDate=20"), std::string::npos) << info;
}

TEST_F(Trash, ASecondFileOfTheSameNameGetsANumberAndAccentsAreEscaped) {
    const fs::path file = dir_.path() / "bérek.dbf";
    write(file, "első");
    move_to_trash(file);
    write(file, "második");
    const fs::path second = move_to_trash(file);
    EXPECT_EQ(second.filename(), "bérek.dbf.2");
    EXPECT_EQ(read(second), "második");
    EXPECT_EQ(read(home_.trash() / "files" / "bérek.dbf"), "első");
    const std::string info = read(home_.trash() / "info" / "bérek.dbf.2.trashinfo");
    EXPECT_NE(info.find("/b%C3%A9rek.dbf\n"), std::string::npos) << info;
}

TEST_F(Trash, AMissingFileIsAnErrorAndLeavesNoRestoreInformation) {
    EXPECT_THROW(move_to_trash(dir_.path() / "nincs.dbf"), dax::platform::os::TrashError);
    std::error_code ec;
    EXPECT_FALSE(fs::exists(home_.trash() / "info" / "nincs.dbf.trashinfo", ec));
}

} // namespace

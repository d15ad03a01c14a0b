// `dbft10`: stray dBase files and undeclared tables of the database go to the trash, listed in
// ktorol.txt; everything the catalogue names and every other kind of file stays.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/store/file_tables.h"
#include "schema/data_dir_cleanup.h"
#include "upgrade_fixture.h"

namespace {

namespace fs = std::filesystem;
using Fixture = dax::testing::UpgradeFixture;

// Binary mode keeps the `\r\n` of the list comparable byte by byte. A file that can't be opened
// reads as empty text.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Cleanup : public Fixture {
protected:
    // The file's content is its own name, so a file found in the trash can be recognised as the
    // one that was moved.
    void touch(const std::string& name) { std::ofstream(dir_.path() / name) << name; }
    // The database is open only during the call, so a test can look at the folder or open the
    // database again afterwards.
    std::vector<std::string> run() {
        auto db = open();
        return dax::schema::dbft10(*db, dir_.path());
    }
};

TEST_F(Cleanup, StraysGoToTheTrashAndCataloguedFilesStay) {
    // The name and the extension are judged together: `sajat.FPT` goes but `ber.FPT` stays, and
    // `R05.dbf` goes while `R05.cdx` stays. Upper and lower case make no difference, as `HVEZ.DBF`
    // and `hvez.dbf` both stay.
    const std::vector<std::string> strays = {"ber (2).dbf", "bérek.dbf", "R05.dbf",
                                             "W01ABC.DBF",  "X.cdx",     "sajat.FPT"};
    const std::vector<std::string> kept = {
        "HVEZ.DBF", "hvez.dbf", "R05.cdx",   "mlap.dbf",   "vmszfej.dbf", "MSZ.CDX",
        "eves.fpt", "CEG.cdx",  "cado.dbf",  "lista.frx",  "kep.bmp",     "ber.dbf.bak",
        "dax.db",   "eves.dbt", "jegyz.txt", "alkt.dbf", "ber.FPT"};
    for (const auto& n : strays)
        touch(n);
    // `dax.db` is left out because it is the database itself, which `run` opens; text written
    // there would take its place.
    for (const auto& n : kept)
        if (n != "dax.db") touch(n);
    // Subfolders aren't searched: a file with a stray's name stays when it lies in `regi`.
    fs::create_directory(dir_.path() / "regi");
    std::ofstream(dir_.path() / "regi" / "ber (2).dbf") << "x";

    const auto moved = run();
    // The order is by kind, dbf then cdx then fpt, and by bytes within a kind: capitals come
    // first, and `ber (2)` precedes `bérek` because `é` starts with a higher byte than `e`.
    EXPECT_EQ(moved, (std::vector<std::string>{"R05.dbf", "W01ABC.DBF", "ber (2).dbf",
                                               "bérek.dbf", "X.cdx", "sajat.FPT"}));
    EXPECT_EQ(read(dir_.path() / "ktorol.txt"),
              "R05.dbf\r\nW01ABC.DBF\r\nber (2).dbf\r\nbérek.dbf\r\nX.cdx\r\nsajat.FPT\r\n");
    for (const auto& n : strays) {
        EXPECT_FALSE(fs::exists(dir_.path() / n)) << n;
        EXPECT_EQ(read(home_.trash() / "files" / n), n) << n;
        // The trash keeps a `.trashinfo` record beside each moved file.
        EXPECT_TRUE(fs::exists(home_.trash() / "info" / (n + ".trashinfo"))) << n;
    }
    for (const auto& n : kept)
        EXPECT_TRUE(fs::exists(dir_.path() / n)) << n;
    EXPECT_TRUE(fs::exists(dir_.path() / "regi" / "ber (2).dbf"));
}

TEST_F(Cleanup, AnUndeclaredTableOfTheDatabaseLeavesAsItsOwnFile) {
    {
        // The inner block closes this connection before `run` opens its own.
        auto db = open();
        db->exec("CREATE TABLE sajat (nev TEXT)");
        db->exec("INSERT INTO sajat VALUES ('Kézzel')");
        db->exec("CREATE TABLE msz (kod TEXT)"); // named by the table list: stays
    }
    const auto moved = run();
    // The table is written out as a database of its own, named after it, and that file goes to the
    // trash.
    EXPECT_EQ(moved, std::vector<std::string>{"sajat.db"});
    EXPECT_EQ(read(dir_.path() / "ktorol.txt"), "sajat.db\r\n");
    EXPECT_FALSE(fs::exists(dir_.path() / "sajat.db"));
    auto db = open(false);
    const auto tables = dax::platform::store::file_tables(*db);
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "sajat"), 0);
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "msz"), 1);
    EXPECT_EQ(std::count(tables.begin(), tables.end(), "_dax_tables"), 1);
    for (const auto& t : db->catalogue().tables())
        EXPECT_TRUE(db->has_table(t.name)) << t.name;
    db.reset();

    // The copy in the trash holds the rows.
    dax::platform::store::Catalogue none;
    // The copy is opened with an empty catalogue, since `sajat` is declared nowhere, and is read
    // by plain SQL.
    dax::platform::store::OpenOptions o;
    o.database = home_.trash() / "files" / "sajat.db";
    auto copy = dax::platform::store::Database::open(none, o);
    const auto r = copy->query("SELECT nev FROM sajat");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "Kézzel");
}

TEST_F(Cleanup, NoStraysMovesNothingAndLeavesAnEmptyList) {
    touch("ceg.dbf");
    // A list left from an earlier run must be emptied, not kept or extended.
    std::ofstream(dir_.path() / "ktorol.txt") << "regi.dbf\r\n";
    EXPECT_TRUE(run().empty());
    EXPECT_EQ(read(dir_.path() / "ktorol.txt"), "");
    EXPECT_TRUE(fs::exists(dir_.path() / "ceg.dbf"));
    // The trash folder isn't even created when nothing is moved.
    EXPECT_FALSE(fs::exists(home_.trash() / "files"));
}

} // namespace

/*
 * Tests the way finished return files reach the form filler: the settings form that finds its
 * start script and import folder, and the handover that copies the files and starts the program.
 * Both work on the first row of hvez, where abevprog, abevbat and abevadat hold the start folder,
 * the script name and the import folder in double quotes. The form filler is a shell script that
 * logs its working folder, so a start shows as a line in starts.log. Folders, HOME and trash are
 * temporary, and the scripted interface gives queued answers and records what was shown.
 */
#include "returns/form_filler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "core/text.h"
#include "returns/form_filler_settings_form.h"
#include "returns/help_picture_form.h"
#include "support/data_home.h"
#include "support/firm_month.h"

namespace dax::returns {
namespace {

namespace fs = std::filesystem;

// HOME pointed at a temporary folder for the life of the object.
class ScopedHome {
public:
    ScopedHome() {
        // The value is copied into a string, because the pointer from getenv need not survive the
        // setenv that follows.
        if (const char* h = std::getenv("HOME")) saved_ = h;
        setenv("HOME", dir_.path().c_str(), 1);
    }
    // This body runs before the members are destroyed, so HOME no longer names the temporary
    // folder when that is removed. An empty saved_ means HOME was not set at all, which differs
    // from set to an empty text.
    ~ScopedHome() {
        if (saved_)
            setenv("HOME", saved_->c_str(), 1);
        else
            unsetenv("HOME");
    }
    const fs::path& path() const { return dir_.path(); }

private:
    dax::testing::TempDir dir_{"home"};
    std::optional<std::string> saved_;
};

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file is there.
std::string read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FormFillerFixture : public dax::testing::FirmMonthData {
protected:
    fs::path folder(const std::string& name) {
        fs::create_directories(root_.path() / name);
        return root_.path() / name;
    }
    void touch(const fs::path& p, const std::string& content = "x") {
        fs::create_directories(p.parent_path());
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the next step reads or runs the file.
        std::ofstream(p) << content;
    }
    // A start script that notes each start and the folder it ran in.
    void stub(const fs::path& dir, const std::string& name) {
        const fs::path script = dir / name;
        touch(script, "#!/bin/sh\npwd >> '" + starts_.string() + "'\n");
        // A file written by touch() has no execute permission; without this line the script could
        // not be started and starts() would stay empty.
        fs::permissions(script, fs::perms::owner_all);
    }
    std::vector<std::string> starts() {
        std::vector<std::string> out;
        std::ifstream in(starts_);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    }
    // Writes through a cursor of its own, so a row cursor that a test already holds has to pick up
    // the change when it is next used.
    void set(const std::string& field, const std::string& value) {
        auto h = hvez();
        h.replace(field, value);
    }
    std::string stored(const std::string& field) { return text::trim(hvez().str(field)); }
    platform::store::Cursor hvez() {
        auto h = db_->cursor("hvez");
        h.go_top();
        return h;
    }

    dax::testing::TempDir root_{"abev"};
    // Built from root_, so it must stay declared after it: members are initialised in the order of
    // declaration.
    fs::path starts_ = root_.path() / "starts.log";
};

class SettingsForm : public FormFillerFixture {
protected:
    // Each call destroys the form opened before, so a reference from an earlier call must not be
    // used again. The check is an EXPECT because an ASSERT cannot stand in a function that returns
    // a value.
    FormFillerSettingsForm& open(FormFillerConfig cfg) {
        form_ = std::make_unique<FormFillerSettingsForm>(app_, std::move(cfg));
        EXPECT_TRUE(form_->open(ui_));
        return *form_;
    }
    // The default folder is only named here, not created; a test that wants the script found there
    // has to create it.
    FormFillerConfig windows_like() { return {"Abevjava_Start.bat", root_.path() / "default"}; }
    std::unique_ptr<FormFillerSettingsForm> form_;
};

TEST_F(SettingsForm, StartFileChosenByBrowsingIsCheckedByItsName) {
    auto& f = open(windows_like());
    struct Case {
        std::optional<std::string> chosen;
        std::string first;
    } cases[] = {
        {std::nullopt, "HIBA: Ön nem találta meg az Abevjava_Start.bat fájlt."},
        {"/a/start.bat", "HIBA: Ön nem találta meg az Abevjava_Start.bat fájlt."},
        {"/home/abevjava/indito_start.bat", "HIBA: Ön nem találta meg a Abevjava_Start.bat fájlt."},
    };
    // Every choice ends with three messages: the default place is empty, the choice is wrong,
    // nothing was chosen. The second has two wordings that differ only in the article, "az" or
    // "a", and the exact text is compared.
    for (const auto& c : cases) {
        ui_.clear();
        ui_.answer_file(c.chosen);
        f.press("inditas", ui_);
        EXPECT_EQ(ui_.messages(),
                  (std::vector<std::string>{
                      "KÖZLEMÉNY: " + (root_.path() / "default" / "Abevjava_Start.bat").string() +
                          "\nA fenti (alapértelmezett) helyen nem található az inditó fájl.\n"
                          "A továbbiakban tallózással megkereshető.",
                      c.first, "HIBA: Ön nem választotta ki az Abevjava_Start.bat fájlt."}))
            << c.chosen.value_or("(cancelled)");
        EXPECT_EQ(stored("abevprog"), "");
        EXPECT_EQ(stored("abevbat"), "");
    }
    // The log is cleared for each case, so this looks at the last one. Entry 0 is the notice about
    // the default place and entry 1 the file dialog.
    ASSERT_EQ(ui_.log()[1].kind, platform::prompt::ScriptedUi::Entry::OpenFile);
    EXPECT_EQ(ui_.log()[1].title, "Kérem keresse meg az Abevjava_Start.bat fájlt!");

    // The folder in the case chosen, the file name compared in capitals.
    const fs::path prog = folder("Program Files/AbevJava");
    touch(prog / "Abevjava_Start.bat");
    // The choice is in capitals while the file created is in mixed case. The folder is stored as
    // chosen, but the script name is stored in the spelling of the setting.
    ui_.answer_file((prog / "ABEVJAVA_START.BAT").string());
    f.press("inditas", ui_);
    EXPECT_EQ(stored("abevprog"), "\"" + prog.string() + "\"");
    EXPECT_EQ(stored("abevbat"), "\"Abevjava_Start.bat\"");
    // A start folder that holds its script is kept as it is.
    ui_.clear();
    f.press("inditas", ui_);
    EXPECT_TRUE(ui_.log().empty());
}

TEST_F(SettingsForm, DefaultStartFolderIsTakenWithoutBrowsing) {
    touch(root_.path() / "default" / "Abevjava_Start.bat");
    auto& f = open(windows_like());
    f.press("inditas", ui_);
    EXPECT_TRUE(ui_.log().empty());
    EXPECT_EQ(stored("abevprog"), "\"" + (root_.path() / "default").string() + "\"");
}

TEST_F(SettingsForm, ImportFolderMustEndInImport) {
    auto& f = open(windows_like());
    const std::string tallozas = "TALLÓZÁS: Keresse meg az adatok IMPORT könyvtárát(mappáját)!\n"
                                 "Alapértelmezés szerint(XP)\n"
                                 "\\Documents ad Settings\\Tulajdonos neve\\Abevjava\\Import";
    // The first folder exists but its name ends in "import2", the second choice is a cancelled
    // dialog; both get the same refusal and store nothing.
    for (const std::optional<std::string>& chosen :
         {std::optional<std::string>(folder("import2").string()), std::optional<std::string>()}) {
        ui_.clear();
        ui_.answer_file(chosen);
        f.press("import", ui_);
        EXPECT_EQ(ui_.messages(), (std::vector<std::string>{
                                      tallozas, "HIBA: Ön nem találta meg az import könyvtárat.",
                                      "HIBA: Ön nem választotta ki az adatok import könyvtárát"}));
        EXPECT_EQ(stored("abevadat"), "");
    }
    const fs::path mine = folder("MyImport");
    ui_.clear();
    // "MyImport" passes because only the ending counts, in either case of letters, and the
    // trailing slash is dropped before the path is stored.
    ui_.answer_file(mine.string() + "/");
    f.press("import", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{tallozas});
    EXPECT_EQ(stored("abevadat"), "\"" + mine.string() + "\"");

    // An import folder that exists is changed only on yes.
    ui_.clear();
    ui_.answer(false);
    f.press("import", ui_);
    ASSERT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "KÖNYVTÁR(MAPPA) VÁLTOZTATÁS");
    EXPECT_EQ(ui_.log()[0].text,
              "\"" + mine.string() + "\"\nA fenti könyvtár létezik.\nVáltoztatni szeretné?");
    const fs::path other = folder("other/import");
    // The answers are queued in the order they are used up: yes to the question, then the folder.
    ui_.answer(true).answer_file(other.string());
    f.press("import", ui_);
    EXPECT_EQ(stored("abevadat"), "\"" + other.string() + "\"");
}

TEST_F(SettingsForm, ResultNeedsBothFoldersAndTheStartScriptOfTheSetting) {
    const fs::path imp = folder("import");
    set("abevadat", "\"" + imp.string() + "\"");
    {
        auto& f = open(windows_like());
        EXPECT_FALSE(f.result());
    }
    const fs::path prog = folder("abevjava");
    set("abevprog", "\"" + prog.string() + "\"");
    touch(prog / "Abevjava_Start.bat");
    // Its default folder does not exist, so the result rests on the stored folder. That holds only
    // the .bat script at first, which satisfies the Windows-like setting and not this one; once
    // abevjava_start is added, this one passes too.
    FormFillerConfig linux_default{"abevjava_start", root_.path() / "none"};
    EXPECT_FALSE(open(linux_default).result());
    EXPECT_TRUE(open(windows_like()).result());
    touch(prog / "abevjava_start");
    EXPECT_TRUE(open(linux_default).result());
}

class Handover : public FormFillerFixture {
protected:
    // Starts from complete settings with a script that can run; a test then blanks or changes the
    // one field it is about.
    Handover() {
        prog_ = folder("abevjava");
        imp_ = folder("import");
        ret_ = folder("daxabevx");
        stub(prog_, "abevjava_start");
        set("abevprog", "\"" + prog_.string() + "\"");
        set("abevbat", "\"abevjava_start\"");
        set("abevadat", "\"" + imp_.string() + "\"");
    }
    FormFillerHandover make(HandoverCopy copy) {
        FormFillerHandover h(std::move(copy), ret_, {"abevjava_start", prog_});
        // Stands in for the settings form: it counts the calls and returns false, as if the user
        // left the settings incomplete. It captures the fixture and not h, so returning h by value
        // does not upset it.
        h.set_settings_dialog([this](platform::prompt::Ui&) {
            ++settings_opened_;
            return false;
        });
        return h;
    }
    bool in_trash(const std::string& name) {
        // The trash keeps removed files in its "files" folder, so a hit shows that the file was
        // moved there and not deleted outright.
        return fs::exists(data_home_.trash() / "files" / name);
    }

    dax::testing::ScopedDataHome data_home_;
    // The second button also looks under HOME, so without this a folder of the user running the
    // tests could be picked.
    ScopedHome home_;
    fs::path prog_, imp_, ret_;
    int settings_opened_ = 0;
};

TEST_F(Handover, MonthlyReturnClearsTheImportFolderCopiesAndStartsTheFormFiller) {
    touch(ret_ / "IMPLISTA.TXT", "lista");
    touch(ret_ / "m1708a.imp", "1708a");
    touch(ret_ / "KOVACSJANO19800101.IMP");
    touch(imp_ / "old.imp");
    touch(imp_ / "OLD.TXT");
    touch(imp_ / "keep.xml");
    auto h = make(monthly_return_copy());
    auto row = hvez();

    // On no, the import folder must be as before: nothing cleared, nothing copied and no start.
    ui_.answer(false);
    h.first_button(row, ui_);
    EXPECT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.log()[0].title, "APEH");
    EXPECT_EQ(ui_.log()[0].text, "Adat átadás indulhat?");
    EXPECT_TRUE(fs::exists(imp_ / "old.imp"));
    EXPECT_FALSE(fs::exists(imp_ / "IMPLISTA.TXT"));
    EXPECT_TRUE(starts().empty());

    ui_.clear();
    ui_.answer(true);
    h.first_button(row, ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"KÖZLEMÉNY: Az adatátadás megtörtént.\nA "
                                                       "továbbiakban az AbevJava program\n"
                                                       "szabályait tartsa be!"});
    // Clearing takes .imp and .txt in either case of letters and leaves other files such as
    // keep.xml. It comes before the copying, or the new files would go with the old.
    EXPECT_TRUE(in_trash("old.imp"));
    EXPECT_TRUE(in_trash("OLD.TXT"));
    EXPECT_TRUE(fs::exists(imp_ / "keep.xml"));
    EXPECT_EQ(read(imp_ / "IMPLISTA.TXT"), "lista");
    EXPECT_EQ(read(imp_ / "m1708a.imp"), "1708a");
    // The monthly return hands over its list and its m1708a file, not every .IMP in the return
    // folder.
    EXPECT_FALSE(fs::exists(imp_ / "KOVACSJANO19800101.IMP"));
    // One line means one start, run in the form filler's own folder. The expected path is made
    // canonical, as the temporary folder may be reached through a link.
    EXPECT_EQ(starts(), std::vector<std::string>{fs::canonical(prog_).string()});
    EXPECT_EQ(settings_opened_, 0);
}

TEST_F(Handover, SplitImportListGoesWithTheEmployerPage) {
    // The numbered parts are enough by themselves: neither IMPLISTA.TXT nor m1708a.imp is in the
    // folder.
    for (const char* name : {"IMPLIS_1.TXT", "IMPLIS_2.TXT", "IMPLIS_3.TXT"})
        touch(ret_ / name);
    auto h = make(monthly_return_copy());
    auto row = hvez();
    ui_.answer(true);
    h.first_button(row, ui_);
    for (const char* name : {"IMPLIS_1.TXT", "IMPLIS_2.TXT", "IMPLIS_3.TXT"})
        EXPECT_TRUE(fs::exists(imp_ / name)) << name;
}

TEST_F(Handover, NothingToHandOverOrIncompleteSettingsStopBeforeTheQuestion) {
    struct Case {
        HandoverCopy copy;
        std::string text;
    } cases[] = {{monthly_return_copy(), "HIBA: Nincs elkészitett IMPLISTA/M08A adatfájl."},
                 {entrepreneurs_return_copy(), "HIBA: Nincs elkészitett .IMP adatfájl."},
                 {single_file_copy("17T1041"), "HIBA: Nincs elkészitett .IMP adatfájl."}};
    // Looks like a part of the split list but has a letter where the number belongs, so it does
    // not count as something to hand over.
    touch(ret_ / "IMPLIS_X.TXT");
    for (auto& c : cases) {
        ui_.clear();
        auto h = make(c.copy);
        auto row = hvez();
        h.first_button(row, ui_);
        EXPECT_EQ(ui_.messages(), std::vector<std::string>{c.text});
        h.second_button(row, ui_);
        // The log is not cleared between the buttons, so the second one has added exactly one
        // message.
        EXPECT_EQ(ui_.messages().size(), 2u);
    }
    EXPECT_TRUE(starts().empty());

    touch(ret_ / "m1708a.imp");
    set("abevprog", "");
    ui_.clear();
    auto h = make(monthly_return_copy());
    auto row = hvez();
    h.first_button(row, ui_);
    // The count runs over the whole test, so 1 also shows that the missing files above did not
    // open the settings. No answer is queued, and the single notice shows that the question was
    // not reached.
    EXPECT_EQ(settings_opened_, 1);
    EXPECT_EQ(ui_.messages(),
              std::vector<std::string>{"KÖZLEMÉNY: " + incomplete_settings_notice()});
    EXPECT_EQ(text::split(incomplete_settings_notice(), '\n').size(), 6u);
    EXPECT_FALSE(fs::exists(imp_ / "m1708a.imp"));
}

TEST_F(Handover, SettingsCompletedInTheSettingsFormAreUsedAtOnce) {
    touch(ret_ / "m1708a.imp");
    set("abevprog", "");
    FormFillerHandover h(monthly_return_copy(), ret_, {"abevjava_start", prog_});
    // The settings form writes through an environment of its own, as a form does.
    h.set_settings_dialog([this](platform::prompt::Ui&) {
        // The environment and its cursor end with this function, so the new folder is written
        // before the handover goes on.
        auto env = app_.open_env();
        auto row = env->cursor("hvez");
        row.go_top();
        row.replace("abevprog", "\"" + prog_.string() + "\"");
        return true;
    });
    // Taken while abevprog is still blank. The handover succeeds only if it reads the row afresh
    // after the dialog returns true.
    auto row = hvez();
    ui_.answer(true);
    h.first_button(row, ui_);
    EXPECT_TRUE(fs::exists(imp_ / "m1708a.imp"));
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(Handover, RegistrationFileIsAddedWithoutClearingAndNamedInTheInstructions) {
    touch(ret_ / "17T1041.IMP");
    touch(imp_ / "old.imp");
    auto h = make(single_file_copy("17T1041"));
    auto row = hvez();
    ui_.answer(true);
    h.second_button(row, ui_);
    // A single registration file joins what is already in the import folder, unlike the monthly
    // return, which clears it first.
    EXPECT_TRUE(fs::exists(imp_ / "old.imp"));
    EXPECT_TRUE(fs::exists(imp_ / "17T1041.IMP"));
    const auto lines = text::split(ui_.last_text(), '\n');
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "utasitásait kövesse!");
    EXPECT_EQ(lines.back(), "->17T1041 kiválasztása,->Importálás inditás gomb.");
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(Handover, EntrepreneursReturnHandsEveryImpFileAndFillsABlankStartName) {
    touch(ret_ / "KOVACSJANO19800101.IMP");
    touch(ret_ / "xy.imp");
    touch(ret_ / "IMPLISTA.TXT");
    set("abevbat", "");
    auto h = make(entrepreneurs_return_copy());
    auto row = hvez();
    ui_.answer(true);
    h.first_button(row, ui_);
    EXPECT_TRUE(fs::exists(imp_ / "KOVACSJANO19800101.IMP"));
    EXPECT_TRUE(fs::exists(imp_ / "xy.imp"));
    EXPECT_FALSE(fs::exists(imp_ / "IMPLISTA.TXT"));
    EXPECT_EQ(stored("abevbat"), "\"abevjava_start\"");
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(Handover, SecondButtonTakesTheLastImportFolderFound) {
    touch(ret_ / "m1708a.imp");
    // Now two import folders exist, the stored one and this one under HOME. The second button
    // takes the later find, so the stored folder gets nothing.
    const fs::path home_import = home_.path() / "abevjava" / "import";
    fs::create_directories(home_import);
    auto h = make(monthly_return_copy());
    auto row = hvez();
    ui_.answer(true);
    h.second_button(row, ui_);
    EXPECT_TRUE(fs::exists(home_import / "m1708a.imp"));
    EXPECT_FALSE(fs::exists(imp_ / "m1708a.imp"));
    const auto lines = text::split(ui_.last_text(), '\n');
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], "helyre tettük le: " + home_import.string());

    // No candidate at all: the places looked at, nothing else.
    fs::remove_all(home_import);
    set("abevadat", "");
    ui_.clear();
    // The old import folder is still on disk but no longer named in the settings, so only the
    // place under HOME is listed. The start counted below is the one from the first press.
    h.second_button(row, ui_);
    EXPECT_EQ(ui_.log().size(), 1u);
    EXPECT_EQ(ui_.last_title(), "ITT NÉZTÜK,DE NEM TALÁLTUK");
    EXPECT_EQ(ui_.last_text(), "\n" + home_import.string());
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(Handover, StartScriptOutsideTheFormFillersFolderIsNotStarted) {
    touch(ret_ / "m1708a.imp");
    // The script exists and can run, one level above the start folder where "../evil" leads, so an
    // empty starts() cannot come from a missing file.
    stub(root_.path(), "evil");
    set("abevbat", "\"../evil\"");
    auto h = make(monthly_return_copy());
    auto row = hvez();
    ui_.answer(true);
    h.first_button(row, ui_);
    EXPECT_EQ(ui_.last_title(), "HIBA");
    EXPECT_TRUE(starts().empty());
}

TEST(HelpPicture, ShowsTheDeliveredPictureAndTheAdviceHasItsNineLines) {
    HelpPictureForm f;
    EXPECT_EQ(f.layout().caption, "NAV csatlakozáshoz (Főleg rendszergazdáknak)");
    // std::get throws if the value is not a string, which fails the test before the path is looked
    // at.
    EXPECT_TRUE(fs::is_regular_file(std::get<std::string>(f.value("kep"))));
    EXPECT_EQ(help_picture_button().tooltip, "Click ide! Fontos dolgok");
    EXPECT_EQ(text::split(empty_import_folder_advice(), '\n').size(), 9u);
}

} // namespace
} // namespace dax::returns

/*
 * Exercises the two tasks of ReorganisationForm on a firm's data directory: ujraszerv packs the
 * tables and rebuilds their tags, kilepok puts leavers behind the employed in the name order. The
 * fixture adds people and firms with accented names, form() opens the form, and run() chooses a
 * task and confirms it. ujraszerv needs the directory to itself, so tests that expect it to
 * succeed close db_ before the run and open it again to read the result. The remaining tests cover
 * the work directory file and the rights check.
 */
#include "service/reorganisation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/text.h"
#include "service/backup_forms.h"
#include "service/reorganisation_form.h"
#include "support/firm_month.h"

namespace dax::service {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;

class Reorganisation : public testing::FirmMonthData {
protected:
    // The names are added out of alphabetical order, so record order and name order can be told
    // apart. The counter goes up inside the first call, so Zoltán is employee ABC100 and firm Q1,
    // Éva is ABC101 and Q2.
    Reorganisation() {
        for (const char* name : {"Zoltán", "Éva", "Ádám", "Béla"}) {
            add("fotorzs", {{"azon", "ABC" + std::to_string(100 + azon_++)},
                            {"dnev", std::string(name)},
                            {"nevind", text::upper(name)}});
            add("ceg", {{"cazon", "Q" + std::to_string(azon_)}, {"nev", std::string(name)}});
        }
    }

    std::unique_ptr<ReorganisationForm> form() {
        auto f = std::make_unique<ReorganisationForm>(app_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Chooses and runs a task with the question answered yes.
    void run(ReorganisationForm& f, const std::string& task) {
        // The task has to be chosen first, as c_ok is hidden until then, and the answer must be
        // waiting before c_ok asks its question.
        f.press(task, ui_);
        ui_.answer(true);
        f.press("c_ok", ui_);
    }
    // Follows the named tag if one is given, otherwise the order of the records.
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& order = {}) {
        store::Cursor c = db_->cursor(table);
        if (!order.empty()) c.set_order(order);
        std::vector<std::string> out;
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(text::trim_right(c.str(field)));
        return out;
    }
    int azon_ = 0;
};

TEST_F(Reorganisation, PacksEveryTableKeepingOrderAndRecordNumbers) {
    {
        // Marks Éva, the second record, as deleted. The cursor has its own block, so it is gone
        // before db_ is closed.
        store::Cursor f = db_->cursor("fotorzs");
        f.go(2);
        f.del();
    }
    // Record numbers noted before the run; these tables have to keep theirs through the packing.
    const std::int64_t kkonst = rows("kkonst").front();
    const auto matrix = rows("matrix");
    const auto szabad = rows("szabad");
    const auto priore = rows("priore");
    auto form_ = form();
    EXPECT_TRUE(form_->state("ujraszerv").visible);
    EXPECT_FALSE(form_->state("c_ok").visible);
    form_->press("ujraszerv", ui_);
    EXPECT_FALSE(form_->state("kilepok").visible);
    EXPECT_TRUE(form_->state("c_ok").visible);
    // The run opens the data directory alone: no environment of this program stays open.
    db_.reset();
    // The question asks whether two copies of the data have been saved, and the packing starts
    // only on a yes.
    ui_.answer(true);
    form_->press("c_ok", ui_);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front();
    EXPECT_EQ(ui_.log().front().title, "Kimentette 2 pld.ban az állományt?");
    EXPECT_EQ(form_->value("status1"), forms::Value(std::string(" * * OK * * ")));
    EXPECT_TRUE(form_->state("status1").visible);
    EXPECT_FALSE(form_->state("status2").visible);
    EXPECT_FALSE(form_->state("ujraszerv").visible);
    EXPECT_TRUE(form_->state("c_exit").visible);

    db_ = app_.open_env();
    EXPECT_EQ(column("fotorzs", "dnev"), (std::vector<std::string>{"Zoltán", "Ádám", "Béla"}));
    // Once Éva is gone the rows close up: Ádám moves from record 3 to 2 and Béla from 4 to 3.
    EXPECT_EQ(rows("fotorzs"), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(rows("kkonst").front(), kkonst);
    EXPECT_EQ(rows("matrix"), matrix);
    EXPECT_EQ(rows("szabad"), szabad);
    EXPECT_EQ(rows("priore"), priore);
    // Byte order of the upper-cased names: an accented capital after every plain letter.
    const auto names = column("ceg", "nev", "nev");
    // Looks at the end of the list alone, which leaves out Béla and the firms of the base fixture.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"Zoltán", "Ádám", "Éva"}));
}

TEST_F(Reorganisation, MissingTablesAreSilentOnlyForTheFourOptionalOnes) {
    for (const char* t : {"csktaj", "eakot", "kister", "vrnkod"})
        db_->exec(std::string("DROP TABLE ") + t);
    db_.reset();
    {
        auto f = form();
        run(*f, "ujraszerv");
        EXPECT_TRUE(ui_.messages().empty());
        EXPECT_EQ(f->value("status1"), forms::Value(std::string(" * * OK * * ")));
    }
    // The temporary environment closes at the end of this statement, so the directory is free
    // again for the run.
    app_.open_env()->exec("DROP TABLE tapev");
    auto f = form();
    run(*f, "ujraszerv");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].find("TAPEV"), std::string::npos);
    // The closing OK is withheld after an error, so the status still shows the last table worked
    // on, one that comes after TAPEV.
    EXPECT_NE(f->value("status1"), forms::Value(std::string(" * * OK * * ")));
    // The run went on past the missing table.
    EXPECT_EQ(f->value("status1"), forms::Value(std::string("UTAD")));
}

TEST_F(Reorganisation, AnotherEnvironmentOpenChangesNothing) {
    // db_ is left open on purpose here: the run cannot get the directory alone and gives an error
    // instead of packing.
    store::Cursor f = db_->cursor("fotorzs");
    f.go(2);
    f.del();
    auto form_ = form();
    run(*form_, "ujraszerv");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.log().back().title, "HIBA");
    EXPECT_TRUE(form_->done());
    // SQL also counts the row marked as deleted, so four means that nothing was packed.
    EXPECT_EQ(db_->query("SELECT count(*) FROM fotorzs")[0].integer(0), 4);
    // A No leaves the data as it is, and the form still ends its task.
    auto again = form();
    again->press("ujraszerv", ui_);
    ui_.answer(false);
    again->press("c_ok", ui_);
    EXPECT_TRUE(again->done());
}

TEST_F(Reorganisation, EveryTagOfTheSchemaIsBuiltFromItsKeyAndFurtherTagsStay) {
    // A data directory made before `fotorzs.taj` and `mp.nev` existed, with an older key of
    // `fotorzs.dnev` and a tag of its own on `ceg`.
    add("mp", {{"mpaz", std::string("P1")}, {"nev", std::string("Zala Kft.")}});
    add("mp", {{"mpaz", std::string("P2")}, {"nev", std::string("alba Bt.")}});
    at("fotorzs", 3).replace("taj", std::string("111111110")); // Ádám
    db_.reset();
    {
        // Opened for exclusive use, as the tables are restructured below.
        auto alone = app_.open_env(true);
        // Returns a changed copy of the table's definition; nothing happens to the table until
        // restructure() is given that copy.
        auto without = [&](const std::string& table, const std::string& tag) {
            store::TableDef def = alone->def(table);
            std::erase_if(def.tags, [&](const store::TagDef& t) { return t.name == tag; });
            return def;
        };
        alone->restructure("fotorzs", without("fotorzs", "taj"));
        alone->restructure("mp", without("mp", "nev"));
        store::TableDef fotorzs = alone->def("fotorzs");
        for (store::TagDef& t : fotorzs.tags)
            if (t.name == "dnev") t.key = "nevind";
        alone->restructure("fotorzs", fotorzs);
        store::TableDef ceg = alone->def("ceg");
        ceg.tags.push_back({"varos", "varos"});
        alone->restructure("ceg", ceg);
    }
    auto f = form();
    run(*f, "ujraszerv");
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front();
    EXPECT_EQ(f->value("status1"), forms::Value(std::string(" * * OK * * ")));

    db_ = app_.open_env();
    store::Cursor p = db_->cursor("fotorzs");
    p.set_order("taj");
    // The search works only if the missing tag was rebuilt from the rows already in the table.
    ASSERT_TRUE(p.seek("111111110"));
    EXPECT_EQ(text::trim_right(p.str("dnev")), "Ádám");
    EXPECT_EQ(db_->def("fotorzs").tag("dnev")->key, "szn+nevind");
    // Plain byte order would put the capital Z before the small a; alba coming first shows that
    // the key ignores case.
    EXPECT_EQ(column("mp", "nev", "nev"), (std::vector<std::string>{"alba Bt.", "Zala Kft."}));
    ASSERT_NE(db_->def("ceg").tag("varos"), nullptr);
    EXPECT_EQ(db_->def("ceg").tag("varos")->key, "varos");
    // The schema's tags plus the directory's own varos, so nothing was lost or doubled.
    EXPECT_EQ(db_->def("ceg").tags.size(), schema::catalogue().find("ceg")->tags.size() + 1);
}

TEST_F(Reorganisation, LeaversSortAfterTheEmployedAndBackWhenTheirLeavingIsUndone) {
    store::Cursor f = db_->cursor("fotorzs");
    f.go(2);
    // A date of leaving is all that makes Éva a leaver; the task then has to bring the sort mark
    // into line with it.
    f.replace("kilepdat", Date(2017, 6, 30));
    {
        auto form_ = form();
        // Runs with db_ still open, unlike ujraszerv, which refuses in that case.
        run(*form_, "kilepok");
        EXPECT_EQ(ui_.log().front().title, "Most csak egyedül legyen a hálózatban!");
        EXPECT_EQ(form_->value("status1"), forms::Value(std::string(" * * V é g e * *")));
    }
    EXPECT_EQ(column("fotorzs", "dnev", "dnev").back(), "Éva");
    f.go(2);
    f.replace("kilepdat", Date());
    auto form_ = form();
    run(*form_, "kilepok");
    // szn comes before the name in the key of the dnev tag. Once it is empty for everyone, the
    // order is by name alone.
    EXPECT_EQ(column("fotorzs", "szn"), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(column("fotorzs", "dnev", "dnev"),
              (std::vector<std::string>{"Béla", "Zoltán", "Ádám", "Éva"}));
}

TEST_F(Reorganisation, TheWorkDirectoryFileHoldsExactlyThePath) {
    // Creates the file empty, in which case the form shows the default directory.
    std::ofstream(data_.path() / k_work_dir_file).flush();
    auto f = form();
    EXPECT_EQ(f->value("wkdirtxt"), forms::Value(std::string("~/daxwk/")));
    // Cancelling the choice must leave the file alone; the second press then stores a path.
    ui_.answer_file(std::nullopt);
    f->press("wkdir", ui_);
    ui_.answer_file("/srv/munka");
    f->press("wkdir", ui_);
    std::ifstream in(data_.path() / k_work_dir_file, std::ios::binary);
    // A slash is added to the chosen path and no line end follows it, so the comparison is with
    // the whole file.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "/srv/munka/");
    EXPECT_EQ(f->value("wkdirtxt"), forms::Value(std::string("/srv/munka/")));
    // A newly opened form reads the stored path back.
    EXPECT_EQ(form()->value("wkdirtxt"), forms::Value(std::string("/srv/munka/")));
}

TEST_F(Reorganisation, TheFormsOverEveryFirmMakeTheRightsCheck) {
    std::vector<std::string> asked;
    // Refuses every right and notes the name asked for, which proves both that open() gives up on
    // a refusal and which right each form asks about.
    app_.check_right = [&](const std::string& name, platform::prompt::Ui&) {
        asked.push_back(name);
        return false;
    };
    EXPECT_FALSE(ReorganisationForm(app_).open(ui_));
    EXPECT_FALSE(BackupForm(app_).open(ui_));
    EXPECT_FALSE(SendForm(app_, "fejlesztok@example.com").open(ui_));
    EXPECT_EQ(asked, (std::vector<std::string>{"ind", "mentes", "kuldes"}));
}

} // namespace
} // namespace dax::service

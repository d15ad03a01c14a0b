#pragma once
// A new data directory with the workstation's context row, for the firm forms' tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::setup::testing {

namespace store = platform::store;

// The catalogue with the users' firm rights, as the login's schema declares them, so that the
// tests of firm rights run before that declaration lands.
inline const store::Catalogue& catalogue_with_jogc() {
    static const store::Catalogue c = [] {
        store::Catalogue cat;
        for (const auto& t : schema::catalogue().tables())
            cat.add(t);
        if (!cat.find("jogc"))
            cat.add({"jogc",
                     {store::C("usern", 20), store::C("cazon", 3), store::C("nev", 50),
                      store::L("jog")},
                     {{"usern", "usern+cazon"}}});
        return cat;
    }();
    return c;
}

class DataDir : public ::testing::Test {
protected:
    explicit DataDir(const store::Catalogue& cat = schema::catalogue()) {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        store::OpenOptions o;
        o.database = app_.database_file();
        o.create = true;
        db_ = store::Database::open(cat, o);
        db_->create_missing_tables();
    }

    void add_hvez(const std::string& cazon = "", Date today = Date(2017, 3, 31)) {
        store::Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", app_.workstation);
        h.replace("cazon", cazon);
        h.replace("today", today);
    }
    void add_firm(const std::string& cazon, const std::string& nev,
                  const std::string& adoig = "12345676242") {
        store::Cursor c = db_->cursor("ceg");
        c.append_blank();
        c.replace("cazon", cazon);
        c.replace("nev", nev);
        c.replace("irsz", "1111");
        c.replace("varos", "Budapest");
        c.replace("utca", "Fő");
        c.replace("adoig", adoig);
    }
    // A row with only its key (`azon`, or `cazon` for the place codes).
    void add_row(const std::string& table, const std::string& field, const std::string& key) {
        store::Cursor c = db_->cursor(table);
        c.append_blank();
        c.replace(field, key);
    }
    long count(const std::string& table) { return db_->cursor(table).count(); }

    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::setup::testing

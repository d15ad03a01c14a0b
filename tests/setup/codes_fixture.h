#pragma once
// A new data directory with the delivered code tables, two firms and the workstation's context
// row, for the code-table form's tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/context.h"
#include "forms/report_output.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "setup/code_tables_form.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::setup::testing {

namespace store = platform::store;

// Types `typed` into the code box after pressing the new-code or search button.
inline void type_code(CodeTablesForm& f, const std::string& button, const std::string& typed,
                      platform::prompt::Ui& ui) {
    f.press(button, ui);
    f.edit("k_kertxt", forms::Value(typed), ui);
}

class CodesDir : public ::testing::Test {
protected:
    CodesDir() {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        schema::fmodi(app_.database_file(), schema::delivered_dir(), ui_);
        db_ = app_.open_env();
        add_firm("AAA", "Alfa Kft.");
        add_firm("BBB", "Béta Bt.");
        store::Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", app_.workstation);
        h.replace("cazon", "AAA");
        h.replace("cegnev", "Alfa Kft.");
        h.replace("evho", "201703");
        h.replace("today", Date(2017, 3, 31));
    }

    void add_firm(const std::string& cazon, const std::string& nev) {
        store::Cursor c = db_->cursor("ceg");
        c.append_blank();
        c.replace("cazon", cazon);
        c.replace("nev", nev);
    }
    void choose_firm(const std::string& cazon) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("cazon", cazon);
    }

    // The form opened as the menu opens it; its printed lists go to `lst_`, which the form owns.
    std::unique_ptr<CodeTablesForm> open_form() {
        auto f = std::make_unique<CodeTablesForm>(app_);
        auto host = std::make_unique<forms::ScriptedLstHost>();
        lst_ = host.get();
        f->set_report_host(std::move(host));
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // Rows of a table (not deleted) for which `pred` holds.
    long count(const std::string& table,
               const std::function<bool(const store::Cursor&)>& pred = {}) {
        store::Cursor c = db_->cursor(table);
        long n = 0;
        for (c.go_top(); !c.eof(); c.skip())
            if (!pred || pred(c)) ++n;
        return n;
    }
    // A table emptied as a clean start for a test (its rows marked deleted).
    void clear(const std::string& table) { db_->mark_deleted(table); }

    void add_row(const std::string& table,
                 const std::vector<std::pair<std::string, store::Value>>& values) {
        store::Cursor c = db_->cursor(table);
        c.append_blank();
        for (const auto& [f, v] : values)
            c.replace(f, v);
    }

    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    platform::prompt::ScriptedUi ui_;
    std::unique_ptr<store::Database> db_;
    forms::ScriptedLstHost* lst_ = nullptr;
};

} // namespace dax::setup::testing

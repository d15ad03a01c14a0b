/*
 * Builds a fresh database in a temporary directory and fills the application context around it, so
 * that the derived fixtures start from empty tables on workstation GEP1. Tests add rows through
 * the helpers, run the code under test with ctx_, and read the outcome back as text through the
 * same db_. Time and waiting are replaced by k_now and pause_, which keeps results fixed and the
 * tests quick.
 */
#pragma once
// A data directory with the shell's tables, a workstation and users, for the login, rights,
// users-form and exit tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/login.h"
#include "core/text.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/temp_dir.h"

namespace dax::app::fixture {

// The logout and login stamps expected by the tests come from this one moment.
inline const Stamp k_now{Date(2017, 3, 15), "10:20:30"};

class DataDir : public ::testing::Test {
protected:
    DataDir() {
        ctx_.data_dir = data_.path();
        ctx_.workstation = "GEP1";
        // The work directory is kept as text with its closing slash.
        ctx_.workdir = work_.path().string() + "/";
        platform::store::OpenOptions o;
        o.database = ctx_.database_file();
        o.create = true;
        db_ = platform::store::Database::open(schema::catalogue(), o);
        // The cursors of the helpers need their tables, so these are created before a test body
        // starts.
        db_->create_missing_tables();
    }

    // With just a name and a password the row is that of a user who has not logged in yet.
    struct User {
        std::string usern;
        std::string password;
        std::string gep = {};
        Date datum = {};
        std::string bejel = {};
        std::string kijel = {};
    };
    // Appends a row of `log`; returns its record number.
    std::int64_t add_user(const User& u) {
        auto log = db_->cursor("log");
        log.append_blank();
        log.replace("usern", u.usern);
        // Stores the credential and not the password, as the login compares against that form.
        log.replace("pw", password_credential(u.password));
        log.replace("gep", u.gep);
        log.replace("datum", u.datum);
        log.replace("bejel", u.bejel);
        log.replace("kijel", u.kijel);
        return log.recno();
    }
    void add_hvez(const std::string& gep, const std::string& usern, const std::string& cazon) {
        auto h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", gep);
        h.replace("usern", usern);
        h.replace("cazon", cazon);
    }
    void add_row(const std::string& table,
                 const std::vector<std::pair<std::string, platform::store::Value>>& fields) {
        auto c = db_->cursor(table);
        c.append_blank();
        for (const auto& [f, v] : fields)
            c.replace(f, v);
    }
    // A field of a row by record number, trimmed of trailing blanks when it is text.
    std::string text_of(const std::string& table, std::int64_t recno, const std::string& field) {
        auto c = db_->cursor(table);
        c.go(recno);
        return text::trim_right(c.str(field));
    }
    // Every visible row of a table as "f1|f2|..." of the fields named, in record order.
    std::vector<std::string> rows(const std::string& table,
                                  const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        auto c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string line;
            for (const auto& f : fields) {
                // The bar is added once the line has some text. A blank field at the end still
                // shows, as in "PETI|", but blank fields at the start leave no bar.
                if (!line.empty()) line += "|";
                const auto v = c.get(f);
                if (const auto* s = std::get_if<std::string>(&v))
                    line += text::trim_right(*s);
                else if (const auto* b = std::get_if<bool>(&v))
                    line += *b ? "T" : "F";
                else if (const auto* d = std::get_if<Date>(&v))
                    line += d->empty() ? "" : d->str();
                else
                    line += std::get<Decimal>(v).str(0);
            }
            out.push_back(line);
        }
        return out;
    }

    // Members are destroyed in reverse order, so db_ goes before the directory its file lies in.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext ctx_;
    std::unique_ptr<platform::store::Database> db_;
    platform::prompt::ScriptedUi ui_;
    int pauses_ = 0;
    // Counts the waits between password tries instead of waiting.
    Pause pause_ = [this] { ++pauses_; };
};

} // namespace dax::app::fixture

/*
 * Sets up a temporary database for each test and offers helpers to add rows and find them again.
 * The constructor opens the database first and then writes the hvez and ceg rows through add(),
 * which needs db_. Rows are described as lists of field names and values, so one helper serves any
 * table. Afterwards rows(), at() and row() read the stored data through new cursors, independent
 * of the form under test.
 */
#pragma once
// A new data directory with a firm, the workstation's context row in May 2017 and helpers to
// add rows, for the tests of the satellite forms of the master data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::employees::testing {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

class SatelliteData : public ::testing::Test {
protected:
    SatelliteData() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        add("hvez", {{"gep", std::string("GEP1")},
                     {"cazon", std::string("ABC")},
                     {"cegnev", std::string("Próba Kft.")},
                     {"today", Date(2017, 5, 15)},
                     {"evho", std::string("201705")}});
        add("ceg", {{"cazon", std::string("ABC")}, {"nev", std::string("Próba Kft.")}});
    }

    // Both parts are padded separately, 3 + 12 = 15 characters, so the number starts at the same
    // position even for a shorter firm code.
    static std::string key(const std::string& number, const std::string& cazon = "ABC") {
        return text::pad_right(cazon, 3) + text::pad_right(number, 12);
    }
    std::int64_t add(const std::string& table, const Fields& fields) {
        return dax::testing::append_row(*db_, table, fields);
    }
    std::string add_employee(const std::string& number, const std::string& dnev,
                             const std::string& dnev1, const Fields& more = {},
                             const std::string& cazon = "ABC") {
        const std::string k = key(number, cazon);
        Fields f = {{"azon", k},
                    {"dnev", dnev},
                    {"dnev1", dnev1},
                    {"tnev", dnev + " " + dnev1},
                    {"nevind", text::upper(dnev + dnev1)}};
        // Extra fields follow the standard ones, so a test can fill further columns without
        // listing the names again.
        f.insert(f.end(), more.begin(), more.end());
        add("fotorzs", f);
        return k;
    }
    // The rows of a table whose key begins with `prefix`, in the order of tag `azon`.
    std::vector<std::int64_t> rows(const std::string& table, const std::string& prefix) {
        std::vector<std::int64_t> out;
        store::Cursor c = db_->cursor(table);
        c.set_order("azon");
        // The prefix decides the scope: a full key gives the rows of one employee, while "ABC"
        // gives those of the whole firm. If nothing matches, the result is empty.
        for (c.seek(prefix); !c.eof() && text::starts_with(c.str("azon"), prefix); c.skip())
            out.push_back(c.recno());
        return out;
    }
    store::Cursor at(const std::string& table, std::int64_t recno) {
        store::Cursor c = db_->cursor(table);
        c.go(recno);
        return c;
    }
    // The outcome of seek_exact is not passed on, so a test that expects a missing row has to
    // examine the cursor. Where several rows share the key, use rows() instead.
    store::Cursor row(const std::string& table, const std::string& azon) {
        store::Cursor c = db_->cursor(table);
        c.set_order("azon");
        c.seek_exact(azon);
        return c;
    }

    // Members are destroyed in reverse order, so db_ goes before the directories that hold its
    // files.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::employees::testing

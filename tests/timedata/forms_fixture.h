/*
 * Builds a fresh database for each test and fills it so that a form can be opened on it through
 * app_, with ui_ giving the clerk's answers. The constructor opens the database, loads the
 * delivered tables and adds the workstation and firm rows. Tests then append employees and pay
 * records through db_, and the key returned for an employee begins the keys of his month rows.
 */
#pragma once
// A data directory with the delivered calendar, codes and constants, a firm, the workstation's
// context row in March 2017 and its work-table file, for the time-data forms and lists.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"
#include "timedata/firm_employees.h"

namespace dax::timedata::testing {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

class FormData : public ::testing::Test {
protected:
    FormData() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        schema::load_delivered(*db_, {"naptar", "napfej", "tvok", "kkonst", "matrix", "berkod"},
                               schema::delivered_dir());
        // The firm code must match the ceg row below and the default cazon of key(), so that
        // employees added without a code belong to the workstation's firm.
        add("hvez", {{"gep", std::string("GEP1")},
                     {"cazon", std::string("ABC")},
                     {"cegnev", std::string("Próba Kft.")},
                     {"today", Date(2017, 3, 15)},
                     {"evho", std::string("201703")}});
        add("ceg", {{"cazon", std::string("ABC")}, {"nev", std::string("Próba Kft.")}});
    }

    // Both parts are padded to 3 + 12 = 15 characters: "000001" becomes "ABC000001" and six
    // spaces. A month such as "201703" appended to the key then starts at a fixed position.
    static std::string key(const std::string& number, const std::string& cazon = "ABC") {
        return text::pad_right(cazon, 3) + text::pad_right(number, 12);
    }
    std::int64_t add(const std::string& table, const Fields& fields) {
        return dax::testing::append_row(*db_, table, fields);
    }
    std::string add_employee(const std::string& number, const std::string& dnev,
                             const Fields& more = {}, const std::string& cazon = "ABC") {
        const std::string k = key(number, cazon);
        Fields f = {{"azon", k},
                    {"dnev", dnev},
                    {"dnev1", std::string("Anna")},
                    {"tnev", dnev + " Anna"},
                    {"nevind", text::upper(dnev + "ANNA")},
                    {"tipus", std::string("ALAP")},
                    {"belep", Date(2015, 1, 5)}};
        // Extra fields follow the defaults, so a field named in both stands in the list twice, the
        // caller's value last.
        f.insert(f.end(), more.begin(), more.end());
        add("fotorzs", f);
        return k;
    }
    std::int64_t add_pay_record(const std::string& azon21, const Fields& more = {}) {
        Fields f = {{"azon", azon21}};
        f.insert(f.end(), more.begin(), more.end());
        return add("ber", f);
    }
    // The employee's averages row (nullopt: none).
    std::optional<store::Cursor> averages(const std::string& azon) {
        store::Cursor a = db_->cursor("atlag");
        if (!seek_averages_row(a, azon)) return std::nullopt;
        return a;
    }
    long count(const std::string& table) { return static_cast<long>(db_->cursor(table).count()); }
    store::Cursor at(const std::string& table, std::int64_t recno) {
        store::Cursor c = db_->cursor(table);
        c.go(recno);
        return c;
    }

    // Members are destroyed in reverse order, so db_ goes before the directory that holds its
    // file.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::timedata::testing

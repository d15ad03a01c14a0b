/*
 * The constructor opens the new data directory, which also sets up app_, and then adds the context
 * row, the firms and the constants through db_. Tests add their own rows with add(), change a
 * constant with set_constant() and look at results through rows() and at(). All of these work on
 * the one database that the forms under test reach through app_.
 */
#pragma once
// A new data directory with two firms, the workstation's context row on a working month of 2017
// and the yearly constants, for the tests of the firm-level tax forms and lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/decimal.h"
#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::testing {

class FirmMonthData : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, platform::store::Value>>;

    // evho is the year and month in six digits; "201705" is cut into 2017 and 05 and puts today on
    // 15 May 2017. A derived fixture passes another month here.
    explicit FirmMonthData(const std::string& evho = "201705") {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        add("hvez",
            {{"gep", std::string("GEP1")},
             {"cazon", std::string("ABC")},
             {"cegnev", std::string("Próba Kft.")},
             {"today", Date(std::stoi(evho.substr(0, 4)), std::stoi(evho.substr(4, 2)), 15)},
             {"evho", evho}});
        add("ceg", {{"cazon", std::string("ABC")},
                    {"nev", std::string("Próba Kft.")},
                    {"irsz", std::string("1111")},
                    {"varos", std::string("Budapest")},
                    {"utca", std::string("Fő utca 1.")},
                    {"adoig", std::string("12345676243")},
                    {"torzs", std::string("1234567890")}});
        add("ceg", {{"cazon", std::string("XYZ")}, {"nev", std::string("Másik Bt.")}});
        add("kkonst", {{"k19", Decimal::parse("0.22")}, {"cado", true}});
    }

    std::int64_t add(const std::string& table, const Fields& fields) {
        return dax::testing::append_row(*db_, table, fields);
    }
    // Writes to the first kkonst row, the one added by the constructor; other fields keep their
    // values.
    void set_constant(const std::string& field, const platform::store::Value& v) {
        platform::store::Cursor k = db_->cursor("kkonst");
        k.go_top();
        k.replace(field, v);
    }
    // The rows of a table in record order, deleted ones left out.
    std::vector<std::int64_t> rows(const std::string& table) {
        std::vector<std::int64_t> out;
        platform::store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            out.push_back(c.recno());
        return out;
    }
    // Each call opens a cursor of its own, so several records can be held side by side.
    platform::store::Cursor at(const std::string& table, std::int64_t recno) {
        platform::store::Cursor c = db_->cursor(table);
        c.go(recno);
        return c;
    }

    // Members are destroyed in reverse order, so db_ goes before the two folders declared above
    // it.
    TempDir data_{"dax17w"};
    TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<platform::store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::testing

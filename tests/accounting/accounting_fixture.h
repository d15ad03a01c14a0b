/*
 * Gives every test its own store, filled with a small known set of rows before the test body runs.
 * Tests then add records with add and add_employee, change them with set and set_firm, run the
 * code in question with app_ and ui_, and read the outcome back as text through column. The
 * context row and the first firm share the code "ABC", which is also the default firm of key and
 * add_employee.
 */
#pragma once
// A new data directory with a firm, the workstation's context row in May 2017 and helpers to
// add rows, for the tests of the bank and pension fund outputs. The month's pay records stand
// as fixtures until the engine writes them.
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
#include "schema/widths.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"

namespace dax::accounting::testing {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

class AccountingData : public ::testing::Test {
protected:
    // The members declared at the end of the class already exist when this body runs, so the
    // directories and app_ can be used to open db_. The second firm, "XYZ", allows rows outside
    // the current firm; pass its code to key or add_employee.
    AccountingData() {
        db_ = dax::testing::open_new_data_dir(app_, data_.path(), work_.path());
        add("hvez", {{"gep", std::string("GEP1")},
                     {"usern", std::string("RENDSZERGAZDA")},
                     {"cazon", std::string("ABC")},
                     {"cegnev", std::string("Próba Kft.")},
                     {"today", Date(2017, 5, 15)},
                     {"evho", std::string("201705")}});
        add("ceg", {{"cazon", std::string("ABC")},
                    {"nev", std::string("Próba Kft.")},
                    {"adoig", std::string("12345678242")},
                    {"bank", std::string("117730161111111100000000")},
                    {"bankvaz", std::string("A12345678")},
                    {"banktip", Decimal(1)}});
        add("ceg", {{"cazon", std::string("XYZ")}, {"nev", std::string("Másik Kft.")}});
        add("kkonst", {});
    }

    // Builds the 15-character employee key: "101" becomes "ABC101" followed by nine blanks.
    static std::string key(const std::string& number, const std::string& cazon = "ABC") {
        return text::pad_right(cazon, 3) + text::pad_right(number, 12);
    }
    std::int64_t add(const std::string& table, const Fields& fields) {
        return dax::testing::append_row(*db_, table, fields);
    }
    // Writes the value into every row of the table, whatever its firm; use set_firm to change the
    // current firm alone.
    void set(const std::string& table, const std::string& field, const store::Value& v) {
        store::Cursor c = db_->cursor(table);
        for (c.go_top(); !c.eof(); c.skip())
            c.replace(field, v);
    }
    void set_firm(const std::string& field, const store::Value& v) {
        store::Cursor c = db_->cursor("ceg");
        c.set_order("cazon");
        // Relies on the "ABC" row the constructor added, so a test must not remove it first.
        c.seek_exact("ABC");
        c.replace(field, v);
    }
    // Returns the full key, ready for the `azon` of further rows. "Nagy" and "Anna" give the name
    // "Nagy Anna" and the search name "NAGYANNA", without a blank between.
    std::string add_employee(const std::string& number, const std::string& dnev,
                             const std::string& dnev1, const Fields& more = {},
                             const std::string& cazon = "ABC") {
        const std::string k = key(number, cazon);
        Fields f = {
            {"azon", k},
            {"dnev", dnev},
            {"dnev1", dnev1},
            // Cut to their fields, as the master form makes them from the name parts.
            {"tnev", text::left(dnev + " " + dnev1, schema::k_fotorzs_tnev_width)},
            {"nevind", text::left(text::upper(dnev + dnev1), schema::k_fotorzs_nevind_width)}};
        // The extra fields come after the standard ones.
        f.insert(f.end(), more.begin(), more.end());
        add("fotorzs", f);
        return k;
    }
    // The values of one field over a table's rows in the order of `tag` ("" record order).
    std::vector<std::string> column(const std::string& table, const std::string& field,
                                    const std::string& tag = "") {
        std::vector<std::string> out;
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip()) {
            // Values become text by their type, so one comparison serves any field: logicals give
            // "T" or "F", and an empty date gives the text of Date(). The last branch takes the
            // value for a date, and std::get throws if it holds something else.
            const store::Value v = c.get(field);
            if (const auto* s = std::get_if<std::string>(&v))
                out.push_back(text::trim_right(*s));
            else if (const auto* d = std::get_if<Decimal>(&v))
                out.push_back(d->str());
            else if (const auto* b = std::get_if<bool>(&v))
                out.push_back(*b ? "T" : "F");
            else
                out.push_back(std::get<Date>(v).str());
        }
        return out;
    }

    // Members are destroyed in reverse order, so db_ goes before the directories its files lie in;
    // keep it declared after them.
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::accounting::testing

#pragma once
// A new data directory with a firm, the workstation's context row and employees, for the tests
// of the employee master form and its finders.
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

inline std::string text_of(const store::Value& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    if (const auto* d = std::get_if<Decimal>(&v)) return d->str();
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "T" : "F";
    return std::get<Date>(v).str();
}

class MasterData : public ::testing::Test {
protected:
    explicit MasterData(const std::string& cazon = "ABC") : cazon_(cazon) {
        app_.data_dir = data_.path();
        app_.workstation = "GEP1";
        app_.workdir = work_.path().string() + "/";
        dax::testing::log_in_administrator(app_);
        store::OpenOptions o;
        o.database = app_.database_file();
        o.create = true;
        db_ = store::Database::open(schema::catalogue(), o);
        db_->create_missing_tables();
        store::Cursor h = db_->cursor("hvez");
        h.append_blank();
        h.replace("gep", app_.workstation);
        h.replace("cazon", cazon_);
        h.replace("cegnev", "Próba Kft.");
        h.replace("today", Date(2017, 1, 31));
        h.replace("evho", "201701");
        add_firm(cazon_, 0);
    }

    void add_firm(const std::string& cazon, long azonmx) {
        store::Cursor c = db_->cursor("ceg");
        c.append_blank();
        c.replace("cazon", cazon);
        c.replace("nev", "Cég " + cazon);
        c.replace("azonmx", Decimal(azonmx));
    }
    void set_counter(long azonmx) {
        db_->exec("UPDATE \"ceg\" SET azonmx = ?1 WHERE cazon = ?2",
                  {std::int64_t{azonmx}, cazon_});
    }
    std::int64_t counter() {
        return db_->query("SELECT azonmx FROM \"ceg\" WHERE cazon = ?1", {cazon_})
            .front()
            .integer(0);
    }
    std::string key(const std::string& number) const {
        return text::pad_right(cazon_, 3) + text::pad_right(number, 12);
    }
    // An employee with the given fields (`azon` first).
    void add(const std::string& table,
             const std::vector<std::pair<std::string, store::Value>>& fields) {
        store::Cursor c = db_->cursor(table);
        c.append_blank();
        for (const auto& [f, v] : fields)
            c.replace(f, v);
    }
    void add_employee(const std::string& azon, const std::string& dnev, const std::string& dnev1,
                      const std::string& nevind, const std::string& adosz = "",
                      const std::string& taj = "", bool left = false) {
        add("fotorzs", {{"azon", azon},
                        {"dnev", dnev},
                        {"dnev1", dnev1},
                        {"tnev", dnev + " " + dnev1},
                        {"nevind", nevind},
                        {"adosz", adosz},
                        {"taj", taj},
                        {"szn", std::string(left ? "K" : "")},
                        {"kilepdat", left ? Date(2016, 12, 31) : Date()}});
    }
    // Rows of a table whose key begins with `prefix`.
    long rows(const std::string& table, const std::string& prefix) {
        return static_cast<long>(db_->count(
            table, {"SUBSTR(azon, 1, ?2) = ?1", {prefix, std::int64_t(text::width(prefix))}}));
    }
    std::string stored(const std::string& table, const std::string& azon,
                       const std::string& field) {
        store::Cursor c = db_->cursor(table);
        c.set_order("azon");
        if (!c.seek(azon)) return "(none)";
        return text_of(c.get(field));
    }

    std::string cazon_;
    dax::testing::TempDir data_{"dax17w"};
    dax::testing::TempDir work_{"work"};
    forms::AppContext app_;
    std::unique_ptr<store::Database> db_;
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::employees::testing

/*
 * Builds a database in a temporary directory by running the upgrade call itself, then gives tests
 * the means to age it, run the upgrade again and read tables back as strings. The table helpers
 * open a database handle of their own and let it go on return, so a test that holds one closes it
 * before calling them. Changes pass between helpers through the stored tables, and the scripted
 * ui_ gathers what the upgrade says across runs until it is cleared.
 */
#pragma once
// A data directory of this version made by the upgrade, which a test then ages: an older stamp,
// columns taken out, rows of earlier years.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "core/text.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/catalogue.h"
#include "schema/delivered.h"
#include "schema/upgrade.h"
#include "support/data_home.h"
#include "support/temp_dir.h"

namespace dax::testing {

namespace store = platform::store;

class UpgradeFixture : public ::testing::Test {
protected:
    using Fields = std::vector<std::pair<std::string, store::Value>>;

    // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot stand in
    // a constructor. The clear gives the test an empty log for its own run.
    UpgradeFixture() {
        EXPECT_TRUE(schema::fmodi(db_file(), schema::delivered_dir(), ui_));
        EXPECT_TRUE(ui_.messages().empty());
        ui_.clear();
    }

    std::filesystem::path db_file() const { return dir_.path() / "dax.db"; }

    std::unique_ptr<store::Database> open(bool exclusive = true) {
        store::OpenOptions o;
        o.database = db_file();
        o.exclusive = exclusive;
        return store::Database::open(schema::catalogue(), o);
    }

    bool upgrade() { return schema::fmodi(db_file(), schema::delivered_dir(), ui_, 500); }

    void stamp(const std::string& version) {
        auto db = open();
        auto k = db->cursor("kkonst");
        k.go_top();
        k.replace("version1", version);
    }

    void drop_field(const std::string& table, const std::string& field) {
        auto db = open();
        store::TableDef def = db->def(table);
        std::erase_if(def.fields, [&](const store::FieldDef& f) { return f.name == field; });
        db->restructure(table, def);
    }

    // Fields not named stay blank; an empty list appends a wholly blank row.
    void add(const std::string& table, const Fields& fields) {
        auto db = open();
        auto c = db->cursor(table);
        c.append_blank();
        for (const auto& [f, v] : fields)
            c.replace(f, v);
    }

    // Visible rows as "value|value|..." (C values trimmed), in record order.
    std::vector<std::string> rows(const std::string& table,
                                  const std::vector<std::string>& fields) {
        auto db = open(false);
        auto c = db->cursor(table);
        std::vector<std::string> out;
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string line;
            for (const auto& f : fields) {
                if (&f != &fields.front()) line += "|";
                const store::Value v = c.get(f);
                // The alternatives are tried in turn; what is left must be a bool, or std::get
                // throws.
                if (const auto* s = std::get_if<std::string>(&v))
                    line += text::trim_right(*s);
                else if (const auto* d = std::get_if<Decimal>(&v))
                    line += d->str();
                else if (const auto* d = std::get_if<Date>(&v))
                    line += d->empty() ? "" : d->str();
                else
                    line += std::get<bool>(v) ? "T" : "F";
            }
            out.push_back(line);
        }
        return out;
    }

    // Counts rows marked deleted too, which rows() leaves out, so comparing the two tells marking
    // from packing.
    std::int64_t reccount(const std::string& table) {
        auto db = open(false);
        return db->cursor(table).reccount();
    }

    // at(0) throws when the table has no visible row.
    std::string kkonst(const std::string& field) { return rows("kkonst", {field}).at(0); }

    ScopedDataHome home_;
    TempDir dir_{"dax17w"};
    platform::prompt::ScriptedUi ui_;
};

} // namespace dax::testing

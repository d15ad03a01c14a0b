#pragma once
// A firm in December 2017 with the delivered pay-item, deduction and absence codes, the pay-item
// parameters and the calendar, numbered employees, and helpers that add their month records as
// the payroll leaves them: pay records, tax items, pay items, absences and month settings.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/delivered.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::cards::testing {

namespace store = platform::store;
using Fields = std::vector<std::pair<std::string, store::Value>>;

class YearlyCardsData : public dax::testing::FirmMonthData {
protected:
    YearlyCardsData() : FirmMonthData("201712") {
        schema::load_delivered(*db_, {"berkod", "levkod", "tvok", "matrix", "naptar"},
                               schema::delivered_dir());
    }

    // A numbered employee of firm ABC; `nev` is the family name, "Anna" the first name.
    std::string employee(const std::string& nev, const Fields& more = {}) {
        Fields f = {{"dnev", nev},
                    {"dnev1", std::string("Anna")},
                    {"tnev", nev + " Anna"},
                    {"nevind", text::upper(nev) + "ANNA"},
                    {"adosz", std::string("8412345678")},
                    {"belep", Date(2015, 1, 1)}};
        f.insert(f.end(), more.begin(), more.end());
        return dax::testing::add_numbered_employee(*db_, "ABC", f);
    }
    static std::string month_key(const std::string& azon, int month) {
        return text::pad_right(azon, 15) + "2017" + (month < 10 ? "0" : "") + std::to_string(month);
    }
    std::int64_t pay(const std::string& azon, int month, const Fields& fields = {}) {
        Fields f = {{"azon", month_key(azon, month)}};
        f.insert(f.end(), fields.begin(), fields.end());
        return add("ber", f);
    }
    // A tax-item record of the month: the payroll's own (blank kind) or a brought one.
    void tax_items(const std::string& azon, int month, const Fields& fields,
                   const std::string& kind = " ") {
        Fields f = {{"azon", month_key(azon, month)}, {"torthavi", kind}};
        f.insert(f.end(), fields.begin(), fields.end());
        add("havi", f);
    }
    void pay_item(const std::string& azon, int month, int kod, const Fields& fields) {
        Fields f = {{"azon", month_key(azon, month)},
                    {"kod", text::pad_left(std::to_string(kod), 3)},
                    {"tol", Date(2017, month, 1)}};
        f.insert(f.end(), fields.begin(), fields.end());
        add("potlek", f);
    }
    void absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        add("tavol", {{"azon", month_key(azon, tol.month())},
                      {"kod", kod},
                      {"tol", tol},
                      {"ig", ig},
                      {"nap", Decimal(ig.empty() ? 0 : ig - tol + 1)}});
    }
    void settings(const std::string& azon, int month, const Fields& fields) {
        Fields f = {{"azon", month_key(azon, month)}};
        f.insert(f.end(), fields.begin(), fields.end());
        add("tkieg", f);
    }
    // The master rows of the firm in record order (the range a test walks).
    std::vector<std::int64_t> everyone() { return rows("fotorzs"); }

    // The rows of a work table in the order of `tag`, each field read as text: numbers without
    // decimals, texts without trailing blanks, dates as yyyy.mm.dd.
    std::vector<std::map<std::string, std::string>> table(const std::string& name,
                                                          const std::string& tag) {
        std::vector<std::map<std::string, std::string>> out;
        store::Cursor c = db_->cursor(name);
        c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::map<std::string, std::string> row;
            for (const store::FieldDef& f : c.def().fields) {
                const store::Value v = c.get(f.name);
                if (const auto* d = std::get_if<Decimal>(&v))
                    row[f.name] = d->str(0);
                else if (const auto* s = std::get_if<std::string>(&v))
                    row[f.name] = text::trim_right(*s);
                else if (const auto* t = std::get_if<Date>(&v))
                    row[f.name] = t->empty() ? "" : t->str();
                else if (const auto* b = std::get_if<bool>(&v))
                    row[f.name] = *b ? "T" : "F";
            }
            out.push_back(row);
        }
        return out;
    }
};

} // namespace dax::cards::testing

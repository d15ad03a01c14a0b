#pragma once
// The firm ABC in May 2017 with the employees, pay records, month settings, absences and pay
// items that the wage survey reads, as the payroll leaves them; and the survey form opened on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/helpers.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "platform/store/cursor.h"
#include "statistics/wage_survey_form.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::statistics::testing {

namespace store = platform::store;
using Values = std::map<std::string, store::Value>;

class WageSurveyData : public dax::testing::FirmMonthData {
protected:
    WageSurveyData() {
        store::Cursor ceg = db_->cursor("ceg");
        ceg.set_order("cazon");
        ceg.seek_exact("ABC");
        ceg.replace("ksh", std::string("12345676412011301"));
        // Absence codes and their insurance absence codes.
        for (const auto& [kod, tbkod] :
             std::map<std::string, std::string>{{"BE", "21"}, {"TP", "11"}, {"SZ", ""}})
            add("tvok", {{"kod", kod}, {"tbkod", tbkod}});
    }

    // An employee of ABC (or another firm) as the master form stores one.
    std::string employee(const std::string& dnev, Values more = {},
                         const std::string& firm = "ABC") {
        Values f = {{"dnev", dnev},
                    {"dnev1", std::string("Anna")},
                    {"tnev", dnev + " Anna"},
                    {"nevind", core::nevind(dnev, "Anna", "")},
                    {"szido", Date(1980, 3, 7)},
                    {"belep", Date(2015, 2, 1)},
                    {"neme", Decimal(2)}};
        for (auto& [k, v] : more)
            f[k] = v;
        if (firm != "ABC" && !seek("ceg", "cazon", firm))
            add("ceg", {{"cazon", firm}, {"nev", std::string("Harmadik Kft.")}});
        return dax::testing::add_numbered_employee(*db_, firm, {f.begin(), f.end()});
    }

    // The employee's calculated pay record of the month with its month settings (40 weekly
    // hours unless `hetiido` is given): full-time, monthly wage, an office job.
    std::int64_t pay(const std::string& azon, Values more = {}, int hetiido = 40,
                     const std::string& evho = "201705") {
        Values f = {{"azon", azon + evho},           {"alkmin", std::string("20")},
                    {"feorsz", std::string("4190")}, {"fogjel1", std::string("T")},
                    {"berkod1", std::string("11")},  {"besber1", Decimal(300000)},
                    {"berido", Decimal(300000)}};
        for (auto& [k, v] : more)
            f[k] = v;
        add("tkieg", {{"azon", azon + evho}, {"datum", evho}, {"hetiido", Decimal(hetiido)}});
        store::Cursor c = db_->cursor("ber");
        c.append(f);
        return c.recno();
    }

    void absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        const std::string evho = std::to_string(tol.year()) + core::text::two_digits(tol.month());
        add("tavol", {{"azon", azon + evho}, {"kod", kod}, {"tol", tol}, {"ig", ig}});
    }

    // Pay-item code `code` named `megn` with the flags given (record `code` of `matrix`).
    void item(int code, const std::string& megn, std::initializer_list<const char*> flags) {
        item_in(*db_, code, megn, flags);
    }
    static void item_in(store::Database& db, int code, const std::string& megn,
                        std::initializer_list<const char*> flags) {
        store::Cursor m = db.cursor("matrix");
        while (m.reccount() < code)
            m.append_blank();
        m.go(code);
        for (const char* f : flags)
            m.replace(f, true);
        store::Cursor b = db.cursor("berkod");
        b.append({{"kod", core::text::pad_left(std::to_string(code), 3)}, {"megn", megn}});
    }

    bool seek(const std::string& table, const std::string& tag, const std::string& key) {
        store::Cursor c = db_->cursor(table);
        c.set_order(tag);
        return c.seek_exact(key);
    }

    std::unique_ptr<WageSurveyForm> open_form() {
        auto f = std::make_unique<WageSurveyForm>(app_);
        f->set_stamp("2017.06.0109:30:00");
        auto host = std::make_unique<forms::ScriptedLstHost>();
        lst_ = host.get();
        f->set_report_host(std::move(host));
        f->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        EXPECT_TRUE(f->open(ui_));
        return f;
    }

    // Opens the form, fills the settlement box and collects.
    std::unique_ptr<WageSurveyForm> collect(const std::string& letszam = "") {
        auto f = open_form();
        f->edit("tel", std::string("13578"), ui_);
        if (!letszam.empty()) f->edit("letszam", letszam, ui_);
        f->press("gyujtes", ui_);
        return f;
    }

    // The firm's survey rows by person key.
    std::map<std::string, store::Cursor> survey_rows() {
        std::map<std::string, store::Cursor> out;
        store::Cursor c = db_->cursor("afsza");
        for (c.go_top(); !c.eof(); c.skip()) {
            store::Cursor at = db_->cursor("afsza");
            at.go(c.recno());
            out.emplace(core::text::trim(c.str("azon")), at);
        }
        return out;
    }

    forms::ScriptedLstHost* lst_ = nullptr;
};

} // namespace dax::statistics::testing

#pragma once
// A firm with employees and pay records of chosen months, for the tests of the monthly lists.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text.h"
#include "forms/report_output.h"
#include "payslips/monthly_list_form.h"
#include "support/firm_month.h"
#include "support/report_outputs.h"

namespace dax::payslips {

class MonthlyListsData : public dax::testing::FirmMonthData {
protected:
    using Fields = dax::testing::FirmMonthData::Fields;

    // An employee of firm ABC: key "ABC" + `n` padded to 12; the name key is `szn` + the name.
    std::string employee(const std::string& n, const std::string& dnev,
                         const std::string& szn = " ", Date kilepdat = Date()) {
        const std::string azon = "ABC" + text::pad_right(n, 12);
        add("fotorzs", {{"azon", azon},
                        {"dnev", dnev},
                        {"dnev1", std::string("Anna")},
                        {"tnev", dnev + " Anna"},
                        {"nevind", text::upper(dnev) + "ANNA"},
                        {"szn", szn},
                        {"adosz", std::string("8412345678")},
                        {"belep", Date(2015, 1, 1)},
                        {"kilepdat", kilepdat}});
        return azon;
    }
    // A pay record of the employee in a month of 2017 (or of `year`).
    std::int64_t pay(const std::string& azon, int month, const Fields& fields = {},
                     int year = 2017) {
        Fields f = {{"azon", azon + std::to_string(year) + (month < 10 ? "0" : "") +
                                 std::to_string(month)}};
        f.insert(f.end(), fields.begin(), fields.end());
        return add("ber", f);
    }
    void pay_item(const std::string& kod, const std::string& megn, const std::string& me = "",
                  bool jegyzekre = false) {
        add("berkod", {{"kod", text::pad_left(kod, 3)},
                       {"megn", megn},
                       {"me", me},
                       {"jegyzekre", jegyzekre}});
    }

    template <class F> std::unique_ptr<F> open_list(forms::AppContext& app) {
        auto f = std::make_unique<F>(app);
        forms::ScriptedLstHost* host = dax::testing::script_outputs(*f, copied_);
        host->press("preview");
        hosts_.push_back(host);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    template <class F> std::unique_ptr<F> open_list() { return open_list<F>(app_); }
    forms::ScriptedLstHost& host() { return *hosts_.back(); }

    // The rows of a work table in the order of `tag`, each as the given fields joined by "|",
    // trailing blanks dropped.
    std::vector<std::string> table(const std::string& name, const std::string& tag,
                                   const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        platform::store::Cursor c = db_->cursor(name);
        c.set_order(tag);
        for (c.go_top(); !c.eof(); c.skip()) {
            std::string line;
            for (const std::string& f : fields) {
                if (&f != &fields.front()) line += "|";
                const platform::store::Value v = c.get(f);
                if (const auto* d = std::get_if<Decimal>(&v))
                    line += d->str(0);
                else if (const auto* s = std::get_if<std::string>(&v))
                    line += text::trim_right(*s);
                else if (const auto* b = std::get_if<bool>(&v))
                    line += *b ? "T" : "F";
            }
            out.push_back(line);
        }
        return out;
    }
    void set_today(Date d) {
        platform::store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", d);
    }

    std::vector<forms::ScriptedLstHost*> hosts_;
    std::vector<std::string> copied_;
};

} // namespace dax::payslips

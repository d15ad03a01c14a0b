#pragma once
// The data directory of the list tests: one firm in May 2017 on workstation GEP1 (the
// certificates' fixture), with helpers that set the working date, open a list with scripted
// outputs and read a work table back.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../certificates/certificates_fixture.h"
#include "app/workstation.h"
#include "forms/report_output.h"
#include "support/report_outputs.h"

namespace dax::cards::testing {

using certificates::testing::k_firm;
using Fields = certificates::testing::Fields;
namespace store = platform::store;

class ListData : public certificates::testing::CertificateData {
public:
    // The workstation's working date and month.
    void set_today(Date d) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace("today", d);
        h.replace("evho", std::to_string(d.year()) + text::two_digits(d.month()));
    }
    void set_hvez(const std::string& field, const store::Value& v) {
        store::Cursor h = db_->cursor("hvez");
        h.go_top();
        h.replace(field, v);
    }

    // A list of the program opened on GEP1 with scripted outputs over the delivered reports
    // (host_); the test fails when it does not open.
    template <class F> std::unique_ptr<F> open_list() {
        auto f = std::make_unique<F>(app_);
        host_ = outputs(*f);
        EXPECT_TRUE(f->open(ui_)) << ::testing::PrintToString(ui_.messages());
        return f;
    }
    // Runs the list with a preview of its report; the messages it showed.
    template <class F> std::vector<std::string> run_previewed(F& form) {
        ui_.clear();
        host_->press("preview");
        form.press("c_info", ui_);
        return ui_.messages();
    }

    // The row of the employee grid whose name begins with `name`.
    template <class F> int row_of(F& form, const std::string& name) {
        for (int i = 0; i < form.grid_rows("dolgozok"); ++i)
            if (std::get<std::string>(form.grid_value("dolgozok", i, "tnev")).rfind(name, 0) == 0)
                return i;
        ADD_FAILURE() << name;
        return -1;
    }

    // Gives the form scripted outputs over the delivered reports.
    template <class F> forms::ScriptedLstHost* outputs(F& form) {
        return dax::testing::script_outputs(form, copied_);
    }

    // The rows of work table "W" + workstation + code, in its tag's order (none: storage
    // order), each row's fields through `fields`.
    std::vector<std::vector<std::string>> work_rows(const std::string& code,
                                                    const std::vector<std::string>& fields,
                                                    const std::string& tag = {},
                                                    const std::string& workstation = "GEP1") {
        std::vector<std::vector<std::string>> out;
        const std::string name = app::work_table_name(workstation, code);
        if (!db_->has_work_table(name)) return out;
        store::Cursor w = db_->cursor(name);
        if (!tag.empty()) w.set_order(tag);
        for (w.go_top(); !w.eof(); w.skip()) {
            std::vector<std::string> row;
            for (const std::string& f : fields) {
                const store::Value v = w.get(f);
                if (const auto* s = std::get_if<std::string>(&v))
                    row.push_back(text::trim_right(*s));
                else if (const auto* d = std::get_if<Decimal>(&v))
                    row.push_back(d->str());
                else if (const auto* b = std::get_if<bool>(&v))
                    row.push_back(*b ? "T" : "F");
                else if (const auto* dt = std::get_if<Date>(&v))
                    row.push_back(dt->empty() ? "" : dt->str());
            }
            out.push_back(std::move(row));
        }
        return out;
    }

    std::vector<std::string> copied_;
    forms::ScriptedLstHost* host_ = nullptr;
};

} // namespace dax::cards::testing

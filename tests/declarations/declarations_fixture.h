#pragma once
// The certificates' firm of May 2017, with a declaration form opened over it: picks on the
// employee list, the runs, and the rows of the work tables they leave.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/workstation.h"
#include "certificates/certificates_fixture.h"
#include "certificates/text_host.h"
#include "declarations/declaration_form.h"
#include "forms/values.h"

namespace dax::declarations::testing {

using Fields = certificates::testing::Fields;
using certificates::testing::TextHost;
namespace store = platform::store;

class DeclarationData : public certificates::testing::CertificateData {
public:
    // Opens `form`, giving it a text host that keeps the printed documents.
    template <class F> F& open(std::unique_ptr<F> form) {
        auto host = std::make_unique<TextHost>();
        host_ = host.get();
        form->set_report_host(std::move(host));
        form->set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
        F& f = *form;
        form_ = std::move(form);
        EXPECT_TRUE(form_->open(ui_));
        return f;
    }
    employees::RangeForm& form() { return *form_; }
    int line(const std::string& azon) {
        for (int i = 0; i < form_->grid_rows("dolgozok"); ++i)
            if (forms::text_of(form_->grid_value("dolgozok", i, "azon")) == azon) return i;
        return -1;
    }
    void pick(const std::string& azon) { form_->grid_select("dolgozok", line(azon), ui_); }
    // Picks the range and presses "Inform.".
    void run(const std::string& from, const std::string& to) {
        form_->press("c_megs", ui_);
        pick(from);
        pick(to);
        form_->press("c_info", ui_);
    }
    // The rows of a work table in its printing order: `field` of each.
    std::vector<std::string> rows(const std::string& code, const std::string& field = "azon") {
        std::vector<std::string> out;
        const std::string name = app::work_table_name("GEP1", code);
        if (!db_->has_work_table(name)) return out;
        store::Cursor w = db_->cursor(name);
        w.set_order("rmez");
        for (w.go_top(); !w.eof(); w.skip())
            out.push_back(field == "azon" ? text::trim(w.str("rmez").substr(5))
                                          : text::trim_right(w.str(field)));
        return out;
    }
    // The supplementary settings of a month with the foreigner's mark `adolev`.
    void settings(const std::string& azon, int m, int adolev) {
        add("tkieg", {{"azon", month(azon, m)}, {"adolev", Decimal(adolev)}});
    }

    std::unique_ptr<employees::RangeForm> form_;
    TextHost* host_ = nullptr;
};

} // namespace dax::declarations::testing

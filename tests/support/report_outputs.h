#pragma once
// A form's outputs as the tests follow them: a scripted list host, the delivered report
// layouts, and a copy dialog that writes down "<table> <kind>" of every copy asked for.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "forms/table_copy.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::testing {

// Gives the form its outputs; the list host it now owns.
template <class Form>
forms::ScriptedLstHost* script_outputs(Form& form, std::vector<std::string>& copied) {
    auto host = std::make_unique<forms::ScriptedLstHost>();
    forms::ScriptedLstHost* out = host.get();
    form.set_report_host(std::move(host));
    form.set_reports_dir(std::filesystem::path(DAX_SOURCE_DIR) / "reports");
    form.set_copy_dialog([&copied](platform::store::Database&, forms::TableCopyRequest r,
                                   platform::prompt::Ui&) {
        copied.push_back(r.table + " " + r.kind);
    });
    return out;
}

} // namespace dax::testing

#pragma once
// The report context of a list of the accounting outputs: the workstation's firm and a month.
#include <filesystem>
#include <string>

#include "core/text.h"
#include "forms/report_output.h"

namespace dax::accounting {

// `evho` as "yyyymm"; the lists show it as "yyyy.mm".
inline forms::ReportContext report_context(forms::LstHost* host,
                                           const std::filesystem::path& reports_dir,
                                           const std::string& cazon, const std::string& cegnev,
                                           const std::string& evho) {
    forms::ReportContext ctx;
    ctx.host = host;
    ctx.reports_dir = reports_dir;
    ctx.cazon = text::trim(cazon);
    ctx.cegnev = text::trim(cegnev);
    ctx.period = evho.size() >= 6 ? evho.substr(0, 4) + "." + evho.substr(4, 2) : evho;
    return ctx;
}

} // namespace dax::accounting

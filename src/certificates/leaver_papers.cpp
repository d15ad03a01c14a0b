#include "certificates/leaver_papers.h"

#include "app/workstation.h"
#include "core/text.h"

namespace dax::certificates {

std::string PaperRun::work_table(std::string_view code) const {
    return app::work_table_name(workstation, code);
}

std::string printed_name(const platform::store::Cursor& f) {
    return text::trim(f.str("titul")) + text::trim(f.str("dnev")) + " " +
           text::trim(f.str("dnev1")) + " " + text::trim_right(f.str("dnev2"));
}

std::string three_names(const std::string& a, const std::string& b, const std::string& c) {
    return text::trim(a) + " " + text::trim(b) + " " + text::trim_right(c);
}

bool seek_row(platform::store::Cursor& c, std::string_view tag, std::string_view key) {
    c.set_order(tag);
    return c.seek_exact(key);
}

std::string month_key(Date d) {
    if (d.empty()) return {};
    return std::to_string(d.year()) + text::two_digits(d.month());
}

} // namespace dax::certificates

/*
 * Counts an employee's dependants and foetuses for each month of a year and turns them into the
 * month's allowance and one text line. family_allowance_year loops over the months, asks
 * foetuses_of about both pregnancy periods and carries the running total from line to line, so the
 * months must be taken in order.
 */
#include "certificates/family_allowance.h"

#include <algorithm>

#include "core/text.h"
#include "engine/income_tax.h"

namespace dax::certificates {

namespace {

std::string right12(const std::string& s) {
    return text::pad_left(s, 12);
}

std::string whole(Decimal d) {
    return d.round(0).str(0);
}

} // namespace

int foetuses_of(const PregnancyPeriod& p, int m, int year) {
    if (p.foetuses == 0) return 0;
    // A start in an earlier year becomes 0, below every month: November 2023 to March 2024 gives 0
    // and 3 for 2024, so months 1 to 3 count.
    const int from = p.from.empty() || p.from.year() < year ? 0 : p.from.month();
    const int to = p.to.empty() ? 0 : p.to.month();
    return from <= m && m <= to ? p.foetuses : 0;
}

FamilyAllowanceYear family_allowance_year(const std::vector<std::array<int, 12>>& codes,
                                          const PregnancyPeriod& first,
                                          const PregnancyPeriod& second, int year) {
    FamilyAllowanceYear out;
    for (int m = 1; m <= 12; ++m) {
        int b = 0, n = 0;
        for (const auto& dep : codes) {
            const int code = dep[static_cast<std::size_t>(m - 1)];
            if (code == 1 || code == 3) ++b;
            if (code == 2) ++n;
        }
        const int f = foetuses_of(first, m, year) + foetuses_of(second, m, year);
        const Decimal amount = engine::family_allowance_of(Decimal(b + n + f), Decimal(b + f));
        out.total += amount;
        out.maxelt = std::max(out.maxelt, b + n + f);
        out.lines[static_cast<std::size_t>(m - 1)] =
            text::two_digits(m) + ". hó" + right12(std::to_string(b + n)) +
            right12(std::to_string(f)) + right12(std::to_string(b)) + "     " +
            right12(whole(amount)) + "     " + right12(whole(out.total));
    }
    return out;
}

} // namespace dax::certificates

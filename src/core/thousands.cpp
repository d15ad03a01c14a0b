/*
 * Rounds forint amounts to whole thousands and books the rounding differences on chosen figures of
 * the same row or kind.
 */
#include "core/thousands.h"

namespace dax::core {

Decimal thousands(Decimal forints) {
    return (forints / Decimal(1000)).round(0);
}

std::vector<Decimal> monthly_thousands(std::span<const Decimal> months) {
    std::vector<Decimal> figures;
    figures.reserve(months.size());
    Decimal running, given;
    for (Decimal m : months) {
        running += m;
        // Months of 400, 400 and 400 run to 400, 800 and 1 200, which gives 0, 1 and 0.
        const Decimal figure = thousands(running) - given;
        figures.push_back(figure);
        given += figure;
    }
    return figures;
}

std::vector<Decimal> kind_year_thousands(std::span<const Decimal> row_totals) {
    std::vector<Decimal> figures;
    figures.reserve(row_totals.size());
    Decimal total, sum;
    for (Decimal t : row_totals) {
        figures.push_back(thousands(t));
        total += t;
        sum += figures.back();
    }
    // Totals of 1 400 and 1 400 give 1 and 1, but 2 800 gives 3, so the first row becomes 2.
    if (!figures.empty()) figures.front() += thousands(total) - sum;
    return figures;
}

void push_back(std::span<Decimal> month_figures, Decimal year_figure) {
    Decimal d = year_figure;
    for (Decimal m : month_figures)
        d -= m;
    for (auto it = month_figures.rbegin(); it != month_figures.rend() && !d.is_zero(); ++it) {
        if (it->is_zero()) continue;
        // With figures 2, 0, 1 and a year figure of 1, d starts at -2: the last month is emptied,
        // d becomes -1, and the first month ends at 1.
        if (*it + d < Decimal(0)) {
            d += *it;
            *it = Decimal(0);
        } else {
            *it += d;
            d = Decimal(0);
        }
    }
}

} // namespace dax::core

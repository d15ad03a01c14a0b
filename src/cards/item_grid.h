#pragma once
// The headings a list gives the grid of its item choice ("tetelek"): the cells stay "kod",
// "megn" and the tick "jel"; a list may leave the code out or name the columns its own way.
#include <string>
#include <utility>
#include <vector>

#include "forms/form.h"

namespace dax::cards {

// The tick column of the item grid under `heading`.
inline forms::GridColumn item_tick_column(std::string heading = "Választ") {
    return {"jel", std::move(heading), 8, forms::BoxKind::Check, 0, true};
}

// The item grid of `f` with `columns` in place of the skeleton's.
inline forms::Form with_item_columns(forms::Form f, std::vector<forms::GridColumn> columns) {
    for (forms::Page& p : f.pages)
        for (forms::Item& item : p.items)
            if (item.kind == forms::Item::GridItem && item.grid.name == "tetelek")
                item.grid.columns = columns;
    return f;
}

} // namespace dax::cards

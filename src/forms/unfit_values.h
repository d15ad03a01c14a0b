#pragma once
// Texts of outside files (spreadsheets, text and dBase files) that a field cannot hold whole,
// or that are no text a field takes.
// The store would cut them to the field's width without a word; an import checks them first and
// names each one, so that no name, address or account number is lost in silence.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/table_def.h"

namespace dax::forms {

struct UnfitValue {
    std::size_t row = 0; // the file's row, from 1
    std::string field;
    std::string value; // the whole text (bytes that are no UTF-8 character as U+FFFD)
    int width = 0;
    bool bad_text = false; // not UTF-8: a file in another code page
    bool control = false;  // a control character: a line break or tab would end a line or a
                           // field of a file written from it later
};

// The value when it is longer than the character field `field` of `def`, not UTF-8, or holds a
// control character.
std::optional<UnfitValue> unfit_value(const platform::store::TableDef& def, std::string_view field,
                                      std::size_t row, std::string_view value);

// One line per value: "3. sor, megn (45 karakter, 30 fér el): <value>", "3. sor, megn (nem
// UTF-8 szöveg): <value>" or "3. sor, megn (vezérlőkaraktert tartalmaz): Nagy<CR><LF>...", a
// long value by its first 60 characters; after `shown` lines the number of the others.
std::string unfit_lines(const std::vector<UnfitValue>& values, std::size_t shown = 20);

} // namespace dax::forms

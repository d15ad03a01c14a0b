#pragma once
// A report definition as read from reports/<name>.xml: page, fonts, bands and their items.
// definition.cpp describes the file format.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/expr/expression.h"
#include "platform/report/document.h"
#include "platform/report/error.h"

namespace dax::platform::report {

// Where an item or band came from, for messages: "mgj.xml, <column> (12. sor)".
struct SourcePlace {
    std::string element;
    int line = 0;
};

struct Item {
    enum class Kind { Text, Field, Line, Box, Picture };
    Kind kind = Kind::Text;
    Rect box; // mm: x from the left margin, y from the band's top
    Font font;
    std::optional<Align> align; // nullopt: numbers right, everything else left
    std::string text;           // Text: the literal; Picture: the image file's absolute path
    std::shared_ptr<const expr::Expression> expr;   // Field
    std::shared_ptr<const expr::Expression> format; // Field with a picture: TRANSFORM(_v, ...)
    std::string picture;                            // the picture as the definition writes it
    double line_width = 0.2;                        // Line, Box (mm)
    SourcePlace place;
};

struct Band {
    double height = 0; // mm
    std::vector<Item> items;
    SourcePlace place;
};

struct Group {
    std::string name; // lower case
    std::shared_ptr<const expr::Expression> expr;
    bool new_page = false; // each group after the first starts a new page
    std::optional<Band> header, footer;
    SourcePlace place;
};

struct Total {
    enum class Calc { Sum, Count };
    enum class Reset { Report, Page, Group };
    std::string name; // lower case; the name the bands read the total by
    std::shared_ptr<const expr::Expression> expr;
    Calc calc = Calc::Sum;
    Reset reset = Reset::Report;
    int group = -1; // Reset::Group: index into Definition::groups
    SourcePlace place;
};

struct Definition {
    std::string name;   // "mgj"
    std::string title;  // the list's title (the name _title reads)
    std::string source; // the file's name, for messages
    PageSetup setup;
    Font font;
    TextGrid grid;
    std::optional<Band> title_band, page_header, detail, summary, page_footer;
    std::vector<Group> groups; // outermost first
    std::vector<Total> totals;
};

// Parses a definition's text. `source` names it in messages; `base_dir` is where relative
// picture files are found. Throws ReportError.
Definition parse_definition(std::string_view xml, std::string_view source,
                            const std::filesystem::path& base_dir = {});
// Reads a definition file. Throws ReportError (also when the file cannot be read).
Definition load_definition(const std::filesystem::path& file);
// The definition `name` of a folder of definitions: <dir>/<name>.xml (a trailing ".frx" or
// ".xml" in `name` is ignored, so the names the callers use work as they are).
Definition load_report(const std::filesystem::path& dir, std::string_view name);

// The folder of the definitions that the program delivers.
std::filesystem::path default_reports_dir();

} // namespace dax::platform::report

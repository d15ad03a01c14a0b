// Every delivered report definition: a caption and a number at its picture's widest fit their
// boxes as the printer's font draws them, and no two texts of a band stand on each other.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/report/definition.h"

namespace dax::platform::report {
namespace {

// Millimetres that a text takes in a font (a 72 dpi device: one pixel is one point).
double text_mm(const std::string& text, const Font& font) {
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(2835); // 72 dpi
        i.setDotsPerMeterY(2835);
        return i;
    }();
    QFont f(QString::fromStdString(font.family));
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return QFontMetricsF(f, &device).horizontalAdvance(QString::fromStdString(text)) * 25.4 / 72;
}

// The widest text a picture gives a number: every digit slot a digit, a minus before them. A
// forint amount or total is taken below a billion forints.
std::string widest(std::string picture) {
    if (picture == "ft") picture = "999 999 999";
    if (picture == "ft2" || picture == "@Z ft2") picture = "999 999 999.99";
    if (!picture.empty() && picture[0] == '@') {
        const auto blank = picture.find(' ');
        picture = blank == std::string::npos ? std::string() : picture.substr(blank + 1);
    }
    std::string out = "-";
    for (char c : picture)
        out += c == '9' || c == '#' ? '8' : c == '.' ? ',' : c;
    return out;
}

struct Placed {
    Rect box;
    std::string text;
    std::string where;
};

bool overlap(const Rect& a, const Rect& b) {
    constexpr double eps = 0.05; // mm: texts that only touch do not overlap
    return a.x + eps < b.x + b.w && b.x + eps < a.x + a.w && a.y + eps < b.y + b.h &&
           b.y + eps < a.y + a.h;
}

std::vector<std::string> problems(const std::filesystem::path& file) {
    std::vector<std::string> out;
    const Definition def = load_definition(file);
    const auto check_band = [&](const Band& band, const std::string& name) {
        std::vector<Placed> texts;
        for (const Item& it : band.items) {
            const std::string where = def.source + " <" + it.place.element + "> (" +
                                      std::to_string(it.place.line) + ". sor)";
            std::string shown;
            if (it.kind == Item::Kind::Text)
                shown = it.text;
            else if (it.kind == Item::Kind::Field && !it.picture.empty())
                shown = widest(it.picture);
            else if (it.kind != Item::Kind::Field)
                continue;
            const Rect box = it.box;
            if (box.x + box.w > def.setup.printable_width() + 0.1)
                out.push_back(where + ": reaches past the page's printable width");
            if (!shown.empty() && text_mm(text::trim(shown), it.font) > box.w + 0.1)
                out.push_back(where + ": \"" + text::trim(shown) + "\" is wider than " +
                              std::to_string(box.w) + " mm");
            texts.push_back({box, shown, where});
        }
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Rect &a = texts[i].box, &b = texts[j].box;
                // Two fields in one place are alternatives: only one of them prints.
                if (a.x == b.x && a.y == b.y && a.w == b.w) continue;
                if (overlap(a, b))
                    out.push_back(name + ": " + texts[i].where + " and " + texts[j].where +
                                  " overlap");
            }
    };
    const auto check = [&](const std::optional<Band>& band, const char* name) {
        if (band) check_band(*band, name);
    };
    check(def.title_band, "title");
    check(def.page_header, "pageheader");
    check(def.detail, "detail");
    check(def.summary, "summary");
    check(def.page_footer, "pagefooter");
    for (const Group& g : def.groups) {
        check(g.header, "group header");
        check(g.footer, "group footer");
    }
    return out;
}

TEST(ReportFit, EveryTextFitsItsBoxAndNoneOverlaps) {
    std::vector<std::string> all;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(default_reports_dir())) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        for (auto& p : problems(entry.path()))
            all.push_back(std::move(p));
    }
    EXPECT_GT(files, 0);
    std::sort(all.begin(), all.end());
    std::string listed;
    for (const auto& p : all)
        listed += p + "\n";
    EXPECT_TRUE(all.empty()) << all.size() << " problems:\n" << listed;
}

} // namespace
} // namespace dax::platform::report

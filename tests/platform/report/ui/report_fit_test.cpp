// Every delivered report definition: a caption, the report's title (_title, as the standard
// list's page header prints it) and a number at its picture's widest fit their boxes as the
// printer's font draws them, and no two texts of a band stand on each other.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "platform/expr/scope.h"
#include "platform/report/definition.h"
#include "platform/report/layout.h"
#include "platform/report/row_source.h"
#include "platform/report/ui/painter.h"
#include "support/temp_dir.h"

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

// The text a field prints when it reads nothing but the report's title (a literal reads
// nothing at all); nullopt for a field whose text depends on the rows or the caller.
std::optional<std::string> fixed_text(const Item& it, const Definition& def) {
    for (const auto& n : it.expr->names())
        if (!n.alias.empty() || n.name != "_title") return std::nullopt;
    expr::MapScope scope;
    scope.set("_title", def.title);
    return it.expr->string(scope);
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
            else if (it.kind == Item::Kind::Field)
                shown = fixed_text(it, def).value_or("");
            else
                continue;
            const Rect box = it.box;
            if (box.x + box.w > def.setup.printable_width() + 0.1)
                out.push_back(where + ": reaches past the page's printable width");
            const double need = shown.empty() ? 0 : text_mm(text::trim(shown), it.font);
            if (need > box.w + 0.1) {
                char mm[64];
                std::snprintf(mm, sizeof mm, " is %.1f mm wide, its box %.1f mm", need, box.w);
                out.push_back(where + ": \"" + text::trim(shown) + "\"" + mm);
            }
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

// One row for a delivered list: every field its bands read, a number where a picture formats
// it or a total adds it up, a short text everywhere else.
MemorySource one_row(const Definition& def) {
    std::set<std::string> numbers, texts;
    const auto read = [&](const expr::Expression& e, std::set<std::string>& into) {
        for (const auto& n : e.names())
            if (!n.name.starts_with('_')) into.insert(n.name);
    };
    const auto band = [&](const std::optional<Band>& b) {
        if (!b) return;
        for (const Item& it : b->items)
            if (it.kind == Item::Kind::Field) read(*it.expr, it.picture.empty() ? texts : numbers);
    };
    band(def.title_band);
    band(def.page_header);
    band(def.detail);
    band(def.summary);
    band(def.page_footer);
    for (const Group& g : def.groups) {
        read(*g.expr, texts);
        band(g.header);
        band(g.footer);
    }
    for (const Total& t : def.totals)
        if (t.expr) read(*t.expr, numbers);
    std::vector<std::string> fields;
    std::vector<Value> row;
    for (const auto& n : numbers) {
        fields.push_back(n);
        row.emplace_back(Decimal(1234));
    }
    for (const auto& n : texts)
        if (!numbers.count(n)) {
            fields.push_back(n);
            row.emplace_back(std::string("Minta"));
        }
    MemorySource rows(fields);
    rows.add(std::move(row));
    return rows;
}

// The lists whose titles and total labels once ran past their boxes, printed to PDF: the text
// layer holds each of them whole.
TEST(ReportFit, LongTitlesAndLabelsPrintWhole) {
    struct Case {
        const char* report;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"uzen1", {"2013. januárban újra számfejtendő dolgozók"}},
        {"nettohb", {"Újra számfejtendő hónapok (nettó bér megőrzése)", "Cég összesen:"}},
        {"mszerle", {"Határozott idejű munkaszerződések lejárata"}},
        {"fkgp4",
         {"Kimutatás a dolgozói járandóságokról, levonásokról, közterhekről és 1 órai költség"}},
        {"fkgp4a",
         {"Kimutatás a dolgozói járandóságokról, levonásokról, közterhekről és 1 órai költség"}},
        {"kifjegy", {"Kifizetési jegyzék", "Fizetési hely összesen:", "Összesen:"}},
        {"levkar", {"Levonás nyilvántartó karton", "Összesen:", "Mindösszesen:"}},
    };
    testing::TempDir dir;
    expr::MapScope ctx;
    ctx.set("_firm", std::string("Minta Kereskedelmi Kft."))
        .set("_firmcode", std::string("001"))
        .set("_period", std::string("2017.03"))
        .set_today(Date(2017, 3, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        const Definition def = load_report(default_reports_dir(), c.report);
        MemorySource rows = one_row(def);
        const Document doc = layout(def, rows, ctx);
        ASSERT_GT(doc.page_count(), 0);
        const auto pdf = dir.path() / (std::string(c.report) + ".pdf");
        const auto txt = dir.path() / (std::string(c.report) + ".txt");
        ui::write_pdf(doc, pdf);
        const std::string cmd =
            "pdftotext -enc UTF-8 '" + pdf.string() + "' '" + txt.string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
        std::ifstream in(txt, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const auto& t : c.texts)
            EXPECT_NE(text.str().find(t), std::string::npos) << t << " in:\n" << text.str();
    }
}

} // namespace
} // namespace dax::platform::report

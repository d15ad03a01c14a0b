#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/report/layout.h"
#include "platform/report/list_fixture.h"
#include "platform/report/text_output.h"
#include "platform/report/ui/painter.h"
#include "support/temp_dir.h"

namespace dax::platform::report {
namespace {

// The binary's main (tests/support/ui) makes the one application object.
void ensure_app() {}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Page objects of a PDF ("/Type /Page", not "/Type /Pages").
int pdf_pages(const std::string& pdf) {
    int n = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++n;
    return n;
}

// The texts a page draws, with the family of the font each one got.
std::vector<std::pair<std::string, std::string>>
drawn_texts(const Page& page, std::vector<std::string>* words = nullptr) {
    struct Engine : QPaintEngine {
        std::vector<std::pair<std::string, std::string>> texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        // Words drawn one after the other on a line, a blank's width or so apart, read as one
        // text with blanks between them.
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const std::string family = QFontInfo(item.font()).family().toStdString();
            const double blank = QFontMetricsF(item.font(), paintDevice()).horizontalAdvance(' ');
            if (!texts.empty() && at.y() == last_y && at.x() > last_end &&
                at.x() - last_end < blank * 1.5)
                texts.back().first += " " + item.text().toStdString();
            else
                texts.emplace_back(item.text().toStdString(), family);
            words.push_back(item.text().toStdString());
            last_y = at.y();
            last_end = at.x() + item.width();
        }
        std::vector<std::string> words;
        double last_y = 0, last_end = 0;
        Type type() const override { return User; }
    };
    struct Device : QPaintDevice {
        Engine engine;
        QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }
        int metric(PaintDeviceMetric m) const override {
            switch (m) {
            case PdmWidth:
                return 2100;
            case PdmHeight:
                return 2970;
            case PdmWidthMM:
                return 210;
            case PdmHeightMM:
                return 297;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 254;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 0;
            }
        }
    } device;
    QPainter painter(&device);
    ui::paint_page(painter, page, 10);
    painter.end();
    if (words) *words = device.engine.words;
    return device.engine.texts;
}

class PdfTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensure_app();
        MemorySource rows = testing::three_page_rows();
        expr::MapScope ctx = testing::firm_context();
        doc_ = layout(testing::three_page_list(), rows, ctx);
    }
    Document doc_;
    dax::testing::TempDir dir_;
};

TEST_F(PdfTest, TheSamePagesAsTheText) {
    ASSERT_EQ(doc_.page_count(), 3);
    const auto file = dir_.path() / "proba.pdf";
    ui::write_pdf(doc_, file);
    const std::string pdf = read(file);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_EQ(pdf_pages(pdf), 3);
    EXPECT_NE(pdf.find("DejaVuSans"), std::string::npos); // the font is embedded

    // Each page draws what the text output prints on it: its page number and its totals.
    const char* expected[][2] = {{"1. oldal / 3", "7 407 402"},
                                 {"2. oldal / 3", "25 925 907"},
                                 {"3. oldal / 3", "25 919 737"}};
    for (int p = 0; p < 3; ++p) {
        std::vector<std::string> shown;
        for (const auto& [text, family] : drawn_texts(doc_.pages[p])) {
            shown.push_back(text);
            EXPECT_EQ(family, "DejaVu Sans") << text;
        }
        const std::string page_text = render_text(doc_, {p + 1, p + 1});
        for (const char* e : expected[p]) {
            EXPECT_NE(std::find(shown.begin(), shown.end(), e), shown.end()) << p << e;
            EXPECT_NE(page_text.find(e), std::string::npos) << p << e;
        }
    }
    // Accented letters go to the painter as they are.
    auto first = drawn_texts(doc_.pages[0]);
    EXPECT_NE(std::find_if(first.begin(), first.end(),
                           [](const auto& t) { return t.first == "Árvíztűrő 0"; }),
              first.end());
}

TEST_F(PdfTest, APageRangeWritesOnlyItsPages) {
    const auto file = dir_.path() / "resz.pdf";
    ui::write_pdf(doc_, file, {2, 0});
    EXPECT_EQ(pdf_pages(read(file)), 2);

    // A range beyond the last page writes no file at all.
    const auto none = dir_.path() / "semmi.pdf";
    ui::write_pdf(doc_, none, {5, 0});
    EXPECT_FALSE(std::filesystem::exists(none));
}

// The text layer of the PDF, as a reader copies or searches it: blanks where the report has
// blanks, never TABs.
TEST_F(PdfTest, TheTextLayerHasBlanks) {
    const auto file = dir_.path() / "szoveg.pdf";
    ui::write_pdf(doc_, file, {1, 1});
    const auto out = dir_.path() / "szoveg.txt";
    const std::string cmd = "pdftotext -enc UTF-8 '" + file.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    // The painter draws no blank at all: the blanks are gaps between the words.
    std::vector<std::string> words;
    drawn_texts(doc_.pages[0], &words);
    ASSERT_FALSE(words.empty());
    for (const auto& w : words)
        EXPECT_EQ(w.find(' '), std::string::npos) << w;
    const std::string text = read(out);
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_NE(text.find("1. oldal / 3"), std::string::npos) << text;
    EXPECT_NE(text.find("7 407 402"), std::string::npos) << text;
    EXPECT_NE(text.find("Árvíztűrő 0"), std::string::npos) << text;
}

// A text longer than its column stops at the column's edge, and "fi" stays two letters, so
// that a search of the PDF finds "Kifizetési".
TEST_F(PdfTest, ATextStaysInItsColumnAndDrawsNoLigatures) {
    const std::string name(75, 'M');
    Document doc;
    Page page;
    page.elements.push_back(TextBox{{10, 20, 60, 5}, name, {}, Align::Left});
    page.elements.push_back(TextBox{{72, 20, 60, 5}, "Kifizetési jegyzék", {}, Align::Left});
    doc.pages.push_back(page);
    const auto words = drawn_texts(page);
    ASSERT_EQ(words.size(), 2u);
    // The cut name is a part of the whole that leaves the next column free.
    EXPECT_LT(words[0].first.size(), name.size());
    EXPECT_GT(words[0].first.size(), 10u);
    EXPECT_EQ(words[1].first, "Kifizetési jegyzék");

    const auto file = dir_.path() / "oszlop.pdf";
    ui::write_pdf(doc, file);
    const auto out = dir_.path() / "oszlop.txt";
    const std::string cmd =
        "pdftotext -enc UTF-8 -layout '" + file.string() + "' '" + out.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    const std::string text = read(out);
    EXPECT_NE(text.find("Kifizetési jegyzék"), std::string::npos) << text;
    EXPECT_EQ(text.find("\xEF\xAC\x81"), std::string::npos) << text; // U+FB01
    EXPECT_EQ(text.find(name), std::string::npos) << text;
}

TEST_F(PdfTest, AFileThatCannotBeWrittenIsAnError) {
    EXPECT_THROW(ui::write_pdf(doc_, dir_.path() / "nincs" / "ilyen" / "x.pdf"), OutputError);
}

} // namespace
} // namespace dax::platform::report

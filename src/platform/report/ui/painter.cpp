#include "platform/report/ui/painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "platform/report/error.h"

namespace dax::platform::report::ui {
namespace {

QPageSize page_size(const PageSetup& s) {
    if (s.paper == "A3") return QPageSize(QPageSize::A3);
    if (s.paper == "A4") return QPageSize(QPageSize::A4);
    if (s.paper == "A5") return QPageSize(QPageSize::A5);
    if (s.paper == "Letter") return QPageSize(QPageSize::Letter);
    const double w = s.landscape ? s.height : s.width, h = s.landscape ? s.width : s.height;
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter);
}

QPageLayout::Orientation orientation(const PageSetup& s) {
    return s.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

Qt::Alignment alignment(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QRectF rect(const Rect& r, double k) {
    return QRectF(r.x * k, r.y * k, r.w * k, r.h * k);
}

QPen pen(double width_mm, double k) {
    QPen p(Qt::black);
    p.setWidthF(std::max(width_mm * k, 1.0));
    return p;
}

// One line of text in its box, word by word: the blanks are the gaps between the words and
// never glyphs of their own. A font that shares its blank glyph with the TAB would otherwise
// put TABs into a PDF's text layer, which readers then copy and search.
// A text wider than its box is cut to the letters that fit, as the plain-text output cuts it
// to its column, so that it never runs over the next column.
void draw_words(QPainter& painter, const QRectF& box, Qt::Alignment align, QString text) {
    const QFontMetricsF fm(painter.font(), painter.device());
    double width = fm.horizontalAdvance(text);
    if (width > box.width()) {
        int fits = 0;
        for (int n = 1; n <= text.size(); ++n) {
            if (n < text.size() && text.at(n).isLowSurrogate()) continue;
            if (fm.horizontalAdvance(text.left(n)) > box.width()) break;
            fits = n;
        }
        text.truncate(fits);
        width = fm.horizontalAdvance(text);
    }
    double x = box.left();
    if (align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    else if (align & Qt::AlignRight)
        x = box.right() - width;
    const double baseline = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    int start = 0;
    while (start < text.size()) {
        if (text.at(start) == ' ') {
            ++start;
            continue;
        }
        int end = start;
        while (end < text.size() && text.at(end) != ' ')
            ++end;
        painter.drawText(QPointF(x + fm.horizontalAdvance(text.left(start)), baseline),
                         text.mid(start, end - start));
        start = end;
    }
}

// Draws the pages of `range`, one device page each, starting a new device page between them.
void paint_pages(const Document& doc, QPagedPaintDevice& device, QPainter& painter,
                 double dots_per_mm, const PageRange& range) {
    bool first = true;
    for (int p = 1; p <= doc.page_count(); ++p) {
        if (!range.contains(p)) continue;
        if (!first) device.newPage();
        first = false;
        paint_page(painter, doc.pages[p - 1], dots_per_mm);
    }
}

bool any_page(const Document& doc, const PageRange& range) {
    for (int p = 1; p <= doc.page_count(); ++p)
        if (range.contains(p)) return true;
    return false;
}

} // namespace

void paint_page(QPainter& painter, const Page& page, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const Element& e : page.elements) {
        if (const auto* t = std::get_if<TextBox>(&e)) {
            if (t->text.empty()) continue;
            QFont f(QString::fromStdString(t->font.family));
            f.setPointSizeF(t->font.size);
            f.setBold(t->font.bold);
            f.setItalic(t->font.italic);
            // Any letter spacing at all makes the shaper draw no ligatures: "fi" stays two
            // letters in a PDF's text layer, where readers copy and search it. The spacing
            // itself (1/64 of a device dot) is the least there is.
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
            painter.setFont(f);
            painter.setPen(Qt::black);
            draw_words(painter, rect(t->box, k), alignment(t->align),
                       QString::fromStdString(t->text));
        } else if (const auto* l = std::get_if<Line>(&e)) {
            painter.setPen(pen(l->width, k));
            painter.drawLine(QPointF(l->x1 * k, l->y1 * k), QPointF(l->x2 * k, l->y2 * k));
        } else if (const auto* f = std::get_if<Frame>(&e)) {
            painter.setPen(pen(f->width, k));
            painter.drawRect(rect(f->box, k));
        } else if (const auto* p = std::get_if<Picture>(&e)) {
            QImage img(QString::fromStdString(p->file));
            if (img.isNull()) continue;
            QRectF target = rect(p->box, k);
            QSizeF fit = QSizeF(img.size()).scaled(target.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(target.topLeft(), fit), img);
        }
    }
    painter.restore();
}

void setup_printer(QPrinter& printer, const Document& doc) {
    printer.setFullPage(true);
    printer.setPageSize(page_size(doc.setup));
    printer.setPageOrientation(orientation(doc.setup));
}

void print(const Document& doc, QPrinter& printer, const PageRange& range) {
    if (!any_page(doc, range)) return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw OutputError("A nyomtatás nem indítható: " + printer.printerName().toStdString());
    const double k = printer.resolution() / 25.4;
    paint_pages(doc, printer, painter, k, range);
    painter.end();
}

void write_pdf(const Document& doc, const std::filesystem::path& file, const PageRange& range) {
    if (!any_page(doc, range)) return;
    QPdfWriter writer(QString::fromStdString(file.string()));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(page_size(doc.setup), orientation(doc.setup),
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setTitle(QString::fromStdString(file.stem().string()));
    writer.setCreator(QStringLiteral("Dax2017"));
    QPainter painter;
    if (!painter.begin(&writer)) throw OutputError("A PDF fájl nem írható: " + file.string());
    paint_pages(doc, writer, painter, writer.resolution() / 25.4, range);
    painter.end();
}

void preview(const Document& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    setup_printer(printer, doc);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&doc](QPrinter* p) {
        try {
            print(doc, *p);
        } catch (const OutputError&) {
            // the preview then shows empty pages; nothing to tell from here
        }
    });
    dialog.exec();
}

} // namespace dax::platform::report::ui

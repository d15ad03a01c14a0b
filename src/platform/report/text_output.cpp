#include "platform/report/text_output.h"

#include <cmath>

#include "core/text.h"

namespace dax::platform::report {
namespace {

long grid_round(double v) {
    return static_cast<long>(std::floor(v + 0.5 + 1e-9));
}

class TextPage {
public:
    TextPage(const Document& doc) : doc_(doc) {}

    long col(double x) const { return grid_round((x - doc_.setup.margin_left) / doc_.grid.column); }
    long row(double y) const { return grid_round((y - doc_.setup.margin_top) / doc_.grid.line); }
    long cols(double w) const { return grid_round(w / doc_.grid.column); }

    void put(long r, long c, char32_t ch) {
        if (r < 0 || c < 0) return;
        if (static_cast<std::size_t>(r) >= lines_.size()) lines_.resize(r + 1);
        std::u32string& line = lines_[r];
        if (static_cast<std::size_t>(c) >= line.size()) line.resize(c + 1, U' ');
        line[c] = ch;
    }

    void hline(long r, long c1, long c2, bool corners) {
        for (long c = c1; c <= c2; ++c)
            put(r, c, corners && (c == c1 || c == c2) ? U'+' : U'-');
    }

    void vline(long c, long r1, long r2, bool corners) {
        for (long r = r1; r <= r2; ++r)
            put(r, c, corners && (r == r1 || r == r2) ? U'+' : U'|');
    }

    // The line the layout gave, or the one of y.
    long first_row(int line, double y) const { return line >= 0 ? line : row(y); }

    void draw(const Line& l) {
        const double half = doc_.grid.line / 2;
        const long r1 = first_row(l.line, std::min(l.y1, l.y2));
        if (std::abs(l.y2 - l.y1) < half) {
            long c1 = col(std::min(l.x1, l.x2)), c2 = col(std::max(l.x1, l.x2)) - 1;
            hline(r1, c1, std::max(c1, c2), false);
        } else if (std::abs(l.x2 - l.x1) < doc_.grid.column / 2) {
            vline(col(l.x1), r1, r1 + grid_round(std::abs(l.y2 - l.y1) / doc_.grid.line), false);
        }
    }

    void draw(const Frame& f) {
        long c1 = col(f.box.x), c2 = std::max(c1, col(f.box.x + f.box.w) - 1);
        long r1 = first_row(f.line, f.box.y);
        long r2 = std::max(r1, r1 + grid_round(f.box.h / doc_.grid.line) - 1);
        hline(r1, c1, c2, true);
        hline(r2, c1, c2, true);
        vline(c1, r1, r2, true);
        vline(c2, r1, r2, true);
    }

    void draw(const TextBox& t) {
        std::vector<char32_t> cps = text::code_points(t.text);
        const long width = std::max(1L, cols(t.box.w));
        if (static_cast<long>(cps.size()) > width) cps.resize(width);
        const long len = static_cast<long>(cps.size());
        long start = col(t.box.x);
        if (t.align == Align::Right)
            start += width - len;
        else if (t.align == Align::Center)
            start += (width - len) / 2;
        const long r = first_row(t.line, t.box.y);
        for (long i = 0; i < len; ++i)
            put(r, start + i, cps[i]);
    }

    std::string str() const {
        std::string out;
        for (const std::u32string& line : lines_) {
            std::size_t end = line.find_last_not_of(U' ');
            if (end != std::u32string::npos)
                for (std::size_t i = 0; i <= end; ++i)
                    text::append_utf8(out, line[i]);
            out += '\n';
        }
        out += '\f';
        return out;
    }

private:
    const Document& doc_;
    std::vector<std::u32string> lines_;
};

} // namespace

std::string render_text(const Document& doc, const PageRange& range) {
    std::string out;
    for (int p = 1; p <= doc.page_count(); ++p) {
        if (!range.contains(p)) continue;
        TextPage page(doc);
        const Page& src = doc.pages[p - 1];
        for (const Element& e : src.elements) {
            if (const auto* l = std::get_if<Line>(&e))
                page.draw(*l);
            else if (const auto* f = std::get_if<Frame>(&e))
                page.draw(*f);
        }
        for (const Element& e : src.elements)
            if (const auto* t = std::get_if<TextBox>(&e)) page.draw(*t);
        out += page.str();
    }
    return out;
}

} // namespace dax::platform::report

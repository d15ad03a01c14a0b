#include "platform/report/layout.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "core/text.h"

namespace dax::platform::report {
namespace {

constexpr double k_eps = 1e-6;

int grid_round(double v) {
    return static_cast<int>(std::floor(v + 0.5 + 1e-9));
}

// What the report's own names read at the moment a band is placed.
struct State {
    int pageno = 0;
    int pages = 0; // known only at the end; the items that read it are evaluated then
    long rowno = 0;
    const std::vector<Value>* row = nullptr;
    const std::vector<Decimal>* totals = nullptr;
};

// An item that reads _pages, evaluated once the page count is known, over a copy of its state.
struct Pending {
    std::size_t page = 0, element = 0;
    const Item* item = nullptr;
    std::vector<Value> row;
    std::vector<Decimal> totals;
    State state;
};

class Names {
public:
    Names(const Definition& def, const RowSource& rows) : def_(def), alias_(rows.alias()) {
        const auto& f = rows.fields();
        for (std::size_t i = 0; i < f.size(); ++i)
            fields_.emplace(f[i], i);
        for (std::size_t i = 0; i < def.totals.size(); ++i)
            totals_.emplace(def.totals[i].name, i);
    }

    std::optional<Value> report_name(std::string_view name, const State& st) const {
        if (name == "_pageno") return Decimal(st.pageno);
        if (name == "_pages") return Decimal(st.pages);
        if (name == "_rowno") return Decimal(st.rowno);
        if (name == "_title") return def_.title;
        if (auto t = totals_.find(name); t != totals_.end() && st.totals)
            return (*st.totals)[t->second];
        return std::nullopt;
    }

    std::optional<Value> field(std::string_view alias, std::string_view name,
                               const State& st) const {
        if (!st.row || !(alias.empty() || alias == alias_)) return std::nullopt;
        auto f = fields_.find(name);
        if (f == fields_.end() || f->second >= st.row->size()) return std::nullopt;
        return (*st.row)[f->second];
    }

private:
    const Definition& def_;
    std::string alias_;
    std::map<std::string, std::size_t, std::less<>> fields_;
    std::map<std::string, std::size_t, std::less<>> totals_;
};

class ReportScope : public expr::Scope {
public:
    ReportScope(const Names& names, const State& st, const expr::Scope& context)
        : names_(names), st_(st), context_(context) {}

    std::optional<Value> lookup(std::string_view alias, std::string_view name) const override {
        if (alias.empty())
            if (auto v = names_.report_name(name, st_)) return v;
        if (auto v = names_.field(alias, name, st_)) return v;
        if (auto v = context_.lookup(alias, name)) return v;
        if (alias.empty() && (name == "_firm" || name == "_firmcode" || name == "_period"))
            return std::string();
        return std::nullopt;
    }
    std::optional<Date> today() const override { return context_.today(); }

private:
    const Names& names_;
    const State& st_;
    const expr::Scope& context_;
};

// The value a format picture reads as _v.
class PictureScope : public expr::Scope {
public:
    explicit PictureScope(const Value& v) : v_(v) {}
    std::optional<Value> lookup(std::string_view alias, std::string_view name) const override {
        if (alias.empty() && name == "_v") return v_;
        return std::nullopt;
    }

private:
    const Value& v_;
};

bool reads_pages(const Item& it) {
    if (!it.expr) return false;
    const auto& names = it.expr->names();
    return std::any_of(names.begin(), names.end(), [](const expr::QualifiedName& n) {
        return n.alias.empty() && n.name == "_pages";
    });
}

class Layouter {
public:
    Layouter(const Definition& def, RowSource& rows, const expr::Scope& context)
        : def_(def), rows_(rows), context_(context), names_(def, rows), totals_(def.totals.size()) {
        doc_.setup = def.setup;
        doc_.grid = def.grid;
        st_.totals = &totals_;
        footer_top_ = def.setup.height - def.setup.margin_bottom -
                      (def.page_footer ? def.page_footer->height : 0);
    }

    Document run() {
        rows_.rewind();
        std::vector<Value> cur, prev;
        if (!rows_.next(cur)) return std::move(doc_);

        const std::size_t levels = def_.groups.size();
        std::vector<Value> keys = group_keys(cur);
        st_.row = &cur;
        open_groups(0);
        for (;;) {
            st_.row = &cur;
            if (!fits(def_.detail->height)) new_page();
            ++st_.rowno;
            accumulate();
            place(*def_.detail);

            std::swap(prev, cur);
            const bool more = rows_.next(cur);
            std::size_t changed = levels;
            std::vector<Value> next_keys;
            if (more) {
                next_keys = group_keys(cur);
                for (std::size_t i = 0; i < levels; ++i)
                    if (!same(keys[i], next_keys[i])) {
                        changed = i;
                        break;
                    }
            } else {
                changed = 0;
            }
            st_.row = &prev;
            close_groups(changed);
            if (!more) break;
            keys = std::move(next_keys);
            st_.row = &cur;
            if (changed < levels) {
                bool new_page_wanted = false;
                for (std::size_t i = changed; i < levels; ++i)
                    new_page_wanted = new_page_wanted || def_.groups[i].new_page;
                if (new_page_wanted && body_used()) new_page();
                open_groups(changed);
            }
        }
        st_.row = &prev;
        if (def_.summary) {
            if (!fits(def_.summary->height)) new_page();
            place(*def_.summary);
        }
        finish_page();
        resolve_pending();
        return std::move(doc_);
    }

private:
    // --- groups and totals -------------------------------------------------------------------

    std::vector<Value> group_keys(const std::vector<Value>& row) {
        std::vector<Value> keys;
        State st = st_;
        st.row = &row;
        ReportScope scope(names_, st, context_);
        for (const Group& g : def_.groups) {
            try {
                keys.push_back(g.expr->evaluate(scope));
            } catch (const expr::ExprError& e) {
                fail(g.place, e.what());
            }
        }
        return keys;
    }

    static bool same(const Value& a, const Value& b) { return a == b; }

    void open_groups(std::size_t from) {
        double need = def_.detail->height;
        for (std::size_t i = from; i < def_.groups.size(); ++i)
            if (def_.groups[i].header) need += def_.groups[i].header->height;
        if (!page_open_ || !fits(need)) new_page();
        for (std::size_t i = from; i < def_.groups.size(); ++i)
            if (def_.groups[i].header) place_or_break(*def_.groups[i].header);
    }

    void close_groups(std::size_t from) {
        for (std::size_t i = def_.groups.size(); i-- > from;) {
            if (def_.groups[i].footer) place_or_break(*def_.groups[i].footer);
            for (std::size_t t = 0; t < def_.totals.size(); ++t)
                if (def_.totals[t].reset == Total::Reset::Group &&
                    def_.totals[t].group == static_cast<int>(i))
                    totals_[t] = Decimal();
        }
    }

    void accumulate() {
        ReportScope scope(names_, st_, context_);
        for (std::size_t t = 0; t < def_.totals.size(); ++t) {
            const Total& total = def_.totals[t];
            if (total.calc == Total::Calc::Count) {
                totals_[t] += Decimal(1);
                continue;
            }
            try {
                totals_[t] += total.expr->number(scope);
            } catch (const expr::ExprError& e) {
                fail(total.place, e.what());
            }
        }
    }

    // --- pages -------------------------------------------------------------------------------

    bool fits(double h) const { return page_open_ && y_ + h <= footer_top_ + k_eps; }
    bool body_used() const { return page_open_ && y_ > body_top_ + k_eps; }

    void place_or_break(const Band& b) {
        if (!fits(b.height)) new_page();
        place(b);
    }

    void new_page() {
        finish_page();
        doc_.pages.emplace_back();
        page_open_ = true;
        ++st_.pageno;
        y_ = def_.setup.margin_top;
        text_line_ = 0;
        if (st_.pageno == 1 && def_.title_band) place(*def_.title_band);
        if (def_.page_header) place(*def_.page_header);
        body_top_ = y_;
    }

    void finish_page() {
        if (!page_open_) return;
        if (def_.page_footer) {
            y_ = footer_top_;
            text_line_ = std::max(text_line_, text_lines(footer_top_ - def_.setup.margin_top));
            place(*def_.page_footer);
        }
        for (std::size_t t = 0; t < def_.totals.size(); ++t)
            if (def_.totals[t].reset == Total::Reset::Page) totals_[t] = Decimal();
        page_open_ = false;
    }

    // --- items -------------------------------------------------------------------------------

    [[noreturn]] void fail(const SourcePlace& p, const std::string& what) const {
        throw ReportError("Hibás jelentés: " + def_.source + ", <" + p.element + "> (" +
                          std::to_string(p.line) + ". sor): " + what);
    }

    std::pair<std::string, Align> evaluate(const Item& it, const State& st) const {
        ReportScope scope(names_, st, context_);
        try {
            Value v = it.expr->evaluate(scope);
            const bool number = std::holds_alternative<Decimal>(v);
            std::string s = it.format ? it.format->string(PictureScope(v)) : expr::display(v);
            s = number ? text::trim(s) : text::trim_right(s);
            return {std::move(s), it.align.value_or(number ? Align::Right : Align::Left)};
        } catch (const expr::ExprError& e) {
            fail(it.place, e.what());
        }
    }

    static void add_text(Page& page, const Rect& r, std::string text, const Font& font, Align align,
                         int line) {
        TextBox& t = std::get<TextBox>(page.elements.emplace_back(std::in_place_type<TextBox>));
        t.box = r;
        t.text = std::move(text);
        t.font = font;
        t.align = align;
        t.line = line;
    }

    int text_lines(double mm) const { return grid_round(mm / def_.grid.line); }

    void place(const Band& band) {
        Page& page = doc_.pages.back();
        const double x0 = def_.setup.margin_left;
        for (const Item& it : band.items) {
            Rect r{x0 + it.box.x, y_ + it.box.y, it.box.w, it.box.h};
            const int line = text_line_ + text_lines(it.box.y);
            switch (it.kind) {
            case Item::Kind::Text:
                add_text(page, r, it.text, it.font, it.align.value_or(Align::Left), line);
                break;
            case Item::Kind::Field:
                if (reads_pages(it)) {
                    add_text(page, r, {}, it.font, Align::Left, line);
                    defer(it, page.elements.size() - 1);
                } else {
                    auto [s, a] = evaluate(it, st_);
                    add_text(page, r, std::move(s), it.font, a, line);
                }
                break;
            case Item::Kind::Line:
                page.elements.emplace_back(
                    Line{r.x, r.y, r.x + r.w, r.y + r.h, it.line_width, line});
                break;
            case Item::Kind::Box:
                page.elements.emplace_back(Frame{r, it.line_width, line});
                break;
            case Item::Kind::Picture:
                page.elements.emplace_back(std::in_place_type<Picture>, Picture{r, it.text});
                break;
            }
        }
        y_ += band.height;
        text_line_ += text_lines(band.height);
    }

    void defer(const Item& it, std::size_t element) {
        Pending& p = pending_.emplace_back();
        p.page = doc_.pages.size() - 1;
        p.element = element;
        p.item = &it;
        if (st_.row) p.row = *st_.row;
        p.totals = totals_;
        p.state = st_;
    }

    void resolve_pending() {
        for (Pending& p : pending_) {
            p.state.row = &p.row;
            p.state.totals = &p.totals;
            p.state.pages = doc_.page_count();
            auto [s, a] = evaluate(*p.item, p.state);
            TextBox& box = std::get<TextBox>(doc_.pages[p.page].elements[p.element]);
            box.text = std::move(s);
            box.align = a;
        }
    }

    const Definition& def_;
    RowSource& rows_;
    const expr::Scope& context_;
    Names names_;
    Document doc_;
    std::vector<Decimal> totals_;
    State st_;
    std::deque<Pending> pending_;
    bool page_open_ = false;
    double y_ = 0, body_top_ = 0, footer_top_ = 0;
    int text_line_ = 0; // the plain-text line where the next band starts
};

} // namespace

Document layout(const Definition& def, RowSource& rows, const expr::Scope& context) {
    if (!def.detail) throw ReportError("Hibás jelentés: " + def.source + ": nincs <detail>");
    return Layouter(def, rows, context).run();
}

} // namespace dax::platform::report

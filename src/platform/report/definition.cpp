// Report definition files: reports/<name>.xml, written by hand. Lengths are millimetres, font
// sizes points; x counts from the left margin, y from the top of the band. Expressions are the
// expression language's (platform/expr): field names of the printed rows, `alias.field`, and
// the report's own names below.
//
//   <report name="mgj" title="Üzenetek" page="A4" orientation="portrait" margins="10"
//           font="DejaVu Sans" size="9" textgrid="2 4">
//     <title height="10">...</title>           once, at the top of the first page
//     <pageheader height="16">...</pageheader>  at the top of every page
//     <group name="ceg" expr="cazon" newpage="0">  outermost first; a change of `expr` between
//       <header height="6">...</header>         two rows closes the inner groups and this one
//       <footer height="6">...</footer>         (footers see the group's last row) and opens
//     </group>                                  them again (headers see the first row)
//     <detail height="4">...</detail>           once per row
//     <summary height="8">...</summary>         after the last row
//     <pagefooter height="8">...</pagefooter>   at the bottom of every page
//     <total name="osszft" expr="ft" calc="sum" reset="ceg"/>   a running total read by its
//   </report>                                   name; calc sum|count, reset report|page|<group>
//
// margins: one value for all four, or "top right bottom left". page: A3, A4, A5, Letter.
// textgrid: the plain-text output's column and line in mm (default "2 4"; a <list> sets the
// line to its row height). A band's height defaults to the bottom of its lowest item.
//
// Items (x, y, w, h; w defaults to the rest of the line, h to one line of the item's font):
//   <text x="0" w="40" align="center" bold="1">Literal text</text>
//   <field x="40" w="30" expr="ft" format="999 999 999" align="right" size="8"/>
//     (also <text expr="..."/>). format is a TRANSFORM picture, or "ft" for forints
//     ("999 999 999 999": whole, blank thousands separator), or "ft2" for forints that show
//     their fillér after a decimal comma when they have one ("@Z ft2" blanks a zero). A
//     picture with decimals prints them after a decimal comma. align: left|center|right; without
//     it numbers are right-aligned and everything else left. font, size, bold, italic on any
//     text item.
//   <line x="0" y="3" w="190"/>       from (x, y) to (x + w, y + h); width="0.2" (mm)
//   <box x="0" y="0" w="190" h="20"/>
//   <picture x="0" y="0" w="30" h="15" file="logo.png"/>   relative to the definition's folder
//
// Names every expression may read: _pageno (the page's number), _pages (the page count),
// _rowno (the running number of the row), _title (the title attribute), and the totals. The
// caller supplies _firm, _firmcode and _period (firm name, firm code, working month or period;
// blank when it does not). DATE() is the date of printing.
//
// Most lists are tables: <list> lays out the standard header, detail, group bands, summary and
// footer of every list; a band written beside it replaces the one of its kind.
//   <list rowheight="4" gap="2" footer="'Összesen:'">
//     <group expr="kod" heading="'Költséghely: ' + kod" footer="'Összesen:'" newpage="0"/>
//     <column heading="Név" width="60" expr="nev"/>
//     <column heading="Bruttó|bér" width="25" expr="brutto" format="ft" total="sum"/>
//   </list>
// The page header holds the firm's code and name at the left, the title in the middle, _period
// at the right (titlewidth: the title's box in mm, centred on the line, 40 % of it by default;
// the firm's and the period's boxes share the rest), and the column headings ('|' breaks a
// heading into lines) with a rule under them; the footer holds the date of printing and
// "n. oldal / m". Columns stand `gap` mm apart, left to right; a column with total="sum" (or
// "count") gets a total, ruled above, at the end of each group and of the list. Headings are
// right-aligned over columns with a total or a number picture.
#include "platform/report/definition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <pugixml.hpp>

#include "core/text.h"

#ifndef DAX_SOURCE_DIR
#define DAX_SOURCE_DIR "."
#endif

namespace dax::platform::report {
namespace {

constexpr std::string_view k_forint_picture = "999 999 999 999";

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One line of the font, rounded to half a millimetre: 9 pt gives 4 mm, 8 pt 3.5 mm.
double line_height(double size_pt) {
    return std::round(size_pt * 0.441 * 2) / 2;
}

// An expression text quoting `s` as a literal.
std::string quoted(std::string_view s) {
    if (s.find('\'') == std::string_view::npos) return "'" + std::string(s) + "'";
    if (s.find('"') == std::string_view::npos) return "\"" + std::string(s) + "\"";
    return "[" + std::string(s) + "]";
}

class Reader {
public:
    Reader(std::string_view xml, std::string_view source, std::filesystem::path base_dir)
        : xml_(xml), base_dir_(std::move(base_dir)) {
        def_.source = std::string(source);
    }

    Definition run() {
        pugi::xml_document doc;
        pugi::xml_parse_result res = doc.load_buffer(xml_.data(), xml_.size());
        if (!res)
            fail_at(static_cast<std::size_t>(res.offset), "",
                    std::string("nem olvasható XML: ") + res.description());
        pugi::xml_node root = doc.document_element();
        if (std::string_view(root.name()) != "report") fail(root, "a gyökérelem nem <report>");
        read_report(root);
        return std::move(def_);
    }

private:
    // --- messages ----------------------------------------------------------------------------

    int line_of(std::size_t offset) const {
        offset = std::min(offset, xml_.size());
        return 1 + static_cast<int>(std::count(xml_.begin(), xml_.begin() + offset, '\n'));
    }

    [[noreturn]] void fail_at(std::size_t offset, std::string_view element,
                              const std::string& what) const {
        std::string where = def_.source;
        if (!element.empty()) where += ", <" + std::string(element) + ">";
        where += " (" + std::to_string(line_of(offset)) + ". sor)";
        throw ReportError("Hibás jelentés: " + where + ": " + what);
    }

    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const {
        fail_at(static_cast<std::size_t>(node.offset_debug()), node.name(), what);
    }

    SourcePlace place(const pugi::xml_node& node) const {
        return {node.name(), line_of(static_cast<std::size_t>(node.offset_debug()))};
    }

    // --- attributes --------------------------------------------------------------------------

    void allow(const pugi::xml_node& node, std::initializer_list<std::string_view> names) const {
        for (pugi::xml_attribute a : node.attributes())
            if (std::find(names.begin(), names.end(), a.name()) == names.end())
                fail(node, std::string("ismeretlen jellemző: ") + a.name());
    }

    static bool has(const pugi::xml_node& node, const char* name) {
        return static_cast<bool>(node.attribute(name));
    }

    double number(const pugi::xml_node& node, const char* name, double fallback) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return fallback;
        return parse_number(node, name, a.value());
    }

    double parse_number(const pugi::xml_node& node, std::string_view name,
                        std::string_view text) const {
        std::string t = text::trim(text);
        double v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (t.empty() || ec != std::errc() || end != t.data() + t.size() || v < 0)
            fail(node, std::string(name) + " nem nemnegatív szám: \"" + std::string(text) + "\"");
        return v;
    }

    std::vector<double> numbers(const pugi::xml_node& node, const char* name) const {
        std::vector<double> out;
        std::istringstream in(node.attribute(name).value());
        std::string word;
        while (in >> word)
            out.push_back(parse_number(node, name, word));
        return out;
    }

    bool flag(const pugi::xml_node& node, const char* name) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a) return false;
        std::string v = a.value();
        if (v == "1" || v == "true" || v == "yes") return true;
        if (v == "0" || v == "false" || v == "no") return false;
        fail(node, std::string(name) + " értéke 1 vagy 0 lehet: \"" + v + "\"");
    }

    std::string required(const pugi::xml_node& node, const char* name) const {
        pugi::xml_attribute a = node.attribute(name);
        if (!a || text::is_blank(a.value())) fail(node, std::string("hiányzik a ") + name);
        return a.value();
    }

    std::shared_ptr<const expr::Expression> expression(const pugi::xml_node& node,
                                                       std::string_view text) const {
        try {
            return std::make_shared<const expr::Expression>(text);
        } catch (const expr::ExprError& e) {
            fail(node, e.what());
        }
    }

    // TRANSFORM(_v, picture) for a format attribute; "ft" is the forint picture. A number with
    // decimals prints them after a decimal comma, as every list writes numbers.
    std::shared_ptr<const expr::Expression> format(const pugi::xml_node& node,
                                                   std::string_view picture) const {
        if (picture.empty()) return nullptr;
        // "ft2": forints with their fillér only when there is one ("250 000", "11 363,60");
        // "@Z ft2" leaves a zero blank.
        if (picture == "ft2" || picture == "@Z ft2") {
            const std::string amount = "IIF(_v = INT(_v), TRANSFORM(_v, " +
                                       quoted(k_forint_picture) +
                                       "), TRANSFORM(_v, '@E 999 999 999.99'))";
            return expression(node, picture == "ft2" ? amount : "IIF(_v = 0, '', " + amount + ")");
        }
        std::string pic(picture == "ft" ? k_forint_picture : picture);
        if (pic.find('.') != std::string::npos && pic.find(',') == std::string::npos) {
            if (pic[0] != '@')
                pic = "@E " + pic;
            else if (pic.find_first_of("Ee") == std::string::npos ||
                     pic.find_first_of("Ee") > pic.find(' '))
                pic.insert(1, "E");
        }
        return expression(node, "TRANSFORM(_v, " + quoted(std::string_view(pic)) + ")");
    }

    Font font(const pugi::xml_node& node, Font base) const {
        if (has(node, "font")) base.family = node.attribute("font").value();
        base.size = number(node, "size", base.size);
        if (base.size <= 0) fail(node, "a size nem lehet 0");
        if (has(node, "bold")) base.bold = flag(node, "bold");
        if (has(node, "italic")) base.italic = flag(node, "italic");
        return base;
    }

    std::optional<Align> align(const pugi::xml_node& node) const {
        pugi::xml_attribute a = node.attribute("align");
        if (!a) return std::nullopt;
        std::string v = a.value();
        if (v == "left") return Align::Left;
        if (v == "center") return Align::Center;
        if (v == "right") return Align::Right;
        fail(node, "az align értéke left, center vagy right lehet: \"" + v + "\"");
    }

    // --- the report --------------------------------------------------------------------------

    void read_report(const pugi::xml_node& root) {
        allow(root,
              {"name", "title", "page", "orientation", "margins", "font", "size", "textgrid"});
        def_.name = root.attribute("name").value();
        if (def_.name.empty())
            def_.name = lower_ascii(std::filesystem::path(def_.source).stem().string());
        def_.title = root.attribute("title").value();
        read_page(root);
        def_.font = font(root, Font{});
        if (has(root, "textgrid")) {
            std::vector<double> g = numbers(root, "textgrid");
            if (g.size() != 2 || g[0] <= 0 || g[1] <= 0)
                fail(root, "a textgrid két pozitív szám: oszlop és sor mm-ben");
            def_.grid = {g[0], g[1]};
            grid_given_ = true;
        }

        pugi::xml_node list;
        std::vector<pugi::xml_node> totals;
        for (pugi::xml_node child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view n = child.name();
            if (n == "title")
                set_band(def_.title_band, child);
            else if (n == "pageheader")
                set_band(def_.page_header, child);
            else if (n == "detail")
                set_band(def_.detail, child);
            else if (n == "summary")
                set_band(def_.summary, child);
            else if (n == "pagefooter")
                set_band(def_.page_footer, child);
            else if (n == "group")
                read_group(child);
            else if (n == "total")
                totals.push_back(child);
            else if (n == "list") {
                if (list) fail(child, "egy jelentésben egy <list> lehet");
                list = child;
            } else
                fail(child, "ismeretlen elem");
        }
        if (list) {
            if (!def_.groups.empty())
                fail(list, "a <list> mellett nem lehet <group>: a csoportok a <list> elemei");
            read_list(list);
        }
        for (const pugi::xml_node& t : totals)
            read_total(t);
        if (!def_.detail) fail(root, "nincs <detail> és <list> sem");
    }

    void read_page(const pugi::xml_node& root) {
        PageSetup& s = def_.setup;
        std::string paper = root.attribute("page").as_string("A4");
        struct Paper {
            std::string_view name;
            double w, h;
        };
        static constexpr Paper k_papers[] = {
            {"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}};
        const Paper* p = nullptr;
        for (const Paper& k : k_papers)
            if (k.name == paper) p = &k;
        if (!p) fail(root, "ismeretlen lapméret: \"" + paper + "\" (A3, A4, A5, Letter)");
        s.paper = paper;
        std::string orient = root.attribute("orientation").as_string("portrait");
        if (orient != "portrait" && orient != "landscape")
            fail(root, "az orientation értéke portrait vagy landscape lehet");
        s.landscape = orient == "landscape";
        s.width = s.landscape ? p->h : p->w;
        s.height = s.landscape ? p->w : p->h;
        if (has(root, "margins")) {
            std::vector<double> m = numbers(root, "margins");
            if (m.size() == 1) m = {m[0], m[0], m[0], m[0]};
            if (m.size() != 4) fail(root, "a margins egy vagy négy szám: fent jobb lent bal");
            s.margin_top = m[0];
            s.margin_right = m[1];
            s.margin_bottom = m[2];
            s.margin_left = m[3];
        }
        if (s.printable_width() <= 0 || s.printable_height() <= 0)
            fail(root, "a margók nem hagynak helyet a lapon");
    }

    void set_band(std::optional<Band>& slot, const pugi::xml_node& node) {
        if (slot) fail(node, "kétszer szerepel");
        slot = band(node);
    }

    Band band(const pugi::xml_node& node) const {
        allow(node, {"height"});
        Band b;
        b.place = place(node);
        double lowest = 0;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Item it = item(child);
            lowest = std::max(lowest, it.box.y + it.box.h);
            b.items.push_back(std::move(it));
        }
        b.height = has(node, "height") ? number(node, "height", 0) : lowest;
        if (b.height > def_.setup.printable_height())
            fail(node, "magasabb, mint a lap nyomtatható része");
        return b;
    }

    Item item(const pugi::xml_node& node) const {
        std::string_view n = node.name();
        Item it;
        it.place = place(node);
        it.font = font(node, def_.font);
        it.box.x = number(node, "x", 0);
        it.box.y = number(node, "y", 0);
        const double width = def_.setup.printable_width();
        if (n == "text" || n == "field") {
            allow(node, {"x", "y", "w", "h", "font", "size", "bold", "italic", "align", "expr",
                         "format"});
            it.box.w = number(node, "w", std::max(0.0, width - it.box.x));
            it.box.h = number(node, "h", line_height(it.font.size));
            it.align = align(node);
            if (n == "field" || has(node, "expr")) {
                it.kind = Item::Kind::Field;
                it.expr = expression(node, required(node, "expr"));
                it.format = format(node, node.attribute("format").value());
                it.picture = node.attribute("format").value();
                if (node.first_child().type() == pugi::node_pcdata)
                    fail(node, "kifejezés és szöveg egyszerre");
            } else {
                if (has(node, "format")) fail(node, "format csak kifejezéshez adható");
                it.kind = Item::Kind::Text;
                it.text = node.child_value();
            }
        } else if (n == "line" || n == "box") {
            allow(node, {"x", "y", "w", "h", "width"});
            it.kind = n == "line" ? Item::Kind::Line : Item::Kind::Box;
            it.box.w = number(node, "w", 0);
            it.box.h = number(node, "h", 0);
            it.line_width = number(node, "width", 0.2);
        } else if (n == "picture") {
            allow(node, {"x", "y", "w", "h", "file"});
            it.kind = Item::Kind::Picture;
            it.box.w = number(node, "w", 0);
            it.box.h = number(node, "h", 0);
            std::filesystem::path file = required(node, "file");
            it.text = (file.is_absolute() ? file : base_dir_ / file).string();
        } else {
            fail(node, "ismeretlen elem (text, field, line, box vagy picture lehet)");
        }
        if (it.box.x + it.box.w > width + 1e-6)
            fail(node, "kilóg a lap nyomtatható részéből jobbra");
        return it;
    }

    void read_group(const pugi::xml_node& node) {
        allow(node, {"name", "expr", "newpage"});
        Group g;
        g.place = place(node);
        g.name = lower_ascii(node.attribute("name").value());
        if (g.name.empty()) g.name = "csoport" + std::to_string(def_.groups.size() + 1);
        check_group_name(node, g.name);
        g.expr = expression(node, required(node, "expr"));
        g.new_page = flag(node, "newpage");
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view n = child.name();
            if (n == "header") {
                if (g.header) fail(child, "kétszer szerepel");
                g.header = band(child);
            } else if (n == "footer") {
                if (g.footer) fail(child, "kétszer szerepel");
                g.footer = band(child);
            } else {
                fail(child, "ismeretlen elem (header vagy footer lehet)");
            }
        }
        def_.groups.push_back(std::move(g));
    }

    void check_group_name(const pugi::xml_node& node, const std::string& name) const {
        for (const Group& other : def_.groups)
            if (other.name == name) fail(node, "két csoport neve azonos: " + name);
        if (name == "report" || name == "page") fail(node, "foglalt név: " + name);
    }

    void read_total(const pugi::xml_node& node) {
        allow(node, {"name", "expr", "calc", "reset"});
        Total t;
        t.place = place(node);
        t.name = lower_ascii(required(node, "name"));
        for (const Total& other : def_.totals)
            if (other.name == t.name) fail(node, "két összeg neve azonos: " + t.name);
        std::string calc = node.attribute("calc").as_string("sum");
        if (calc == "sum")
            t.calc = Total::Calc::Sum;
        else if (calc == "count")
            t.calc = Total::Calc::Count;
        else
            fail(node, "a calc értéke sum vagy count lehet");
        if (t.calc == Total::Calc::Sum || has(node, "expr"))
            t.expr = expression(node, required(node, "expr"));
        std::string reset = lower_ascii(node.attribute("reset").as_string("report"));
        if (reset == "report")
            t.reset = Total::Reset::Report;
        else if (reset == "page")
            t.reset = Total::Reset::Page;
        else {
            t.reset = Total::Reset::Group;
            for (std::size_t i = 0; i < def_.groups.size(); ++i)
                if (def_.groups[i].name == reset) t.group = static_cast<int>(i);
            if (t.group < 0)
                fail(node, "a reset report, page vagy egy csoport neve lehet: \"" + reset + "\"");
        }
        def_.totals.push_back(std::move(t));
    }

    // --- the standard list -------------------------------------------------------------------

    struct Column {
        pugi::xml_node node;
        std::vector<std::string> heading;
        double x = 0, w = 0;
        Font font;
        std::optional<Align> align;
        bool numeric = false; // a total or a number picture: headings go right
        std::string expr, format;
        std::optional<Total::Calc> total;
    };

    Item text_item(Rect box, std::string text, Font f, Align a, const pugi::xml_node& node) const {
        Item it;
        it.kind = Item::Kind::Text;
        it.box = box;
        it.text = std::move(text);
        it.font = std::move(f);
        it.align = a;
        it.place = place(node);
        return it;
    }

    Item field_item(Rect box, std::string_view expr_text, Font f, std::optional<Align> a,
                    const pugi::xml_node& node, std::string_view picture = {}) const {
        Item it;
        it.kind = Item::Kind::Field;
        it.box = box;
        it.expr = expression(node, expr_text);
        it.format = format(node, picture);
        it.picture = std::string(picture);
        it.font = std::move(f);
        it.align = a;
        it.place = place(node);
        return it;
    }

    Item rule(double x, double y, double w, const pugi::xml_node& node) const {
        Item it;
        it.kind = Item::Kind::Line;
        it.box = {x, y, w, 0};
        it.place = place(node);
        return it;
    }

    void read_list(const pugi::xml_node& list) {
        allow(list, {"rowheight", "gap", "footer", "titlewidth"});
        const Font base = def_.font;
        Font bold = base;
        bold.bold = true;
        const double r = number(list, "rowheight", line_height(base.size));
        const double gap = number(list, "gap", 2);
        const double width = def_.setup.printable_width();
        if (r <= 0) fail(list, "a rowheight nem lehet 0");
        const double title_w = number(list, "titlewidth", width * 0.4);
        if (title_w <= 0 || title_w > width + 1e-6) {
            std::ostringstream m;
            m << "a titlewidth 0-nál nagyobb és legfeljebb " << width << " mm lehet";
            fail(list, m.str());
        }

        std::vector<Column> cols;
        std::vector<pugi::xml_node> groups;
        double x = 0;
        for (pugi::xml_node child : list.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view n = child.name();
            if (n == "group") {
                if (!cols.empty()) fail(child, "a csoportok az oszlopok előtt állnak");
                groups.push_back(child);
                continue;
            }
            if (n != "column") fail(child, "ismeretlen elem (group vagy column lehet)");
            allow(child,
                  {"heading", "width", "expr", "format", "align", "total", "font", "size", "bold"});
            Column c;
            c.node = child;
            c.heading = text::split(child.attribute("heading").value(), '|');
            c.w = number(child, "width", 0);
            if (c.w <= 0) fail(child, "hiányzik a width");
            if (!cols.empty()) x += gap;
            c.x = x;
            x += c.w;
            c.font = font(child, base);
            c.align = align(child);
            c.expr = required(child, "expr");
            c.format = child.attribute("format").value();
            if (has(child, "total")) {
                std::string t = child.attribute("total").value();
                if (t == "sum")
                    c.total = Total::Calc::Sum;
                else if (t == "count")
                    c.total = Total::Calc::Count;
                else
                    fail(child, "a total értéke sum vagy count lehet");
            }
            c.numeric = c.total == Total::Calc::Sum ||
                        c.format.find_first_of("9#") != std::string::npos || c.format == "ft";
            cols.push_back(std::move(c));
        }
        if (cols.empty()) fail(list, "nincs <column>");
        if (x > width + 1e-6) {
            std::ostringstream m;
            m << "az oszlopok " << x << " mm szélesek, a lapon " << width << " mm fér el";
            fail(list, m.str());
        }
        if (!grid_given_) def_.grid.line = r;

        std::size_t heading_lines = 1;
        for (const Column& c : cols)
            heading_lines = std::max(heading_lines, c.heading.size());
        const double hl = static_cast<double>(heading_lines);

        // Page header: firm left, title middle, period right; the headings under them.
        if (!def_.page_header) {
            Band b;
            b.place = place(list);
            const double side = (width - title_w) / 2;
            b.items.push_back(field_item({0, 0, side, r},
                                         "LTRIM(TRIM(_firmcode) + ' ' + TRIM(_firm))", base,
                                         Align::Left, list));
            b.items.push_back(
                field_item({side, 0, title_w, r}, "_title", bold, Align::Center, list));
            b.items.push_back(
                field_item({width - side, 0, side, r}, "_period", base, Align::Right, list));
            for (const Column& c : cols) {
                Font f = base; // one face for every heading, even over a monospaced column
                f.size = c.font.size;
                f.bold = true;
                Align a = c.align.value_or(c.numeric ? Align::Right : Align::Left);
                for (std::size_t i = 0; i < c.heading.size(); ++i)
                    b.items.push_back(text_item({c.x, (2 + static_cast<double>(i)) * r, c.w, r},
                                                c.heading[i], f, a, c.node));
            }
            b.items.push_back(rule(0, (2 + hl) * r + std::min(0.5, r / 8), x, list));
            b.height = (2.5 + hl) * r;
            def_.page_header = std::move(b);
        }

        if (!def_.detail) {
            Band b;
            b.place = place(list);
            for (const Column& c : cols)
                b.items.push_back(
                    field_item({c.x, 0, c.w, r}, c.expr, c.font, c.align, c.node, c.format));
            b.height = r;
            def_.detail = std::move(b);
        }

        const bool any_total =
            std::any_of(cols.begin(), cols.end(), [](const Column& c) { return c.total; });
        // A totals band: a rule over each totalled column, then the label and the totals.
        auto totals_band = [&](const pugi::xml_node& node, std::string_view label,
                               const std::string& suffix, Total::Reset reset, int group) {
            Band b;
            b.place = place(node);
            double label_end = 0;
            bool label_room = !cols.front().total;
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const Column& c = cols[i];
                if (!c.total) {
                    if (label_room) label_end = c.x + c.w;
                    continue;
                }
                label_room = false;
                std::string name = "_lt" + std::to_string(i + 1) + suffix;
                Total t;
                t.name = name;
                t.calc = *c.total;
                if (t.calc == Total::Calc::Sum) t.expr = expression(c.node, c.expr);
                t.reset = reset;
                t.group = group;
                t.place = place(c.node);
                def_.totals.push_back(std::move(t));
                Font f = c.font;
                f.bold = true;
                b.items.push_back(rule(c.x, std::min(0.25, r / 16), c.w, c.node));
                b.items.push_back(field_item({c.x, r / 2, c.w, r}, name, f, Align::Right, c.node,
                                             *c.total == Total::Calc::Sum ? c.format : ""));
            }
            if (label_end > 0 && !label.empty())
                b.items.push_back(
                    field_item({0, r / 2, label_end, r}, label, bold, Align::Left, node));
            b.height = 1.5 * r;
            return b;
        };

        for (const pugi::xml_node& gnode : groups) {
            allow(gnode, {"name", "expr", "heading", "footer", "newpage"});
            Group g;
            g.place = place(gnode);
            g.name = lower_ascii(gnode.attribute("name").value());
            if (g.name.empty()) g.name = "csoport" + std::to_string(def_.groups.size() + 1);
            check_group_name(gnode, g.name);
            std::string e = required(gnode, "expr");
            g.expr = expression(gnode, e);
            g.new_page = flag(gnode, "newpage");
            std::string heading = has(gnode, "heading") ? gnode.attribute("heading").value() : e;
            if (!text::is_blank(heading)) {
                Band h;
                h.place = place(gnode);
                h.items.push_back(
                    field_item({0, r / 2, width, r}, heading, bold, Align::Left, gnode));
                h.height = 1.5 * r;
                g.header = std::move(h);
            }
            const int index = static_cast<int>(def_.groups.size());
            def_.groups.push_back(std::move(g));
            if (any_total) {
                std::string label = gnode.attribute("footer").as_string("'Összesen:'");
                def_.groups.back().footer = totals_band(gnode, label, "_" + def_.groups.back().name,
                                                        Total::Reset::Group, index);
            }
        }

        if (!def_.summary && any_total) {
            std::string label = list.attribute("footer").as_string(
                groups.empty() ? "'Összesen:'" : "'Mindösszesen:'");
            def_.summary = totals_band(list, label, "", Total::Reset::Report, -1);
        }

        if (!def_.page_footer) {
            Band b;
            b.place = place(list);
            b.items.push_back(
                field_item({0, r, width / 2, r}, "DTOC(DATE())", base, Align::Left, list));
            b.items.push_back(field_item({width / 2, r, width / 2, r},
                                         "LTRIM(STR(_pageno)) + '. oldal / ' + LTRIM(STR(_pages))",
                                         base, Align::Right, list));
            b.height = 2 * r;
            def_.page_footer = std::move(b);
        }
    }

    std::string_view xml_;
    std::filesystem::path base_dir_;
    Definition def_;
    bool grid_given_ = false;
};

} // namespace

Definition parse_definition(std::string_view xml, std::string_view source,
                            const std::filesystem::path& base_dir) {
    return Reader(xml, source, base_dir).run();
}

Definition load_definition(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ReportError("Hibás jelentés: " + file.filename().string() +
                          ": a fájl nem olvasható (" + file.string() + ")");
    std::ostringstream buf;
    buf << in.rdbuf();
    return parse_definition(buf.str(), file.filename().string(), file.parent_path());
}

Definition load_report(const std::filesystem::path& dir, std::string_view name) {
    std::string n = text::trim(name);
    std::string low = lower_ascii(n);
    if (low.size() > 4 && (low.ends_with(".frx") || low.ends_with(".xml"))) n.resize(n.size() - 4);
    return load_definition(dir / (lower_ascii(n) + ".xml"));
}

std::filesystem::path default_reports_dir() {
    return std::filesystem::path(DAX_SOURCE_DIR) / "reports";
}

} // namespace dax::platform::report

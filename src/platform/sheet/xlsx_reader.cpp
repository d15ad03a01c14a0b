// The .xlsx side of the sheet reader: a zip archive of XML parts (workbook, relationships,
// shared strings, styles, worksheets).
#include <cctype>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>
#include <zip.h>

#include "core/text.h"
#include "platform/sheet/sheet_reader.h"

namespace dax::platform::sheet {

namespace {

// A part larger than this is not a worksheet an office keeps but a damaged or hostile file.
constexpr zip_uint64_t k_max_part = 256u * 1024u * 1024u;
// 9999-12-31: a larger number in a date cell stays a number.
constexpr std::int64_t k_last_serial = 2'958'465;

class Archive {
public:
    explicit Archive(const std::filesystem::path& file) : file_(file) {
        int error = 0;
        zip_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
        if (!zip_) throw SheetError("A fájl nem Excel munkafüzet: " + file.string());
    }
    ~Archive() { zip_discard(zip_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    std::optional<std::string> read(const std::string& name) const {
        zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) return std::nullopt;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_SIZE) || st.size > k_max_part)
            throw damaged();
        zip_file_t* f = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!f) throw damaged();
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_int64_t n = data.empty() ? 0 : zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw damaged();
        return data;
    }

    SheetError damaged() const { return SheetError("Sérült Excel munkafüzet: " + file_.string()); }

private:
    std::filesystem::path file_;
    zip_t* zip_ = nullptr;
};

std::string_view local_name(std::string_view name) {
    auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Children by local name, whatever prefix the producer gave the namespace.
std::vector<pugi::xml_node> children(pugi::xml_node node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && local_name(c.name()) == name) out.push_back(c);
    return out;
}

pugi::xml_node child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c : node.children())
        if (c.type() == pugi::node_element && local_name(c.name()) == name) return c;
    return {};
}

pugi::xml_attribute attribute(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_attribute a : node.attributes())
        if (local_name(a.name()) == name) return a;
    return {};
}

pugi::xml_document parse(const Archive& zip, const std::string& part, bool required) {
    pugi::xml_document doc;
    auto data = zip.read(part);
    if (!data) {
        if (required) throw zip.damaged();
        return doc;
    }
    if (!doc.load_buffer(data->data(), data->size())) throw zip.damaged();
    return doc;
}

// Texts of the file escape characters that XML cannot carry as _xHHHH_.
std::string unescape(std::string_view s) {
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        if (i + 7 <= s.size() && s[i] == '_' && s[i + 1] == 'x' && s[i + 6] == '_' &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 3])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 4])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 5]))) {
            text::append_utf8(out, static_cast<char32_t>(
                                       std::stoul(std::string(s.substr(i + 2, 4)), nullptr, 16)));
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The text of a shared or inline string: its own <t>, or the <t> of each run; phonetic
// readings (<rPh>) are not part of the value.
std::string string_item(pugi::xml_node si) {
    std::string out;
    for (pugi::xml_node c : si.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view n = local_name(c.name());
        if (n == "t") {
            out += c.text().get();
        } else if (n == "r") {
            for (pugi::xml_node t : children(c, "t"))
                out += t.text().get();
        }
    }
    return unescape(out);
}

std::string join(const std::string& base, std::string_view target) {
    std::string path =
        target.starts_with('/') ? std::string(target.substr(1)) : base + std::string(target);
    std::vector<std::string> parts;
    for (auto& p : text::split(path, '/')) {
        if (p == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!p.empty() && p != ".") {
            parts.push_back(p);
        }
    }
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string folder_of(const std::string& part) {
    auto slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

std::string rels_of(const std::string& part) {
    return folder_of(part) + "_rels/" + part.substr(folder_of(part).size()) + ".rels";
}

struct Relationship {
    std::string target; // the part's path inside the archive
    std::string type;   // the last word of the type ("worksheet", "sharedStrings", "styles")
};

std::map<std::string, Relationship> relationships(const Archive& zip, const std::string& part) {
    std::map<std::string, Relationship> out;
    auto doc = parse(zip, rels_of(part), false);
    for (pugi::xml_node r : children(child(doc, "Relationships"), "Relationship")) {
        std::string_view type = r.attribute("Type").value();
        out[r.attribute("Id").value()] = {join(folder_of(part), r.attribute("Target").value()),
                                          std::string(type.substr(type.rfind('/') + 1))};
    }
    return out;
}

bool is_date_code(std::string_view code) {
    // Quoted texts, escaped characters and bracketed parts (colours, locales) are not letters of
    // the format; an elapsed-time part ([h], [mm]) is.
    std::string bare, bracket;
    bool quoted = false, in_bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (quoted) {
            quoted = c != '"';
        } else if (in_bracket) {
            if (c != ']') {
                bracket += c;
            } else {
                in_bracket = false;
                if (!bracket.empty() &&
                    std::string_view("hms").find(bracket[0]) != std::string_view::npos)
                    bare += bracket;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '[') {
            in_bracket = true;
            bracket.clear();
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else {
            bare += c;
        }
    }
    auto has = [&](char c) { return bare.find(c) != std::string::npos; };
    return has('d') || has('y') || (has('m') && !has('h') && !has('s'));
}

bool is_date_format(int id, const std::map<int, std::string>& custom) {
    if (auto it = custom.find(id); it != custom.end()) return is_date_code(it->second);
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
           (id >= 50 && id <= 58);
}

std::size_t column_of(std::string_view ref) {
    std::size_t col = 0;
    bool any = false;
    for (char c : ref) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        col = col * 26 +
              static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
        any = true;
        if (col > 16384) return SIZE_MAX;
    }
    return any ? col - 1 : SIZE_MAX;
}

void trim_row(Row& row) {
    while (!row.empty() && std::holds_alternative<std::monostate>(row.back()))
        row.pop_back();
}

} // namespace

Sheet read_xlsx(const std::filesystem::path& file, std::size_t index) {
    Archive zip(file);

    std::string workbook_part = "xl/workbook.xml";
    {
        auto doc = parse(zip, "_rels/.rels", false);
        for (pugi::xml_node r : children(child(doc, "Relationships"), "Relationship")) {
            std::string_view type = r.attribute("Type").value();
            if (type.ends_with("/officeDocument"))
                workbook_part = join("", r.attribute("Target").value());
        }
    }
    auto workbook = parse(zip, workbook_part, true);
    pugi::xml_node wb = child(workbook, "workbook");
    std::string_view date1904_text = attribute(child(wb, "workbookPr"), "date1904").value();
    const bool date1904 = date1904_text == "1" || date1904_text == "true";
    auto rels = relationships(zip, workbook_part);

    auto sheets = children(child(wb, "sheets"), "sheet");
    if (index >= sheets.size())
        throw SheetError("A munkafüzetben nincs " + std::to_string(index + 1) +
                         ". munkalap: " + file.string());
    Sheet out;
    out.name = sheets[index].attribute("name").value();
    auto target = rels.find(attribute(sheets[index], "id").value());
    if (target == rels.end()) throw zip.damaged();

    std::vector<std::string> shared;
    std::vector<bool> date_styles;
    for (const auto& [id, rel] : rels) {
        (void)id;
        if (rel.type == "sharedStrings") {
            auto doc = parse(zip, rel.target, true);
            for (pugi::xml_node si : children(child(doc, "sst"), "si"))
                shared.push_back(string_item(si));
        } else if (rel.type == "styles") {
            auto doc = parse(zip, rel.target, true);
            pugi::xml_node ss = child(doc, "styleSheet");
            std::map<int, std::string> custom;
            for (pugi::xml_node f : children(child(ss, "numFmts"), "numFmt"))
                custom[f.attribute("numFmtId").as_int()] = f.attribute("formatCode").value();
            for (pugi::xml_node xf : children(child(ss, "cellXfs"), "xf"))
                date_styles.push_back(is_date_format(xf.attribute("numFmtId").as_int(), custom));
        }
    }

    auto doc = parse(zip, target->second.target, true);
    pugi::xml_node data = child(child(doc, "worksheet"), "sheetData");
    for (pugi::xml_node row : children(data, "row")) {
        std::size_t r = out.rows.size();
        if (auto a = row.attribute("r")) {
            long n = a.as_llong();
            if (n < 1 || static_cast<std::size_t>(n) <= out.rows.size() || n > 1'048'576)
                throw zip.damaged();
            r = static_cast<std::size_t>(n - 1);
        }
        out.rows.resize(r + 1);
        Row& cells = out.rows[r];
        for (pugi::xml_node c : children(row, "c")) {
            std::size_t col = cells.size();
            if (auto ref = c.attribute("r")) col = column_of(ref.value());
            if (col == SIZE_MAX || col < cells.size()) throw zip.damaged();
            cells.resize(col + 1);

            std::string_view type = c.attribute("t").value();
            std::string v = child(c, "v").text().get();
            Cell& cell = cells[col];
            if (type == "s") {
                std::size_t i = 0;
                auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
                if (v.empty() || ec != std::errc() || end != v.data() + v.size() ||
                    i >= shared.size())
                    throw zip.damaged();
                cell = shared[i];
            } else if (type == "inlineStr") {
                cell = string_item(child(c, "is"));
            } else if (type == "str" || type == "e") {
                cell = unescape(v);
            } else if (type == "b") {
                cell = v == "1" || v == "true";
            } else if (type == "d") {
                auto d = Date::parse(v.substr(0, 10));
                if (!d) throw zip.damaged();
                cell = *d;
            } else if (!v.empty()) {
                Decimal n = parse_number(v);
                std::size_t style = c.attribute("s").as_uint();
                std::int64_t serial = n.floor().int_part();
                if (style < date_styles.size() && date_styles[style] && serial >= 0 &&
                    serial <= k_last_serial)
                    cell = date_from_serial(static_cast<long>(serial), date1904);
                else
                    cell = n;
            }
        }
        trim_row(cells);
    }
    return out;
}

} // namespace dax::platform::sheet

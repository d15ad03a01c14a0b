/*
 * Fills placeholders in an ODT or DOCX text document, and reads the text of such a document. Each
 * XML member that holds text is parsed into a part and searched paragraph by paragraph across
 * neighbouring text nodes, so a placeholder split over several spans or runs is still found. A
 * value goes in as a styled element of its own, which the part remembers and does not search
 * again. Changed members are written into a copy beside the output, which is synced and then
 * renamed into place. Archive, parsing and writing failures are thrown as DocsError.
 */
#include "platform/docs/template_filler.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <sstream>

#include <pugixml.hpp>
#include <zip.h>

#include "platform/os/file_sync.h"

namespace dax::platform::docs {

namespace fs = std::filesystem;

namespace {

constexpr const char* k_odt_mime = "application/vnd.oasis.opendocument.text";
// Elements are recognised by namespace URI, because a document is free to bind any prefix to it.
constexpr const char* k_office_ns = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* k_text_ns = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* k_style_ns = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr const char* k_fo_ns = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr const char* k_w_ns = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Keeps every byte of the parts: whitespace-only text (a blank run of its own), comments,
// processing instructions and the declaration.
constexpr unsigned k_parse = pugi::parse_full | pugi::parse_ws_pcdata;
// Raw output adds no indentation or line breaks, which would otherwise become extra text in the
// document. The second flag only stops pugixml from adding a declaration of its own; one that was
// parsed from the part is still written.
constexpr unsigned k_save = pugi::format_raw | pugi::format_no_declaration;

// --- the archive ---------------------------------------------------------------------------

class Archive {
public:
    // When opening fails the destructor does not run, but zip_ is still null then, so there is
    // nothing to release.
    Archive(const fs::path& file, int flags) : file_(file) {
        int err = 0;
        zip_ = zip_open(file.c_str(), flags, &err);
        if (!zip_) {
            zip_error_t e;
            zip_error_init_with_code(&e, err);
            std::string why = zip_error_strerror(&e);
            zip_error_fini(&e);
            throw DocsError("A dokumentum nem nyitható meg: " + file.string() + " (" + why + ")");
        }
    }
    // Discarding drops pending replacements without touching the file. Only an explicit close()
    // writes, so an exception thrown between replace() and close() leaves the archive on disk as
    // it was.
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        const zip_int64_t n = zip_get_num_entries(zip_, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0))
                out.emplace_back(name);
        return out;
    }
    bool has(const std::string& name) const { return zip_name_locate(zip_, name.c_str(), 0) >= 0; }

    // The buffer is sized from the directory entry, so an entry without a known size is refused
    // like a missing one. An empty member gives an empty string without any read.
    std::string read(const std::string& name) const {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(zip_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw DocsError("A dokumentumból hiányzik: " + name + " (" + file_.string() + ")");
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(zip_fopen(zip_, name.c_str(), 0),
                                                            zip_fclose);
        if (!f) throw DocsError("A dokumentum nem olvasható: " + file_.string());
        std::string data(static_cast<std::size_t>(st.size), '\0');
        zip_int64_t got = 0;
        // zip_fread may deliver less than was asked for, hence the loop. An end of data before the
        // stated size counts as a failure, so a cut-off member is not returned as if it were
        // whole.
        while (got < static_cast<zip_int64_t>(data.size())) {
            const zip_int64_t n = zip_fread(f.get(), data.data() + got, data.size() - got);
            if (n <= 0) throw DocsError("A dokumentum nem olvasható: " + file_.string());
            got += n;
        }
        return data;
    }

    // Replaces a member with `data`, which must stay alive until close().
    void replace(const std::string& name, const std::string& data) {
        const zip_int64_t idx = zip_name_locate(zip_, name.c_str(), 0);
        // The final 0 leaves the buffer with the caller. libzip reads it only when the archive is
        // closed.
        zip_source_t* src = zip_source_buffer(zip_, data.data(), data.size(), 0);
        if (idx < 0 || !src ||
            zip_file_replace(zip_, static_cast<zip_uint64_t>(idx), src, ZIP_FL_ENC_UTF_8) < 0) {
            // libzip takes over the source only when the replacement succeeds; after a failure it
            // still belongs to this method.
            if (src) zip_source_free(src);
            throw DocsError("A dokumentum nem írható: " + file_.string());
        }
        zip_set_file_compression(zip_, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 0);
    }

    // A failed zip_close leaves the archive open, so its error text can still be read and the
    // destructor discards it. After success the handle is gone, and clearing zip_ keeps the
    // destructor from using it again.
    void close() {
        if (zip_close(zip_) != 0)
            throw DocsError("A dokumentum nem írható: " + file_.string() + " (" +
                            zip_strerror(zip_) + ")");
        zip_ = nullptr;
    }

private:
    fs::path file_;
    zip_t* zip_ = nullptr;
};

// The MIME type is compared by its beginning, so a longer type such as the one ending in
// "-template" also passes. An archive that fails the ODT test can still qualify as DOCX through
// its main document part.
Format format_in(const Archive& a, const fs::path& file) {
    if (a.has("mimetype") && a.read("mimetype").rfind(k_odt_mime, 0) == 0 && a.has("content.xml"))
        return Format::Odt;
    if (a.has("word/document.xml")) return Format::Docx;
    throw DocsError("A fájl nem ODT vagy DOCX szövegdokumentum: " + file.string());
}

// The members that hold the document's text.
std::vector<std::string> text_members(const Archive& a, Format format) {
    std::vector<std::string> out;
    if (format == Format::Odt) {
        // In OpenDocument the page headers and footers live in styles.xml, with the master pages.
        for (const char* n : {"content.xml", "styles.xml"})
            if (a.has(n)) out.emplace_back(n);
        return out;
    }
    out.emplace_back("word/document.xml");
    std::vector<std::string> rest;
    for (const auto& n : a.names()) {
        // 5 is the length of "word/": a further slash means a subfolder, so a relationship file
        // under word/_rels is passed over.
        if (n.rfind("word/", 0) != 0 || n.find('/', 5) != std::string::npos) continue;
        const std::string base = n.substr(5);
        const bool xml = base.size() > 4 && base.compare(base.size() - 4, 4, ".xml") == 0;
        if (xml && (base.rfind("header", 0) == 0 || base.rfind("footer", 0) == 0 ||
                    base == "footnotes.xml" || base == "endnotes.xml"))
            rest.push_back(n);
    }
    // Sorting makes the order independent of the archive's own. It goes by characters, so
    // "header10.xml" comes before "header2.xml".
    std::sort(rest.begin(), rest.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// --- one XML part ----------------------------------------------------------------------------

std::string qualified(const std::string& prefix, const char* local) {
    return prefix.empty() ? std::string(local) : prefix + ":" + local;
}

// The prefix the root binds to `uri` ("" for the default namespace); declared as `fallback`
// when the root does not bind it.
std::string prefix_for(pugi::xml_node root, const char* uri, const char* fallback) {
    // With xmlns:t bound to the text URI this returns "t", and the names looked for become "t:p",
    // "t:span" and so on.
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string name = a.name();
        if (std::string_view(a.value()) != uri) continue;
        if (name == "xmlns") return {};
        if (name.rfind("xmlns:", 0) == 0) return name.substr(6);
    }
    // This alters only the parsed tree. It does not mark the part as changed, so a part without a
    // replacement is not written back because of it.
    root.append_attribute(("xmlns:" + std::string(fallback)).c_str()) = uri;
    return fallback;
}

// One step of a paragraph's content as seen by the search. The text is a copy taken when the
// paragraph was walked, so offsets into it stay right while the nodes are being rewritten.
struct Piece {
    pugi::xml_node node; // a text node; empty for a break
    std::string text;
};

// One XML member as a pugixml tree, with the prefixes it uses and the elements already filled in.
// The node handles it gives out point into its own document and are valid only as long as the part
// lives.
class Part {
public:
    Part(Format format, const std::string& xml, const std::string& member) : format_(format) {
        const auto res = doc_.load_buffer(xml.data(), xml.size(), k_parse, pugi::encoding_utf8);
        if (!res) throw DocsError("A dokumentum része nem olvasható: " + member);
        root_ = doc_.document_element();
        if (format_ == Format::Odt) {
            text_ = prefix_for(root_, k_text_ns, "text");
        } else {
            w_ = prefix_for(root_, k_w_ns, "w");
        }
    }

    bool changed() const { return changed_; }
    std::string xml() const {
        std::ostringstream os;
        doc_.save(os, "", k_save, pugi::encoding_utf8);
        return os.str();
    }

    // Lists the paragraphs in document order, a nested one after the paragraph that contains it.
    // Replacing text neither creates nor removes paragraphs, so the list stays usable while they
    // are being filled.
    std::vector<pugi::xml_node> paragraphs() const {
        std::vector<pugi::xml_node> out;
        collect_paragraphs(root_, out);
        return out;
    }

    // Replaces the first occurrence of `placeholder` in the paragraph; false when none is left.
    bool replace_first(pugi::xml_node paragraph, const std::string& placeholder,
                       const std::string& value, const TextStyle& style) {
        // An empty string is found at any position, so callers that repeat until false would not
        // come to an end.
        if (placeholder.empty()) return false;
        std::vector<Piece> pieces;
        walk(paragraph, pieces);
        std::size_t i = 0;
        while (i < pieces.size()) {
            if (!pieces[i].node) {
                ++i;
                continue;
            }
            // Joins an unbroken stretch of text nodes, i up to but not including j, and notes
            // where each begins. The nodes "Kelt: [d" and "atum]" give "Kelt: [datum]" with starts
            // 0 and 8; the placeholder "[datum]" is then found from 6 to 13. All offsets count
            // UTF-8 bytes.
            std::size_t j = i;
            std::string joined;
            std::vector<std::size_t> starts;
            while (j < pieces.size() && pieces[j].node) {
                starts.push_back(joined.size());
                joined += pieces[j].text;
                ++j;
            }
            const auto pos = joined.find(placeholder);
            if (pos != std::string::npos) {
                replace(pieces, i, j, starts, pos, pos + placeholder.size(), value, style);
                changed_ = true;
                return true;
            }
            i = j;
        }
        return false;
    }

    std::string paragraph_text(pugi::xml_node paragraph) const {
        std::string out;
        text_of(paragraph, out);
        return out;
    }

private:
    // OpenDocument headings are elements of their own and count as paragraphs too.
    bool is_paragraph(const pugi::xml_node& n) const {
        const std::string name = n.name();
        if (format_ == Format::Odt)
            return name == qualified(text_, "p") || name == qualified(text_, "h");
        return name == qualified(w_, "p");
    }

    // Descends into paragraphs as well, since text boxes and notes hold paragraphs inside them.
    // Both walk() and text_of() stop at a nested paragraph, so its text is handled once, under its
    // own entry.
    void collect_paragraphs(pugi::xml_node n, std::vector<pugi::xml_node>& out) const {
        for (pugi::xml_node c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            if (is_paragraph(c)) out.push_back(c);
            collect_paragraphs(c, out);
        }
    }

    bool in_text_namespace(const std::string& name) const {
        return text_.empty() ? name.find(':') == std::string::npos
                             : name.rfind(text_ + ":", 0) == 0;
    }

    // The runs of a paragraph in order: searchable text nodes, and breaks where a placeholder
    // cannot go on (spaces and tabs of their own, frames, notes, nested paragraphs, filled text).
    void walk(pugi::xml_node n, std::vector<Piece>& out) const {
        for (pugi::xml_node c : n.children()) {
            // Tested before anything else: a value may itself contain a placeholder, even its own,
            // and searching it again could repeat the replacement without end.
            if (filled_.count(c.internal_object())) {
                out.push_back({});
                continue;
            }
            const auto type = c.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                // In DOCX only the content of the text element counts; character data elsewhere,
                // such as blanks between elements, is not document text.
                if (format_ == Format::Odt || std::string_view(n.name()) == qualified(w_, "t"))
                    out.push_back({c, c.value()});
                continue;
            }
            if (type != pugi::node_element) continue;
            if (is_paragraph(c)) {
                out.push_back({});
                continue;
            }
            const std::string name = c.name();
            if (format_ == Format::Odt) {
                // Spans and links in the text namespace are entered, so a placeholder may run
                // across them. Elements of other namespaces, such as frames, end the stretch.
                if (!in_text_namespace(name) || name == qualified(text_, "s") ||
                    name == qualified(text_, "tab") || name == qualified(text_, "line-break") ||
                    name == qualified(text_, "note")) {
                    out.push_back({});
                    continue;
                }
                walk(c, out);
                continue;
            }
            // Formatting properties show no text, so they are skipped without ending the stretch.
            if (name == qualified(w_, "rPr") || name == qualified(w_, "pPr")) continue;
            // Marks without text (proofing, bookmarks) may stand inside a placeholder.
            if (docx_break(name)) {
                out.push_back({});
                continue;
            }
            walk(c, out);
        }
    }

    // These elements stand for a character, an object, a note or a piece of a field. A placeholder
    // interrupted by one is not matched, so replacing text cannot swallow it.
    bool docx_break(const std::string& name) const {
        for (const char* b : {"tab", "br", "cr", "sym", "drawing", "pict", "object", "delText",
                              "instrText", "fldChar", "footnoteReference", "endnoteReference",
                              "commentReference", "noBreakHyphen", "softHyphen", "ptab"})
            if (name == qualified(w_, b)) return true;
        return false;
    }

    // Gathers text for reading, so unlike walk() it includes the filled values and turns blank and
    // tab elements into characters. Line breaks add nothing. Nested paragraphs are left out
    // because paragraphs() lists them separately.
    void text_of(pugi::xml_node n, std::string& out) const {
        for (pugi::xml_node c : n.children()) {
            const auto type = c.type();
            if (type == pugi::node_pcdata || type == pugi::node_cdata) {
                if (format_ == Format::Odt || std::string_view(n.name()) == qualified(w_, "t"))
                    out += c.value();
                continue;
            }
            if (type != pugi::node_element || is_paragraph(c)) continue;
            const std::string name = c.name();
            if (format_ == Format::Odt) {
                // The count attribute gives the number of blanks, so a count of 3 appends three
                // and a missing one means 1. The lower bound keeps a zero or negative count from
                // becoming a huge unsigned length.
                if (name == qualified(text_, "s"))
                    out.append(static_cast<std::size_t>(std::max(
                                   1, c.attribute(qualified(text_, "c").c_str()).as_int(1))),
                               ' ');
                else if (name == qualified(text_, "tab"))
                    out += '\t';
                else if (in_text_namespace(name) && name != qualified(text_, "note"))
                    text_of(c, out);
                continue;
            }
            if (name == qualified(w_, "tab"))
                out += '\t';
            else if (name != qualified(w_, "rPr") && name != qualified(w_, "pPr") &&
                     name != qualified(w_, "delText") && name != qualified(w_, "instrText"))
                text_of(c, out);
        }
    }

    // Cuts the match from..to out of the pieces first..end and puts the value where it began. With
    // "Kelt: [d" and "atum]", starts 0 and 8 and a match from 6 to 13, k1 is the first piece and
    // k2 the second; "Kelt: " stays as the prefix, and the second node keeps what follows its
    // fifth byte, here nothing.
    void replace(std::vector<Piece>& pieces, std::size_t first, std::size_t end,
                 const std::vector<std::size_t>& starts, std::size_t from, std::size_t to,
                 const std::string& value, const TextStyle& style) {
        // The pieces that hold the first and the last character of the match.
        std::size_t k1 = first, k2 = first;
        for (std::size_t k = first; k < end; ++k) {
            // starts counts from `first`, while pieces is indexed over the whole paragraph. The
            // half-open tests pick exactly one piece for each end and pass over empty nodes.
            const std::size_t s = starts[k - first], e = s + pieces[k].text.size();
            if (s <= from && from < e) k1 = k;
            if (s < to && to <= e) k2 = k;
        }
        const std::string& t1 = pieces[k1].text;
        const std::size_t a = from - starts[k1 - first];
        const std::string prefix = t1.substr(0, a);
        // When the match spans several pieces, the text after it belongs to the last one and stays
        // there, so no suffix is handed on.
        const std::string suffix = k1 == k2 ? t1.substr(to - starts[k1 - first]) : std::string();
        for (std::size_t k = k1 + 1; k < k2; ++k)
            pieces[k].node.set_value("");
        // The remainder may now begin with a blank, which a DOCX reader may drop unless the text
        // element asks for it to be kept.
        if (k2 > k1) {
            pieces[k2].node.set_value(pieces[k2].text.substr(to - starts[k2 - first]).c_str());
            keep_blanks(pieces[k2].node);
        }
        // Comes last because the insertion may remove the first node from the tree. The value
        // takes its place there, so in DOCX it inherits the properties of the run where the
        // placeholder began.
        if (format_ == Format::Odt)
            insert_odt(pieces[k1].node, prefix, suffix, value, style);
        else
            insert_docx(pieces[k1].node, prefix, suffix, value, style);
    }

    // --- OpenDocument ---

    void insert_odt(pugi::xml_node at, const std::string& prefix, const std::string& suffix,
                    const std::string& value, const TextStyle& style) {
        // "Kelt: [datum]." becomes the text "Kelt: ", a span with the value, and the text ".". The
        // old node serves as the anchor for the insertion, so it is shortened or removed only at
        // the end.
        pugi::xml_node parent = at.parent();
        pugi::xml_node span = parent.insert_child_after(pugi::node_element, at);
        span.set_name(qualified(text_, "span").c_str());
        span.append_attribute(qualified(text_, "style-name").c_str()) = odt_style(style).c_str();
        append_odt_text(span, value);
        // From here on walk() treats the span as a break. The suffix is a plain node beside it and
        // remains searchable.
        filled_.insert(span.internal_object());
        if (!suffix.empty())
            parent.insert_child_after(pugi::node_pcdata, span).set_value(suffix.c_str());
        if (prefix.empty())
            parent.remove_child(at);
        else
            at.set_value(prefix.c_str());
    }

    // Blanks in OpenDocument text collapse unless written as <text:s/>: every blank that
    // begins the value or follows another is one.
    void append_odt_text(pugi::xml_node span, const std::string& value) {
        // Collects ordinary characters until a special one forces them out, which keeps text and
        // elements in the order of the value. "a  b" gives the text "a ", one blank element and
        // the text "b".
        std::string run;
        auto flush = [&] {
            if (!run.empty()) span.append_child(pugi::node_pcdata).set_value(run.c_str());
            run.clear();
        };
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char ch = value[i];
            if (ch == ' ' && (i == 0 || value[i - 1] == ' ')) {
                flush();
                std::size_t n = 0;
                while (i < value.size() && value[i] == ' ') {
                    ++n;
                    ++i;
                }
                // The inner loop stopped on the first character after the blanks; stepping back
                // lets the outer loop's increment land on it.
                --i;
                pugi::xml_node s = span.append_child(qualified(text_, "s").c_str());
                // The count is written only above 1, the value a reader assumes when it is absent.
                if (n > 1) s.append_attribute(qualified(text_, "c").c_str()) = static_cast<int>(n);
            } else if (ch == '\t' || ch == '\n') {
                flush();
                span.append_child(qualified(text_, ch == '\t' ? "tab" : "line-break").c_str());
            } else {
                run += ch;
            }
        }
        flush();
    }

    // The automatic text style of the filled values, made on first use.
    const std::string& odt_style(const TextStyle& style) {
        // One style serves the whole part: the first call fixes it and later calls get the same
        // name whatever style they pass. fill_template() uses a single style throughout.
        // content.xml and styles.xml each get their own, since each has its own automatic styles.
        if (!odt_style_.empty()) return odt_style_;
        const std::string office = prefix_for(root_, k_office_ns, "office");
        const std::string st = prefix_for(root_, k_style_ns, "style");
        const std::string fo = prefix_for(root_, k_fo_ns, "fo");
        const std::string auto_name = qualified(office, "automatic-styles");
        pugi::xml_node autos = root_.child(auto_name.c_str());
        // The schema puts automatic styles ahead of the master styles and the body, so a missing
        // section is inserted before whichever of these is found first, and appended only when
        // neither exists.
        if (!autos) {
            pugi::xml_node before;
            for (const char* n : {"master-styles", "body"})
                if (!before) before = root_.child(qualified(office, n).c_str());
            autos = before ? root_.insert_child_before(auto_name.c_str(), before)
                           : root_.append_child(auto_name.c_str());
        }
        std::set<std::string> taken;
        for (pugi::xml_node s : autos.children())
            taken.insert(s.attribute(qualified(st, "name").c_str()).value());
        // A template that was itself produced by filling may already hold this name. The next one
        // tried is then "DaxKitoltes2", then "DaxKitoltes3", until one is free.
        std::string name = "DaxKitoltes";
        for (int n = 2; taken.count(name); ++n)
            name = "DaxKitoltes" + std::to_string(n);
        pugi::xml_node s = autos.append_child(qualified(st, "style").c_str());
        s.append_attribute(qualified(st, "name").c_str()) = name.c_str();
        s.append_attribute(qualified(st, "family").c_str()) = "text";
        pugi::xml_node p = s.append_child(qualified(st, "text-properties").c_str());
        // Quoted because a font name may contain blanks.
        const std::string family = "'" + style.font + "'";
        const std::string size = std::to_string(style.points) + "pt";
        // The weight is written even when it is normal, so that a value in a bold paragraph does
        // not inherit the bold.
        const char* weight = style.bold ? "bold" : "normal";
        p.append_attribute(qualified(fo, "font-family").c_str()) = family.c_str();
        // Western, Asian and complex scripts have separate properties in OpenDocument; all three
        // are set so that the value looks the same whichever script its characters belong to.
        p.append_attribute(qualified(st, "font-family-asian").c_str()) = family.c_str();
        p.append_attribute(qualified(st, "font-family-complex").c_str()) = family.c_str();
        p.append_attribute(qualified(fo, "font-size").c_str()) = size.c_str();
        p.append_attribute(qualified(st, "font-size-asian").c_str()) = size.c_str();
        p.append_attribute(qualified(st, "font-size-complex").c_str()) = size.c_str();
        p.append_attribute(qualified(fo, "font-weight").c_str()) = weight;
        p.append_attribute(qualified(st, "font-weight-asian").c_str()) = weight;
        p.append_attribute(qualified(st, "font-weight-complex").c_str()) = weight;
        odt_style_ = name;
        return odt_style_;
    }

    // --- Office Open XML ---

    void keep_blanks(pugi::xml_node text_node) {
        // Does nothing for OpenDocument, where blanks are written as elements. An xml:space
        // attribute that is already present is left as it is.
        if (format_ != Format::Docx) return;
        pugi::xml_node t = text_node.parent();
        if (!t.attribute("xml:space")) t.append_attribute("xml:space") = "preserve";
    }

    void insert_docx(pugi::xml_node at, const std::string& prefix, const std::string& suffix,
                     const std::string& value, const TextStyle& style) {
        // A DOCX run has one set of properties, so a value with its own style needs its own run.
        // The run holding "Kelt: [datum]." is split into three: "Kelt: ", the value and ".". The
        // container need not be the paragraph itself; it may be a hyperlink, for instance.
        pugi::xml_node t = at.parent();
        pugi::xml_node run = t.parent();
        pugi::xml_node container = run.parent();
        const std::string r_name = qualified(w_, "r"), rpr_name = qualified(w_, "rPr"),
                          t_name = qualified(w_, "t");
        pugi::xml_node rpr = run.child(rpr_name.c_str());

        // What follows the matched text in its run moves to a run of its own after the value.
        pugi::xml_node rest = container.insert_child_after(r_name.c_str(), run);
        for (pugi::xml_attribute a : run.attributes())
            rest.append_attribute(a.name()) = a.value();
        if (rpr) rest.append_copy(rpr);
        if (!suffix.empty()) {
            pugi::xml_node st = rest.append_child(t_name.c_str());
            st.append_attribute("xml:space") = "preserve";
            st.append_child(pugi::node_pcdata).set_value(suffix.c_str());
        }
        // The next sibling is read before the move, because afterwards the node's neighbours are
        // those in the new run.
        for (pugi::xml_node sib = t.next_sibling(); sib;) {
            pugi::xml_node next = sib.next_sibling();
            rest.append_move(sib);
            sib = next;
        }
        // A run with nothing but its properties shows nothing and is dropped.
        bool rest_empty = true;
        for (pugi::xml_node c : rest.children())
            if (std::string_view(c.name()) != rpr_name) rest_empty = false;
        if (rest_empty) container.remove_child(rest);

        // Inserted after the same run as the remainder was, but later, so it lands between the
        // two.
        pugi::xml_node filled = container.insert_child_after(r_name.c_str(), run);
        // The properties have to be the run's first child, so they are created before any text is
        // added.
        filled.append_child(rpr_name.c_str());
        docx_properties(filled.child(rpr_name.c_str()), rpr, style);
        append_docx_text(filled, value);
        filled_.insert(filled.internal_object());

        // With no text before the match the old text element goes. The run itself stays if it
        // still holds something else, such as a tab ahead of the placeholder. This must follow
        // docx_properties(), which reads the properties of that run.
        if (prefix.empty()) {
            run.remove_child(t);
            bool empty = true;
            for (pugi::xml_node c : run.children())
                if (std::string_view(c.name()) != rpr_name) empty = false;
            if (empty) container.remove_child(run);
        } else {
            at.set_value(prefix.c_str());
            keep_blanks(at);
        }
    }

    // The run properties of the value: those of the found text, with the font, size and
    // weight of `style`, in the order the schema gives them.
    void docx_properties(pugi::xml_node out, pugi::xml_node from, const TextStyle& style) {
        static constexpr std::array<const char*, 38> k_order = {"rStyle",
                                                                "rFonts",
                                                                "b",
                                                                "bCs",
                                                                "i",
                                                                "iCs",
                                                                "caps",
                                                                "smallCaps",
                                                                "strike",
                                                                "dstrike",
                                                                "outline",
                                                                "shadow",
                                                                "emboss",
                                                                "imprint",
                                                                "noProof",
                                                                "snapToGrid",
                                                                "vanish",
                                                                "webHidden",
                                                                "color",
                                                                "spacing",
                                                                "w",
                                                                "kern",
                                                                "position",
                                                                "sz",
                                                                "szCs",
                                                                "highlight",
                                                                "u",
                                                                "effect",
                                                                "bdr",
                                                                "shd",
                                                                "fitText",
                                                                "vertAlign",
                                                                "rtl",
                                                                "cs",
                                                                "em",
                                                                "lang",
                                                                "eastAsianLayout",
                                                                "specVanish"};
        // Position in the schema order by local name, whatever the prefix: rFonts is 1, b is 2, sz
        // is 23. An unknown element gets 38 and so goes to the end.
        auto rank = [&](const pugi::xml_node& n) {
            std::string local = n.name();
            if (const auto c = local.find(':'); c != std::string::npos) local = local.substr(c + 1);
            for (std::size_t i = 0; i < k_order.size(); ++i)
                if (local == k_order[i]) return static_cast<int>(i);
            return static_cast<int>(k_order.size());
        };
        std::vector<pugi::xml_node> kept;
        // A run without properties gives an empty handle, and the value then has just the ones set
        // below. Font, weight and size are left out of the copy because they are written anew, and
        // so is the record of a tracked formatting change.
        if (from)
            for (pugi::xml_node c : from.children()) {
                const std::string n = c.name();
                if (n == qualified(w_, "rFonts") || n == qualified(w_, "b") ||
                    n == qualified(w_, "bCs") || n == qualified(w_, "sz") ||
                    n == qualified(w_, "szCs") || n == qualified(w_, "rPrChange"))
                    continue;
                if (c.type() == pugi::node_element) kept.push_back(out.append_copy(c));
            }
        const std::string val = qualified(w_, "val");
        pugi::xml_node fonts = out.append_child(qualified(w_, "rFonts").c_str());
        for (const char* a : {"ascii", "hAnsi", "eastAsia", "cs"})
            fonts.append_attribute(qualified(w_, a).c_str()) = style.font.c_str();
        // The bare element means bold. Without bold an explicit "0" is written, since leaving the
        // element out would let a bold paragraph or character style show through.
        for (const char* b : {"b", "bCs"}) {
            pugi::xml_node n = out.append_child(qualified(w_, b).c_str());
            if (!style.bold) n.append_attribute(val.c_str()) = "0";
        }
        // Sizes are stored in half points, so 12 points are written as "24".
        const std::string half_points = std::to_string(style.points * 2);
        for (const char* s : {"sz", "szCs"})
            out.append_child(qualified(w_, s).c_str()).append_attribute(val.c_str()) =
                half_points.c_str();
        // Reorder by the schema's sequence.
        std::vector<pugi::xml_node> all;
        // The children are listed first, since moving them while iterating would change the
        // sequence being walked.
        for (pugi::xml_node c : out.children())
            all.push_back(c);
        std::stable_sort(
            all.begin(), all.end(),
            [&](const pugi::xml_node& x, const pugi::xml_node& y) { return rank(x) < rank(y); });
        // Moving each one to the end in sorted order leaves the whole list sorted.
        for (pugi::xml_node c : all)
            out.append_move(c);
    }

    // Tabs and line breaks become elements, since as plain characters in the text they would not
    // be shown as such. An empty value adds no text element, so the placeholder simply disappears.
    void append_docx_text(pugi::xml_node run, const std::string& value) {
        std::string part;
        auto flush = [&] {
            if (part.empty()) return;
            pugi::xml_node t = run.append_child(qualified(w_, "t").c_str());
            t.append_attribute("xml:space") = "preserve";
            t.append_child(pugi::node_pcdata).set_value(part.c_str());
            part.clear();
        };
        for (char ch : value) {
            if (ch == '\t' || ch == '\n') {
                flush();
                run.append_child(qualified(w_, ch == '\t' ? "tab" : "br").c_str());
            } else {
                part += ch;
            }
        }
        flush();
    }

    Format format_;
    pugi::xml_document doc_;
    pugi::xml_node root_;
    // Only the prefix of the part's own format is set; an empty one stands for the default
    // namespace.
    std::string text_, w_;
    std::string odt_style_;
    // Node addresses serve as keys. They stay valid because pugixml does not relocate nodes and
    // the filled elements are not removed.
    std::set<pugi::xml_node_struct*> filled_;
    bool changed_ = false;
};

} // namespace

// Decides by the archive's content, not by the file name, and throws for anything that is neither
// format.
Format format_of(const fs::path& file) {
    Archive a(file, ZIP_RDONLY);
    return format_in(a, file);
}

std::string read_member(const fs::path& file, const std::string& name) {
    Archive a(file, ZIP_RDONLY);
    return a.read(name);
}

// Returns, for each replacement, how often it was made, in the order given; 0 means its
// placeholder was not found. Replacements run one after another over all parts, so where two
// placeholders overlap the earlier entry wins. An output that already exists is replaced only by
// the final rename.
std::vector<int> fill_template(const fs::path& template_file, const fs::path& output,
                               const std::vector<Replacement>& replacements,
                               const TextStyle& style) {
    std::vector<int> counts(replacements.size(), 0);
    std::vector<std::pair<std::string, std::string>> changed; // member, new XML
    {
        // The inner block releases the template and the parsed trees before the copy is made. The
        // new XML is kept outside it, because the output archive reads those strings when it is
        // closed.
        Archive in(template_file, ZIP_RDONLY);
        const Format format = format_in(in, template_file);
        std::vector<std::unique_ptr<Part>> parts;
        std::vector<std::string> names = text_members(in, format);
        for (const auto& name : names)
            parts.push_back(std::make_unique<Part>(format, in.read(name), name));
        for (std::size_t r = 0; r < replacements.size(); ++r)
            for (auto& part : parts)
                for (pugi::xml_node p : part->paragraphs())
                    while (part->replace_first(p, replacements[r].placeholder,
                                               replacements[r].value, style))
                        ++counts[r];
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i]->changed()) changed.emplace_back(names[i], parts[i]->xml());
    }

    // The result is made beside its final name and put there whole.
    fs::path temp = output;
    // Being in the same folder keeps the rename within one file system, where it replaces the
    // output in a single step.
    temp += ".tmp";
    std::error_code ec;
    try {
        fs::copy_file(template_file, temp, fs::copy_options::overwrite_existing, ec);
        if (ec)
            throw DocsError("A dokumentum nem írható: " + output.string() + " (" + ec.message() +
                            ")");
        // The copy takes over the template's permissions, so a read-only template would give a
        // copy that cannot be updated.
        fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add,
                        ec);
        Archive out(temp, 0);
        for (const auto& [name, xml] : changed)
            out.replace(name, xml);
        // The archive is actually written here, so closing has to come before the sync.
        out.close();
        // The word processor may open it once it has its name: the content is on the disk first.
        if (!platform::os::sync_file(temp))
            throw DocsError("A dokumentum nem írható: " + output.string());
        fs::rename(temp, output, ec);
        if (ec)
            throw DocsError("A dokumentum nem írható: " + output.string() + " (" + ec.message() +
                            ")");
        // Syncing the folder makes the new name itself durable, not just the content.
        platform::os::sync_folder(output.parent_path());
    } catch (...) {
        // Any failure removes the temporary copy and passes the exception on. The archive object
        // is already destroyed by then, which discards what it had not written.
        fs::remove(temp, ec);
        throw;
    }
    return counts;
}

// Gives one line for each paragraph, empty ones included, part by part in the order of
// text_members(): for DOCX the body first, then headers, footers and notes by member name.
std::string document_text(const fs::path& file) {
    Archive a(file, ZIP_RDONLY);
    const Format format = format_in(a, file);
    std::string out;
    for (const auto& name : text_members(a, format)) {
        Part part(format, a.read(name), name);
        for (pugi::xml_node p : part.paragraphs())
            out += part.paragraph_text(p) + "\n";
    }
    return out;
}

} // namespace dax::platform::docs

#include "returns/import_file.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "core/codepage.h"
#include "core/text.h"
#include "platform/sheet/cell.h"
#include "platform/sheet/replace_file.h"
#include "platform/sheet/text_file.h"
#include "returns/return_lists.h"
#include "schema/install_settings.h"

namespace dax::returns {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view k_count_line = "$sorok_száma=";

} // namespace

ReturnLines::ReturnLines(std::string_view form_id, std::string_view pages_declared,
                         const std::vector<std::string>& page_lines,
                         std::optional<std::string> info) {
    add("$ny_azon=" + std::string(form_id));
    add(std::string(k_count_line));
    add("$d_lapok_száma=" + std::string(pages_declared));
    for (const auto& p : page_lines)
        add(p);
    if (info) add("$info=" + *info);
}

void ReturnLines::add(std::string line, std::string field) {
    lines_.push_back({std::move(line), std::move(field)});
}

void ReturnLines::field(long code, std::optional<long> index, std::string_view value,
                        std::string field) {
    std::string line = std::to_string(code);
    if (index) line += "[" + std::to_string(*index) + "]";
    line += "=";
    line += value;
    add(std::move(line), field.empty() ? std::to_string(code) : std::move(field));
}

bool ReturnLines::raise_instances(std::string_view page, long instances) {
    const std::string from = "-" + std::string(page) + ",1";
    for (auto& l : lines_) {
        const auto at = l.text.find(from);
        if (at == std::string::npos) continue;
        l.text.replace(at, from.size(), "-" + std::string(page) + "," + std::to_string(instances));
        return true;
    }
    return false;
}

std::vector<std::string> ReturnLines::finished() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    bool counted = false;
    for (const auto& l : lines_) {
        std::string t = text::trim_right(l.text);
        // The count covers every line of the file, the header lines included.
        if (!counted && t.find("sorok") != std::string::npos) {
            t += std::to_string(lines_.size());
            counted = true;
        }
        out.push_back(std::move(t));
    }
    return out;
}

void write_return_file(const ReturnLines& lines, const fs::path& path, std::string_view person) {
    const auto texts = lines.finished();
    const auto fail = [&](const std::string& field, const std::string& why) {
        std::string m = "A(z) " + path.filename().string() + " fájl nem készült el";
        if (!person.empty()) m += " (" + std::string(person) + ")";
        m += ".";
        if (!field.empty()) m += "\nMező: " + field;
        return ImportFileError(m + "\n" + why);
    };
    try {
        platform::sheet::TextFile file(path, core::CodePage::Iso8859_2, "\r\n");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& field = lines.lines()[i].field;
            // A line break in a value would end the line there and make the rest a field of
            // its own for the form filler; no other control character belongs in a field either.
            if (text::has_control(texts[i])) {
                const auto eq = texts[i].find('=');
                const std::string value =
                    eq == std::string::npos ? texts[i] : texts[i].substr(eq + 1);
                throw fail(field, "A mező vezérlőkaraktert (pl. sortörést) tartalmaz: \"" +
                                      text::shown_controls(value) + "\"");
            }
            if (text::width(texts[i]) > k_line_width)
                throw fail(field, "A sor hosszabb " + std::to_string(k_line_width) +
                                      " karakternél: " + texts[i]);
            try {
                file.line(texts[i]);
            } catch (const core::CodePageError& e) {
                throw fail(field, e.what());
            }
        }
        file.commit();
    } catch (const platform::sheet::SheetError& e) {
        throw fail({}, e.what());
    }
}

bool write_return_file(const ReturnLines& lines, const fs::path& path, std::string_view person,
                       platform::prompt::Ui& ui) {
    try {
        write_return_file(lines, path, person);
        return true;
    } catch (const ImportFileError& e) {
        ui.message("HIBA", e.what());
        return false;
    }
}

ReturnLines return_lines(ReturnForm form, std::string_view info) {
    switch (form) {
    case ReturnForm::MonthlyPerson:
        return ReturnLines("1708M", "8",
                           {"$d_lap1=1708M-04-01,1", "$d_lap1=1708M-07,1", "$d_lap2=1708M-08,1",
                            "$d_lap3=1708M-09,1", "$d_lap4=1708M-10,1", "$d_lap5=1708M-11,1",
                            "$d_lap6=1708M-12,1", "$d_lap7=1708M-1201,1", "$d_lap8=1708M-13,1"},
                           std::string(info));
    case ReturnForm::EmployerPage:
        return ReturnLines("1708A", "0", {}, std::string("1708A"));
    case ReturnForm::Entrepreneur:
        return ReturnLines("1758", "2", {"$d_lap1=1758-01,1", "$d_lap2=1758-02,1"},
                           std::string(info));
    case ReturnForm::SmallBusinessTax:
        return ReturnLines("17KIVA", "1", {}, std::nullopt);
    case ReturnForm::InsuredPersons:
        return ReturnLines("17T1041", "1", {"$d_lap1=13.pótlap,1", "$d_lap2=13-01.pótlap,1"},
                           std::nullopt);
    case ReturnForm::SimplifiedWorkers:
        return ReturnLines("17T1042E", "1", {"$d_lap1=23Pótlap,1"}, std::nullopt);
    }
    return ReturnLines("", "", {}, std::nullopt);
}

bool write_listed_file(const ReturnLines& lines, const fs::path& folder, std::string_view name,
                       std::string_view person, platform::store::Cursor& files,
                       platform::prompt::Ui& ui) {
    const fs::path path = folder / (std::string(name) + ".IMP");
    // A file the list cannot name would never reach the form filler: it is not written.
    if (path.string().size() > static_cast<std::size_t>(k_file_list_width)) {
        ui.message("HIBA", "A fájl útvonala túl hosszú a fájllistához: " + path.string());
        return false;
    }
    if (!write_return_file(lines, path, person, ui)) return false;
    list_file(files, path);
    return true;
}

fs::path expand_home(std::string_view path) {
    std::string s(path);
    if (s == "~" || s.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        s = std::string(home ? home : "") + s.substr(1);
    }
    return fs::path(s);
}

fs::path return_folder(const std::string& setting) {
    fs::path dir = expand_home(setting).lexically_normal();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec)
            throw ImportFileError("A bevallások könyvtára nem hozható létre: " + dir.string() +
                                  " (" + ec.message() + ")");
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return dir;
}

fs::path return_folder() {
    return return_folder(schema::InstallSettings::installed().get("return_folder", "~/daxabevx/"));
}

namespace {
bool return_file_name(const fs::path& p) {
    const std::string ext = text::upper(p.extension().string());
    return ext == ".IMP" || ext == ".TXT";
}

} // namespace

std::vector<fs::path> return_files(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (return_file_name(it->path())) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

// The temporary files that a run killed while writing its return files left behind.
std::vector<fs::path> left_temporaries(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto target =
            platform::sheet::ReplaceFile::target_of_temporary(it->path().filename().string());
        if (target && return_file_name(*target)) out.push_back(it->path());
    }
    return out;
}

} // namespace

namespace {

void remove_all(const std::vector<fs::path>& files) {
    for (const auto& f : files) {
        std::error_code ec;
        fs::remove(f, ec);
        if (ec)
            throw ImportFileError("A(z) " + f.string() + " fájl nem törölhető (" + ec.message() +
                                  ").");
    }
}

} // namespace

void clear_return_folder(const fs::path& folder) {
    remove_all(return_files(folder));
    remove_all(left_temporaries(folder));
}

std::string return_file_form(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string first;
    if (!std::getline(in, first)) return {};
    if (!first.empty() && first.back() == '\r') first.pop_back();
    constexpr std::string_view k_form_line = "$ny_azon=";
    if (first.compare(0, k_form_line.size(), k_form_line) != 0) return {};
    return text::trim(first.substr(k_form_line.size()));
}

void clear_return_folder(const fs::path& folder, std::string_view form, platform::prompt::Ui& ui) {
    std::vector<fs::path> own, others;
    // The forms first, then the files of no form by their names.
    std::vector<std::string> forms, unnamed;
    for (const fs::path& f : return_files(folder)) {
        const std::string of = return_file_form(f);
        if (text::upper(of) == text::upper(form)) {
            own.push_back(f);
            continue;
        }
        others.push_back(f);
        auto& kinds = of.empty() ? unnamed : forms;
        const std::string kind = of.empty() ? f.filename().string() : of;
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
    remove_all(own);
    remove_all(left_temporaries(folder));
    if (others.empty()) return;
    std::string listed;
    for (const auto* kinds : {&forms, &unnamed})
        for (const std::string& k : *kinds)
            listed += (listed.empty() ? "" : ", ") + k;
    if (ui.ask("FIGYELEM", "A mappában " + std::to_string(others.size()) +
                               " db más bevallás fájlja van (" + listed + "); törölhetők?"))
        remove_all(others);
}

std::string unique_person_file_name(Date szido) {
    // The time of the call and a running number: no two calls of one run give the same digits.
    static std::atomic<unsigned long> next{static_cast<unsigned long>(
        std::chrono::steady_clock::now().time_since_epoch().count() / 1000)};
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08lu", next++ % 100000000UL);
    return "XY" + std::string(digits) + (szido.empty() ? std::string() : szido.dtos());
}

std::string person_file_name(std::string_view nevind, Date szido) {
    const std::string name = text::trim(nevind);
    if (text::width(name) < 2) return unique_person_file_name(szido);
    std::string out;
    std::size_t i = 0;
    while (i < name.size() && out.size() < 10) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A character of several bytes is one character.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        out += (len == 1 && c >= 'A' && c <= 'Z') ? static_cast<char>(c) : 'X';
        i += len;
    }
    return out + (szido.empty() ? std::string() : szido.dtos());
}

ReturnLines monthly_return_header(std::string_view fnev, const ReturnFirm& firm) {
    ReturnLines l = return_lines(ReturnForm::MonthlyPerson, fnev);
    l.add("13841=" + text::trim(firm.adoig), "13841");
    const std::string nev = text::trim_right(firm.nev);
    if (!text::trim(firm.adosz).empty()) {
        l.add("13842=" + text::trim(firm.adosz), "13842");
        const auto blank = nev.find(' ');
        if (blank == std::string::npos) {
            l.add("17429=" + nev, "17429");
        } else {
            l.add("17429=" + nev.substr(0, blank), "17429");
            l.add("17430=" + text::trim_left(nev.substr(blank + 1)), "17430");
        }
    } else {
        l.add("13843=" + nev, "13843");
    }
    return l;
}

} // namespace dax::returns

/*
 * Builds bank transfer files in four layouts and brings them to their folders in step with the log
 * row that records them. bank_records checks the batch and lays out the lines, bank_file_bytes
 * encodes them, and choose_bank_targets settles the folders. write_logged_bank_file then stages
 * the file, commits the caller's transaction and only afterwards puts the file in place. The
 * staged entry carries the log key, file name, repeat number and time as text, and
 * finish_bank_files compares that text with the committed row to settle a writing that was
 * interrupted. Refusals are thrown as BankFileError with a message meant for the user.
 */
#include "payroll/bank_files.h"

#include <fstream>
#include <memory>
#include <optional>

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::payroll {

namespace {

namespace fs = std::filesystem;

std::string fit(std::string_view s, int w) {
    return text::pad_right(s, static_cast<std::size_t>(w));
}

// Accented letters fail because their bytes lie outside these ranges. An empty string passes.
bool alnum_ascii(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

// A whole number zero-filled to `w` digits; `what` names the field when it does not fit.
std::string zeros(long long n, int w, const std::string& what) {
    // The sign is dropped only to count digits; a negative number is refused whatever its length.
    // zeros(42, 6, …) gives "000042", while 123 in two digits throws, since a cut number would
    // still look valid in a fixed-width record.
    std::string s = std::to_string(n < 0 ? -n : n);
    if (n < 0 || static_cast<int>(s.size()) > w)
        throw BankFileError(what + ": " + std::to_string(n) + " nem fér el " + std::to_string(w) +
                            " jegyen.");
    return std::string(static_cast<std::size_t>(w) - s.size(), '0') + s;
}

// Rounds to whole forints before the scale is divided away, because integer division alone would
// drop the fraction: 1234.6 becomes 1235, not 1234. The item records, the total and the batch
// check all use this, so they agree.
long long forints(Decimal d) {
    return d.round(0).raw() / Decimal::k_scale;
}

std::string digits_of(const std::string& s) {
    std::string d;
    for (char c : s)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

std::string item_label(std::size_t n, const TransferItem& it) {
    return std::to_string(n) + ". tétel (" + text::trim(it.dnev) + ")";
}

// A text written into a record: no control character (a line break neither), not the
// layout's separator, only characters of the code page.
void check_text(const std::string& value, const std::string& who, const std::string& field,
                char separator, core::CodePage cp) {
    // Control characters are tested first, and the message quotes the value through shown_controls
    // so that a line break can be seen in it.
    if (text::has_control(value))
        throw BankFileError(who + ": a(z) \"" + field +
                            "\" mező vezérlőkaraktert (pl. sortörést) tartalmaz: \"" +
                            text::shown_controls(value) + "\"");
    // Compares whole code points rather than bytes. A zero separator, used for the fixed-width
    // layouts, switches the test off.
    for (char32_t c : text::code_points(value)) {
        if (separator && c == static_cast<char32_t>(separator))
            throw BankFileError(who + ": a(z) \"" + field + "\" mező a fájl elválasztójelét (\"" +
                                std::string(1, separator) + "\") tartalmazza.");
    }
    // A trial conversion whose result is dropped. Failing here lets the message name the item and
    // the field, which bank_file_bytes can no longer do for a finished record.
    try {
        (void)core::to_codepage(value, cp);
    } catch (const core::CodePageError&) {
        throw BankFileError(who + ": a(z) \"" + field +
                            "\" mező olyan betűt tartalmaz, amely a kódlapon nem írható.");
    }
}

// The result has 24 characters, which the fixed-width records and the substr calls of the Citi
// layout count on.
std::string blocks_or_throw(const std::string& account, const std::string& who) {
    auto b = account_blocks(account);
    if (!b)
        throw BankFileError(who + ": a bankszámlaszám (\"" + text::trim(account) +
                            "\") nem 16 vagy 24 számjegyű.");
    return *b;
}

// An identifier that is too long is refused instead of being cut, since a shortened one would be a
// different identifier. A shorter one is padded to the field width.
std::string bank_id(const BankFile& f) {
    const std::string v = text::trim(f.bankvaz);
    if (static_cast<int>(text::width(v)) > k_bankvaz_width)
        throw BankFileError("A bank és cég közötti azonosító (\"" + v + "\") hosszabb " +
                            std::to_string(k_bankvaz_width) + " karakternél.");
    return fit(v, k_bankvaz_width);
}

// A leading "*" in `airsz` leaves the postal code out and sets city and street in columns of 20.
// Otherwise the three parts are joined by single blanks. Both forms end up in a field of 35.
std::string giro_address(const TransferItem& it) {
    if (text::starts_with(it.airsz, "*")) return fit(fit(it.avaros, 20) + fit(it.autca, 20), 35);
    return fit(it.airsz + " " + text::trim(it.avaros) + " " + it.autca, 35);
}

// Pads the key to 15 characters and keeps the last 12, so its first three do not appear in the
// record.
std::string reference(const TransferItem& it) {
    return text::right(fit(it.azon, 15), 12);
}

// The digits an amount may take in the layout's item record; the delimited layouts take as many
// as the fixed GIRO record.
int amount_digits(BankLayout layout) {
    // Keep these in step with the widths given to zeros() for the item amounts in bank_records;
    // otherwise an amount could pass the batch check and still fail there.
    return layout == BankLayout::Otp ? 14 : 10;
}

// No file goes to the bank with a debit date missing or an amount it cannot carry: a negative
// one (a split component) would be read as a positive transfer or refused by the bank, and one
// longer than its field would be cut. Every such item is named at once, by its employee.
void check_batch(const BankFile& f) {
    if (f.ternap.empty())
        throw BankFileError("A terhelés napja nincs kitöltve: a fájl nem írható, a tételek nem "
                            "kerülnek utalt állapotba.");
    const int digits = amount_digits(f.layout);
    std::string bad;
    std::size_t n = 0;
    for (const TransferItem& it : f.items) {
        ++n;
        const long long ft = forints(it.levhav);
        const bool negative = ft < 0;
        // In a layout with 10 digits, 9999999999 passes and 10000000000 is reported. Zero passes
        // too.
        if (!negative && static_cast<int>(std::to_string(ft).size()) <= digits) continue;
        bad += "\n" + item_label(n, it) + ", dolgozó " + text::trim(reference(it)) + ": " +
               std::to_string(ft) +
               (negative ? " (negatív összeg)"
                         : " (" + std::to_string(digits) + " jegynél hosszabb összeg)");
    }
    // Thrown only after the loop, so the message lists all the rejected items together.
    if (!bad.empty())
        throw BankFileError("Negatív vagy túl nagy összeg nem utalható; a fájl nem íródott:" + bad);
}

} // namespace

BankLayout bank_layout(int banktip) {
    switch (banktip) {
    case 2:
        return BankLayout::Otp;
    case 3:
        return BankLayout::Citi;
    case 4:
        return BankLayout::Bnp;
    // Any other number, 0 and 1 included, means the GIRO layout.
    default:
        return BankLayout::Giro;
    }
}

// Counts digits only, so hyphens and blanks in the stored number do not matter. A 16-digit account
// gets 8 trailing blanks to fill the third block; other lengths give nullopt.
std::optional<std::string> account_blocks(const std::string& account) {
    const std::string d = digits_of(account);
    if (d.size() == 16) return d + std::string(8, ' ');
    if (d.size() == 24) return d;
    return std::nullopt;
}

std::string swift_of(const std::vector<SwiftCode>& table, const std::string& account) {
    const std::string prefix = text::left(text::trim(account), 3);
    // Without this an empty account would match a table row whose `szla` is empty.
    if (prefix.empty()) return {};
    // The first row with the same three leading characters wins. No match gives an empty string,
    // which leaves the field empty in the BNP record.
    for (const SwiftCode& s : table)
        if (text::left(s.szla, 3) == prefix) return text::trim(s.swift);
    return {};
}

// The GIRO names number the file with `hosor`, while the other layouts use only the last digit of
// `m_sor`. Sequence numbers 1 and 11 therefore give the same name on the same day, and
// stage_bank_file refuses the second on a first writing.
std::string bank_file_name(BankLayout layout, const std::string& bankvaz,
                           const std::string& bankkod, Date today, int hosor, int m_sor) {
    const std::string vaz = text::trim(bankvaz);
    const std::string kod = text::trim(bankkod);
    auto only_alnum = [](const std::string& v, const std::string& what) {
        if (!alnum_ascii(v))
            throw BankFileError(what + " (\"" + v +
                                "\") csak betűket és számjegyeket tartalmazhat a fájlnévben.");
    };
    // Goes through zeros(), so a value above 99 throws instead of making the name longer.
    auto two = [](int n) { return zeros(n, 2, "Sorszám"); };
    const std::string mmdd = two(today.month()) + two(today.day());
    const std::string last_digit = std::to_string(m_sor % 10);
    switch (layout) {
    case BankLayout::Giro:
        if (kod.empty()) {
            // Tested ahead of two() so that the message can show the name pattern. In March the
            // 7th file is called "B0307200.121".
            if (hosor > 99)
                throw BankFileError("A hónap " + std::to_string(hosor) +
                                    ". fájlja nem kaphat nevet (\"B" + two(today.month()) +
                                    "..200.121\"): a sorszám két jegyen nem fér el.");
            return "B" + two(today.month()) + two(hosor) + "200.121";
        }
        only_alnum(kod, "A cég banki sorszáma");
        if (hosor > 9999)
            throw BankFileError("A hónap " + std::to_string(hosor) +
                                ". fájlja nem kaphat nevet: a sorszám négy jegyen nem fér el.");
        return kod + "0ATUT" + today.dtos() + zeros(hosor, 4, "Sorszám") + "CSP.TXT";
    case BankLayout::Otp:
        only_alnum(vaz, "A bank és cég közötti azonosító");
        // Uses only part of the identifier, and the day without the month.
        return "M" + text::substr(vaz, 4, 7) + "." + two(today.day()) + last_digit;
    case BankLayout::Citi:
        only_alnum(vaz, "A bank és cég közötti azonosító");
        return "C" + vaz + mmdd + last_digit + ".CSP";
    case BankLayout::Bnp:
        only_alnum(vaz, "A bank és cég közötti azonosító");
        return "BNP" + vaz + mmdd + last_digit + ".TXT";
    }
    return {};
}

// Produces the records in file order: a header for GIRO and OTP, one line per item, then a trailer
// for the same two layouts. Citi and BNP files consist of item lines alone. The first problem
// found throws, so a caller never receives a partial list.
std::vector<std::string> bank_records(const BankFile& f) {
    const core::CodePage cp = f.codepage;
    const char sep = f.layout == BankLayout::Citi ? '#' : f.layout == BankLayout::Bnp ? ';' : 0;
    // Comes before any layout work: the records below rely on a filled debit date and on amounts
    // that fit.
    check_batch(f);
    std::vector<std::string> out;
    long long total = 0;
    for (const TransferItem& it : f.items)
        total += forints(it.levhav);
    const long long count = static_cast<long long>(f.items.size());
    const std::string date = f.ternap.dtos();

    if (f.layout == BankLayout::Giro || f.layout == BankLayout::Otp) {
        const std::string id = bank_id(f);
        // Checked before the fields are joined, because in the finished record a fault could no
        // longer be traced to a field.
        check_text(id, "A bank és cég közötti azonosító", "bankvaz", sep, cp);
        check_text(f.log.utjog, "A napló", "utjog", sep, cp);
        if (f.layout == BankLayout::Giro) {
            check_text(f.firm_name, "A cég", "nev", sep, cp);
            check_text(f.log.kozl, "A közlemény", "kozl", sep, cp);
            // The repeat number has a single digit here, so `dup` above 9 throws. The dates come
            // from the log row, whereas the item records use the debit date of the batch.
            out.push_back("01ATUTAL" + zeros(f.log.dup, 1, "Ismétlési kód") + id +
                          f.log.datum.dtos() + zeros(f.log.sorsz, 4, "A fájl sorszáma") +
                          blocks_or_throw(f.log.bank, "A terhelendő számla") + f.log.ternap.dtos() +
                          fit(f.log.utjog, 3) + fit(f.firm_name, 32) + "   " +
                          fit(f.log.kozl, k_kozl_width));
        } else {
            // Without the identifier these pieces come to 165 characters, the same as in the
            // trailer. `sorsz` must fit two digits.
            out.push_back("80201" + id + "   " + f.log.datum.dtos() +
                          zeros(f.log.sorsz, 2, "A nap fájlsorszáma") + std::string(10, ' ') +
                          "00000000" + f.log.ternap.dtos() + "00000000" + std::string(50, ' ') +
                          fit(f.log.utjog, 3) + std::string(60, ' '));
        }
    }

    std::size_t n = 0;
    for (const TransferItem& it : f.items) {
        ++n;
        const std::string who = item_label(n, it);
        const long long ft = forints(it.levhav);
        switch (f.layout) {
        case BankLayout::Giro: {
            // Pairs each text with its field name, so that the message can say which one was
            // refused. Pointers are used to avoid copying the strings.
            for (auto [v, name] : {std::pair{&it.dnev, "dnev"},
                                   {&it.levked, "levked"},
                                   {&it.levkoz, "levkoz"},
                                   {&it.airsz, "airsz"},
                                   {&it.avaros, "avaros"},
                                   {&it.autca, "autca"}})
                check_text(*v, who, name, sep, cp);
            // Everything before the name has a fixed width: 2 + 6 + 8 + 10 + 24 + 12 + 12 = 74, so
            // the name starts at the 75th character. A 16-digit account keeps its blanks for this
            // reason; trimming it would shift all later fields.
            out.push_back("02" + zeros(static_cast<long long>(n), 6, "Tételszám") + date +
                          zeros(ft, 10, who + " összege") +
                          blocks_or_throw(it.levbank, who + " kedvezményezettje") + reference(it) +
                          std::string(12, ' ') + fit(it.dnev, k_dnev_width) + giro_address(it) +
                          fit(it.levked, k_levked_width) + fit(it.levkoz, k_levkoz_width) +
                          std::string(40, ' '));
            break;
        }
        case BankLayout::Otp:
            check_text(it.levked, who, "levked", sep, cp);
            // With `levked` filled to 32 the record is 178 characters long: 5 + 7 + 14 + 7 + 9 +
            // 12 + 8 + 24 + 32 + 8 + 3 + 49. A change to one piece must be made up in another.
            out.push_back("88000" + zeros(static_cast<long long>(n), 7, "Tételszám") +
                          zeros(ft, 14, who + " összege") + "000HUF " + std::string(9, ' ') +
                          reference(it) + std::string(8, ' ') +
                          blocks_or_throw(it.levbank, who + " kedvezményezettje") +
                          fit(it.levked, 32) + std::string(8, ' ') + "000" + std::string(49, ' '));
            break;
        case BankLayout::Citi: {
            // A "#" inside one of these texts would be read as a field border and push the later
            // fields along, hence the check with the separator.
            for (auto [v, name] :
                 {std::pair{&it.dnev, "dnev"}, {&it.levked, "levked"}, {&it.levkoz, "levkoz"}})
                check_text(*v, who, name, sep, cp);
            const std::string debit = blocks_or_throw(f.log.bank, "A terhelendő számla");
            const std::string bene = blocks_or_throw(it.levbank, who + " kedvezményezettje");
            // Index 0 stays unused, so the indexes are the field numbers 1 to 81.
            std::vector<std::string> field(82);
            field[2] = "HU";
            field[3] = "DFT";
            field[4] = date;
            field[8] = "11";
            field[9] = "HUF";
            field[10] = std::to_string(ft);
            // Takes the last eight digits of the debit account: digits 9 to 16 of a 16-digit
            // number, 17 to 24 of a 24-digit one. The subtraction cannot go below zero, as a
            // checked account has at least 16 digits.
            field[12] = text::trim(debit).substr(text::trim(debit).size() - 8);
            field[25] = "REF" + zeros(static_cast<long long>(n), 6, "Tételszám");
            // The part after the first eight digits: 16 digits for a long account, 8 for a short
            // one, whose blank tail is left out. The first eight go into field 51.
            field[44] = text::trim(bene).size() > 16 ? bene.substr(8, 16) : bene.substr(8, 8);
            field[45] = text::trim(text::left(it.levked, 32));
            // A blank beneficiary name falls back to the employee's name.
            if (field[45].empty()) field[45] = text::trim(text::left(it.dnev, 32));
            field[51] = bene.substr(0, 8);
            field[72] = text::trim(it.levkoz);
            field[73] = text::left(text::trim(it.dnev), 27);
            std::string line;
            // Unset fields are written as well, empty, so every line has 80 separators and the
            // field positions stay fixed.
            for (int i = 1; i <= 81; ++i) {
                if (i > 1) line += '#';
                line += field[static_cast<std::size_t>(i)];
            }
            out.push_back(line);
            break;
        }
        case BankLayout::Bnp: {
            check_text(it.levked, who, "levked", sep, cp);
            check_text(it.bank, who, "bank", sep, cp);
            check_text(it.levbank, who, "levbank", sep, cp);
            // Accounts go into this layout without hyphens and outer blanks, at their own length,
            // since the fields are delimited and need no padding.
            auto plain = [](const std::string& acc) {
                return text::trim(text::replace_all(acc, "-", ""));
            };
            // The debit side comes first with its account, amount and SWIFT code, then the
            // beneficiary's name, account and code. A code that is not found leaves nothing
            // between its two semicolons.
            out.push_back("HUF;" + plain(it.bank) + ";" + std::to_string(ft) + ";" +
                          swift_of(f.swift, it.bank) + ";" + text::trim(it.levked) + ";" +
                          plain(it.levbank) + ";HU;" + swift_of(f.swift, it.levbank) + ";HU");
            break;
        }
        }
    }

    // The count and total here let the items be checked against the file. They must fit 6 and 16
    // digits, or zeros() throws.
    if (f.layout == BankLayout::Giro) {
        out.push_back("03" + zeros(count, 6, "Tételszám") + zeros(total, 16, "Végösszeg"));
    } else if (f.layout == BankLayout::Otp) {
        out.push_back("88888" + bank_id(f) + "   " + f.log.datum.dtos() +
                      zeros(f.log.sorsz, 2, "A nap fájlsorszáma") + std::string(10, ' ') +
                      "00000000" + std::string(24, ' ') + zeros(count, 7, "Tételszám") +
                      zeros(total, 14, "Végösszeg") + "000" + std::string(81, ' '));
    }
    return out;
}

// Ends each record with CR LF, the last one too. The catch covers text that reached a record
// without going through check_text.
std::string bank_file_bytes(const BankFile& file) {
    std::string bytes;
    for (const std::string& r : bank_records(file)) {
        try {
            bytes += core::to_codepage(r, file.codepage);
        } catch (const core::CodePageError& e) {
            throw BankFileError(std::string("A rekord nem írható a kódlapon: ") + e.what());
        }
        bytes += "\r\n";
    }
    return bytes;
}

// A configured `bankex` sends the file to two folders, the data directory and `bankex`, but only
// the latter is shown to the user. With none configured the user picks a folder, and a cancelled
// or empty choice falls back to `drive_a`.
BankTargets choose_bank_targets(const BankDestination& where, platform::prompt::Ui& ui) {
    BankTargets t;
    const std::string bankex = text::trim(where.bankex);
    if (bankex.empty()) {
        const auto folder = ui.choose_folder("Banki utalás", {});
        if (folder && !folder->empty()) {
            t.folders.push_back(fs::path(*folder));
            // Joining an empty name adds the trailing separator, so the file name can simply be
            // appended for display.
            t.shown_folder = (fs::path(*folder) / "").string();
        } else {
            ui.message("EXPORT", "Helyezzen egy üres floppy-t az \"A\" meghajtóba!");
            t.folders.push_back(where.drive_a);
            t.shown_folder = (where.drive_a / "").string();
        }
    } else {
        t.folders.push_back(where.data_dir);
        t.folders.push_back(fs::path(bankex));
        t.shown_folder = (fs::path(bankex) / "").string();
    }
    return t;
}

// The parts have fixed widths, 3 for the firm, 8 for the date and 4 for the number, so a full key
// has 15 characters. `logged` seeks a row by exactly this text, so the padding must not change.
std::string bank_log_key(const std::string& firm, Date datum, int sorsz) {
    return text::pad_right(firm, 3) + datum.dtos() + text::pad_left(std::to_string(sorsz), 4);
}

namespace {

// entry_of reads this back by splitting at tabs, so the order of the four parts must stay the same
// in both. The log's name is left out because it is handed over separately.
std::string entry_text(const BankLogEntry& e) {
    return e.key + "\t" + e.filn + "\t" + std::to_string(e.dup) + "\t" + e.ido;
}

std::optional<BankLogEntry> entry_of(const std::string& log, const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t tab; (tab = text.find('\t', at)) != std::string::npos; at = tab + 1)
        parts.push_back(text.substr(at, tab - at));
    // Adds the piece after the last tab, even an empty one. An entry with no time ends in a tab
    // and still splits into four parts.
    parts.push_back(text.substr(at));
    if (parts.size() != 4) return std::nullopt;
    BankLogEntry e{log, parts[0], parts[1], 0, parts[3]};
    try {
        e.dup = std::stoi(parts[2]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return e;
}

// The entry's row is committed: the row of its key names the file, with the entry's `dup`
// (a re-export raises it) and `ido`.
bool logged(platform::store::Database& env, const BankLogEntry& e) {
    platform::store::Cursor c = env.cursor(e.log);
    c.set_order("cazon");
    if (!c.seek_exact(e.key)) return false;
    // `dup` tells a re-export from the earlier writing: a staged entry with 1 does not match a row
    // still holding 0, so it counts as not committed. An entry with an empty time skips the
    // comparison of `ido`.
    return text::trim(c.str("filn")) == e.filn && c.num("dup") == Decimal(e.dup) &&
           (e.ido.empty() || text::trim(c.str("ido")) == e.ido);
}

} // namespace

std::unique_ptr<platform::sheet::StagedFiles>
stage_bank_file(const std::string& bytes, const BankLogEntry& entry, const BankTargets& targets,
                bool first_writing, const fs::path& journal) {
    const std::string& name = entry.filn;
    // The name is joined to each target folder, so it must be a bare file name. Tabs and line
    // breaks are refused as well, because a tab would break the split in entry_of.
    if (name.empty() || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name == "." || name == ".." ||
        name.find('\t') != std::string::npos || name.find('\n') != std::string::npos)
        throw BankFileError("Hibás fájlnév: \"" + name + "\".");
    std::vector<fs::path> files;
    for (const fs::path& folder : targets.folders) {
        std::error_code ec;
        // Only a first writing refuses an existing file; a re-export may replace its own. All
        // folders are looked at before anything is staged, so a clash in the second leaves nothing
        // behind in the first.
        if (first_writing && fs::exists(folder / name, ec))
            throw BankFileError("A(z) " + (folder / name).string() +
                                " fájl már létezik; a banki fájl nem írható felül.");
        files.push_back(folder / name);
    }
    try {
        return std::make_unique<platform::sheet::StagedFiles>(journal, entry.log, entry_text(entry),
                                                              files, bytes);
    } catch (const std::exception& e) {
        throw BankFileError(std::string("A fájl nem írható: ") + e.what());
    }
}

// The order of steps is the point here. A failure while staging leaves the log rows uncommitted,
// and a failure after the commit leaves a logged file that finish_bank_files can still settle.
// Putting the file in place before the commit could leave a file that no log row knows.
std::string write_logged_bank_file(const std::string& bytes, const BankLogEntry& entry,
                                   const BankTargets& targets, bool first_writing,
                                   const fs::path& journal, platform::store::Transaction& tx,
                                   const BankFileSteps& steps) {
    auto step = [&](BankFileStep s) {
        // The callback is optional, and calling an empty std::function would throw.
        if (steps) steps(s);
    };
    const auto staged = stage_bank_file(bytes, entry, targets, first_writing, journal);
    step(BankFileStep::Written);
    tx.commit();
    staged->rows_committed();
    step(BankFileStep::Logged);
    try {
        staged->put_in_place();
    } catch (const std::exception& e) {
        // The transaction is already committed here, so the message must not suggest that the
        // transfer was undone; it says that the file is logged and will be tried again.
        throw BankFileError(std::string(e.what()) +
                            "\nA fájl naplózva van; az utalás következő megnyitásakor a program "
                            "újra megpróbálja a helyére tenni.");
    }
    step(BankFileStep::InPlace);
    return targets.shown_folder + entry.filn;
}

// Settles staged files left by an interrupted writing, for one log. Errors are shown to the user
// and not passed on, so the caller carries on after a failure.
void finish_bank_files(platform::store::Database& env, const fs::path& journal,
                       const std::string& log, platform::prompt::Ui& ui) {
    try {
        const platform::sheet::StagedOutcome done =
            platform::sheet::finish_staged(journal, log, [&](const std::string& text) {
                // Text that does not split into a valid entry counts as not committed, the same as
                // a row that is missing or differs.
                const std::optional<BankLogEntry> e = entry_of(log, text);
                return e && logged(env, *e);
            });
        for (const fs::path& p : done.finished)
            ui.message("KÖZLEMÉNY", "A(z) " + p.string() +
                                        " fájl írása megszakadt; a naplózott fájl most a "
                                        "helyére került.");
        for (const fs::path& p : done.missing)
            ui.message("HIBA", "A(z) " + p.string() +
                                   " fájl a naplóban szerepel, de nem található. Írja ki újra!");
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
    }
}

// Puts the file name in front of the reason unless the reason already contains it or there is no
// name, so the user does not read it twice.
std::string bank_file_failure(const std::string& name, const std::string& why) {
    return name.empty() || why.find(name) != std::string::npos
               ? why
               : "A(z) " + name + " fájl nem írható.\n" + why;
}

} // namespace dax::payroll

/*
 * Fills an employment contract template from the firm's and the employee's database rows and opens
 * the result in a word processor. munkaszerzodes drives the work: it settles the program first,
 * then looks for the template, has contract_source gather the fields and contract_fills turn them
 * into placeholder texts, and starts the program on the filled document. A missing program or
 * template ends the run before any contract data is read. The program that word_processor settles
 * on is kept in the workstation's `hvez` row, so later runs find it there.
 */
#include "employees/contract.h"

#include "core/helpers.h"
#include "core/text.h"
#include "employees/dependants_list.h"
#include "platform/store/cursor.h"
#include "schema/install_settings.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
namespace docs = platform::docs;
namespace fs = std::filesystem;

namespace {

std::string t(std::string_view s) {
    return text::trim(s);
}

// The points belong to a placeholder's search text: "#01" with 43 points is a 46-character text.
// The counts used below must therefore agree with the templates.
std::string points(int n) {
    return std::string(static_cast<std::size_t>(n), '.');
}

std::string dated(Date d) {
    return d.str();
}

} // namespace

std::vector<docs::Replacement> contract_fills(const ContractSource& s) {
    const std::string firm_address =
        t(s.irsz) + " " + t(s.varos) + ", " + t(s.utca) + " " + t(s.hazsz);
    // `thaz` wins over `adoig`, and only `adoig` gets a label in front. When both are blank, ten
    // question marks show the gap in the printed contract.
    const std::string registration = !text::is_blank(s.thaz)    ? t(s.thaz)
                                     : !text::is_blank(s.adoig) ? "Adószám:" + t(s.adoig)
                                                                : std::string(10, '?');
    const std::string birth = t(s.szhely) + " " + dated(s.szido);
    const std::string mother = t(s.anev) + " " + t(s.anev1) + " " + t(s.anev2);
    const std::string address =
        t(s.airsz) + " " + t(s.avaros) + ", " +
        core::ut_ca({s.autca, s.kozter, s.hazszam, s.epulet, s.emelet, s.ajto});
    // An empty date carries meaning here and on the next line: no probation prints as "-", and no
    // end date makes the contract an indefinite one.
    const std::string probation = s.probaido.empty() ? "-" : dated(s.probaido);
    const std::string term = s.mszerle.empty() ? "HATÁROZATLAN" : "HATÁROZOTT " + dated(s.mszerle);
    const bool full_time_kind = s.fogjel1 == "T";
    const int row_hours = s.hetiido.value_or(0);
    // Recorded hours decide when they are not 0; otherwise `fogjel1` does. Without a record, "T"
    // gives 40 hours and full time, any other mark 20 hours and part time. With 36 recorded the
    // contract is full time and with 35 part time, whatever the mark says.
    const int hours = row_hours != 0 ? row_hours : full_time_kind ? 40 : 20;
    const bool full_time = row_hours == 0 ? full_time_kind : row_hours > 35;
    const std::string working_time = full_time ? "Teljes munkaidőben" : "Rész munkaidőben";
    const std::string weekly = text::pad_left(std::to_string(hours), 2);
    // A missing occupation row and a blank text are treated alike, here and for the workplace
    // below.
    const std::string position =
        s.beoszt && !text::is_blank(*s.beoszt) ? t(*s.beoszt) : std::string(23, '?');
    // The amount is printed in whole units: 250000.40 becomes "250000,--".
    const std::string wage = s.besber1.round(0).str(0) + ",--";
    const std::string place = s.mvhely && !text::is_blank(*s.mvhely)
                                  ? t(*s.mvhely)
                                  : std::string("a munkáltató központi telephelye");
    const std::string pay_form = s.berkod1 == "11" ? "havi bér" : "órabér";
    const std::string town = t(s.varos);

    // These ten placeholders are common to both kinds of contract. The order of the list is the
    // order of filling, so new entries need a deliberate place.
    std::vector<docs::Replacement> out = {
        {"#01" + points(43), s.nev},        {"#02" + points(38), firm_address},
        {"#03" + points(25), registration}, {"#04" + points(34), s.tnev},
        {"#05" + points(32), birth},        {"#06" + points(47), mother},
        {"#07" + points(29), s.adosz},      {"#08" + points(29), s.taj},
        {"#09" + points(31), address},      {"#10", dated(s.belep)}};
    // `alkmin` "23" has its own numbering. The contract term and the pay form do not appear in it,
    // and "#17" is the closing line with town and date.
    if (text::trim(s.alkmin) == "23") {
        out.insert(out.end(), {{"#11", probation},
                               {"#12", working_time},
                               {"#13", weekly},
                               {"#14", position},
                               {"#15", wage},
                               {"#16", place},
                               {"#17", town + " " + dated(s.belep) + "."}});
    } else {
        // The same numbers mean other things here: "#11" is the term, "#16" the pay form and "#17"
        // the workplace, while the closing line moves to "#18". The two lists cannot be merged,
        // and each must match its own template text.
        out.insert(out.end(), {{"#11", term},
                               {"#12", working_time},
                               {"#13", weekly},
                               {"#19", probation},
                               {"#14", position},
                               {"#15" + points(13), wage},
                               {"#16", pay_form},
                               {"#17" + points(36), place},
                               {"#18", town + "," + dated(s.belep) + "."}});
    }
    // The values go in without trailing blanks.
    for (auto& r : out)
        r.value = text::trim_right(r.value);
    return out;
}

// Each table is looked up on its own. A row that is not found leaves its fields at their defaults
// instead of failing, and contract_fills then prints its substitutes for some of them.
ContractSource contract_source(store::Database& db, std::string_view cazon, std::string_view azon) {
    ContractSource s;
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    store::Cursor ceg = db.cursor("ceg");
    ceg.set_order("cazon");
    if (ceg.seek_exact(cazon)) {
        s.nev = ceg.str("nev");
        s.irsz = ceg.str("irsz");
        s.varos = ceg.str("varos");
        s.utca = ceg.str("utca");
        s.hazsz = ceg.str("hazsz");
        s.thaz = ceg.str("thaz");
        s.adoig = ceg.str("adoig");
    }
    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    if (f.seek_exact(key)) {
        s.tnev = f.str("tnev");
        s.szhely = f.str("szhely");
        s.anev = f.str("anev");
        s.anev1 = f.str("anev1");
        s.anev2 = f.str("anev2");
        s.adosz = f.str("adosz");
        s.taj = f.str("taj");
        s.airsz = f.str("airsz");
        s.avaros = f.str("avaros");
        s.autca = f.str("autca");
        s.kozter = f.str("kozter");
        s.hazszam = f.str("hazszam");
        s.epulet = f.str("epulet");
        s.emelet = f.str("emelet");
        s.ajto = f.str("ajto");
        // These three are trimmed because contract_fills compares codes such as "T" and "11" for
        // equality; a trailing blank from the table would select the wrong wording.
        s.fogjel1 = text::trim(f.str("fogjel1"));
        s.alkmin = text::trim(f.str("alkmin"));
        s.berkod1 = text::trim(f.str("berkod1"));
        s.szido = f.date("szido");
        s.belep = f.date("belep");
        s.besber1 = f.num("besber1");
    }
    store::Cursor ts = db.cursor("tstb");
    ts.set_order("azon");
    if (ts.seek_exact(key)) {
        s.probaido = ts.date("probaido");
        s.mszerle = ts.date("mszerle");
    }
    store::Cursor tk = db.cursor("tkieg");
    // Only the whole part is kept, so 35.5 hours become 35 and count as part time.
    if (go_latest(tk, key)) s.hetiido = static_cast<int>(tk.num("hetiido").int_part());
    store::Cursor tf = db.cursor("tfeor");
    // Both fields come from one row, so either both are set or both stay nullopt.
    if (go_latest(tf, key)) {
        s.beoszt = tf.str("beoszt");
        s.mvhely = tf.str("mvhely");
    }
    return s;
}

std::string default_word_processor() {
    return schema::InstallSettings::installed().get("word_processor", "/usr/bin/libreoffice");
}

docs::TextStyle contract_style() {
    return {"Courier New", 10, true};
}

std::optional<fs::path> word_processor(store::Database& db, const ContractPlace& place,
                                       platform::prompt::Ui& ui) {
    store::Cursor h = db.cursor("hvez");
    h.set_order("gep");
    // The cursor has to stay on this row, because `keep` writes through it. Without a row nothing
    // is stored, and the next call searches again.
    const bool row = h.seek(text::pad_right(place.workstation, schema::k_gep_width));
    const std::string set = row ? text::trim(h.str("winwdr")) : std::string();
    if (platform::os::is_executable(set)) return fs::path(set);
    auto keep = [&](const std::string& program) {
        if (row) h.replace("winwdr", program);
        return fs::path(program);
    };
    if (platform::os::is_executable(place.default_program)) return keep(place.default_program);
    ui.message("KÖZLEMÉNY", place.default_program +
                                "\nA fenti (alapértelmezett) helyen nem található a program."
                                "\nA továbbiakban tallózással megkereshető.");
    const auto chosen =
        ui.choose_open_file("Kérem keresse meg a WINWORD.EXE fájlt!", {{"Program", "*"}});
    // Closing the dialog and picking something that cannot be executed end the same way, and
    // `hvez` stays unchanged.
    if (!chosen || !platform::os::is_executable(*chosen)) {
        ui.message("HIBA", "Ön nem találta meg a WINWORD.EXE fájlt.");
        ui.message("HIBA", "Ön nem választotta ki a winword.exe fájlt.");
        return std::nullopt;
    }
    return keep(*chosen);
}

std::optional<fs::path> munkaszerzodes(store::Database& db, const ContractPlace& place,
                                       std::string_view cazon, std::string_view azon,
                                       platform::prompt::Ui& ui) {
    const auto program = word_processor(db, place, ui);
    if (!program) return std::nullopt;
    std::error_code ec;
    fs::path templ;
    // The first hit wins, so the .odt is used when both exist. With `ec` given, a file system
    // error does not throw but counts as no template.
    for (const char* name : {"munkasz.odt", "munkasz.docx"})
        if (templ.empty() && fs::is_regular_file(place.data_dir / name, ec))
            templ = place.data_dir / name;
    if (templ.empty()) {
        ui.message("KÖZLEMÉNY", (place.data_dir / "munkasz.odt").string() +
                                    "\nA program működéséhez a fenti fájl(ok) szükséges(ek)");
        return std::nullopt;
    }
    // The result keeps the template's extension: munkasz.docx yields munszwk.docx. The name is
    // otherwise fixed, so the next contract made in this directory goes to the same path.
    const fs::path out = place.data_dir / ("munszwk" + templ.extension().string());
    // Only DocsError becomes a message here; other exceptions, such as those from reading the
    // tables, pass on to the caller.
    try {
        docs::fill_template(templ, out, contract_fills(contract_source(db, cazon, azon)),
                            contract_style());
    } catch (const docs::DocsError& e) {
        ui.message("HIBA", e.what());
        return std::nullopt;
    }
    const ProgramStarter start =
        place.start ? place.start : [](const fs::path& p, const std::vector<std::string>& args) {
            return platform::os::start_program(p, args);
        };
    // The argument list begins with the program itself, as in argv, followed by the document.
    const auto started = start(*program, {program->string(), out.string()});
    // A failed start does not undo the document. The message names its path so that it can be
    // opened by hand, and the path is still returned.
    if (!started.started)
        ui.message("HIBA", "A szövegszerkesztő nem indult el: " + program->string() + "\n" +
                               started.reason + "\nA kitöltött munkaszerződés: " + out.string());
    return out;
}

} // namespace dax::employees

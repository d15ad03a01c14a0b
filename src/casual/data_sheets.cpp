/*
 * Builds one work-table row per casual worker of a firm and prints the rows with the report
 * `efogkar`. The firm's name, address and tax number are read once from `ceg` and repeated in each
 * row, so a row carries all that its sheet shows. `build_data_sheets` creates the table and fills
 * it in one transaction; `wk22` calls it first, stops when it wrote nothing, and then has
 * `app::okfil` open the table by workstation and suffix. Both functions must therefore keep the
 * same suffix "ETL".
 */
#include "casual/data_sheets.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

// Position carries the meaning: status n takes entry n - 1, so a caption can't be moved or dropped
// without shifting those after it. The count of 11 is repeated as the upper bound in
// `pension_status_caption`.
const char* const k_pension_captions[] = {
    "Nem részesül nyugellátásban",
    "Korhatár előtti ellátásben részesül",
    "Szolgálati járandóságban részesül",
    "Rehabilitációs ellátásban részesül 2011. XII. 31.",
    "Rehabilitációs ellátásban részesül",
    "Rokkantsági ellátásban részesül",
    "Bányászok egészségkárosodási  járadékában részeül",
    "A nők kedvezményes öregségi  nyugdíjában részesül",
    "Öregségi nyugdíjkorhatár feletti öregségi nyugdíjas",
    "Átmeneti bányászjáradékban részesül",
    "Balettművészeti életjáradék",
};

// Blank parts are skipped before the separator is added, so "Kiss", "" and "Anna" give "Kiss Anna"
// with one blank, and three blank fields give "".
std::string joined(const store::Cursor& c, const char* a, const char* b, const char* d) {
    std::string out;
    for (const char* f : {a, b, d}) {
        const std::string p = text::trim(c.str(f));
        if (p.empty()) continue;
        if (!out.empty()) out += " ";
        out += p;
    }
    return out;
}

// The names and the address hold up to three fields of 30 and more: the sheet's columns are
// wide enough for what the register can hold, so nothing is cut.
store::TableDef sheet_table(const std::string& name) {
    return {name,
            {store::C("cazon", 3), store::C("cegnev", 40).cut(), store::C("cegcim", 93).cut(),
             store::C("adoig", 11), store::C("dnev", 92).cut(), store::C("anev", 92).cut(),
             store::C("lnev", 92).cut(), store::C("szul", 40), store::C("adosz", 11),
             store::C("taj", 9), store::C("c13", 50), store::C("opt2", 25), store::C("cim", 130),
             store::C("nevind", 5).cut()},
            {{"nevind", "nevind"}}};
}

} // namespace

// The two bounds keep the index within 0 to 10: status 0 reads the first caption, 11 the last, and
// 12 returns before the array is touched.
std::string pension_status_caption(int nyugtip) {
    if (nyugtip < 1) nyugtip = 1;
    if (nyugtip > 11) return {};
    return k_pension_captions[nyugtip - 1];
}

long build_data_sheets(store::Database& env, std::string_view workstation, std::string_view cazon,
                       std::string_view order) {
    const std::string name = app::work_table_name(workstation, "ETL");
    env.create_work_table(sheet_table(name));
    // Padding to the full code width makes the prefix test below match whole codes; an unpadded
    // "1" would also be a prefix of "12".
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    std::string cegnev, cegcim, adoig;
    {
        store::Cursor ceg = env.cursor("ceg");
        ceg.set_order("cazon");
        // When the firm isn't found the three texts stay empty, and the workers' rows are written
        // all the same.
        if (ceg.seek_exact(firm)) {
            cegnev = text::left(ceg.str("nev"), 40);
            cegcim = text::trim(ceg.str("irsz")) + " " + text::trim(ceg.str("varos")) + " " +
                     text::trim(ceg.str("utca")) + " " + text::trim(ceg.str("ktjell")) + " " +
                     text::trim(ceg.str("hazsz"));
            adoig = ceg.str("adoig");
        }
    }
    store::Cursor a = env.cursor("alkt");
    a.set_order(order);
    store::Cursor w = env.cursor(name);
    long rows = 0;
    store::Transaction tx(env);
    // The order is the caller's and need not keep a firm's workers together, so the loop walks the
    // whole register and skips other firms instead of stopping at the first one.
    for (a.go_top(); !a.eof(); a.skip()) {
        if (!text::starts_with(a.str("azon"), firm)) continue;
        std::string c13;
        if (a.logical("kulfbizt")) c13 += "Külf.bizt;";
        if (a.logical("adolev")) c13 += "Adójóváirás;";
        if (a.logical("kell4")) c13 += "Pénzbeni egbizt;";
        std::string cim = text::trim(a.str("irsz")) + " " + text::trim(a.str("varos")) + " " +
                          text::trim(a.str("utca")) + " " + text::trim(a.str("kozter")) + " " +
                          text::trim(a.str("hazsz"));
        // A label is added only with its value: building "B" and door "4" with the other two blank
        // append " ÉP:B AJTÓ:4".
        for (const auto& [label, field] : {std::pair{" ÉP:", "epulet"},
                                           {" LÉP:", "lepcso"},
                                           {" EM:", "emelet"},
                                           {" AJTÓ:", "ajto"}})
            if (!text::is_blank(a.str(field))) cim += label + text::trim(a.str(field));
        const Date szido = a.date("szido");
        w.append_blank();
        w.replace("cazon", firm);
        w.replace("cegnev", cegnev);
        w.replace("cegcim", cegcim);
        w.replace("adoig", adoig);
        w.replace("dnev", joined(a, "dnev", "dnev1", "dnev2"));
        w.replace("anev", joined(a, "anev", "anev1", "anev2"));
        w.replace("lnev", joined(a, "lnev", "lnev1", "lnev2"));
        // The comma stands even without a birth date, so the field then reads like "Pécs,".
        w.replace("szul", text::trim(a.str("szhely")) + "," + (szido.empty() ? "" : szido.str()));
        w.replace("adosz", a.str("adosz"));
        w.replace("taj", a.str("taj"));
        w.replace("c13", c13);
        // `opt2` holds 25 characters and, unlike the name columns, isn't declared with `cut()`, so
        // the caption is shortened here: the 27 characters of "Nem részesül nyugellátásban" lose
        // their last two.
        w.replace(
            "opt2",
            text::left(pension_status_caption(static_cast<int>(a.num("nyugtip").int_part())), 25));
        w.replace("cim", cim);
        ++rows;
    }
    tx.commit();
    return rows;
}

bool wk22(store::Database& env, platform::prompt::Ui& ui, std::string_view workstation,
          const std::string& workdir, std::string_view cazon, const forms::ReportContext& ctx,
          std::string_view order) {
    // With no rows the function ends before the table is opened or a dialog shown.
    if (build_data_sheets(env, workstation, cazon, order) == 0) return false;
    app::OkfilResult o = app::okfil(env, ui, workstation, workdir, "ETL");
    if (!o.ok || !o.table) return false;
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "efogkar", rows, ctx);
    return true;
}

} // namespace dax::casual

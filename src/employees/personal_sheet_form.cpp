#include "employees/personal_sheet_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/code_name.h"

namespace dax::employees {

namespace store = platform::store;
using forms::Value;

namespace {

std::string t(std::string_view s) {
    return text::trim(s);
}

std::string yes_no(bool b) {
    return b ? "I" : "N";
}

// The name of a stored code in its code table; the code itself when the table has no name for
// it, so that stored data never prints blank. No code (blank or 0) prints blank.
std::string name_or_code(store::Database& env, std::string_view table, std::string_view key,
                         std::string_view code) {
    if (t(code).empty() || t(code) == "0") return {};
    std::string name = setup::code_name(env, table, key);
    return name.empty() ? t(code) : name;
}

// The name of a firm's place code: the firm's row whose code, without its blanks, is the
// stored code (the paying place " 1" of a new firm is stored as "1" by the employee form); the
// code itself when the firm has no such row.
std::string firm_code_name(store::Database& env, std::string_view table, const std::string& firm,
                           std::string_view code) {
    if (text::is_blank(code)) return {};
    std::string name = setup::code_name(env, table, firm + std::string(code));
    if (!name.empty()) return name;
    store::Cursor c = env.cursor(table);
    c.set_order("kod");
    for (c.seek(firm); !c.eof() && c.str("cazon") == firm; c.skip())
        if (t(c.str("kod")) == t(code)) return text::trim_right(c.str("megn"));
    return t(code);
}

std::string str_n(Decimal n, int width) {
    return text::pad_left(n.round(0).str(0), static_cast<std::size_t>(width));
}

} // namespace

void create_sa(store::Database& env, std::string_view workstation) {
    using store::C;
    using store::D;
    using store::N;
    std::vector<store::FieldDef> f = {
        C("azon", 15), C("dnev", 32).cut(), C("lnev", 32).cut(), C("anev", 32).cut(),
        C("szhely", 20), D("szido"), C("taj", 9), C("adosz", 11), D("belep"),
        // hourly rates keep their fraction
        N("besber1", 10, 2), D("besdat1"), C("alkmin", 100), C("fogjel", 40), D("fogjeld"),
        C("berkod", 40), C("airsz", 4), C("ker", 5), C("avaros", 25).cut(), C("autca", 25).cut(),
        C("kozter", 20), C("hazszam", 11), C("epulet", 4), C("lepcso", 4), C("emelet", 2),
        C("ajto", 4), C("telefon", 30), C("email", 50), D("kilepdat"), C("kilepmod", 50),
        C("fh", 30), C("khely", 30), C("feorsz", 4), D("feordat"), C("beoszt", 50), C("apeho", 40),
        C("cskod", 30), N("hetiido", 2), D("meid"), C("nyszam", 10), D("emid"), C("emod", 50),
        C("liskod", 50), C("liskev", 4), C("szkkod1", 25), C("szkkod2", 25), C("szkkod3", 25),
        C("sztag", 1), C("rokkant", 1), C("bizt", 85), C("kell4", 1), C("munjark", 1),
        N("ado100", 2), N("eltart", 2), N("keltart", 2), C("eltart1", 80), C("eltart2", 80),
        C("eltart3", 80), C("eltart4", 80), C("eltart5", 80), C("levbank", 26),
        C("cegnev", 40).cut(), C("adoig", 11), C("torzs", 9).cut(), C("irsz", 4),
        C("varos", 20).cut(), C("utca", 25).cut(), C("adolev", 20), C("ezerny", 1), N("szdij", 5),
        N("hnyugdij", 7), C("mpnev", 40), D("mptol"), C("nevind", 30).cut(),
        // the photo's whole path, as the master record keeps it
        C("foto", schema::k_path_width)};
    env.create_work_table({app::work_table_name(workstation, "SA"),
                           std::move(f),
                           {{"azon", "azon"}, {"abc", "UPPER(dnev)+azon"}}});
}

void tkar(store::Database& env, std::string_view workstation, std::string_view cazon,
          std::string_view azon) {
    const std::string key = text::pad_right(azon, schema::k_azon_width);
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor f = env.cursor("fotorzs");
    f.set_order("azon");
    if (!f.seek_exact(key)) return;
    store::Cursor ts = env.cursor("tstb");
    ts.set_order("azon");
    const bool has_tstb = ts.seek_exact(key);
    store::Cursor tk = env.cursor("tkieg");
    const bool has_tkieg = go_latest(tk, key);
    store::Cursor tf = env.cursor("tfeor");
    const bool has_tfeor = go_latest(tf, key);
    store::Cursor ceg = env.cursor("ceg");
    ceg.set_order("cazon");
    const bool has_firm = ceg.seek_exact(firm);

    store::Cursor w = env.cursor(app::work_table_name(workstation, "SA"));
    store::Transaction tx(env);
    w.append_blank();
    w.replace("azon", key);
    w.replace("dnev",
              joined({t(f.str("titul")) + t(f.str("dnev")), f.str("dnev1"), f.str("dnev2")}));
    if (has_tstb) w.replace("lnev", joined({ts.str("lnev"), ts.str("lnev1"), ts.str("lnev2")}));
    w.replace("anev", joined({f.str("anev"), f.str("anev1"), f.str("anev2")}));
    for (const char* same :
         {"szhely", "taj", "adosz", "airsz", "ker", "avaros", "autca", "kozter", "hazszam",
          "epulet", "lepcso", "emelet", "ajto", "telefon", "email", "nevind", "foto"})
        w.replace(same, f.str(same));
    for (const char* same : {"szido", "belep", "besdat1", "kilepdat"})
        w.replace(same, f.date(same));
    w.replace("besber1", f.num("besber1"));
    w.replace("alkmin", name_or_code(env, "alkmin", f.str("alkmin"), f.str("alkmin")));
    w.replace("fogjel", name_or_code(env, "fogjel", f.str("fogjel1"), f.str("fogjel1")));
    w.replace("berkod", name_or_code(env, "berszkod", f.str("berkod1"), f.str("berkod1")));
    w.replace("kilepmod", name_or_code(env, "emod", f.str("kilepmod"), f.str("kilepmod")));
    w.replace("fh", firm_code_name(env, "fizhkod", firm, f.str("fh")));
    if (has_tfeor) {
        w.replace("khely", firm_code_name(env, "khelykod", firm, tf.str("khely")));
        w.replace("feorsz", tf.str("feorsz"));
        w.replace("feordat", tf.date("datum"));
        w.replace("beoszt", tf.str("beoszt"));
    }
    if (has_tstb) {
        // The citizenship by its code for the tax authority; without that, by the country code
        // the employee form keeps beside it.
        std::string citizenship = setup::code_name(env, "apeho", ts.str("allampe"));
        if (citizenship.empty()) citizenship = setup::code_name(env, "oepo", ts.str("allamp"));
        if (citizenship.empty())
            citizenship =
                t(text::is_blank(ts.str("allamp")) ? ts.str("allampe") : ts.str("allamp"));
        w.replace("apeho", citizenship);
        w.replace("cskod", name_or_code(env, "cskod", ts.str("cskod"), ts.str("cskod")));
        w.replace("meid", ts.date("meid"));
        w.replace("nyszam", ts.str("nyszam"));
        w.replace("emid", ts.date("emid"));
        w.replace("emod", name_or_code(env, "emod", ts.str("emod"), ts.str("emod")));
        w.replace("liskod", name_or_code(env, "liskod", ts.str("liskod"), ts.str("liskod")));
        if (!ts.num("liskevn").is_zero()) w.replace("liskev", str_n(ts.num("liskevn"), 4));
    }
    {
        // The first three rows of the older qualification list.
        store::Cursor sz = env.cursor("szakkep");
        sz.set_order("azon");
        int n = 0;
        for (sz.seek(key); !sz.eof() && n < 3 && sz.str("azon") == key; sz.skip(), ++n)
            w.replace("szkkod" + std::to_string(n + 1),
                      setup::code_name(env, "szkkod", sz.str("szkkod")) +
                          str_n(sz.num("szkev"), 5));
    }
    // Without a month record the flags read "N" and the texts take their form for other values.
    const int bizt = has_tkieg ? static_cast<int>(tk.num("bizt").int_part()) : 0;
    const int adolev = has_tkieg ? static_cast<int>(tk.num("adolev").int_part()) : 0;
    w.replace("sztag", yes_no(has_tkieg && tk.logical("sztag")));
    w.replace("rokkant", yes_no(has_tkieg && tk.logical("rokkant")));
    w.replace("kell4", yes_no(has_tkieg && tk.logical("kell4")));
    w.replace("munjark", yes_no(has_tkieg && tk.logical("munjark")));
    // A month record that has not set the insurance yet leaves the employee's insurance title
    // to speak ("1101 Munkaviszony").
    std::string insurance = bizt == 1   ? "Biztositott"
                            : bizt == 3 ? "Kieg.tevékenység"
                                        : "Nem biztositott";
    if (bizt == 0 && has_tstb && !text::is_blank(ts.str("oepjog"))) {
        const std::string title = setup::code_name(env, "oepb", ts.str("oepjog"));
        insurance = t(ts.str("oepjog")) + (title.empty() ? "" : " " + title);
    }
    w.replace("bizt", insurance);
    w.replace("adolev", std::string(adolev == 1   ? "Adójóv. jogosult"
                                    : adolev == 3 ? "Idegenként adózik"
                                                  : "Adójóv.nem jogosult"));
    if (has_tkieg) {
        for (const char* n : {"hetiido", "ado100", "eltart", "keltart", "szdij"})
            w.replace(n, tk.num(n));
    }
    {
        store::Cursor d = env.cursor("eltart");
        d.set_order("azon");
        int n = 0;
        for (d.seek(key); !d.eof() && n < 5 && d.str("azon") == key; d.skip(), ++n)
            w.replace("eltart" + std::to_string(n + 1),
                      "Adószám: " + d.str("adosz") + " " + t(d.str("csnev")) + " " +
                          t(d.str("utnev1")) + " " + t(d.str("szh")) + " " + d.date("szido").str() +
                          " " + t(d.str("acsnev")) + " " + d.str("aunev1"));
    }
    {
        // The account of the last transfer of the whole net pay, any month.
        store::Cursor lv = env.cursor("levonas");
        lv.set_order("azon");
        std::string bank;
        for (lv.seek(key); !lv.eof() && text::starts_with(lv.str("azon"), key); lv.skip())
            if (t(lv.str("kod")) == "99") bank = lv.str("levbank");
        // Without a transfer of the net pay, the account of the employee's own record.
        w.replace("levbank", text::is_blank(bank) ? f.str("bank") : bank);
    }
    if (has_firm) {
        w.replace("cegnev", ceg.str("nev"));
        w.replace("adoig", ceg.str("adoig"));
        w.replace("torzs", ceg.str("torzs"));
        w.replace("irsz", ceg.str("irsz"));
        w.replace("varos", ceg.str("varos"));
        w.replace("utca", joined({ceg.str("utca"), ceg.str("ktjell"), ceg.str("hazsz")}));
    }
    {
        store::Cursor m = env.cursor("mpd");
        m.set_order("azon");
        if (m.seek(key) && m.str("azon") == key) {
            w.replace("mptol", m.date("tol"));
            store::Cursor mp = env.cursor("mp");
            mp.set_order("mpaz");
            if (mp.seek_exact(m.str("mpaz"))) w.replace("mpnev", mp.str("nev"));
        }
    }
    tx.commit();
}

PersonalSheetForm::PersonalSheetForm(const forms::AppContext& app) : RangeForm(app) {}

forms::Form PersonalSheetForm::layout() const {
    return range_layout(k_form, "Személyi adatlap");
}

forms::BoxState PersonalSheetForm::state(const std::string& box) const {
    forms::BoxState st;
    if (box == "c_info") st.enabled = !printing_;
    return st;
}

void PersonalSheetForm::print(platform::prompt::Ui& ui) {
    if (!range_.check(ui) || range_.ordx().empty()) return;
    create_sa(env(), app().workstation);
    printing_ = true;
    const auto rows = range_.walk();
    store::Cursor f = env().cursor("fotorzs");
    long done = 0;
    for (std::int64_t rec : rows) {
        f.go(rec);
        ui.progress(t(f.str("dnev")) + " " + t(f.str("dnev1")), ++done,
                    static_cast<long>(rows.size()));
        tkar(env(), app().workstation, cazon(), f.str("azon"));
    }
    ui.progress("", 0, 0);
    printing_ = false;
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "SA");
    if (!work.ok) return;
    platform::report::CursorSource source(*work.table);
    forms::ReportContext ctx;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = t(cazon());
    ctx.cegnev = t(hvez().str("cegnev"));
    const std::string ho = evho();
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    forms::lst(ui, "tkar", source, ctx);
}

} // namespace dax::employees

#include "employees/registration_form.h"

#include "app/workstation.h"
#include "core/helpers.h"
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

store::TableDef nyt_def(const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    return {name,
            {C("cegnev", 40).cut(),
             C("irsz", 4),
             C("varos", 25).cut(),
             C("utca", 25).cut(),
             C("adoig", 11),
             C("dnev", 32).cut(),
             C("anev", 32).cut(),
             C("szhely", 20),
             D("szido"),
             C("taj", 10),
             C("adosz", 11),
             C("szigsz", 11),
             C("nevind", 30).cut(),
             C("rmez", 20),
             C("fogjelm", 20),
             C("khelym", 40),
             N("nytv", 6),
             D("datum"),
             D("kelt"),
             C("airsz", 4),
             C("avaros", 25).cut(),
             C("autca", 25).cut(),
             C("torzs", 9).cut(),
             C("foglsz", 30),
             C("munkisz", 30),
             C("feorsz", 4),
             C("beoszt", 50),
             C("bankszam", 30)},
            {{"rmez", "rmez"}}};
}

} // namespace

std::int64_t registration_number(store::Database& db, std::string_view cazon,
                                 std::string_view azon) {
    store::Transaction tx(db);
    store::Cursor ts = db.cursor("tstb");
    ts.set_order("azon");
    if (!ts.seek_exact(text::pad_right(azon, schema::k_azon_width))) return 0;
    const Decimal had = ts.num("nytv");
    if (!had.is_zero()) return had.int_part();
    // Raised in place: the statement takes the write lock before the value is read.
    const auto firm = db.sql_value("ceg", "cazon", std::string(cazon));
    const store::Selection of_firm("cazon = ?1", {firm});
    if (db.update("ceg", "nyszam = nyszam + 1", of_firm) == 0) return 0;
    const auto rows = db.select("ceg", "nyszam", of_firm);
    const std::int64_t n = rows.front().integer(0);
    ts.go(ts.recno());
    ts.replace("nytv", Decimal(static_cast<long long>(n)));
    tx.commit();
    return n;
}

std::string munkisz(int hetiido) {
    if (hetiido >= 36) return "napi 8 óra";
    return "heti" + text::pad_left(std::to_string(hetiido), 2);
}

long build_nytv(store::Database& env, std::string_view workstation, std::string_view cazon,
                const std::vector<std::int64_t>& recnos, bool by_name, platform::prompt::Ui& ui) {
    const std::string name = app::work_table_name(workstation, "NYT");
    env.create_work_table(nyt_def(name));
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    store::Cursor ceg = env.cursor("ceg");
    ceg.set_order("cazon");
    const bool has_firm = ceg.seek_exact(firm);
    store::Cursor w = env.cursor(name);
    store::Cursor f = env.cursor("fotorzs");
    long lines = 0;
    long done = 0;
    for (std::int64_t rec : recnos) {
        f.go(rec);
        const std::string azon = f.str("azon");
        ui.progress(text::trim_right(f.str("tnev")), ++done, static_cast<long>(recnos.size()));
        const std::int64_t number = registration_number(env, firm, azon);

        store::Cursor ts = env.cursor("tstb");
        ts.set_order("azon");
        const bool has_tstb = ts.seek_exact(azon);
        store::Cursor tk = env.cursor("tkieg");
        const bool has_tkieg = go_latest(tk, azon);
        store::Cursor tf = env.cursor("tfeor");
        const bool has_tfeor = go_latest(tf, azon);
        std::string khelym;
        if (has_tfeor) {
            khelym = t(tf.str("mvhely"));
            if (khelym.empty()) {
                store::Cursor kh = env.cursor("khelykod");
                kh.set_order("kod");
                if (kh.seek_exact(firm + tf.str("khely"))) khelym = t(kh.str("megn"));
            }
        }
        // The account of the last deduction, in month and code order, that has one or is the
        // transfer of the whole net pay.
        std::string bank;
        store::Cursor lv = env.cursor("levonas");
        lv.set_order("azon");
        for (lv.seek(azon); !lv.eof() && text::starts_with(lv.str("azon"), azon); lv.skip())
            if (!text::is_blank(lv.str("levbank")) || lv.num("levkod") == Decimal(991))
                bank = lv.str("levbank");
        const Date probaido = has_tstb ? ts.date("probaido") : Date();
        const Date mszerle = has_tstb ? ts.date("mszerle") : Date();

        store::Transaction tx(env);
        w.append_blank();
        if (has_firm) {
            w.replace("cegnev", ceg.str("nev"));
            w.replace("irsz", ceg.str("irsz"));
            w.replace("varos", ceg.str("varos"));
            w.replace("utca", joined({ceg.str("utca"), ceg.str("ktjell"), ceg.str("hazsz")}));
            w.replace("adoig", ceg.str("adoig"));
            w.replace("torzs", ceg.str("torzs"));
        }
        w.replace("dnev",
                  joined({t(f.str("titul")) + t(f.str("dnev")), f.str("dnev1"), f.str("dnev2")}));
        w.replace("anev", joined({f.str("anev"), f.str("anev1"), f.str("anev2")}));
        w.replace("szhely", f.str("szhely"));
        w.replace("szido", f.date("szido"));
        w.replace("taj", f.str("taj"));
        w.replace("adosz", f.str("adosz"));
        w.replace("szigsz", f.str("szigsz"));
        w.replace("nevind", f.str("nevind"));
        w.replace("rmez", by_name ? text::left(f.str("nevind"), 5) + azon : azon);
        w.replace("fogjelm", setup::code_name(env, "fogjel", f.str("fogjel1")));
        w.replace("khelym", khelym);
        w.replace("nytv", Decimal(static_cast<long long>(number)));
        w.replace("datum", f.date("belep"));
        w.replace("kelt", f.date("belep"));
        w.replace("airsz", f.str("airsz"));
        w.replace("avaros", f.str("avaros"));
        w.replace("autca", core::ut_ca({f.str("autca"), f.str("kozter"), f.str("hazszam"),
                                        f.str("epulet"), f.str("emelet"), f.str("ajto")}));
        w.replace("foglsz", std::string(!probaido.empty()  ? "próbaidő"
                                        : !mszerle.empty() ? "határozott"
                                                           : "határozatlan"));
        w.replace("munkisz",
                  munkisz(has_tkieg ? static_cast<int>(tk.num("hetiido").int_part()) : 0));
        if (has_tfeor) {
            w.replace("feorsz", tf.str("feorsz"));
            w.replace("beoszt", tf.str("beoszt"));
        }
        w.replace("bankszam", bank);
        tx.commit();
        ++lines;
    }
    ui.progress("", 0, 0);
    return lines;
}

RegistrationForm::RegistrationForm(const forms::AppContext& app) : RangeForm(app) {}

forms::Form RegistrationForm::layout() const {
    return range_layout(k_form, "Nyilvántartásba vétel");
}

void RegistrationForm::inform(platform::prompt::Ui& ui) {
    if (!range_.check(ui)) return;
    build_nytv(env(), app().workstation, cazon(), range_.walk(), range_.ordx() != "AZON", ui);
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "NYT");
    if (!work.ok) return;
    work.table->set_order("rmez");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx;
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = text::trim(cazon());
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = evho();
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    forms::lst(ui, "nytv", rows, ctx);
}

} // namespace dax::employees

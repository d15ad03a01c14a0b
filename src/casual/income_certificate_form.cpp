/*
 * Lets the user pick two bounds from a grid of workers, sums the periods of the workers between
 * them into one work table row per worker, and hands that table to the report. The bounds live in
 * the context row `hvez`, not in the form: grid_select and find write them through take_row, and
 * inform reads them back together with their kind. The chosen order ties the parts together, since
 * it selects the grid's index, the kind of the bounds and the print key `rmez1`. A change of order
 * therefore clears the bounds.
 */
#include "casual/income_certificate_form.h"

#include <map>

#include "app/workstation.h"
#include "casual/firm_periods.h"
#include "casual/list_range.h"
#include "core/codepage.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "schema/widths.h"

namespace dax::casual {

namespace store = platform::store;
using forms::Value;

namespace {

constexpr int k_name_width = 92;
constexpr int k_street_width = 100; // the seven parts of a worker's street, each in full

// Three parallel lists with one entry per value of `order_`, so an entry added to one needs its
// partner in the others. Orders 6 and 7 reuse the index and the kind of 3 and 4; their second
// place shows only in the print key `rmez1`.
const char* const k_orders[] = {"ABC",        "Azonositó",     "Fizetési hely", "Gyűjtőhely",
                                "Költségnem", "Fizh.+Gyüjtőh", "Gyüjtőh+Fizh"};
// The worker list's tag and the range's kind by order.
const char* const k_tags[] = {"dnev", "azon", "fh", "gyhely", "khely", "fh", "gyhely"};
const char* const k_kinds[] = {"DNEV", "AZON", "FH", "GYHE", "KHEL", "FH", "GYHE"};

// These names serve twice, as fields of `ceg` and as columns of the certificate table, so they
// must exist under the same name in both.
const char* const k_firm_address[] = {"irsz",   "varos",  "utca",   "ktjell", "hazsz",
                                      "epulet", "lepcso", "emelet", "ajto"};

// The firm's address keeps its names from `ceg`; the worker's parts that would collide with it
// carry a 1, as `hazsz` of the firm and `hazsz1` of the worker. Widths looked up in the source
// tables let those columns follow a change of the schema.
store::TableDef certificate_table(store::Database& env, const std::string& name) {
    using store::C;
    using store::D;
    using store::N;
    const store::TableDef& ceg = env.def("ceg");
    const store::TableDef& alkt = env.def("alkt");
    std::vector<store::FieldDef> f = {C("azon", schema::k_azon_width), C("rmez1", 50),
                                      C("cegnev", ceg.field("nev")->width), C("adoig", 11)};
    for (const char* a : k_firm_address)
        f.push_back(C(a, ceg.field(a)->width));
    f.push_back(C("tnev", k_name_width));
    f.push_back(C("adosz", 11));
    f.push_back(C("irsz1", 4));
    f.push_back(C("varos1", alkt.field("varos")->width));
    f.push_back(C("utca1", alkt.field("utca")->width));
    f.push_back(C("kozter", alkt.field("kozter")->width));
    for (const char* a : {"hazsz", "epulet", "lepcso", "emelet", "ajto"})
        f.push_back(C(std::string(a) + "1", alkt.field(a)->width));
    f.push_back(C("kozter1", k_street_width));
    f.push_back(N("kifiz", 12));
    f.push_back(D("tol"));
    f.push_back(D("ig"));
    f.push_back(N("lednap", 12, 2));
    f.push_back(N("szaknap", 12, 2));
    f.push_back(N("ktjegy", 12));
    f.push_back(D("datum"));
    return {name, std::move(f), {{"azon", "azon"}, {"rmez1", "rmez1"}}};
}

// The worker's field that the range's kind compares.
std::string key_field(const std::string& ordx) {
    if (ordx == "DNEV") return "nevind";
    if (ordx == "GYHE") return "gyhely";
    if (ordx == "KHEL") return "khely";
    if (ordx == "FH") return "fh";
    // AZON has no line of its own: it and an unknown or blank kind fall through to the worker's
    // key.
    return "azon";
}

// Name order is the one kind whose index in `alkt` is named differently from its field. The two
// must describe the same sequence, because inform seeks in the index but decides by the field when
// to stop.
std::string tag_of(const std::string& ordx) {
    if (ordx == "DNEV") return "dnev";
    return key_field(ordx);
}

} // namespace

IncomeCertificateForm::IncomeCertificateForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form IncomeCertificateForm::layout() const {
    using forms::GridColumn;
    forms::Page p;
    p.add(forms::Grid{k_workers,
                      {GridColumn{"fh", "Fizetési hely", 7}, GridColumn{"gyhely", "Gyűjtőhely", 7},
                       GridColumn{"khely", "Költségnem", 8}, GridColumn{"tnev", "Dolgozó neve", 30},
                       GridColumn{"azon", "Azonositó", 15}}})
        .add(forms::OptionGroup("rend", ""))
        .column_break()
        .add(forms::TextBox("tol", "Tól", 20).readonly())
        .add(forms::TextBox("ig", "Ig", 20).readonly())
        .add(forms::DateBox("datum", "Dátum"))
        .add(forms::ComboBox("forma", "Forma", 12))
        .add(forms::Label("haladas", ""));
    return forms::Form(k_form, k_caption)
        .with_rights(k_right)
        .with_context()
        .page(std::move(p))
        .with_buttons({forms::Button::of("c_keres"), forms::Button::of("c_megs"),
                       forms::Button::of("c_info"), forms::Button::of("c_exit")});
}

// Bounds left in the context row by another list are wiped first, because their kind need not fit
// order 1. The order must be set before load_workers, which picks its index by it.
bool IncomeCertificateForm::start(platform::prompt::Ui&) {
    clear_range(hvez());
    env().create_work_table(
        certificate_table(env(), app::work_table_name(app().workstation, "EA")));
    datum_ = Date::today();
    order_ = 1;
    load_workers();
    return true;
}

// Fills the grid with the firm's workers in the sequence of the chosen index and puts the current
// row back to the first one, or to -1 when the firm has no worker.
void IncomeCertificateForm::load_workers() {
    rows_.clear();
    const std::string firm = cazon();
    store::Cursor a = env().cursor("alkt");
    a.read_fields({"azon", "tnev", "fh", "gyhely", "khely", "nevind", "szido"});
    a.set_order(k_tags[order_ - 1]);
    // A worker's key begins with the key of the firm, so the prefix keeps other firms' workers out
    // whichever index is in use.
    a.set_filter([firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    for (a.go_top(); !a.eof(); a.skip())
        rows_.push_back({a.recno(), a.str("azon"), text::trim(a.str("tnev")), a.str("fh"),
                         a.str("gyhely"), a.str("khely"), a.str("nevind"), a.date("szido")});
    row_ = rows_.empty() ? -1 : 0;
}

// Turns a grid row into a bound by taking the field that belongs to the current order: with order
// 4 a worker whose `gyhely` is 02 gives the bound 02 of kind GYHE. The birth date goes along only
// in name order, where it separates namesakes; the other kinds store a blank date. A row number
// outside the grid does nothing.
void IncomeCertificateForm::take_row(int row, bool keep_full) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const Row& r = rows_[static_cast<std::size_t>(row)];
    const std::string kind = k_kinds[order_ - 1];
    const std::string f = key_field(kind);
    const std::string v = f == "nevind"   ? r.nevind
                          : f == "gyhely" ? r.gyhely
                          : f == "khely"  ? r.khely
                          : f == "fh"     ? r.fh
                                          : r.azon;
    take_bound(hvez(), text::trim_right(v), kind, kind == "DNEV" ? r.szido : Date(), keep_full);
}

// The picked record is matched to the grid by record number, since a name need not be unique.
// Without a pick, or when the picked record is not in the grid, the current row and the bounds
// stay as they are.
void IncomeCertificateForm::find(platform::prompt::Ui& ui) {
    const auto picker = find_casual_worker(env(), cazon(), finder_, ui);
    if (!picker) return;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[static_cast<std::size_t>(i)].recno == picker->recno()) {
            row_ = i;
            take_row(i, true);
            return;
        }
}

// Walks `alkt` from bound to bound with an inner walk over each worker's periods in `eber`, then
// prints the result. Who is selected depends on the kind stored with the bounds, while the
// sequence of printing follows `order_`.
void IncomeCertificateForm::inform(platform::prompt::Ui& ui) {
    if (running_) return;
    const std::string name = app::work_table_name(app().workstation, "EA");
    // The rows below are only appended, so each run starts with a new table and a zero count, even
    // when the range is then refused.
    env().create_work_table(certificate_table(env(), name));
    built_ = 0;
    const ListRange r = read_range(hvez());
    if (const std::string e = range_errors(r, k_no_range); !e.empty()) {
        ui.message("HIBA", e);
        return;
    }
    // From here until the rows are committed, state() keeps `c_info` disabled and a second call
    // returns at once.
    running_ = true;
    const std::string field = key_field(r.ordx);
    const bool by_place = r.ordx == "FH" || r.ordx == "GYHE" || r.ordx == "KHEL";
    // Bounds and keys are both put in capitals, so the test that ends the walk does not depend on
    // the case of the letters.
    const std::string lo = text::upper(r.tol), hi = text::upper(r.ig);
    const std::string firm = cazon();
    const FirmLine firm_l = firm_line(env(), firm);
    // Stays empty when the firm has no row in `ceg`; the certificates are then still written, with
    // the firm's address columns left unset.
    std::map<std::string, std::string> firm_address;
    {
        store::Cursor ceg = env().cursor("ceg");
        ceg.set_order("cazon");
        if (ceg.seek_exact(firm))
            for (const char* a : k_firm_address)
                firm_address[a] = ceg.str(a);
    }
    const auto workers = firm_workers(env(), firm);
    {
        store::Transaction tx(env());
        store::Cursor out = env().cursor(name);
        store::Cursor a = env().cursor("alkt");
        a.set_order(tag_of(r.ordx));
        store::Cursor e = env().cursor("eber");
        e.set_order("azon");
        // From the first worker whose key begins with the lower bound, while the key, cut to
        // the upper bound's length, is not above it.
        for (a.seek(lo); !a.eof(); a.skip()) {
            const std::string key = text::upper(text::trim_right(a.str(field)));
            // With the upper bound KOV the key KOVACS is cut to KOV and stays in, while KOZMA
            // gives KOZ and ends the walk. Ending it here relies on the index sorting by this same
            // field.
            if (core::compare_cp1250(text::left(key, text::width(hi)), hi) > 0) break;
            // In an order by name or place the firms can lie mixed in the index, so a worker of
            // another firm is passed over and does not end the walk.
            if (!text::starts_with(a.str("azon"), firm)) continue;
            // The personal data of the certificate come from this map, so a worker without an
            // entry gets no certificate.
            auto wk = workers.find(a.str("azon"));
            if (wk == workers.end()) continue;
            const CasualWorker& w = wk->second;
            progress_ = text::trim(a.str("dnev")) + " " + text::trim(a.str("dnev1"));
            ui.progress(progress_, 0, 0);
            // Both bounds then stand for one person, so a namesake with another birth date is left
            // out.
            if (r.one_namesake() && w.szido != r.wd1) continue;
            std::map<std::string, Value> v;
            Decimal kifiz, lednap, szaknap, ktjegy;
            Date tol, ig;
            // Days count as qualified when `kozepfok` is set or `feorsz` does not begin with 9:
            // without the mark, 9231 adds nothing to `szaknap`, while 5132 adds all the days.
            // Leading blanks are cut off first so that they cannot hide the 9.
            const bool qualified = w.kozepfok || text::left(text::trim_left(w.feorsz), 1) != "9";
            const std::string own = field == "fh"       ? w.fh
                                    : field == "gyhely" ? w.gyhely
                                    : field == "khely"  ? w.khely
                                                        : std::string();
            for (e.seek(w.azon); !e.eof() && e.str("azon") == w.azon; e.skip()) {
                // In a range by place, work done at another place than the one on the worker's
                // record stays out of the sums, so such a certificate can show less than one made
                // by name.
                if (by_place && e.str(field) != own) continue;
                const Date t = e.date("tol"), i = e.date("ig");
                // An empty row means that no period has counted so far. The fixed columns are
                // filled once, from the first period that counts, and a row still empty after the
                // loop yields no certificate.
                if (v.empty()) {
                    const std::string n = text::left(text::pad_right(w.nevind, 5), 5);
                    const std::string b = w.szido.empty() ? std::string() : w.szido.str();
                    const std::string tail = n + text::trim_right(w.azon) + b;
                    const std::string fh = e.str("fh"), gy = e.str("gyhely");
                    // Sorts the printout. It tests `order_` and not the kind of the bounds, since
                    // orders 3 and 6 share the kind FH. In order 6, `fh` 01 and `gyhely` 02 with
                    // the name key KOVACS and the worker's key 0010007 begin 01;02 KOVAC0010007,
                    // followed by the birth date. The name part is padded to five characters, so a
                    // shorter name does not shift the key behind it.
                    const std::string rmez1 = order_ == 1   ? tail
                                              : order_ == 2 ? text::trim_right(w.azon) + " " + b
                                              : order_ == 3 ? fh + " " + tail
                                              : order_ == 4 ? gy + " " + tail
                                              : order_ == 5 ? e.str("khely") + " " + tail
                                              : order_ == 6 ? fh + ";" + gy + " " + tail
                                                            : gy + ";" + fh + " " + tail;
                    v = {{"azon", w.azon},       {"rmez1", rmez1},
                         {"cegnev", firm_l.nev}, {"adoig", firm_l.adoig},
                         {"tnev", w.tnev},       {"adosz", w.adosz},
                         {"irsz1", w.irsz},      {"varos1", w.varos},
                         {"utca1", w.utca},      {"kozter", w.kozter},
                         {"hazsz1", w.hazsz},    {"epulet1", w.epulet},
                         {"lepcso1", w.lepcso},  {"emelet1", w.emelet},
                         {"ajto1", w.ajto},      {"kozter1", street_line(w)},
                         {"datum", datum_}};
                    for (const auto& [f, val] : firm_address)
                        v[f] = val;
                    tol = t;
                }
                // The income received is the gross however it was paid: what was kept back of
                // it (tax, contributions, a garnishment) was paid on the worker's behalf.
                kifiz += e.num("oszjar");
                if (qualified) szaknap += e.num("lednap");
                lednap += e.num("lednap");
                ktjegy += e.num("ktjegy");
                // Keeps the earliest start and the latest end whatever the sequence of the
                // periods; a blank date does not replace one already found. Periods from 10 to 12
                // April and from 3 to 5 May give 10 April to 5 May.
                if (!t.empty() && (tol.empty() || t < tol)) tol = t;
                if (!i.empty() && (ig.empty() || i > ig)) ig = i;
            }
            if (v.empty()) continue;
            v["kifiz"] = kifiz;
            v["lednap"] = lednap;
            v["szaknap"] = szaknap;
            v["ktjegy"] = ktjegy;
            v["tol"] = tol;
            v["ig"] = ig;
            out.append(v);
            ++built_;
        }
        tx.commit();
    }
    running_ = false;
    progress_.clear();
    ui.progress("", 0, 0);
    store::Cursor table = env().cursor(name);
    // The walk appended the rows in the sequence of its own index, which knows nothing of a second
    // place; this index brings them into the order chosen.
    table.set_order("rmez1");
    table.go_top();
    forms::ReportContext ctx = month_report_context();
    // The form keeps ownership of the host; the context gets a bare pointer, null when no host was
    // set.
    ctx.host = host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.period = std::to_string(context_year(hvez(), app().fo_aktev));
    platform::report::CursorSource rows(table);
    forms::lst(ui, layout_ == "2" ? "efogib" : "efogi", rows, ctx);
}

// The bounds are read from the context row on each call, so a pick shows without a copy being kept
// in the form.
Value IncomeCertificateForm::value(const std::string& box) const {
    if (box == "rend") return std::to_string(order_);
    if (box == "tol") return read_range(hvez()).tol;
    if (box == "ig") return read_range(hvez()).ig;
    if (box == "datum") return datum_;
    if (box == "forma") return layout_;
    if (box == "haladas") return progress_;
    return std::string();
}

bool IncomeCertificateForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box == "rend") {
        // Input that is no number becomes 0 and is refused with everything else outside 1 to 7,
        // which would index past the ends of the order lists.
        const int o = static_cast<int>(forms::number_of(v).value_or(Decimal(0)).int_part());
        if (o < 1 || o > 7) return false;
        order_ = o;
        // The old bounds go with the old order: a bound picked as a name would otherwise stand
        // beside one picked as a place code.
        clear_range(hvez());
        load_workers();
        return true;
    }
    if (box == "datum") {
        datum_ = forms::date_of(v);
        return true;
    }
    if (box == "forma") {
        const std::string l = forms::text_of(v);
        if (l != "1" && l != "2") return false;
        layout_ = l;
        return true;
    }
    return false;
}

forms::BoxState IncomeCertificateForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "tol" || box == "ig") s.read_only = true;
    if (box == "c_info") s.enabled = !running_;
    return s;
}

std::vector<forms::Choice> IncomeCertificateForm::choices(const std::string& box) const {
    // The texts must stand in the sequence of the order numbers, because edit takes the number and
    // not the text.
    if (box == "rend")
        return forms::numbered({k_orders[0], k_orders[1], k_orders[2], k_orders[3], k_orders[4],
                                k_orders[5], k_orders[6]});
    if (box == "forma") return forms::numbered({"Normál", "Boritékos"});
    return {};
}

int IncomeCertificateForm::grid_rows(const std::string& grid) const {
    return grid == k_workers ? static_cast<int>(rows_.size()) : 0;
}

Value IncomeCertificateForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    if (grid != k_workers || row < 0 || row >= static_cast<int>(rows_.size())) return std::string();
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (column == "fh") return r.fh;
    if (column == "gyhely") return r.gyhely;
    if (column == "khely") return r.khely;
    if (column == "tnev") return r.tnev;
    if (column == "azon") return r.azon;
    return std::string();
}

int IncomeCertificateForm::grid_current(const std::string& grid) const {
    return grid == k_workers ? row_ : -1;
}

void IncomeCertificateForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid != k_workers || row < 0 || row >= static_cast<int>(rows_.size())) return;
    row_ = row;
    // Unlike the finder, a click on a worker when the range is full starts a new range.
    take_row(row, false);
}

void IncomeCertificateForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info")
        inform(ui);
    else if (button == "c_keres")
        find(ui);
    else if (button == "c_megs")
        clear_range(hvez());
    else
        WorkingForm::press(button, ui);
}

} // namespace dax::casual

#include "returns/vocational_contribution_form.h"

#include <span>

#include "app/workstation.h"
#include "core/text.h"
#include "core/thousands.h"
#include "engine/employer_charges.h"
#include "platform/store/table_def.h"
#include "returns/firm_pay_records.h"
#include "returns/work_list_print.h"

namespace dax::returns {

namespace store = platform::store;
using engine::RecordValues;
using forms::BoxKind;
using forms::GridColumn;

namespace {

constexpr std::size_t k_azon = 15;

GridColumn col(std::string name, std::string heading, int width, BoxKind kind = BoxKind::Text) {
    GridColumn c;
    c.name = std::move(name);
    c.heading = std::move(heading);
    c.width = width;
    c.kind = kind;
    return c;
}

const char* quarter_digit(int month) {
    static const char* k_digits[] = {"1", "2", "3", "4"};
    return k_digits[(month - 1) / 3];
}

} // namespace

VocationalYear vocational_year(const std::array<Decimal, 12>& bases, int m,
                               std::string_view adoig) {
    VocationalYear y;
    y.lines = {{"000051", "APEH szk.hj.alap MV   ", {}, {}},
               {"000052", "APEH szk.hj.alap CÉGES  ", {}, {}},
               {"000060", "APEH szak.hj.alap MV+CÉGES ", {}, {}},
               {"000065", "APEH szak.hj MV+CÉGES ", {}, {}}};
    // No firm-level base is collected: line 000052 stays 0 and the total is the employees'.
    for (int i = 0; i < m; ++i) {
        y.lines[0].ft[i] = bases[i];
        y.lines[2].ft[i] = bases[i];
        y.lines[3].ft[i] = (bases[i] * Decimal::parse("0.015")).round();
    }
    for (auto& line : y.lines) {
        const auto eft = core::monthly_thousands(std::span<const Decimal>(line.ft.data(), m));
        for (int i = 0; i < m; ++i)
            line.eft[i] = eft[i];
    }
    VocationalSummaryRow year_total;
    year_total.ne = "m*";
    auto add_to = [](VocationalSummaryRow& t, const VocationalSummaryRow& r) {
        t.a_m += r.a_m;
        t.a_c += r.a_c;
        t.a_s += r.a_s;
        t.a_se += r.a_se;
        t.ft += r.ft;
        t.eft += r.eft;
    };
    std::array<Decimal, 4> quarter_eft{};
    for (int q = 0; q < 4 && q * 3 < m; ++q) {
        VocationalSummaryRow total;
        total.ne = std::string(quarter_digit(q * 3 + 1)) + "*";
        for (int i = q * 3; i < q * 3 + 3 && i < m; ++i) {
            VocationalSummaryRow r;
            r.ne = std::string(quarter_digit(i + 1)) + " ";
            r.ho = text::two_digits(i + 1);
            r.a_m = y.lines[0].ft[i];
            r.a_c = y.lines[1].ft[i];
            r.a_s = y.lines[2].ft[i];
            r.a_se = y.lines[2].eft[i];
            r.ft = y.lines[3].ft[i];
            r.eft = y.lines[3].eft[i];
            add_to(total, r);
            y.summary.push_back(r);
        }
        quarter_eft[q] = total.eft;
        add_to(year_total, total);
        y.summary.push_back(total);
    }
    if (m > 0) y.summary.push_back(year_total);
    // A firm whose tax number has "3" as ninth character owes only the fourth quarter's.
    const bool fourth_only = adoig.size() >= 9 && adoig[8] == '3';
    y.keft = fourth_only ? quarter_eft[3] : quarter_eft[2] + quarter_eft[3];
    for (auto& r : y.summary) {
        const bool marked = r.ne == "4*" || (!fourth_only && r.ne == "3*");
        if (marked) r.jel = "*";
        r.keft = y.keft;
    }
    return y;
}

VocationalContributionForm::VocationalContributionForm(const forms::AppContext& app)
    : WorkingForm(app) {}

std::string VocationalContributionForm::summary_table_name() const {
    return app::work_table_name(app().workstation, "UTA");
}

forms::Form VocationalContributionForm::layout() const {
    forms::Page collect("Gyűjtés");
    collect.add(forms::TextBox("elso", "Első hónap", 2).readonly());
    collect.add(forms::SpinBox("honap", "Hónap", 0, 12));
    collect.add(forms::Label("progress", ""));
    collect.add(forms::Button::own("c_ok", "Ok"));
    collect.add(forms::Button::own("c_lista", "Lista"));
    forms::Page summary("Összesitő és lista");
    summary.add(forms::Grid{"uta",
                            {col("ne", "Ne", 2), col("ho", "Hó", 2), col("a_m", "Alap-MV", 12),
                             col("a_c", "Alap-Céges", 12), col("a_s", "Alap-Össz", 12),
                             col("a_se", "Alp-össz.Eft", 10), col("ft", "Szk.hj:Ft", 12),
                             col("eft", "Szk.hj.Eft", 10)}});
    return forms::Form(k_form, "Szakképzési hozzájárulás 2012")
        .with_context()
        .page(std::move(collect))
        .page(std::move(summary))
        .with_buttons({forms::Button::of("c_exit")});
}

bool VocationalContributionForm::start(platform::prompt::Ui&) {
    const std::string year = text::left(evho(), 4);
    const std::string firm = cazon();
    store::Cursor b = env().cursor("ber");
    b.set_order("azon");
    for (b.seek(firm); !b.eof() && text::starts_with(b.str("azon"), firm); b.skip()) {
        const std::string azon = b.str("azon");
        if (azon.size() < k_azon + 6 || azon.substr(k_azon, 4) != year) continue;
        const int m = std::atoi(azon.substr(k_azon + 4, 2).c_str());
        if (m < 1 || m > 12) continue;
        if (first_ == 0 || m < first_) first_ = m;
        last_ = std::max(last_, m);
    }
    month_ = last_;
    const Date t = today();
    if (!t.empty() && t.month() >= first_ && t.month() <= last_) month_ = t.month();
    if (!t.empty() && t.month() == 1) {
        // In January the year before is closed: the whole year, and nothing to choose.
        month_ = 12;
        fixed_ = true;
    }
    return true;
}

forms::Value VocationalContributionForm::value(const std::string& box) const {
    if (box == "elso") return std::to_string(first_);
    if (box == "honap") return Decimal(month_);
    if (box == "progress") return progress_;
    return std::string();
}

bool VocationalContributionForm::edit(const std::string& box, const forms::Value& v,
                                      platform::prompt::Ui&) {
    if (box != "honap" || fixed_) return false;
    const auto* n = std::get_if<Decimal>(&v);
    if (!n) return false;
    const int m = static_cast<int>(n->int_part());
    if (m < first_ || m > last_) return false;
    month_ = m;
    return true;
}

std::optional<forms::SpinBounds>
VocationalContributionForm::spin_bounds(const std::string& box) const {
    if (box != "honap") return std::nullopt;
    if (fixed_) return forms::SpinBounds{12, 12};
    return forms::SpinBounds{first_, last_};
}

forms::BoxState VocationalContributionForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "honap") s.enabled = !fixed_;
    if (box == "c_ok") s.enabled = !done_;
    if (box == "c_lista") s.visible = done_;
    return s;
}

int VocationalContributionForm::grid_rows(const std::string& grid) const {
    return grid == "uta" ? static_cast<int>(year_.summary.size()) : 0;
}

forms::Value VocationalContributionForm::grid_value(const std::string& grid, int row,
                                                    const std::string& column) const {
    if (grid != "uta" || row < 0 || row >= grid_rows(grid)) return std::string();
    const auto& r = year_.summary[row];
    if (column == "ne") return r.ne;
    if (column == "ho") return r.ho;
    if (column == "a_m") return r.a_m;
    if (column == "a_c") return r.a_c;
    if (column == "a_s") return r.a_s;
    if (column == "a_se") return r.a_se;
    if (column == "ft") return r.ft;
    if (column == "eft") return r.eft;
    return std::string();
}

void VocationalContributionForm::page_changed(int page, platform::prompt::Ui&) {
    // Nothing to show before a run: back to the collection.
    page_ = page == k_summary_page && year_.summary.empty() ? k_collect_page : page;
}

void VocationalContributionForm::collect() {
    const RecordValues ceg = RecordValues::seek(env(), "ceg", "cazon", cazon());
    store::Cursor k = env().cursor("kkonst");
    k.go_top();
    const RecordValues kkonst = RecordValues::read(k);
    std::array<Decimal, 12> bases{};
    {
        store::ReadingRun reading(env());
        pay_records(env(), cazon(), text::left(evho(), 4), 1, month_, [&](const PayRecord& r) {
            const auto in =
                engine::vocational_inputs(r.ber, ceg, r.fotorzs, r.tkieg, kkonst, Date());
            bases[r.month - 1] += engine::fxmunal(2, in);
        });
    }
    year_ = vocational_year(bases, month_, ceg.str("adoig"));

    store::TableDef def{summary_table_name(),
                        {store::C("ne", 2), store::C("ho", 2), store::N("a_m", 12),
                         store::N("a_c", 12), store::N("a_s", 12), store::N("a_se", 12),
                         store::N("ft", 12), store::N("eft", 12), store::C("jel", 1),
                         store::C("cegnev", 40).cut(), store::C("adoig", 11), store::C("bank", 26),
                         store::N("keft", 12)},
                        {{"ne", "ne+ho"}}};
    env().create_work_table(def);
    store::Cursor uta = env().cursor(def.name);
    store::Transaction tx(env());
    for (const auto& r : year_.summary)
        uta.append({{"ne", r.ne},
                    {"ho", r.ho},
                    {"a_m", r.a_m},
                    {"a_c", r.a_c},
                    {"a_s", r.a_s},
                    {"a_se", r.a_se},
                    {"ft", r.ft},
                    {"eft", r.eft},
                    {"jel", r.jel},
                    {"cegnev", text::left(ceg.str("nev"), 40)},
                    {"adoig", text::left(ceg.str("adoig"), 11)},
                    {"bank", text::left(ceg.str("bank"), 26)},
                    {"keft", r.keft}});
    tx.commit();
    progress_ = "* OK *";
    done_ = true;
}

void VocationalContributionForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_ok") {
        if (!done_) collect();
        return;
    }
    if (button == "c_lista") {
        forms::ReportContext ctx = month_report_context();
        ctx.host = host_.get();
        ctx.reports_dir = reports_dir_;
        print_work_list(env(), app(), ui, "UTA", "ne", "szks10", ctx);
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::returns

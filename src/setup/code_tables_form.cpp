#include "setup/code_tables_form.h"

#include <algorithm>

#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "forms/navigation.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/sheet/cell.h"
#include "platform/store/errors.h"
#include "setup/codes_import.h"
#include "setup/codes_posting.h"
#include "setup/codes_usage.h"

namespace dax::setup {

namespace store = platform::store;
using forms::Choice;
using forms::GridColumn;
using forms::Value;

// What the form knows of each table: its page, order, code-box masks ("~" keeps the box's mask
// of its previous use, "" refuses the action), numeric codes, list title and kind.
struct CodeTablesForm::TableLayout {
    const char* table;
    int page;
    const char* order;
    const char* entry_mask;
    const char* search_mask;
    int numeric; // width of a numeric code, 0 for a text code
    const char* title;
    bool per_firm;
    std::vector<std::string> unique;
};

namespace {

using forms::text_of;

constexpr const char* k_prev = "~";
constexpr const char* k_used_title = "NEM TÖRÖLHETŐ";
constexpr int k_max_berkod = 350;

const std::vector<CodeTablesForm::TableLayout>& table_layouts() {
    using K = CodeTablesForm;
    static const std::vector<K::TableLayout> s = {
        {"berkod", K::k_berkod, "kod", "999", "999", 3, "Kifizetési jogcimek", false, {"kod"}},
        {"khelykod",
         K::k_khelykod,
         "",
         "!!!!!!!",
         "!!!!!!!",
         0,
         "Költséghelyek",
         true,
         {"cazon", "kod"}},
        {"gyhely",
         K::k_gyhely,
         "",
         "!!!!!!",
         "!!!!!!",
         0,
         "Gyűjtőhely kódok",
         true,
         {"cazon", "kod"}},
        {"fizhkod",
         K::k_fizhkod,
         "kod",
         "!!!!!!",
         "!!!!!!",
         0,
         "Fizetési helyek",
         true,
         {"cazon", "kod"}},
        {"levkod", K::k_levkod, "kod", "99", "99", 2, "Levonás kódok", false, {"kod"}},
        {"berszkod", K::k_berszkod, "", "99", "99", 2, "Számfejtés módja", false, {"kod"}},
        {"fogjel", K::k_fogjel, "", "!", "!", 0, "Foglalkoztatás jellege", false, {"kod"}},
        {"cskod", K::k_cskod, "", "!", "!", 0, "Családi állapot", false, {"kod"}},
        {"emod", K::k_emod, "", "!", "!", 0, "Kilépés módja", false, {"kod"}},
        {"liskod", K::k_liskod, "", "", "!!", 0, "Iskolai végzettség", false, {}},
        {"szkkod", K::k_szkkod, "", "!!!!!", "!!!!!", 0, "Szakmai végzettség", false, {"kod"}},
        {"tvok", K::k_tvok, "kod", "!!", k_prev, 0, "Távollét oka", false, {"kod"}},
        {"feor", K::k_feor, "kod", "!!!!!!", "!!!!!!", 0, "FEOR számok", false, {"kod"}},
        {"oepb", K::k_t1041, "", "", k_prev, 0, "Biztositási jogviszony", false, {}},
        {"oepe", K::k_t1041, "", "", k_prev, 0, "Egészségügyi ellátás", false, {}},
        {"oepo", K::k_t1041, "", "", k_prev, 0, "OEP Ország kódok", false, {}},
        {"oepm", K::k_t1041, "", "", k_prev, 0, "OEP Megye kódok", false, {}},
        {"oepir", K::k_t1041, "megn", "", k_prev, 0, "Irányitó számok", false, {}},
        {"apeho", K::k_apeho, "", k_prev, k_prev, 0, "APEH ország kódok", false, {"kod"}},
        {"tukor",
         K::k_tukor,
         "fk",
         "!!!!!!!!",
         "!!!!!!!!",
         0,
         "SZÁMLAREND",
         false,
         {"cazon", "fk"}},
        {"eutal", K::k_eutal, "kod", "!!!", k_prev, 0, "Egyéb utalandók", false, {}},
        {"kister", K::k_kister, "", "!!!!", "!!!!", 0, "Kistérségek", false, {"kod"}},
        // The posting rules that follow the pay-item and deduction codes.
        {"fldjog", -1, "kod", "", "", 0, "", false, {"cazon", "kod"}},
        {"fldlev", -1, "kod", "", "", 0, "", false, {"cazon", "kod"}},
    };
    return s;
}

const std::vector<std::string>& t1041_tables() {
    static const std::vector<std::string> t = {"oepb", "oepe", "oepo", "oepm", "oepir"};
    return t;
}

// The captions of the five lists of page 14, in the order of the options.
const std::vector<std::string>& t1041_captions() {
    static const std::vector<std::string> c = {"Biztositási jogviszony", "Egészségügyi ellátás",
                                               "Ország kódok", "Megye kódoik", "Irányitó számok"};
    return c;
}

const std::vector<std::string>& day_categories() {
    static const std::vector<std::string> c = {
        "Betegnap (táppénzes napok)",
        "Betegszabadság (munkáltató által fizetett)",
        "Szabadság",
        "Tanulmányi szabadság",
        "Egyéb törvényes fizetett távollét (átlagbérrel elszámolva)",
        "Egyéb törvényes távollét (távolléti díjjal elszámolva)",
        "Egyéb törvényes NEM fizetett távollét",
        "Igazolatlan hiányzás"};
    return c;
}

// The address fields that the cut and paste of pages 3 and 4 carry (not the building).
const std::array<const char*, 9>& carried_address() {
    static const std::array<const char*, 9> f = {"irsz",  "varos",  "utca",   "kozter", "ker",
                                                 "hazsz", "lepcso", "emelet", "ajto"};
    return f;
}

struct AddressBox {
    const char* field;
    const char* caption;
};
const std::vector<AddressBox>& address_boxes() {
    static const std::vector<AddressBox> b = {
        {"irsz", "Irányitó szám"},    {"varos", "Helységnév"},
        {"utca", "Közterület neve "}, {"kozter", "Közter. jellege"},
        {"ker", "Kerület"},           {"hazsz", "Házszám"},
        {"epulet", "Épület"},         {"lepcso", "Lépcsőház"},
        {"emelet", "Emelet"},         {"ajto", "Ajtó"}};
    return b;
}

// The code box's mask on what was typed: "!" a character in upper case, "9" a digit.
std::string apply_mask(const std::string& mask, const std::string& typed) {
    if (!mask.empty() && mask.find_first_not_of('9') == std::string::npos) {
        const Decimal n = forms::leading_number(typed);
        return n.is_zero() ? "0" : text::left(std::to_string(n.int_part()), mask.size());
    }
    return text::left(text::upper(typed), mask.empty() ? 8 : text::width(mask));
}

long code_number(const std::string& kod) {
    return static_cast<long>(forms::leading_number(kod).int_part());
}

bool is_oep(const std::string& table) {
    return text::starts_with(table, "oep");
}

std::string code_field(const std::string& table) {
    return table == "tukor" ? "fk" : "kod";
}

// The box names of the code box, one per page ("k_kertxt1" .. "k_kertxt18").
std::string box_name(int page) {
    return "k_kertxt" + std::to_string(page + 1);
}

std::string address_box(const std::string& table, const char* field) {
    return std::string(table == "gyhely" ? "gy_" : "fh_") + field;
}

const char* const k_tv_prefix = "tv_";

std::string refusal_text(const forms::RowBuffer::Outcome& out);

} // namespace

const CodeTablesForm::TableLayout& CodeTablesForm::table_layout(const std::string& table) {
    for (const auto& s : table_layouts())
        if (table == s.table) return s;
    throw std::logic_error("kodkr: no table " + table);
}

const CodeTablesForm::TableLayout* CodeTablesForm::layout_of_page(int page) {
    for (const auto& s : table_layouts())
        if (s.page == page) return &s;
    return nullptr;
}

CodeTablesForm::CodeTablesForm(const forms::AppContext& app) : WorkingForm(app, false) {}
CodeTablesForm::~CodeTablesForm() = default;

void CodeTablesForm::set_fringe_benefits(PickFringeBenefits pick,
                                         FringeBenefitPropagation propagate) {
    pick_fringe_ = std::move(pick);
    propagate_fringe_ = std::move(propagate);
}

void CodeTablesForm::set_priorities(std::function<void(platform::prompt::Ui&)> open) {
    priorities_ = std::move(open);
}

void CodeTablesForm::set_report_host(std::unique_ptr<forms::LstHost> host) {
    report_host_ = std::move(host);
}

// ---------------------------------------------------------------- layout

forms::Form CodeTablesForm::layout() const {
    using forms::Box;
    using forms::BoxKind;
    using forms::Button;
    using forms::CheckBox;
    using forms::ComboBox;
    using forms::Grid;
    using forms::Label;
    using forms::Page;
    using forms::TextBox;
    auto col = [](std::string name, std::string heading, int width, bool editable,
                  BoxKind kind = BoxKind::Text, int decimals = 0) {
        return GridColumn{std::move(name), std::move(heading), width, kind, decimals, editable};
    };
    auto code_box = [](int page) { return TextBox(box_name(page), "Kód", 8); };
    auto simple = [&](int page, const char* caption, const char* table, bool code_editable,
                      bool name_editable, int code_width = 8) {
        Page p(caption);
        p.add(code_box(page));
        p.add(Grid{table,
                   {col("kod", "Kód", code_width, code_editable),
                    col("megn", "Megnevezés", 40, name_editable)}});
        return p;
    };
    auto address_page = [&](int page, const char* caption, const char* table) {
        Page p(caption);
        p.add(code_box(page));
        p.add(Grid{table, {col("kod", "Kód", 8, false), col("megn", "Megnevezés", 30, true)}});
        const std::string t = table;
        for (const auto& a : address_boxes()) {
            Box b = std::string(a.field) == "irsz"
                        ? Box(address_box(t, a.field), a.caption, BoxKind::Postcode).w(4)
                        : TextBox(address_box(t, a.field), a.caption);
            p.add(b);
        }
        const std::string pre = t == "gyhely" ? "gy_" : "fh_";
        p.add(Button::own(pre + "kivagas", "Kivágás"));
        p.add(Button::own(pre + "beillesztes", "Beillesztés"));
        if (t == "gyhely") p.add(Button::own("gy_import", "Import"));
        return p;
    };

    Page berkod("Kifizetési jogcím");
    berkod.add(code_box(k_berkod));
    berkod.add(
        Grid{"berkod",
             {col("kod", "Kód", 4, false), col("megn", "Megnevezés", 30, true),
              col("me", "Me", 4, true), col("jegyzekre", "Jegyzékre", 10, true, BoxKind::Check),
              col("oszto", "Átl.szám.osztó", 13, true, BoxKind::Check),
              col("jevvr", "APEH10 jutalom", 13, true, BoxKind::Check),
              col("havi13", "KSH 13.havi", 13, true, BoxKind::Check),
              col("tj", "Béren kivüli j.", 13, true, BoxKind::Check)}});

    Page levkod("Levonási jogcím");
    levkod.add(code_box(k_levkod));
    levkod.add(Grid{"levkod", {col("kod", "Kód", 4, false), col("megn", "Megnevezés", 30, true)}});
    levkod.add(TextBox("lev_kod", "Kód", 2).readonly());
    levkod.add(ComboBox("tipus", "A levonás a nettó bér hány %-ig érvényesíthető", 5));
    levkod.add(ComboBox("al", "%-os levonás esetében melyik levonás alapból számoljunk", 3));
    if (priorities_) levkod.add(Button::own("prikrb", "Levonás prioritások"));

    Page fogjel("Foglalkoztatás jellege");
    fogjel.add(code_box(k_fogjel));
    fogjel.add(Grid{"fogjel",
                    {col("kod", "Kód", 3, false), col("megn", "Megnevezés", 40, true),
                     col("alkmin", "Alkmin.kód", 6, true)}});

    Page tvok("Távollét oka");
    tvok.add(code_box(k_tvok));
    tvok.add(TextBox("tv_kod", "Kód", 2).readonly());
    tvok.add(TextBox("tv_megn", "Megnevezés", 20));
    tvok.group("Távollét kódjának hozzárendelése más (központi) rendszerekhez");
    tvok.add(TextBox("tv_tbkod", "08-as bevallásnál a távollét jogcím kódja", 2));
    tvok.add(
        TextBox("tv_nelkod", "Álláskeresési járadéknál 30 napnál hosszabb távollét (X írandó)", 1));
    tvok.add(CheckBox("tv_munjocs", "Munkajogi átlagos statisztikai állományi létszám csökkentő"));
    tvok.add(
        CheckBox("tv_szabi", "A távollét szabadságnak minősül (a szabadság jogcímétől független)"));
    tvok.group("Beállítások a távollét kezeléséhez");
    tvok.add(forms::OptionGroup("tv_berbe",
                                "Az adatrögzítésnél  a távollét melyik nap mezőbe kerüljön"));
    for (auto [name, tip] : {std::pair{"a_top", "A kódállomány elejére ugorhat"},
                             std::pair{"a_plus", "A következő kódértékre léphet"},
                             std::pair{"a_min", "Az előző kódértékre léphet"},
                             std::pair{"a_bott", "A kódállomány utolsó elemére ugorhat"}}) {
        Button b = Button::of(name);
        b.tooltip = tip;
        tvok.add(b);
    }

    Page feor("FEOR");
    feor.add(code_box(k_feor));
    feor.add(Grid{"feor",
                  {col("kod", "Kód", 6, true), col("megn", "Beosztása", 50, true),
                   col("hetiido", "Heti óraszám", 6, true, BoxKind::Number, 1)}});
    // The full list is delivered; codes of a later list are added from the office's spreadsheet.
    feor.add(Button::own("feor_import", "Import"));

    Page t1041("T1041");
    t1041.add(code_box(k_t1041));
    t1041.add(ComboBox("t1041", "", 30));
    t1041.add(Grid{"oep", {col("kod", "Kód", 6, false), col("megn", "Megnevezés", 50, false)}});
    // The postcodes are delivered; a later list of the postal service replaces them from a file.
    t1041.add(Button::own("oepir_import", "Import"));

    Page apeho = simple(k_apeho, "APEH országkód", "apeho", true, true, 4);
    apeho.notice("Ez az állomány szabadon módositható,kérjük");
    apeho.notice("kisérje figyelemmel a változását.");

    Page tukor("Számlarend");
    tukor.add(code_box(k_tukor));
    tukor.add(Label("tukor_label", ""));
    tukor.add(Grid{"tukor",
                   {col("cazon", "Cégazon", 4, false), col("fk", "Főkönyv", 9, false),
                    col("megn", "Megnevezés", 40, true)}});

    Page eutal("Egyéb utalandók");
    eutal.add(code_box(k_eutal));
    eutal.add(
        Grid{"eutal",
             {col("kod", "Kódja", 4, false), col("megn", "Kedvezményezett neve", 40, true),
              col("bank", "Bankszámla száma", 27, true), col("bankn", "Bank neve", 30, true)}});

    return forms::Form(k_form, "Kódállományok karbantartása")
        .page(std::move(berkod))
        .page(simple(k_khelykod, "Költség nem", "khelykod", false, true))
        .page(address_page(k_gyhely, "Gyűjtőhely", "gyhely"))
        .page(address_page(k_fizhkod, "Fizetési hely", "fizhkod"))
        .page(std::move(levkod))
        .page(simple(k_berszkod, "Bérezési forma", "berszkod", false, true, 3))
        .page(std::move(fogjel))
        .page(simple(k_cskod, "Családi állapot", "cskod", true, true, 3))
        .page(simple(k_emod, "Munkavisz. megsz. ", "emod", false, true, 3))
        .page(simple(k_liskod, "Iskolai végzettség ", "liskod", false, false, 3))
        .page(simple(k_szkkod, "Szakképzettség kódja", "szkkod", false, true, 6))
        .page(std::move(tvok))
        .page(std::move(feor))
        .page(std::move(t1041))
        .page(std::move(apeho))
        .page(std::move(tukor))
        .page(std::move(eutal))
        .page(simple(k_kister, "Kistérség", "kister", true, true, 5))
        .with_context()
        .with_buttons({Button::of("c_belep"), Button::of("c_keres"), Button::of("c_torol"),
                       Button::of("c_ok"), Button::of("c_megs"), Button::of("c_info"),
                       Button::of("c_exit")});
}

// ---------------------------------------------------------------- opening

bool CodeTablesForm::start(platform::prompt::Ui&) {
    firm_ = cazon();
    const std::string firm = firm_;
    for (const auto& s : table_layouts()) {
        forms::RowBuffer::Filter filter;
        if (s.per_firm) filter = [firm](const store::Cursor& c) { return c.str("cazon") == firm; };
        buffers_[s.table] =
            std::make_unique<forms::RowBuffer>(env(), s.table, s.order, filter, s.unique);
    }
    jog_firms_ = rule_firms(env(), "fldjog");
    lev_firms_ = rule_firms(env(), "fldlev");
    for (const auto& s : table_layouts())
        go_first(s.table);
    address_.fill(std::string());
    fringe_changed_ = false;
    current_ = "berkod";
    page_ = k_berkod;
    return true;
}

forms::RowBuffer& CodeTablesForm::buffer(const std::string& table) {
    return *buffers_.at(table);
}

bool CodeTablesForm::per_firm(const std::string& table) const {
    return table_layout(table).per_firm;
}

bool CodeTablesForm::fixed(const std::string& table) const {
    return is_oep(table) || table == "liskod";
}

int& CodeTablesForm::cur(const std::string& table) {
    return rows_[table];
}

int CodeTablesForm::cur(const std::string& table) const {
    auto it = rows_.find(table);
    return it == rows_.end() ? -1 : it->second;
}

std::vector<int> CodeTablesForm::shown(const std::string& table) const {
    std::vector<int> out;
    auto it = buffers_.find(table);
    if (it == buffers_.end()) return out;
    const forms::RowBuffer& b = *it->second;
    // The chart shows the firm's own accounts or the general ones.
    const std::string chart = chart_firm_ ? firm_ : std::string(3, ' ');
    for (int i = 0; i < b.size(); ++i)
        if (table != "tukor" || b.str(i, "cazon") == chart) out.push_back(i);
    return out;
}

void CodeTablesForm::go_first(const std::string& table) {
    const auto rows = shown(table);
    cur(table) = rows.empty() ? -1 : rows.front();
}

int CodeTablesForm::current_row() const {
    const int i = cur(current_);
    auto it = buffers_.find(current_);
    if (it == buffers_.end() || i < 0 || i >= it->second->size()) return -1;
    return i;
}

// ---------------------------------------------------------------- values

forms::Value CodeTablesForm::value(const std::string& box) const {
    if (buffers_.empty()) return std::string();
    if (text::starts_with(box, "k_kertxt")) return box_text_;
    if (box == "tukor_label") return chart_label_;
    if (box == "t1041") return t1041_tables()[static_cast<std::size_t>(t1041_option_)];
    const forms::RowBuffer* b = nullptr;
    std::string field;
    if (text::starts_with(box, "gy_") || text::starts_with(box, "fh_")) {
        b = buffers_.at(text::starts_with(box, "gy_") ? "gyhely" : "fizhkod").get();
        field = box.substr(3);
    } else if (text::starts_with(box, k_tv_prefix)) {
        b = buffers_.at("tvok").get();
        field = box.substr(3);
    } else if (box == "lev_kod") {
        b = buffers_.at("levkod").get();
        field = "kod";
    } else if (box == "tipus" || box == "al") {
        return priore_value(box);
    }
    if (!b) return std::string();
    const int i = cur(b->table());
    if (i < 0 || i >= b->size() || !b->def().field(field)) return std::string();
    const Value v = b->get(i, field);
    if (field == "berbe") {
        const long n = static_cast<long>(std::get<Decimal>(v).int_part());
        return n >= 1 && n <= 8 ? std::to_string(n) : std::string();
    }
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    return v;
}

forms::BoxState CodeTablesForm::state(const std::string& box) const {
    forms::BoxState s;
    if (text::starts_with(box, "k_kertxt")) {
        s.visible = box_mode_ != BoxMode::Hidden && box == box_name(page_);
        return s;
    }
    if (text::starts_with(box, k_tv_prefix) && cur("tvok") < 0) s.read_only = true;
    if (box == "oepir_import")
        s.visible = t1041_tables()[static_cast<std::size_t>(t1041_option_)] == "oepir";
    // The address boxes need a row; the page's buttons do not.
    for (const auto& a : address_boxes())
        for (const char* table : {"gyhely", "fizhkod"})
            if (box == address_box(table, a.field) && cur(table) < 0) s.read_only = true;
    if ((box == "tipus" || box == "al") && code_number(text_of(value("lev_kod"))) <= 0)
        s.read_only = true;
    return s;
}

std::vector<Choice> CodeTablesForm::choices(const std::string& box) const {
    std::vector<Choice> out;
    if (box == "tipus") {
        for (const char* t : {"033", "050", "100"})
            out.push_back({t, t});
    } else if (box == "al") {
        for (int n = 1; n <= 9; ++n)
            out.push_back({std::to_string(n), std::to_string(n)});
    } else if (box == "tv_berbe") {
        for (std::size_t n = 0; n < day_categories().size(); ++n)
            out.push_back({std::to_string(n + 1), day_categories()[n]});
    } else if (box == "t1041") {
        for (std::size_t n = 0; n < t1041_tables().size(); ++n)
            out.push_back({t1041_tables()[n], t1041_captions()[n]});
    }
    return out;
}

bool CodeTablesForm::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) {
    if (buffers_.empty()) return false;
    if (text::starts_with(box, "k_kertxt")) {
        leave_box(text_of(v), ui);
        return true;
    }
    if (box == "t1041") {
        const auto& t = t1041_tables();
        auto it = std::find(t.begin(), t.end(), text_of(v));
        if (it == t.end()) return false;
        t1041_option_ = static_cast<int>(it - t.begin());
        current_ = *it;
        go_first(current_);
        return true;
    }
    if (box == "tipus" || box == "al") {
        if (code_number(text_of(value("lev_kod"))) <= 0) return false;
        try {
            set_priore(box, text_of(v));
        } catch (const store::BusyError& e) {
            forms::RowBuffer::Outcome busy;
            busy.refusal = forms::RowBuffer::Refusal::Busy;
            ui.message("HIBA", refusal_text(busy));
            return false;
        }
        return true;
    }
    if (text::starts_with(box, "gy_") || text::starts_with(box, "fh_"))
        return edit_address(box, text_of(v));
    if (text::starts_with(box, k_tv_prefix)) return edit_absence(box, v);
    return false;
}

bool CodeTablesForm::edit_address(const std::string& box, const std::string& typed) {
    const std::string table = text::starts_with(box, "gy_") ? "gyhely" : "fizhkod";
    forms::RowBuffer& b = buffer(table);
    const int i = cur(table);
    const std::string field = box.substr(3);
    if (i < 0 || !b.def().field(field) || b.row(i).deleted) return false;
    b.set(i, field, typed);
    return true;
}

bool CodeTablesForm::edit_absence(const std::string& box, const forms::Value& v) {
    forms::RowBuffer& b = buffer("tvok");
    const int i = cur("tvok");
    const std::string field = box.substr(3);
    if (i < 0 || b.row(i).deleted || field == "kod" || !b.def().field(field)) return false;
    if (field == "berbe") {
        const long n = code_number(text_of(v));
        if (n < 1 || n > 8) return false;
        b.set(i, field, Decimal(static_cast<int>(n)));
    } else if (field == "nelkod") {
        b.set(i, field, text::upper(text_of(v)));
    } else {
        b.set(i, field, v);
    }
    return true;
}

// ---------------------------------------------------------------- priorities

std::string CodeTablesForm::priore_value(const std::string& field) const {
    const int i = cur("levkod");
    const forms::RowBuffer& lev = *buffers_.at("levkod");
    if (i < 0 || i >= lev.size()) return {};
    const long n = code_number(lev.str(i, "kod"));
    if (n <= 0) return {};
    store::Cursor p = env().cursor("priore");
    p.go(n);
    return p.eof() ? std::string() : text::trim(p.str(field));
}

void CodeTablesForm::set_priore(const std::string& field, const std::string& v) {
    const long n = code_number(buffer("levkod").str(cur("levkod"), "kod"));
    store::Cursor p = env().cursor("priore");
    // Record n is the limit of code n: a missing record is made, with those before it.
    while (p.reccount() < n)
        p.append_blank();
    p.go(n);
    p.replace(field, v);
}

// ---------------------------------------------------------------- grids

std::string CodeTablesForm::grid_table(const std::string& grid) const {
    if (grid == "oep") return is_oep(current_) ? current_ : "oepb";
    return buffers_.count(grid) ? grid : std::string();
}

int CodeTablesForm::grid_rows(const std::string& grid) const {
    return static_cast<int>(shown(grid_table(grid)).size());
}

forms::Value CodeTablesForm::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    const std::string table = grid_table(grid);
    const auto rows = shown(table);
    if (row < 0 || row >= static_cast<int>(rows.size())) return std::string();
    const forms::RowBuffer& b = *buffers_.at(table);
    if (!b.def().field(column)) return std::string();
    const Value v = b.get(rows[static_cast<std::size_t>(row)], column);
    if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
    return v;
}

forms::CellStyle CodeTablesForm::grid_style(const std::string& grid, int row,
                                            const std::string&) const {
    const std::string table = grid_table(grid);
    const auto rows = shown(table);
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    const forms::RowBuffer& b = *buffers_.at(table);
    const int i = rows[static_cast<std::size_t>(row)];
    forms::CellStyle st;
    if (table != "khelykod") {
        if (b.row(i).deleted)
            st.background = forms::colours::pending_deleted;
        else if (b.row(i).is_new())
            st.background = forms::colours::pending_new;
    }
    if (table == "berkod") {
        const auto flag = [&](const char* f) {
            const Value v = b.get(i, f);
            const auto* on = std::get_if<bool>(&v);
            return on && *on;
        };
        st.bold =
            flag("jegyzekre") || flag("oszto") || flag("jevvr") || flag("havi13") || flag("tj");
        if (flag("tj")) st.foreground = forms::colours::blue;
    }
    return st;
}

int CodeTablesForm::grid_current(const std::string& grid) const {
    const std::string table = grid_table(grid);
    const auto rows = shown(table);
    auto it = std::find(rows.begin(), rows.end(), cur(table));
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

void CodeTablesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    const std::string table = grid_table(grid);
    const auto rows = shown(table);
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    cur(table) = rows[static_cast<std::size_t>(row)];
}

bool CodeTablesForm::grid_edit(const std::string& grid, int row, const std::string& column,
                               const forms::Value& v, platform::prompt::Ui& ui) {
    const std::string table = grid_table(grid);
    const auto rows = shown(table);
    if (table.empty() || fixed(table) || row < 0 || row >= static_cast<int>(rows.size()))
        return false;
    const int i = rows[static_cast<std::size_t>(row)];
    forms::RowBuffer& b = buffer(table);
    if (b.row(i).deleted) return false;
    cur(table) = i;

    // The codes that may be changed in place: text codes that nothing keys by number.
    static const std::set<std::string> code_editable = {"cskod", "feor", "apeho", "kister"};
    static const std::map<std::string, std::set<std::string>> editable = {
        {"berkod", {"megn", "me", "jegyzekre", "oszto", "jevvr", "havi13", "tj"}},
        {"fogjel", {"megn", "alkmin"}},
        {"feor", {"megn", "hetiido"}},
        {"eutal", {"megn", "bank", "bankn"}},
    };
    const bool code = column == "kod" && code_editable.count(table);
    auto e = editable.find(table);
    const bool allowed =
        code || (e != editable.end() ? e->second.count(column) > 0 : column == "megn");
    if (!allowed) return false;

    if (code) {
        const std::string kod = text::upper(text::trim(text_of(v)));
        if (kod.empty()) return false;
        const auto same = b.find([&](const forms::RowBuffer& rb, int j) {
            return j != i && text::trim_right(rb.str(j, "kod")) == kod;
        });
        if (same) {
            ui.message("HIBA", "Már van ilyen kód");
            return false;
        }
        b.set(i, "kod", kod);
        return true;
    }
    if (column == "hetiido") {
        const auto* d = std::get_if<Decimal>(&v);
        if (!d || *d < Decimal(0) || *d >= Decimal(100)) return false;
        b.set(i, column, *d);
        return true;
    }
    if (column == "alkmin") {
        const std::string kod = text::trim(text_of(v));
        if (!kod.empty()) {
            const auto known = buffer("alkmin").find([&](const forms::RowBuffer& a, int j) {
                return text::trim(a.str(j, "kod")) == kod;
            });
            if (!known) {
                ui.message("HIBA", "Nincs ilyen kód.");
                return false;
            }
        }
        b.set(i, column, kod);
        return true;
    }
    b.set(i, column, v);
    if (column == "megn" && table == "berkod")
        name_rules(buffer("fldjog"), jog_firms_, b.str(i, "kod"), b.str(i, "megn"));
    if (column == "megn" && table == "levkod")
        name_rules(buffer("fldlev"), lev_firms_, b.str(i, "kod"), b.str(i, "megn"));
    if (column == "tj" && table == "berkod") {
        fringe_changed_ = true;
        if (pick_fringe_) pick_fringe_(*this, i, ui);
    }
    if (column == "bank" && table == "eutal" && !core::banksze(text_of(v)))
        // A warning only: the account stays as typed, whatever the answer.
        ui.ask("HIBA", text::trim(text_of(v)) + "\nHibás bankszámla.");
    return true;
}

// ---------------------------------------------------------------- pages and buttons

void CodeTablesForm::page_changed(int page, platform::prompt::Ui& ui) {
    if (page < 0 || page >= k_pages) return;
    page_ = page;
    box_mode_ = BoxMode::Hidden;
    if (page == k_t1041) {
        // The page shows the insurance relations, whatever option is marked.
        current_ = "oepb";
        go_first(current_);
        return;
    }
    current_ = layout_of_page(page)->table;
    if (page == k_levkod) {
        // Rows whose code reads as 0 are deleted; the deletion waits for OK.
        forms::RowBuffer& b = buffer("levkod");
        for (int i = b.size() - 1; i >= 0; --i)
            if (!b.row(i).deleted && code_number(b.str(i, "kod")) == 0) b.remove(i);
        if (cur("levkod") >= b.size()) go_first("levkod");
    }
    if (page == k_tukor) show_chart(ui);
}

void CodeTablesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (buffers_.empty()) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "c_belep") return new_code(ui);
    if (button == "c_keres") return search(ui);
    if (button == "c_torol") return remove(ui);
    if (button == "c_ok") return ok(ui);
    if (button == "c_megs") return cancel();
    if (button == "c_info") return print(ui);
    if (button == "gy_kivagas") return cut_address("gyhely");
    if (button == "fh_kivagas") return cut_address("fizhkod");
    if (button == "gy_beillesztes") return paste_address("gyhely");
    if (button == "fh_beillesztes") return paste_address("fizhkod");
    if (button == "gy_import") return import_places(ui);
    if (button == "feor_import") return import_occupations(ui);
    if (button == "oepir_import") return import_postcodes(ui);
    if (button == "prikrb") {
        if (priorities_) priorities_(ui);
        return;
    }
    if (page_ == k_tvok &&
        (button == "a_top" || button == "a_plus" || button == "a_min" || button == "a_bott")) {
        const int n = buffer("tvok").size();
        int& i = cur("tvok");
        if (n == 0) return;
        if (button == "a_top") i = 0;
        if (button == "a_bott") i = n - 1;
        if (button == "a_plus") i = std::min(n - 1, i + 1);
        if (button == "a_min") i = std::max(0, i - 1);
        return;
    }
    if (button == "c_exit" && fringe_changed_ && propagate_fringe_) propagate_fringe_(*this, ui);
    WorkingForm::press(button, ui);
}

// ---------------------------------------------------------------- the code box

void CodeTablesForm::new_code(platform::prompt::Ui& ui) {
    if (fixed(current_)) {
        ui.message("FIGYELEM", "Ez az állomány nem bővithető.");
        return;
    }
    if (per_firm(current_) && text::is_blank(firm_)) {
        ui.message("HIBA", forms::k_no_firm);
        return;
    }
    const TableLayout& s = table_layout(current_);
    if (std::string(s.entry_mask) != k_prev) box_mask_ = s.entry_mask;
    box_text_ = s.numeric ? "0" : "";
    box_mode_ = BoxMode::NewCode;
}

void CodeTablesForm::search(platform::prompt::Ui&) {
    const TableLayout& s = table_layout(current_);
    if (std::string(s.search_mask) != k_prev) {
        box_mask_ = s.search_mask;
        box_text_ = s.numeric ? "0" : "";
    }
    box_mode_ = BoxMode::Search;
}

void CodeTablesForm::leave_box(const std::string& typed, platform::prompt::Ui& ui) {
    const BoxMode mode = box_mode_;
    box_mode_ = BoxMode::Hidden;
    box_text_ = apply_mask(box_mask_, typed);
    if (mode == BoxMode::NewCode) add_code(box_text_, ui);
    if (mode == BoxMode::Search) find_code(box_text_, ui);
}

std::optional<int> CodeTablesForm::find_row(const std::string& table, const std::string& typed,
                                            bool prefix) const {
    const TableLayout& s = table_layout(table);
    const forms::RowBuffer& b = *buffers_.at(table);
    const std::string field = code_field(table);
    const long n = code_number(typed);
    const std::string want = text::trim_right(typed);
    for (int i : shown(table)) {
        if (b.row(i).deleted) continue;
        const std::string kod = b.str(i, field);
        if (s.numeric ? code_number(kod) == n
                      : (prefix ? text::starts_with(kod, want) : text::trim_right(kod) == want))
            return i;
    }
    return std::nullopt;
}

void CodeTablesForm::add_code(const std::string& typed, platform::prompt::Ui& ui) {
    const TableLayout& s = table_layout(current_);
    std::string kod;
    if (s.numeric) {
        const long n = code_number(typed);
        if (n <= 0) return;
        if (current_ == "berkod" && n > k_max_berkod) {
            ui.message("HIBA", "A megadható kód 1-350");
            return;
        }
        kod = text::pad_left(std::to_string(n), static_cast<std::size_t>(s.numeric));
    } else {
        // A blank code adds nothing, as 0 does in a numeric box.
        kod = text::trim_right(typed);
        if (kod.empty()) return;
    }
    if (find_row(current_, kod, false)) {
        ui.message("HIBA", "Már van ilyen kód");
        return;
    }
    std::map<std::string, Value> values{{code_field(current_), kod}};
    if (s.per_firm) values["cazon"] = firm_;
    if (current_ == "tukor") values["cazon"] = chart_firm_ ? firm_ : std::string();
    forms::RowBuffer& b = buffer(current_);
    cur(current_) = b.append(values);
    if (current_ == "berkod") add_rules(buffer("fldjog"), jog_firms_, kod);
    if (current_ == "levkod") add_rules(buffer("fldlev"), lev_firms_, kod);
}

void CodeTablesForm::find_code(const std::string& typed, platform::prompt::Ui& ui) {
    const TableLayout& s = table_layout(current_);
    if (s.numeric && code_number(typed) <= 0) return;
    if (auto i = find_row(current_, typed, true)) {
        cur(current_) = *i;
        return;
    }
    ui.message("HIBA", "Nincs ilyen kód.");
    go_first(current_);
}

// ---------------------------------------------------------------- delete, OK, cancel

bool CodeTablesForm::refuse_in_use(const std::string& table, int row, platform::prompt::Ui& ui) {
    const forms::RowBuffer& b = buffer(table);
    const std::string kod = b.str(row, "kod");
    auto progress = [&ui](long done, long total) { ui.progress("", done, total); };
    const char* used = nullptr;
    if (table == "berkod" && pay_item_in_use(env(), static_cast<int>(code_number(kod)), progress))
        used = "Ez a kód szerepel a számfejtésben.";
    if (table == "levkod") {
        const int n = static_cast<int>(code_number(kod));
        if (deduction_in_pay_records(env(), n, progress))
            used = "Ez a kód szerepel a számfejtésben.";
        else if (deduction_scheduled(env(), n))
            used = "Ez a kód szerepel a tervezett levonások között.";
    }
    if (table == "tvok" && absence_in_use(env(), kod))
        used = "Ez a kód szerepel a távollétek között.";
    if (per_firm(table) && place_in_use(env(), table, firm_, kod))
        used = "Ez a kód szerepel a dolgozók adatai között.";
    if (!used) return false;
    ui.message(k_used_title, used);
    return true;
}

void CodeTablesForm::remove(platform::prompt::Ui& ui) {
    if (fixed(current_)) {
        ui.message("FIGYELEM", "Ez az állomány nem törölhető.");
        return;
    }
    const int i = current_row();
    forms::RowBuffer& b = buffer(current_);
    if (i < 0 || b.row(i).deleted) return;
    const std::string title = b.def().field("megn") ? text::trim(b.str(i, "megn")) : "";
    if (!ui.ask(title, "Törölhetö?")) return;
    if (refuse_in_use(current_, i, ui)) return;
    if (current_ == "berkod") delete_rules(buffer("fldjog"), jog_firms_, b.str(i, "kod"));
    if (current_ == "levkod") delete_rules(buffer("fldlev"), lev_firms_, b.str(i, "kod"));
    const bool gone = b.row(i).is_new();
    b.remove(i);
    if (gone) go_first(current_);
}

std::vector<forms::RowBuffer*> CodeTablesForm::together(const std::string& table) {
    // A code and its posting rules change in one edit.
    if (table == "berkod") return {&buffer("berkod"), &buffer("fldjog")};
    if (table == "levkod") return {&buffer("levkod"), &buffer("fldlev")};
    return {&buffer(table)};
}

namespace {

std::string refusal_text(const forms::RowBuffer::Outcome& out) {
    std::string code;
    for (const char* f : {"kod", "fk"})
        if (auto it = out.row.find(f); it != out.row.end()) {
            code = text::trim(text_of(it->second));
            break;
        }
    const std::string kept = "A változtatások nincsenek tárolva, a képernyőn megmaradtak.";
    switch (out.refusal) {
    case forms::RowBuffer::Refusal::Changed:
        return "A(z) " + code +
               " kód sorát közben egy másik munkahely módosította vagy törölte.\n" + kept +
               "\nA Mégsem után a friss adatokon ismételje meg a módosítást!";
    case forms::RowBuffer::Refusal::Duplicate:
        return "A(z) " + code + " kódot közben egy másik munkahely is felvette.\n" + kept;
    case forms::RowBuffer::Refusal::Busy:
        return "Az adatokat most egy másik munkahely foglalja.\n" + kept +
               "\nKérem, próbálja újra az OK gombbal!";
    case forms::RowBuffer::Refusal::None:
        break;
    }
    return {};
}

} // namespace

void CodeTablesForm::ok(platform::prompt::Ui& ui) {
    if (is_oep(current_)) return;
    forms::RowBuffer& b = buffer(current_);
    // The current row is found again by its code once the rows are read again.
    std::map<std::string, Value> key;
    if (const int i = current_row(); i >= 0)
        for (const auto& f : table_layout(current_).unique)
            key[f] = b.get(i, f);
    const auto out = forms::RowBuffer::store(env(), together(current_));
    if (!out.stored()) {
        ui.message("HIBA", refusal_text(out));
        return;
    }
    go_first(current_);
    if (!key.empty())
        if (auto i = b.find([&](const forms::RowBuffer& rb, int j) {
                return std::all_of(key.begin(), key.end(), [&](const auto& kv) {
                    return rb.get(j, kv.first) == kv.second;
                });
            }))
            cur(current_) = *i;
    if (page_ == k_berkod && propagate_fringe_) propagate_fringe_(*this, ui);
}

void CodeTablesForm::cancel() {
    if (is_oep(current_)) return;
    for (forms::RowBuffer* b : together(current_)) {
        b->drop();
        if (cur(b->table()) >= b->size()) go_first(b->table());
    }
    if (current_ == "tukor") go_first("tukor");
}

// ---------------------------------------------------------------- place pages

void CodeTablesForm::cut_address(const std::string& table) {
    const int i = cur(table);
    if (i < 0) return;
    const forms::RowBuffer& b = buffer(table);
    for (std::size_t f = 0; f < carried_address().size(); ++f)
        address_[f] = b.str(i, carried_address()[f]);
}

void CodeTablesForm::paste_address(const std::string& table) {
    const int i = cur(table);
    forms::RowBuffer& b = buffer(table);
    if (i < 0 || b.row(i).deleted) return;
    for (std::size_t f = 0; f < carried_address().size(); ++f)
        b.set(i, carried_address()[f], address_[f]);
}

namespace {

// The rows of the spreadsheet the user chooses; nullopt, after the message, when none is chosen
// or it holds nothing to take over.
std::optional<std::vector<CodeRow>>
sheet_rows(platform::prompt::Ui& ui, const std::string& title,
           std::vector<CodeRow> (*read)(const std::filesystem::path&), std::string& chosen) {
    const auto file = ui.choose_open_file(title, {{"EXCEL fájl", "*.xls *.xlsx"}});
    if (!file || text::is_blank(*file)) {
        ui.message("HIBA", "Hiányzó EXCEL fájl");
        return std::nullopt;
    }
    chosen = *file;
    std::vector<CodeRow> rows;
    try {
        rows = read(*file);
    } catch (const platform::sheet::SheetError& e) {
        ui.message("HIBA", std::string("Nem sikerült az átvét.\n") + e.what());
        return std::nullopt;
    }
    if (rows.empty()) {
        ui.message("HIBA", "Nem sikerült az átvét.");
        return std::nullopt;
    }
    return rows;
}

// True when every value of the rows fits its field; otherwise they are named and nothing is
// taken.
bool all_values_fit(platform::prompt::Ui& ui, const std::string& file, const store::TableDef& def,
                    const std::vector<CodeRow>& rows) {
    const auto unfit = unfit_code_values(def, rows);
    if (unfit.empty()) return true;
    ui.message("HIBA", UnfitValuesError(file, unfit).what());
    return false;
}

} // namespace

// The rows an import added to the table's buffer are stored at once.
void CodeTablesForm::store_import(platform::prompt::Ui& ui, const std::string& table, int added) {
    ui.message("KÖZLEMÉNY", "Átvett tétel=" + std::to_string(added));
    forms::RowBuffer& b = buffer(table);
    const auto out = forms::RowBuffer::store(env(), {&b});
    if (!out.stored()) ui.message("HIBA", refusal_text(out));
    go_first(table);
}

void CodeTablesForm::import_places(platform::prompt::Ui& ui) {
    if (text::is_blank(firm_)) {
        ui.message("HIBA", forms::k_no_firm);
        return;
    }
    std::string file;
    const auto chosen = sheet_rows(ui, "Gyűjtőhely EXCEL fájlból", read_collection_places, file);
    if (!chosen) return;
    const std::vector<CodeRow>& rows = *chosen;
    if (!all_values_fit(ui, file, buffer("gyhely").def(), rows)) return;
    // The list keeps 30 characters of a name and 6 of a code: what was cut is named.
    std::vector<forms::UnfitValue> cut;
    for (const CodeRow& r : rows)
        cut.insert(cut.end(), r.cut.begin(), r.cut.end());
    if (!cut.empty()) ui.message("FIGYELEM", "Levágott értékek:\n" + forms::unfit_lines(cut));
    std::string nev;
    store::Cursor ceg = env().cursor("ceg");
    ceg.set_order("cazon");
    if (ceg.seek_exact(firm_)) nev = text::trim(ceg.str("nev"));
    if (!ui.ask("FIGYELEM!!!!", "Most a " + text::trim(firm_) + " " + nev + "\n" +
                                    "cég gyűjtőhely adataihoz veszünk át " +
                                    std::to_string(rows.size()) + " tételt.\n" +
                                    "A kiválasztott cég rendben?"))
        return;
    store_import(ui, "gyhely", add_collection_places(buffer("gyhely"), firm_, rows));
}

void CodeTablesForm::import_occupations(platform::prompt::Ui& ui) {
    std::string file;
    const auto rows = sheet_rows(ui, "FEOR számok EXCEL fájlból", read_occupations, file);
    if (!rows) return;
    if (!all_values_fit(ui, file, buffer("feor").def(), *rows)) return;
    store_import(ui, "feor", add_occupations(buffer("feor"), *rows));
}

void CodeTablesForm::import_postcodes(platform::prompt::Ui& ui) {
    const auto file = ui.choose_open_file(
        "Irányitó számok fájlból", {{"EXCEL fájl", "*.xls *.xlsx"},
                                    {"Szöveg fájl (tabulátor vagy pontosvessző)", "*.txt *.csv"}});
    if (!file || text::is_blank(*file)) return;
    long added = 0;
    try {
        added = setup::import_postcodes(env(), *file);
    } catch (const std::exception& e) {
        ui.message("HIBA", std::string("Nem sikerült az átvét.\n") + e.what());
        return;
    }
    if (added == 0) {
        ui.message("HIBA", "Nem sikerült az átvét.\nA fájlban nincs irányító szám.");
        return;
    }
    ui.message("KÖZLEMÉNY", "Átvett tétel=" + std::to_string(added));
    buffer("oepir").load();
    go_first("oepir");
}

// ---------------------------------------------------------------- chart of accounts

void CodeTablesForm::show_chart(platform::prompt::Ui& ui) {
    forms::RowBuffer& t = buffer("tukor");
    complete_chart(env(), t, [&ui](long n, long total) { ui.progress("", n, total); });
    chart_firm_ = !text::is_blank(firm_) && t.find([&](const forms::RowBuffer& b, int i) {
                                                 return b.str(i, "cazon") == firm_;
                                             }).has_value();
    chart_label_ = chart_firm_ ? "Számlarend CÉGES" : "Számlarend ÁLTALÁNOS";
    current_ = "tukor";
    go_first("tukor");
}

// ---------------------------------------------------------------- the printed list

namespace {

struct Line {
    std::string rmez1, rmez2, adat1;
};

std::string flag(bool on, const char* text) {
    return on ? text : "";
}

} // namespace

void CodeTablesForm::print(platform::prompt::Ui& ui) {
    const std::string table = page_ == k_t1041
                                  ? t1041_tables()[static_cast<std::size_t>(t1041_option_)]
                                  : std::string(layout_of_page(page_)->table);
    if (table == "oepir")
        ui.message("FIGYELMEZTETÉS", "Az irányitószámok jegyzéke kb.100 lap\n"
                                     "A papir pazarlás végett irja fel,\n"
                                     "vagy tól-ig lapszámra nyomtasson");
    const TableLayout& s = table_layout(table);
    const forms::RowBuffer& b = buffer(table);

    std::map<std::string, std::string> firm_names;
    auto firm_line = [&](const std::string& cazon) -> std::string {
        if (text::is_blank(cazon)) return {};
        auto it = firm_names.find(cazon);
        if (it == firm_names.end()) {
            store::Cursor ceg = env().cursor("ceg");
            ceg.set_order("cazon");
            std::string nev = ceg.seek_exact(cazon) ? text::trim(ceg.str("nev")) : "";
            it = firm_names.emplace(cazon, cazon + "   " + nev).first;
        }
        return it->second;
    };

    std::vector<Line> lines;
    for (int i : shown(table)) {
        if (b.row(i).deleted) continue;
        const std::string kod = b.str(i, code_field(table));
        const std::string megn = text::trim_right(b.str(i, "megn"));
        if (table == "tvok") {
            const std::string head = kod + "   " + megn;
            auto add = [&](std::string t) {
                lines.push_back({"Távollét oka", head, std::move(t)});
            };
            auto x = [&](const char* f) { return b.logical(i, f) ? "X" : " "; };
            add("Magánnyugdijpénztár adatkód.......:" + b.str(i, "munkod"));
            add("TB nyilvántartási lap szerinti kód:" + b.str(i, "tbkod"));
            add("Munkanélküli járulék sz.kód.......:" + b.str(i, "nelkod"));
            const long oep = static_cast<long>(b.num(i, "oepell").int_part());
            if (oep == 1) add("OEP bejelentőn nem vesz részt");
            if (oep == 2) add("OEP bejelentőn biztositás szüneteltetés");
            if (oep == 3) add("OEP bejelentőn passziv ellátás");
            add(std::string("Tb maximum csökkentő..............:") + x("tbmaxcs"));
            add(std::string("Statisztikai áll.létsz csökkentő..:") + x("atlagcs"));
            add(std::string("Munkajogi létsz.csökkentő.........:") + x("munjocs"));
            add(std::string("Szabadság elsz részt vesz.........:") + x("szabi"));
            add(std::string("Szabadság csökkentő...............:") + x("szabcs"));
            continue;
        }
        Line l;
        l.rmez2 = s.title;
        if (s.per_firm || table == "tukor") l.rmez1 = firm_line(b.str(i, "cazon"));
        if (table == "berkod") {
            l.adat1 = kod + " " + b.str(i, "megn") + " " + b.str(i, "me") + " " +
                      flag(b.logical(i, "jegyzekre"), " Jegyzékre ") +
                      flag(b.logical(i, "oszto"), " Osztó ") +
                      flag(b.logical(i, "jevvr"), " Jut.évvégi rész. ") +
                      flag(b.logical(i, "havi13"), " KSH13.havi ") +
                      flag(b.logical(i, "tj"), " Term.beni juttatás ");
        } else {
            l.adat1 = kod + "   " + megn;
            if (table == "fogjel") l.adat1 += "  M.P.jogcimkód:" + b.str(i, "mpjog");
        }
        lines.push_back(std::move(l));
    }

    const std::string name = app::work_table_name(app().workstation, "KOD");
    env().create_work_table({name,
                             {store::C("rmez1", 50), store::C("rmez2", 50), store::C("adat1", 180)},
                             {{"rmez1", "rmez1+rmez2"}}});
    {
        store::Cursor w = env().cursor(name);
        for (const auto& l : lines) {
            w.append_blank();
            w.replace("rmez1", l.rmez1);
            w.replace("rmez2", l.rmez2);
            w.replace("adat1", l.adat1);
        }
    }
    auto work = app::okfil(env(), ui, app().workstation, app().workdir, "KOD");
    if (!work.ok) return;
    work.table->set_order("rmez1");
    platform::report::CursorSource rows(*work.table);
    forms::ReportContext ctx;
    ctx.host = report_host_.get();
    ctx.reports_dir = reports_dir_;
    ctx.cazon = text::trim(firm_);
    ctx.cegnev = text::trim(hvez().str("cegnev"));
    const std::string ho = evho();
    ctx.period = ho.size() >= 6 ? ho.substr(0, 4) + "." + ho.substr(4, 2) : ho;
    forms::lst(ui, "kodkr", rows, ctx);
}

} // namespace dax::setup

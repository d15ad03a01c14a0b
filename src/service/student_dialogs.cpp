/*
 * Runs two modal dialogs that report back through result_, which stays empty unless the work was
 * completed. The student entry first turns a typed identifier into a free key, then collects
 * checked values in a map keyed by table and field, and Ok writes them as new rows in one
 * transaction. The approval loads a work table into memory at start and mirrors each tick into
 * both the table and the loaded rows, so the marks are already stored before Ok counts them. Both
 * reach the data through tables(), so they work in the opener's database when one was given.
 */
#include "service/student_dialogs.h"

#include "app/workstation.h"
#include "core/helpers.h"
#include "core/text.h"
#include "employees/checks.h"
#include "employees/numbering.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::service {

namespace store = platform::store;
using platform::prompt::Ui;

namespace {

constexpr const char* k_nothing_approved = "Nincs engedélyezett adat.";
// This text and the next are compared with the refusals that employees::mtaj and employees::madosz
// return. The wording must stay identical to theirs: a refusal whose text matches neither is
// rejected instead of being told and taken.
constexpr const char* k_taj_wrong = "A TAJ szám hibás! Ellenőrizze!";
constexpr const char* k_adosz_wrong = "Hibás az adóazonossító jel!";

// The boxes bound to a field, in the dialog's order, with their labels.
struct StudentBox {
    // The part before the dot chooses the row (fotorzs or tstb) and the part after it is the field
    // written, so a name here is also the storage target.
    const char* name; // "fotorzs.dnev"
    const char* caption;
    forms::BoxKind kind = forms::BoxKind::Text;
};
// One list serves the layout, the empty values, the enabling and the edit check. A new entry
// therefore shows up and is stored without further code, provided its table is one of the two that
// store_student fills.
const std::vector<StudentBox>& student_boxes() {
    using K = forms::BoxKind;
    static const std::vector<StudentBox> b = {
        {"fotorzs.dnev", "Hallgató neve"},
        {"fotorzs.dnev1", ""},
        {"fotorzs.dnev2", ""},
        {"tstb.lnev", "Születési neve"},
        {"tstb.lnev1", ""},
        {"tstb.lnev2", ""},
        {"fotorzs.szhely", "Születési hely"},
        {"fotorzs.szido", "idő", K::Date},
        {"fotorzs.anev", "Anyja neve."},
        {"fotorzs.anev1", ""},
        {"fotorzs.anev2", ""},
        {"fotorzs.neme", "Neme", K::Options},
        {"fotorzs.taj", "TAJ szám"},
        {"fotorzs.adosz", "Adóazonositó"},
        {"fotorzs.airsz", "Irányitó szám"},
        {"fotorzs.avaros", "Helységnév (város)"},
        {"fotorzs.autca", "Közterület neve  (pl.Kossuth) "},
        {"fotorzs.kozter", "Közter. jellege (pl.út,utca,tér)"},
        {"fotorzs.ker", "Kerület"},
        {"fotorzs.hazszam", "Házszám"},
        {"fotorzs.epulet", "Épület"},
        {"fotorzs.lepcso", "Lépcsőház"},
        {"fotorzs.emelet", "Emelet"},
        {"fotorzs.ajto", "Ajtó"},
        {"fotorzs.osztdij", "Ösztöndij", K::Number},
        {"fotorzs.bank", "Bankszámla"},
    };
    return b;
}

// Splits at the first dot: "tstb.lnev1" gives "tstb" and "lnev1". Without a dot both halves would
// be the whole text, so callers pass names from the student list.
std::pair<std::string, std::string> split_name(const std::string& box) {
    const std::size_t dot = box.find('.');
    return {box.substr(0, dot), box.substr(dot + 1)};
}

// Guards edit() so that the table and field definitions are looked up just for names of the list.
bool is_student_box(const std::string& box) {
    for (const StudentBox& b : student_boxes())
        if (box == b.name) return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------ student entry

StudentEntryDialog::StudentEntryDialog(const forms::AppContext& app, Clock clock,
                                       store::Database* opener)
    : WorkingForm(app), clock_(std::move(clock)), opener_(opener) {}

forms::Form StudentEntryDialog::layout() const {
    forms::Page p("");
    p.add(forms::TextBox("azonosito", "Azonositó", 7).with_mask("!!!!!!!"));
    for (const StudentBox& b : student_boxes()) {
        // The widths below concern the display. The limit on what may be typed comes from the
        // field definition in edit(), so 26 or 30 here does not decide what fits.
        const auto [table, field] = split_name(b.name);
        // The identifiers, the address and the pay in a column beside the names.
        if (std::string_view(b.name) == "fotorzs.taj") p.column_break();
        forms::Box box(b.name, b.caption, b.kind);
        if (b.kind == forms::BoxKind::Text) box.w(table == "tstb" ? 30 : 26);
        if (b.kind == forms::BoxKind::Number) box.w(12);
        if (b.kind == forms::BoxKind::Date) box.w(10);
        p.add(std::move(box));
    }
    return forms::Form(k_form, "Hallgató törzsadatok felvétele")
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::own("ok", "Ok"), forms::Button::own("megsem", "Mégsem")});
}

std::vector<forms::Choice> StudentEntryDialog::choices(const std::string& box) const {
    // The same "1" and "2" are what edit() accepts, missing() tests and store_student() turns into
    // numbers, so these codes must change together.
    if (box == "fotorzs.neme") return {{"1", "Férfi"}, {"2", "Nő"}};
    return {};
}

// An untouched box still answers with the type of its kind: an empty Date, a Decimal or an empty
// text.
forms::Value StudentEntryDialog::value(const std::string& box) const {
    if (box == "azonosito") return typed_;
    const auto it = values_.find(box);
    if (it != values_.end()) return it->second;
    for (const StudentBox& b : student_boxes())
        if (box == b.name) {
            if (b.kind == forms::BoxKind::Date) return Date();
            if (b.kind == forms::BoxKind::Number) return Decimal();
        }
    return std::string();
}

// A date or number box yields an empty text here, which is why missing() reads the birth date
// through value() instead.
std::string StudentEntryDialog::text_of(const std::string& box) const {
    const forms::Value v = value(box);
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// The identifier and the data boxes are enabled in turn: typing a free identifier locks the first
// and opens the others, so the key cannot change under data already entered.
forms::BoxState StudentEntryDialog::state(const std::string& box) const {
    forms::BoxState s;
    // Until a new student is started the boxes stand on no row.
    if (box == "azonosito")
        s.enabled = !started_;
    else if (is_student_box(box))
        s.enabled = started_;
    return s;
}

// Works in two phases. The identifier box starts the student; after that the list boxes are
// checked one by one and kept in values_. False means that the old value stands.
bool StudentEntryDialog::edit(const std::string& box, const forms::Value& v, Ui& ui) {
    if (box == "azonosito") {
        const auto* s = std::get_if<std::string>(&v);
        if (!s || started_) return false;
        const std::string typed = text::upper(text::trim(*s));
        if (text::width(typed) > 7) return false;
        typed_ = typed;
        // A cleared identifier is accepted but starts nothing, so the data boxes stay disabled.
        if (typed.empty()) return true;
        // The key is built from the workstation's firm and the typed identifier, then padded with
        // blanks to the field width for the comparison. A key already in use closes the dialog
        // with an empty result, not just the edit.
        const std::string key = employees::employee_key(cazon(), typed);
        if (tables().count("fotorzs", {"azon = ?1", {text::pad_right(key, schema::k_azon_width)}}) >
            0) {
            ui.message("HIBA!", "Már van ilyen azonositó.");
            result_.clear();
            request_close();
            return true;
        }
        key_ = key;
        started_ = true;
        values_.clear();
        return true;
    }
    if (!is_student_box(box) || !started_) return false;
    // From here the value is worked on as a copy, and values_ is written after the last check, so
    // a refused entry leaves the earlier one untouched.
    const auto [table, field] = split_name(box);
    forms::Value value = v;
    if (auto* s = std::get_if<std::string>(&value)) {
        if (box == "fotorzs.neme") {
            if (*s != "1" && *s != "2") return false;
        } else {
            *s = text::trim_right(*s);
            if (box == "fotorzs.taj" || box == "fotorzs.adosz") *s = text::upper(*s);
            // The limit is read from the table definition, so a text that passes here fits its
            // field when the student is stored.
            const int width = tables().def(table).field(field)->width;
            if (static_cast<int>(text::width(*s)) > width) {
                ui.message("HIBA", *s + "\n" + std::to_string(width) + " karakter fér el.");
                return false;
            }
        }
        // A wrong check digit is told and taken; a zero is refused with the message, a short
        // TAJ number without one.
        if (box == "fotorzs.taj" || box == "fotorzs.adosz") {
            // An empty answer from the check means that the number is accepted. Otherwise the
            // message is shown if it has a text, and the entry is kept just for the two
            // wrong-number texts.
            const auto refusal =
                box == "fotorzs.taj" ? employees::mtaj(*s) : employees::madosz(*s, false);
            if (refusal) {
                const bool wrong = refusal->text == k_taj_wrong || refusal->text == k_adosz_wrong;
                if (!refusal->text.empty()) ui.message(refusal->title, refusal->text);
                if (!wrong) return false;
            }
        }
        // The answer to the question is dropped on purpose of the cast: whatever the user replies,
        // the account number is kept.
        if (box == "fotorzs.bank" && !core::banksze(*s))
            (void)ui.ask("HIBA", *s + "\nHibás bankszámla.\n");
    }
    values_[box] = value;
    // The student's name is his birth name too unless typed otherwise.
    for (const char* n : {"dnev", "dnev1", "dnev2"})
        if (box == std::string("fotorzs.") + n) values_[std::string("tstb.l") + (n + 1)] = value;
    return true;
}

// Builds the list from the current values, one line per gap, and an empty text lets Ok go on.
// Second first name, tax-free details such as floor and door, pay and bank account are not
// required.
std::string StudentEntryDialog::missing() const {
    const auto blank = [this](const char* box) { return text::is_blank(text_of(box)); };
    const std::string neme = text_of("fotorzs.neme");
    std::string out;
    const auto line = [&out](bool missing, const char* name) {
        if (missing) out += std::string(name) + "\n";
    };
    line(blank("fotorzs.dnev") || blank("fotorzs.dnev1"), "Dolgozó neve");
    line(blank("fotorzs.anev") || blank("fotorzs.anev1"), "Anyja neve");
    line(neme != "1" && neme != "2", "Neme");
    // The birth name is demanded just for "2". As the name is copied into it, this line appears
    // when the copy was blanked afterwards.
    line(neme == "2" && (blank("tstb.lnev") || blank("tstb.lnev1")), "Születési név");
    line(blank("fotorzs.szhely"), "Születési hely");
    const forms::Value szido = value("fotorzs.szido");
    const auto* d = std::get_if<Date>(&szido);
    line(!d || d->empty(), "Születési idő");
    line(blank("fotorzs.adosz"), "Adószám");
    line(blank("fotorzs.taj"), "TAJ szám");
    line(blank("fotorzs.airsz"), "Irányitó szám");
    line(blank("fotorzs.avaros"), "Helységnév");
    line(blank("fotorzs.autca"), "Utca neve");
    return out;
}

// With no second first name the result ends in a blank: "Kiss", "Anna" and "" give "Kiss Anna ".
// Callers that measure it trim it first.
std::string StudentEntryDialog::full_name() const {
    return text::trim_right(text_of("fotorzs.dnev")) + " " +
           text::trim_right(text_of("fotorzs.dnev1")) + " " +
           text::trim_right(text_of("fotorzs.dnev2"));
}

void StudentEntryDialog::press(const std::string& button, Ui& ui) {
    if (button == "ok") return ok(ui);
    if (button == "megsem") {
        // The held rows are dropped: nothing of the student was stored.
        started_ = false;
        values_.clear();
        result_.clear();
        request_close();
        return;
    }
    WorkingForm::press(button, ui);
}

// Gaps are reported before anything else, so Ok on a dialog where no student was started lists the
// missing data and stays open.
void StudentEntryDialog::ok(Ui& ui) {
    const std::string m = missing();
    if (!m.empty()) {
        ui.message("HIBA", m);
        return;
    }
    if (!started_) {
        result_.clear();
        request_close();
        return;
    }
    // The full name is named when it does not fit, rather than stored cut.
    const std::string name = text::trim_right(full_name());
    const int width = tables().def("fotorzs").field("tnev")->width;
    if (static_cast<int>(text::width(name)) > width) {
        ui.message("HIBA",
                   "Dolgozó neve\n" + name + "\n" + std::to_string(width) + " karakter fér el.");
        return;
    }
    // The result is set after the store returns, so an exception on the way leaves result_ without
    // the key.
    store_student();
    started_ = false;
    result_ = key_;
    request_close();
}

// Collects one field map per table, typed values first and defaults after them, so a default wins
// if a box is ever added for the same field.
void StudentEntryDialog::store_student() {
    const Date now = clock_();
    // Entry is dated to the first of the clock's month: the 17th of March gives the 1st of March.
    // The same date goes to all three tables.
    const Date belep(now.year(), now.month(), 1);
    std::map<std::string, store::Value> f = {{"azon", key_}, {"cazon", cazon()}};
    std::map<std::string, store::Value> t = {{"azon", key_}};
    for (const auto& [box, v] : values_) {
        const auto [table, field] = split_name(box);
        store::Value stored = v;
        // The options box holds a text while the field takes a number, so "2" is stored as 2 and
        // anything else as 1.
        if (field == "neme") stored = Decimal(text_of(box) == "2" ? 2 : 1);
        (table == "tstb" ? t : f)[field] = stored;
    }
    // The students' defaults.
    for (const auto& [field, value] :
         std::vector<std::pair<const char*, const char*>>{{"alkmin", "44"},
                                                          {"fogjel1", "O"},
                                                          {"tipus", "ALAP"},
                                                          {"berkod1", "11"},
                                                          {"gyhely", "0001"},
                                                          {"fh", "11"}})
        f[field] = std::string(value);
    f["belep"] = belep;
    // Both are made from the name fields, which keep every letter: a long name is cut to them.
    f["tnev"] = text::left(full_name(), schema::k_fotorzs_tnev_width);
    f["nevind"] = core::nevind(text_of("fotorzs.dnev"), text_of("fotorzs.dnev1"),
                               text_of("fotorzs.dnev2"), schema::k_fotorzs_nevind_width);
    // `allamp` holds the two-letter code of the health-insurance notices.
    for (const auto& [field, value] : std::vector<std::pair<const char*, const char*>>{
             {"allampe", "HUN"}, {"allamp", "HU"}, {"cskod", "N"}, {"oepjog", "1101"}})
        t[field] = std::string(value);
    t["meid"] = belep;
    t["hetiido"] = Decimal(20);

    // The rows of the student belong together, so the commit comes after the last append.
    store::Transaction tx(tables());
    tables().cursor("fotorzs").append(f);
    tables().cursor("tstb").append(t);
    // An existing tfeor row under this key is left as it is; the default one is added just when
    // none is found. The match looks at the first 15 characters of azon.
    if (tables().count("tfeor", {"SUBSTR(azon, 1, 15) = ?1",
                                 {text::pad_right(key_, schema::k_azon_width)}}) == 0)
        tables().cursor("tfeor").append({{"azon", key_},
                                         {"feorsz", std::string("2117")},
                                         {"beoszt", std::string("Gyakornok")},
                                         {"datum", belep},
                                         {"khely", std::string("541")}});
    tx.commit();
}

// ------------------------------------------------------------------ approval

ApprovalDialog::ApprovalDialog(const forms::AppContext& app, std::string table,
                               store::Database* opener)
    : WorkingForm(app), table_(std::move(table)), opener_(opener) {}

// Returning false keeps the dialog from starting. The field check comes before the rows are read,
// because the other methods take position 12 of each row as a bool.
bool ApprovalDialog::start(Ui& ui) {
    if (table_.empty()) {
        // Opened as a tool: the table that the last caller left in the working directory.
        auto work = app::okfil(tables(), ui, app().workstation, app().workdir, "HAV");
        if (!work.ok) return false;
        table_ = work.filx;
    }
    store::Cursor c = tables().cursor(table_);
    const auto& fields = c.def().fields;
    if (fields.size() < 13 || fields[12].type != store::FieldType::Logical) {
        ui.message("HIBA", table_ + ": a tizenharmadik mező nem az engedély jele.");
        return false;
    }
    fields_.assign(fields.begin(), fields.begin() + 13);
    // recnos_ and rows_ are filled in step: index r in both means the same record, which is how an
    // edit finds its way back to the table.
    for (c.go_top(); !c.eof(); c.skip()) {
        recnos_.push_back(c.recno());
        std::vector<store::Value> row;
        for (const store::FieldDef& f : fields_)
            row.push_back(c.get(f.name));
        rows_.push_back(std::move(row));
    }
    return true;
}

forms::Form ApprovalDialog::layout() const {
    static const char* const k_headings[] = {
        "Azon",   "Dolgozó neve", "Sz.idő", "Led.óra",  "Akod",   "Ft",      "Mhely",
        "Szoveg", "Kod1",         "Bónusz", "Megjegy.", "Oraber", "Engedély"};
    forms::Grid g{k_grid, {}};
    for (std::size_t i = 0; i < 13; ++i) {
        // Headings go by position, not by field name, so the work table's field order must match
        // them. The placeholder names keep the layout usable while no fields are loaded.
        forms::GridColumn col{i < fields_.size() ? fields_[i].name : "c" + std::to_string(i),
                              k_headings[i]};
        if (i < fields_.size()) {
            const store::FieldDef& f = fields_[i];
            col.width = std::max(f.width, static_cast<int>(text::width(k_headings[i])));
            if (f.type == store::FieldType::Numeric) {
                col.kind = forms::BoxKind::Number;
                col.decimals = f.decimals;
            }
            if (f.type == store::FieldType::Date) col.kind = forms::BoxKind::Date;
            if (f.type == store::FieldType::Logical) col.kind = forms::BoxKind::Check;
        }
        // Position 12, the thirteenth field, is the approval mark and the one column open to
        // editing.
        col.editable = i == 12;
        g.columns.push_back(std::move(col));
    }
    forms::Page p("");
    p.add(std::move(g));
    return forms::Form(k_form, "Új import számfejtett/utalt adatokra")
        .page(std::move(p))
        .as_dialog()
        .with_buttons({forms::Button::own("osszes", "Összes"), forms::Button::own("ok", "Ok"),
                       forms::Button::own("megsem", "Mégsem")});
}

int ApprovalDialog::grid_rows(const std::string& grid) const {
    return grid == k_grid ? static_cast<int>(rows_.size()) : 0;
}

forms::Value ApprovalDialog::grid_value(const std::string& grid, int row,
                                        const std::string& column) const {
    if (grid != k_grid || row < 0 || row >= static_cast<int>(rows_.size())) return std::string();
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == column) {
            const store::Value& v = rows_[row][i];
            if (const auto* s = std::get_if<std::string>(&v)) return text::trim_right(*s);
            if (const auto* d = std::get_if<Decimal>(&v)) return *d;
            if (const auto* d = std::get_if<Date>(&v)) return *d;
            return std::get<bool>(v);
        }
    return std::string();
}

// The size of fields_ is tested before its thirteenth entry is read. An accepted tick is written
// to the table at once and then to the loaded row, so the count on Ok agrees with the stored
// marks.
bool ApprovalDialog::grid_edit(const std::string& grid, int row, const std::string& column,
                               const forms::Value& v, Ui&) {
    const auto* on = std::get_if<bool>(&v);
    if (grid != k_grid || !on || fields_.size() < 13 || column != fields_[12].name || row < 0 ||
        row >= static_cast<int>(rows_.size()))
        return false;
    store::Cursor c = tables().cursor(table_);
    c.go(recnos_[row]);
    c.replace(fields_[12].name, *on);
    rows_[row][12] = *on;
    return true;
}

// Sets each loaded row to the same mark inside one transaction and moves the selection back to the
// first row.
void ApprovalDialog::tick_all(bool on) {
    store::Transaction tx(tables());
    store::Cursor c = tables().cursor(table_);
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        c.go(recnos_[r]);
        c.replace(fields_[12].name, on);
        rows_[r][12] = on;
    }
    tx.commit();
    current_ = 0;
}

void ApprovalDialog::press(const std::string& button, Ui& ui) {
    if (button == "osszes") return tick_all(true);
    if (button == "megsem") {
        // Ticks were stored as they were made, so cancelling has to clear them in the table too,
        // not just drop the result.
        tick_all(false);
        ui.message("KÖZLEMÉNY", k_nothing_approved);
        result_.clear();
        request_close();
        return;
    }
    if (button == "ok") {
        long n = 0;
        for (const auto& row : rows_)
            if (std::get<bool>(row[12])) ++n;
        if (n == 0) {
            ui.message("KÖZLEMÉNY", k_nothing_approved);
            result_.clear();
            request_close();
            return;
        }
        // Declining leaves the dialog open with its ticks unchanged, so the user can correct them
        // and press Ok again.
        if (!ui.ask("FIGYELEM!",
                    "Engedélyezett adat=" + std::to_string(n) + "\nRendben van?,Tovább mehet?\n"))
            return;
        // Three approved rows give nine blanks and "3". Zero is returned as an empty text by the
        // branch above, not as a padded "0".
        result_ = text::pad_left(std::to_string(n), 10);
        request_close();
        return;
    }
    WorkingForm::press(button, ui);
}

} // namespace dax::service

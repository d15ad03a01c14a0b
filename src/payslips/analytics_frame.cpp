/*
 * Turns a firm's pay records for a range of months into one work table and prints it. A run
 * collects its constants, walks `ber` in the order `datum`, hands each record with its joined
 * records to an accumulate callback that fills `WorkRows` in memory, then writes these rows to the
 * database together. The forms at the end hold the two month choosers and the grouping choice,
 * start that run and leave the accumulating to the derived form. The table must be written before
 * it is printed or copied, since both go by its table code and not by the rows in memory.
 */
#include "payslips/analytics_frame.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "schema/widths.h"

namespace dax::payslips {

namespace store = platform::store;
using engine::RecordValues;
using forms::Value;

namespace {

// The names of a firm's codes, each looked up once per run.
class CodeNames {
public:
    CodeNames(store::Database& db, const char* table, std::string firm)
        : c_(db.cursor(table)), firm_(std::move(firm)) {
        c_.set_order("kod");
    }
    // A code that is not in the table is remembered as a blank name, so it is not sought again
    // either. The returned reference stays good while later names are added, because a std::map
    // does not move its entries.
    const std::string& name(const std::string& code) {
        auto it = names_.find(code);
        if (it != names_.end()) return it->second;
        const std::string n = c_.seek_exact(firm_ + code) ? text::trim_right(c_.str("megn")) : "";
        return names_.emplace(code, n).first->second;
    }

private:
    store::Cursor c_;
    std::string firm_;
    std::map<std::string, std::string> names_;
};

} // namespace

// The month stands behind the employee key in the index, so the months of one employee lie side by
// side and those of the range are scattered over the whole firm. A month outside the range is
// therefore skipped, and only a key of another firm ends the walk.
MonthRows::MonthRows(store::Cursor& c, const std::string& firm, const std::string& mxtol,
                     const std::string& mxig) {
    for (c.seek(firm); !c.eof(); c.skip()) {
        std::string key = c.key();
        if (text::left(key, firm.size()) != firm) break;
        const std::string month = text::substr(key, schema::k_azon_width, schema::k_evho_width);
        if (month < mxtol || month > mxig) continue;
        // The key without its trailing blanks, trimmed in place.
        std::size_t end = key.size();
        while (end > 0 && key[end - 1] == ' ')
            --end;
        key.resize(end);
        // The record is decoded only when its key is new, which keeps the first of several rows
        // with one key and spares the reading of the others.
        if (rows_.find(std::string_view(key)) == rows_.end())
            rows_.emplace(std::move(key), RecordValues::read_listed(c));
    }
}

// The blanks are cut here just as they were from the stored keys, so a key passed with an added
// blank and one without it meet the same row. The reference points into this object and must not
// outlive it.
const RecordValues& MonthRows::find(std::string_view key) const {
    while (!key.empty() && key.back() == ' ')
        key.remove_suffix(1);
    auto it = rows_.find(key);
    return it == rows_.end() ? blank_ : it->second;
}

FileWatch::FileWatch(store::Database& db)
    : db_(db), others_(db.others_version()), generation_(db.generation()) {}

bool FileWatch::unchanged() const {
    return db_.generation() == generation_ && db_.others_version() == others_;
}

// The pay record's key is employee and month together; filling it to the full width first keeps
// the cut at 15 characters exact even when the field comes back shorter.
std::string PayRecord::azon() const {
    return text::left(text::pad_right(ber.str("azon"), schema::k_month_azon_width),
                      schema::k_azon_width);
}

// Title and family name get no blank between them: "Dr." and "Kovács" with the first name "Anna"
// give "Dr.Kovács Anna ", followed by the second first name as stored, with its own trailing
// blanks.
std::string PayRecord::name() const {
    if (!fotorzs.found()) return std::string();
    return text::trim(fotorzs.str("titul")) + text::trim(fotorzs.str("dnev")) + " " +
           text::trim(fotorzs.str("dnev1")) + " " + fotorzs.str("dnev2");
}

long walk_pay_records(store::Database& db, std::string_view cazon, const AnalyticsRun& run,
                      WalkNeeds needs, const std::function<void(const PayRecord&)>& each,
                      const std::function<void(const std::string&, long)>& progress) {
    const std::string firm = text::pad_right(cazon, schema::k_cazon_width);
    // Both bounds must be six characters, year and month; an empty or shorter one ends the run
    // with no records instead of reaching the substr and stoi below.
    if (run.mxtol.size() != 6 || run.mxig.size() != 6) return 0;
    store::ReadingRun reading(db);
    store::Cursor b = db.cursor("ber");
    b.set_order("datum");
    // A pay record is some 140 fields wide: a run that lists what it reads decodes only those.
    const bool narrow = !needs.ber.empty();
    // The five fields named here are what the walk itself and `group_code` read from `ber`, so
    // they are listed even when the caller did not ask for them.
    if (narrow) b.read_fields(field_list({{"azon", "alkmin", "fh", "khely", "gyhely"}, needs.ber}));
    // The first month of the range that has a record starts the walk.
    const std::string year = run.mxtol.substr(0, 4);
    bool found = false;
    // With 201702 to 201705 and the first records in April, the seeks for 02 and 03 fail and the
    // one for 04 leaves the cursor on the first record to walk. The year comes from `mxtol` alone,
    // so both bounds have to lie in the same year.
    for (int m = std::stoi(run.mxtol.substr(4)); m <= std::stoi(run.mxig.substr(4)) && !found; ++m)
        found = b.seek(firm + year + text::two_digits(m));
    if (!found) return 0;

    store::Cursor f = db.cursor("fotorzs");
    f.set_order("azon");
    store::Cursor h = db.cursor("havi");
    h.set_order("azon");
    h.read_fields(k_havi_fields);
    store::Cursor t = db.cursor("tkieg");
    t.set_order("azon");
    t.read_fields(engine::k_tkieg_fields);
    CodeNames fh(db, "fizhkod", firm), kh(db, "khelykod", firm), gy(db, "gyhely", firm);
    std::map<std::string, RecordValues> employees;
    // Over several months the month rows are gathered in one walk of each table; a blank
    // record stands for a missing one just as the seek's blank row does.
    std::optional<MonthRows> havi_rows, tkieg_rows;
    std::optional<FileWatch> watch;
    // A single month keeps to one seek per pay record, because gathering would read the firm's
    // rows of every month to use those of one. The watch starts before the first renewal of the
    // read transaction, so it compares against the state the rows were read in.
    if (run.mxtol != run.mxig && (needs.havi || needs.tkieg)) {
        if (needs.havi) havi_rows.emplace(h, firm, run.mxtol, run.mxig);
        if (needs.tkieg) tkieg_rows.emplace(t, firm, run.mxtol, run.mxig);
        watch.emplace(db);
    }

    long done = 0;
    for (; !b.eof(); b.skip()) {
        const std::string key = b.key();
        // Months are compared as text, which is right for six digits: "201706" is greater than
        // "201705" and ends the walk.
        if (text::left(key, schema::k_cazon_width) != firm ||
            text::substr(key, schema::k_cazon_width, schema::k_evho_width) > run.mxig)
            break;
        PayRecord p;
        p.ber = narrow ? RecordValues::read_listed(b) : RecordValues::read(b);
        const std::string azon21 = b.str("azon");
        ++done;
        // Reported as the reads' transaction is renewed, about every 100 ms.
        bool renewed = false;
        // The callback runs only when the transaction was really renewed, so `progress` is called
        // now and then and not for every record. Its count includes the current record, which has
        // not been accumulated yet.
        reading.renew([&] {
            renewed = true;
            if (progress) progress(azon21, done);
        });
        // Only a renewal can bring other connections' commits into view, so the check is made just
        // then. Once the gathered rows are dropped, the branches below fall through to the seeks
        // for the rest of the run.
        if (renewed && watch && !watch->unchanged()) {
            havi_rows.reset();
            tkieg_rows.reset();
            watch.reset();
        }
        const std::string azon = p.azon();
        auto e = employees.find(azon);
        // An employee is read once and reused for his other months. One who is missing is kept
        // too, as a blank record whose `found()` is false.
        if (e == employees.end()) {
            f.seek_exact(azon);
            e = employees.emplace(azon, RecordValues::read(f)).first;
        }
        p.fotorzs = e->second;
        // Gathered rows come first, then a seek if the table is needed; when it is not needed,
        // `p.havi` stays as constructed. The same holds for `tkieg` below.
        if (havi_rows) {
            p.havi = havi_rows->find(azon21 + " ");
        } else if (needs.havi) {
            h.seek_exact(azon21 + " ");
            p.havi = RecordValues::read_listed(h);
        }
        if (tkieg_rows) {
            p.tkieg = tkieg_rows->find(azon21);
        } else if (needs.tkieg) {
            t.seek_exact(azon21);
            p.tkieg = RecordValues::read_listed(t);
        }
        if (needs.absences && engine::koppny_applies(text::trim(p.ber.str("alkmin"))))
            p.absences = engine::insured_absences(db, azon21);
        p.fh_name = fh.name(b.str("fh"));
        p.khely_name = kh.name(b.str("khely"));
        p.gyhely_name = gy.name(b.str("gyhely"));
        each(p);
    }
    return done;
}

// The firm's record is sought by the padded code, while `kkonst` is read where the newly opened
// cursor stands, without a seek.
AnalyticsRun analytics_run(store::Database& db, std::string_view cazon, std::string mxtol,
                           std::string mxig, Date today) {
    AnalyticsRun r;
    r.mxtol = std::move(mxtol);
    r.mxig = std::move(mxig);
    r.ceg = RecordValues::seek(db, "ceg", "cazon", text::pad_right(cazon, schema::k_cazon_width));
    store::Cursor k = db.cursor("kkonst");
    r.kkonst = RecordValues::read(k);
    r.firm = firm_lines(db, cazon);
    r.today = today;
    return r;
}

void build_analytics(store::Database& db, std::string_view cazon, const AnalyticsRun& run,
                     WalkNeeds needs, WorkRows& rows, const Accumulate& accumulate,
                     const std::function<void(const std::string&, long)>& progress) {
    // The table is made anew before the walk, so that a failed run leaves no old rows.
    db.create_work_table(rows.def());
    // The walk touches only the rows in memory. If it throws, the write below is never reached and
    // the table stays empty instead of half filled.
    walk_pay_records(
        db, cazon, run, needs, [&](const PayRecord& p) { accumulate(p, run, rows); }, progress);
    rows.write(db);
}

WorkRows::WorkRows(store::TableDef def) : def_(std::move(def)) {
    for (std::size_t i = 0; i < def_.fields.size(); ++i)
        fields_.emplace(def_.fields[i].name, i);
}

std::size_t WorkRows::index(std::string_view field) const {
    auto it = fields_.find(field);
    if (it == fields_.end())
        throw std::logic_error(def_.name + " has no field " + std::string(field));
    return it->second;
}

// Filling each part to its column's width keeps the parts apart without a separator: in columns of
// 3 and 2, "A" with "B" gives "A  B ", while "AB" with a blank gives "AB   ". Callers must name
// the key fields in the same order each time, or the same values make another key.
std::string WorkRows::key_text(const Key& key) const {
    std::string k;
    for (const auto& [field, value] : key) {
        const auto w = static_cast<std::size_t>(def_.fields[index(field)].width);
        k += text::pad_right(value, w); // cut to the width when wider
    }
    return k;
}

// Every field starts with the blank value of its own type. `add`, `num` and `str` rely on this,
// since std::get throws when a field holds another type.
WorkRows::Row WorkRows::blank_row(const Key& key) const {
    Row r;
    r.reserve(def_.fields.size());
    for (const store::FieldDef& f : def_.fields)
        r.push_back(store::blank_value(f));
    for (const auto& [field, value] : key)
        set(r, field, value);
    return r;
}

// The reference is good only until the next row is added, because the vector may then move its
// rows. `by_key_` holds positions and not pointers for the same reason.
WorkRows::Row& WorkRows::row(const Key& key, bool& created) {
    const std::string k = key_text(key);
    auto it = by_key_.find(k);
    created = it == by_key_.end();
    if (!created) return rows_[it->second];
    rows_.push_back(blank_row(key));
    by_key_.emplace(k, rows_.size() - 1);
    return rows_.back();
}

// The row is not entered in `by_key_`, so a later `row` with the same key does not find it and
// makes another.
WorkRows::Row& WorkRows::append(const Key& key) {
    rows_.push_back(blank_row(key));
    return rows_.back();
}

// Text is filled or cut to the column and a number rounded to its decimals, so 1234.567 in a field
// of 2 decimals becomes 1234.57. The value must be of the field's own type, as it replaces the
// blank one.
void WorkRows::set(Row& r, std::string_view field, const Value& v) const {
    const std::size_t i = index(field);
    const store::FieldDef& f = def_.fields[i];
    if (const auto* s = std::get_if<std::string>(&v)) {
        const auto w = static_cast<std::size_t>(f.width);
        r[i] = text::pad_right(*s, w); // cut to the width when wider
    } else if (const auto* d = std::get_if<Decimal>(&v)) {
        r[i] = d->round(f.decimals);
    } else {
        r[i] = v;
    }
}

void WorkRows::add(Row& r, std::string_view field, Decimal amount) const {
    const std::size_t i = index(field);
    r[i] = (std::get<Decimal>(r[i]) + amount).round(def_.fields[i].decimals);
}

Decimal WorkRows::num(const Row& r, std::string_view field) const {
    return std::get<Decimal>(r[index(field)]);
}

std::string WorkRows::str(const Row& r, std::string_view field) const {
    return std::get<std::string>(r[index(field)]);
}

void WorkRows::write(store::Database& db) const {
    db.create_work_table(def_);
    store::Cursor w = db.cursor(def_.name);
    store::Transaction tx(db);
    store::NewRow row(w);
    // The field positions are looked up once for the whole table. They can be paired with a row's
    // values by index because `blank_row` lays out each row in the order of `def_.fields`.
    std::vector<int> at;
    for (const store::FieldDef& f : def_.fields)
        at.push_back(row.position(f.name));
    for (const Row& r : rows_) {
        for (std::size_t i = 0; i < r.size(); ++i)
            row.set(at[i], r[i]);
        w.append(row);
    }
    tx.commit();
}

// The work table must have all eight of these fields; `index` throws a logic error for one that it
// lacks.
void write_firm_lines(const WorkRows& rows, WorkRows::Row& r, const AnalyticsRun& run) {
    rows.set(r, "cegnev", run.firm.cegnev);
    rows.set(r, "tol", run.mxtol);
    rows.set(r, "ig", run.mxig);
    rows.set(r, "irsz", run.firm.irsz);
    rows.set(r, "varos", run.firm.varos);
    rows.set(r, "utca", run.firm.street());
    rows.set(r, "adoig", run.firm.adoig);
    rows.set(r, "torzs", run.firm.torzs);
}

// {"azon", "fh"} and {"fh", "levkod0"} give "azon", "fh", "levkod0". The result holds views, so
// the texts behind them must outlive it.
std::vector<std::string_view>
field_list(std::initializer_list<std::vector<std::string_view>> lists) {
    std::vector<std::string_view> out;
    for (const auto& list : lists)
        for (std::string_view f : list)
            if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    return out;
}

namespace {
// The slot names, made once rather than at every record.
const std::array<std::string, 12> k_levkod = [] {
    std::array<std::string, 12> a;
    for (std::size_t n = 0; n < a.size(); ++n)
        a[n] = "levkod" + std::to_string(n);
    return a;
}();
const std::array<std::string, 12> k_levert = [] {
    std::array<std::string, 12> a;
    for (std::size_t n = 0; n < a.size(); ++n)
        a[n] = "levert" + std::to_string(n);
    return a;
}();
} // namespace

// The views point into the two constant arrays above, which are never moved or changed, so they
// stay good for the rest of the program.
const std::vector<std::string_view>& deduction_fields() {
    static const std::vector<std::string_view> fields = [] {
        std::vector<std::string_view> f(k_levkod.begin(), k_levkod.end());
        f.insert(f.end(), k_levert.begin(), k_levert.end());
        return f;
    }();
    return fields;
}

DeductionSplit split_deductions(const RecordValues& ber) {
    DeductionSplit s;
    for (std::size_t n = 0; n < k_levkod.size(); ++n) {
        const Decimal kod = ber.num(k_levkod[n]);
        const Decimal ft = ber.num(k_levert[n]);
        // Most slots are empty: a zero code reads "  0", never "99".
        if (kod.is_zero()) {
            s.other += ft;
            continue;
        }
        // Code 991 reads "991" and goes to `lev_99`, while code 99 reads " 99", begins with " 9"
        // and goes to the others.
        const std::string code = text::pad_left(kod.round().str(0), 3);
        (text::left(code, 2) == "99" ? s.lev_99 : s.other) += ft;
    }
    return s;
}

// The code is returned as it stands in the record, blanks included. Any value other than the first
// two is treated as the paying place.
std::pair<std::string, std::string> group_code(const PayRecord& p, Grouping g) {
    switch (g) {
    case Grouping::CostPlace:
        return {p.ber.str("khely"), p.khely_name};
    case Grouping::CollectionPlace:
        return {p.ber.str("gyhely"), p.gyhely_name};
    default:
        return {p.ber.str("fh"), p.fh_name};
    }
}

// --- the form frame ------------------------------------------------------------------------

AnalyticsForm::AnalyticsForm(const forms::AppContext& app) : MonthlyListForm(app, false) {}

forms::Form AnalyticsForm::frame_layout(const char* form, const char* caption, const char* rights,
                                        const std::vector<forms::Box>& own) {
    forms::Page page;
    page.add(forms::Label("hotolig", "Hónap tól-ig"))
        .add(forms::SpinBox("tolho", "Tól", 0, 12))
        .add(forms::SpinBox("igho", "Ig", 0, 12));
    for (const forms::Box& b : own)
        page.add(b);
    page.add(progress_box());
    return forms::Form(form, caption)
        .with_rights(rights)
        .page(std::move(page))
        .with_buttons(
            {forms::Button::of("c_info"), forms::Button::of("exbe"), forms::Button::of("c_exit")})
        .with_context();
}

void AnalyticsForm::begin(platform::prompt::Ui&) {
    // Both choosers share the bounds; each starts on the same month.
    to_ = month_;
}

Value AnalyticsForm::value(const std::string& box) const {
    if (box == "tolho") return Decimal(month_.value());
    if (box == "igho") return Decimal(to_.value());
    if (box == "hotolig") return std::string("Hónap tól-ig");
    return MonthlyListForm::value(box);
}

bool AnalyticsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "tolho") {
        month_.set(typed_whole(v));
        return true;
    }
    if (box == "igho") {
        to_.set(typed_whole(v));
        return true;
    }
    return MonthlyListForm::edit(box, v, ui);
}

// The base form's state is taken first and only these two buttons are overruled, so every other
// box behaves as in the base form.
forms::BoxState AnalyticsForm::state(const std::string& box) const {
    forms::BoxState s = MonthlyListForm::state(box);
    if (box == "c_info") s.enabled = !running_;
    if (box == "exbe") s.visible = excel_shown() && !running_;
    return s;
}

void AnalyticsForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        run(ui);
    } else if (button == "exbe") {
        spreadsheet(ui, table_code());
    } else {
        MonthlyListForm::press(button, ui);
    }
}

// Months 3 to 5 pass, 5 to 3 and 0 to 5 are refused as a wrong choice, and two zeros get the
// message that the firm has no payroll yet. The spreadsheet button is hidden before the table is
// remade.
void AnalyticsForm::run(platform::prompt::Ui& ui) {
    if (running_) return;
    if (month_.value() == 0 && to_.value() == 0) {
        ui.message("NEM INDITHATÓ", "Erre a cégre még nem volt számfejtés?!");
        return;
    }
    if (month_.value() == 0 || to_.value() == 0 || month_.value() > to_.value()) {
        ui.message("HIBA", "Hibás választás.");
        return;
    }
    running_ = true;
    hide_excel();
    const AnalyticsRun r = analytics_run(env(), cazon(), month_.key(), to_.key(), today());
    // `this->` is needed because the new variable already hides the method of the same name within
    // its own initializer.
    WorkRows rows = this->rows(work_table(table_code()));
    try {
        build_analytics(
            env(), cazon(), r, needs(), rows,
            [this](const PayRecord& p, const AnalyticsRun& run, WorkRows& w) {
                accumulate(p, run, w);
            },
            [&ui](const std::string& key, long done) { ui.progress(key, done, 0); });
    } catch (...) {
        // The flag and the progress label are reset before the exception goes on; otherwise the
        // run button would stay disabled and later presses would do nothing.
        running_ = false;
        ui.progress("", 0, 0);
        throw;
    }
    running_ = false;
    ui.progress("", 0, 0);
    const std::string from = r.mxtol.substr(0, 4) + "." + r.mxtol.substr(4, 2);
    const std::string to = r.mxig.substr(0, 4) + "." + r.mxig.substr(4, 2);
    // The range line is "2017.03" for a single month and "2017.03 - 2017.05" for several.
    print(ui, table_code(), report_order(), report(), from == to ? from : from + " - " + to);
}

forms::Form GroupedAnalyticsForm::grouped_layout(const char* form, const char* caption,
                                                 const char* rights) const {
    std::vector<forms::Box> own = {forms::ComboBox("valaszt", "", 18)};
    if (layouts_) own.push_back(forms::ComboBox("kimenet", "", 22));
    return frame_layout(form, caption, rights, own);
}

Value GroupedAnalyticsForm::value(const std::string& box) const {
    if (box == "valaszt") return std::to_string(grouping_);
    if (box == "kimenet") return std::to_string(output_);
    return AnalyticsForm::value(box);
}

// An unknown choice leaves the old one in place and still counts as handled. Checking the text
// first also keeps std::stoi from throwing on anything but a digit.
bool GroupedAnalyticsForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    const auto* s = std::get_if<std::string>(&v);
    if (box == "valaszt") {
        if (s && (*s == "1" || *s == "2" || *s == "3")) grouping_ = std::stoi(*s);
        return true;
    }
    if (box == "kimenet" && layouts_) {
        if (s && (*s == "0" || *s == "1")) output_ = std::stoi(*s);
        return true;
    }
    return AnalyticsForm::edit(box, v, ui);
}

// The keys are the numbers that `value` returns as text and `edit` accepts, and for "valaszt" also
// those of `Grouping`, so the three must be changed together.
std::vector<forms::Choice> GroupedAnalyticsForm::choices(const std::string& box) const {
    if (box == "valaszt") return {{"1", "Költségnemre"}, {"2", "Gyűjtőhelyre"}, {"3", third_}};
    if (box == "kimenet" && layouts_) return {{"0", "FH,KTGN/folyamatos"}, {"1", "FH,KTGN/új lap"}};
    return AnalyticsForm::choices(box);
}

} // namespace dax::payslips

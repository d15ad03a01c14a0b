/*
 * Shows and edits a firm's twelve-month headcount figures, kept in `estat`, as a modal form. One
 * static table of rows drives both the layout and the cell access, with the panel name linking a
 * box on screen to its field. Cells are read from the table on request and edits are written
 * straight back, so the form holds no copy of the figures. Opening the form and the recompute
 * button both run szamol with a new HeadcountCounter, which keeps counts from an earlier run out
 * of the result.
 */
#include "casual/headcount_form.h"

#include "platform/store/cursor.h"

namespace dax::casual {

namespace store = platform::store;

namespace {

// Describes one panel of twelve cells. The prefix is both the panel's name and the stem given to
// estat_field, so changing it moves the panel to other fields.
struct Row {
    const char* prefix;
    const char* heading;
    forms::BoxKind kind;
    int width, decimals;
    bool editable;
};
// The order here is the order of the panels on the page. The last row is the one that panel_edit
// refuses.
const Row k_rows[] = {
    {"let", "6 havi átl.stat.létsz.(fő)", forms::BoxKind::Number, 6, 0, true},
    {"trv", "Havi felhaszn.nap", forms::BoxKind::Number, 8, 0, true},
    {"tny", "Felhasznált nap", forms::BoxKind::Number, 8, 2, true},
    {"jel", "", forms::BoxKind::Text, 1, 0, true},
    {"lh", "Havi  stat.létsz (fő)", forms::BoxKind::Number, 11, 4, false},
};

// Returns a pointer into the static table, valid for the whole run, or null for an unknown panel
// name.
const Row* row_of(const std::string& panel) {
    for (const auto& r : k_rows)
        if (panel == r.prefix) return &r;
    return nullptr;
}

} // namespace

HeadcountForm::HeadcountForm(store::Database& db, std::string cazon, std::string cegnev,
                             Date working_date, store::EarlierYear* earlier)
    : db_(db), cazon_(std::move(cazon)), cegnev_(std::move(cegnev)), today_(working_date),
      earlier_(earlier) {}

// Runs szamol for the working month alone; recompute covers the months from January.
bool HeadcountForm::open(platform::prompt::Ui&) {
    HeadcountCounter counter(db_, cazon_, today_.year(), earlier_);
    szamol(db_, counter, cazon_, today_.year(), today_.month(), false);
    return true;
}

forms::Form HeadcountForm::layout() const {
    forms::Form f(k_form, k_caption);
    f.modal = true;
    f.context_strip = true;
    forms::Page p;
    p.notice("Főállású munkavállalók statisztikai létszáma, a  havi átlaglétszám alapján "
             "felhasználható napok, illetve a felhasznált napok száma ");
    std::vector<std::string> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(estat_field("", m));
    for (const auto& r : k_rows) {
        p.group(r.heading);
        forms::CellPanel c;
        // The form hands this name back to panel_cell and panel_edit, where row_of finds the row
        // again.
        c.name = r.prefix;
        c.cells = 12;
        c.per_row = 12;
        c.headings = months;
        c.kind = r.kind;
        c.width = r.width;
        c.decimals = r.decimals;
        p.add(c);
    }
    p.notice("Az átlagos statisztikai állományi létszámban, azok a dolgozók szerepelnek, "
             "akiknél:");
    p.notice("- az alkalmazás minősége 15, vagy 20 és");
    p.notice("- a heti munkaidő > 35");
    p.notice("Az adatok értelmezéséhez fontos tudni:");
    p.notice("Havi felhaszn.nap (keret) = a törvény 1 § (2) bek. szerinti létszám * hónap "
             "naptári napjai");
    p.notice("Értelmezési probléma esetén szíveskedjenek a 0830-as verzióhoz készült leírást "
             "elolvasni!");
    p.add(forms::Button::own(k_recompute, "Statisztikai létszám újraszámítása"));
    // The page is moved into the form here, so whatever belongs on it must be added before this
    // line.
    f.page(std::move(p));
    f.with_buttons({forms::Button::of("c_exit")});
    return f;
}

// The figures are reached through the panel methods, so the single-field pair has nothing to show
// and accepts no edit.
forms::Value HeadcountForm::value(const std::string&) const {
    return std::string();
}

bool HeadcountForm::edit(const std::string&, const forms::Value&, platform::prompt::Ui&) {
    return false;
}

forms::PanelCell HeadcountForm::panel_cell(const std::string& panel, int cell) const {
    const Row* r = row_of(panel);
    if (!r || cell < 0 || cell >= 12) return {};
    forms::PanelCell c;
    c.visible = true;
    c.editable = r->editable;
    store::Cursor e = db_.cursor("estat");
    if (estat_row(e, cazon_, false)) {
        // Cells count from 0 and fields from 1: cell 0 is January, cell 11 December.
        c.value = e.get(estat_field(r->prefix, cell + 1));
        return c;
    }
    // When no row is found the cell still appears, with a blank for text or 0 for a number.
    c.value =
        r->kind == forms::BoxKind::Text ? forms::Value(std::string(" ")) : forms::Value(Decimal(0));
    return c;
}

bool HeadcountForm::panel_edit(const std::string& panel, int cell, const forms::Value& v,
                               platform::prompt::Ui& ui) {
    const Row* r = row_of(panel);
    // Checked before the transaction starts, so a read-only row or a cell outside the year touches
    // no data.
    if (!r || !r->editable || cell < 0 || cell >= 12) return false;
    try {
        // The transaction lives inside the try block: when replace throws, it is destroyed
        // uncommitted before the handler shows its message. Errors of other types pass to the
        // caller.
        store::Transaction tx(db_);
        store::Cursor e = db_.cursor("estat");
        estat_row(e, cazon_, true);
        e.replace(estat_field(r->prefix, cell + 1), v);
        tx.commit();
    } catch (const store::FieldError& e) {
        // A number wider than its box is named, and nothing is stored.
        ui.message("HIBA", e.what());
        return false;
    }
    return true;
}

std::string HeadcountForm::recompute_question() const {
    return "Időszak:1-" + std::to_string(today_.month()) +
           "\nMindent újra számol.\nAz adatok felüliródnak.\nRendben van? Indulhat?";
}

bool HeadcountForm::recompute(platform::prompt::Ui& ui) {
    if (!ui.ask("FIGYELEM", recompute_question())) return false;
    HeadcountCounter counter(db_, cazon_, today_.year(), earlier_);
    // One transaction spans all the months, so an exception in a later month skips the commit for
    // the earlier ones as well.
    store::Transaction tx(db_);
    // Stops at the working month: in May, months 1 to 5 are recalculated, as the question
    // announces, and szamol is not called for later ones. The shared counter lets months already
    // counted be reused.
    for (int m = 1; m <= today_.month(); ++m)
        szamol(db_, counter, cazon_, today_.year(), m, true);
    tx.commit();
    return true;
}

void HeadcountForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == k_recompute) {
        recompute(ui);
        return;
    }
    // Other buttons, such as the exit button, get the base form's handling.
    forms::FormModel::press(button, ui);
}

forms::ContextStrip HeadcountForm::context() const {
    return {today_.str(), cazon_, cegnev_};
}

} // namespace dax::casual

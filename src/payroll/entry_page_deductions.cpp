// Page 4 of the monthly entry, "LEVONÁS": the month's deductions (held until the page's Ok), one
// row displayed at a time, new rows numbered by their code (code × 10 + sequence, 991 for the
// whole net pay), the beneficiary's account checked when it is left.
#include <algorithm>

#include "core/helpers.h"
#include "core/text.h"
#include "employees/deduction_rows.h"
#include "forms/values.h"
#include "payroll/entry_pages.h"
#include "payroll/month_store.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

inline constexpr const char* k_displayed_row = "#eeefc9"; // light yellow
inline constexpr const char* k_other_row = "#ffffff";

// The fields of the displayed row that the page shows as boxes.
const char* const k_row_boxes[] = {"levmer",  "levsz",  "levosz", "levmin", "levhatr",
                                   "levhav",  "leverv", "levjel", "levked", "levcim",
                                   "levkiad", "levhiv", "levmod", "levbank"};

// The code is held as text in the buffer. Comparing it as a number makes the result independent of
// how the text is padded.
int code_of(const forms::RowBuffer& b, int i) {
    return employees::kod_number(b.str(i, "kod"));
}

} // namespace

// The boxes show one buffer row, remembered by id in displayed_ and turned into an index by
// displayed() at each use. New rows come from levonup1(), whether the code was picked in the grid
// or typed. Additions, changes and deletions stay in the buffer until ok() stores them or
// drop_displayed() takes back those of the displayed row.
class DeductionsPage : public MonthPage {
public:
    using MonthPage::MonthPage;

    // Two grids have different roles: "levkodok" lists the codes from which a new row is started,
    // and "levonas" lists the month's rows, of which one is shown in the boxes between them.
    forms::Page layout() const override {
        using forms::BoxKind;
        using forms::NumBox;
        using forms::TextBox;
        forms::Page p("LEVONÁS");
        p.add(forms::Grid{"levkodok", {{"kod", "Kód", 3}, {"megn", "Megnevezés", 20}}})
            .add(NumBox("lkod", "Kódja", 2).blanked_on_entry())
            .add(NumBox("levkod", "", 3).readonly())
            .add(forms::Label("lmegn", ""))
            .add(NumBox("levmer", "Havi mértéke", 12))
            .add(NumBox("levsz", "Levonás % ", 5, 1))
            .add(NumBox("levosz", "Teljes összege", 12))
            .add(NumBox("levmin", "Minimális összege", 12))
            .add(NumBox("levhatr", "Hátraléka", 12))
            .add(NumBox("levhav", "Utoljára levont összeg", 12).readonly())
            .add(NumBox("leverv", "Eddig érvényesitett összeg", 12).readonly())
            .add(forms::DateBox("levjel", "Utolsó levonás dátuma").readonly())
            .add(TextBox("levked", "Kedvezményezett neve", 40))
            .add(TextBox("levcim", "Cime", 40))
            .add(TextBox("levkiad", "Jogerős határozat kiadója", 40))
            .add(TextBox("levhiv", "Hivatkozás", 50))
            .add(forms::ComboBox("levmod", "Utalás módja", 20))
            .add(TextBox("levbank", "Bankszámla száma", 26))
            .add(forms::Button::own("elolev", "", "Előző levonás"))
            .add(forms::Button::own("kovlev", "", "Következő levonás"))
            .add(forms::Grid{"levonas",
                             {{"levkod", "Kód", 4},
                              {"levmer", "H.mértéke", 12, BoxKind::Number, 0, true},
                              {"levsz", "       %", 6, BoxKind::Number, 1, true},
                              {"levked", "Kedvezményezett", 30, BoxKind::Text, 0, true},
                              {"levhiv", "Hivatkozás", 30, BoxKind::Text, 0, true}}});
        for (auto& item : p.items)
            if (item.button.name == "elolev")
                item.button.picture = "left.bmp";
            else if (item.button.name == "kovlev")
                item.button.picture = "right.bmp";
        return p;
    }

    Value value(const std::string& box) const override {
        // Outside the code's own input the box shows the code of the row on the page.
        if (box == "lkod")
            return Decimal(!code_editable_ && code_shown_ == 0 && displayed() >= 0
                               ? code_of(rows(), displayed())
                               : code_shown_);
        const int i = displayed();
        if (box == "lmegn") return i < 0 ? std::string() : code_name(code_of(rows(), i));
        if (box == "levkod" || forms::is_one_of(k_row_boxes, box)) {
            // With no row displayed the type of the blank comes from the field definition, so
            // "levkod" and each name in k_row_boxes must be a field of the buffer.
            if (i < 0) return blank_value(*rows().def().field(box));
            // Trimmed so that it can match the one-letter values "B", "P" and "N" given by
            // choices().
            if (box == "levmod") return text::trim(rows().str(i, box));
            return rows().get(i, box);
        }
        return std::string();
    }

    // The code box is handled apart because it is not a field of the displayed row: typing a code
    // there can append a new row. The other boxes write into the displayed row and are refused
    // when there is none.
    bool edit(const std::string& box, const Value& v, Ui& ui) override {
        if (box == "lkod") return code_typed(v, ui);
        const int i = displayed();
        if (i < 0 || !forms::is_one_of(k_row_boxes, box)) return false;
        // The limits are inclusive: 0, 33.5 and 100 pass, 100.5 is refused. grid_edit() applies
        // the same range, so the two have to be changed together.
        if (box == "levsz") {
            const auto n = forms::number_of(v);
            if (!n || *n < Decimal(0) || *n > Decimal(100)) return false;
        }
        rows().set(i, box, v);
        if (box == "levbank") check_account(forms::text_of(v), ui);
        return true;
    }

    void state(const std::string& box, forms::BoxState& s) const override {
        // While an entry is under way on this page, a second code cannot be picked from the grid.
        // The enabled flags are only narrowed here, so a box that was already disabled stays so.
        const bool entering =
            f_.mode_ == EntryForm::Mode::Entry && f_.entry_page_ == EntryForm::Levonas;
        if (box == "levkodok") s.enabled = s.enabled && !entering;
        if (box == "lkod") {
            s.visible = code_label_;
            s.read_only = !code_editable_;
        }
        // Stepping is blocked during a deletion because ok() deletes whichever row is displayed;
        // it has to be the one the user confirmed.
        if (box == "elolev" || box == "kovlev") s.enabled = s.enabled && !deleting_;
    }

    std::vector<forms::Choice> choices(const std::string& box) const override {
        if (box != "levmod") return {};
        return {{"B", "Banki utalással"}, {"P", "Postai utalással"}, {"N", "Nem utalandó"}};
    }

    // Grid rows are buffer indexes, so rows marked as deleted keep their place in the count. The
    // other methods rely on this when they use a grid row directly as an index.
    int grid_rows(const std::string& grid) const override {
        if (grid == "levkodok") return static_cast<int>(codes().size());
        if (grid == "levonas") return f_.employee_.empty() ? 0 : rows().size();
        return 0;
    }

    // Row numbers outside the list give an empty text. In the code grid each column other than
    // "kod" shows the name.
    Value grid_value(const std::string& grid, int row, const std::string& column) const override {
        if (row < 0) return std::string();
        if (grid == "levkodok") {
            if (row >= static_cast<int>(codes().size())) return std::string();
            const auto& c = codes()[static_cast<std::size_t>(row)];
            return column == "kod" ? c.value : c.caption;
        }
        if (grid == "levonas" && row < rows().size()) return rows().get(row, column);
        return std::string();
    }

    int grid_current(const std::string& grid) const override {
        return grid == "levonas" ? displayed() : -1;
    }

    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string&) const override {
        forms::CellStyle st;
        if (grid != "levonas" || row < 0 || row >= rows().size()) return st;
        const int i = displayed();
        // Rows are matched by their deduction number, not by index. When nothing is displayed, all
        // rows get the plain background.
        st.background = i >= 0 && rows().num(row, "levkod") == rows().num(i, "levkod")
                            ? k_displayed_row
                            : k_other_row;
        return st;
    }

    // Selecting in "levonas" just changes the displayed row, and is ignored while a deletion
    // waits. Selecting in "levkodok" starts a new row with that code.
    void grid_select(const std::string& grid, int row, Ui& ui) override {
        if (grid == "levonas") {
            if (!deleting_ && row >= 0 && row < rows().size()) displayed_ = rows().row(row).id;
            return;
        }
        if (grid != "levkodok" || row < 0 || row >= static_cast<int>(codes().size())) return;
        // A deduction needs a pay record for the month. Without one no row is added and the user
        // is taken to the first page.
        if (!f_.has_pay_record()) {
            ui.message("HIBA", std::string(k_no_pay_record) + ".");
            f_.page_ = EntryForm::Alapadatok;
            f_.activate_first_page(ui);
            return;
        }
        // The code is already known from the grid, so the code box is hidden.
        code_label_ = false;
        // Entry mode has to come before levonup1(), which goes back to browsing when it refuses a
        // second whole-net deduction. In the reverse order the form would be left in entry mode
        // after the refusal.
        f_.enter(EntryForm::Levonas);
        levonup1(codes()[static_cast<std::size_t>(row)].value, ui);
    }

    // Writes into the row given, which need not be the displayed one. Deleted rows are refused.
    bool grid_edit(const std::string& grid, int row, const std::string& column, const Value& v,
                   Ui&) override {
        if (grid != "levonas" || row < 0 || row >= rows().size() || rows().row(row).deleted)
            return false;
        if (column == "levsz") {
            const auto n = forms::number_of(v);
            if (!n || *n < Decimal(0) || *n > Decimal(100)) return false;
        }
        // Only these four columns can be changed in the grid. The deduction number in the first
        // column stays fixed, since it identifies the row.
        if (column != "levmer" && column != "levsz" && column != "levked" && column != "levhiv")
            return false;
        rows().set(row, column, v);
        return true;
    }

    void press(const std::string& button, Ui&) override {
        if (deleting_ || (button != "kovlev" && button != "elolev")) return;
        const int i = displayed();
        if (i < 0) return;
        const int step = button == "kovlev" ? 1 : -1;
        // Deleted rows are stepped over: with rows 0, 1 and 2 and row 1 deleted, "kovlev" goes
        // from 0 to 2. When no live row is left in that direction, the displayed row stays.
        for (int j = i + step; j >= 0 && j < rows().size(); j += step)
            if (!rows().row(j).deleted) {
                displayed_ = rows().row(j).id;
                return;
            }
    }

    // Coming back to the page keeps the row shown before, if it is still in the buffer.
    void opened(Ui&) override {
        if (displayed() < 0) show_first();
    }

    // No row is added yet. The code box is opened with code 0, meaning none chosen, and the row
    // displayed before stays until code_typed() passes a known code to levonup1().
    void enter(Ui&) override {
        code_label_ = true;
        code_editable_ = true;
        code_shown_ = 0;
        f_.enter(EntryForm::Levonas);
        f_.focus_on("lkod");
    }

    // After a yes the row is only marked by deleting_. The deletion itself happens in ok(), and
    // drop_displayed() can still call it off.
    void remove(Ui& ui) override {
        const int i = displayed();
        if (i < 0) return;
        if (!ui.ask(std::to_string(rows().num(i, "levkod").to_int()), "Törölhető?")) return;
        deleting_ = true;
        f_.enter(EntryForm::Levonas);
    }

    // Closes the code box for input, forgets a waiting deletion and shows the first row.
    void reset() override {
        code_label_ = true;
        code_editable_ = false;
        deleting_ = false;
        show_first();
    }

    // Adds a row for the code, unless it is refused, and makes it the displayed one. It works on
    // the buffer alone; ok() stores the row.
    void levonup1(const std::string& kod_text, Ui& ui) {
        const int kod = employees::kod_number(kod_text);
        code_shown_ = kod;
        forms::RowBuffer& b = rows();
        const std::string key = f_.month_key();
        // The numbers already used by live rows of this code, for example 121 and 122 for code 12.
        // Deleted rows do not count.
        std::vector<int> levkods;
        for (int i = 0; i < b.size(); ++i)
            if (!b.row(i).deleted && code_of(b, i) == kod)
                levkods.push_back(static_cast<int>(b.num(i, "levkod").to_int()));
        // The whole-net deduction has one fixed number, so a month can hold just one live row of
        // it. A second is refused, and the page returns to the first row and to browsing.
        if (kod == employees::k_whole_net_kod) {
            if (!levkods.empty()) {
                ui.message("HIBA", "Már van teljes összegű levonása.");
                show_first();
                f_.browse();
                return;
            }
            const std::string bank = f_.fotorzs_->str("bank");
            // With a blank bank field no row is added, and the displayed row stays as it was.
            if (text::is_blank(bank)) return;
            const int i = b.append({{"azon", key},
                                    {"kod", employees::kod_text(kod)},
                                    {"levkod", Decimal(employees::k_whole_net_levkod)},
                                    {"levbank", bank}});
            // The id is kept instead of the index, because the index of a row can change when
            // others are removed.
            displayed_ = b.row(i).id;
            return;
        }
        // The sequence has one digit: code 12 can use 121 to 129, while 130 would fall outside its
        // numbers.
        const auto levkod = employees::next_levkod(kod, levkods);
        if (!levkod) return; // a tenth row of one code is not added
        const int i = b.append(
            {{"azon", key}, {"kod", employees::kod_text(kod)}, {"levkod", Decimal(*levkod)}});
        displayed_ = b.row(i).id;
        f_.focus_on("levmer");
    }

    // Gives -1 when no row is chosen, no employee is selected or the remembered row has left the
    // buffer. Callers must test for this before using the index. An id of 0 stands for no row.
    int displayed() const {
        if (displayed_ == 0 || f_.employee_.empty()) return -1;
        const auto i = rows().index_of(displayed_);
        return i ? *i : -1;
    }

    // Finishes either a waiting deletion or an entry. False means nothing was completed, and the
    // form is not sent back to browsing.
    bool ok(Ui& ui) {
        const int i = displayed();
        if (i < 0) return false;
        forms::RowBuffer& b = rows();
        if (deleting_) {
            // The deletion and the renumbering of the code's remaining rows (1, 2, 3 ... in key
            // order) go in one transaction, their breakdown rows moved along.
            const int kod = code_of(b, i);
            // These values are read before the removal, because afterwards index i can no longer
            // be relied on to mean this row. A new row was never stored, so it has no breakdown
            // rows to delete.
            const bool stored = !b.row(i).is_new();
            const int levkod = static_cast<int>(b.num(i, "levkod").to_int());
            const std::string azon = b.str(i, "azon");
            b.remove(i);
            const bool done = store_month(f_.env(), {&b}, ui, [&](store::Database& db) {
                // The breakdown rows go before the renumbering. If 121 is deleted and 122 remains,
                // 122 becomes 121 and its breakdown moves with it; deleting under 121 after that
                // would remove the breakdown of the remaining row.
                if (stored) employees::delete_breakdown(db, azon, levkod);
                employees::renumber(db, azon, kod);
            });
            if (!done) return false;
            // The renumbering changes the tables directly, so the buffer is loaded again to pick
            // up the new numbers.
            b.load();
            f_.browse();
            return true;
        }
        const int kod = code_of(b, i);
        const Decimal levmer = b.num(i, "levmer"), levsz = b.num(i, "levsz");
        // The code box is open but no code was chosen, so the displayed row is still an earlier
        // one. Without this test Ok would store that row and end the entry as if a new one had
        // been made.
        if (code_editable_ && code_shown_ == 0) {
            ui.message("HIBA!", "A kód kitöltése alapfeltétel.");
            f_.focus_on("lkod");
            return false;
        }
        // The whole net pay is taken, so an amount or a percentage would contradict it. Both have
        // to be zero here, while the other codes need one of them.
        if (kod == employees::k_whole_net_kod) {
            if (!levmer.abs().is_zero() || levsz > Decimal(0)) {
                ui.message("HIBA", "Teljes összegű levonásnál\nFt,vagy % nem adható meg");
                return false;
            }
        } else if (levmer.is_zero() && levsz.is_zero()) {
            ui.message("HIBA", "Összeg,vagy % kitöltése kötelező");
            return false;
        }
        // Together with the test above, an ordinary deduction has exactly one of the two: 5000
        // with 0% passes, 5000 with 10% is refused.
        if (!levmer.is_zero() && !levsz.is_zero()) {
            ui.message("HIBA", "Vagy összeg,vagy % adható meg");
            return false;
        }
        // The whole buffer is handed over, so changes made in other rows through the grid go with
        // the displayed one.
        if (!store_month(f_.env(), {&b}, ui)) return false;
        f_.browse();
        return true;
    }

    // Takes back what was done to the displayed row and ends a waiting deletion. Changes in other
    // rows are not touched.
    void drop_displayed() {
        const int i = displayed();
        deleting_ = false;
        if (i >= 0) {
            forms::RowBuffer& b = rows();
            // A new row has no stored values to return to, so it is removed. A stored row gets
            // each of its fields back from read_value().
            if (b.row(i).is_new()) {
                b.remove(i);
            } else {
                for (const auto& field : b.def().fields)
                    b.set(i, field.name, b.read_value(i, field.name));
            }
        }
        show_first();
        f_.browse();
    }

private:
    forms::RowBuffer& rows() const { return f_.buffers_.at("levonas"); }

    // Sets the id to 0 when there is no employee or no row, which displayed() then reports as -1.
    void show_first() {
        const int i = f_.employee_.empty() ? -1 : rows().first();
        displayed_ = i < 0 ? 0 : rows().row(i).id;
    }

    // Read from the table at first use and kept as long as the page object. The value is the code
    // exactly as stored, untrimmed; code_typed() compares it as text, so it has to have the form
    // that kod_text() gives.
    const std::vector<forms::Choice>& codes() const {
        if (!codes_) {
            codes_.emplace();
            store::Cursor k = f_.env().cursor("levkod");
            k.set_order("kod");
            for (k.go_top(); !k.eof(); k.skip())
                codes_->push_back({k.str("kod"), text::trim(k.str("megn"))});
        }
        return *codes_;
    }

    // Compares as numbers, so the padding of the stored code does not matter here. An unknown code
    // gives an empty name.
    std::string code_name(int kod) const {
        for (const auto& c : codes())
            if (employees::kod_number(c.value) == kod) return c.caption;
        return std::string();
    }

    // An empty or zero code is accepted without adding a row, so the box can be left; ok() asks
    // for the code later.
    bool code_typed(const Value& v, Ui& ui) {
        const auto n = forms::number_of(v);
        if (!n || n->is_zero()) return true;
        // Only whole numbers from 1 to 99 are turned into a code text. 7.5 and 100 are not.
        const std::string kod = n->is_integer() && *n > Decimal(0) && *n < Decimal(100)
                                    ? employees::kod_text(static_cast<int>(n->to_int()))
                                    : std::string();
        const bool known = std::any_of(codes().begin(), codes().end(),
                                       [&](const forms::Choice& c) { return c.value == kod; });
        if (!known) {
            ui.message("HIBA", "Nincs ilyen levonás kód.");
            return false;
        }
        levonup1(kod, ui);
        return true;
    }

    // An account is only reported: whichever answer, it stays as typed.
    static void check_account(const std::string& account, Ui& ui) {
        // A blank account is allowed and raises no question.
        if (text::is_blank(account) || core::banksze(account)) return;
        ui.ask("HIBA", text::trim_right(account) + "\nHibás bankszámla.\n");
    }

    std::int64_t displayed_ = 0; // the id of the displayed buffer row
    int code_shown_ = 0;         // the code box: the code chosen last
    bool code_label_ = true;     // "Kódja" and the code box are shown
    bool code_editable_ = false; // the code box asks for a new row's code
    bool deleting_ = false;      // the displayed row waits for Ok to be deleted
    mutable std::optional<std::vector<forms::Choice>> codes_;
};

std::unique_ptr<MonthPage> make_deductions_page(EntryForm& f) {
    return std::make_unique<DeductionsPage>(f);
}

namespace {
// The cast is not checked at run time: the page stored at index Levonas must be the one made by
// make_deductions_page(). Changing the order of the pages without the enumeration would break it.
DeductionsPage& deductions_page(const std::vector<std::unique_ptr<MonthPage>>& pages) {
    return static_cast<DeductionsPage&>(*pages[EntryForm::Levonas]);
}
} // namespace

// This and the three functions below let the form reach the deductions page for operations that it
// calls by the page's own type.
void EntryForm::levonup1(const std::string& kod, Ui& ui) {
    deductions_page(pages_).levonup1(kod, ui);
}

// An index into the "levonas" buffer, or -1 when no row is displayed.
int EntryForm::displayed_deduction() const {
    return deductions_page(pages_).displayed();
}

bool EntryForm::deduction_page_ok(Ui& ui) {
    return deductions_page(pages_).ok(ui);
}

void EntryForm::drop_displayed_deduction() {
    deductions_page(pages_).drop_displayed();
}

} // namespace dax::payroll

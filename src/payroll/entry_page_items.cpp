// Page 3 of the monthly entry, "KIFIZETÉSI JOGCÍMEK": the month's pay items (held until the
// month is stored), chosen from the code list or by number, with their amount, dates and unit.
#include <cstdlib>

#include "core/text.h"
#include "forms/values.h"
#include "payroll/entry_pages.h"
#include "timedata/pay_items.h"

namespace dax::payroll {

namespace store = platform::store;
using forms::Value;
using platform::prompt::Ui;

namespace {

inline constexpr const char* k_new_item = "#ffff00";     // a row added since the last store
inline constexpr const char* k_deleted_item = "#ff0000"; // a row marked deleted

// The item's parameter flags that the page reads.
struct ItemFlags {
    bool severance = false; // aalveg or aallkieg: the severance months are asked
    bool period = false;    // atolig
    bool payment = false;   // amikor
};

// The item's number from its three-character code; 0 when it is none.
int code_number(const std::string& kod) {
    // strtol reads the leading digits, so " 12" gives 12, while a blank code or one that starts
    // with a letter gives 0. item_flags() takes that 0 as "no item".
    return static_cast<int>(std::strtol(text::trim(kod).c_str(), nullptr, 10));
}

// The code doubles as the record number in matrix: code 12 reads record 12. A code outside 1 to
// reccount() leaves all three flags false, so amount() then adds the item with neither dates nor
// the severance dialog. Renumbering or reordering matrix would attach flags to the wrong items.
ItemFlags item_flags(store::Database& db, int code) {
    ItemFlags f;
    store::Cursor m = db.cursor("matrix");
    if (code <= 0 || code > m.reccount()) return f;
    m.go(code);
    if (m.eof()) return f;
    f.severance = m.logical("aalveg") || m.logical("aallkieg");
    f.period = m.logical("atolig");
    f.payment = m.logical("amikor");
    return f;
}

} // namespace

// An entry runs through up to three boxes. enter() shows the code box, choose() replaces it with
// the amount box, and amount() writes the row and, for some fringe benefits, shows the unit box. A
// click in the code list goes straight to choose(). The four visibility flags are the only record
// of how far the entry has got, and state() turns them into visible boxes. The rows live in the
// form's "potlek" buffer, so this page changes only held data.
class ItemsPage : public MonthPage {
public:
    using MonthPage::MonthPage;

    // The box and grid names are matched as plain strings in value(), edit(), state() and the grid
    // methods. The column names of "potlek" are also the field names of the buffer, since
    // grid_value() passes them straight to it. A renamed control or column must be renamed in
    // those places too.
    forms::Page layout() const override {
        using forms::BoxKind;
        forms::Page p("KIFIZETÉSI JOGCÍMEK");
        p.tooltip = "Új havi járandóság";
        p.add(forms::Grid{"berkodok", {{"kod", "Kód", 4}, {"megn", "Megnevezés", 30}}})
            .add(forms::NumBox("jkod", "Kód", 3).blanked_on_entry())
            // An amount box left at its 0 closes the entry of the item as a typed 0 does.
            .add(forms::NumBox("jft", "Összeg", 13, 2).in_forints().handed_over_always())
            .add(forms::Label("jmegn", ""))
            .add(forms::Label("jegyseg_l", "Jogosult fő:"))
            // Left unchanged too, the unit box hides itself.
            .add(forms::NumBox("egyseg", "", 13, 2).handed_over_always())
            .add(forms::Grid{"potlek",
                             {{"kod", "Kód", 4},
                              {"megn", "Megnevezés", 30},
                              {"ft", "Rögzített érték", 13, BoxKind::Number, 2, true},
                              {"mikor", "Kifiz.időp.", 10, BoxKind::Date, 0, true},
                              {"tol", "Időszak(tól)", 10, BoxKind::Date, 0, true},
                              {"ig", "Időszak(ig)", 10, BoxKind::Date, 0, true},
                              {"egyseg", "Egység", 6, BoxKind::Number, 0, true}}})
            .notice("\"E\" foglalkoztatási jellegű dolgozóknál a biztosítási jogviszony "
                    "elbírálása (nyugdíjjárulék ")
            .notice("levonása) az itt megadott idószak (tól) - (ig) alapján történik! "
                    "(Járulék minimum számítás.)")
            .notice("Esetükben az \"időszak(tól)\", \"időszak(ig)\" mezők kitöltése kötelező!")
            .notice("Ha a program nem kéri, akkor a jogcím paraméterezéseknél a \"Rögzítésnél a")
            .notice("folyósítás időtartama....\" mezőt jelölje be, majd térjen vissza erre a "
                    "képernyőre!");
        return p;
    }

    Value value(const std::string& box) const override {
        // The code and amount boxes are for input only: they show 0 even when a row with an amount
        // is current. The unit box differs, as it shows the current row's own value.
        if (box == "jkod") return Decimal(0);
        if (box == "jft") return Decimal(0);
        if (box == "jmegn") return name_shown_ ? chosen_name_ : std::string();
        if (box == "jegyseg_l") return unit_caption_;
        if (box == "egyseg") {
            const int i = current_index();
            return i < 0 ? Value(Decimal(0)) : items().get(i, "egyseg");
        }
        return std::string();
    }

    bool edit(const std::string& box, const Value& v, Ui& ui) override {
        const auto n = forms::number_of(v);
        // Input that is no number is looked up as code 0, so it goes through the same search and
        // the same message as an unknown code.
        if (box == "jkod") return code_typed(n.value_or(Decimal(0)), ui);
        if (box == "jft") {
            if (!n) return false;
            amount(*n, ui);
            return true;
        }
        if (box == "egyseg") {
            // The unit belongs to the current row, which amount() has just set to the item it
            // added. With no current row there is nowhere to put it and the edit is refused.
            const int i = current_index();
            if (!n || i < 0) return false;
            items().set(i, "egyseg", *n);
            unit_shown_ = false;
            return true;
        }
        return false;
    }

    void state(const std::string& box, forms::BoxState& s) const override {
        if (box == "jkod") s.visible = code_box_;
        if (box == "jft") s.visible = amount_box_;
        if (box == "jmegn") s.visible = name_shown_;
        if (box == "egyseg" || box == "jegyseg_l") s.visible = unit_shown_;
    }

    int grid_rows(const std::string& grid) const override {
        if (grid == "berkodok") return static_cast<int>(codes().size());
        // With no employee chosen the grid shows no rows, whatever the buffer still holds.
        if (grid == "potlek") return f_.employee_.empty() ? 0 : items().size();
        return 0;
    }

    Value grid_value(const std::string& grid, int row, const std::string& column) const override {
        if (row < 0) return std::string();
        if (grid == "berkodok") {
            const auto& c = codes();
            if (row >= static_cast<int>(c.size())) return std::string();
            const Code& k = c[static_cast<std::size_t>(row)];
            return column == "kod" ? Value(std::to_string(k.number)) : Value(k.megn);
        }
        if (grid == "potlek" && row < items().size()) return items().get(row, column);
        return std::string();
    }

    int grid_current(const std::string& grid) const override {
        return grid == "potlek" ? current_index() : -1;
    }

    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string&) const override {
        forms::CellStyle st;
        if (grid != "potlek" || row < 0 || row >= items().size()) return st;
        const forms::RowBuffer::Row& r = items().row(row);
        // The deleted mark is tested first, so a row that is both new and marked deleted shows the
        // deletion colour.
        if (r.deleted)
            st.background = k_deleted_item;
        else if (r.is_new())
            st.background = k_new_item;
        return st;
    }

    void grid_select(const std::string& grid, int row, Ui& ui) override {
        if (grid == "potlek" && row >= 0 && row < items().size()) {
            // The row's id is kept, not its position, so the choice still points at the same item
            // when rows before it come or go. current_index() turns it back into a position.
            current_ = items().row(row).id;
            return;
        }
        if (grid != "berkodok" || row < 0 || row >= static_cast<int>(codes().size())) return;
        // An item needs the month's pay record. Without one the click on the code list starts no
        // entry and the clerk is sent back to the first page.
        if (!f_.has_pay_record()) {
            back_to_first_page(ui, true);
            return;
        }
        f_.enter(EntryForm::Jogcimek);
        const Code& k = codes()[static_cast<std::size_t>(row)];
        choose(k, false);
    }

    bool grid_edit(const std::string& grid, int row, const std::string& column, const Value& v,
                   Ui&) override {
        // A row marked deleted stays visible but takes no more edits. An edited row becomes the
        // current one, so a delete that follows applies to it.
        if (grid != "potlek" || row < 0 || row >= items().size() || items().row(row).deleted)
            return false;
        current_ = items().row(row).id;
        if (column == "ft" || column == "egyseg") {
            const auto n = forms::number_of(v);
            if (!n) return false;
            items().set(row, column, *n);
            // Leaving an amount cell begins an entry on this page.
            if (column == "ft") f_.enter(EntryForm::Jogcimek);
            return true;
        }
        if (column == "mikor" || column == "tol" || column == "ig") {
            items().set(row, column, forms::date_of(v));
            return true;
        }
        return false;
    }

    void opened(Ui&) override { hide_entry(); }

    void enter(Ui&) override {
        f_.enter(EntryForm::Jogcimek);
        hide_entry();
        code_box_ = true;
        f_.focus_on("jkod");
    }

    void remove(Ui& ui) override {
        const int i = current_index();
        // The current row must also belong to the employee on the form: its azon has to start with
        // his key. This stops an id kept from an earlier choice from deleting somebody else's
        // item.
        if (i < 0 || f_.employee_.empty() ||
            !text::starts_with(items().str(i, "azon"), f_.employee_)) {
            ui.message("HIBA", "Nincs kijelölve.");
            return;
        }
        // Only a row that is already stored needs the clerk's consent; one added since the last
        // store goes without a question.
        if (!items().row(i).is_new() && !ui.ask(text::trim(items().str(i, "megn")), "Törölhető?"))
            return;
        // The code is read before the row is removed, because the severance test below still needs
        // it afterwards.
        const int code = code_number(items().str(i, "kod"));
        items().remove(i);
        current_ = 0;
        if (item_flags(f_.env(), code).severance) clear_severance_months();
        unit_shown_ = false;
    }

    void reset() override {
        hide_entry();
        current_ = 0;
    }

private:
    struct Code {
        int number;
        std::string kod; // as keyed: three characters, right-aligned
        std::string megn;
        int tj_csop, tj_max;
    };

    forms::RowBuffer& items() const { return f_.buffers_.at("potlek"); }

    // Gives -1 both when nothing is chosen (id 0) and when the chosen id is no longer in the
    // buffer, so callers need just the one test for a negative index.
    int current_index() const {
        if (current_ == 0) return -1;
        const auto i = items().index_of(current_);
        return i ? *i : -1;
    }

    const std::vector<Code>& codes() const {
        // The list is read on first use and kept as long as the page object lives, so later
        // changes to berkod do not show here. As the vector is not touched after filling, the
        // pointers code_of() hands out stay valid.
        if (!codes_) {
            codes_.emplace();
            store::Cursor k = f_.env().cursor("berkod");
            k.set_order("kod");
            for (k.go_top(); !k.eof(); k.skip()) {
                const std::string kod = k.str("kod");
                codes_->push_back({code_number(kod), kod, text::trim(k.str("megn")),
                                   static_cast<int>(k.num("tj_csop").to_int()),
                                   static_cast<int>(k.num("tj_max").to_int())});
            }
        }
        return *codes_;
    }

    const Code* code_of(int n) const {
        const std::string kod = timedata::pay_item_code(n);
        for (const Code& c : codes())
            if (c.kod == kod) return &c;
        return nullptr;
    }

    void back_to_first_page(Ui& ui, bool point) {
        ui.message("HIBA", std::string(k_no_pay_record) + (point ? "." : ""));
        f_.page_ = EntryForm::Alapadatok;
        f_.activate_first_page(ui);
    }

    // Only the visibility goes. chosen_ and the current row stay as they are, so callers that want
    // no current row must clear current_ themselves, as reset() does.
    void hide_entry() { code_box_ = amount_box_ = name_shown_ = unit_shown_ = false; }

    // The item whose amount the amount box asks for.
    void choose(const Code& k, bool by_number) {
        // The code is copied for amount(), which runs in a later event. The name is shown beside
        // the amount only when the code was typed.
        chosen_ = k;
        code_box_ = false;
        name_shown_ = by_number;
        chosen_name_ = k.megn;
        amount_box_ = true;
        f_.focus_on("jft");
    }

    bool code_typed(Decimal n, Ui& ui) {
        // A fraction is refused instead of being cut: 12.5 finds no item, it does not become 12.
        const Code* k = n.is_integer() ? code_of(static_cast<int>(n.to_int())) : nullptr;
        if (!k) {
            ui.message("HIBA", "Nincs ilyen pótlék.");
            return false;
        }
        choose(*k, true);
        return true;
    }

    // The unit prompt of a new item (egyseg1): the fringe benefits of group 1 ask for the
    // entitled persons or the entitlement months; gives the unit's starting value.
    int egyseg1(const Code& k) {
        // Cleared first, so a unit box left open by an earlier item does not stay for one that
        // needs none. Group 1 with tj_max 2 asks for months and starts at 1; group 1 with tj_max
        // 3, or another group, asks nothing and gives 0.
        unit_shown_ = false;
        if (k.tj_csop != 1) return 0;
        switch (k.tj_max) {
        case 1:
        case 5:
            unit_caption_ = "Jogosult fő:";
            unit_shown_ = true;
            return 1;
        case 2:
        case 4:
        case 9:
        case 10:
        case 11:
            unit_caption_ = "Jogosultsági hó:";
            unit_shown_ = true;
            return 1;
        default:
            return 0;
        }
    }

    void amount(Decimal ft, Ui& ui) {
        if (!chosen_) return;
        if (ft.is_zero()) {
            amount_box_ = code_box_ = name_shown_ = false;
            return;
        }
        const Code k = *chosen_;
        forms::RowBuffer& b = items();
        // A month holds one row per code. If the month already has code 12 with 5000 and 8000 is
        // typed for it, the row is kept and its amount becomes 8000.
        auto found = b.find([&](const forms::RowBuffer& rb, int i) {
            return rb.str(i, "kod") == k.kod &&
                   text::starts_with(rb.str(i, "azon"), f_.month_key());
        });
        if (!found) {
            const int start = egyseg1(k);
            std::map<std::string, Value> v{{"azon", f_.month_key()},
                                           {"kod", k.kod},
                                           {"megn", k.megn},
                                           {"egyseg", Decimal(start)}};
            const ItemFlags flags = item_flags(f_.env(), k.number);
            const Date last = homax(f_.today());
            // A severance item gets no dates here; the dialog opened after the append takes their
            // place.
            if (!flags.severance) {
                if (flags.period) {
                    v["tol"] = first_of_working_month();
                    v["ig"] = last;
                }
                if (flags.payment) v["mikor"] = last;
            }
            found = b.append(v);
            // The new row is made current before the dialog opens. Its position is looked up again
            // by id afterwards, and if the row is gone the amount is not written.
            current_ = b.row(*found).id;
            if (flags.severance) f_.open_dialog("rog1", ui);
            found = b.index_of(current_);
        }
        if (found) {
            b.set(*found, "ft", ft);
            current_ = b.row(*found).id;
        }
        code_box_ = amount_box_ = name_shown_ = false;
        if (unit_shown_) f_.focus_on("egyseg");
    }

    Date first_of_working_month() const {
        const std::string e = text::trim(f_.evho());
        // A working month of "202403" gives 1 March 2024. Any other length falls back to a date
        // taken from today.
        if (e.size() == 6) return Date(std::stoi(e.substr(0, 4)), std::stoi(e.substr(4, 2)), 1);
        return homin(f_.today());
    }

    // The severance months of the month's own tax-item record, as a held change.
    void clear_severance_months() {
        // Only the record with a blank torthavi is touched; if the buffer has none, nothing
        // happens. The zeros are held like the page's other changes.
        forms::RowBuffer& havi = f_.buffers_.at("havi");
        const auto own = havi.find(
            [](const forms::RowBuffer& b, int i) { return text::is_blank(b.str(i, "torthavi")); });
        if (!own) return;
        havi.set(*own, "vegho", Decimal(0));
        havi.set(*own, "kovho", Decimal(0));
    }

    std::int64_t current_ = 0; // the id of the current buffer row
    std::optional<Code> chosen_;
    std::string chosen_name_;
    std::string unit_caption_ = "Jogosult fő:";
    bool code_box_ = false, amount_box_ = false, name_shown_ = false, unit_shown_ = false;
    mutable std::optional<std::vector<Code>> codes_;
};

std::unique_ptr<MonthPage> make_items_page(EntryForm& f) {
    return std::make_unique<ItemsPage>(f);
}

} // namespace dax::payroll

/*
 * Connects the pay-item page of the code-table form to the fringe-benefit rules. Changing the box
 * runs tj_mark on the buffered row and stores the result at once; the second hook later reads the
 * stored pay items back and hands them to tj_propagate. The two steps share only the database, so
 * a mark that was not stored is not propagated.
 */
#include "setup/fringe_benefit_marking.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "setup/fringe_benefit_picker.h"

namespace dax::setup {

void fringe_mark_row(CodeTablesForm& form, int row, platform::prompt::Ui& ui,
                     platform::store::Database& env, const FringePicker& pick) {
    forms::RowBuffer& items = form.buffer("berkod");
    if (row < 0 || row >= items.size()) return;
    const FringeMark m =
        tj_mark(items.logical(row, "tj"), items.str(row, "kod"), items.str(row, "megn"), pick, ui);
    items.set(row, "tj", m.tj);
    items.set(row, "tj_csop", Decimal(m.tj_csop));
    items.set(row, "tj_max", Decimal(m.tj_max));
    // Both buffers go into one store call, so pending edits of other rows are written too.
    const auto out = forms::RowBuffer::store(env, {&items, &form.buffer("fldjog")});
    if (!out.stored())
        ui.message("HIBA", out.detail.empty()
                               ? "A jogcímek módosítását másik munkahely közben megváltoztatta."
                               : out.detail);
}

void fringe_propagate(platform::store::Database& env) {
    platform::store::Cursor b = env.cursor("berkod");
    b.set_order("kod");
    std::vector<FringeItem> items;
    for (b.go_top(); !b.eof(); b.skip()) {
        Decimal kod;
        // The code later serves as a record number, so one that is not a whole number, such as
        // "A1", is passed over.
        if (!Decimal::try_parse(text::trim(b.str("kod")), kod) || !kod.is_integer()) continue;
        items.push_back({static_cast<int>(kod.int_part()), b.logical("tj"),
                         static_cast<int>(b.num("tj_csop").int_part())});
    }
    tj_propagate(env, items);
}

void install_fringe_benefits(CodeTablesForm& form, std::shared_ptr<platform::store::Database> env,
                             FringePicker pick) {
    form.set_fringe_benefits(
        [env, pick](CodeTablesForm& f, int row, platform::prompt::Ui& ui) {
            // The hook holds its own shared pointer, which keeps the database alive as long as the
            // hook exists.
            fringe_mark_row(f, row, ui, *env, pick);
        },
        [env](CodeTablesForm&, platform::prompt::Ui&) { fringe_propagate(*env); });
}

} // namespace dax::setup

/*
 * Walks the pay records and appends a deduction row for each filled slot that has none, all in one
 * transaction committed at the end. The form runs this from its start button, keeps the last key
 * reported and shows either the number of appended rows or the error text.
 */
#include "engine/deduction_repair.h"

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::engine {

namespace store = platform::store;

int levatir(store::Database& db, const std::function<void(const std::string&)>& status) {
    store::Transaction tx(db);
    store::Cursor ber = db.cursor("ber");
    store::Cursor lev = db.cursor("levonas");
    lev.set_order("azon");
    const auto& fields = db.def("levonas").fields;
    int appended = 0;
    for (ber.go_top(); !ber.eof(); ber.skip()) {
        const std::string key = ber.str("azon");
        if (status) status(key);
        for (int n = 0; n < 12; ++n) {
            const Decimal code = ber.num("levkod" + std::to_string(n));
            // A zero code means an empty slot.
            if (code.is_zero()) continue;
            // The index holds the number right-aligned in three places: 11 is sought as " 11" and
            // its kod becomes " 1", while 121 gives "12".
            const std::string number = text::pad_left(code.str(0), 3);
            // This test makes the repair repeatable: rows appended by an earlier run are found and
            // left alone.
            if (lev.seek_exact(key + number)) continue;
            std::map<std::string, store::Value> row;
            const std::string blank_month =
                text::left(key, schema::k_azon_width) + std::string(schema::k_evho_width, ' ');
            if (lev.seek_exact(blank_month + number))
                for (const auto& f : fields)
                    row[f.name] = lev.get(f.name);
            const Decimal amount = ber.num("levert" + std::to_string(n));
            // These assignments must follow the copying, because the copied row brings its own
            // blank-month key and amounts, which would otherwise stay.
            row["azon"] = key;
            row["levkod"] = code;
            row["kod"] = text::left(number, 2);
            row["levhav"] = amount;
            row["leverv"] = amount;
            lev.append(row);
            ++appended;
        }
    }
    tx.commit();
    return appended;
}

forms::Form DeductionRepairForm::layout() const {
    forms::Page p;
    p.add(forms::Label("inf1", ""));
    return forms::Form(k_form, k_caption)
        .page(std::move(p))
        .with_buttons({forms::Button::own("start", "Indít"), forms::Button::of("c_exit")});
}

bool DeductionRepairForm::open(platform::prompt::Ui& ui) {
    return ctx_.may_open(text::upper(k_form), ui);
}

forms::Value DeductionRepairForm::value(const std::string& box) const {
    if (box == "inf1") return inf1_;
    return std::string();
}

void DeductionRepairForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button != "start") {
        // Buttons other than start, such as the exit, are left to the base form.
        forms::FormModel::press(button, ui);
        return;
    }
    try {
        auto db = ctx_.open_env();
        const int n = levatir(*db, [this](const std::string& key) { inf1_ = key; });
        ui.message("KÖZLEMÉNY", "A levonások pótlása befejeződött: " + std::to_string(n) +
                                    " levonás sor készült.");
    } catch (const std::exception& e) {
        ui.message("HIBA", e.what());
    }
}

} // namespace dax::engine

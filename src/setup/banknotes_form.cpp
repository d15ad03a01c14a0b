/*
 * Lets the user edit a list of banknote denominations in memory and then store it in one step.
 * start() fills values_, the entry box and the delete button change it, and the grid methods read
 * it directly, so a change shows without touching the database. The add button raises asking_,
 * which keeps the entry box visible until edit() takes one entry. OK passes the list to rebuild(),
 * which needs exclusive access; a failure there leaves the form open with the list intact.
 */
#include "setup/banknotes_form.h"

#include <algorithm>
#include <functional>

#include "core/text.h"
#include "platform/store/errors.h"
#include "setup/banknote_breakdown.h"

namespace dax::setup {

using forms::Value;

BanknotesForm::BanknotesForm(const forms::AppContext& app) : WorkingForm(app, false) {}

forms::Form BanknotesForm::layout() const {
    return forms::Form(k_form, "Cimletek karbantartása")
        .page(forms::Page()
                  .notice("Itt tudja beállítani a készpénzben kifizetendő bérek címletezésénél "
                          " (a címletjegyzék")
                  .notice("elkészítésénél) a program által használható bankjegy címleteket.")
                  .notice("A programot csak akkor kell használnia, ha valamelyik címletű bankjegy "
                          "nincs a vállalkozás ")
                  .notice("pénztárában, vagy új címlet kerül forgalomba!")
                  .add(forms::Grid{"cimletek", {{"cx", "", 5, forms::BoxKind::Number}}})
                  .add(forms::NumBox("ujcimlet", "Új cimlet:", 5)))
        .with_buttons({forms::Button::of("c_belep"), forms::Button::of("c_torol"),
                       forms::Button::of("c_ok"), forms::Button::of("c_exit")});
}

bool BanknotesForm::start(platform::prompt::Ui&) {
    values_ = denominations(env());
    std::sort(values_.begin(), values_.end(), std::greater<>());
    return true;
}

Value BanknotesForm::value(const std::string& box) const {
    // The box starts from 0, a value edit() refuses, so leaving it unchanged adds nothing.
    if (box == "ujcimlet") return Decimal(0);
    return std::string();
}

bool BanknotesForm::edit(const std::string& box, const Value& v, platform::prompt::Ui&) {
    if (box != "ujcimlet" || !asking_) return false;
    // Cleared before the value is examined, so one entry closes the box whether or not it is
    // accepted.
    asking_ = false;
    const auto* d = std::get_if<Decimal>(&v);
    // Whole numbers from 1 to 99999 pass; 0, 2.5 and 100000 are dropped. The range is checked
    // before the conversion to int below.
    if (!d || *d <= Decimal(0) || *d > Decimal(99999) || !d->is_integer()) return true;
    const int value = static_cast<int>(d->int_part());
    if (std::find(values_.begin(), values_.end(), value) != values_.end()) return true;
    values_.push_back(value);
    // Keeps the order that values() promises: 2000 added to 10000, 5000, 1000 becomes the third.
    std::sort(values_.begin(), values_.end(), std::greater<>());
    return true;
}

forms::BoxState BanknotesForm::state(const std::string& box) const {
    forms::BoxState s;
    if (box == "ujcimlet") s.visible = asking_;
    return s;
}

int BanknotesForm::grid_rows(const std::string& grid) const {
    return grid == "cimletek" ? static_cast<int>(values_.size()) : 0;
}

Value BanknotesForm::grid_value(const std::string& grid, int row, const std::string&) const {
    if (grid != "cimletek" || row < 0 || row >= static_cast<int>(values_.size()))
        return std::string();
    return Decimal(values_[static_cast<std::size_t>(row)]);
}

int BanknotesForm::grid_current(const std::string& grid) const {
    return grid == "cimletek" ? selected_ : -1;
}

void BanknotesForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "cimletek") selected_ = row >= 0 && row < grid_rows(grid) ? row : -1;
}

void BanknotesForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_belep") {
        asking_ = true;
    } else if (button == "c_torol") {
        if (selected_ < 0 || selected_ >= static_cast<int>(values_.size())) return;
        values_.erase(values_.begin() + selected_);
        // Erasing moves the later values up: with 20000, 10000, 5000 and index 1 deleted, index 1
        // would now mean 5000, so the selection is dropped.
        selected_ = -1;
    } else if (button == "c_ok") {
        if (rebuild(ui)) request_close();
    } else {
        WorkingForm::press(button, ui);
    }
}

bool BanknotesForm::rebuild(platform::prompt::Ui& ui) {
    try {
        // The table is replaced as a whole: no other workstation may have the data open.
        run_alone([&](platform::store::Database& alone) { rebuild_cimlet(alone, values_); });
    } catch (const platform::store::HeldByThisProgram& e) {
        // Handled apart from the general store error, whose text tells the user that another
        // workstation is using the database.
        ui.message("HIBA", std::string("A cimletek most nem módosíthatók.\n") + e.what());
        return false;
    } catch (const platform::store::StoreError& e) {
        ui.message("HIBA", std::string("A cimletek most nem módosíthatók, mert más munkahely is "
                                       "használja az adatbázist.\n") +
                               e.what());
        return false;
    }
    ui.message("KÖZLEMÉNY", "A cimlet karbantartás sikeres volt.\n"
                            "Ellenőrizheti,ha a programot újból inditja,\n"
                            "és az EXIT gombbal kilép.\n"
                            "Bármely probléma esetén használja az\n"
                            "újra cimletezés funkciót!");
    return true;
}

} // namespace dax::setup

/*
 * Lets the user pick employees, tick the absence detail and start the yearly card by a picture
 * button or "exbe". press() notes what the finished table is for and starts the inherited run.
 * check() has to come before build(), because it finds the last paid month that build() passes on.
 * after_build() then either copies the table or prints it with the chosen report.
 */
#include "cards/wage_card_form.h"

#include <algorithm>

#include "cards/card_records.h"
#include "cards/wage_card.h"
#include "forms/values.h"
#include "schema/delivered.h"

namespace dax::cards {

namespace {

// The two picture buttons' pictures: a portrait and a landscape page.
std::string picture(const char* file) {
    // Built from the delivered directory on each call, so the pictures have to be installed there
    // under `pictures`.
    return (schema::delivered_dir() / "pictures" / file).string();
}

} // namespace

WageCardForm::WageCardForm(const forms::AppContext& app)
    : ListForm(app, k_form, "Bérkarton", "KAR",
               ListOptions().employee_range({{Order::Name, "ABC"},
                                             {Order::Key, "Azonositó"},
                                             {Order::PayingPlace, "Fiz.hely"}})) {}

forms::Form WageCardForm::layout() const {
    forms::Form f = ListForm::layout();
    std::erase_if(f.buttons, [](const forms::Button& b) { return b.name == "c_info"; });
    return f;
}

std::vector<forms::Box> WageCardForm::own_boxes() const {
    return {forms::CheckBox("tavreszl", "Távollétek részletezve")};
}

std::vector<forms::Button> WageCardForm::own_buttons() const {
    forms::Button portrait = forms::Button::own("c_allo", "", "Álló bérkarton");
    portrait.picture = picture("allo.png");
    forms::Button landscape = forms::Button::own("c_fekvo", "", "Fekvő bérkarton");
    landscape.picture = picture("fekvo.png");
    return {portrait, landscape};
}

forms::Grid WageCardForm::employee_grid() const {
    return {"dolgozok",
            {{"azon", "Azonositó", 15}, {"tnev", "Dolgozó neve", 30}, {"fh", "Fiz.hely", 8}}};
}

forms::Value WageCardForm::value(const std::string& box) const {
    if (box == "tavreszl") return detail_;
    return ListForm::value(box);
}

bool WageCardForm::edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) {
    if (box == "tavreszl") {
        detail_ = forms::bool_of(v);
        // True is returned for this box without asking ListForm, which gets the edits of the other
        // boxes only.
        return true;
    }
    return ListForm::edit(box, v, ui);
}

forms::BoxState WageCardForm::state(const std::string& box) const {
    forms::BoxState s = ListForm::state(box);
    // Overrides whatever ListForm decided for the two buttons, so a running build is the one thing
    // that disables them.
    if (box == "c_allo" || box == "c_fekvo") s.enabled = !running();
    return s;
}

void WageCardForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_allo" || button == "c_fekvo" || button == "exbe") {
        // Set anew on each of these presses, so an earlier copy can't turn a later print into a
        // spreadsheet. `report_` stays untouched by "exbe" and keeps the layout last chosen.
        copy_ = button == "exbe";
        if (!copy_) report_ = button == "c_allo" ? "kar1" : "kar";
        run(ui);
        return;
    }
    // The card is built only by its picture buttons and "Excelbe".
    if (button == "c_info") return;
    ListForm::press(button, ui);
}

bool WageCardForm::check(platform::prompt::Ui& ui) {
    // Kept in a member because build() needs the same month; 0 means no pay record in the year and
    // ends here with the message.
    last_month_ = last_payroll_month(env(), cazon(), card_year(year()));
    if (last_month_ == 0) {
        ui.message("Figyelem!", "A cégre még nem volt számfejtés");
        return false;
    }
    return true;
}

bool WageCardForm::build(platform::prompt::Ui& ui) {
    WageCardRun run = wage_card_run(env(), cazon(), card_year(year()), last_month_, today());
    // wage_card_run() is given neither the tick nor the chosen order, so both are filled in before
    // the cards are built.
    run.absence_detail = detail_;
    run.place_order = range().order() == Order::PayingPlace;
    build_wage_cards(env(), run, work_table("KA"), range_employees(),
                     [&](const std::string& name) { show_progress(ui, name); });
    return true;
}

void WageCardForm::after_build(platform::prompt::Ui& ui) {
    if (copy_)
        spreadsheet(ui, "KA");
    else
        print(ui, output());
}

} // namespace dax::cards

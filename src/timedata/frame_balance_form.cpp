/*
 * Takes a month, a frame length and a grouping from the user, builds the frame balance from them
 * and prints it. edit() stores the boxes in members, and run() checks them, hands them to
 * build_frame_balance() and reopens the resulting table for the report. A finished build also
 * makes the "exbe" button visible, which copies the same table to a sheet.
 */
#include "timedata/frame_balance_form.h"

#include "app/workstation.h"
#include "core/text.h"
#include "forms/values.h"
#include "platform/report/row_source.h"
#include "platform/store/cursor.h"

namespace dax::timedata {

using forms::Value;

FrameBalanceForm::FrameBalanceForm(const forms::AppContext& app) : ListForm(app) {}

forms::Form FrameBalanceForm::layout() const {
    forms::Page p("");
    p.add(forms::NumBox("ho", "Hónap (ig):", 2))
        .add(forms::NumBox("keret", "Munkaidő keret:", 2))
        .add(forms::ComboBox("csop", "", 15));
    return forms::Form(k_form, "Munkaidőkeret lista")
        .page(std::move(p))
        .with_context()
        .with_buttons(
            {forms::Button::of("c_info"), forms::Button::of("exbe"), forms::Button::of("c_exit")});
}

Value FrameBalanceForm::value(const std::string& box) const {
    if (box == "ho") return Decimal(m_);
    if (box == "keret") return Decimal(n_);
    // The texts "1", "2" and "3" must match the keys in choices() and the comparisons in edit().
    if (box == "csop")
        return std::string(grouping_ == FrameGrouping::CostPlace         ? "1"
                           : grouping_ == FrameGrouping::CollectionPlace ? "2"
                                                                         : "3");
    return std::string();
}

bool FrameBalanceForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "ho" || box == "keret") {
        // Input that is not a number counts as 0, which frame_spinner() raises to 1 with its
        // notice. After an edit the member is therefore between 1 and 12.
        const int n =
            frame_spinner(static_cast<int>(forms::number_of(v).value_or(Decimal(0)).to_int()), ui);
        (box == "ho" ? m_ : n_) = n;
        return true;
    }
    if (box == "csop") {
        const std::string c = forms::text_of(v);
        // A text other than "2" or "3" falls back to CostPlace.
        grouping_ = c == "2"   ? FrameGrouping::CollectionPlace
                    : c == "3" ? FrameGrouping::Name
                               : FrameGrouping::CostPlace;
        return true;
    }
    return false;
}

forms::BoxState FrameBalanceForm::state(const std::string& box) const {
    forms::BoxState s;
    // Hidden until a build has finished, since before that there is no table of this form to copy.
    if (box == "exbe") s.visible = ran_;
    return s;
}

std::vector<forms::Choice> FrameBalanceForm::choices(const std::string& box) const {
    if (box == "csop") return {{"1", "Költségnemre"}, {"2", "Gyűjtőhelyre"}, {"3", "Dolgozó ABC"}};
    return {};
}

void FrameBalanceForm::run(platform::prompt::Ui& ui) {
    if (auto e = frame_error(m_, n_)) {
        ui.message("HIBA", *e);
        return;
    }
    // Cleared before the build, which makes the table anew, and set again after it; a build that
    // ends in an exception leaves the export hidden.
    ran_ = false;
    // The year comes from the form's date; the user enters just the month and the length.
    FrameRequest r{app().workstation, cazon(), today().year(), m_, n_, grouping_};
    build_frame_balance(env(), r, ui);
    ran_ = true;
    app::OkfilResult o = app::okfil(env(), ui, app().workstation, app().workdir, "FKK");
    // Without the reopened table nothing is printed, yet the export stays available because `ran_`
    // is already set.
    if (!o.ok || !o.table) return;
    // The tag brings the rows of one group together, by name within it.
    o.table->set_order("k_mez");
    o.table->go_top();
    platform::report::CursorSource rows(*o.table);
    forms::lst(ui, "mrlis", rows, report_context());
}

void FrameBalanceForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (button == "c_info") {
        run(ui);
        return;
    }
    if (button == "exbe") {
        // Uses the name under which build_frame_balance() created the table, so the two cannot
        // drift apart.
        copy_to_sheet(frame_table(app().workstation), ui);
        return;
    }
    // Other buttons, "c_exit" among them, are left to the base form.
    ListForm::press(button, ui);
}

} // namespace dax::timedata

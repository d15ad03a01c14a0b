/*
 * Lets the user choose the group of a fringe benefit and turns the choice into a mark and
 * parameter flags. A button press packs the choice into a short coded text, which tj_mark unpacks,
 * confirms with the user and returns as a FringeMark. tj_propagate then takes the marked items and
 * writes the flags into the rows of matrix. The coded text is the contract between the first two
 * steps, so both must change together.
 */
#include "setup/fringe_benefit_picker.h"

#include "core/text.h"
#include "platform/store/cursor.h"

namespace dax::setup {

const std::array<FringeLine, 4>& fringe_lines() {
    static const std::array<FringeLine, 4> k = {{
        {1, "Széchenyi Pihenő Kátya meleg étkezésre évi 150.000 Ft-ig", 150000},
        {2, "Széchenyi Pihenő Kártya szálláshelyre évi 225.000 Ft-ig", 225000},
        {3, "Széchenyi Pihenő Kártya kultúra, rekreáció évi 75.000 Ft-ig", 75000},
        {4, "Készpénzes juttatás évi 100.000 Ft-ig", 100000},
    }};
    return k;
}

const std::vector<std::string>& fringe_set_flags() {
    static const std::vector<std::string> k = {"ajut25", "amikor"};
    return k;
}

const std::vector<std::string>& fringe_cleared_flags() {
    static const std::vector<std::string> k = {"oszjarplus", "bberplus", "ny33plus", "eg11plus",
                                               "ekhoplus",   "nyjplus",  "tb3plus",  "e04plus"};
    return k;
}

forms::Form FringeBenefitPicker::layout() const {
    forms::Page p;
    p.add(forms::Label("cimke", "KEDVEZMÉNYES béren kívüli juttatások"));
    for (const auto& l : fringe_lines()) {
        // One line a row: a notice between the buttons keeps them apart.
        if (l.line > 1) p.notice("");
        p.add(forms::Button::own("sor" + std::to_string(l.line), std::string(l.text)));
    }
    return forms::Form(k_form, "Válassza azt a sort, ahová a béren kívüli juttatás tartozik!")
        .page(std::move(p))
        .as_dialog();
}

void FringeBenefitPicker::press(const std::string& button, platform::prompt::Ui& ui) {
    for (const auto& l : fringe_lines())
        if (button == "sor" + std::to_string(l.line)) {
            answer_ = "1" + std::string(l.line < 10 ? "0" : "") + std::to_string(l.line) +
                      std::string(l.text);
            request_close();
            return;
        }
    FormModel::press(button, ui);
}

FringeMark tj_mark(bool ticked, std::string_view kod, std::string_view megn,
                   const std::function<std::string(platform::prompt::Ui&)>& pick,
                   platform::prompt::Ui& ui) {
    const FringeMark unmarked;
    if (!ticked) return unmarked;
    const std::string answer = pick ? pick(ui) : std::string();
    // Three characters are the least that hold the group and line digits read below. An empty
    // picker or a dialog left without a choice ends here, and the mark is dropped.
    if (answer.size() < 3) {
        ui.message("KÖZLEMÉNY", "Ön nem választotta ki,hogy a természetbeni juttás\n"
                                "melyik csoportba tartozik.\n"
                                "A juttatás megjelölést megszüntetem.");
        return unmarked;
    }
    const std::string line = text::trim(text::substr(answer, 3));
    if (!ui.ask("RENDBEN VAN?", text::trim(kod) + " " + text::trim(megn) + "\n" + line))
        return unmarked;
    FringeMark m;
    m.tj = true;
    m.tj_csop = answer[0] - '0';
    // This is the number of the chosen line, not its yearly amount: "102" gives 0 * 10 + 2 = 2.
    m.tj_max = (answer[1] - '0') * 10 + (answer[2] - '0');
    return m;
}

std::vector<int> tj_propagate(platform::store::Database& db, const std::vector<FringeItem>& items) {
    std::vector<int> written;
    // Every row or none: a run stopped half-way would leave some items marked.
    platform::store::Transaction tx(db);
    platform::store::Cursor m = db.cursor("matrix");
    for (const auto& item : items) {
        // Only marked items of group 1 are written; the rows of all others stay as they are.
        if (!item.tj || item.tj_csop != 1) continue;
        // The pay-item code is used directly as the record number in matrix, code 12 being record
        // 12. Codes outside the table have no row and are left out of the returned list.
        if (item.kod < 1 || item.kod > m.reccount()) continue;
        m.go(item.kod);
        for (const auto& f : fringe_set_flags())
            m.replace(f, true);
        for (const auto& f : fringe_cleared_flags())
            m.replace(f, false);
        written.push_back(item.kod);
    }
    tx.commit();
    return written;
}

} // namespace dax::setup

#pragma once
// The modes of the employee form (`utkr`) and what each lets the clerk start. The page and the
// employee on screen narrow a button further; an entry on the monthly pay-item page holds every
// mode's browsing actions until it is stored or dropped.

namespace dax::employees {

enum class EmployeeMode {
    Browse,    // an employee (or none) shown, nothing changed
    NumberBox, // "Belép" without automatic numbering: the new employee's number is being typed
    New,       // a new employee, or a new row of a page, waits for OK
    Modify,    // the shown employee's data are being changed
    Delete,    // a deletion waits for OK
};

enum class EmployeeAction {
    New,         // "Belép"
    Delete,      // "Töröl"
    Modify,      // "Módosít"
    Navigate,    // the record buttons and the finder
    Pick,        // a line of the employee list
    Email,       // "E-mail"
    Clipboard,   // cut and copy of the shown employee
    Contract,    // the contract and the photo of a stored employee
    PensionFund, // joining or leaving a pension fund
};

// The system's one-letter form of a mode (`mtr`): ' ', 'B', 'M' or 'T'.
constexpr char mtr_letter(EmployeeMode m) {
    switch (m) {
    case EmployeeMode::Browse:
        return ' ';
    case EmployeeMode::NumberBox:
    case EmployeeMode::New:
        return 'B';
    case EmployeeMode::Modify:
        return 'M';
    case EmployeeMode::Delete:
        return 'T';
    }
    return ' ';
}

// Whether the mode allows the action at all: browsing allows everything; a new employee or a
// change may go on to change every page, and may join or leave a fund, as the number box may
// (its page shows no fund); a deletion waits for OK or cancel alone.
constexpr bool can(EmployeeMode m, EmployeeAction a) {
    switch (m) {
    case EmployeeMode::Browse:
        return true;
    case EmployeeMode::New:
    case EmployeeMode::Modify:
        return a == EmployeeAction::Modify || a == EmployeeAction::PensionFund;
    case EmployeeMode::NumberBox:
        return a == EmployeeAction::PensionFund;
    case EmployeeMode::Delete:
        return false;
    }
    return false;
}

} // namespace dax::employees

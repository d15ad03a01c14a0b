#pragma once
// The checks of a casual worker before the register stores it: the security-guard licence
// (`vigsze1`) and the duplicate TAJ and tax numbers within the firm (`dupell1`).
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::casual {

// `vigsze1`: the licence number and its validity as the employees' guard card check judges
// them, with the same texts (a box without a title of its own). A blank number passes and clears
// both dates. False when refused; `bad_number` then tells whether the number was at fault.
struct GuardLicence {
    std::string vigsz;
    Date vigtol, vigig;
};
bool vigsze1(GuardLicence& licence, platform::prompt::Ui& ui, bool* bad_number = nullptr);

// Shows a work table of the workstation in a list window for the user to look at and close.
class ListWindow {
public:
    virtual ~ListWindow() = default;
    virtual void show(platform::store::Database& env, const std::string& table) = 0;
};

// The list window of the program: the work table's rows in the prompt interface's browse window
// under the table's name (what the clerk changes there is not kept).
class BrowsedList : public ListWindow {
public:
    explicit BrowsedList(platform::prompt::Ui& ui) : ui_(ui) {}
    void show(platform::store::Database& env, const std::string& table) override;

private:
    platform::prompt::Ui& ui_;
};

// `dupell1`: the firm's stored workers whose TAJ (work table `W<ws>WXd`: azon, taj, tnev) or
// tax id (`W<ws>WXf`: azon, adosz, tnev) equals the one typed; a clash is more than one such
// worker or one that is not `own_azon` (blank for a new worker). Each clash shows "Dupla TAJ"
// or "Dupla ADÓSZ" titled "HIBA" and its list; true when neither clashed.
bool dupell1(platform::store::Database& env, platform::prompt::Ui& ui, ListWindow& lists,
             std::string_view workstation, std::string_view cazon, std::string_view own_azon,
             std::string_view taj, std::string_view adosz);

} // namespace dax::casual

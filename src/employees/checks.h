#pragma once
// The identity and mandatory-data checks of the employee entry forms: tax id, TAJ number,
// shifts, working-time frame, citizenship and insurance title, mandatory fields, duplicate tax
// id, foreign residence and the security guard card.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "platform/store/database.h"
#include "platform/store/value.h"

namespace dax::employees {

// A refused value: the message box to show (an empty text refuses without a message).
struct Refusal {
    std::string title;
    std::string text;
};

inline constexpr const char* k_kotelezo = "Kitöltése a szabályok szerint kötelező.";

// The tax identification number. A blank value passes only where `blank_allowed` (the spouses'
// fields); "X..." and "N..." pass unchecked; otherwise the tenth digit must be the weighted sum
// of the first nine modulo 11 (a remainder of 10 never passes).
std::optional<Refusal> madosz(std::string_view adosz, bool blank_allowed);
// 1867.01.01 plus the number of characters 2 to 6 of a tax id; the empty date for a value
// that is no Hungarian tax id (blank, "X...", "N...").
Date szido_from_adosz(std::string_view adosz);

// The TAJ number: "X..." and "N..." pass; nine characters whose ninth is the last digit of the
// first eight weighted 3, 7, 3, 7, ...; fewer than nine are refused without a message.
std::optional<Refusal> mtaj(std::string_view taj);

// Shifts: blank, "2", "3" or "F".
std::optional<Refusal> muszaksz(std::string_view value);

// The working-time frame months for a schedule type: the corrected value and its message, or
// nullopt when the value stands.
struct Correction {
    int value = 0;
    std::string text; // shown titled "HIBA"
};
std::optional<Correction> tipho_correction(std::string_view tipus, int tipho);
// "ALAP", "UJMT" and "VALL" are the standard schedules.
bool standard_schedule(std::string_view tipus);

// The insurance title of the health-insurance notices for an employment quality code.
std::string oepjog_for(std::string_view alkmin, std::string_view fogjel1);
// Completion after the employment quality code is left: nullopt when both citizenships are
// filled; otherwise the citizenships (blank ones defaulted to "HU" and "HUN") and the title.
struct OepKieg {
    std::string allamp;
    std::string allampe;
    std::string oepjog;
};
std::optional<OepKieg> oepkieg(std::string_view allamp, std::string_view allampe,
                               std::string_view alkmin, std::string_view fogjel1);

// The mandatory fields of the current employee, read through `get("fotorzs.dnev")`,
// `get("tstb.lnev")`, ...: the lines of what is missing, in the box's order.
using FieldReader = std::function<platform::store::Value(std::string_view qualified)>;
inline constexpr const char* k_fthh_title = "KÖTELEZŐEN KITÖLTENDŐ";
std::vector<std::string> fthh(const FieldReader& get);

// The weekly hours of organised working time: nullopt when they pass (0 hours, no organised
// working time, or 20 hours and more), otherwise the four-line message titled "HIBA".
std::optional<Refusal> h_hetiid(int hetiido, bool idoszer);

// The duplicate tax id warning: the firm's employees (the new one included) that carry the tax
// id, by key; a box text when there are more than one. `own_key` and `own_name` stand for the
// employee being stored, whose row may not be in the table yet.
struct NameParts {
    std::string titul, dnev, dnev1, dnev2;
};
std::optional<std::string> ellen1(platform::store::Database& db, std::string_view cazon,
                                  std::string_view adosz, std::string_view own_key,
                                  const NameParts& own_name);

// Foreign residence: a certificate date or number without "Külföldi illetőségű".
std::optional<Refusal> foreign_residence(bool kulfoldi, Date kulhigd, std::string_view kulhigsz);

// The guard card number as the field corrects it when left: "SZ" put in front of a value that
// lacks it; `bad` when the result is not "SZ" and seven digits.
struct GuardCard {
    std::string value;
    bool bad = false;
};
GuardCard vigsz_left(std::string_view vigsz);
// The guard card on OK: a blank number passes (the caller clears both dates); a bad number or
// bad validity dates are refused. `bad_number` tells which.
struct GuardRefusal {
    Refusal refusal;
    bool bad_number = false;
};
std::optional<GuardRefusal> vigsz_ok(std::string_view vigsz, Date vigtol, Date vigig);

} // namespace dax::employees

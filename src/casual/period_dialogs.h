#pragma once
// The two dialogs over the current work period of the register: `efogt1` ("Napok és órák"), the
// daily time slots as clock times with their hours, the days and the total hours; `efogt2`
// ("Pótlék és levonás"), three rows of supplements or a deduction by garnishment and the total of
// the supplements. Each works on its own copy of the fields it edits: "Ok" writes them into the
// period after its checks, "Mégsem" leaves the period as the dialog found it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/decimal.h"
#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::casual {

inline constexpr const char* k_restored = "Az eredeti adatok visszaállitva.";

// A clock time "8.30" as decimal hours (8.5); 0 stays 0; nullopt when the minutes are 60 or more.
std::optional<Decimal> clock_hours(Decimal clock);
// The hours of a slot from its clock times: 0 when either is 0 (or not a clock time), 24 when
// they are equal, otherwise across midnight as needed (22.00 to 6.00 gives 8).
Decimal slot_hours(Decimal kezd, Decimal vege);
// `ledora`: one slot worked on every day when only the first slot has hours and more than one
// day is worked, else the sum of the slots.
Decimal total_hours(const Decimal (&ora)[5], Decimal lednap);

class TimeSlotsDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "efogt1";
    // `allowed`: the kind-06 days the worker may still work; `tnev`: the worker's name.
    TimeSlotsDialog(platform::store::Database& db, std::int64_t recno, Decimal allowed,
                    std::string tnev);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // "Ok": the lines of what is wrong ("HIBA", the dialog stays) or the fields written.
    bool ok(platform::prompt::Ui& ui);
    void cancel(platform::prompt::Ui& ui);

private:
    platform::store::Database& db_;
    std::int64_t recno_;
    Decimal allowed_;
    std::string tnev_, kod_;
    Date tol_, ig_;
    Decimal kezd_[5], vege_[5], ora_[5];
    Decimal ledora_, lednap_;
};

class SupplementsDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "efogt2";
    SupplementsDialog(platform::store::Database& db, std::int64_t recno, std::string tnev);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool ok(platform::prompt::Ui& ui);
    void cancel(platform::prompt::Ui& ui);

private:
    platform::store::Database& db_;
    std::int64_t recno_;
    std::string tnev_;
    Date tol_, ig_;
    Decimal oraber_, potft_;
    std::string plkod_[3];
    Decimal plsz_[3], plo_[3], clock_[3];
};

} // namespace dax::casual

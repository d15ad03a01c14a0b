#pragma once
// Three tools around the yearly holiday accounts that no menu opens: `starta` computes the 2017
// accounts of every firm the user may choose at once, `modiszab` adds `szabi.eloz69` with each
// employee's days of insurance absence code 69 in 2016, and `szabkorr` reduces one employee's
// account by this year's absences and `eloz69` instead of reading last year's absences.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "forms/context.h"
#include "forms/working_form.h"
#include "platform/prompt/ui.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::timedata {

inline constexpr int k_tool_year = 2017;

// `starta`'s account of one employee for 2017: the statutory components and the part-year
// reduction of basic and age leave (the first day of the employment not counted). Nothing when
// the age is impossible or the insurance-relation code is neither 16 nor 20. True when written.
bool starta_account(platform::store::Database& db, platform::store::Cursor& fotorzs);

class HolidayStartForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "starta";
    static constexpr const char* k_caption = "Automatikus szabadság számitás 2017. évre";

    explicit HolidayStartForm(const forms::AppContext& app) : WorkingForm(app, false) {}

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    // "c_ok" runs the computation, then the notice, and closes.
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    // Every employee of the firms the user may choose, in name order, each account in its own
    // transaction. Returns the accounts written.
    int run(platform::prompt::Ui& ui);

private:
    std::string running_;
};

// `modiszab`, for the administrator only: on an exclusively opened data directory, adds
// `szabi.eloz69` N(10) and fills it from the previous year's directory; nothing when the column
// is there already. One transaction. Returns the accounts written, or nullopt when it did not run.
class HolidayCodeSixtyNine {
public:
    static constexpr const char* k_form = "modiszab";
    static constexpr const char* k_caption = "Előző évi 69-es napok a szabadsághoz";

    explicit HolidayCodeSixtyNine(const forms::AppContext& app) : app_(app) {}
    std::optional<int> run(platform::prompt::Ui& ui);

private:
    const forms::AppContext& app_;
};

// What `szabkorr` found for one employee.
struct HolidayCorrection {
    int reducing_days = 0; // R: the reducing days and those of code 69 beyond the free ones
    Decimal csszab;
};
// `szabkorr` for the employee `azon` of the working year: nothing (nullopt) without the column
// `eloz69` or the account.
std::optional<HolidayCorrection> szabkorr(platform::store::Database& db, std::string_view azon,
                                          int working_year);

using FindEmployeeFn = std::function<bool(platform::store::Cursor& fotorzs,
                                          const std::string& cazon, platform::prompt::Ui&)>;

class HolidayCorrectionTool {
public:
    static constexpr const char* k_form = "szabkorr";
    static constexpr const char* k_caption = "Szabadság csökkentés 69-es napokkal";

    HolidayCorrectionTool(const forms::AppContext& app, FindEmployeeFn finder)
        : app_(app), finder_(std::move(finder)) {}
    // The rights check, the employee asked through the finder, the correction.
    std::optional<HolidayCorrection> run(platform::prompt::Ui& ui);

private:
    const forms::AppContext& app_;
    FindEmployeeFn finder_;
};

} // namespace dax::timedata

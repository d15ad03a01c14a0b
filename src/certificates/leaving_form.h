#pragma once
// The form `kilep` ("Dolgozó kiléptetése"): the leaving date and way of an employee recorded or
// revoked, held in a row buffer until "Ok", and after every store the employee's holiday
// account of the year built into W<ws>K4, which "Szabi" prints.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "certificates/leaver_list_form.h"
#include "employees/dependants_list.h"
#include "forms/report_output.h"
#include "forms/row_buffer.h"

namespace dax::certificates {

inline constexpr const char* k_leaving_mismatch = "Kilépés dátuma és módja!";
inline constexpr const char* k_leaving_before_entry = "Belépés<==>kilépés dátum probléma";
inline constexpr const char* k_revoke_question = "Kilépés érvénytelen?";

class LeavingForm : public LeaverListForm {
public:
    static constexpr const char* k_form = "kilep";

    explicit LeavingForm(const forms::AppContext& app) : LeaverListForm(app) {}

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // "kilepes" starts an edit, "c_modos" revokes, "c_ok" stores, "c_megs" drops, "szabi"
    // prints the holiday account; the record strip and "c_keres" move outside an edit.
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    bool editing() const { return buffer_.has_value(); }
    // The current employee's key as stored; empty when the firm has none.
    std::string employee() const { return list_.key(); }
    std::string holiday_table() const;

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void begin_leaving();
    void revoke(platform::prompt::Ui& ui);
    void ok(platform::prompt::Ui& ui);
    void cancel();
    void holiday_account(platform::prompt::Ui& ui);
    void print_holiday(platform::prompt::Ui& ui);
    void begin_edit();
    forms::Value stored(const std::string& field) const;

    // The edit of the current employee's row, held until "Ok" or "Mégsem".
    std::optional<forms::RowBuffer> buffer_;
    bool revoking_ = false;
    bool szabi_ready_ = false; // after the first "Ok" or "Mégsem" of an edit
};

} // namespace dax::certificates

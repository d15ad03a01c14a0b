#pragma once
// The employee finder `kerd` ("Dolgozó adatok") and the postcode finder `kerir` ("Helységnevek"):
// modal look-ups that seek on the tables' tags as the user types (every seek binds the typed text
// as a parameter).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::employees {

// `kerd` ("Dolgozó adatok") works on the caller's open employee table and leaves it on the row
// last reached; result() is the key of a clicked row, empty otherwise. Over the casual workers'
// register (`alkt`) it is the register's picker: "Név" and "Azonositó" only, the key and the
// three name parts as its columns, and the order it last set stays for the caller.
class EmployeeFinder : public forms::FormModel {
public:
    static constexpr const char* k_form = "kerd";
    enum class Register { Employees, CasualWorkers };
    // `cazon` is the workstation's firm (the "Azonositó" seek puts it in front of the text).
    EmployeeFinder(platform::store::Cursor& fotorzs, std::string cazon,
                   Register kind = Register::Employees);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    // Leavers in teal.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    // The casual workers' picker: Enter in the key or the family name closes it with the row
    // reached and an empty result.
    bool grid_key(const std::string& grid, int row, const std::string& column,
                  const std::string& key, platform::prompt::Ui& ui) override;

    // The seek of one keystroke: the typing box holds `typed`. True when a row was found.
    bool type(const std::string& typed);
    // "nev", "azon", "adosz" or "taj".
    const std::string& option() const { return option_; }
    void choose(const std::string& option);
    const std::string& result() const { return result_; }

private:
    void reload();
    bool casual() const { return kind_ == Register::CasualWorkers; }
    platform::store::Cursor& fotorzs_;
    std::string cazon_;
    Register kind_;
    std::string option_ = "nev";
    std::string typed_;
    std::vector<std::int64_t> rows_;
    std::string result_;
};

// The postcode and town `kerir` ("Helységnevek") writes into the caller's record.
struct PostcodeChoice {
    std::string kod;
    std::string varos; // the town up to its first comma
};

class PostcodeFinder : public forms::FormModel {
public:
    static constexpr const char* k_form = "kerir";
    // `oepir` is the finder's own cursor on the postcode table.
    explicit PostcodeFinder(platform::store::Cursor oepir);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    // A keystroke: a text beginning with a digit is sought on the postcode, any other in upper
    // case on the town. True when found.
    bool type(const std::string& typed);
    // The focus leaves the typing box: "Nincs ilyen" after at least 4 characters not found.
    void leave_typing(platform::prompt::Ui& ui);
    // The chosen row, written by the caller into its record; nullopt when closed without.
    const std::optional<PostcodeChoice>& result() const { return result_; }

private:
    void reload();
    platform::store::Cursor oepir_;
    std::string typed_;
    bool found_ = true;
    std::vector<std::int64_t> rows_;
    std::optional<PostcodeChoice> result_;
};

// The town of a postcode row as it is written into an address: up to the first comma.
std::string town_of(std::string_view megn);

} // namespace dax::employees

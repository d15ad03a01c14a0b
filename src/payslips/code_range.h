#pragma once
// The code range of a list: a grid of the firm's paying places (`fizhkod`) or collection places
// (`gyhely`) with "Kód" and "Megnevezés", and the boxes "Tól" and "Ig" that clicks on its rows
// fill. The boxes belong to the form, never to a stored row.
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::payslips {

class CodeRange {
public:
    struct Row {
        std::string kod, megn; // as stored
    };

    // The firm's codes of `table` ("fizhkod" or "gyhely") in code order; both boxes blank.
    void load(platform::store::Database& db, std::string_view table, std::string_view cazon);
    const std::string& table() const { return table_; }

    int rows() const { return static_cast<int>(rows_.size()); }
    const Row& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    // The grid's cells: "kod" and "megn".
    forms::Value value(int row, const std::string& column) const;
    int current() const { return current_; }
    // A click on a row: its code into "Tól" when that is empty, else into "Ig" when that is
    // empty, else both are cleared and the code goes into "Tól".
    void click(int row);
    // "Mégsem": both boxes blank.
    void clear();

    // The boxes, trailing blanks cut.
    const std::string& tol() const { return tol_; }
    const std::string& ig() const { return ig_; }
    // k_wrong_choice titled "HIBA" when a box is empty or "Tól" is above "Ig".
    bool check(platform::prompt::Ui& ui) const;
    // Whether a code (as stored or trimmed) lies from "Tól" to "Ig", both included.
    bool contains(std::string_view code) const;

    static constexpr const char* k_wrong_choice = "Hibás választás.";
    // The grid "Kód", "Megnevezés" under `name`.
    static forms::Grid grid(std::string name = "kodok", int kod_width = 8, int megn_width = 30);

private:
    std::string table_;
    std::vector<Row> rows_;
    int current_ = -1;
    std::string tol_, ig_;
};

} // namespace dax::payslips

#pragma once
// The range of employees of the list forms (registration sheet, personal data sheet): the
// firm's employees in name or key order, a first and a last employee taken by clicks or the
// finder, kept in the workstation's context row (`hvez.tol`, `hvez.ig`, `hvez.ordx`).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "employees/dependants_list.h"
#include "forms/form.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"

namespace dax::employees {

class EmployeeRange {
public:
    enum class Order { Name, Key }; // "ABC" (tag dnev, szn + nevind) and "Azonositó" (azon)

    // `hvez` is the form's cursor on the workstation's context row. Clears the range and the
    // order there; the list starts in name order.
    void open(platform::store::Database& env, platform::store::Cursor& hvez,
              const std::string& cazon);
    bool is_open() const { return list_.is_open(); }

    // The order option: clears the range and shows the list from its top in that order.
    void set_order(Order o);
    Order order() const { return order_; }
    // "Mégsem": clears the range and the order.
    void clear();

    // The grid of the list ("dolgozok": "azon" and "tnev").
    static forms::Grid grid();
    int rows() const { return list_.rows(); }
    forms::Value value(int row, const std::string& column) const;
    forms::CellStyle style(int row) const { return list_.style(row, 0, false); }
    int current() const { return list_.current(); }
    // A click on a line: the employee into "Tól" when it is empty, else into "Ig" when that is
    // empty, else both are cleared and it goes into "Tól".
    void click(int row);
    // "Keres": the employee found goes into "Tól" when empty, else into "Ig" when empty.
    void find(const FindEmployee& finder, platform::prompt::Ui& ui);

    std::string tol() const;
    std::string ig() const;
    std::string ordx() const;

    // "Hibás választás." (title "HIBA") when "Tól" or "Ig" is empty or "Tól" is above "Ig".
    bool check(platform::prompt::Ui& ui) const;
    // The employees of the range in its order: from the first key not below "Tól" while the key,
    // compared in upper case, is not above "Ig" (record numbers).
    std::vector<std::int64_t> walk() const;

private:
    std::string key_of_current() const;
    void take(const std::string& key);
    void put(const char* field, const std::string& value);

    FirmEmployees list_;
    platform::store::Cursor* hvez_ = nullptr;
    Order order_ = Order::Name;
    std::string cazon_;
};

} // namespace dax::employees

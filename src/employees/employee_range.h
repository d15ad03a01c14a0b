#pragma once
// The range of employees of the list forms (registration sheet, personal data sheet, holiday
// form, the certificates and declarations): the firm's employees in name, key, paying-place or
// collection-place order, a first and a last value taken by clicks or the finder, kept in the
// workstation's context row (`hvez.tol`, `hvez.ig`, `hvez.ordx`). The range is compared on the
// order's first column only: the whole name key, the key, or the place code, so a range of places
// takes every employee of the places between.
#include <cstdint>
#include <functional>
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
    // "ABC" (tag dnev, szn + nevind, ordx "DNEV"), "Azonositó" (azon, "AZON"), "Fizetési hely"
    // (tag fh, fh + szn + nevind, "FH") and "Gyűjtőhely" (tag gyhely, "GYHE").
    enum class Order { Name, Key, PayingPlace, CollectionPlace };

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
    // The same list with the places in front ("fh", "gyhely", "tnev", "azon"), for the forms
    // that offer the two place orders.
    static forms::Grid place_grid();
    // The order of an order code of `hvez.ordx` ("DNEV", "AZON", "FH", "GYHE"; else the name).
    static Order order_of(const std::string& ordx);
    // The order code of an order ("DNEV", "AZON", "FH", "GYHE").
    static const char* ordx_of(Order o);
    int rows() const { return list_.rows(); }
    forms::Value value(int row, const std::string& column) const;
    forms::CellStyle style(int row) const { return list_.style(row, 0, false); }
    // The same with the rows of employees whose `month` (1 to 12) is calculated shaded.
    forms::CellStyle style(int row, int month) const { return list_.style(row, month, false); }
    int current() const { return list_.current(); }
    // A click on a line: the employee into "Tól" when it is empty, else into "Ig" when that is
    // empty, else both are cleared and it goes into "Tól".
    void click(int row);
    // "Keres": the employee found goes into "Tól" when empty, else into "Ig" when empty.
    void find(const FindEmployee& finder, platform::prompt::Ui& ui);

    std::string tol() const;
    std::string ig() const;
    std::string ordx() const;

    // `message` (title "HIBA") when "Tól" or "Ig" is empty or "Tól" is above "Ig".
    bool check(platform::prompt::Ui& ui, const std::string& message = k_wrong_range) const;
    static constexpr const char* k_wrong_range = "Hibás választás.";

    // Where the walk begins: at the first employee whose order value is not below "Tól" (the
    // registration, personal data and holiday forms), or only at one whose value begins with
    // "Tól", nobody being visited when there is none (the certificates and declarations).
    enum class Start { NotBelow, Prefix };
    // The employees of the range in its order (record numbers): from the start, while the order
    // value (the first column of the order, trailing blanks cut, in upper case) is not above
    // "Ig"; a value that begins with "Ig" counts as inside.
    std::vector<std::int64_t> walk(Start start = Start::NotBelow) const;
    // The list's cursor (positioned on the clicked or found employee).
    platform::store::Cursor& cursor() { return list_.cursor(); }
    // Lists and walks only the employees `keep` accepts (the pension-fund declaration's members).
    void restrict_to(std::function<bool(const platform::store::Cursor&)> keep);
    // Puts one employee's name key into both ends, in name order (the holiday form's
    // modification).
    void set_single(const std::string& name_key);

private:
    std::string key_of_current() const;
    static std::string value_of(const platform::store::Cursor& c, Order o);
    static const char* tag_of(Order o);
    void take(const std::string& key);
    void put(const char* field, const std::string& value);

    FirmEmployees list_;
    platform::store::Cursor* hvez_ = nullptr;
    Order order_ = Order::Name;
    std::string cazon_;
    std::function<bool(const platform::store::Cursor&)> keep_;
};

} // namespace dax::employees

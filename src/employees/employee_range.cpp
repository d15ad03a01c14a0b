/*
 * Lets the clerk mark a first and a last employee in a sorted list and turns the two marks into
 * record numbers. The marks live in the context row, not in the object: clicks and the finder
 * write them through put(), and check() and walk() read them back. open() has to come first, since
 * it supplies both the row and the list. A caller then normally runs check() before walk(), which
 * reports nothing itself when the range is unusable.
 */
#include "employees/employee_range.h"

#include "core/codepage.h"
#include "core/text.h"

namespace dax::employees {

namespace store = platform::store;

void EmployeeRange::open(store::Database& env, store::Cursor& hvez, const std::string& cazon) {
    // Only the address is kept, so the caller's cursor has to outlive this object.
    hvez_ = &hvez;
    cazon_ = cazon;
    order_ = Order::Name;
    list_.open(env, cazon, "dnev");
    clear();
}

void EmployeeRange::put(const char* field, const std::string& value) {
    // Without a context row the write is dropped, and the getters return empty text, so check()
    // refuses the range.
    if (hvez_ && !hvez_->eof()) hvez_->replace(field, value);
}

void EmployeeRange::clear() {
    put("tol", "");
    put("ig", "");
    put("ordx", "");
}

void EmployeeRange::set_order(Order o) {
    order_ = o;
    // The old ends are values of the previous order, such as names, and would mean nothing against
    // place codes.
    clear();
    list_.open(list_.cursor().database(), cazon_, tag_of(o));
}

const char* EmployeeRange::tag_of(Order o) {
    switch (o) {
    case Order::Key:
        return "azon";
    case Order::PayingPlace:
        return "fh";
    case Order::CollectionPlace:
        return "gyhely";
    case Order::Name:
        break;
    }
    return "dnev";
}

const char* EmployeeRange::ordx_of(Order o) {
    switch (o) {
    case Order::Key:
        return "AZON";
    case Order::PayingPlace:
        return "FH";
    case Order::CollectionPlace:
        return "GYHE";
    case Order::Name:
        break;
    }
    return "DNEV";
}

std::string EmployeeRange::value_of(const store::Cursor& c, Order o) {
    switch (o) {
    case Order::Key:
        return c.str("azon");
    case Order::PayingPlace:
        return c.str("fh");
    case Order::CollectionPlace:
        return c.str("gyhely");
    case Order::Name:
        break;
    }
    return c.str("szn") + c.str("nevind");
}

forms::Grid EmployeeRange::grid() {
    return {"dolgozok", {{"azon", "Azonositó", 15}, {"tnev", "Dolgozó neve", 30}}};
}

forms::Grid EmployeeRange::place_grid() {
    return {"dolgozok",
            {{"fh", "Fizetési hely", 8},
             {"gyhely", "Gyűjtőhely", 8},
             {"tnev", "Dolgozó neve", 30},
             {"azon", "Azonositó", 15}}};
}

EmployeeRange::Order EmployeeRange::order_of(const std::string& ordx) {
    for (Order each : {Order::Name, Order::Key, Order::PayingPlace, Order::CollectionPlace})
        if (ordx == ordx_of(each)) return each;
    // Cleared context rows land here too: an empty code counts as name order, even while order_
    // still holds another.
    return Order::Name;
}

forms::Value EmployeeRange::value(int row, const std::string& column) const {
    return list_.value(row, column);
}

std::string EmployeeRange::tol() const {
    return hvez_ && !hvez_->eof() ? text::trim_right(hvez_->str("tol")) : std::string();
}
std::string EmployeeRange::ig() const {
    return hvez_ && !hvez_->eof() ? text::trim_right(hvez_->str("ig")) : std::string();
}
std::string EmployeeRange::ordx() const {
    return hvez_ && !hvez_->eof() ? text::trim_right(hvez_->str("ordx")) : std::string();
}

std::string EmployeeRange::key_of_current() const {
    const store::Cursor& c = list_.cursor();
    if (c.eof()) return {};
    return text::trim_right(value_of(c, order_));
}

void EmployeeRange::take(const std::string& key) {
    if (tol().empty()) {
        put("tol", key);
    } else if (ig().empty()) {
        put("ig", key);
    } else {
        // With both ends set, a further click starts anew: after A and B, clicking C leaves C as
        // the start and no end.
        put("ig", "");
        put("tol", key);
    }
    put("ordx", ordx_of(order_));
}

void EmployeeRange::set_single(const std::string& name_key) {
    if (order_ != Order::Name) set_order(Order::Name);
    put("tol", name_key);
    put("ig", name_key);
    put("ordx", "DNEV");
}

void EmployeeRange::click(int row) {
    if (row < 0 || row >= rows()) return;
    list_.select(row);
    take(key_of_current());
}

void EmployeeRange::find(const FindEmployee& finder, platform::prompt::Ui& ui) {
    if (!finder) return;
    if (!list_.find(finder, ui)) return;
    const std::string key = key_of_current();
    if (key.empty()) return;
    if (tol().empty()) {
        put("tol", key);
    } else if (ig().empty()) {
        put("ig", key);
    } else {
        // Unlike a click, a search never discards a complete range; it only moves the list to the
        // employee found.
        return;
    }
    put("ordx", ordx_of(order_));
}

bool EmployeeRange::check(platform::prompt::Ui& ui, const std::string& message) const {
    if (tol().empty() || ig().empty() || core::compare_cp1250(tol(), ig()) > 0) {
        ui.message("HIBA", message);
        return false;
    }
    return true;
}

std::vector<std::int64_t> EmployeeRange::walk(Start start) const {
    std::vector<std::int64_t> out;
    // The order comes from the context row, so the walk follows the order in which the ends were
    // taken.
    const Order o = order_of(ordx());
    const std::string from = text::upper(tol()), to = text::upper(ig());
    // A separate cursor leaves the clerk's place in the list untouched.
    store::Cursor c(list_.cursor().database(), list_.cursor().def());
    c.set_order(tag_of(o));
    // Padding keeps firm "1" from also matching the keys of firm "12".
    const std::string firm = text::pad_right(cazon_, 3);
    for (c.go_top(); !c.eof(); c.skip()) {
        if (!text::starts_with(c.str("azon"), firm)) continue;
        const std::string value = text::upper(text::trim_right(value_of(c, o)));
        if (core::compare_cp1250(value, from) < 0) continue;
        // The seek of the start key finds an employee whose value begins with it, or nobody.
        if (start == Start::Prefix && out.empty() && !text::starts_with(value, from)) break;
        // A range without its end lets nobody through.
        if (core::compare_cp1250(value, to) > 0 && (to.empty() || !text::starts_with(value, to)))
            break;
        // With "KOV" as the end, "KOVACS" sorts above it but begins with it and is taken; "KUN"
        // ends the walk.
        out.push_back(c.recno());
    }
    return out;
}

} // namespace dax::employees

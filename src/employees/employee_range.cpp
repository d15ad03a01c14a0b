#include "employees/employee_range.h"

#include "core/codepage.h"
#include "core/text.h"

namespace dax::employees {

namespace store = platform::store;

void EmployeeRange::open(store::Database& env, store::Cursor& hvez, const std::string& cazon) {
    hvez_ = &hvez;
    cazon_ = cazon;
    order_ = Order::Name;
    list_.open(env, cazon, "dnev");
    clear();
}

void EmployeeRange::put(const char* field, const std::string& value) {
    if (hvez_ && !hvez_->eof()) hvez_->replace(field, value);
}

void EmployeeRange::clear() {
    put("tol", "");
    put("ig", "");
    put("ordx", "");
}

void EmployeeRange::set_order(Order o) {
    order_ = o;
    clear();
    list_.open(list_.cursor().database(), cazon_, o == Order::Name ? "dnev" : "azon");
}

forms::Grid EmployeeRange::grid() {
    return {"dolgozok", {{"azon", "Azonositó", 15}, {"tnev", "Dolgozó neve", 30}}};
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
    return order_ == Order::Name ? c.str("szn") + c.str("nevind") : c.str("azon");
}

void EmployeeRange::take(const std::string& key) {
    if (tol().empty()) {
        put("tol", key);
    } else if (ig().empty()) {
        put("ig", key);
    } else {
        put("ig", "");
        put("tol", key);
    }
    put("ordx", order_ == Order::Name ? "DNEV" : "AZON");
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
        return;
    }
    put("ordx", order_ == Order::Name ? "DNEV" : "AZON");
}

bool EmployeeRange::check(platform::prompt::Ui& ui) const {
    if (tol().empty() || ig().empty() || core::compare_cp1250(tol(), ig()) > 0) {
        ui.message("HIBA", "Hibás választás.");
        return false;
    }
    return true;
}

std::vector<std::int64_t> EmployeeRange::walk() const {
    std::vector<std::int64_t> out;
    const std::string tag = ordx() == "AZON" ? "azon" : "dnev";
    const std::string from = text::upper(tol()), to = text::upper(ig());
    store::Cursor c(list_.cursor().database(), list_.cursor().def());
    c.set_order(tag);
    const std::string firm = text::pad_right(cazon_, 3);
    for (c.go_top(); !c.eof(); c.skip()) {
        if (!text::starts_with(c.str("azon"), firm)) continue;
        const std::string key = text::upper(text::trim_right(c.key()));
        if (core::compare_cp1250(key, from) < 0) continue;
        if (core::compare_cp1250(key, to) > 0) break;
        out.push_back(c.recno());
    }
    return out;
}

} // namespace dax::employees

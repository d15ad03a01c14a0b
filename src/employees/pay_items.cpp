#include "employees/pay_items.h"

#include <set>
#include <stdexcept>

#include "core/text.h"
#include "forms/navigation.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"
#include "setup/code_name.h"

namespace dax::employees {

namespace store = platform::store;

std::string pay_code(int code) {
    return text::pad_left(std::to_string(code), schema::k_berkod_width);
}

std::string previous_month(std::string_view evho) {
    auto before = previous_evho(evho);
    if (!before) throw std::invalid_argument("no year-month: " + std::string(evho));
    return *before;
}

std::string PayItems::name_of(store::Database& db, std::string_view kod) {
    return setup::code_name(db, "berkod", kod);
}

void PayItems::clear() {
    azon_.clear();
    calculated_ = false;
    rows_.clear();
}

namespace {

// The month's pay-item rows of an employee-month key, in key order.
template <class F> void each_potlek(store::Database& db, const std::string& azon, F&& f) {
    store::Cursor p = db.cursor("potlek");
    p.set_order("azon");
    for (bool at = p.seek(azon); at && !p.eof() && text::starts_with(p.str("azon"), azon); p.skip())
        f(p);
}

PayItem from_potlek(store::Database& db, const store::Cursor& p) {
    PayItem r;
    r.kod = p.str("kod");
    r.megn = PayItems::name_of(db, r.kod);
    r.ft = p.num("ft");
    r.ora = p.num("ora");
    r.nap = p.num("nap");
    r.mikor = p.date("mikor");
    r.tol = p.date("tol");
    r.ig = p.date("ig");
    return r;
}

// Codes that the previous month's items may carry over: a record of the pay-item parameters
// that is not a one-off payment.
bool carried_over(store::Database& db, const std::string& kod) {
    const auto* m = db.catalogue().find("matrix");
    if (!m || !db.has_table("matrix")) return false;
    const auto code = forms::leading_number(kod).int_part();
    store::Cursor c = db.cursor("matrix");
    if (code <= 0 || code > c.reccount()) return false;
    c.go(code);
    if (c.eof()) return false;
    return !(m->field("torol") && c.logical("torol"));
}

} // namespace

void PayItems::read(store::Database& db, std::string_view azon, std::string_view evho) {
    clear();
    azon_ = text::pad_right(azon, schema::k_azon_width) + std::string(evho);
    store::Cursor ber = db.cursor("ber");
    ber.set_order("azon");
    calculated_ = ber.seek_exact(azon_);
    if (calculated_) {
        for (int n = 0; n <= 13; ++n) {
            const auto code = ber.num("bkod" + std::to_string(n)).int_part();
            if (code == 0) continue;
            PayItem r;
            r.kod = pay_code(static_cast<int>(code));
            r.megn = name_of(db, r.kod);
            r.ft = ber.num("berft" + std::to_string(n));
            r.jel = true;
            store::Cursor p = db.cursor("potlek");
            p.set_order("azon");
            if (p.seek(azon_ + r.kod)) {
                r.mikor = p.date("mikor");
                r.tol = p.date("tol");
                r.ig = p.date("ig");
            }
            rows_.push_back(std::move(r));
        }
        return;
    }
    each_potlek(db, azon_, [&](const store::Cursor& p) { rows_.push_back(from_potlek(db, p)); });
    if (!rows_.empty()) return;
    const std::string before = text::pad_right(azon, schema::k_azon_width) + previous_month(evho);
    each_potlek(db, before, [&](const store::Cursor& p) {
        if (carried_over(db, p.str("kod"))) rows_.push_back(from_potlek(db, p));
    });
}

std::optional<Refusal> PayItems::check_code(store::Database& db, int code) const {
    const std::string kod = pay_code(code);
    store::Cursor b = db.cursor("berkod");
    b.set_order("kod");
    if (code <= 0 || !b.seek_exact(kod)) return Refusal{"HIBA", "Nincs ilyen pótlék."};
    for (const auto& r : rows_)
        if (!r.deleted && r.kod == kod)
            return Refusal{"HIBA", "Már van ilyen pótlék ebben a hónapban."};
    return std::nullopt;
}

bool PayItems::add(store::Database& db, int code, Decimal ft) {
    if (ft.is_zero()) return false;
    const std::string kod = pay_code(code);
    for (const auto& r : rows_)
        if (!r.deleted && r.kod == kod) return false;
    PayItem r;
    r.kod = kod;
    r.megn = name_of(db, kod);
    r.ft = ft;
    rows_.push_back(std::move(r));
    return true;
}

void PayItems::remove(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    rows_[static_cast<std::size_t>(row)].deleted = true;
}

void PayItems::store(store::Database& db) const {
    if (calculated_ || azon_.empty()) return;
    store::Transaction tx(db);
    std::set<std::string> live;
    for (const auto& r : rows_)
        if (!r.deleted) live.insert(r.kod);
    store::Cursor p = db.cursor("potlek");
    p.set_order("azon");
    std::vector<std::int64_t> gone;
    each_potlek(db, azon_, [&](const store::Cursor& c) {
        if (!live.count(c.str("kod"))) gone.push_back(c.recno());
    });
    for (auto recno : gone) {
        p.go(recno);
        p.del();
    }
    // Each code once, from its first row: a second row of the month with the same code keeps
    // its own values.
    std::set<std::string> written;
    for (const auto& r : rows_) {
        if (r.deleted || !written.insert(r.kod).second) continue;
        if (!p.seek(azon_ + r.kod)) {
            p.append_blank();
            p.replace("azon", azon_);
            p.replace("kod", r.kod);
            p.replace("megn", r.megn);
        }
        p.replace("ft", r.ft);
        p.replace("ora", r.ora);
        p.replace("nap", r.nap);
        p.replace("mikor", r.mikor);
        p.replace("tol", r.tol);
        p.replace("ig", r.ig);
    }
    tx.commit();
}

} // namespace dax::employees

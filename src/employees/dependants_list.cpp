/*
 * Keeps the chosen firm's employees in two forms: a filtered cursor over `fotorzs`, whose position
 * is the current employee, and rows copied from it for the grid. open() sets the cursor's filter
 * and order, then reload() fills the rows; current() and select() tie the two together by record
 * number. Later changes to names or keys reach the grid only through another reload(), while the
 * colours are read from the table at each call. The free functions find an employee's latest row,
 * join text and take a working month apart.
 */
#include "employees/dependants_list.h"

#include <algorithm>

#include "core/text.h"

namespace dax::employees {

namespace store = platform::store;

bool go_latest(store::Cursor& c, const std::string& key) {
    c.set_order("azon");
    std::int64_t last = 0;
    // Walks all rows sharing the key prefix, since seek() lands on the first of them; `last`
    // staying 0 means none matched.
    for (c.seek(key); !c.eof() && text::starts_with(c.str("azon"), key); c.skip())
        last = c.recno();
    if (last == 0) return false;
    c.go(last);
    return true;
}

std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        const std::string t = text::trim(p);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

Date month_start(std::string_view evho) {
    Decimal y, m;
    // "201705" gives 1 May 2017; "201713" fails the month range and gives the empty date.
    if (evho.size() >= 6 && Decimal::try_parse(evho.substr(0, 4), y) &&
        Decimal::try_parse(evho.substr(4, 2), m) && m >= Decimal(1) && m <= Decimal(12))
        return Date(static_cast<int>(y.int_part()), static_cast<int>(m.int_part()), 1);
    return {};
}

void FirmEmployees::open(store::Database& env, const std::string& cazon, const std::string& order) {
    // Keys are matched by prefix, so the firm code must fill its three places: "7" becomes "7  "
    // and cannot match keys beginning "71".
    cazon_ = text::pad_right(text::trim_right(cazon), 3);
    order_ = order;
    cursor_.emplace(env.cursor("fotorzs"));
    const std::string firm = cazon_;
    // The filter holds its own copies of the firm and `keep_`, so a changed condition takes effect
    // only when open() runs again.
    cursor_->set_filter([firm, keep = keep_](const store::Cursor& c) {
        return text::starts_with(c.str("azon"), firm) && (!keep || keep(c));
    });
    cursor_->set_order(order_);
    cursor_->go_top();
    reload();
}

int month_of(std::string_view evho) {
    if (evho.size() < 6) return 0;
    const int m = (evho[4] - '0') * 10 + (evho[5] - '0');
    return m >= 1 && m <= 12 ? m : 0;
}

forms::CellStyle employee_style(store::Database& db, std::int64_t recno, int month, bool current) {
    store::Cursor c = db.cursor("fotorzs");
    c.go(recno);
    if (c.eof()) return {};
    forms::CellStyle st;
    // The current mark wins over the leaver colour; the calculated background is independent of
    // both.
    if (current) {
        st.foreground = forms::colours::current;
        st.bold = true;
    } else if (!c.date("kilepdat").empty()) {
        st.foreground = forms::colours::leaver;
    }
    const std::string months = c.str("szamfejt");
    // Month 5 reads index 4; month 0 or a string too short leaves the background alone.
    if (month >= 1 && static_cast<std::size_t>(month) <= months.size() &&
        months[static_cast<std::size_t>(month - 1)] == 'I')
        st.background = forms::colours::calculated;
    return st;
}

forms::CellStyle FirmEmployees::style(int row, int month, bool mark_current) const {
    if (!cursor_ || row < 0 || row >= rows()) return {};
    return employee_style(cursor_->database(), rows_[static_cast<std::size_t>(row)].recno, month,
                          mark_current && row == current());
}

std::string FirmEmployees::key() const {
    return !cursor_ || cursor_->eof() ? std::string() : cursor_->str("azon");
}

void FirmEmployees::reload() {
    rows_.clear();
    if (!cursor_) return;
    // A separate cursor does the reading, so the current employee stays where it is.
    store::Cursor c(cursor_->database(), cursor_->def());
    c.set_order(order_);
    for (c.go_top(); !c.eof(); c.skip())
        if (text::starts_with(c.str("azon"), cazon_) && (!keep_ || keep_(c)))
            rows_.push_back({c.recno(), text::trim_right(c.str("tnev")), c.str("azon"), c.str("fh"),
                             c.str("gyhely")});
}

void FirmEmployees::restrict_to(std::function<bool(const store::Cursor&)> keep) {
    keep_ = std::move(keep);
    if (cursor_) open(cursor_->database(), cazon_, order_);
}

forms::Value FirmEmployees::value(int row, const std::string& column) const {
    if (row < 0 || row >= rows()) return std::string();
    const Row& r = rows_[static_cast<std::size_t>(row)];
    if (column == "tnev") return r.tnev;
    if (column == "azon") return r.azon;
    if (column == "fh") return r.fh;
    if (column == "gyhely") return r.gyhely;
    return std::string();
}

int FirmEmployees::current() const {
    if (!cursor_ || cursor_->eof()) return -1;
    const auto rec = cursor_->recno();
    const auto it =
        std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.recno == rec; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void FirmEmployees::select(int row) {
    if (cursor_ && row >= 0 && row < rows())
        cursor_->go(rows_[static_cast<std::size_t>(row)].recno);
}

bool FirmEmployees::find(const FindEmployee& finder, platform::prompt::Ui& ui) {
    if (!cursor_ || !finder) return false;
    const bool chosen = finder(*cursor_, cazon_, ui);
    // The finder works on this same cursor and may leave another order set, so the list's order is
    // restored even when nothing was chosen.
    cursor_->set_order(order_);
    return chosen && !cursor_->eof();
}

forms::Grid FirmEmployees::grid() {
    return {"dolgozok", {{"tnev", "Dolgozó neve", 30}, {"azon", "Azonositó", 15}}};
}

} // namespace dax::employees

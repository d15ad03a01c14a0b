// Page 13 of the monthly return: the casual work periods of the month paid under the public-
// charge ticket of simplified employment, sixteen to a person.
#include "core/text.h"
#include "returns/monthly_return.h"

namespace dax::returns {

namespace {

constexpr int k_slots = 16;

std::string two(int n) {
    return text::two_digits(n);
}

} // namespace

void wk13(PersonMonth& pm) {
    const auto& e = pm.eber;
    const Decimal pay = e.num("kifiz") + e.num("utal");
    if ((pay + e.num("ktjegy")).is_zero()) return;
    PageTable& page = pm.run.pages["13"];
    const std::string adosz = text::trim(pm.alkt.str("adosz"));
    PageRow* found = page.find(text::pad_right(adosz, 11));
    PageRow& r = found ? *found : page.append();
    if (!found) {
        r.set("adosz", adosz);
        r.set("taj", pm.alkt.str("taj"));
        r.set("nystat", pm.mnystat);
        r.set("dnev", pm.alkt.str("tnev"));
        r.set("anemk", "239");
    }
    // Counted whether or not a slot is left: the employer page asks whether any period went here.
    ++pm.run.mtsze;
    for (int s = 1; s <= k_slots; ++s) {
        const std::string n = two(s);
        // A slot is taken by its kind or, for a period recorded without one, by its first day.
        if (!r.str("kod" + n).empty() || !r.date("tol" + n).empty()) continue;
        r.set("kod" + n, e.str("kod"));
        r.set("tol" + n, e.date("tol"));
        r.set("ig" + n, e.date("ig"));
        r.set("nap" + n, e.num("lednap"));
        r.set("kif" + n, pay);
        r.set("kozt" + n, e.num("ktjegy"));
        r.set("kf" + n, text::starts_with(text::trim(pm.alkt.str("feorsz")), "9") ? "N" : "I");
        return;
    }
    pm.dropped_periods.push_back(e.date("tol").str() + "-" + e.date("ig").str());
}

char vesmo1(const PageRow& row, std::string_view field) {
    if (field.size() != 5 || field.substr(0, 3) != "kif") return 'X';
    const std::string kozt = "kozt" + std::string(field.substr(3));
    return row.num(field).is_zero() && row.num(kozt) > Decimal() ? 'Y' : 'N';
}

bool page13_keeps_zero(const PageRow& row, std::string_view field) {
    return vesmo1(row, field) == 'Y';
}

} // namespace dax::returns

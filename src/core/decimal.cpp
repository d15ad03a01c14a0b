#include "core/decimal.h"

#include <array>
#include <cctype>
#include <type_traits>

namespace dax {
namespace {

using i128 = __int128;

std::int64_t narrow(i128 v) {
    if (v > INT64_MAX || v < INT64_MIN) throw DecimalOverflow("Decimal: the result is too large");
    return static_cast<std::int64_t>(v);
}

// Divides and rounds half away from zero.
i128 div_round(i128 num, i128 den) {
    i128 q = num / den;
    i128 r = num % den;
    if (r < 0) r = -r;
    i128 d = den < 0 ? -den : den;
    if (2 * r >= d) q += ((num < 0) != (den < 0)) ? -1 : 1;
    return q;
}

i128 pow10(int n) {
    i128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

} // namespace

bool Decimal::try_parse(std::string_view text, Decimal& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
        --e;
    text = text.substr(b, e - b);
    if (text.empty()) {
        out = Decimal();
        return true;
    }
    bool neg = false;
    std::size_t i = 0;
    if (text[0] == '-' || text[0] == '+') {
        neg = text[0] == '-';
        ++i;
    }
    i128 whole = 0;
    bool digits = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        whole = whole * 10 + (text[i] - '0');
        digits = true;
        if (whole > INT64_MAX) return false;
    }
    i128 frac = 0;
    int places = 0;
    bool round_up = false;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        ++i;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            digits = true;
            if (places < k_places) {
                frac = frac * 10 + (text[i] - '0');
                ++places;
            } else if (places == k_places) {
                round_up = text[i] >= '5';
                ++places;
            }
        }
    }
    if (i != text.size() || !digits) return false;
    if (places > k_places) places = k_places;
    i128 raw = whole * k_scale + frac * pow10(k_places - places) + (round_up ? 1 : 0);
    if (neg) raw = -raw;
    if (raw > INT64_MAX || raw < INT64_MIN) return false;
    out = from_raw(static_cast<std::int64_t>(raw));
    return true;
}

Decimal Decimal::parse(std::string_view text) {
    Decimal d;
    if (!try_parse(text, d)) throw std::invalid_argument("Hibás szám: " + std::string(text));
    return d;
}

Decimal Decimal::round(int places) const {
    if (places >= k_places) return *this;
    if (places < 0) {
        const i128 unit = pow10(k_places - places);
        return from_raw(narrow(div_round(raw_, unit) * unit));
    }
    // A unit of at most the scale: the quotient and the remainder fit 64 bits, and only the
    // product can leave them, which narrow() reports. Each unit is a constant, so that the
    // division is a multiplication: every amount stored or rounded to forints passes here.
    auto by = [this](auto unit) {
        std::int64_t q = raw_ / unit;
        const std::int64_t r = raw_ % unit;
        if (r == 0) return *this;
        if (2 * (r < 0 ? -r : r) >= unit) q += raw_ < 0 ? -1 : 1; // half away from zero
        return from_raw(narrow(i128{q} * unit));
    };
    static_assert(k_places == 6, "the units below are those of six places");
    switch (k_places - places) {
    case 1:
        return by(std::integral_constant<std::int64_t, 10>{});
    case 2:
        return by(std::integral_constant<std::int64_t, 100>{});
    case 3:
        return by(std::integral_constant<std::int64_t, 1'000>{});
    case 4:
        return by(std::integral_constant<std::int64_t, 10'000>{});
    case 5:
        return by(std::integral_constant<std::int64_t, 100'000>{});
    default:
        return by(std::integral_constant<std::int64_t, 1'000'000>{});
    }
}

Decimal Decimal::trunc() const {
    return from_raw(raw_ / k_scale * k_scale);
}

Decimal Decimal::floor() const {
    std::int64_t q = raw_ / k_scale;
    if (raw_ % k_scale < 0) --q;
    return from_raw(narrow(i128{q} * k_scale));
}

std::int64_t Decimal::to_int() const {
    if (!is_integer()) throw std::domain_error("Decimal: not a whole number: " + str());
    return raw_ / k_scale;
}

std::string Decimal::str(int places) const {
    std::int64_t raw = raw_;
    if (places >= 0 && places < k_places) raw = round(places).raw_;
    i128 v = raw;
    bool neg = v < 0;
    if (neg) v = -v;
    i128 whole = v / k_scale;
    i128 frac = v % k_scale;
    std::string w;
    do {
        w.insert(w.begin(), char('0' + int(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    std::string f;
    for (int i = 0; i < k_places; ++i) {
        f.insert(f.begin(), char('0' + int(frac % 10)));
        frac /= 10;
    }
    if (places < 0) {
        while (!f.empty() && f.back() == '0')
            f.pop_back();
    } else {
        f.resize(static_cast<std::size_t>(places), '0');
    }
    std::string out = neg && (raw != 0) ? "-" : "";
    out += w;
    if (!f.empty()) out += "." + f;
    return out;
}

Decimal Decimal::operator-() const {
    if (raw_ == INT64_MIN) throw DecimalOverflow("Decimal: the result is too large");
    return from_raw(-raw_);
}

Decimal& Decimal::operator+=(Decimal o) {
    raw_ = narrow(i128{raw_} + o.raw_);
    return *this;
}

Decimal& Decimal::operator-=(Decimal o) {
    raw_ = narrow(i128{raw_} - o.raw_);
    return *this;
}

Decimal& Decimal::operator*=(Decimal o) {
    // Amounts times rates mostly fit 64 bits before the scale is taken off: then the division
    // by the constant scale is a plain one.
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(raw_, o.raw_, &product)) {
        std::int64_t q = product / k_scale;
        const std::int64_t r = product % k_scale;
        if (2 * (r < 0 ? -r : r) >= k_scale) q += product < 0 ? -1 : 1; // half away from zero
        raw_ = q;
        return *this;
    }
    raw_ = narrow(div_round(i128{raw_} * o.raw_, k_scale));
    return *this;
}

Decimal& Decimal::operator/=(Decimal o) {
    if (o.raw_ == 0) throw std::domain_error("Nullával való osztás");
    raw_ = narrow(div_round(i128{raw_} * k_scale, o.raw_));
    return *this;
}

} // namespace dax

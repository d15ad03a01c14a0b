#pragma once
// Exact fixed-point decimal for amounts, rates, hours and percentages:
// a 64-bit integer scaled by 10^6. Products and quotients go through 128 bits,
// and any result that does not fit is an error, never a silent wrap.
#include <compare>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace dax {

class DecimalOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// Types that convert to an integer without being one.
template <class T>
concept NoAmount = std::same_as<T, bool> || std::same_as<T, char>;

class Decimal {
public:
    static constexpr int k_places = 6;
    static constexpr std::int64_t k_scale = 1'000'000;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : raw_(std::int64_t{v} * k_scale) {}
    constexpr Decimal(long v) : raw_(checked_scale(v)) {}
    constexpr Decimal(long long v) : raw_(checked_scale(v)) {}
    // A truth value or a character is no amount: `Decimal x = true;` or `Decimal(text[0])` would
    // otherwise pass as 1 or as the character's code.
    template <NoAmount T> Decimal(T) = delete;

    static constexpr Decimal from_raw(std::int64_t raw) {
        Decimal d;
        d.raw_ = raw;
        return d;
    }
    // "123", "-1.5", "0.000001", " 12.30 " (blanks around are ignored; empty text is 0).
    // More than six decimals are rounded half away from zero. Throws std::invalid_argument.
    static Decimal parse(std::string_view text);
    // Like parse, but returns false instead of throwing.
    static bool try_parse(std::string_view text, Decimal& out);

    constexpr std::int64_t raw() const { return raw_; }

    // ROUND(x, n): rounds halves away from zero to n decimals (n may be negative: tens, hundreds).
    Decimal round(int places = 0) const;
    // INT(x): the integer part, toward zero.
    Decimal trunc() const;
    Decimal floor() const;
    Decimal abs() const { return raw_ < 0 ? -*this : *this; }
    bool is_zero() const { return raw_ == 0; }
    bool is_integer() const { return raw_ % k_scale == 0; }
    // The integer value; throws when the value has a fraction or does not fit.
    std::int64_t to_int() const;
    // The integer part, toward zero.
    std::int64_t int_part() const { return raw_ / k_scale; }

    // Plain text: no thousands separator, '.' as the point, exactly `places` decimals
    // (rounded half away); places < 0 gives the shortest exact text ("12.5", "3").
    std::string str(int places = -1) const;

    Decimal operator-() const;
    Decimal& operator+=(Decimal o);
    Decimal& operator-=(Decimal o);
    Decimal& operator*=(Decimal o);
    Decimal& operator/=(Decimal o);
    friend Decimal operator+(Decimal a, Decimal b) { return a += b; }
    friend Decimal operator-(Decimal a, Decimal b) { return a -= b; }
    // Exact to six decimals; the seventh is rounded half away from zero.
    friend Decimal operator*(Decimal a, Decimal b) { return a *= b; }
    // Six decimals, rounded half away from zero; division by zero throws std::domain_error.
    friend Decimal operator/(Decimal a, Decimal b) { return a /= b; }

    friend constexpr bool operator==(Decimal a, Decimal b) = default;
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;

private:
    static constexpr std::int64_t checked_scale(long long v) {
        if (v > INT64_MAX / k_scale || v < INT64_MIN / k_scale)
            throw DecimalOverflow("Decimal: the number is too large");
        return static_cast<std::int64_t>(v) * k_scale;
    }
    std::int64_t raw_ = 0;
};

inline Decimal operator""_d(const char* text) {
    return Decimal::parse(text);
}
inline Decimal operator""_d(const char* text, std::size_t n) {
    return Decimal::parse(std::string_view(text, n));
}

} // namespace dax

#pragma once
// Text and check helpers that forms, lists and returns of every subsystem call. Each is a pure
// function of its arguments: the caller passes the fields of the record it has at hand.
#include <string>
#include <string_view>

#include "core/decimal.h"

namespace dax::core {

// The amount in Hungarian words, joined without separators and capitalised ("Egyszázhuszonötezer").
// The amount is first rounded to a whole number (halves away from zero); 0 gives "".
// Throws std::out_of_range when the rounded amount is negative or has ten or more digits.
std::string betu(Decimal amount);

// The street parts of one address: `autca` of `fotorzs` or `iutca` of `tstb` as `utca`, and the
// same table's `kozter`, `hazszam`, `epulet`, `emelet`, `ajto`.
struct UtcaParts {
    std::string_view utca;
    std::string_view kozter;
    std::string_view hazszam;
    std::string_view epulet;
    std::string_view emelet;
    std::string_view ajto;
};
// The street line: the trimmed street name (even when empty), then a blank and each further
// part that is not empty, trimmed.
std::string ut_ca(const UtcaParts& address);

// The accent-free name key stored in `fotorzs.nevind`, from `dnev`, `dnev1` and `dnev2`.
std::string nevind(std::string_view dnev, std::string_view dnev1, std::string_view dnev2);
// The same as a field of `width` characters keeps it: a key sorts by its first letters, so a
// long name loses nothing of its place by the cut.
std::string nevind(std::string_view dnev, std::string_view dnev1, std::string_view dnev2,
                   std::size_t width);

// What a personal tax id (adóazonosító jel) is, trimmed: blank; marked with "X" or "N" (any case)
// as one not to be checked; ten digits whose tenth is the sum of the first nine, each times its
// position (1 to 9), modulo 11; or wrong (a remainder of 10 is never a valid id). The digits of
// the birth date (2 to 6) are not judged here. Each caller words its own refusal.
enum class TaxId { Blank, Marked, Valid, Wrong };
TaxId tax_id(std::string_view adosz);

// The check digit of a TAJ number, trimmed: its ninth character is the last digit of the sum of
// the first eight, weighted 3, 7, 3, 7, ... (a character that is no digit counts 0). Fewer than
// nine characters never pass. Each caller words its own refusal and its own marks.
bool taj_digit(std::string_view taj);

// True when character 8 of the tax number is the check digit of characters 1 to 7.
bool caige(std::string_view adoszam);

// True when the bank account (16 or 24 digits, hyphens allowed) passes the giro check, or when
// it is blank.
bool banksze(std::string_view bankszla);

// The text of a pension status code, lines ended by a carriage return.
std::string nyugtip1(int code);

} // namespace dax::core

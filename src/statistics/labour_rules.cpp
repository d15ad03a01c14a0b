/*
 * Turns one payroll row into a category code and a day share, by comparing trimmed codes, weekly
 * hours and dates; nothing is stored between calls. `report_category` runs the `x_` tests in a
 * fixed order, and four of those rest on `relation_test`, while `notes_category` decides from the
 * row alone. The result of either can go to `public_employment_column` for its matching column.
 * For the day share, `elozho1` must first reduce the previous month's absences to one run, which
 * `letsz1` then needs to judge a sick leave that starts on the first of the month.
 */
#include "statistics/labour_rules.h"

#include <algorithm>
#include <array>

#include "core/text.h"
#include "engine/periods.h"

namespace dax::statistics {

namespace {

bool one_of(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string code_of(std::string_view s) {
    return text::trim(s);
}

// The relation codes that count as the employment of a short-hours contract.
bool short_contract(std::string_view alkmin) {
    return one_of(alkmin, {"15", "20", "47", "59"});
}

bool hours_frame_relation(std::string_view alkmin) {
    return one_of(alkmin, {"41", "65"});
}

// The part-time band leaves out 15 and takes in 35, so 15 hours a week falls in neither band and
// is left to `x_m60`, while 35.5 is full time.
bool in_band(Decimal hours, HoursBand band) {
    if (band == HoursBand::FullTime) return hours > Decimal(35);
    return hours > Decimal(15) && hours <= Decimal(35);
}

bool man(const LabourRow& row) {
    return row.neme == 1;
}

// The insurance absence codes that make a long absence, by form.
bool long_absence(std::string_view tbkod, LabourVariant variant) {
    if (one_of(tbkod, {"71", "11", "12", "21", "22", "23", "69", "46"})) return true;
    return variant == LabourVariant::Report && tbkod == "41";
}

// "01" is matched on the absence's own code before the lookup, so in the report it joins a run
// even without an entry in `tbkod`. Any other code missing from the map never joins.
bool joins_run(const LabourAbsence& a, const InsuranceAbsenceCodes& tbkod, LabourVariant variant) {
    const std::string kod = code_of(a.kod);
    if (variant == LabourVariant::Report && kod == "01") return true;
    const auto it = tbkod.find(kod);
    return it != tbkod.end() && long_absence(it->second, variant);
}

Date first_of(int year, int month) {
    return Date(year, month, 1);
}

} // namespace

// Characters 15 to 18 of the key are the year and 19 to 20 the month, so a key ending in "202403"
// gives 2024 and 3. A key shorter than 21 characters gives 0 for both; a long enough key must have
// digits there, as `std::stoi` throws otherwise.
int LabourRow::year() const {
    if (azon.size() < 21) return 0;
    return std::stoi(azon.substr(15, 4));
}

int LabourRow::month() const {
    if (azon.size() < 21) return 0;
    return std::stoi(azon.substr(19, 2));
}

bool row_counts(const LabourRow& row) {
    if (row.kilepdat.empty()) return true;
    // Year and month become one number so that the comparison holds across a year's end: leaving
    // in December 2023 gives 202312, below 202401, and the January row is dropped. Leaving within
    // the row's own month still counts.
    const int left = row.kilepdat.year() * 100 + row.kilepdat.month();
    return left >= row.year() * 100 + row.month();
}

// A blank occupation code gives false, so the tests that negate this take such a row as
// non-manual.
bool manual_worker(const LabourRow& row) {
    const std::string f = text::trim(row.feorsz);
    return !f.empty() && f[0] >= '5' && f[0] <= '9';
}

bool relation_test(const LabourRow& row, HoursBand band, Decimal k22) {
    const std::string alkmin = code_of(row.alkmin);
    // Rows outside the band still pass with an hours frame of 60 or more, whatever the weekly
    // hours. Both bands accept such a row, so the one tested first wins: "41" with 20 weekly hours
    // and a frame of 80 comes out as full time in `report_category`.
    if (!in_band(row.hetiido, band))
        return hours_frame_relation(alkmin) && row.orakeret >= Decimal(60);
    if (short_contract(alkmin)) return true;
    // With `k22` at 173750 and 100 hours in `ledora`, `bber` must exceed 100000 to pass here;
    // exactly 100000 does not. A row that fails both comparisons is not yet refused, since "46" is
    // above "16" and can still pass below through `oszjar`.
    if (alkmin == "46") {
        // 173.75 hours and 21.75 days stand for one month's minimum wage; compared multiplied
        // out, so that no quotient is rounded.
        if (row.ledora > Decimal(0) && row.bber * Decimal::parse("173.75") > k22 * row.ledora)
            return true;
        if (row.lednap > Decimal(0) && row.bber * Decimal::parse("21.75") > k22 * row.lednap)
            return true;
    }
    // "17" up to "99" in character order; "16" itself is not above "16".
    const bool relation = (!alkmin.empty() && alkmin[0] == '3') || alkmin > std::string("16");
    return relation && row.oszjar > Decimal(0);
}

bool x_tmfiz(const LabourRow& row, Decimal k22) {
    return manual_worker(row) && relation_test(row, HoursBand::FullTime, k22);
}
bool x_tmszel(const LabourRow& row, Decimal k22) {
    return !manual_worker(row) && relation_test(row, HoursBand::FullTime, k22);
}
bool x_ntfiz(const LabourRow& row, Decimal k22) {
    return manual_worker(row) && relation_test(row, HoursBand::PartTime, k22);
}
bool x_ntszel(const LabourRow& row, Decimal k22) {
    return !manual_worker(row) && relation_test(row, HoursBand::PartTime, k22);
}
// Takes in weekly hours of 0 as well, so a short-contract row for which no hours were found lands
// here.
bool x_m60(const LabourRow& row) {
    return row.hetiido <= Decimal(15) && short_contract(code_of(row.alkmin));
}
// The counterpart of the 60-hour limit in `relation_test`: a frame of exactly 60 belongs there,
// not here.
bool x_ean(const LabourRow& row) {
    return hours_frame_relation(code_of(row.alkmin)) && row.orakeret < Decimal(60);
}
bool x_kozf(const LabourRow& row) {
    return code_of(row.alkmin) == "23" || !row.kftol.empty();
}
bool x_kormi(const LabourRow& row, Date today) {
    if (code_of(row.alkmin) != "20") return false;
    const int age = engine::evszam1(row.szido, today);
    return age <= 25 || age >= 55;
}

// The tests overlap, so their order decides. "21" with 40 weekly hours and a positive `oszjar`
// passes the full-time relation test and gets a "TF" or "TS" code; with `oszjar` 0 it fails every
// `x_` test and ends as "EGY".
std::string report_category(const LabourRow& row, Decimal k22) {
    if (x_tmfiz(row, k22)) return man(row) ? "TF1" : "TF2";
    if (x_tmszel(row, k22)) return man(row) ? "TS1" : "TS2";
    if (x_ntfiz(row, k22)) return "NTF";
    if (x_ntszel(row, k22)) return "NTS";
    if (x_m60(row)) return "M60";
    if (x_ean(row)) return "EAN";
    if (one_of(code_of(row.alkmin),
               {"16", "21", "24", "26", "30", "34", "35", "36", "37", "38", "39", "40", "76"}))
        return "EGY";
    return "HHH";
}

std::string notes_category(const LabourRow& row) {
    const std::string alkmin = code_of(row.alkmin);
    const bool manual = manual_worker(row);
    const bool pensioner = text::trim(row.fogjel1) == "N";
    const bool full = row.hetiido > Decimal(35);
    // Full time is tested first, so for "20" 35.5 hours counts as full; for "47" and "46", which
    // have no full-time branch, the same hours count as part time. "20" with 14 hours or fewer
    // matches neither and becomes "TOV".
    const bool part = row.hetiido > Decimal(14) && row.hetiido < Decimal(36);
    if (alkmin == "20" && full) {
        if (manual) return pensioner ? "TFN" : "TF1";
        return pensioner ? "TSN" : "TS1";
    }
    if (one_of(alkmin, {"20", "47", "46"}) && part) {
        if (manual) return pensioner ? "NFN" : "NTF";
        return pensioner ? "NSN" : "NTS";
    }
    if (one_of(alkmin, {"24", "53", "29"}) || (!alkmin.empty() && alkmin[0] == '3')) return "TUL";
    if (alkmin == "20") return "TOV";
    if (one_of(alkmin, {"15", "16", "21", "24", "26", "30", "34", "35", "36", "37", "38", "39",
                        "40", "76"}))
        return "EGY";
    return "HHH";
}

bool foreign_worker(const LabourRow& row) {
    const std::string c = text::trim(row.allampe);
    // A blank `allampe` is not taken as foreign. `rfind` with position 0 matches "HU" only at the
    // start of the text.
    return !c.empty() && c.rfind("HU", 0) != 0;
}

std::string public_employment_column(std::string_view category) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> columns{{
        {"TF1", "TFK1"},
        {"TF2", "TFK2"},
        {"TS1", "TSK1"},
        {"TS2", "TSK2"},
        {"NTF", "NTFK"},
        {"NTS", "NTSK"},
        {"M60", "M60K"},
    }};
    for (const auto& [c, k] : columns)
        if (c == category) return std::string(k);
    return {};
}

// The protected-age categories are exactly those in the column table above, so an entry added
// there also changes this answer.
bool protected_age_category(std::string_view category) {
    return !public_employment_column(category).empty();
}

std::optional<AbsenceRun> elozho1(const std::vector<LabourAbsence>& previous,
                                  const InsuranceAbsenceCodes& tbkod, LabourVariant variant) {
    std::optional<AbsenceRun> run;
    for (const LabourAbsence& a : previous) {
        if (!joins_run(a, tbkod, variant)) continue;
        // The input must be in date order, because only an absence starting the day after the
        // run's end extends it. Absences of 5 to 10 and 11 to 20 March make one run from 5 to 20;
        // a further one from 25 to 31 March replaces it, as only the last run matters to the next
        // month.
        if (run && a.tol == run->ig.add_days(1))
            run->ig = a.ig;
        else
            run = AbsenceRun{a.tol, a.ig};
    }
    return run;
}

Decimal letsz1(const LabourRow& row, const std::vector<LabourAbsence>& absences,
               const std::optional<AbsenceRun>& run, const InsuranceAbsenceCodes& tbkod,
               LabourVariant variant) {
    const Date first = first_of(row.year(), row.month());
    const Date last = homax(first);
    const long days = last - first + 1;
    long n = days;
    const Date previous_first = first.add_months(-1);
    for (const LabourAbsence& a : absences) {
        // An absence that reaches over either edge of the month is skipped whole rather than cut
        // to the month.
        if (a.tol.empty() || a.ig.empty() || a.tol < first || a.ig > last || a.ig < a.tol) continue;
        const auto it = tbkod.find(code_of(a.kod));
        if (it == tbkod.end()) continue;
        const std::string& code = it->second;
        const long length = a.ig - a.tol + 1;
        long deducted = 0;
        // These codes deduct nothing unless the leave starts on the first and the carried run
        // ended the day before; a leave from the 10th therefore leaves the share untouched. Other
        // long absences deduct their full length without looking at `run`.
        if (one_of(code, {"71", "11", "12"})) {
            // A sick leave counts as absence only past the 30 days it runs on from the month
            // before.
            if (a.tol == first && run && run->ig == first.add_days(-1)) {
                // A run covering the whole previous month deducts the full length whatever that
                // month's number of days, so a 28-day February is treated like a 31-day month.
                if (run->tol == previous_first) {
                    deducted = length;
                } else {
                    const long r = run->ig - run->tol + 1;
                    deducted = std::max(0L, length - std::max(0L, 31 - r));
                }
            }
        } else if (long_absence(code, variant)) {
            deducted = length;
        }
        // Held at 0 after each absence, since overlapping ones are each deducted in full.
        n = std::max(0L, n - deducted);
    }
    // The days of entry and leaving both count as employed. Entering on the 11th of a 30-day month
    // takes off 10 days and gives 20 / 30 = 0.6667.
    if (!row.belep.empty() && row.belep >= first && row.belep <= last)
        n = std::max(0L, n - (row.belep - first));
    if (!row.kilepdat.empty() && row.kilepdat >= first && row.kilepdat <= last)
        n = std::max(0L, n - (last - row.kilepdat));
    return (Decimal(n) / Decimal(days)).round(4);
}

std::vector<CasualShare> casual_shares(std::string_view kod, Date tol, Date ig, Decimal ledora,
                                       int year, int from_month, int to_month) {
    std::vector<CasualShare> shares;
    if (text::trim(kod) == "06" || tol.empty() || ig.empty() || ig < tol) return shares;
    const long length = ig - tol + 1;
    // The hours are spread over the whole period, not just its part inside the range, so hours of
    // months outside the range are left out of the result. For 25 January to 3 February 2023 with
    // 40 hours, January gets 7 of 10 days, 28 hours and 7 / 31 = 0.23; February gets 3 days, 12
    // hours and 3 / 28 = 0.11.
    for (int m = std::max(1, from_month); m <= std::min(12, to_month); ++m) {
        const Date first = first_of(year, m);
        const Date last = homax(first);
        const Date from = std::max(first, tol);
        const Date to = std::min(last, ig);
        if (to < from) continue;
        const long d = to - from + 1;
        const long month_days = last - first + 1;
        shares.push_back({m, ledora * Decimal(d) / Decimal(length),
                          (Decimal(d) / Decimal(month_days)).round(2)});
    }
    return shares;
}

} // namespace dax::statistics

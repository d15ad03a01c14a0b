#pragma once
// The working values of one employee-month's calculation, under the names the calculation's steps
// and the pay-item formulas use. The context is also the formulas' working scope: every name of
// setup::working_value_names() reads its member here.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "platform/expr/scope.h"

namespace dax::engine {

inline constexpr int k_slots = 14;
inline constexpr int k_accumulator_rows = 15;

// The 75 columns of the accumulator rows, one per category flag of the pay-item parameters.
const std::vector<std::string>& accumulator_columns();

// One limit row of the deductions (`priore` record n = deduction kind n), as the deduction step
// uses it: the limit group, the base and nine member slots.
struct DeductionLimit {
    std::string tipus;
    Decimal l;
    std::string al;
    std::array<Decimal, 9> cim{};
};

// One scratch row of the deduction step: a deduction row that takes part this month, in reading
// order. Amounts are whole forints.
struct DeductionScratch {
    std::int64_t rec = 0; // the deduction row's record number
    int levkod = 0;       // the deduction code
    Decimal levmer, levhatr, levmin, havhatr;
    int jel = 0; // 1 when the row's limit group was reached
    std::string megn;
};

struct CalcContext : platform::expr::Scope {
    // the pay-item slots
    std::array<int, k_slots> bkod{};
    std::array<Decimal, k_slots> berft{};
    int bkodmax = -1;
    Decimal b98, b99, meho27a, meho10a, meho27b;
    Decimal a_mnap, munnep13;
    // time wage and absence pay
    Decimal xberido, xberfizun, xberszab, xbertan, xbertvtav, xbszber, xalloft, xmozber, xtvdij,
        xledora, afiznap, s2ft, wplus;
    // totals
    Decimal xfix, xbber, xoszjar, xkifiz;
    // private pension fund
    Decimal mmktg, mdktg;
    std::string mmpaz;
    Decimal tarsasft, xervado;
    std::string xervd;
    // bases and contributions
    Decimal xtbalap, xtb3alap, mekhoalap, me04alap, mny15alap, w6;
    Decimal xtb3ft, xtb2ft, xny8ft, xny2ft, xny6ft, xkidft, xkimft, stbnyft;
    Decimal xnemfiz4, xnemfiz3, xnemfiz10, xcsjalap;
    Decimal xmunjar, xvalljar, xekhoft, xe04ft;
    Decimal xjovado, xkado, xszaksz, ado54;
    Decimal sumlev, netto, netto99, xoszjar1;
    std::int64_t hrc = 0;
    std::string cs12x;
    // social contribution tax and its allowances
    Decimal mt_ny33al, mny33alap, mny5alap, meg11alap;
    Decimal alap12, t_ny33tip, t_ny33al1, start00a, start15a, start25a;
    std::string startjel;

    // One sum per parameter field from position 13 on: alap1 .. alap9 and every category flag.
    std::map<std::string, Decimal, std::less<>> sums;
    // Accumulator rows 1 .. 15 (index 0 is row 1): per column the admitted items' amounts.
    std::array<std::map<std::string, Decimal, std::less<>>, k_accumulator_rows> w1;
    // Deduction-limit rows: index n - 1 is the row of deduction kind n.
    std::vector<DeductionLimit> w2;
    // The deduction step's scratch rows, made anew by each run of that step.
    std::vector<DeductionScratch> w3;

    Decimal sum(std::string_view flag) const;
    Decimal cell(int row, std::string_view column) const;

    // The formula scope: bare names only.
    std::optional<platform::expr::Value> lookup(std::string_view alias,
                                                std::string_view name) const override;
};

} // namespace dax::engine

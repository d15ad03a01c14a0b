#pragma once
// Widths that several tables share because keys are built by joining them.

namespace dax::schema {

constexpr int k_gep_width = 20;   // workstation id in hvez.gep and log.gep
constexpr int k_usern_width = 20; // user name in log, jog, jogc and hvez
constexpr int k_cazon_width = 3;  // firm code
constexpr int k_cegnev_width = 50;
constexpr int k_path_width = 254;

// Employee key: the firm code followed by a 12-character person number.
constexpr int k_person_width = 12;
constexpr int k_azon_width = k_cazon_width + k_person_width;
// Year and month, "201702".
constexpr int k_evho_width = 6;
// Employee-month key of the month tables: the employee key followed by the year and month.
constexpr int k_month_azon_width = k_azon_width + k_evho_width;

// Place codes per firm, as the employee, occupation and pay records refer to them.
constexpr int k_khely_width = 7;  // cost place
constexpr int k_gyhely_width = 6; // collection place and paying place

constexpr int k_bank_width = 26;  // bank account: three blocks of eight digits with hyphens
constexpr int k_adoig_width = 11; // tax number of a firm or an employee
constexpr int k_adosz_width = 11; // personal tax id (ten digits, or a text beginning with X or N)
constexpr int k_mpaz_width = 4;   // pension fund code
constexpr int k_tipus_width = 15; // work schedule type of the labour calendar
constexpr int k_berkod_width = 3; // pay-item code, right-aligned
constexpr int k_levkod_width = 2; // deduction code, right-aligned
constexpr int k_feor_width = 4;   // occupation code
constexpr int k_alkmin_width = 2; // insurance-relation code

// The names of an employee that the master record makes from the name fields.
constexpr int k_fotorzs_tnev_width = 35;   // the full name as shown
constexpr int k_fotorzs_nevind_width = 32; // the name key

} // namespace dax::schema

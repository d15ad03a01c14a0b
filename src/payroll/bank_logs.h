#pragma once
// What both bank transfer writers (the payroll's and the casual workers' group transfer) share
// beyond the file itself: the numbering of a new file over both logs, and the layout of the
// transfer list `W<ws>BB` that "bank" prints.
#include <string>

#include "core/date.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::payroll {

// A new file's numbers: the firm's files of today's calendar month and of today in both logs
// (`bbinf` and `ebinf`), each plus one. Counted inside the write transaction that adds the
// file's log row, so that no other workstation numbers a file alike.
struct BankFileNumbers {
    int hosor = 1; // in the month
    int m_sor = 1; // in the day: the log row's `sorsz`
};
BankFileNumbers bank_file_numbers(platform::store::Database& env, const std::string& firm,
                                  Date today);

// A stored debit account as both forms show it: blocks of 8 joined by hyphens when it holds
// none, else (a blank one too) as stored.
std::string shown_debit_account(const std::string& stored);

// The transfer list's work table (one line per transferred item, the batch's fields repeated).
platform::store::TableDef bank_list_table(const std::string& name);

// Appends a line to the transfer list `out` with the firm's fields from `ceg` and the batch's
// from its log row `log`: `honnan` tells which register the items come from ("N.FOGL." the
// payroll's, "E.FOGL." the casual workers'), `ttt` is the line's running number. The caller
// fills the item's own fields.
void append_bank_list_line(platform::store::Cursor& out, const platform::store::Cursor& ceg,
                           const platform::store::Cursor& log, const std::string& honnan, int ttt);

} // namespace dax::payroll

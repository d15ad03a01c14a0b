#pragma once
// The employee forms' use of the shared row buffer: rows keyed by an employee's `azon`, and the
// write inside the form's own transaction that turns a refused row into a StoreError.
#include <string_view>

#include "forms/row_buffer.h"

namespace dax::employees {

// A new row whose `azon` is `key`; returns its index.
int append_keyed(forms::RowBuffer& b, std::string_view key);
// Every `azon` that begins with `from` begins with `to` instead; a stored row's read key too,
// for the caller rewrites the stored keys alike in the same transaction.
void rekey(forms::RowBuffer& b, std::string_view from, std::string_view to);
// Writes the buffer inside the caller's transaction; a row that another workstation changed or
// deleted since it was read throws StoreError (the caller rolls back, nothing is overwritten).
void write_or_throw(forms::RowBuffer& b);

} // namespace dax::employees

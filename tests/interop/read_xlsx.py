#!/usr/bin/env python3
"""Prints a workbook as the spreadsheet library openpyxl reads it, so that the tests compare what
another program sees with what the file must hold.

    python3 read_xlsx.py FILE

For each worksheet a line "sheet NAME", then a line per row with its cells separated by tabs:
    -                an empty cell
    s"text"          a text (JSON-quoted)
    n15.5|0.00       a number and its number format
    b1 / b0          a logical value
    d2017-02-01|fmt  a date (the library reads a number with a date format as a date)
    f=...            a formula
    e#...            an error value
"""
import datetime
import json
import sys

from openpyxl import load_workbook


def show(cell):
    v = cell.value
    if v is None:
        return "-"
    if cell.data_type == "f":
        return "f" + str(v)
    if cell.data_type == "e":
        return "e" + str(v)
    if isinstance(v, bool):
        return "b1" if v else "b0"
    if isinstance(v, datetime.datetime):
        if v.time() == datetime.time(0, 0):
            return "d" + v.date().isoformat() + "|" + cell.number_format
        return "d" + v.isoformat() + "|" + cell.number_format
    if isinstance(v, (datetime.date, datetime.time)):
        return "d" + v.isoformat() + "|" + cell.number_format
    if isinstance(v, (int, float)):
        return "n" + repr(v) + "|" + cell.number_format
    return "s" + json.dumps(v, ensure_ascii=False)


def main():
    workbook = load_workbook(sys.argv[1])
    for sheet in workbook.worksheets:
        print("sheet " + sheet.title)
        for row in sheet.iter_rows():
            print("\t".join(show(c) for c in row))


if __name__ == "__main__":
    main()

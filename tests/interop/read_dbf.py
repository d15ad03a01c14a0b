#!/usr/bin/env python3
"""Prints a dBase table as the library dbfread reads it, so that the tests compare what another
program sees with what the file must hold.

    python3 read_dbf.py FILE [ENCODING]

Without ENCODING the texts are decoded in the code page that the file's language driver byte
names. Lines:
    version 0x03            the version byte
    language 0x64           the language driver byte
    encoding cp852          the code page the texts were decoded in
    records 3               the record count of the header
    field NAME C 18 0       a field: name, type, length, decimals (one line each)
    r1 NAME "text"          a value of the first record that is not deleted, as JSON (dates
                            as "yyyy-mm-dd", an empty date or number null); a line per field
    x1 NAME ...             the same for the deleted records
A text that the code page cannot decode, a memo file that is missing or a value that is not
what its type allows stops the reader with an error.
"""
import json
import sys

from dbfread import DBF


def show(prefix, records):
    for n, record in enumerate(records, 1):
        for name, value in record.items():
            shown = json.dumps(value, ensure_ascii=False, default=str)
            print("%s%d %s %s" % (prefix, n, name, shown))


def main():
    encoding = sys.argv[2] if len(sys.argv) > 2 else None
    table = DBF(sys.argv[1], encoding=encoding, char_decode_errors="strict")
    print("version 0x%02x" % table.header.dbversion)
    print("language 0x%02x" % table.header.language_driver)
    print("encoding " + table.encoding)
    print("records %d" % table.header.numrecords)
    for f in table.fields:
        print("field %s %s %d %d" % (f.name, f.type, f.length, f.decimal_count))
    show("r", table.records)
    show("x", table.deleted)


if __name__ == "__main__":
    main()

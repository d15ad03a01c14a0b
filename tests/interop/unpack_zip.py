#!/usr/bin/env python3
"""Unpacks a zip archive as another program sees it, with the standard library's zipfile, which
checks each entry's CRC as it reads it.

    python3 unpack_zip.py ARCHIVE FOLDER

Every entry is written into FOLDER under its name, replacing a file of that name. Lines:
    entry NAME SIZE         one per entry, in the archive's order
An archive that does not read back whole stops the reader with an error.
"""
import os
import sys
import zipfile


def main():
    archive, folder = sys.argv[1], sys.argv[2]
    with zipfile.ZipFile(archive) as z:
        bad = z.testzip()
        if bad is not None:
            sys.exit("bad entry: " + bad)
        for info in z.infolist():
            if os.path.basename(info.filename) != info.filename:
                sys.exit("entry outside the folder: " + info.filename)
            with z.open(info) as src, open(os.path.join(folder, info.filename), "wb") as out:
                out.write(src.read())
            print("entry", info.filename, info.file_size)


if __name__ == "__main__":
    main()

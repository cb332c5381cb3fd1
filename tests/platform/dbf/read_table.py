"""Prints a table as dbfread sees it: one line a row, live rows first."""
import datetime
import sys

import dbfread


def text(value):
    if isinstance(value, bool):
        return "T" if value else "F"
    if isinstance(value, datetime.date):
        return value.strftime("%Y%m%d")
    return "" if value is None else str(value)


table = dbfread.DBF(sys.argv[1])
for mark, rows in (("", table.records), ("*", table.deleted)):
    for row in rows:
        line = mark + "".join(text(value) + "|" for value in row.values()) + "\n"
        sys.stdout.buffer.write(line.encode("cp1252"))

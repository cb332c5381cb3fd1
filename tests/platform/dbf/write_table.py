"""Writes a table with the dbf package. usage: write_table.py PATH db3|fp|vfp"""
import datetime
import sys

import dbf

path, kind = sys.argv[1:]
fields = "name C(12); price N(7,2); day D; done L" + {"db3": "", "fp": "; notes M", "vfp": "; notes M; count I"}[kind]
table = dbf.Table(path, fields, dbf_type=kind, codepage="cp1252")
with table:
    for i in range(1, 41):
        row = (f"Caf\xe9 {i}", -i / 4, datetime.date(1990 + i, 2, 3), i % 2 == 0, "memo " * (i * 9 - 9) + "end", -1000 * i)
        table.append(row[: table.field_count])
    table.append()
    dbf.delete(table[1])

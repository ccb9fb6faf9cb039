#!/usr/bin/python3
"""Times Debian's python3-xlrd reading workbooks and every cell of sheet 0,
for comparison with the library's own import (workbook_bench.cpp).
Usage: /usr/bin/python3 xlrd_read.py FILE.xls...  (best of 5 runs each)"""
import sys
import time

import xlrd


def read_all(name):
    sheet = xlrd.open_workbook(name).sheet_by_index(0)
    return sum(1 for r in range(sheet.nrows) for c in sheet.row_values(r) if c != "")


for name in sys.argv[1:]:
    best = None
    for _ in range(5):
        start = time.perf_counter()
        cells = read_all(name)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    print("%s: %d cells, best of 5: %.1f ms" % (name, cells, best * 1000))

#!/usr/bin/python3
"""Times Debian's python3-xlrd reading workbooks and every cell of sheet 0,
for comparison with the library's own import (workbook_bench.cpp).
Usage: /usr/bin/python3 xlrd_read.py FILE.xls...  (best of 5 runs each)
       /usr/bin/python3 xlrd_read.py --seconds N FILE.xls  (prints only the
       best of N runs, in seconds, and the process's peak resident size in
       KB, for the benchmark program)"""
import sys
import time

import xlrd


def read_all(name):
    sheet = xlrd.open_workbook(name).sheet_by_index(0)
    return sum(1 for r in range(sheet.nrows) for c in sheet.row_values(r) if c != "")


def best_of(runs, name):
    best = None
    cells = 0
    for _ in range(runs):
        start = time.perf_counter()
        cells = read_all(name)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
    return best, cells


def peak_kilobytes():
    with open("/proc/self/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


if len(sys.argv) == 4 and sys.argv[1] == "--seconds":
    seconds = best_of(int(sys.argv[2]), sys.argv[3])[0]
    print("%.6f %d" % (seconds, peak_kilobytes()))
else:
    for name in sys.argv[1:]:
        best, cells = best_of(5, name)
        print("%s: %d cells, best of 5: %.1f ms" % (name, cells, best * 1000))

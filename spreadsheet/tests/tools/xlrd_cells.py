#!/usr/bin/python3
"""Prints every sheet and every filled cell of an .xls file as xlrd reads it.

One line per sheet:  S <tab> index <tab> name
One line per cell:   sheet <tab> row <tab> column <tab> n <tab> number (%.17g)
                     sheet <tab> row <tab> column <tab> t <tab> text
Output is UTF-8. Empty and blank cells are not listed.
"""
import sys

import xlrd


def main():
    book = xlrd.open_workbook(sys.argv[1])
    out = sys.stdout
    for index in range(book.nsheets):
        sheet = book.sheet_by_index(index)
        out.write("S\t%d\t%s\n" % (index, sheet.name))
        for row in range(sheet.nrows):
            for column in range(sheet.ncols):
                cell = sheet.cell(row, column)
                if cell.ctype == xlrd.XL_CELL_NUMBER:
                    out.write("%d\t%d\t%d\tn\t%.17g\n" % (index, row, column, cell.value))
                elif cell.ctype == xlrd.XL_CELL_TEXT:
                    out.write("%d\t%d\t%d\tt\t%s\n" % (index, row, column, cell.value))
                elif cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    out.write("%d\t%d\t%d\t?\t%r\n" % (index, row, column, cell.value))


if __name__ == "__main__":
    main()

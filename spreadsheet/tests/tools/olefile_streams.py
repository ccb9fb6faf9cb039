"""Lists every stream of a compound document as read by olefile.

One line per stream, sorted by path: the path (names joined by "/"), the
size in bytes and the CRC-32 of the bytes, separated by tabs. olefile is
told to refuse any defect it considers incorrect, so a file it merely
tolerates fails here.
"""
import sys
import zlib

import olefile


def main(name):
    ole = olefile.OleFileIO(name, raise_defects=olefile.DEFECT_INCORRECT)
    lines = []
    for path in ole.listdir(streams=True, storages=False):
        data = ole.openstream(path).read()
        if len(data) != ole.get_size(path):
            raise SystemExit("%s: read %d of %d bytes" % ("/".join(path), len(data), ole.get_size(path)))
        lines.append("%s\t%d\t%08x" % ("/".join(path), len(data), zlib.crc32(data) & 0xFFFFFFFF))
    for line in sorted(lines):
        print(line)
    ole.close()


if __name__ == "__main__":
    main(sys.argv[1])

#ifndef MEXCEL_BLOCKLAYOUT_H
#define MEXCEL_BLOCKLAYOUT_H

// The block sizes of a compound document and the markers of its block
// tables. A table entry names the next block of a chain or, as one of the
// markers below, what the block is instead (the file holds them as the
// unsigned 32-bit values 0xFFFFFFFF ... 0xFFFFFFFC).

#include <cstddef>
#include <cstdint>

namespace MExcel {

constexpr std::int32_t FreeBlock = -1;   // 0xFFFFFFFF: the block is unused
constexpr std::int32_t EndOfChain = -2;  // 0xFFFFFFFE: the last block of a chain
constexpr std::int32_t TableMarker = -3; // 0xFFFFFFFD: a block of the big-block table
constexpr std::int32_t DifatMarker = -4; // 0xFFFFFFFC: a block listing further table blocks

constexpr std::size_t BigBlock = 512;
constexpr std::size_t SmallBlock = 64;
// Entries of a big-block or small-block table block.
constexpr std::size_t TableEntriesPerBlock = BigBlock / 4;
// Table blocks named in the header; a DIFAT block names 127 more and its successor.
constexpr std::size_t HeaderSlots = 109;
constexpr std::size_t IndicesPerDifatBlock = TableEntriesPerBlock - 1;

} // namespace MExcel

#endif // MEXCEL_BLOCKLAYOUT_H

#ifndef MEXCEL_SUBSTREAM_H
#define MEXCEL_SUBSTREAM_H

// Walking records by their headers alone, without reading their data: to pass
// over a substream that the library does not load (a chart, or another
// substream embedded in a worksheet) and to look for a record in one.

#include <cstddef>
#include <cstdint>

namespace MExcel {

// The bytes of the record at buffer: its header and as much of its declared
// data as the `available` bytes hold (a CONTINUE behind it counts as a record
// of its own). All of `available` when not even a header is there.
std::size_t recordExtent(const std::uint8_t* buffer, std::size_t available);

// The bytes of the substream whose BOF is at buffer, up to and including the
// EOF that closes it. Substreams nested inside are passed over whole: each
// BOF opens one more level and each EOF closes one. A substream that is never
// closed ends with the `available` bytes.
std::size_t substreamExtent(const std::uint8_t* buffer, std::size_t available);

} // namespace MExcel

#endif // MEXCEL_SUBSTREAM_H

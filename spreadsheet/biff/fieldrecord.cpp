#include "biff/fieldrecord.h"

#include <algorithm>
#include <cstring>

namespace MExcel {

ByteSpan FieldCodec::rest(std::size_t offset) const
{
    if (offset >= dataBytes)
        return {data, 0};
    return {data + offset, dataBytes - offset};
}

void FieldCodec::bytes(std::uint8_t* values, std::size_t offset, std::size_t count)
{
    if (isReading)
        LeBytes::readArrayWithin(data, dataBytes, values, offset, count);
    else
        LeBytes::writeArrayWithin(data, dataBytes, values, offset, count);
}

void FieldCodec::tail(ByteVector& values, std::size_t offset)
{
    const ByteSpan from = rest(offset);
    if (isReading)
        values.assign(from.bytes, from.bytes + from.size);
    else
        std::copy_n(values.begin(), std::min(values.size(), from.size), data + (dataBytes - from.size));
}

// A string field: read from the rest of the data, or written when the rest
// holds all of it.
template <typename Text>
void FieldCodec::textField(Text& value, std::size_t offset)
{
    const ByteSpan from = rest(offset);
    if (isReading)
        value.read(from.bytes, from.size);
    else if (from.size >= value.size())
        value.write(data + offset);
}

void FieldCodec::text(ShortString& value, std::size_t offset)
{
    textField(value, offset);
}

void FieldCodec::text(LongString& value, std::size_t offset)
{
    textField(value, offset);
}

FieldRecord::FieldRecord(std::uint16_t recordCode, std::size_t fixedDataSize)
{
    code = recordCode;
    storeDataSize(fixedDataSize);
}

std::size_t FieldRecord::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::size_t consumed = Record::read(buffer, available);
    FieldCodec codec(data.data(), data.size(), true);
    fields(codec);
    recordSize();
    return consumed;
}

std::size_t FieldRecord::write(std::uint8_t* buffer)
{
    const std::size_t size = dataSize();
    if (recordSize() != HeaderSize + size) {
        // Written in pieces: encoded into the data, which Record cuts up.
        data.resize(size);
        FieldCodec codec(data.data(), data.size(), false);
        fields(codec);
        return Record::write(buffer);
    }
    // One piece, encoded in place: the bytes read (or zeros) with the
    // fields over them, as if the data had been resized and encoded.
    LeBytes::write(buffer, code, 0);
    LeBytes::write(buffer, static_cast<std::uint16_t>(size), 2);
    std::uint8_t* out = buffer + HeaderSize;
    const std::size_t kept = std::min(size, data.size());
    if (kept)
        std::memcpy(out, data.data(), kept);
    std::memset(out + kept, 0, size - kept);
    FieldCodec codec(out, size, false);
    fields(codec);
    return HeaderSize + size;
}

} // namespace MExcel

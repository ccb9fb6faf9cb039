#include "biff/fieldrecord.h"

#include <algorithm>

namespace MExcel {

void FieldCodec::bytes(std::uint8_t* values, std::size_t offset, std::size_t count)
{
    if (isReading)
        LeBytes::readArray(data, values, offset, count);
    else
        LeBytes::writeArray(data, values, offset, count);
}

void FieldCodec::tail(ByteVector& values, std::size_t offset)
{
    const ByteSpan rest = tailOf(data, offset);
    if (isReading)
        values.assign(rest.bytes, rest.bytes + rest.size);
    else
        std::copy_n(values.begin(), std::min(values.size(), rest.size), data.begin() + (data.size() - rest.size));
}

namespace {

// A string field at offset: read from the rest of the data, or written when
// the rest holds all of it.
template <typename Text>
void textField(ByteVector& data, bool reading, Text& value, std::size_t offset)
{
    const ByteSpan rest = tailOf(data, offset);
    if (reading)
        value.read(rest.bytes, rest.size);
    else if (rest.size >= value.size())
        value.write(data.data() + offset);
}

} // namespace

void FieldCodec::text(ShortString& value, std::size_t offset) { textField(data, isReading, value, offset); }

void FieldCodec::text(LongString& value, std::size_t offset) { textField(data, isReading, value, offset); }

FieldRecord::FieldRecord(std::uint16_t recordCode, std::size_t fixedDataSize)
{
    code = recordCode;
    storeDataSize(fixedDataSize);
}

std::size_t FieldRecord::read(const std::uint8_t* buffer, std::size_t available)
{
    const std::size_t consumed = Record::read(buffer, available);
    FieldCodec codec(data, true);
    fields(codec);
    recordSize();
    return consumed;
}

std::size_t FieldRecord::write(std::uint8_t* buffer)
{
    data.resize(dataSize());
    FieldCodec codec(data, false);
    fields(codec);
    return Record::write(buffer);
}

} // namespace MExcel

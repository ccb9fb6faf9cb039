#ifndef MEXCEL_FIELDRECORD_H
#define MEXCEL_FIELDRECORD_H

// A record whose data is a list of fields at fixed offsets. The class lists
// its fields once, in fields(); the same list decodes them after reading and
// encodes them before writing, so the two directions cannot drift apart.

#include "biff/longstring.h"
#include "biff/record.h"
#include "biff/shortstring.h"

namespace MExcel {

// Moves field values between a record's data bytes and its members, in the
// direction it was made for. Offsets outside the data read as zero and are
// not written.
class FieldCodec
{
public:
    FieldCodec(std::uint8_t* bytes, std::size_t size, bool reading) : data(bytes), dataBytes(size), isReading(reading)
    { }

    bool reading() const { return isReading; }
    // The number of data bytes: those read, or those the record writes.
    std::size_t size() const { return dataBytes; }

    template <typename T>
    void operator()(T& value, std::size_t offset, std::size_t count = 0)
    {
        if (isReading)
            LeBytes::readWithin(data, dataBytes, value, offset, count);
        else
            LeBytes::writeWithin(data, dataBytes, value, offset, count);
    }

    // A run of bytes of fixed length.
    void bytes(std::uint8_t* values, std::size_t offset, std::size_t count);
    // The rest of the data from offset on.
    void tail(ByteVector& values, std::size_t offset);
    void text(ShortString& value, std::size_t offset);
    void text(LongString& value, std::size_t offset);

private:
    // The bytes from offset on, or none when offset lies at or behind the end.
    ByteSpan rest(std::size_t offset) const;
    template <typename Text>
    void textField(Text& value, std::size_t offset);

    std::uint8_t* data;
    std::size_t dataBytes;
    bool isReading;
};

class FieldRecord : public Record
{
public:
    // Reads the record, decodes its fields and recomputes its sizes from them.
    std::size_t read(const std::uint8_t* buffer, std::size_t available) override;
    // Sizes the data, encodes the fields and writes the record. A record of
    // one piece is encoded straight into the buffer, over the bytes it was
    // read with; `data` keeps what was read.
    std::size_t write(std::uint8_t* buffer) override;

protected:
    FieldRecord(std::uint16_t recordCode, std::size_t fixedDataSize);
    virtual void fields(FieldCodec& codec) = 0;
};

} // namespace MExcel

#endif // MEXCEL_FIELDRECORD_H

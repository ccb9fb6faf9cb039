#ifndef MEXCEL_WORKBOOK_H
#define MEXCEL_WORKBOOK_H

// The workbook globals: the first substream of the "Workbook" stream. BOF,
// WINDOW1, the fonts, cell formats (XF) and styles, one BOUNDSHEET per sheet,
// the shared string table and EOF. Every other globals record is stepped over
// when reading and never written.

#include "biff/bof.h"
#include "biff/fieldrecord.h"
#include "biff/longstring.h"
#include "biff/record.h"
#include "biff/shortstring.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MExcel {

class Workbook
{
public:
    class Window1 : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x003D;
        Window1();

        std::uint16_t horizontalPosition = 120;
        std::uint16_t verticalPosition = 120;
        std::uint16_t width = 15135;
        std::uint16_t height = 9300;
        std::uint16_t options = 0x0038;
        std::uint16_t activeSheet = 0;
        std::uint16_t firstVisibleTab = 0;
        std::uint16_t selectedSheets = 1;
        std::uint16_t tabBarWidth = 600;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class Font : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x0031;
        Font();
        std::size_t dataSize() override;

        std::uint16_t height = 200;
        std::uint16_t options = 0;
        std::uint16_t colourIndex = 0x7FFF;
        std::uint16_t weight = 400;
        std::uint16_t escapement = 0;
        std::uint8_t underline = 0;
        std::uint8_t family = 0;
        std::uint8_t characterSet = 0;
        std::uint8_t reserved = 0;
        ShortString name;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class XF : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x00E0;
        XF();

        std::uint16_t fontIndex = 0;
        std::uint16_t formatIndex = 0;
        std::uint16_t typeAndProtection = 0xFFF5;
        std::uint8_t alignment = 0x20;
        std::uint8_t rotation = 0;
        std::uint8_t indentation = 0;
        std::uint8_t usedAttributes = 0;
        std::uint32_t borderLines = 0;
        std::uint32_t borderColours = 0;
        std::uint16_t fillColours = 0x20C0;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class Style : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x0293;
        static constexpr std::uint16_t BuiltIn = 0x8000;

        Style();
        std::size_t dataSize() override;
        bool isBuiltIn() const { return (xfIndex & BuiltIn) != 0; }

        std::uint16_t xfIndex = BuiltIn;
        std::uint8_t builtInIdentifier = 0;
        std::uint8_t outlineLevel = 0xFF;
        LongString name;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class BoundSheet : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x0085;
        BoundSheet();
        std::size_t dataSize() override;

        std::uint32_t bofPosition = 0;
        std::uint8_t visibility = 0;
        std::uint8_t sheetType = 0;
        ShortString name;

    protected:
        void fields(FieldCodec& codec) override;
    };

    // The shared string table (SST). Written, its data is cut into pieces by
    // a plan that never splits a string header and starts every continued
    // piece of a string with that string's flag byte.
    class SharedStringTable : public Record
    {
    public:
        static constexpr std::uint16_t Code = 0x00FC;
        SharedStringTable();
        std::size_t read(const std::uint8_t* buffer, std::size_t available) override;
        std::size_t write(std::uint8_t* buffer) override;
        std::size_t dataSize() override;

        std::uint32_t totalCount = 0;
        std::uint32_t uniqueCount = 0;
        std::vector<LongString> strings;

    private:
        void readStrings();
    };

    Workbook();

    // Reads the globals substream from its BOF up to and including its EOF;
    // returns the bytes consumed (all of `available` when there is no EOF).
    std::size_t read(const std::uint8_t* buffer, std::size_t available);
    std::size_t write(std::uint8_t* buffer);
    std::size_t recordSize();

    // True when the stream at buffer opens with workbook globals that hold a
    // FILEPASS record: the book is protected with a password, and the data of
    // the records behind it is encrypted.
    static bool isPasswordProtected(const std::uint8_t* buffer, std::size_t available);

    BOF bof;
    Window1 window1;
    std::vector<Font> fonts;
    std::vector<XF> xfs;
    std::vector<Style> styles;
    std::vector<BoundSheet> boundSheets;
    SharedStringTable sst;
    MEOF eof;
};

} // namespace MExcel

#endif // MEXCEL_WORKBOOK_H

// The fixed records of the workbook globals: WINDOW1, FONT, XF, STYLE and BOUNDSHEET.
#include "biff/workbook.h"

namespace MExcel {

namespace {
// Each offset is also the size of the fixed fields before the name, which is why the dataSize()
// methods add the name's size to it.
constexpr std::size_t FontNameOffset = 14;
constexpr std::size_t BoundSheetNameOffset = 6;
constexpr std::size_t StyleNameOffset = 2;
} // namespace

Workbook::Window1::Window1() : FieldRecord(Code, 18) { }

void Workbook::Window1::fields(FieldCodec& codec)
{
    // The order here is the order in the file: element i lies at byte 2 * i, and nine 16-bit
    // values make the 18 bytes given to the constructor.
    std::uint16_t* const values[] = {&horizontalPosition, &verticalPosition, &width,          &height,     &options,
                                     &activeSheet,        &firstVisibleTab,  &selectedSheets, &tabBarWidth};
    for (std::size_t i = 0; i < 9; ++i)
        codec(*values[i], 2 * i);
}

Workbook::Font::Font() : FieldRecord(Code, FontNameOffset)
{
    // The name comes before the size is taken, because dataSize() counts it: 14 + 2 + 2 * 5 = 26
    // bytes for this default.
    name.setWideText(L"Arial");
    recordSize();
}

void Workbook::Font::fields(FieldCodec& codec)
{
    codec(height, 0);
    codec(options, 2);
    codec(colourIndex, 4);
    codec(weight, 6);
    codec(escapement, 8);
    codec(underline, 10);
    codec(family, 11);
    codec(characterSet, 12);
    codec(reserved, 13);
    codec.text(name, FontNameOffset);
}

std::size_t Workbook::Font::dataSize()
{
    return storeDataSize(FontNameOffset + name.size());
}

// The last field of fields() is two bytes at offset 18, which ends at this 20.
Workbook::XF::XF() : FieldRecord(Code, 20) { }

void Workbook::XF::fields(FieldCodec& codec)
{
    codec(fontIndex, 0);
    codec(formatIndex, 2);
    codec(typeAndProtection, 4);
    codec(alignment, 6);
    codec(rotation, 7);
    codec(indentation, 8);
    codec(usedAttributes, 9);
    codec(borderLines, 10);
    codec(borderColours, 14);
    codec(fillColours, 18);
}

Workbook::Style::Style() : FieldRecord(Code, 4) { }

void Workbook::Style::fields(FieldCodec& codec)
{
    // This has to come first: when reading, isBuiltIn() tests the index just read to choose the
    // layout of the bytes from offset 2 on.
    codec(xfIndex, 0);
    if (isBuiltIn()) {
        codec(builtInIdentifier, 2);
        codec(outlineLevel, 3);
    } else {
        codec.text(name, StyleNameOffset);
    }
}

std::size_t Workbook::Style::dataSize()
{
    // The same test as in fields(), so the size follows the layout in use; setting or clearing the
    // BuiltIn bit changes both.
    return storeDataSize(isBuiltIn() ? 4 : StyleNameOffset + name.size());
}

Workbook::BoundSheet::BoundSheet() : FieldRecord(Code, BoundSheetNameOffset)
{
    // Narrow text takes one byte per character, so the default data is 6 + 2 + 6 = 14 bytes.
    name.setText("Sheet1");
    recordSize();
}

void Workbook::BoundSheet::fields(FieldCodec& codec)
{
    codec(bofPosition, 0);
    codec(visibility, 4);
    codec(sheetType, 5);
    codec.text(name, BoundSheetNameOffset);
}

std::size_t Workbook::BoundSheet::dataSize()
{
    return storeDataSize(BoundSheetNameOffset + name.size());
}

} // namespace MExcel

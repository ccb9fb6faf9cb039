#ifndef MEXCEL_WORKSHEET_H
#define MEXCEL_WORKSHEET_H

// One worksheet substream of the "Workbook" stream: BOF, INDEX, DIMENSIONS,
// the cell table (row blocks of ROW records, cell records and a DBCELL),
// WINDOW2 and EOF. Every other worksheet record is stepped over when reading
// and never written, and so is a substream embedded in the sheet (a chart
// with its own BOF ... EOF), as a whole.
//
// Reading is bounded by the bytes the caller says remain in the stream; no
// read goes past them or past a record's data.

#include "biff/bof.h"
#include "biff/fieldrecord.h"
#include "biff/longstring.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

namespace MExcel {

class Worksheet
{
public:
    class Index : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x020B;

        Index();
        std::size_t dataSize() override;

        // The number of row blocks that rows firstRow to endRow - 1 fill.
        static std::int32_t slotsForRows(std::size_t firstRow, std::size_t endRow);

        std::uint32_t reserved1 = 0;
        std::size_t firstRow = 0;
        std::size_t endRow = 0;
        std::uint32_t reserved2 = 0;
        // Stream position of the DBCELL that ends row block i.
        std::vector<std::size_t> blockOffsets{0};

    protected:
        void fields(FieldCodec& codec) override;
    };

    class Dimensions : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x0200;

        Dimensions();

        std::size_t firstRow = 0;
        std::size_t endRow = 0;
        std::int16_t firstColumn = 0;
        std::int16_t endColumn = 0;
        std::int16_t reserved = 0;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class Window2 : public FieldRecord
    {
    public:
        static constexpr std::uint16_t Code = 0x023E;
        static constexpr std::int16_t SheetSelected = 0x0200;

        Window2();

        std::int16_t options = 0x06B6;
        std::int16_t topRow = 0;
        std::int16_t leftColumn = 0;
        std::int16_t gridColour = 64;
        std::int16_t reserved1 = 0;
        std::int16_t previewZoom = 0;
        std::int16_t normalZoom = 0;
        std::uint32_t reserved2 = 0;

    protected:
        void fields(FieldCodec& codec) override;
    };

    class CellTable
    {
    public:
        class Sink;

        class RowBlock
        {
        public:
            class Row : public FieldRecord
            {
            public:
                static constexpr std::uint16_t Code = 0x0208;

                Row();

                std::uint16_t row = 0;
                std::uint16_t firstColumn = 0;
                std::uint16_t endColumn = 0;
                std::int16_t height = 255;
                std::int16_t reserved1 = 0;
                std::int16_t reserved2 = 0;
                std::uint32_t options = 0;

            protected:
                void fields(FieldCodec& codec) override;
            };

            class DBCell : public FieldRecord
            {
            public:
                static constexpr std::uint16_t Code = 0x00D7;

                DBCell();
                std::size_t dataSize() override;

                std::uint32_t firstRowOffset = 0;
                std::vector<std::int16_t> cellOffsets;

            protected:
                void fields(FieldCodec& codec) override;
            };

            // One cell record of any of the eight kinds understood; `code`
            // says which of the members is meant.
            class CellBlock
            {
            public:
                // Row, column and XF index, the start of every simple cell record.
                class CellRecord : public FieldRecord
                {
                public:
                    std::uint16_t row = 0;
                    std::uint16_t column = 0;
                    std::int16_t xf = 0;

                protected:
                    CellRecord(std::uint16_t recordCode, std::size_t fixedDataSize);
                    void fields(FieldCodec& codec) override;
                    // The fields behind the first six bytes.
                    virtual void valueFields(FieldCodec&) { }
                };

                class Blank : public CellRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x0201;
                    Blank();
                };

                class BoolErr : public CellRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x0205;
                    BoolErr();

                    std::uint8_t value = 0;
                    std::uint8_t isError = 0;

                protected:
                    void valueFields(FieldCodec& codec) override;
                };

                class LabelSST : public CellRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x00FD;
                    LabelSST();

                    std::size_t sstIndex = 0;

                protected:
                    void valueFields(FieldCodec& codec) override;
                };

                class Number : public CellRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x0203;
                    Number();

                    double value = 0.0;
                    std::uint64_t valueBits = 0;

                protected:
                    void valueFields(FieldCodec& codec) override;
                };

                class RK : public CellRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x027E;
                    RK();

                    std::int32_t rk = 0;

                protected:
                    void valueFields(FieldCodec& codec) override;
                };

                class MulBlank : public FieldRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x00BE;

                    MulBlank();
                    std::size_t dataSize() override;

                    std::uint16_t row = 0;
                    std::uint16_t firstColumn = 0;
                    std::vector<std::int16_t> xfs;
                    std::uint16_t lastColumn = 0;

                protected:
                    void fields(FieldCodec& codec) override;
                };

                class MulRK : public FieldRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x00BD;
                    struct Entry {
                        std::int16_t xf = 0;
                        std::int32_t rk = 0;
                    };

                    MulRK();
                    std::size_t dataSize() override;

                    std::uint16_t row = 0;
                    std::uint16_t firstColumn = 0;
                    std::vector<Entry> entries;
                    std::uint16_t lastColumn = 0;

                protected:
                    void fields(FieldCodec& codec) override;
                };

                class Formula : public FieldRecord
                {
                public:
                    static constexpr std::uint16_t Code = 0x0006;

                    // The range and options that open ARRAY and SHRFMLA records.
                    class RangeRecord : public FieldRecord
                    {
                    public:
                        std::size_t dataSize() override;

                        std::uint16_t firstRow = 0;
                        std::uint16_t lastRow = 0;
                        std::uint8_t firstColumn = 0;
                        std::uint8_t lastColumn = 0;
                        std::uint16_t options = 0;
                        ByteVector expression;

                    protected:
                        RangeRecord(std::uint16_t recordCode, std::size_t fixedDataSize);
                        void fields(FieldCodec& codec) override;
                        virtual void moreFields(FieldCodec&) { }

                    private:
                        std::size_t fixedSize;
                    };

                    class Array : public RangeRecord
                    {
                    public:
                        static constexpr std::uint16_t Code = 0x0221;
                        Array();

                        std::uint32_t reserved = 0;

                    protected:
                        void moreFields(FieldCodec& codec) override;
                    };

                    class ShrFmla : public RangeRecord
                    {
                    public:
                        static constexpr std::uint16_t Code = 0x00BC;
                        ShrFmla();

                    protected:
                        explicit ShrFmla(std::uint16_t recordCode);
                    };

                    class ShrFmla1 : public ShrFmla
                    {
                    public:
                        static constexpr std::uint16_t Code = 0x04BC;
                        ShrFmla1();
                    };

                    class Table : public FieldRecord
                    {
                    public:
                        static constexpr std::uint16_t Code = 0x0036;

                        Table();

                        std::uint16_t firstRow = 0;
                        std::uint16_t lastRow = 0;
                        std::uint8_t firstColumn = 0;
                        std::uint8_t lastColumn = 0;
                        std::uint16_t options = 0;
                        std::uint16_t inputRow1 = 0;
                        std::uint16_t inputColumn1 = 0;
                        std::uint16_t inputRow2 = 0;
                        std::uint16_t inputColumn2 = 0;

                    protected:
                        void fields(FieldCodec& codec) override;
                    };

                    class String : public FieldRecord
                    {
                    public:
                        static constexpr std::uint16_t Code = 0x0207;

                        String();
                        std::size_t dataSize() override;

                        ByteVector text;

                    protected:
                        void fields(FieldCodec& codec) override;
                    };

                    Formula();
                    // Reads the FORMULA record and the ARRAY, SHRFMLA or TABLE
                    // and the STRING record attached to it.
                    std::size_t read(const std::uint8_t* buffer, std::size_t available) override;
                    std::size_t write(std::uint8_t* buffer) override;
                    std::size_t dataSize() override;
                    // The formula record and the records attached to it.
                    std::size_t recordSize() override;

                    // What the cached result (bytes 6-13) holds: a double, or,
                    // when its last two bytes are FF FF, by its first byte a
                    // text (in the STRING record behind), a boolean, an error
                    // or an empty text. Other first bytes are taken as errors.
                    enum class ResultKind { Number, Text, Boolean, Error, EmptyText };
                    ResultKind resultKind() const;
                    double resultNumber() const;
                    bool resultBoolean() const;
                    // The text of the STRING record; false when the formula
                    // has none.
                    bool resultText(LongString& text) const;

                    std::uint16_t row = 0;
                    std::uint16_t column = 0;
                    std::int16_t xf = 0;
                    std::uint8_t result[8] = {};
                    std::int16_t options = 0;
                    std::uint32_t reserved = 0;
                    ByteVector expression;
                    std::int16_t followCode = -1;
                    Array array;
                    ShrFmla shrFmla;
                    ShrFmla1 shrFmla1;
                    Table table;
                    String string;

                protected:
                    void fields(FieldCodec& codec) override;

                private:
                    Record* attached();
                };

                static constexpr std::int16_t NoCode = -1;

                CellBlock() = default;
                CellBlock(const CellBlock& other);
                CellBlock& operator=(const CellBlock& other);
                CellBlock(CellBlock&&) noexcept = default;
                CellBlock& operator=(CellBlock&&) noexcept = default;
                ~CellBlock();

                // Reads the cell record whose code is at buffer; 0 for a code
                // that is none of the eight.
                std::size_t read(const std::uint8_t* buffer, std::size_t available);
                std::size_t write(std::uint8_t* buffer);
                std::size_t dataSize();
                std::size_t recordSize();
                std::uint16_t row() const;
                std::uint16_t column() const;
                static bool isCellCode(std::uint16_t recordCode);

                // The record code of the cell record held; NoCode for none.
                std::int16_t code() const { return heldCode; }
                // Replaces the record held by a default record of that kind.
                template <typename Kind>
                Kind& make()
                {
                    heldCode = static_cast<std::int16_t>(Kind::Code);
                    if constexpr (isFixed<Kind>()) {
                        large.reset();
                        return fixed.emplace<Kind>();
                    } else {
                        fixed.emplace<std::monostate>();
                        Kind* made = new Kind();
                        large.reset(made);
                        return *made;
                    }
                }
                // The record held when it is of that kind, else null.
                template <typename Kind>
                const Kind* get() const
                {
                    if (heldCode != static_cast<std::int16_t>(Kind::Code))
                        return nullptr;
                    if constexpr (isFixed<Kind>())
                        return std::get_if<Kind>(&fixed);
                    else
                        return static_cast<const Kind*>(large.get());
                }
                template <typename Kind>
                Kind* get()
                {
                    return const_cast<Kind*>(static_cast<const CellBlock*>(this)->get<Kind>());
                }

            private:
                // A block holds only the one record it is: the five records of
                // fixed size in place, the three whose size varies on the heap.
                using Fixed = std::variant<std::monostate, Blank, BoolErr, LabelSST, Number, RK>;
                template <typename Kind>
                static constexpr bool isFixed()
                {
                    return std::is_base_of_v<CellRecord, Kind>;
                }
                const Record* held() const;
                Record* held();

                std::int16_t heldCode = NoCode;
                Fixed fixed;
                std::unique_ptr<Record> large;
            };

            // Reads up to and including the DBCELL. With a sink, every cell
            // record goes to the sink as it is read and `cells` stays empty.
            std::size_t read(const std::uint8_t* buffer, std::size_t available, Sink* sink = nullptr);
            std::size_t write(std::uint8_t* buffer);
            std::size_t dataSize();
            std::size_t recordSize();

            std::vector<Row> rows;
            std::vector<CellBlock> cells;
            DBCell dbCell;
        };

        // Takes the cell records of a table as they are read, so that a
        // reader that only wants their values need not keep them all.
        class Sink
        {
        public:
            virtual ~Sink() = default;
            virtual void take(const RowBlock::CellBlock& cell) = 0;
        };

        // Reads row blocks as long as the record behind one is a ROW record.
        std::size_t read(const std::uint8_t* buffer, std::size_t available, Sink* sink = nullptr);
        std::size_t write(std::uint8_t* buffer);
        std::size_t dataSize();
        std::size_t recordSize();

        std::vector<RowBlock> rowBlocks;
    };

    Worksheet();

    // Reads the substream from its BOF up to and including its EOF; returns
    // the bytes consumed (all of `available` when there is no EOF). With a
    // sink, the cell records go to it instead of into the cell table.
    std::size_t read(const std::uint8_t* buffer, std::size_t available, CellTable::Sink* sink = nullptr);
    std::size_t write(std::uint8_t* buffer);
    std::size_t dataSize();
    std::size_t recordSize();

    BOF bof;
    Index index;
    Dimensions dimensions;
    CellTable cellTable;
    Window2 window2;
    MEOF eof;
};

} // namespace MExcel

#endif // MEXCEL_WORKSHEET_H

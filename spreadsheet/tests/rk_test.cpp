/*
 * Pins down the 32-bit RK form of a number: bit 0 says the value is in hundredths, bit 1 marks a
 * 30-bit integer, and without bit 1 the remaining bits are the top of a double. Encoding and
 * decoding are checked against fixed bit patterns first. The two questions to ask before encoding
 * follow: canStoreAsRk accepts some values that lose digits, holdsExactly only those that decode
 * to the same value.
 */
#include "biff/rk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Rk = MExcel::Rk;

namespace {
// Lets the tables spell bit patterns as unsigned hex; 0xFFFFFFFE becomes the signed value -2 with
// the same bits.
std::int32_t rkOf(std::uint32_t bits)
{
    return static_cast<std::int32_t>(bits);
}
} // namespace

TEST(Rk, IntegersEncodeShiftedWithTheIntegerBit)
{
    struct Case {
        std::int32_t value;
        std::uint32_t rk;
        std::int32_t decoded;
    };
    // The code is (value << 2) | 2, so 5 gives 20 + 2 = 0x16. 536870912 is 2^29, one more than 30
    // signed bits hold: shifted, it becomes 0x80000000 and decodes as -2^29.
    const Case cases[] = {
        {5, 0x16, 5},
        {0, 0x02, 0},
        {-1, 0xFFFFFFFE, -1},
        {Rk::MaxInteger, 0x7FFFFFFE, Rk::MaxInteger},
        {Rk::MinInteger, 0x80000002, Rk::MinInteger},
        {536870912, 0x80000002, -536870912}, // outside the range: the top bits are lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Rk::fromInt(c.value), rkOf(c.rk));
        EXPECT_TRUE(Rk::isInteger(rkOf(c.rk)));
        EXPECT_FALSE(Rk::isDouble(rkOf(c.rk)));
        EXPECT_EQ(Rk::toInt(rkOf(c.rk)), c.decoded);
    }
}

TEST(Rk, ScaledIntegersLoseTheirHundredthsTowardZero)
{
    // The low bits 3 mean an integer in hundredths: 150 stands for 1.5 and is cut to 1, and -1.5
    // gives -1 rather than -2.
    EXPECT_EQ(Rk::toInt(rkOf((150u << 2) | 3)), 1);
    EXPECT_EQ(Rk::toInt(rkOf((static_cast<std::uint32_t>(-150) << 2) | 3)), -1);
    EXPECT_EQ(Rk::toInt(rkOf((199u << 2) | 3)), 1);
    EXPECT_EQ(Rk::toDouble(rkOf(0x3FF00001)), 0.01) << "a scaled double is multiplied by 0.01";
}

TEST(Rk, DoublesKeepTheirUpperBitsScaledWhenTheyHaveHundredths)
{
    struct Case {
        double value;
        std::uint32_t rk;
    };
    // Hundredths decide the scaling, not lack of room: 1.5 would fit as it is, but is stored as
    // the double 150 with bit 0 set. Whole numbers such as 100000.0 stay unscaled and still take
    // the double form, not the integer one.
    const Case cases[] = {
        {2.0, 0x40000000}, {1.5, 0x4062C001},      {-2.5, 0xC06F4001},
        {0.1, 0x40240001}, {100000.0, 0x40F86A00}, {12345.67, 0x4132D685},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Rk::fromDouble(c.value), rkOf(c.rk));
        EXPECT_TRUE(Rk::isDouble(rkOf(c.rk)));
    }
    EXPECT_EQ(Rk::toDouble(rkOf(0x40000000)), 2.0);
    EXPECT_EQ(Rk::toDouble(rkOf(0x4062C001)), 1.5);
    EXPECT_EQ(Rk::toDouble(rkOf(0x40240001)), 0.1);
    // 1234567 lies above 2^20, where 18 stored mantissa bits leave steps of 4, so it drops to
    // 1234564, or 12345.64 after scaling.
    EXPECT_NEAR(Rk::toDouble(rkOf(0x4132D685)), 12345.64, 0.001)
        << "the scaled value needs more mantissa bits than the form holds";
}

TEST(Rk, TheTwoDecimalTest)
{
    // 12345.67 passes although the test above shows it losing digits, so a yes here is no promise
    // of exactness.
    for (double yes : {1.5, 2.0, 0.1, -2.5, 100000.0, 12345.67, 0.0, -0.0, 214748.0})
        EXPECT_TRUE(Rk::canStoreAsRk(yes)) << yes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 0.29 is refused despite its two decimals: in doubles, 0.29 * 100 is 28.999999999999996. The
    // accepted range ends between 214748 and 214749.
    for (double no : {0.125, 3.14159, 0.29, 1e10, 214749.0, nan, inf, -inf})
        EXPECT_FALSE(Rk::canStoreAsRk(no)) << no;
}

TEST(Rk, OnlyValuesThatComeBackUnchangedCountAsHeldExactly)
{
    for (double yes : {1.5, 2.0, 0.1, -2.5, 100000.0, 1990.0, -0.0, 0.5, 0.01})
        EXPECT_TRUE(Rk::holdsExactly(yes)) << yes;
    for (double no : {12345.67, 0.125, 123456.0 + 0.01, 1e10, 3.14159})
        EXPECT_FALSE(Rk::holdsExactly(no)) << no;

    // Whatever holdsExactly accepts decodes to the very same bits.
    for (int cents = -200000; cents <= 200000; cents += 7) {
        // Covers -2000.00 to 2000.00 in steps of 0.07; values that holdsExactly refuses are passed
        // over.
        const double value = cents / 100.0;
        if (Rk::holdsExactly(value)) {
            ASSERT_EQ(Rk::toDouble(Rk::fromDouble(value)), value) << value;
        }
    }

    // The limits are those of the 30-bit integer, both ends included: 2^29 - 1 is held and 2^29 is
    // not.
    EXPECT_TRUE(Rk::holdsExactly(Rk::MaxInteger));
    EXPECT_TRUE(Rk::holdsExactly(Rk::MinInteger));
    EXPECT_FALSE(Rk::holdsExactly(Rk::MaxInteger + 1));
    EXPECT_FALSE(Rk::holdsExactly(Rk::MinInteger - 1));
}

#include "biff/rk.h"

#include <cstring>

namespace MExcel {
namespace Rk {

namespace {
constexpr std::int32_t ScaledBit = 0x1;
constexpr std::int32_t IntegerBit = 0x2;

bool fitsInt32(double x)
{
    // The open bounds lie one beyond the 32-bit range, since -2147483648.5 still truncates to
    // INT32_MIN; NaN fails the comparison.
    return x > -2147483649.0 && x < 2147483648.0;
}

// x truncated toward zero to 32 bits. Callers test the range first; outside
// it the result is INT32_MIN, as the processor's own conversion gives.
std::int32_t trunc32(double x)
{
    if (!fitsInt32(x))
        return INT32_MIN;
    return static_cast<std::int32_t>(x);
}

// 32-bit product that wraps instead of overflowing.
std::int32_t times100(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) * 100u);
}

std::uint64_t bitsOf(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

bool isInteger(std::int32_t rk)
{
    return (rk & IntegerBit) != 0;
}

bool isDouble(std::int32_t rk)
{
    return (rk & IntegerBit) == 0;
}

double toDouble(std::int32_t rk)
{
    const std::uint64_t upper = static_cast<std::uint32_t>(rk) & ~std::uint32_t(ScaledBit | IntegerBit);
    const double value = doubleOf(upper << 32);
    return (rk & ScaledBit) ? value * 0.01 : value;
}

std::int32_t toInt(std::int32_t rk)
{
    std::int32_t value = rk >> 2;
    if (rk & ScaledBit)
        value = trunc32(double(value) * 0.01);
    return value;
}

std::int32_t fromInt(std::int32_t value)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) << 2) | IntegerBit);
}

std::int32_t fromDouble(double value)
{
    bool scaled = false;
    // 1.25 gives 100 against 125, so 125.0 is stored with the scale bit; 3.0 gives 300 twice and
    // stays unscaled.
    if (times100(trunc32(value)) != trunc32(value * 100.0)) {
        scaled = true;
        value *= 100.0;
    }
    const auto upper = static_cast<std::uint32_t>(bitsOf(value) >> 32);
    const auto rk = static_cast<std::int32_t>(upper & ~std::uint32_t(ScaledBit | IntegerBit));
    return scaled ? (rk | ScaledBit) : rk;
}

bool canStoreAsRk(double value)
{
    const double hundredths = value * 100.0;
    const double tenThousandths = value * 10000.0;
    if (!fitsInt32(hundredths) || !fitsInt32(tenThousandths))
        return false; // also NaN and the infinities
    // 1.25 gives 12500 on both sides and passes; 1.125 gives 11200 against 11250 and fails.
    return times100(trunc32(hundredths)) == trunc32(tenThousandths);
}

bool holdsExactly(double value)
{
    // The decimal test is not enough: 100001.5 passes it, but scaled to 10000150 it needs more
    // than the 19 significant bits that RK keeps.
    return canStoreAsRk(value) && bitsOf(toDouble(fromDouble(value))) == bitsOf(value);
}

bool holdsExactly(std::int32_t value)
{
    return value >= MinInteger && value <= MaxInteger;
}

} // namespace Rk
} // namespace MExcel

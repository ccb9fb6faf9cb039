#ifndef MEXCEL_RK_H
#define MEXCEL_RK_H

// RK numbers: the 32-bit number form of RK and MULRK records. Bit 0 scales
// the value by 1/100; bit 1 selects a signed 30-bit integer in bits 2-31,
// otherwise bits 2-31 are the upper 30 bits of an IEEE 754 double.

#include <cstdint>

namespace MExcel {
namespace Rk {

constexpr std::int32_t MinInteger = -536870912;
constexpr std::int32_t MaxInteger = 536870911;

bool isInteger(std::int32_t rk);
bool isDouble(std::int32_t rk);
double toDouble(std::int32_t rk);
std::int32_t toInt(std::int32_t rk);
std::int32_t fromDouble(double value);
std::int32_t fromInt(std::int32_t value);
// The two-decimal test: no digits beyond the hundredths at a resolution of 1/10000.
bool canStoreAsRk(double value);

// Whether the value survives the RK form unchanged, which is when the save
// path stores it as RK rather than as a NUMBER record.
bool holdsExactly(double value);
bool holdsExactly(std::int32_t value);

} // namespace Rk
} // namespace MExcel

#endif // MEXCEL_RK_H

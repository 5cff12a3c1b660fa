#pragma once

#include <cstdint>

namespace Qor {

// a * b / c computed in 64 bits and rounded to the nearest integer, halves away from zero.
// A divisor of 0 or a result outside 32 bits gives -1, the conventional failure value.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    std::int64_t product = std::int64_t(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::int64_t num = product < 0 ? -product : product;
    std::int64_t den = c < 0 ? -std::int64_t(c) : c;
    std::int64_t q = (num + den / 2) / den;
    if (negative)
        q = -q;
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return int(q);
}

} // namespace Qor

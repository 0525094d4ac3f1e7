// Range-checked conversions of numbers that come from outside (files,
// database columns, texts): a value is never cast to a type that cannot
// represent it; what lies past a range becomes the nearest end.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace medranto {

// 2^63, the first real past the int64 range.
inline constexpr double kLimiteEntero64 = 9223372036854775808.0;

// A real as an integer, truncated toward zero; NaN gives 0, and infinities
// and reals past the int64 range its nearest end.
constexpr int64_t EnteroDeReal(double d) {
    if (d != d) return 0;
    if (d >= kLimiteEntero64) return std::numeric_limits<int64_t>::max();
    if (d < -kLimiteEntero64) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// True when the real is a whole number inside the int64 range (given in `entero`).
constexpr bool RealEntero(double d, int64_t& entero) {
    if (!(d >= -kLimiteEntero64 && d < kLimiteEntero64)) return false;
    entero = static_cast<int64_t>(d);
    return static_cast<double>(entero) == d;
}

// An integer clamped to the range of T.
template <std::integral T>
constexpr T Acotado(int64_t v) {
    static_assert(sizeof(T) < sizeof(int64_t) || std::is_signed_v<T>);
    return static_cast<T>(std::clamp<int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The leading decimal number of a text (blanks and a sign allowed before
// it), 0 when there is none, the nearest end of the int64 range past it.
inline int64_t EnteroDeTexto(std::string_view texto) {
    const std::string copia(texto);
    return std::strtoll(copia.c_str(), nullptr, 10);
}

}  // namespace medranto

// Explicit little-endian reading and writing of binary records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace medranto {

template <typename T>
void EscribirLE(uint8_t* destino, T valor) {
    static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
        std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
    U bits;
    std::memcpy(&bits, &valor, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) destino[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T>
T LeerLE(const uint8_t* origen) {
    static_assert(std::is_integral_v<T> || std::is_floating_point_v<T>);
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
        std::conditional_t<sizeof(T) == 4, int32_t, int64_t>, T>>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(origen[i]) << (8 * i));
    T valor;
    std::memcpy(&valor, &bits, sizeof(T));
    return valor;
}

// A field of a binary layout: its offset and size in bytes.
struct CampoBinario {
    std::size_t desplazamiento;
    std::size_t tamano;
    constexpr std::size_t fin() const { return desplazamiento + tamano; }
};

// True when the fields follow one another without overlap and end within `total`.
template <std::size_t N>
constexpr bool DisposicionValida(const CampoBinario (&campos)[N], std::size_t total) {
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (campos[i].fin() > campos[i + 1].desplazamiento) return false;
    return campos[N - 1].fin() <= total;
}

}  // namespace medranto

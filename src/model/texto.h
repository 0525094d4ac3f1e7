// Fixed-size 8-bit text fields of the model (Windows-1252, zero-terminated).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace medranto {

// A text field of N bytes: at most N-1 characters and a terminator. Every
// write through `asignar` is bounded and terminated; the bytes past the
// terminator are zero so that stored images compare byte for byte.
template <std::size_t N>
struct Texto {
    static_assert(N >= 1);
    static constexpr std::size_t capacidad = N;
    std::array<char, N> c{};

    const char* str() const { return c.data(); }
    char* data() { return c.data(); }
    bool vacio() const { return c[0] == 0; }
    std::size_t largo() const { return strnlen(c.data(), N); }
    void limpiar() { c.fill(0); }

    void asignar(const char* s) {
        c.fill(0);
        if (s == nullptr) return;
        std::size_t n = strnlen(s, N - 1);
        std::memcpy(c.data(), s, n);
    }
    // Copies at most n characters of s (a field of another record, say).
    void asignar(const char* s, std::size_t n) {
        c.fill(0);
        if (s == nullptr) return;
        n = strnlen(s, n < N - 1 ? n : N - 1);
        std::memcpy(c.data(), s, n);
    }
    template <std::size_t M>
    void asignar(const Texto<M>& otro) { asignar(otro.c.data(), M); }

    // Makes sure the field is terminated after raw writes into data().
    void terminar() { c[N - 1] = 0; }

    bool operator==(const char* s) const { return std::strcmp(str(), s) == 0; }
    template <std::size_t M>
    bool operator==(const Texto<M>& otro) const { return std::strcmp(str(), otro.str()) == 0; }
    char& operator[](std::size_t i) { return c[i]; }
    char operator[](std::size_t i) const { return c[i]; }
};

// Bounded copy into a caller's buffer of `capacidad` bytes, always terminated.
inline void CopiarAcotado(char* destino, std::size_t capacidad, const char* origen) {
    if (capacidad == 0) return;
    std::size_t n = origen ? strnlen(origen, capacidad - 1) : 0;
    if (n) std::memcpy(destino, origen, n);
    destino[n] = 0;
}

}  // namespace medranto

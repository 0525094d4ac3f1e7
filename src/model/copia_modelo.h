// A copy of the model kept aside to be put back, kept small: of each table
// only the records up to the last one that differs from the table's last
// record are copied, the rest being that record repeated (a table filled
// only in part, or emptied, is mostly records as a fresh model holds them).
// Taking it touches no more fresh memory than the records in use, which an
// operation that may have to put the model back pays at every start.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "model/modelo.h"

namespace medranto {

// How the records of a table are compared and filled in. Records compared
// by value where their type can, else byte for byte (padding then only
// keeps more); records of neither kind all differ.
template <class T>
struct Registros {
    static bool Iguales(const T& a, const T& b) {
        if constexpr (std::equality_comparable<T>) {
            return a == b;
        } else if constexpr (std::is_trivially_copyable_v<T>) {
            return std::memcmp(&a, &b, sizeof(T)) == 0;
        } else {
            return false;
        }
    }
    static void Rellenar(T& destino, const T& relleno) { destino = relleno; }
};

// A resource's grid handle is wiring fixed when the model is made, not
// data: records are compared without it and each keeps its own.
static_assert(std::is_standard_layout_v<TRecurso>, "the grid handle is found by its offset");
template <>
struct Registros<TRecurso> {
    static bool Iguales(const TRecurso& a, const TRecurso& b) {
        constexpr std::size_t desde = offsetof(TRecurso, rejilla), hasta = desde + sizeof(TRejilla);
        const auto* x = reinterpret_cast<const unsigned char*>(&a);
        const auto* y = reinterpret_cast<const unsigned char*>(&b);
        return std::memcmp(x, y, desde) == 0 && std::memcmp(x + hasta, y + hasta, sizeof(TRecurso) - hasta) == 0;
    }
    static void Rellenar(TRecurso& destino, const TRecurso& relleno) {
        const TRejilla propia = destino.rejilla;
        destino = relleno;
        destino.rejilla = propia;
    }
};

// The first n of `t` less the whole blocks at their end that hold `relleno`
// only. A block is compared without a branch, which the compiler turns into
// vector compares: the grid cells are most of the model.
template <std::integral T>
std::size_t SinBloquesDeRelleno(const T* t, std::size_t n, T relleno) {
    constexpr std::size_t kBloque = 64;
    for (; n >= kBloque; n -= kBloque) {
        T distintos = 0;
        for (std::size_t i = n - kBloque; i < n; ++i) distintos |= static_cast<T>(t[i] ^ relleno);
        if (distintos != 0) break;
    }
    return n;
}

// One table: its first records and the record that fills the rest.
template <class T, std::size_t N>
class TablaRecortada {
public:
    explicit TablaRecortada(const std::array<T, N>& tabla) : relleno_(tabla[N - 1]) {
        std::size_t n = N;
        if constexpr (std::integral<T>) n = SinBloquesDeRelleno(tabla.data(), n, relleno_);
        while (n > 0 && Registros<T>::Iguales(tabla[n - 1], relleno_)) --n;
        inicio_.assign(tabla.begin(), tabla.begin() + static_cast<std::ptrdiff_t>(n));
    }
    void Reponer(std::array<T, N>& tabla) const {
        std::copy(inicio_.begin(), inicio_.end(), tabla.begin());
        for (std::size_t i = inicio_.size(); i < N; ++i) Registros<T>::Rellenar(tabla[i], relleno_);
    }
    std::size_t Copiados() const { return inicio_.size(); }

private:
    T relleno_;
    std::vector<T> inicio_;
};

// The trimmed copy of a table, by the table's type.
template <class Tabla>
struct RecorteDe;
template <class T, std::size_t N>
struct RecorteDe<std::array<T, N>> {
    using tipo = TablaRecortada<T, N>;
};

class CopiaModelo {
public:
    explicit CopiaModelo(const TModelo& m);
    ~CopiaModelo();
    CopiaModelo(const CopiaModelo&) = delete;
    CopiaModelo& operator=(const CopiaModelo&) = delete;
    // The model as it was copied, every record and cell of it.
    void Reponer(TModelo& m) const;
    // Records and cells copied over every table (for the tests).
    std::size_t Copiados() const;

private:
    TCabeceraModelo cabecera_;
    struct Tablas;
    std::unique_ptr<Tablas> tablas_;
};

}  // namespace medranto

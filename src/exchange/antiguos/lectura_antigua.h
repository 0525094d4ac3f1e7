// Reading the files of the old record format: a bounded cursor over the
// file's bytes (text header, then fixed-length records), the fields of one
// record, and the layouts of records given as runs of fields whose widths
// add up to the record size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/binario.h"
#include "model/texto.h"

namespace medranto {

// The bytes of one file and a reading position that never passes their end.
class LectorAntiguo {
public:
    LectorAntiguo() = default;
    explicit LectorAntiguo(std::vector<uint8_t> datos) : datos_(std::move(datos)) {}

    // False when the file cannot be read.
    bool Cargar(const std::string& ruta);

    // The header's "%s": blanks skipped, then the word (at most 64 bytes).
    std::string Palabra();
    // The header's "%d": blanks skipped, an optional sign and decimal digits
    // within the range of int32; false (position unchanged) otherwise.
    bool Entero(int32_t& valor);
    // `n` integers in a row; false when one is missing.
    template <std::size_t N>
    bool Enteros(std::array<int32_t, N>& valores) {
        for (int32_t& v : valores)
            if (!Entero(v)) return false;
        return true;
    }

    void Saltar(std::size_t n) { pos_ += std::min(n, Quedan()); }
    // The next `n` bytes, or nullptr when fewer remain (the file ends there:
    // the position goes to the end and every later record is missing too).
    const uint8_t* Registro(std::size_t n);
    std::size_t Quedan() const { return datos_.size() - pos_; }

private:
    void SaltarBlancos();
    std::vector<uint8_t> datos_;
    std::size_t pos_ = 0;
};

// The fields of one record read by offset (the record's size was checked
// by `LectorAntiguo::Registro`).
struct RegistroAntiguo {
    const uint8_t* p;
    int16_t I16(std::size_t o) const { return LeerLE<int16_t>(p + o); }
    int32_t I32(std::size_t o) const { return LeerLE<int32_t>(p + o); }
    uint8_t U8(std::size_t o) const { return p[o]; }
    // A zero-terminated text of a field of `ancho` bytes, bounded by `destino`.
    template <std::size_t N>
    void Texto(medranto::Texto<N>& destino, std::size_t o, std::size_t ancho) const {
        destino.asignar(reinterpret_cast<const char*>(p + o), ancho);
    }
    template <std::size_t N>
    void Bytes(std::array<char, N>& destino, std::size_t o, std::size_t ancho) const {
        for (std::size_t i = 0; i < std::min(N, ancho); ++i) destino[i] = static_cast<char>(p[o + i]);
    }
};

// One run of a layout: what the bytes hold and how many there are.
template <typename Campo>
struct TramoRegistro {
    Campo campo;
    uint16_t ancho;
};

template <typename Campo, std::size_t N>
constexpr std::size_t TamanoDisposicion(const std::array<TramoRegistro<Campo>, N>& tramos) {
    std::size_t total = 0;
    for (const TramoRegistro<Campo>& t : tramos) total += t.ancho;
    return total;
}

// Calls `f(campo, registro, desplazamiento, ancho)` for every run in order.
template <typename Campo, std::size_t N, typename F>
void RecorrerDisposicion(const std::array<TramoRegistro<Campo>, N>& tramos, const RegistroAntiguo& r, F&& f) {
    std::size_t o = 0;
    for (const TramoRegistro<Campo>& t : tramos) {
        f(t.campo, r, o, t.ancho);
        o += t.ancho;
    }
}

// The companion file `ruta` (UTF-8) as the folder holds it: itself when it
// exists, or else the first in byte order of the files whose names differ
// from its name only in case (the old program ran where case did not
// matter); `ruta` when there is none.
std::string ArchivoEnCualquierCaso(const std::string& ruta);

// The version letter of a token "QUILDA-V<letter>...", 0 when the token
// is shorter; and whether the token has that form with a letter of
// `minima` or above (compared as characters, "quilda-v" in any case).
char LetraVersion(const std::string& token);
bool TokenValido(const std::string& token, char minima);

}  // namespace medranto

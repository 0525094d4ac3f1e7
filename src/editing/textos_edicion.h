// Texts of the manual editing: translated messages with their placeholders
// filled, and abbreviations of resources by id.
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

// The translation of `clave` (its "\n" pairs made line breaks) filled with
// the arguments; the translation keeps the conversions of the default.
template <class... Args>
std::string FormatoTraducido(const char* clave, const char* defecto, Args... args) {
    std::array<char, TamBufMensaje> formato{};
    Traducir(clave, defecto, formato.data(), formato.size());
    std::array<char, TamBufMensaje> texto{};
    std::snprintf(texto.data(), texto.size(), formato.data(), args...);
    return texto.data();
}

// Abbreviation of a teacher, group or room by id; empty for no record.
inline const char* AbrevRecurso(TipoRecurso tipo, int32_t id) {
    return id >= 0 && id < MaxProfes ? M().recursos(tipo)[id].ABREV.str() : "";
}

}  // namespace medranto

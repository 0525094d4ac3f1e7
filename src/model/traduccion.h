// Translation lookup: every text shown is a key with its Spanish default,
// looked up in section "Otros" (or a window's section) of the language file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "model/archivo_ini.h"

namespace medranto {

constexpr std::size_t TamBufMensaje = 500;
constexpr std::size_t TamTitulo = 50;

// Message buffers, one pair per thread so the generation worker and the
// interface thread never write into each other's text.
extern thread_local std::array<char, TamBufMensaje> BufMensaje;
extern thread_local std::array<char, TamBufMensaje> BufFormato;

extern std::array<char, TamTitulo> TituloAtencion;
extern std::array<char, TamTitulo> TituloAdvertencia;
extern std::array<char, TamTitulo> TituloInformacion;

// The language file open while the program runs (none: built-in Spanish).
extern std::unique_ptr<ArchivoIni> ArchivoIdioma;

std::string Traducir(const char* clave, const char* defecto, char* destino, std::size_t capacidad);
std::string TraducirEnSeccion(const char* seccion, const char* clave, const char* defecto, char* destino,
                              std::size_t capacidad);
// Translates into BufMensaje.
std::string Traducir(const char* clave, const char* defecto);

// The message of `clave` translated (its "\n" pairs made line breaks), its
// placeholders filled with `args` (a translation is used only when it keeps
// the conversions of the default).
template <class... Args>
std::string FormatoTraducido(const char* clave, const char* defecto, Args... args) {
    std::array<char, TamBufMensaje> traducido{};
    Traducir(clave, defecto, traducido.data(), traducido.size());
    const std::string formato = traducido.data();
    std::array<char, TamBufMensaje> texto{};
    std::snprintf(texto.data(), texto.size(), formato.c_str(), args...);
    return texto.data();
}

// A translation key with its Spanish default.
struct ClaveTexto {
    const char* clave;
    const char* defecto;
};

// The day names, Monday to Sunday.
extern const ClaveTexto ClavesDias[7];
// The name of day `dia` (0 Monday .. 6 Sunday) in the current language: the
// one source of every day name shown. Empty for a day out of range.
std::string NombreDia(int dia);

// Refreshes the three message-box titles from the language file.
void TraducirTitulos();

// True when both texts hold the same printf conversions in the same order.
bool MismosFormatos(const std::string& a, const std::string& b);

}  // namespace medranto

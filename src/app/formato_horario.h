// The tables of a timetable file that hold the timetable proper: the keys
// of CONFIG, the version text and its test, and the byte images of the free
// cell texts (Textocel) and the connection matrices (CONEX). The input
// tables share their layout with the working database.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

// The version every save writes, and the version of the file last read.
inline constexpr const char* VersionHorario = "QUILDA-VX.00E";
extern Texto<20> VersionArchivo;

// "QUILDA-V" in any case and a ninth character, as a signed byte, of '2' or more.
bool VersionCompatible(std::string_view version);

// The integer keys of CONFIG after "version", in the order the save writes them.
constexpr int NumClavesConfig = 22;
const char* NombreClaveConfig(int k);
int32_t& ValorClaveConfig(TModelo& m, int k);
// The values the model takes for key k: a daily limit a number of
// periods, a switch 0 or 1. None for days, periods and cuts, which the
// opening checks together.
struct RangoClave {
    int32_t minimo, maximo;
};
std::optional<RangoClave> RangoClaveConfig(int k);

// Textocel.texto: the five 26-byte texts of a free cell text.
constexpr std::size_t TamanoTextosCelda = 5 * 26;
std::string CodificarTextosCelda(const TTextoCelda& t);
void DecodificarTextosCelda(std::string_view blob, TTextoCelda& t);  // a short blob fills what it covers

// CONEX.MATSES: (NFil + 1) x NCol cells of 24 bytes and one pad byte.
std::string CodificarMatriz(const TConexion& c);
// Fills the cells the blob covers (the matrix already holds its empty cells).
void DecodificarMatriz(std::string_view blob, TConexion& c);

}  // namespace medranto

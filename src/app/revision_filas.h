// What the loaders do with rows of the input tables that the model cannot
// take as they are: nothing is dropped or changed without a fault row in
// the list of input faults (or, when a row cannot be kept at all, a message
// that names the table and the row).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "model/texto.h"
#include "platform/db/tabla.h"

namespace medranto {

class TDataMod;

// Gives every row of the open table whose ID the model cannot take (not a
// whole number from 0 to below `capacidad`, or the ID of a row before it
// in the table's order) the lowest ID no row holds, writes it into the row
// and reports it. The row with ID `reservado`, when given, and abbreviation
// "*" (the row the program writes itself) is left alone. False, with "Este
// archivo no cabe en la memoria." and the table and row shown, when no ID is
// left for a row.
bool DarIdsLibres(Tabla& t, int capacidad, std::optional<int> reservado = std::nullopt);

// Where a text was read: table, 1-based row in the table's order, column.
struct LugarTexto {
    std::string tabla;
    int fila;
    std::string columna;
};

// The 8-bit text of a column value for a model field of `largo`
// characters. When a character outside Windows-1252 or its length keeps it
// from fitting, a fault row names the place and the text kept.
std::string TextoParaModelo(const std::string& utf8, std::size_t largo, const LugarTexto& lugar);

// The same for field `campo` of the current row of `t`.
std::string TextoDeCampo(Tabla& t, const std::string& campo, std::size_t largo);

// The whole number `v` read at `lugar`, brought into `minimo`..`maximo`; a
// value out of that range is reported (a fault row naming the place, the
// value and the one kept), never wrapped.
int64_t NumeroParaModelo(int64_t v, int64_t minimo, int64_t maximo, const LugarTexto& lugar);

// The same for field `campo` of the current row of `t`.
int64_t NumeroDeCampo(Tabla& t, const std::string& campo, int64_t minimo, int64_t maximo);

template <std::size_t N>
void LeerTexto(Texto<N>& destino, Tabla& t, const std::string& campo) {
    destino.asignar(TextoDeCampo(t, campo, N - 1).c_str());
}

// Abbreviations of subject names, teachers, groups, rooms and concert types
// that the model cannot hold (a character outside Windows-1252, more than
// 10 characters) are replaced in their table and in every column that
// names them by a text that fits and no other abbreviation of that kind
// has, so that distinct rows stay distinct and their lines keep pointing
// at them. Each replacement is reported.
void ReemplazarAbreviaturasSinSitio(TDataMod& dm);

}  // namespace medranto

// The cell painter of the timetable grids: one session written as one line
// of a cell, element by element, as the view's cell layout prescribes
// (subject, teacher, group, room, availability mark, start time, length...),
// in the subject's colours, with the connection bars at the cell's left;
// for an empty cell only the availability mark of the entity shown.
#pragma once

#include <QRect>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/modelo_celda.h"
#include "model/modelo.h"

class QPainter;

namespace medranto {

// The sessions of one day of the entity drawn, first layer: where the
// length of a session in a cell ("Dura") is measured.
using ColumnaSesiones = std::array<int32_t, MaxMediasDia>;

// What the painter reads of the view being drawn.
struct VistaPintada {
    int tipoVista = 1;                    // 1 to 3 one entity, 4 to 6 all
    TipoRecurso recursos = TipoRecurso::Prof;
    int recursoActual = 0;                // the entity of views 1 to 3
    const std::vector<int32_t>* listaEntidades = nullptr;  // the rows of views 4 to 6
    const TModeloCelda* modelo = nullptr;
    const ColumnaSesiones* columna = nullptr;
};

// Results of PintaCelda.
constexpr int CeldaPintada = 1;       // a line was used
constexpr int SesionAjena = -1;       // the session is not the shown entity's
constexpr int CeldaTerminada = -2;    // nothing more goes into this cell

// The effective teacher, group and room of a session: the reassigned one,
// else the assigned one, else (teacher and room) the chosen one for an
// undetermined one; IdVacio when none is real.
int32_t ProfPintado(const TSesion& s);
int32_t GrupoPintado(const TSesion& s);
int32_t AulaPintada(const TSesion& s);

// The entity shown in grid row `fila` (views 4 to 6, from 0) or the current
// one (views 1 to 3); -1 when the entry names no entity in use.
int EntidadPintada(const VistaPintada& v, int fila);
// The availability mark of the entity at (dia, media): its condition kind
// where a condition covers the half-slot, else its map's character.
char MarcaDisponibilidad(TipoRecurso tipo, int entidad, int dia, int media);
// The text element `codigo` writes for `sesion` as the `indice`-th session
// of a cell (8-bit); nothing when its condition fails or the code is unknown.
std::optional<std::string> TextoElemento(const VistaPintada& v, std::string_view codigo, int fila, int indice,
                                         int media, int dia, int sesion);

// Writes `sesion` (negative: none) into `linea` of the cell `celda`.
int PintaCelda(QPainter& p, const VistaPintada& v, const QRect& linea, int fila, int indice, int media, int dia,
               int sesion, const QRect& celda);

}  // namespace medranto

// Geometry of the timetable grids of the solution frame by clock time: row
// and column counts, head sizes, and per band the pixel position and extent
// of every half-slot along the time axis, from the bell schedules. A lesson
// of 50 minutes is laid shorter than one of 60; breaks of an hour or more
// are shortened to what is left over whole hours.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/modelo_celda.h"
#include "model/modelo.h"

namespace medranto {

// The six views of the frame.
enum TipoVista : int { VistaProfe = 1, VistaGrupo, VistaAula, VistaProfes, VistaGrupos, VistaAulas };
inline bool VistaUnica(int vista) { return vista >= VistaProfe && vista <= VistaAula; }

using TablaMediasHoras = std::array<std::array<int32_t, NumMediasHoras>, NumBandas>;

struct DisposicionRejilla {
    int vista = VistaProfe;
    int paso = 2;                 // half-slots per row (column) shown
    int horaDesde = 1;            // first period shown, from 1
    int numPeriodosVista = 0;
    int numColumnas = 0, numFilas = 0;  // heads included
    int altoLetra = 0;
    int anchoTotal = 0;
    float pixelesPorMinutoV = 0, pixelesPorMinutoH = 0;
    int xTextoBanda1 = 0;
    std::array<bool, NumBandas> bandas{};  // bands laid out
    TablaMediasHoras posMediaHora{}, altoMediaHora{};  // -1 where not laid out
    std::vector<int> anchoColumna, altoFila;            // heads included

    // Index in the tables of half-slot `media` of day `dia` (views 4 to 6)
    // or of the day (views 1 to 3).
    int Indice(int dia, int media) const;
    // Half-slot of the day shown in row (views 1 to 3) or column (4 to 6)
    // `n`, counted from 1 after the head; in views 4 to 6 also its day.
    int MediaDeFila(int n) const { return 2 * (horaDesde - 1) + (n - 1) * paso; }
    int MediaDeColumna(int n, int& dia) const;
};

// Width of a text in the grid's font, in pixels.
using AnchoTexto = std::function<int(std::string_view)>;

// Lays a grid out for `vista` and the cell layout `modelo`; HoraHasta is
// lowered to nHoras in the layout itself. `numEntidades` rows for views 4
// to 6. A band is laid out when it is in use (band 1 only with bands).
// Every length unit is at least 1 pixel.
DisposicionRejilla PrepararRejilla(int vista, TModeloCelda& modelo, int numEntidades, int altoLetra,
                                   const AnchoTexto& anchoTexto);

}  // namespace medranto

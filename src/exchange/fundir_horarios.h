// The merge of two timetable databases: the second is merged into the first,
// which receives the result; the second is only read. Things are matched by
// abbreviation (subject names, groups, teachers, rooms) or by subject, group
// and teacher (subject lines); what only the second holds is appended under
// fresh ids, its connections renumbered where the first uses the same
// number, and every reference of the second's rows and sessions translated.
// Each timetable occupies its own periods of the combined day, from its
// start period on.
#pragma once

#include <string>

namespace medranto {

class BaseDatos;

// Periods per day of each timetable, the period of the combined day at
// which each starts (from 1), and the last period of the combined day
// (capped at the model's 20).
struct TiemposFusion {
    int horas1 = 0, horas2 = 0;
    int comienzo1 = 1, comienzo2 = 1;
    int finalCombinado = 0;
};

// What the combined day could not hold: half-slots of availability maps,
// day cuts moved to its end, and placed sessions that became unplaced; and
// rows of the second timetable that no timetable can hold (ids or session
// numbers outside the model's capacities, broken session records); and
// condition codes of the second's groups, teachers and rooms that the first
// also has which could not be joined to the first's code (kept as the
// first's); free cell texts outside the combined week or the table.
struct PerdidasFusion {
    int mediasHoras = 0;
    int cortes = 0;
    int sesionesSinColocar = 0;
    int filasOmitidas = 0;
    int condiciones = 0;
    int textosCelda = 0;
    bool ninguna() const {
        return !mediasHoras && !cortes && !sesionesSinColocar && !filasOmitidas && !condiciones && !textosCelda;
    }
};

struct InformeFusion {
    bool hecha = false;
    // When not done: the table whose merged rows exceed what the model
    // holds, the rows it would need and the capacity.
    std::string tablaLlena;
    long cuenta = 0, capacidad = 0;
    PerdidasFusion perdidas;
};

// Merges `segunda` into `primera` (both connected, both checked by the
// opening's tests). Every change to `primera` is made in one transaction:
// when the merged timetable does not fit the model's capacities nothing is
// changed and `hecha` is false. A database error propagates as
// `ErrorBaseDatos`, with `primera` rolled back.
InformeFusion FundirHorarios(BaseDatos& primera, BaseDatos& segunda, const TiemposFusion& tiempos);

}  // namespace medranto

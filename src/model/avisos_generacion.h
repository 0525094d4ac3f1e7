// Checks and warnings before a session table is built (pre-generation): the input checks
// (any fault stops the preparation), the loads and usable time the scores
// need, and, when the user agrees, the warnings about the feasibility of
// the timetable. Faults and warnings are rows of the error list.
#pragma once

#include <cstdint>
#include <vector>

#include "model/puerto.h"

namespace medranto {

// What the checks need of the program around the engine: the error list,
// the subject-line table and the input checks. The base class stands for
// a program without tables: nothing to empty, no table open, no faults.
class PuertoValidacion {
public:
    virtual ~PuertoValidacion() = default;
    // Empties the error list and lays out the data frame's error panel.
    virtual void LimpiarErrores() {}
    // Renumbers the rows of the subject-line table in its current order
    // (1, 2, 3 ...) and gives each model line its row number in `filas`
    // (0: no row). False when the table is not open.
    virtual bool RenumerarAsig(std::vector<int32_t>& filas);
    // Input checks of subject names, subject lines, the teachers' plan,
    // groups, teachers and rooms; true when any of them found a fault.
    virtual bool ComprobarEntrada() { return false; }
    // The program's mark of faults found, as the checks leave it.
    virtual void MarcarErrores(bool /*hay*/) {}
};

// 1 when the session table may be built; 0 when faults or warnings were
// written, or when the preparation could not run. Run by Numerar, which
// has reserved the priority list and the load arrays.
[[nodiscard]] int HacerComprobaciones();

}  // namespace medranto

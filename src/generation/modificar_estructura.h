// Insertion and deletion of one period or one day of a timetable that may
// already hold a solution. Everything that lives on the grid of half-slots
// moves with the structure: the time maps of groups, teachers, rooms and
// subject lines, the first entry of the resources' condition codes, the
// cuts of the day, the bell schedules and their texts, the slots recorded
// in the connection cells, the placed sessions and the free cell texts.
// The session table is then rebuilt by the regeneration, which puts every
// session at its carried slot and lists those that lost it.
#pragma once

namespace medranto {

enum class CambioEstructura { InsertarHora, EliminarHora, InsertarDia, EliminarDia };

enum class ResultadoEstructura {
    Hecho,      // the structure changed and the session table was rebuilt
    SinCambio,  // the position is outside what the operation allows
    Rechazado,  // the only period or day cannot go (said so)
    Fallido,    // the table could not be rebuilt: the timetable is as before
};

// `posicion` is the index of the new period or day, or of the one that goes.
// Inserting needs fewer than 20 periods or 7 days; a position equal to the
// count appends. Deleting needs a position below the count.
ResultadoEstructura ModificarEstructura(CambioEstructura cambio, int posicion);

inline ResultadoEstructura InsertarHora(int a) { return ModificarEstructura(CambioEstructura::InsertarHora, a); }
inline ResultadoEstructura EliminarHora(int a) { return ModificarEstructura(CambioEstructura::EliminarHora, a); }
inline ResultadoEstructura InsertarDia(int a) { return ModificarEstructura(CambioEstructura::InsertarDia, a); }
inline ResultadoEstructura EliminarDia(int a) { return ModificarEstructura(CambioEstructura::EliminarDia, a); }

// Makes every member of the ring of `s` a session of its own, so that the
// parts of a block can be placed apart; a session of a connection stays as
// it is. Marks the solution as modified; a block split empties the undo
// history, whose steps name it as one ring.
void DisgregarSesion(int s);

}  // namespace medranto

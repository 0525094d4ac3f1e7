// The mode loops of a generation run: each walks the session table from the
// top down, takes the sessions its mode is about, places or moves each one
// and reacts to the run state after every attempt. "PonerTodas" adds the
// review passes; "Optimizar" repeats the move loop for a number of cycles.
// All of it runs on the worker thread; what touches windows goes through
// the run host.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "generation/estado_generacion.h"
#include "model/modelo.h"

namespace medranto {

// Sessions the last move applied from the changes dialog left out of the
// grids, in list order; -1 = none. "PonerDesplazadas" reads the first 500.
constexpr int TamListaDesplazadas = 505;
constexpr int DesplazadasLeidas = 500;
std::array<int32_t, TamListaDesplazadas>& ListaDesplazadas();
// The rings that same move put at a slot; -1 = none. "PonerDesplazadas"
// keeps them where the user put them.
std::array<int32_t, TamListaDesplazadas>& ListaPuestas();
// Both lists made to name the same sessions in a rebuilt session table
// (`viejas`, the old table; `nuevaDe`: the new index of each old session,
// -1 when it has none): every run but "PonerTodas" rebuilds the table
// before it starts.
void RenumerarDesplazadas(std::span<const TSesion> viejas, const std::vector<int32_t>& nuevaDe);
// The index in the rebuilt table of old session x; -1 when it has none.
int Emparejada(int32_t x, const std::vector<int32_t>& nuevaDe);

void PonerTodasBucle();
void PonerNoColocadasBucle();
void PonerAsigMarcadasBucle();
void PonerDesplazadasBucle();
void PonerEditadaBucle(int sesion);
void MoverSesionBucle(int sesion);
void MoverNoCondicBucle();
void MoverMarcadasBucle();
void OptimizarBucle();

// For the length of `hacer` (a state of the timetable saved while the
// changes dialog waits for the user), the ring a moving loop has taken out
// for the attempt in course stands where it stood, with its chosen teachers
// and rooms; then it is taken out again as it was.
void ConAnilloApartadoEnSuSitio(const std::function<void()>& hacer);

// The review passes after "PonerTodas"; the settings they change come back.
void RepasarSolucion();
// The failure text of an unplaced session, when the run is to stop there.
void AvisarFallo(int sesion);
// The engine's part of the end of a run; the rest goes to the run host.
void FinalizarGeneracion();

// The loop of the mode, with the sessions of the single-session modes as
// they stand; a mode outside the ten runs nothing. However the loop ends,
// no session is left held by its searches.
void EjecutarModo(Modo modo);

}  // namespace medranto

/*
 * Repairs session records read from a file and rebuilds the occupancy grids from their slots.
 * RepararSesionLeida looks at one record alone, while EstamparSesiones works over the whole table,
 * since next links can only be judged against the last valid session. Each placed session is
 * stamped half-slot by half-slot into its group, teacher and room. Only the room can refuse, and
 * then the session's ring is taken out again. The grids, the session table and the day and hour
 * counts all live in the global model, so those counts must be set before either function runs.
 */
#include "app/carga_sesiones.h"

#include <algorithm>
#include <string>

#include "model/anillos.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "model/matriz_conex.h"
#include "model/puerto_estado.h"

namespace medranto {

namespace {

int32_t IdEnRango(int32_t id, int capacidad) { return (id >= 0 && id < capacidad) ? id : IdVacio; }

// IdIndeterminado passes before the range test, which would otherwise be free to turn it into
// IdVacio.
int32_t RecursoEnRango(int32_t id) { return id == IdIndeterminado ? id : IdEnRango(id, MaxProfes); }

int16_t ConexEnRango(int16_t n) { return EsConexion(n) || n == IdIndeterminado ? n : static_cast<int16_t>(IdVacio); }

// The session's half-slots lie inside one day of the week in use.
bool CabeEnElDia(const TSesion& s) {
    // Slots count half hours through the week. With 6 hours a day medias is 12, so a session at
    // slot 10 of length 3 is refused: 10 + 3 passes 12 and would run into the next day.
    const int medias = 2 * M().nHoras;
    if (s.hora < 0 || s.hora >= medias * M().nDias || s.duracion == 0) return false;
    return s.hora % medias + s.duracion <= medias;
}

// The room's layer that takes s at cell c, or -1 when none may.
int CapaAula(const TRejilla& r, int s, int c, int capacidad) {
    const TModelo& m = M();
    const TSesion& sesion = m.Sesiones[s];
    const int h = c % (2 * m.nHoras);
    // With bands off, or when Solape holds at this half-slot, all sessions share one capacity:
    // only the first capacidad layers are searched, whatever the band.
    if (!m.usarBandas || Solape(0, 1, h, h)) {
        for (int n = 0; n < std::min(capacidad, NumCapasAula); ++n) {
            const int32_t x = r.celda(n, c);
            if (x == CeldaLibre) return n;
            if (EstaEnAnillo(x, s)) return NumCapasAula;  // already there: nothing to write
        }
        return -1;
    }
    // Otherwise the capacity counts for each band apart. With capacity 1, a session of band 0 in
    // the cell does not keep one of band 1 from taking a free layer.
    int usados[NumBandas] = {0, 0};
    for (int n = 0; n < NumCapasAula; ++n) {
        const int32_t x = r.celda(n, c);
        if (SesionValida(x)) ++usados[m.Sesiones[x].banda % NumBandas];
    }
    for (int n = 0; n < NumCapasAula; ++n) {
        const int32_t x = r.celda(n, c);
        // A layer held by a session of the same ring is given back whatever the capacity, so the
        // ring's sessions can share one place.
        if (x != CeldaLibre && EstaEnAnillo(x, sesion.siguiente)) return n;
        if (x == CeldaLibre && usados[sesion.banda % NumBandas] < capacidad) return n;
    }
    return -1;
}

// False when the room has no layer for the session at cell c.
bool EstamparAula(int s, int c) {
    const TSesion& sesion = M().Sesiones[s];
    const int32_t a = AulaEfectiva(sesion);
    if (a == IdVacio) return true;
    TRecurso& aula = M().Aulas[a];
    // The mark is looked up at the first half-slot only, and one capacity serves every cell of the
    // session.
    const int capacidad = aula.CUAD[sesion.hora] == 'z' ? 1 : CapacidadAula(aula.CUAD, sesion.hora, sesion.duracion);
    const int capa = CapaAula(aula.rejilla, s, c, capacidad);
    if (capa < 0) return false;
    if (capa < NumCapasAula) aula.rejilla.celda(capa, c) = s;
    return true;
}

void EstamparPersona(TipoRecurso tipo, int32_t id, int banda, int s, int c) {
    if (id != IdVacio) M().recursos(tipo)[id].rejilla.celda(banda, c) = s;
}

void EstamparSesion(int s) {
    TSesion& sesion = M().Sesiones[s];
    const int banda = sesion.banda % NumBandas;
    for (int l = 0; l < sesion.duracion; ++l) {
        const int c = sesion.hora + l;
        EstamparPersona(TipoRecurso::Grup, GrupEfectivo(sesion), banda, s, c);
        EstamparPersona(TipoRecurso::Prof, ProfEfectivo(sesion), banda, s, c);
        if (!EstamparAula(s, c)) {
            // Group and teacher already hold this cell, and perhaps earlier ones, so stopping here
            // without undoing them would leave the session half stamped.
            QuitarAnillo(s);
            return;
        }
    }
}

void MostrarProgreso(int s, int total) {
    const int p = static_cast<int>(static_cast<int64_t>(s) * 100 / total);
    const int antes = static_cast<int>(static_cast<int64_t>(s - 1) * 100 / total);
    // Only even percentages are shown, and only when they change. With 1000 sessions, s = 20 shows
    // 2 (19 gave 1) and s = 21 shows nothing. Session 0 has no real predecessor and is let through
    // by itself.
    if (p % 2 == 0 && (s == 0 || p != antes)) MostrarEstado(1, std::to_string(p).c_str());
}

}  // namespace

void RepararSesionLeida(TSesion& s) {
    s.asignatura = IdEnRango(s.asignatura, MaxAsig);
    s.nomAsig = IdEnRango(s.nomAsig, MaxNomAsig);
    for (int32_t* id : {&s.grupo, &s.prof, &s.profElegido, &s.profElegidoGuardado, &s.aula, &s.aulaElegida,
                        &s.aulaElegidaGuardada, &s.grupoReasig, &s.profReasig, &s.aulaReasig})
        *id = RecursoEnRango(*id);
    if (s.lineaPlan < 0 || s.lineaPlan >= MaxAsigProf) s.lineaPlan = IdVacio;  // no plan line
    s.ncon = ConexEnRango(s.ncon);
    s.nconflex = ConexEnRango(s.nconflex);
    if (s.banda >= NumBandas) s.banda = 0;
    if (s.hora >= 0 && !CabeEnElDia(s)) s.hora = SinColocar;
}

void EstamparSesiones() {
    TModelo& m = M();
    const int ultima = UltimaSesionValida();
    // This pass must end before the stamping starts, because the ring tests can follow links to
    // sessions further down the table.
    for (int s = 0; s <= ultima; ++s)
        if (m.Sesiones[s].siguiente < 0 || m.Sesiones[s].siguiente > ultima) m.Sesiones[s].siguiente = s;
    for (int s = 0; s <= ultima; ++s) {
        TSesion& sesion = m.Sesiones[s];
        if (sesion.hora < 0) sesion.flags = 0;
        if (sesion.duracion == 1) m.usarMediasHoras = 1;
        RepararPlanSesion(s);
        MostrarProgreso(s, ultima + 1);
        // A negative slot fails this test too, so every unplaced session ends with the one value
        // SinColocar.
        if (!CabeEnElDia(sesion)) {
            sesion.hora = SinColocar;
            continue;
        }
        EstamparSesion(s);
    }
}

}  // namespace medranto

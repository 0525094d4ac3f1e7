/*
 * Grades a place of the week by the first time map or condition code that objects to it. Both
 * entry points load the group, teacher and room into a Mapas array and run Pasada once per degree
 * of severity, so a milder class is looked for only when the harsher ones found nothing.
 * ClaseCeldaSesion adds the subject line and the conditions; ClaseCelda works on the record's free
 * text with the resource maps alone.
 */
#include "editing/clase_celda.h"

#include <algorithm>
#include <array>

#include "editing/ficha_sesion.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/evaluacion_condiciones.h"

namespace medranto {

namespace {

// The map of one resource of the session: its availability with the day
// entries of its condition code written over it ('a', 'd' and 'o' too).
struct MapaRecurso {
    // Stays null when the resource is not in use, and Pasada then skips the whole entry.
    const TRecurso* recurso = nullptr;
    TCuadrante mapa;
    int prohibida, condicion, noDeseada;

    void cargar(TipoRecurso tipo, int32_t id) {
        if (!RecursoEnUso(tipo, id)) return;
        recurso = &M().recursos(tipo)[id];
        // A copy, because ExpandirPref writes into it and the resource's own map must stay as it
        // is.
        mapa = recurso->CUAD;
        ExpandirPref(mapa, recurso->PREF, 1);
    }
};

using Mapas = std::array<MapaRecurso, 3>;  // group, teacher, room

Mapas MapasVacios() {
    return {MapaRecurso{nullptr, {}, ProhibidaGrupo, CondicionGrupo, NoDeseadaGrupo},
            MapaRecurso{nullptr, {}, ProhibidaProf, CondicionProf, NoDeseadaProf},
            MapaRecurso{nullptr, {}, ProhibidaAula, CondicionAula, NoDeseadaAula}};
}

bool NoDeseada(char c) { return c == 'p'; }

int ClaseProhibida(const MapaRecurso& m, int h) { return CeldaProhibida(m.mapa[h]) ? m.prohibida : CeldaPermitida; }
int ClaseNoDeseada(const MapaRecurso& m, int h) { return NoDeseada(m.mapa[h]) ? m.noDeseada : CeldaPermitida; }
// Dereferences recurso without a check, so it may be called only through Pasada, which filters out
// null entries.
int ClaseCondicion(const MapaRecurso& m, int h, char minima) {
    return EvaluarCondiciones(m.recurso->rejilla, m.recurso->PREF, h, minima) > 0 ? m.condicion : CeldaPermitida;
}

// The first class of the pass met in [desde, hasta), half-slot by half-slot;
// `linea` is asked last at each half-slot. CeldaPermitida when none.
template <class Clase, class Linea>
int Pasada(int desde, int hasta, const Mapas& mapas, Clase&& clase, Linea&& linea) {
    // Time comes before resource: a teacher prohibited at half-slot 10 is reported ahead of a
    // group prohibited at 11. Within one half-slot the order is group, teacher, room, then linea.
    for (int h = desde; h < hasta; ++h) {
        for (const MapaRecurso& m : mapas)
            if (m.recurso) {
                const int c = clase(m, h);
                if (c != CeldaPermitida) return c;
            }
        const int c = linea(h);
        if (c != CeldaPermitida) return c;
    }
    return CeldaPermitida;
}

}  // namespace

int ClaseCeldaSesion(int s, int hora, char minima) {
    if (!SesionValida(s)) return CeldaPermitida;
    const TSesion& q = M().Sesiones[s];
    if (!EsLinea(q.asignatura)) return CeldaPermitida;
    const TAsignatura& a = M().Asignaturas[q.asignatura];
    TCuadrante mapaLinea = a.CUAD;
    CombinarPrefEnCuad(mapaLinea, a.PREF, 0);
    Mapas mapas = MapasVacios();
    mapas[0].cargar(TipoRecurso::Grup, GrupEfectivo(q));
    mapas[1].cargar(TipoRecurso::Prof, ProfEfectivo(q));
    mapas[2].cargar(TipoRecurso::Aula, AulaEfectiva(q));
    const int inicio = InicioMiembro(q, hora);
    // Only the half-slots of the week are read.
    const int desde = std::max(inicio, 0), hasta = std::min(inicio + LargoTramo(q), MediasUsadas());

    int c = Pasada(desde, hasta, mapas, ClaseProhibida,
                   [&](int h) { return CeldaProhibida(mapaLinea[h]) ? ProhibidaAsig : CeldaPermitida; });
    if (c != CeldaPermitida) return c;
    // The subject line's conditions are weighed at the session's start only.
    const bool lineaFalla = EvaluarCondicionesSesion(s, a.PREF, inicio, minima) > 0;
    c = Pasada(desde, hasta, mapas, [minima](const MapaRecurso& m, int h) { return ClaseCondicion(m, h, minima); },
               [&](int) { return lineaFalla ? CondicionAsig : CeldaPermitida; });
    if (c != CeldaPermitida) return c;
    return Pasada(desde, hasta, mapas, ClaseNoDeseada,
                  [&](int h) { return NoDeseada(mapaLinea[h]) ? NoDeseadaAsig : CeldaPermitida; });
}

int ClaseCelda(int hora) {
    // Keeps the map reads below inside the week; a slot outside it counts as permitted.
    if (hora < 0 || hora >= MediasUsadas()) return CeldaPermitida;
    const TTextoCelda& t = FichaSesion().TextoFicha;
    Mapas mapas = MapasVacios();
    mapas[0].cargar(TipoRecurso::Grup, t.grupo);
    mapas[1].cargar(TipoRecurso::Prof, t.prof);
    mapas[2].cargar(TipoRecurso::Aula, t.aula);
    auto ninguna = [](int) { return CeldaPermitida; };
    const int c = Pasada(hora, hora + 1, mapas, ClaseProhibida, ninguna);
    return c != CeldaPermitida ? c : Pasada(hora, hora + 1, mapas, ClaseNoDeseada, ninguna);
}

}  // namespace medranto

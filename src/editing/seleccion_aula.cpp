/*
 * Settles the room for one placement in up to three steps: keep the provisional room if it is
 * free, ask through the port, then write the result to the session and its ring. The "any room"
 * answer is kept between calls, so once it is 1 later placements take the first candidate without
 * a question. A caller must start a new analysis by setting it to -1.
 */
#include "editing/seleccion_aula.h"

#include <algorithm>

#include "editing/textos_edicion.h"
#include "generation/eleccion_aula.h"
#include "model/anillos.h"
#include "model/puerto_estado.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

// The room becomes the provisional room of s and of the ring's members
// taught by s's teacher (its provisional one when it is undetermined).
void DarAula(int s, int32_t aula) {
    auto& ses = M().Sesiones;
    ses[s].aulaElegida = aula;
    const int32_t prof = ses[s].prof == IdIndeterminado ? ses[s].profElegido : ses[s].prof;
    // Without a known teacher there is nothing to match ring members by, so only s gets the room.
    if (prof < 0 || prof >= IdIndeterminado) return;
    RecorrerAnillo(s, [&](int x) {
        TSesion& m = ses[x];
        const int32_t suyo = m.prof < IdIndeterminado ? m.prof : m.profElegido;
        if (EsSesionReal(m) && suyo == prof) m.aulaElegida = aula;
        return true;
    });
}

TPreguntaAula Pregunta(const TSesion& q, const TListaAulas& lista) {
    const TAsignatura& a = M().Asignaturas[q.asignatura];
    TPreguntaAula p;
    p.motivo = RecursoEnUso(TipoRecurso::Aula, q.aulaElegida)
                   ? FormatoTraducido("SAulaXOcup", "El aula %s est\xE1 ocupada.",
                                      AbrevRecurso(TipoRecurso::Aula, q.aulaElegida))
                   : FormatoTraducido("SAsigXSinAula", "La asignatura %s no tiene aula:\\n", a.ASIG.str());
    p.disponibles = FormatoTraducido("SPuedeIntentar", "Puede intentar poner %s en una de las siguientes:\\n",
                                     a.ASIG.str());
    // Negative entries of the list stand for no room and are skipped.
    for (int32_t aula : lista)
        if (aula >= 0) {
            p.aulas.emplace_back(AbrevRecurso(TipoRecurso::Aula, aula));
            p.disponibles += p.aulas.back() + ", ";
        }
    // This replaces the "you can try" sentence, which would otherwise end with no rooms after it.
    if (p.aulas.empty())
        p.disponibles = FormatoTraducido("SAEsaHora", "A esa hora, no hay aula disponible para la asignatura %s",
                                         a.ASIG.str());
    // Not asked yet (-1) also counts as true, so the box starts ticked.
    p.cualquiera = CualquierAula() != 0;
    return p;
}

}  // namespace

// A ring never spills into the next day: the span ends with the day.
bool AulaLibreEnTramo(int32_t aula, int inicio, int largo) {
    const TRejilla& r = M().Aulas[aula].rejilla;
    // With 20 cells a day, inicio 18 and largo 4 give min(22, 20) = 20, so only cells 18 and 19
    // are tested.
    const int fin = std::min(inicio + largo, (inicio / MediasPorDia() + 1) * MediasPorDia());
    for (int c = std::max(inicio, 0); c < fin && c < MediasUsadas(); ++c)
        if (r.celda(0, c) != CeldaLibre) return false;
    return true;
}

TRespuestaAula RespuestaPorDefecto(const TPreguntaAula& p) {
    TRespuestaAula r;
    r.aceptada = !p.aulas.empty();
    r.cualquiera = p.cualquiera;
    if (r.aceptada) r.aula = p.aulas.front();
    return r;
}

int& CualquierAula() {
    static int cualquiera = -1;
    return cualquiera;
}

EleccionAula ElegirAulaColocacion(int s, int inicio, int largo) {
    const TSesion& q = M().Sesiones[s];
    if (RecursoEnUso(TipoRecurso::Aula, q.aulaElegida) && AulaLibreEnTramo(q.aulaElegida, inicio, largo))
        return EleccionAula::Mantenida;
    TListaAulas lista;
    AulasCandidatas(s, inicio, largo, lista, 2);
    Texto<11> elegida;
    if (CualquierAula() != 1) {
        const TRespuestaAula r = Puerto<PuertoSeleccionAula>::Actual().Preguntar(Pregunta(q, lista));
        // Cancelling leaves the provisional rooms and the remembered answer as they were.
        if (!r.aceptada) {
            CursorOcupado(false);
            return EleccionAula::Cancelada;
        }
        elegida.asignar(r.aula.c_str());
        RecortarDerecha(elegida.data());
        // Stored before the test below, so ticking the box takes effect in this same call.
        CualquierAula() = r.cualquiera ? 1 : 0;
    }
    if (CualquierAula() == 1) {
        const auto primera = std::find_if(lista.begin(), lista.end(), [](int32_t a) { return a >= 0; });
        if (primera == lista.end()) return EleccionAula::Ninguna;
        DarAula(s, *primera);
        return EleccionAula::Mantenida;
    }
    const int32_t aula = BuscarRecursoPorAbrev(TipoRecurso::Aula, elegida.str(), -1);
    // An abbreviation that matches no room in use ends here with nothing written.
    if (!RecursoEnUso(TipoRecurso::Aula, aula)) return EleccionAula::Ninguna;
    // The room is written before its cells are tested, so Ocupada also leaves it as the
    // provisional room.
    DarAula(s, aula);
    return AulaLibreEnTramo(aula, inicio, largo) ? EleccionAula::Mantenida : EleccionAula::Ocupada;
}

}  // namespace medranto

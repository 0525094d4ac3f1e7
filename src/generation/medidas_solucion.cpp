/*
 * Measures how good the timetable is, and describes its sessions as text. MedirSolucion adds up
 * penalties teacher by teacher, then session by session, and weighs them into one total with the
 * weights of the generation conditions. The descriptions are lines of fixed columns, which the
 * list of unplaced sessions joins once trimmed. The fingerprint reads only what the placing chose.
 */
#include "generation/medidas_solucion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "generation/condiciones.h"
#include "generation/condiciones_sesion.h"
#include "generation/sesion_motor.h"
#include "model/cargas.h"
#include "model/evaluacion_condiciones.h"

namespace medranto {

namespace {

void MedirProfesores(Estadisticas& e) {
    TModelo& m = M();
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    const int n = std::clamp(m.NumProfes, 0, MaxProfes);
    for (int p = 0; p < n; ++p) {
        const TRecurso& r = m.Profes[p];
        if (r.id == IdVacio) continue;
        int huecos = 0, prohibidas = 0, noDeseadas = 0;
        ContarHuecos(TipoRecurso::Prof, p, huecos, prohibidas, noDeseadas);
        e[EstHuecos] += static_cast<float>(huecos / 2);
        // Each teacher's count is halved as an integer before it is added, so an odd one loses its
        // half: two teachers with 3 each add 1 + 1, not 3.
        e[EstProhibidas] += static_cast<float>(prohibidas / 2);
        e[EstNoDeseadas] += static_cast<float>(noDeseadas / 2);
        e[EstCondiciones] += static_cast<float>(EvaluarCondicionesBloques(r.rejilla, r.PREF));
        if (cg.MinSesProf != 0 && MinimoSesionesProf(p, -1, -1, cg.MinSesProf) == 0) e[EstBajoMinimo] += 1;
    }
}

// A placed lesson's day alternation counts as broken when its subject has
// between 2 and nDias - 2 sessions a week and the test gives below 2.
bool RompeAlternancia(int s) {
    // With 5 days only subjects of 2 or 3 sessions a week are tested. A subject without a work
    // record counts as 0 sessions and is never broken.
    const TSesion& ses = M().Sesiones[s];
    const TTrabajoAsig* t = ObtenerTrabajoAsig(ses.asignatura);
    const int semana = t ? t->SesionesSemana : 0;
    if (semana < 2 || semana > M().nDias - 2) return false;
    return ComprobarAlternancia(s, ses.hora, 2) < 2;
}

void MedirSesiones(Estadisticas& e) {
    const TModelo& m = M();
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    // With both weights at zero the two counts stay 0 and could not change the total, so the walk
    // is spared.
    if (cg.PesoPonder == 0 && cg.PesoAlter == 0) return;
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        const TSesion& ses = m.Sesiones[s];
        if (!EsLinea(ses.asignatura) || !ses.colocada()) continue;
        if (cg.PesoPonder != 0 && PonderacionValida(s, ses.hora, cg.NivelFinPonder) == 0) e[EstPonderacion] += 1;
        if (cg.PesoAlter != 0 && RompeAlternancia(s)) e[EstAlternancia] += 1;
    }
}

// Copies a text into the line at its column, never past the 56 columns.
void Columna(char* salida, int columna, const char* texto) {
    // The column must not exceed 56, or the unsigned limit would wrap. No terminator is copied:
    // the zeros after the last column end the line.
    const std::size_t n = std::min(std::strlen(texto), static_cast<std::size_t>(ColumnasDescripcion - columna));
    std::memcpy(salida + columna, texto, n);
}

// The first id that names a resource wins, so the order of the arguments is the priority: callers
// pass the reassigned one first.
template <std::size_t N>
void ColumnaAbrev(char* salida, int columna, const std::array<TRecurso, N>& recursos, int32_t a, int32_t b,
                  int32_t c) {
    for (int32_t id : {a, b, c})
        if (EsRecurso(id)) {
            Columna(salida, columna, recursos[id].ABREV.str());
            return;
        }
}

}  // namespace

void MedirSolucion(Estadisticas& e) {
    // The measures add to what is there, so they must start from zero; the valuation comes last
    // because it reads them.
    e.fill(0.0f);
    MedirProfesores(e);
    MedirSesiones(e);
    e[EstValoracion] = Valoracion(e);
}

float Valoracion(const Estadisticas& e) {
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    float v = static_cast<float>(cg.PesoHuecos) * e[EstHuecos];
    // These two weights are fixed, unlike the others: 2 in the conditions and 1 teacher below the
    // minimum add 200 + 1000.
    v += 100.0f * e[EstCondiciones];
    v += 1000.0f * e[EstBajoMinimo];
    v += static_cast<float>(cg.PesoProhib) * e[EstProhibidas];
    v += static_cast<float>(cg.PesoPrefer) * e[EstNoDeseadas];
    v += static_cast<float>(cg.PesoPonder) * e[EstPonderacion];
    v += static_cast<float>(cg.PesoAlter) * e[EstAlternancia];
    return v;
}

void EvaluarSolucion() { MedirSolucion(M().listaEstadoActual().estadisticas); }

// The buffer must hold TamDescripcion bytes. It is emptied first, so a session that does not exist
// or is a filler gives an empty text.
const char* DescribirSesion(int sesion, char* salida) {
    salida[0] = 0;
    const TSesion* s = ObtenerSesion(sesion);
    if (!s || !EsLinea(s->asignatura)) return salida;
    const TModelo& m = M();
    std::memset(salida, ' ', ColumnasDescripcion);
    std::memset(salida + ColumnasDescripcion, 0, TamDescripcion - ColumnasDescripcion);
    if (s->nomAsig >= 0 && s->nomAsig < static_cast<int32_t>(m.NomAsigs.size()))
        Columna(salida, 0, m.NomAsigs[s->nomAsig].ABREV.str());
    // Columns are written from left to right: a text too long for its own runs into the next,
    // whose text, if there is one, overwrites the excess.
    ColumnaAbrev(salida, 11, m.Grupos, s->grupoReasig, s->grupo, IdVacio);
    ColumnaAbrev(salida, 22, m.Profes, s->profReasig, s->prof, s->profElegido);
    ColumnaAbrev(salida, 33, m.Aulas, s->aulaReasig, s->aula, s->aulaElegida);
    char texto[16];
    const int u = PasoMedias(), largo = LargoTramo(*s);
    if (largo > 0) {
        // The length is divided by the step as a real number: 3 half-slots print as 3.0 with a
        // step of 1 and as 1.5 with a step of 2.
        std::snprintf(texto, sizeof texto, "%1.1f", static_cast<double>(largo) / u);
        Columna(salida, 44, texto);
    }
    if (s->tipo != 0) {
        texto[0] = s->tipo;
        texto[1] = 0;
        Columna(salida, 50, texto);
    }
    // When both connection numbers are set, nconflex is the one shown.
    const int conex = s->nconflex != IdVacio ? s->nconflex : s->ncon;
    if (conex != IdVacio) {
        std::snprintf(texto, sizeof texto, "%d", conex);
        Columna(salida, 53, texto);
    }
    return salida;
}

std::vector<int> SesionesSinColocar() {
    std::vector<int> lista;
    for (int s = 0; s <= UltimaSesionValida(); ++s)
        if (PorColocar(M().Sesiones[s])) lista.push_back(s);
    return lista;
}

std::string ListaSinColocar() {
    std::string texto;
    for (int s : SesionesSinColocar()) {
        char linea[TamDescripcion];
        std::string descripcion = DescribirSesion(s, linea);
        // On a blank line the search gives npos, which plus 1 wraps to 0, so the whole text is
        // erased and only the line break remains.
        descripcion.erase(descripcion.find_last_not_of(' ') + 1);  // the columns' padding after the last text
        texto += descripcion + '\n';
    }
    return texto;
}

uint64_t HuellaSolucion() {
    uint64_t h = 14695981039346656037ull;  // FNV-1a over the little-endian bytes
    auto mezclar = [&h](int32_t v) {
        for (int k = 0; k < 4; ++k) {
            // Shifting takes the low byte first on any machine, so the result does not depend on
            // its byte order.
            h ^= static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k));
            h *= 1099511628211ull;
        }
    };
    // Unplaced sessions and fillers are mixed in too, in table order, so fingerprints compare only
    // between tables laid out alike. A change in flags alone does not show.
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        const TSesion& x = M().Sesiones[s];
        mezclar(x.hora);
        mezclar(x.profElegido);
        mezclar(x.aulaElegida);
    }
    return h;
}

}  // namespace medranto

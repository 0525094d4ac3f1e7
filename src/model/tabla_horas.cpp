/*
 * Counts, for each period of the week, how many matching maps leave its first and second half
 * usable or prohibited. For kind 0 it walks the subject lines and folds each matching line, or its
 * whole connection, into one map while marking the lines already covered. For kinds 1 to 3 it
 * takes the map of each matching group, teacher or room. Both paths end in ContarMapa, which only
 * adds, so the table is cleared before counting starts.
 */
#include "model/tabla_horas.h"

#include <algorithm>

#include "model/codigos.h"
#include "model/guarda.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

bool Coincide(const char* patron, const char* texto) { return CompararComodin(patron, texto, false) != 0; }

bool AlgunaAula(const TAsignatura& a, const char* patron) {
    // One matching room is enough. An empty entry is compared like the rest, so the pattern "*"
    // accepts it.
    return std::any_of(a.AULA.begin(), a.AULA.end(), [&](const auto& aula) { return Coincide(patron, aula.str()); });
}

bool LineaCoincide(const TAsignatura& a, const PatronesTabla& p) {
    return Coincide(p.asig, a.ASIG.str()) && Coincide(p.prof, a.PROF.str()) && Coincide(p.grupo, a.GRUP.str()) &&
           AlgunaAula(a, p.aula);
}

// The lines of a connection are marked by their resources only; an
// undetermined teacher is not compared.
bool RecursosCoinciden(const TAsignatura& a, const PatronesTabla& p) {
    // A negative id, or one from IdIndeterminado up, skips the teacher test.
    const bool profReal = a.IdProf >= 0 && a.IdProf < IdIndeterminado;
    return (!profReal || Coincide(p.prof, a.PROF.str())) && Coincide(p.grupo, a.GRUP.str()) && AlgunaAula(a, p.aula);
}

// The line's own map and code with the maps and codes of its teacher,
// group and room, as a run reads them: a macro prohibits as its map does.
void CombinarLinea(const TAsignatura& a, TCuadrante& mapa) {
    TModelo& m = M();
    const std::pair<TipoRecurso, int32_t> recursos[] = {
        {TipoRecurso::Prof, a.IdProf}, {TipoRecurso::Grup, a.IdGrupo}, {TipoRecurso::Aula, a.IdAula}};
    CombinarCuads(mapa, a.CUAD, 0);
    for (const auto& [tipo, id] : recursos)
        if (id >= 0 && id < static_cast<int32_t>(m.recursos(tipo).size())) {
            const TRecurso& r = m.recursos(tipo)[id];
            CombinarCuads(mapa, MapaConCodigo(r.CUAD, r.PREF), 0);
        }
    CombinarPrefEnCuad(mapa, a.PREF, 0);
}

void ContarMedia(char c, int32_t& util, int32_t& inutil) {
    // A character that is neither listed here nor prohibited goes into neither counter, so the two
    // counts of a half need not add up to the number of maps.
    if (c == '.' || c == 'a' || c == 'd' || c == 'o' || c == 'p') {
        ++util;
    } else if (CeldaProhibida(c)) {
        ++inutil;
    }
}

void ContarMapa(const TCuadrante& mapa, TTablaHoras& tabla) {
    const TModelo& m = M();
    const int horas = std::clamp(m.nHoras, 1, MaxHoras), dias = std::clamp(m.nDias, 0, MaxDias);
    for (int d = 0; d < dias; ++d)
        for (int p = 0; p < horas; ++p) {
            auto& entrada = tabla[d * horas + p];
            // Each period takes two characters of the map. With 8 periods a day, day 1 period 2 is
            // table entry 10 and map positions 20 and 21.
            const int c = d * 2 * horas + 2 * p;
            ContarMedia(mapa[c], entrada[UtilPrimera], entrada[InutilPrimera]);
            ContarMedia(mapa[c + 1], entrada[UtilSegunda], entrada[InutilSegunda]);
        }
}

void ContarLineas(const PatronesTabla& patrones, TTablaHoras& tabla) {
    const TModelo& m = M();
    const int n = std::min(m.NumAsig, MaxAsig);
    // Sized to the capacity and not to n, because MarcarAsigsTablaHoras marks nothing in a shorter
    // vector.
    std::vector<uint8_t> marcadas(MaxAsig, 0);
    TCuadrante mapa;
    for (int i = 0; i < n; ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        // A line that passes LineaCoincide also passes RecursosCoinciden, so once one member of a
        // connection has been counted, its other matching members are already marked and skipped.
        if (marcadas[i] || a.id == IdVacio || !LineaCoincide(a, patrones)) continue;
        MarcarAsigsTablaHoras(i, patrones, mapa, marcadas);
        ContarMapa(mapa, tabla);
    }
}

void ContarRecursos(TipoRecurso tipo, const char* patron, TTablaHoras& tabla) {
    TModelo& m = M();
    const int n = std::min(m.numRecursos(tipo), static_cast<int>(m.recursos(tipo).size()));
    for (int i = 0; i < n; ++i) {
        const TRecurso& r = m.recursos(tipo)[i];
        if (r.id != IdVacio && Coincide(patron, r.ABREV.str())) ContarMapa(MapaConCodigo(r.CUAD, r.PREF), tabla);
    }
}

}  // namespace

void MarcarAsigsTablaHoras(int linea, const PatronesTabla& patrones, TCuadrante& mapa, std::vector<uint8_t>& marcadas) {
    // Reset ahead of the checks, so an invalid line leaves a map of '.' and no marks.
    mapa.fill('.');
    const TModelo& m = M();
    if (linea < 0 || linea >= MaxAsig || marcadas.size() < static_cast<std::size_t>(MaxAsig)) return;
    const TAsignatura& a = m.Asignaturas[linea];
    // Numbers from 1 to MaxConex - 1 name a connection; with any other value the line stands
    // alone.
    if (a.NCON < 1 || a.NCON >= MaxConex) {
        CombinarLinea(a, mapa);
        marcadas[linea] = 1;
        return;
    }
    const int n = std::min(m.NumAsig, MaxAsig);
    for (int i = 0; i < n; ++i) {
        const TAsignatura& otra = m.Asignaturas[i];
        if (otra.NCON != a.NCON) continue;
        // Every line of the connection restricts the map, even one whose resources do not match;
        // only the marking depends on the patterns.
        CombinarLinea(otra, mapa);
        if (RecursosCoinciden(otra, patrones)) marcadas[i] = 1;
    }
}

void CalcularTablaHoras(const char* asig, const char* grupo, const char* prof, const char* aula, int tipo,
                        TTablaHoras& tabla) {
    MostrarEstado(0, Traducir("STrabajando", " - Trabajando . . .").c_str());
    const CursorOcupadoEnAmbito ocupado;
    const AlSalir fin([] { MostrarEstado(0, " "); });
    // Entries past nDias x nHoras stay at zero, as does the whole table for an unknown kind.
    for (auto& entrada : tabla) entrada.fill(0);
    const PatronesTabla patrones{asig, grupo, prof, aula};
    switch (tipo) {
        case 0: ContarLineas(patrones, tabla); break;
        case 1: ContarRecursos(TipoRecurso::Grup, grupo, tabla); break;
        case 2: ContarRecursos(TipoRecurso::Prof, prof, tabla); break;
        case 3: ContarRecursos(TipoRecurso::Aula, aula, tabla); break;
        default: break;
    }
}

}  // namespace medranto

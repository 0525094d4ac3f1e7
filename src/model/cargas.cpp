/*
 * Works out how many half-hours groups, teachers and rooms are loaded with, how the day splits
 * into parts, how many gaps and badly placed classes a timetable has, and whether a session suits
 * the alternation of days. The loads come from the subject lines, the connection matrices and, for
 * teachers, the plan as well; gaps and alternation are read from the occupancy grids.
 * CalcularIntervalosDia must run after the cuts or the hours change, because NumPartesDia and
 * ParteDelDia read the IntervalosDia it fills.
 */
#include "model/cargas.h"

#include <algorithm>
#include <cstring>

#include "model/anillos.h"

namespace medranto {

TIntervalosDia IntervalosDia;

namespace {

constexpr int kCortes = 6;

bool EnConexion(int c) { return c >= 1 && c < MaxConex; }

// Sum of the session lengths of a pattern, brackets and empty positions left out.
int SumaDuraciones(const char* patron) {
    int total = 0;
    for (int n = 0; n < 28; ++n) {
        const char v = ObtenerDuracionSesion(patron, n);
        if (v == 0) break;
        if (v > 0 && v != '(' && v != ')' && v != '.') total += v;
    }
    return total;
}

// Sum over the columns of connection c of the longest cell whose line has
// `campo` equal to id.
int MaximosColumnas(int c, int32_t TAsignatura::*campo, int32_t id) {
    const TModelo& m = M();
    const TConexion& conexion = m.Conexiones[c];
    int total = 0;
    for (int col = 0; col < conexion.NCol; ++col) {
        int mayor = 0;
        for (int fila = 0; fila < conexion.NFil; ++fila) {
            const TCeldaConex* celda = ObtenerCeldaConex(c, fila, col);
            if (!celda || celda->Paso == 255 || celda->Asignatura < 0 || celda->Asignatura >= MaxAsig) continue;
            // Only the longest matching cell of a column counts: cells of 2 and 4 add 4, not 6.
            if (m.Asignaturas[celda->Asignatura].*campo == id) mayor = std::max<int>(mayor, celda->Paso);
        }
        total += mayor;
    }
    return total;
}

// Class load of the lines whose `campo` is id; a connection counts once.
int CargaLineas(int32_t TAsignatura::*campo, int32_t id) {
    if (id < 0 || id >= IdIndeterminado) return 0;
    const TModelo& m = M();
    std::array<int32_t, MaxConex> sumas{};
    int total = 0;
    const int n = std::min(m.NumAsig, MaxAsig);
    for (int i = 0; i < n; ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (a.*campo != id) continue;
        // The flexible connection takes precedence when a line has both kinds.
        const int c = EnConexion(a.NCONFLEX) ? a.NCONFLEX : a.NCON;
        if (!EnConexion(c)) {
            total += LeerMediasHoras(a.NHORAS.str());
            continue;
        }
        // Sessions held outside the connection are added line by line: SESI lengths adding up to 8
        // with 4 of them in SESICON leave 4.
        const int fuera = SumaDuraciones(a.SESI.str()) - SumaDuraciones(a.SESICON.str());
        if (fuera > 0) total += fuera;
        // Zero means not counted yet. A connection whose sum is 0 is worked out again for its next
        // line, which adds nothing.
        if (sumas[c] <= 0) {
            sumas[c] = MaximosColumnas(c, campo, id);
            total += sumas[c];
        }
    }
    return total;
}

// Whether the ring at cell x has a real member of the subject name and group of s.
bool MismaAsigEnAnillo(int32_t x, const TSesion& s) {
    // A cheap test that spares walking rings that cannot hold the subject and group.
    if (!PuedeTenerAsigGrupo(x, s.nomAsig, s.grupo)) return false;
    const auto& ses = M().Sesiones;
    bool hallada = false;
    RecorrerAnillo(x, [&](int y) {
        // `hallada` is overwritten at each member, so the walk has to stop at the first match to
        // keep it.
        hallada = EsSesionReal(ses[y]) && ses[y].nomAsig == s.nomAsig && ses[y].grupo == s.grupo;
        return !hallada;
    });
    return hallada;
}

bool TieneAlternancia(const TCodigoPref& codigo) {
    for (int i = 0; i < 10; ++i)
        if (codigo[4 * i] == 'T') return true;
    return false;
}

}  // namespace

// Cuts are doubled into half-hours, and each writes the end of the day after itself for the next
// cut to overwrite. With 8 hours and cuts 3 and 6 the limits are 0, 6, 12, 16 and `cuenta` is 3.
// Cuts must fill Corte from the front, since `cuenta` counts them while `limites` keeps their
// index.
void CalcularIntervalosDia() {
    const TModelo& m = M();
    TIntervalosDia t;
    t.limites.fill(-1);
    t.limites[0] = 0;
    t.cuenta = 1;
    for (int i = 1; i <= kCortes; ++i) {
        if (m.Corte[i - 1] <= 0) continue;
        ++t.cuenta;
        t.limites[i] = 2 * m.Corte[i - 1];
        t.limites[i + 1] = 2 * m.nHoras;
    }
    IntervalosDia = t;
}

int NumPartesDia() { return std::clamp(IntervalosDia.cuenta, 1, MaxLimitesDia - 1); }

// Limits 0, 6, 12, 16 on a day of 16 give the parts 0-6, 6-12 and 12-16. An index out of range
// gives an empty part, and the clamps keep the end from preceding the start.
Tramo ParteDelDia(int j) {
    const int n = NumPartesDia();
    if (j < 0 || j >= n) return {0, 0};
    const int medias = MediasPorDia();
    const int desde = std::clamp(IntervalosDia.limites[j], 0, medias);
    const int hasta = j + 1 < n ? IntervalosDia.limites[j + 1] : medias;
    return {desde, std::clamp(hasta, desde, medias)};
}

int CalcularCarga(int tipo, int32_t id) {
    switch (tipo) {
        case 1: return CalcularCargaGrupo(id);
        case 2: return CalcularCargaProf(id);
        case 3: return CalcularCargaAula(id);
        default: return 0;
    }
}

int CalcularCargaGrupo(int32_t g) { return CargaLineas(&TAsignatura::IdGrupo, g); }
int CalcularCargaAula(int32_t a) { return CargaLineas(&TAsignatura::IdAula, a); }

// Adds to the teacher's own lines the plan entries that carry their abbreviation, each as hours
// per group times number of groups.
int CalcularCargaProf(int32_t p) {
    int total = CargaLineas(&TAsignatura::IdProf, p);
    if (p < 0 || p >= MaxProfes) return total;
    const TModelo& m = M();
    const auto& abrev = m.Profes[p].ABREV;
    // An empty abbreviation would match the unfilled PR slots of the plan.
    if (abrev.vacio()) return total;
    const int n = std::min(m.NumAsigProf, MaxAsigProf);
    for (int k = 0; k < n; ++k) {
        const TAsigProf& plan = m.AsigProfs[k];
        for (int t = 0; t < 10; ++t) {
            if (!(plan.PR[t] == abrev)) continue;
            const float horas = CalcularHorasAsigGrupo(plan.ASIG.str(), plan.NIVEL.str(), plan.CURSO.str());
            // The sum is cut to a whole number after each entry, not once at the end.
            total = static_cast<int>(static_cast<float>(total) + horas * plan.NGR[t]);
        }
    }
    return total;
}

// Mean weight of the group's load, rounded down, plus one: 4 half-hours of POND 3 and 6 of POND 5
// give 42, and with a load of 10 the result is 42 / 10 + 1 = 5. Of each NCON connection only the
// first line counts.
int CalcularHorasPonderadas(int32_t g, int carga) {
    const TModelo& m = M();
    std::array<bool, MaxConex> vistas{};
    int suma = 0;
    const int n = std::min(m.NumAsig, MaxAsig);
    for (int i = 0; i < n; ++i) {
        const TAsignatura& a = m.Asignaturas[i];
        if (a.IdGrupo != g || a.IdNomAsig < 0 || a.IdNomAsig >= MaxNomAsig) continue;
        const TNomAsig& nombre = m.NomAsigs[a.IdNomAsig];
        if (nombre.id == IdVacio) continue;
        if (EnConexion(a.NCON)) {
            if (vistas[a.NCON]) continue;
            vistas[a.NCON] = true;
        }
        suma += nombre.POND * LeerMediasHoras(a.NHORAS.str());
    }
    return carga <= 0 ? 1 : suma / carga + 1;
}

// Takes the first line with teacher "*" for the subject, going through the groups of that level
// and course in order. The result is in half-hours, and 0 when there is none.
float CalcularHorasAsigGrupo(const char* asig, const char* nivel, const char* curso) {
    if (!asig || !nivel || !curso) return 0;
    const TModelo& m = M();
    const int grupos = std::min(m.NumGrupos, MaxGrupos);
    const int lineas = std::min(m.NumAsig, MaxAsig);
    for (int g = 0; g < grupos; ++g) {
        const TRecurso& grupo = m.Grupos[g];
        if (grupo.id == IdVacio || std::strncmp(grupo.NIVEL.str(), nivel, 5) != 0 ||
            std::strncmp(grupo.CURSO.str(), curso, 4) != 0)
            continue;
        for (int i = 0; i < lineas; ++i) {
            const TAsignatura& a = m.Asignaturas[i];
            if (a.PROF == "*" && a.ASIG == asig && a.GRUP == grupo.ABREV)
                return static_cast<float>(LeerMediasHoras(a.NHORAS.str()));
        }
    }
    return 0;
}

void ContarHuecos(TipoRecurso tipo, int indice, int& huecos, int& prohibidas, int& noDeseadas) {
    huecos = prohibidas = noDeseadas = 0;
    TModelo& m = M();
    if (indice < 0 || indice >= static_cast<int>(m.recursos(tipo).size())) return;
    const TRecurso& r = m.recursos(tipo)[indice];
    // Preferences are expanded in a copy, so the resource's own map stays unchanged.
    TCuadrante mapa = r.CUAD;
    ExpandirPref(mapa, r.PREF, 1);
    const int medias = MediasPorDia();
    // The extra entry lets corte[h + 1] be read at the last half-slot of the day.
    std::array<bool, MaxMediasDia + 1> corte{};  // a part of the day starts at this half-slot
    corte[0] = true;
    for (int k : m.Corte)
        if (k > 0 && 2 * k <= MaxMediasDia) corte[2 * k] = true;
    const int32_t* ocupacion = r.rejilla.celdas;
    const int dias = std::clamp(m.nDias, 0, MaxDias);
    for (int d = 0; d < dias; ++d) {
        int primera = 0, ultima = -1, clases = 0;
        for (int h = 0; h < medias; ++h) {
            // Each part of the day starts its own count, so free time across a cut is no gap.
            // `primera` starts beyond the day for the first class to lower it.
            if (corte[h]) primera = medias + 1, ultima = -1, clases = 0;
            const int c = d * medias + h;
            if (ocupacion[c] != CeldaLibre) {
                ++clases;
                primera = std::min(primera, h);
                ultima = std::max(ultima, h);
                if (mapa[c] > 'w') ++prohibidas;
                // 'w' comes after 'o', so a class counted as prohibited is counted here too.
                if (mapa[c] > 'o') ++noDeseadas;
            }
            // Classes at 2, 3, 6 and 7 give 7 - 2 - 4 + 1 = 2 free half-slots between them.
            if ((corte[h + 1] || h == medias - 1) && ultima >= 0) huecos += ultima - primera - clases + 1;
        }
    }
}

// Returns 3 whenever the rule does not apply. A 'T' in the line's PREF overrides the caller's
// `modo` with the strict one.
int ComprobarAlternancia(int s, int hora, int modo) {
    if (!SesionValida(s)) return 3;
    TModelo& m = M();
    const TSesion& ses = m.Sesiones[s];
    if (!EsSesionReal(ses)) return 3;
    const bool condicion = TieneAlternancia(m.Asignaturas[ses.asignatura].PREF);
    if (condicion) modo = 3;
    // Most sessions are let through here, before any lookup.
    if (ses.tipo == 'G' || (modo == 0 && !condicion)) return 3;
    const TRejilla* rejilla = RejillaDeSesion(ses);
    if (!rejilla) return 3;
    const TTrabajoAsig* trabajo = ObtenerTrabajoAsig(ses.asignatura);
    const int n = trabajo ? trabajo->SesionesSemana : 0;
    const int dias = std::clamp(m.nDias, 0, MaxDias);
    // Alternation needs two sessions or more and over three days; a three-day week qualifies only
    // with exactly two.
    if (n <= 1 || dias <= 2 || (dias == 3 && n != 2)) return 3;
    const int medias = MediasPorDia();
    if (hora < 0 || hora >= dias * medias) return 3;

    // Whether day d already holds a session of the subject name and group,
    // looked at only for the days the answer depends on.
    std::array<int8_t, MaxDias> visto;
    // -1 marks a day not looked at yet; each day's grid is searched at most once per call.
    visto.fill(-1);
    auto usado = [&](int d) {
        if (visto[d] < 0) {
            bool hay = false;
            for (int h = 0; h < medias && !hay; h += 2) {
                const int32_t x = rejilla->celda(0, d * medias + h);
                hay = x != CeldaLibre && MismaAsigEnAnillo(x, ses);
            }
            visto[d] = hay ? 1 : 0;
        }
        return visto[d] == 1;
    };
    const int dia = hora / medias;
    if (condicion || modo == 2 || modo == 3) {
        const int fuera = condicion ? 2 : 3;
        // Five days and three sessions leave only days 0, 2 and 4, so an odd day is refused.
        if (dias - n == 2 && dias % 2 == 1) return dia % 2 == 1 ? -1 : 3;
        if (dias - n == 1) {
            if (dia == 0 || dia == dias - 1) return fuera;
            int i = 1;
            while (i < dias - 1 && (i == dia || usado(i))) ++i;
            return i == dias - 1 ? -1 : 3;
        }
        const bool contiguo = (dia > 0 && usado(dia - 1)) || (dia < dias - 1 && usado(dia + 1));
        return contiguo ? -1 : fuera;
    }
    if (modo != 1) return 3;
    // Gives 0 when the day before is used and the one before that is not: day 3 with day 2 used
    // and day 1 free.
    if (dia > 1 && usado(dia - 1) && !usado(dia - 2)) return 0;
    // The last two days are handled apart, so that usado(dia + 2) below stays within the week.
    if (dia >= dias - 2) {
        if (dia < 1 || dia >= dias - 1) return 1;
        if (usado(dia - 1) && usado(dia + 1)) return 0;
    } else if (usado(dia + 1) && !usado(dia + 2)) {
        return 0;
    }
    return 3;
}

}  // namespace medranto

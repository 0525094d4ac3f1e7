/*
 * Keeps a table of facts about the rings that the `siguiente` links form, and answers questions
 * about them: head, last real member, equality of two cells, clock overlap. PrepararAnillos walks
 * from each session in use and fills gAnillosListos; the inline functions of the header then read
 * it instead of walking, until OlvidarAnillos withdraws it. The table does not follow later
 * changes, so code that alters links, lines, lengths, offsets or parts must forget it or prepare
 * it again. RepararPlanSesion stands apart: it writes plan lines and counts into the model.
 */
#include "model/anillos.h"

#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace medranto {

namespace {

// Entry of the band overlap table; 0 outside the table.
int Solape(int a, int b, int x, int y) {
    if (a < 0 || a >= NumBandas || b < 0 || b >= NumBandas) return 0;
    if (x < 0 || x >= MaxMediasDia || y < 0 || y >= MaxMediasDia) return 0;
    // Flat index of [a][b][x][y], y varying fastest; the range checks above are what keep it
    // inside the table.
    const int i = ((a * NumBandas + b) * MaxMediasDia + x) * MaxMediasDia + y;
    return M().SolapeBandas[i] != 0 ? 1 : 0;
}

bool EsIdReal(int32_t id) { return id >= 0 && id < IdIndeterminado; }

// The member names the resource in one of its fields of that kind.
bool ConcierneA(const TSesion& s, TipoRecurso tipo, int32_t id) {
    // Stops an undetermined id from matching sessions that hold that same marker in a field.
    if (!EsIdReal(id)) return false;
    switch (tipo) {
        // Any field counts, not just the effective one: a session moved from teacher 5 to teacher
        // 9 concerns both.
        case TipoRecurso::Prof: return s.profReasig == id || s.prof == id || s.profElegido == id;
        case TipoRecurso::Grup: return s.grupoReasig == id || s.grupo == id;
        case TipoRecurso::Aula: return s.aulaReasig == id || s.aula == id || s.aulaElegida == id;
    }
    return false;
}

// A fixed list of the members of one ring at one slot.
struct ListaCelda {
    std::array<int32_t, MaxMiembrosCelda> v;
    int n = 0;
    bool desbordada = false;
    void anadir(int32_t x) {
        if (n < MaxMiembrosCelda) {
            v[n++] = x;
        } else {
            // The entry is dropped, but the flag makes MismosMiembros answer 0 rather than compare
            // a cut list.
            desbordada = true;
        }
    }
};

// Real members of ring a whose slot is c and that pass the filter.
template <class Filtro>
void ListarCelda(int a, int c, ListaCelda& lista, Filtro&& filtro) {
    const auto& ses = M().Sesiones;
    RecorrerAnillo(a, [&](int x) {
        if (EsSesionReal(ses[x]) && ses[x].hora == c && filtro(x)) lista.anadir(x);
        return true;
    });
}

// Every entry of `a` has an equal one in `b` under `igual`.
template <class Igual>
bool Contenida(const ListaCelda& a, const ListaCelda& b, Igual&& igual) {
    for (int i = 0; i < a.n; ++i) {
        bool hallada = false;
        for (int j = 0; j < b.n && !hallada; ++j) hallada = igual(a.v[i], b.v[j]);
        if (!hallada) return false;
    }
    return true;
}

// Containment is checked both ways because repeats can hide a difference: 1,1,2 is contained in
// 1,2,3, but not the reverse. Two empty lists give 1.
template <class Igual>
int MismosMiembros(const ListaCelda& a, const ListaCelda& b, Igual&& igual) {
    if (a.desbordada || b.desbordada || a.n != b.n) return 0;
    return Contenida(a, b, igual) && Contenida(b, a, igual) ? 1 : 0;
}

// Compares ring a at slot c with ring b at slot d, counting only members that concern the
// resource. Effective resources are compared, so a teacher set by reassignment equals the same
// teacher set as base.
int CompararCeldasCon(int a, int b, int c, int d, TipoRecurso tipo, int32_t id, bool conAula) {
    if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
    const auto& ses = M().Sesiones;
    auto concierne = [&](int x) { return ConcierneA(ses[x], tipo, id); };
    ListaCelda la, lb;
    ListarCelda(a, c, la, concierne);
    ListarCelda(b, d, lb, concierne);
    return MismosMiembros(la, lb, [&](int x, int y) {
        const TSesion& sx = ses[x];
        const TSesion& sy = ses[y];
        return sx.asignatura == sy.asignatura && GrupEfectivo(sx) == GrupEfectivo(sy) &&
               ProfEfectivo(sx) == ProfEfectivo(sy) && (!conAula || AulaEfectiva(sx) == AulaEfectiva(sy));
    });
}

// First plan line of the subject name for the group's level and course.
int BuscarLineaPlan(int32_t nomAsig, const TRecurso& grupo) {
    const TModelo& m = M();
    const int n = std::min(m.NumAsigProf, MaxAsigProf);
    for (int k = 0; k < n; ++k) {
        const TAsigProf& p = m.AsigProfs[k];
        if (p.nomAsig == nomAsig && std::strncmp(p.NIVEL.str(), grupo.NIVEL.str(), 5) == 0 &&
            std::strncmp(p.CURSO.str(), grupo.CURSO.str(), 3) == 0)
            return k;
    }
    return -1;
}

}  // namespace

detalle::TAnillosListos detalle::gAnillosListos;
using detalle::gAnillosListos;

// The head is the real member with the smallest desplazamiento + parte. On a tie the first one met
// wins, so the answer can depend on s; with no real member below the starting limit it is s
// itself.
int CabezaRecorriendo(int s) {
    const auto& ses = M().Sesiones;
    int cabeza = s, menor = 1000;
    RecorrerAnillo(s, [&](int x) {
        const TSesion& t = ses[x];
        if (EsSesionReal(t) && t.desplazamiento + t.parte < menor) {
            menor = t.desplazamiento + t.parte;
            cabeza = x;
        }
        return true;
    });
    return cabeza;
}

// `hallada` is rewritten at each visit and the walk stops on a match, so it ends up telling
// whether the last member visited was x.
bool AlcanzaRecorriendo(int s, int x) {
    bool hallada = false;
    RecorrerAnillo(s, [&](int y) {
        hallada = y == x;
        return !hallada;
    });
    return hallada;
}

namespace {

uint64_t ClaveLinea(const TSesion& s) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(s.asignatura)) << 8) | s.duracion;
}

// The real members of every closed ring, listed from its lowest index.
void ListarReales() {
    const auto& ses = M().Sesiones;
    int32_t siguienteReal = 0;
    for (int a = 0; a <= UltimaSesionValida(); ++a) {
        // Handles each closed ring once, from its lowest index; `anillo` must already be filled
        // for every session.
        if (gAnillosListos.anillo[a] != a) continue;
        const int32_t primero = siguienteReal;
        int mayor = a;
        RecorrerAnillo(a, [&](int x) {
            // Counts the real members met before x. In ring 4, 7, 5 with 4 a filler, `reales` gets
            // 7, 5 and giro[5] is 1, so a walk from 5 reads 5 first and then 7.
            gAnillosListos.giro[x] = siguienteReal - primero;
            mayor = std::max(mayor, x);
            if (EsSesionReal(ses[x])) gAnillosListos.reales[siguienteReal++] = x;
            return true;
        });
        gAnillosListos.primerReal[a] = primero;
        gAnillosListos.numReales[a] = siguienteReal - primero;
        // A second walk, since the highest index is known only when the first one ends.
        RecorrerAnillo(a, [&](int x) { return gAnillosListos.mayor[x] = mayor, true; });
    }
}

}  // namespace

void PrepararAnillos() {
    // Must come first: with the flag still up, RecorrerAnillo would trust the old closed rings and
    // might circle without end on changed links.
    OlvidarAnillos();
    const auto& ses = M().Sesiones;
    const int paso = PasoMedias();
    gAnillosListos.paso = paso;
    std::map<std::vector<uint64_t>, int32_t> conjuntos;
    std::vector<uint64_t> claves;
    for (int s = 0; s <= UltimaSesionValida(); ++s) {
        int menor = s, ultima = s;
        uint64_t asigGrupo = 0, tramo = 0, bitsLineas = 0;
        bool tramoListo = true, conAula = false, profIndeterminado = false;
        claves.clear();
        RecorrerAnillo(s, [&](int x) {
            const TSesion& m = ses[x];
            menor = std::min(menor, x);
            ultima = x;
            claves.push_back(ClaveLinea(m));
            bitsLineas |= detalle::BitLinea(claves.back());
            profIndeterminado = profIndeterminado || m.prof == IdIndeterminado;
            if (!EsSesionReal(m)) return true;
            asigGrupo |= detalle::BitAsigGrupo(m.nomAsig, m.grupo);
            conAula = conAula || (m.aula >= 0 && m.aula < MaxAulas);
            const int desde = (m.desplazamiento + m.parte) * paso;
            tramoListo = tramoListo && desde >= 0;
            // With paso 2, a member of parte 1, offset 0 and length 2 starts at 2 and sets bits 2
            // and 3. Half-slots from 64 on are left out.
            for (int c = std::max(desde, 0); c < std::min(desde + m.duracion, 64); ++c) tramo |= uint64_t{1} << c;
            return true;
        });
        gAnillosListos.asigGrupo[s] = asigGrupo;
        gAnillosListos.bitsLineas[s] = bitsLineas;
        gAnillosListos.tramo[s] = tramo;
        gAnillosListos.tramoListo[s] = tramoListo;
        gAnillosListos.conAula[s] = conAula;
        gAnillosListos.profIndeterminado[s] = profIndeterminado;
        // Sorting and removing repeats gives one form per set, so walks that meet the same pairs
        // in another order share a number.
        std::sort(claves.begin(), claves.end());
        claves.erase(std::unique(claves.begin(), claves.end()), claves.end());
        gAnillosListos.cabeza[s] = CabezaRecorriendo(s);
        // The ring is closed only if the last member visited links back to s. In the chain 3, 5,
        // 6, 5... the walk from 3 runs out of steps and gives -1, while 5 and 6 form a closed
        // ring.
        gAnillosListos.anillo[s] = ses[ultima].siguiente == s ? menor : -1;
        gAnillosListos.lineas[s] = conjuntos.emplace(claves, static_cast<int32_t>(conjuntos.size())).first->second;
        gAnillosListos.numLineas[s] = static_cast<int32_t>(claves.size());
    }
    ListarReales();
    // Raised last, with release order, so a thread that sees the flag through AnillosListos also
    // sees the filled tables.
    gAnillosListos.listos.store(true, std::memory_order_release);
}

void OlvidarAnillos() { gAnillosListos.listos.store(false, std::memory_order_release); }


int32_t RecursoEfectivo(const TSesion& s, TipoRecurso tipo) {
    switch (tipo) {
        case TipoRecurso::Prof: return ProfEfectivo(s);
        case TipoRecurso::Grup: return GrupEfectivo(s);
        case TipoRecurso::Aula: return AulaEfectiva(s);
    }
    return IdVacio;
}

TRejilla* RejillaDeSesion(const TSesion& s) {
    for (TipoRecurso tipo : {TipoRecurso::Grup, TipoRecurso::Prof, TipoRecurso::Aula}) {
        const int32_t id = RecursoEfectivo(s, tipo);
        // The id needs no range check: RecursoEfectivo gives only ids accepted by RecursoEnUso, or
        // IdVacio.
        if (id != IdVacio) return &M().recursos(tipo)[id].rejilla;
    }
    return nullptr;
}


// Last in walking order, not by index, so it depends on s: in ring 4, 7, 5, all real, it is 5 from
// 4 but 4 from 7. With no real member it is s.
int BuscarUltimaDeAnillo(int s) {
    if (!SesionValida(s)) return -1;
    const auto& ses = M().Sesiones;
    int ultima = s;
    RecorrerAnillo(s, [&](int x) {
        if (EsSesionReal(ses[x])) ultima = x;
        return true;
    });
    return ultima;
}


int CompararAsigDeAnillos(int a, int b, int c, int d) {
    if (a < 0 || b < 0 || c < 0 || d < 0) return 0;
    const auto& ses = M().Sesiones;
    auto todas = [](int) { return true; };
    ListaCelda la, lb;
    ListarCelda(a, c, la, todas);
    ListarCelda(b, d, lb, todas);
    return MismosMiembros(la, lb, [&](int x, int y) { return ses[x].asignatura == ses[y].asignatura; });
}

int CompararCeldas(int a, int b, int c, int d, TipoRecurso tipo, int32_t id) {
    return CompararCeldasCon(a, b, c, d, tipo, id, true);
}

int CompararCeldasSinAula(int a, int b, int c, int d, TipoRecurso tipo, int32_t id) {
    return CompararCeldasCon(a, b, c, d, tipo, id, false);
}

int SolapanSesiones(int x, int y) {
    if (!SesionValida(x) || !SesionValida(y)) return 0;
    const TModelo& m = M();
    const TSesion& sx = m.Sesiones[x];
    const TSesion& sy = m.Sesiones[y];
    if (sx.hora < 0 || sy.hora < 0) return 0;
    if (!m.usarBandas || sx.banda == sy.banda) return sx.hora == sy.hora ? 1 : 0;
    const int medias = MediasPorDia();
    // Different bands can only meet within one day. With 12 half-slots a day, slots 26 and 27 are
    // both day 2, and the table is asked about half-slots 2 and 3.
    if (sx.hora / medias != sy.hora / medias) return 0;
    return Solape(sx.banda, sy.banda, sx.hora % medias, sy.hora % medias);
}

// Asks whether x would overlap y if it stood at h; the hour x has now is not read. The day is
// ignored: with 12 half-slots a day, h 2 matches a y at 26 in the same band.
int SolapaSesionHora(int x, int y, int h) {
    if (!SesionValida(x) || !SesionValida(y)) return 0;
    const TModelo& m = M();
    const TSesion& sx = m.Sesiones[x];
    const TSesion& sy = m.Sesiones[y];
    if (h < 0 || sy.hora < 0) return 0;
    const int medias = MediasPorDia();
    if (m.usarBandas && sx.banda != sy.banda) return Solape(sx.banda, sy.banda, h % medias, sy.hora % medias);
    return h % medias == sy.hora % medias ? 1 : 0;
}

// Takes half-slots within the day, not of the week, since the band table has no entries beyond one
// day.
int SolapanHoras(int a, int ha, int b, int hb) {
    if (M().usarBandas && a != b) return Solape(a, b, ha, hb);
    return ha == hb ? 1 : 0;
}

// Serves placed sessions whose teacher is neither base nor reassigned.
void RepararPlanSesion(int i) {
    if (!SesionValida(i)) return;
    TModelo& m = M();
    TSesion& s = m.Sesiones[i];
    if (s.hora < 0 || !EsSesionReal(s) || EsIdReal(s.profReasig) || EsIdReal(s.prof)) return;
    for (int j = 0; j < i; ++j) {
        const TSesion& t = m.Sesiones[j];
        if (t.profElegido == s.profElegido && t.asignatura == s.asignatura) {
            // An earlier session with the same line and chosen teacher lends its plan line, and
            // the teacher is not counted again. The value is copied as it stands, so earlier
            // sessions need repairing first.
            s.lineaPlan = t.lineaPlan;
            return;
        }
    }
    const TAsignatura& linea = m.Asignaturas[s.asignatura];
    if (linea.PROF[0] != '*' || linea.IdGrupo < 0 || linea.IdGrupo >= MaxGrupos) return;
    const int k = BuscarLineaPlan(linea.IdNomAsig, m.Grupos[linea.IdGrupo]);
    if (k < 0) return;
    s.lineaPlan = k;
    TAsigProf& plan = m.AsigProfs[k];
    for (int t = 0; t < 10; ++t) {
        if (plan.profs[t] != s.profElegido) continue;
        // Stops at 255 instead of wrapping round to 0.
        if (plan.asignados[t] < 255) ++plan.asignados[t];
        break;
    }
}

}  // namespace medranto

// Rings of sessions: the circular lists linked by the next-session field.
// Bounded walks, head and last member, membership, the effective resources
// of a session, the comparisons of two cells, the clock-time overlap tests
// of the two bell schedules and the repair of plan lines.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "model/modelo.h"

namespace medranto {

// Half-slots of one day and of the days in use, bounded by the grid size.
inline int MediasPorDia() { return 2 * std::clamp(M().nHoras, 1, MaxHoras); }
inline int MediasUsadas() { return std::clamp(M().nDias, 0, MaxDias) * MediasPorDia(); }
// Length of one part: 2 half-slots, 1 with half hours.
inline int PasoMedias() { return M().usarMediasHoras ? 1 : 2; }

// Highest session index in use, bounded by the table (-1: none).
inline int UltimaSesionValida() { return std::min(M().UltimaSesion, MaxSesiones - 1); }
inline bool SesionValida(int s) { return s >= 0 && s <= UltimaSesionValida(); }
// A member that stands for a lesson (fillers of empty connection cells are not).
inline bool EsSesionReal(const TSesion& s) { return s.asignatura >= 0 && s.asignatura < MaxAsig; }
// A placed session covers slot `hora` of the week: the other parts of its
// block share its ring but stand in the next cells.
inline bool CubreHora(const TSesion& s, int32_t hora) {
    return s.colocada() && s.hora <= hora && hora < s.hora + std::max<int>(static_cast<int8_t>(s.duracion), 1);
}

namespace detalle {
// `anillo` is the lowest index of the closed ring a session belongs to, -1
// when the walk from it does not come back to it; `lineas` numbers the set
// of (line, length) pairs met walking from it, `numLineas` is its size.
struct TAnillosListos {
    std::atomic<bool> listos{false};
    std::array<int32_t, MaxSesiones> cabeza{}, anillo{}, lineas{}, numLineas{};
    std::array<uint64_t, MaxSesiones> asigGrupo{};  // a bit per (subject name, group) of the real members met
    std::array<uint64_t, MaxSesiones> bitsLineas{};  // a bit per (line, length) pair met, BitLinea
    // Bit c: half-slot c after the ring's start is held by a real member met
    // walking from the session, with the part length `paso`; `tramoListo`
    // is false when a member starts before the ring's start.
    std::array<uint64_t, MaxSesiones> tramo{};
    std::array<bool, MaxSesiones> tramoListo{};
    std::array<bool, MaxSesiones> conAula{};  // a real member met walking from it names a room of its own
    std::array<bool, MaxSesiones> profIndeterminado{};  // a member met walking from it has an undetermined teacher
    int paso = 0;  // the part length they were made with, set with them: 0 matches none
    // The real members of closed ring a (its lowest index), in the order of
    // the links from a: reales[primerReal[a]] onwards, numReales[a] of them.
    // A walk from s meets the first giro[s] of them only after coming round;
    // mayor[s] is the highest index of the ring of s.
    std::array<int32_t, MaxSesiones> reales{}, primerReal{}, numReales{}, giro{}, mayor{};
};
inline uint64_t BitAsigGrupo(int32_t nomAsig, int32_t grupo) {
    return uint64_t{1} << ((static_cast<uint32_t>(nomAsig) * 31u + static_cast<uint32_t>(grupo)) % 64u);
}
// The bit of a (line, length) key; keys share bits, so only a bit that one
// ring has and another lacks tells something: a key of the first that the
// second has not.
inline uint64_t BitLinea(uint64_t clave) { return uint64_t{1} << ((clave * 0x9E3779B97F4A7C15u) >> 58); }
extern TAnillosListos gAnillosListos;
inline bool AnillosListos() { return gAnillosListos.listos.load(std::memory_order_acquire); }
}  // namespace detalle

// Visits the ring of s starting at s; `visitar(indice)` returns false to stop.
// The walk is bounded: it ends at a next link outside the sessions in use and
// after UltimaSesion + 1 visits, so a corrupted ring never loops forever.
template <class Visitar>
void RecorrerAnillo(int s, Visitar&& visitar) {
    const int ultima = UltimaSesionValida();
    if (s < 0 || s > ultima) return;
    const auto& sesiones = M().Sesiones;
    int x = s;
    // A closed ring kept ready comes back to s through sessions in use.
    if (detalle::AnillosListos() && detalle::gAnillosListos.anillo[s] >= 0) {
        do {
            if (!visitar(x)) return;
            x = sesiones[x].siguiente;
        } while (x != s);
        return;
    }
    for (int pasos = 0; pasos <= ultima; ++pasos) {
        if (!visitar(x)) return;
        const int siguiente = sesiones[x].siguiente;
        if (siguiente == s || siguiente < 0 || siguiente > ultima) return;
        x = siguiente;
    }
}

// Visits the real members of the ring of s in the order a walk from s meets
// them; `visitar(indice)` returns false to stop.
template <class Visitar>
void RecorrerReales(int s, Visitar&& visitar) {
    if (detalle::AnillosListos() && s >= 0 && s <= UltimaSesionValida() && detalle::gAnillosListos.anillo[s] >= 0) {
        const auto& l = detalle::gAnillosListos;
        const int32_t* reales = &l.reales[static_cast<std::size_t>(l.primerReal[static_cast<std::size_t>(l.anillo[s])])];
        const int n = l.numReales[static_cast<std::size_t>(l.anillo[s])], giro = l.giro[s];
        for (int i = giro; i < n; ++i)
            if (!visitar(reales[i])) return;
        for (int i = 0; i < giro; ++i)
            if (!visitar(reales[i])) return;
        return;
    }
    const auto& sesiones = M().Sesiones;
    RecorrerAnillo(s, [&](int x) { return !EsSesionReal(sesiones[x]) || visitar(x); });
}

// A record of that kind in use at that id.
inline bool RecursoEnUso(TipoRecurso tipo, int32_t id) {
    TModelo& m = M();
    return id >= 0 && id < static_cast<int32_t>(m.recursos(tipo).size()) && m.recursos(tipo)[id].id < IdIndeterminado;
}
// Effective resources: the reassigned one, else the base one, else (teacher
// and room) the chosen one; each only when it is a record in use. IdVacio: none.
namespace detalle {
inline int32_t PrimeroEnUso(TipoRecurso tipo, int32_t a, int32_t b, int32_t c) {
    if (RecursoEnUso(tipo, a)) return a;
    if (RecursoEnUso(tipo, b)) return b;
    if (RecursoEnUso(tipo, c)) return c;
    return IdVacio;
}
}  // namespace detalle
inline int32_t GrupEfectivo(const TSesion& s) {
    return detalle::PrimeroEnUso(TipoRecurso::Grup, s.grupoReasig, s.grupo, IdVacio);
}
inline int32_t ProfEfectivo(const TSesion& s) {
    return detalle::PrimeroEnUso(TipoRecurso::Prof, s.profReasig, s.prof, s.profElegido);
}
inline int32_t AulaEfectiva(const TSesion& s) {
    return detalle::PrimeroEnUso(TipoRecurso::Aula, s.aulaReasig, s.aula, s.aulaElegida);
}
int32_t RecursoEfectivo(const TSesion& s, TipoRecurso tipo);
// The grid of the session's effective group, else teacher, else room; null when none.
TRejilla* RejillaDeSesion(const TSesion& s);

// Rings kept ready while the session table stands still (a generation run
// never changes its links, lines, lengths, offsets or parts): the head found
// from each session, the closed ring each session belongs to and the set of
// (line, length) pairs met from it are read instead of walked. The walks
// stay for a table in which nothing is kept ready.
void PrepararAnillos();
void OlvidarAnillos();


// The walks behind the questions below.
int CabezaRecorriendo(int s);
bool AlcanzaRecorriendo(int s, int x);

// The closed ring of s kept ready (its lowest index); -1 when nothing is kept
// ready for s.
inline int AnilloListo(int s) {
    return detalle::AnillosListos() && SesionValida(s) ? detalle::gAnillosListos.anillo[s] : -1;
}

// The half-slots after the ring's start that the real members met walking
// from s hold (bit c: half-slot c), from what is kept ready; nothing when
// only a walk can tell.
inline std::optional<uint64_t> TramoListo(int s) {
    if (!detalle::AnillosListos() || !SesionValida(s)) return std::nullopt;
    const auto& l = detalle::gAnillosListos;
    if (!l.tramoListo[s] || l.paso != PasoMedias()) return std::nullopt;
    return l.tramo[s];
}

// Whether a walk from s meets x (x = s included).
inline bool AlcanzaEnAnillo(int s, int x) {
    // From a session of a closed ring the walk meets exactly that ring.
    if (const int anillo = AnilloListo(s); anillo >= 0) return s == x || AnilloListo(x) == anillo;
    return AlcanzaRecorriendo(s, x);
}

inline int BuscarCabezaDeAnillo(int s) {
    if (!SesionValida(s)) return -1;
    return detalle::AnillosListos() ? detalle::gAnillosListos.cabeza[s] : CabezaRecorriendo(s);
}

int BuscarUltimaDeAnillo(int s);

inline int EstaEnAnillo(int a, int b) {
    if (!SesionValida(a) || !SesionValida(b)) return 0;
    if (a == b) return 1;
    const auto& ses = M().Sesiones;
    if (ses[a].siguiente == a || ses[b].siguiente == b) return 0;
    return AlcanzaEnAnillo(a, b) ? 1 : 0;
}

// EstaEnAnillo(x, s) for many x against one s, its kept-ready ring read once.
class DelAnillo {
public:
    explicit DelAnillo(int s) : s_(s), anillo_(AnilloListo(s)) {}
    bool operator()(int32_t x) const {
        if (anillo_ >= 0 && SesionValida(x)) {
            const int deX = detalle::gAnillosListos.anillo[x];
            if (deX >= 0) return deX == anillo_;
        }
        return EstaEnAnillo(x, s_) != 0;
    }

private:
    int s_, anillo_;
};

// False when, from what is kept ready, no real member met walking from x has
// that subject name and group; true when it may have one (a walk tells).
inline bool PuedeTenerAsigGrupo(int x, int32_t nomAsig, int32_t grupo) {
    if (!detalle::AnillosListos() || !SesionValida(x)) return true;
    return (detalle::gAnillosListos.asigGrupo[x] & detalle::BitAsigGrupo(nomAsig, grupo)) != 0;
}

// False when, from what is kept ready, no real member met walking from x
// names a room record of its own; true when one may (a walk tells).
inline bool PuedeTenerAulaPropia(int x) {
    if (!detalle::AnillosListos() || !SesionValida(x)) return true;
    return detalle::gAnillosListos.conAula[x];
}

// False when, from what is kept ready, no member met walking from x has an
// undetermined teacher; true when one may (a walk tells).
inline bool PuedeTenerProfIndeterminado(int x) {
    if (!detalle::AnillosListos() || !SesionValida(x)) return true;
    return detalle::gAnillosListos.profIndeterminado[x];
}

// Whether every member met walking from a has one with the same line and
// length walking from b, from what is kept ready: 1 or 0, -1 when only a
// walk can tell.
inline int MismasLineasListas(int a, int b) {
    if (!detalle::AnillosListos() || !SesionValida(a) || !SesionValida(b)) return -1;
    const auto& l = detalle::gAnillosListos;
    if (l.lineas[a] == l.lineas[b]) return 1;
    // A pair of a's missing from b, or a different set of no more pairs:
    // b cannot hold every pair of a's.
    if ((l.bitsLineas[a] & ~l.bitsLineas[b]) != 0) return 0;
    return l.numLineas[a] >= l.numLineas[b] ? 0 : -1;
}

// Members of one ring at one slot compared; at most this many per side (a
// connection has at most 199 member lines). More gives 0: not the same.
constexpr int MaxMiembrosCelda = 200;
int CompararAsigDeAnillos(int a, int b, int c, int d);
int CompararCeldas(int a, int b, int c, int d, TipoRecurso tipo, int32_t id);
int CompararCeldasSinAula(int a, int b, int c, int d, TipoRecurso tipo, int32_t id);

// Clock-time overlaps with two bell schedules. Unplaced sessions and
// half-slots outside the day overlap nothing.
int SolapanSesiones(int x, int y);
int SolapaSesionHora(int x, int y, int h);
int SolapanHoras(int a, int ha, int b, int hb);

void RepararPlanSesion(int i);

}  // namespace medranto

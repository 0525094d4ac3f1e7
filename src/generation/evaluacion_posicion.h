// Evaluation of a candidate position for a ring of sessions: whether the
// ring may go there and which other rings would have to leave to make room.
// The search's inner loop: nothing here allocates (a text is built only for
// the one incidence row of a subject line).
#pragma once

#include <array>
#include <cstdint>

#include "generation/sesion_motor.h"
#include "model/modelo.h"

namespace medranto {

// Rings to displace: heads of rings, -1 = free entry. The first 20 entries
// become the children of a search node.
constexpr int MaxDesplazar = 40;
constexpr int DesplazarEnArbol = 20;
using TListaDesplazar = std::array<int32_t, MaxDesplazar>;

// EvaluarPosicion: the position is impossible.
constexpr int PosicionImposible = 21;

// Results of EvaluarHueco beside the count of listed rings.
enum CodigoHueco : int {
    HuecoEquivalente = 61,   // an equivalent ring already sits at the member's start
    HuecoFueraDeDia = 62,    // does not fit in the day, or would cross a day cut
    HuecoInamovible = 63,    // a held or fixed session would have to move
    HuecoMaximoDiario = 64,  // the teacher's daily maximum would be exceeded
    HuecoSinAula = 65,       // no room can be chosen for an undetermined room
    HuecoSinProfesor = 66    // undetermined teacher and none chosen
};

// Current level of the minimum-sessions loop (set by the placement driver).
extern int NivelMinimoActual;

// The ring of `sesion` with its first member at `posicion` under the four
// condition levels: the number of rings to displace, or PosicionImposible.
// With `soloLibre` the caller takes the position only when nothing is to be
// displaced: the evaluation stops at the first ring listed and answers its
// count (the chosen rooms are then the caller's to give back).
int EvaluarPosicion(int sesion, int posicion, int ponderacion, int alternancia, int contiguidad, int preferencias,
                    TListaDesplazar& lista, bool soloLibre = false);

// The grids of a reassigned and a planned resource, each null when its id
// is not a real record: the occupant of a cell is the reassigned one's when
// occupied there, else the planned one's.
struct RejillasRecurso {
    RejillasRecurso() = default;  // left unset: a list of them is filled before it is read
    RejillasRecurso(TipoRecurso tipo, int32_t reasignado, int32_t planeado);
    int32_t ocupante(int capa, int celda) const {
        if (reasignada) {
            const int32_t x = reasignada->celda(capa, celda);
            if (Ocupante(x)) return x;
        }
        return planeada ? planeada->celda(capa, celda) : CeldaLibre;
    }
    const TRejilla* reasignada;
    const TRejilla* planeada;
};

// Positions of the ring of `sesion` judged at sight, for a search node
// whose ring keeps its teachers while it runs. Without bands, a position is
// held when some member finds at its first half-slot there its group, or its
// teacher at that time of day, taken by another ring: the evaluation of such
// a position never answers 0, it lists that ring or refuses the position. A
// ring with a member still without a teacher is never judged (its evaluation
// writes the incidence).
class VistaPosiciones {
public:
    explicit VistaPosiciones(int sesion);
    // The view with the first `num` rings of `fuera` taken out of the grids
    // (their cells read as free) and the ring of `entra` put at `inicio`.
    // A ring taken out that is not kept ready leaves the view unjudged.
    VistaPosiciones(int sesion, const TListaDesplazar& fuera, int num, int entra, int inicio);
    bool ocupada(int posicion) const;

private:
    // A member as the view reads it: its offset from the ring's start and
    // the grids of its groups and of its teacher.
    struct Miembro {
        int32_t sesion, desplazamiento;
        RejillasRecurso grupo;
        const TRejilla* profesor;
    };
    // A lesson of a whole year joins one line per subgroup, up to a hundred
    // members at once; a larger ring is not judged.
    static constexpr int kMaxMiembros = 128;
    bool anotar(int sesion);
    // The position and its week and day, read once for every member.
    struct Posicion {
        int posicion, usadas, medias, baseDia;
    };
    bool tomada(const Miembro& m, const Posicion& p) const;
    // A valid session of a ring not taken out: the table does not grow while
    // a node tries its positions.
    bool otro(int32_t x) const { return x >= 0 && x <= ultima_ && (numFuera_ == 0 || !fuera(x)); }
    bool fuera(int32_t x) const;
    // One bit per ring taken out, by its number modulo 64: most rings met
    // are told apart from those taken out without a walk of the list.
    static uint64_t BitDe(int anillo) { return uint64_t{1} << (static_cast<unsigned>(anillo) % 64); }
    // The start of a member of the ring put in and the cells it takes in its
    // group's and its teacher's grids, on its day.
    struct Entrada {
        int32_t hora, desde, hasta;
        const TRejilla* grupo;
        const TRejilla* profesor;
    };
    void entrar(int sesion, int inicio);
    bool tomadaAlEntrar(const Miembro& m, int inicio, int enProfesor) const;
    std::array<Miembro, kMaxMiembros> miembros_;
    int num_ = 0;
    std::array<int32_t, DesplazarEnArbol> fuera_{};  // the kept-ready rings taken out
    int numFuera_ = 0;
    uint64_t bitsFuera_ = 0;
    std::array<Entrada, kMaxMiembros> entradas_;  // the first numEntradas_ are set
    int numEntradas_ = 0;
    int usadas_ = MediasUsadas(), medias_ = MediasPorDia(), ultima_ = UltimaSesionValida();
    bool juzga_;
};

inline bool VistaPosiciones::fuera(int32_t x) const {
    // Every ring taken out is kept ready, so x (a valid session) is too.
    const int anillo = detalle::gAnillosListos.anillo[static_cast<std::size_t>(x)];
    if (!(bitsFuera_ & BitDe(anillo))) return false;
    for (int k = 0; k < numFuera_; ++k)
        if (fuera_[k] == anillo) return true;
    return false;
}

// Another ring at a cell of the member's group or, starting at that time of
// day, of its teacher: a valid session, so the evaluation lists it or refuses.
inline bool VistaPosiciones::tomada(const Miembro& m, const Posicion& p) const {
    const int inicio = p.posicion + m.desplazamiento;
    if (inicio < 0 || inicio >= p.usadas) return false;
    // The member's time of day on the position's day.
    int h = inicio - p.baseDia;
    while (h >= p.medias) h -= p.medias;
    while (h < 0) h += p.medias;
    const int enProfesor = p.baseDia + h;
    for (int capa = 0; capa < NumBandas; ++capa) {
        if (otro(m.grupo.ocupante(capa, inicio))) return true;
        if (!m.profesor) continue;
        const int32_t y = m.profesor->celda(capa, enProfesor);
        if (otro(y) && SolapaSesionHora(m.sesion, y, inicio)) return true;
    }
    return numEntradas_ > 0 && tomadaAlEntrar(m, inicio, enProfesor);
}

inline bool VistaPosiciones::ocupada(int posicion) const {
    if (!juzga_ || posicion < 0 || posicion >= usadas_) return false;
    const Posicion p{posicion, usadas_, medias_, posicion / medias_ * medias_};
    for (int i = 0; i < num_; ++i)
        if (tomada(miembros_[i], p)) return true;
    return false;
}

// One member: the number of used entries of the list, or a CodigoHueco.
int EvaluarHueco(int sesion, int posicion, TListaDesplazar& lista, int preferencias);

// Adds the ring of `sesion` (by its head): 1 added; 0 refused (no head, a
// member already among the first 20 entries, or the 40 entries used).
int AnotarDesplazada(TListaDesplazar& lista, int sesion);

// Used entries of the list.
int NumDesplazadas(const TListaDesplazar& lista);

// 1 when every member of ring a has a member of ring b with the same subject
// line and length (a = b trivially); 0 otherwise and for -1.
int AnillosEquivalentes(int a, int b);

}  // namespace medranto

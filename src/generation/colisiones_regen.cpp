/*
 * Takes out of the session table, through QuitarAnillo, the rings that cannot stand together, and
 * writes what remains into the grids. The collision sweeps use tables that a Barrido builds once
 * (rings, buckets by start, effective resources), while Colocada reads the live session, so
 * entries that went stale during a sweep are passed over. All steps work ring by ring and rely on
 * rings that close, which CortarAnillosRotos provides. Sessions are visited in ascending index, so
 * between equals the earlier one keeps its place.
 */
#include "generation/colisiones_regen.h"

#include <algorithm>

#include "generation/emparejar_regen.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/matriz_conex.h"
#include "model/modelo.h"

namespace medranto {

namespace {

// Bounds the walk in CortarAnillosRotos: without it, a chain that runs into a loop not containing
// its start would never end.
constexpr int kMaxMiembrosSanos = 201;

const TSesion& S(int i) { return M().Sesiones[i]; }

bool Colocada(int i) { return EsSesionReal(S(i)) && S(i).hora >= 0; }

bool TieneConex(int i) { return EsConexion(S(i).ncon); }

// The members of every ring by its lowest index.
struct Anillos {
    // Indexed by session; `miembros` is filled only at the lowest index of each ring, in ascending
    // order, so reach it through De.
    std::vector<int32_t> cabeza;
    std::vector<std::vector<int32_t>> miembros;

    Anillos() {
        const int n = UltimaSesionValida() + 1;
        cabeza.resize(static_cast<std::size_t>(n));
        miembros.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            const MedidaAnillo r = MedirAnillo(i);
            cabeza[i] = r.miembros > 0 ? r.menor : i;
            miembros[cabeza[i]].push_back(i);
        }
    }
    bool Mismo(int a, int b) const { return cabeza[a] == cabeza[b]; }
    const std::vector<int32_t>& De(int i) const { return miembros[cabeza[i]]; }
};

// The placed sessions by the half-slot they start at (by day with two bell
// schedules, whose half-slots overlap across the day): only sessions of one
// entry may overlap in clock time.
struct Cubetas {
    std::vector<std::vector<int32_t>> v;

    Cubetas() : v(static_cast<std::size_t>(MediasUsadas())) {
        for (int i = 0; i <= UltimaSesionValida(); ++i)
            if (Colocada(i) && S(i).hora < MediasUsadas()) v[Clave(S(i).hora)].push_back(i);
    }
    // With two bell schedules the key is the first half-slot of the day: with 20 half-slots a day,
    // hour 47 goes to bucket 40. Otherwise it is the hour itself, and De gives only sessions with
    // the same start.
    static int Clave(int hora) { return M().usarBandas ? hora - hora % MediasPorDia() : hora; }
    const std::vector<int32_t>& De(int i) const {
        static const std::vector<int32_t> vacia;
        const int h = S(i).hora;
        return h >= 0 && h < static_cast<int>(v.size()) ? v[Clave(h)] : vacia;
    }
};

class Barrido {
public:
    // The effective resources do not change while rings are taken out.
    explicit Barrido(const OrigenColocacion& origen) : origen_(origen) {
        for (int i = 0; i <= UltimaSesionValida(); ++i)
            recursos_.push_back({GrupEfectivo(S(i)), ProfEfectivo(S(i)), AulaEfectiva(S(i))});
    }

    // Rings whose lowest index is at most `hasta` and that have a member in
    // room `aula` overlapping x, with x's own, exceed the room's capacity.
    bool AulaDesbordada(int x, int32_t aula, int hasta) const {
        // Counting only rings up to `hasta` makes the later ring the one in excess. With capacity
        // 2 and rings 3, 7 and 9 in the room, x in ring 3 against ring 7 counts 1 + 1, no
        // collision; against ring 9 it counts 2 + 1 and collides.
        const TSesion& sx = S(x);
        const int capacidad = CapacidadAula(M().Aulas[aula].CUAD, sx.hora, sx.duracion);
        std::vector<int32_t> vistos;
        for (int32_t z : cubetas_.De(x)) {
            const int c = anillos_.cabeza[z];
            if (!Colocada(z) || anillos_.Mismo(z, x) || c > hasta || recursos_[z].aula != aula) continue;
            if (!SolapanSesiones(x, z) || std::find(vistos.begin(), vistos.end(), c) != vistos.end()) continue;
            vistos.push_back(c);
        }
        return static_cast<int>(vistos.size()) + 1 > capacidad;
    }

    // Same group or teacher in use, or a room beyond its capacity.
    bool MismoRecurso(int x, int y, bool conAula) const {
        const Efectivos& rx = recursos_[x];
        const Efectivos& ry = recursos_[y];
        if ((rx.grupo != IdVacio && rx.grupo == ry.grupo) || (rx.prof != IdVacio && rx.prof == ry.prof)) return true;
        return conAula && rx.aula != IdVacio && rx.aula == ry.aula && AulaDesbordada(x, rx.aula, anillos_.cabeza[y]);
    }

    bool Chocan(int x, int y) const { return Colocada(x) && SolapanSesiones(x, y) && MismoRecurso(x, y, true); }

    // Which ring leaves when x of p's ring meets y of m's ring: the one
    // without a connection; between two alike, the one carried by a partial
    // match; else m's.
    int Saliente(int x, int y, int p, int m) const {
        if (TieneConex(x) != TieneConex(y)) return TieneConex(y) ? p : m;
        const uint8_t op = origen_[p], om = origen_[m];
        return op != om && op == 2 ? p : m;
    }

    void Primero() {
        for (int p = 0; p <= UltimaSesionValida(); ++p)
            if (Colocada(p)) PrimeroDe(p);
    }

    // The placement is tested at each session because an earlier removal may have taken out the
    // whole ring of this one.
    void Indeterminados() {
        for (int s = 0; s <= UltimaSesionValida(); ++s)
            if (Colocada(s) && S(s).prof == IdIndeterminado && !RecursoEnUso(TipoRecurso::Prof, S(s).profElegido))
                QuitarAnillo(s);
    }

    // Compares every pair that shares a bucket, whatever its subject or connection, so it also
    // meets the pairs that PrimeroDe leaves when it stops early.
    void Segundo() {
        for (int p = 0; p <= UltimaSesionValida(); ++p)
            for (int32_t m : cubetas_.De(p)) {
                // p's own ring may have been the one to leave in the previous turn; its remaining
                // pairs no longer matter.
                if (!Colocada(p)) break;
                if (m <= p || !Colocada(m) || anillos_.Mismo(p, m) || !SolapanSesiones(p, m)) continue;
                if (MismoRecurso(p, m, true)) QuitarAnillo(Saliente(p, m, p, m));
            }
    }

private:
    // The later sessions that may collide with p's ring, in index order.
    std::vector<int32_t> Candidatas(int p) const {
        // Two sources: later sessions of the same subject under another connection, and, for each
        // ring colliding with any member of p's ring, its first placed member after p. One ring
        // can be reached through several members, hence the sort and the removal of duplicates.
        std::vector<int32_t> c;
        for (int32_t m : cubetas_.De(p))
            if (m > p && S(m).ncon != S(p).ncon && S(m).asignatura == S(p).asignatura) c.push_back(m);
        for (int32_t x : anillos_.De(p))
            for (int32_t y : cubetas_.De(x)) {
                if (!Colocada(y) || anillos_.Mismo(y, p) || !Chocan(x, y)) continue;
                for (int32_t m : anillos_.De(y))
                    if (m > p && Colocada(m) && S(m).ncon != S(p).ncon) {
                        c.push_back(m);
                        break;
                    }
            }
        std::sort(c.begin(), c.end());
        c.erase(std::unique(c.begin(), c.end()), c.end());
        return c;
    }

    // An overlapping session of the same subject leaves without asking Saliente. For other
    // collisions the first clashing pair of members decides which ring leaves, and the work on p
    // ends there even if p stays.
    void PrimeroDe(int p) {
        for (int32_t m : Candidatas(p)) {
            if (!Colocada(p)) return;
            if (!Colocada(m)) continue;
            if (S(m).asignatura == S(p).asignatura && SolapanSesiones(m, p)) {
                QuitarAnillo(m);
                continue;
            }
            if (anillos_.Mismo(p, m)) continue;
            for (int32_t x : anillos_.De(p))
                for (int32_t y : anillos_.De(m))
                    if (Chocan(x, y)) {
                        QuitarAnillo(Saliente(x, y, p, m));
                        return;
                    }
        }
    }

    struct Efectivos {
        int32_t grupo, prof, aula;
    };
    const OrigenColocacion& origen_;
    // Indexed by session, like `origen_`, which is held by reference and must outlive the sweep.
    std::vector<Efectivos> recursos_;
    Anillos anillos_;
    Cubetas cubetas_;
};

// The teacher step 4 compares: the session's own, else the chosen one.
int32_t ProfDeBloque(const TSesion& s) {
    if (RecursoEnUso(TipoRecurso::Prof, s.prof)) return s.prof;
    return RecursoEnUso(TipoRecurso::Prof, s.profElegido) ? s.profElegido : IdVacio;
}

bool AulaRepetida(int p) {
    const TSesion& sp = S(p);
    const int32_t t = ProfDeBloque(sp);
    if (t == IdVacio || sp.aulaElegida < 0 || sp.aulaElegida >= IdIndeterminado) return false;
    bool repetida = false;
    RecorrerAnillo(p, [&](int x) {
        const TSesion& sx = S(x);
        const int32_t tx = ProfDeBloque(sx);
        // Overwritten at each member, so the walk has to stop at the first hit, or a later member
        // would reset it to false.
        repetida = x != p && tx != IdVacio && tx != t && sx.aulaElegida == sp.aulaElegida &&
                   sx.columnaConex == sp.columnaConex;
        return !repetida;
    });
    return repetida;
}

// A cell of a group or teacher layer: free, or held by the same ring.
bool OcuparPersona(TipoRecurso tipo, int32_t id, int banda, int h, int x) {
    if (id == IdVacio) return true;
    TRejilla& r = M().recursos(tipo)[id].rejilla;
    // A grid with fewer layers than bell schedules keeps everything in layer 0.
    if (banda >= r.capas) banda = 0;
    int32_t& celda = r.celda(banda, h);
    if (celda != CeldaLibre && !EstaEnAnillo(celda, x)) return false;
    celda = x;
    return true;
}

// Each ring takes one layer per half-slot, shared by its members. With two layers, a second ring
// goes to layer 1 and a third finds none and fails.
bool OcuparAula(int32_t id, int h, int x) {
    if (id == IdVacio) return true;
    TRejilla& r = M().Aulas[id].rejilla;
    for (int n = 0; n < std::min<int>(r.capas, NumCapasAula); ++n) {
        int32_t& celda = r.celda(n, h);
        if (celda == CeldaLibre || EstaEnAnillo(celda, x)) {
            celda = x;
            return true;
        }
    }
    return false;
}

// Fails when the session runs past its day: with 20 half-slots a day, hour 38 and duration 3 reach
// half-slot 40, which is day 2 and not 1. Cells written before a failure stay, so the caller must
// take the ring out.
bool Estampar(int x) {
    const TSesion& s = S(x);
    const int medias = MediasPorDia(), dia = s.hora / medias;
    const int banda = s.banda < NumBandas ? s.banda : 0;
    const int32_t g = GrupEfectivo(s), p = ProfEfectivo(s), a = AulaEfectiva(s);
    for (int h = s.hora; h < s.hora + s.duracion; ++h) {
        if (h >= MediasUsadas() || h / medias != dia) return false;
        if (!OcuparPersona(TipoRecurso::Grup, g, banda, h, x) || !OcuparPersona(TipoRecurso::Prof, p, banda, h, x) ||
            !OcuparAula(a, h, x))
            return false;
    }
    return true;
}

}  // namespace

// If 5 leads to 7, and 7 and 8 point at each other, the walk from 5 never returns and 5 is cut
// loose, while 7 and 8 remain a ring. The hour is not touched, so a placed record stays placed.
void CortarAnillosRotos() {
    auto& ses = M().Sesiones;
    const int ultima = UltimaSesionValida();
    for (int s = 0; s <= ultima; ++s) {
        int x = s, pasos = 0;
        do {
            x = ses[x].siguiente;
            ++pasos;
        } while (x >= 0 && x <= ultima && x != s && pasos <= kMaxMiembrosSanos);
        if (x == s) continue;
        TSesion& r = ses[s];
        r.siguiente = s;
        r.parte = 0;
        r.numPartes = 1;
        r.bloque = IdVacio;
        r.separada = 1;
    }
}

// The second Barrido is built after the first sweep, so its buckets list only the sessions still
// placed.
void QuitarColisiones(const OrigenColocacion& origen) {
    {
        Barrido primero(origen);
        primero.Primero();
        primero.Indeterminados();
    }
    Barrido segundo(origen);
    segundo.Segundo();
}

// Once a ring is out, its other members fail Colocada, so it is handled once.
void QuitarAulasRepetidas() {
    for (int p = 0; p <= UltimaSesionValida(); ++p) {
        if (!Colocada(p) || !AulaRepetida(p)) continue;
        QuitarAnillo(p);
        RecorrerAnillo(p, [](int x) {
            TSesion& s = M().Sesiones[x];
            if (EsSesionReal(s)) s.aulaElegida = IdVacio;
            return true;
        });
    }
}

// The grids must be empty first, since a leftover cell would count as held by another ring. When a
// member does not fit, its whole ring goes, including members already stamped, and the later ones
// are skipped as unplaced.
void EstamparRejillas() {
    LimpiarRejillas();
    for (int x = 0; x <= UltimaSesionValida(); ++x)
        if (Colocada(x) && !Estampar(x)) QuitarAnillo(x);
}

}  // namespace medranto

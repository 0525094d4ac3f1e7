#include "generation/busqueda.h"

#include <algorithm>
#include <new>
#include <vector>

#include "generation/combinaciones.h"
#include "generation/condiciones.h"
#include "generation/candidatos.h"
#include "generation/estado_generacion.h"
#include "generation/fallos_rama.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/colocacion.h"

namespace medranto {

TNodos* RaizBusqueda = nullptr;
int ProfundidadActual = 0;
PresupuestoBusqueda Presupuesto;
TAjustePresupuesto AjustePresupuesto;

namespace {

constexpr uint8_t BitsAnillo = SesionFija | SesionMarcada;

// Flags of the displaced members, kept beside the chosen teacher and room
// that their records keep, so a failed branch gives them back.
std::array<uint8_t, MaxSesiones + 5> flagsGuardados{};

// The sessions whose rings may carry the hold since the holds were last
// released, each listed once.
struct Retenidas {
    std::vector<int32_t> lista;
    std::vector<uint8_t> listada = std::vector<uint8_t>(MaxSesiones);
    void anotar(int sesion) {
        if (listada[static_cast<std::size_t>(sesion)]) return;
        listada[static_cast<std::size_t>(sesion)] = 1;
        lista.push_back(sesion);
    }
};
Retenidas gRetenidas;

template <class Visitar>
void MiembrosReales(int sesion, Visitar&& visitar) {
    auto& ses = M().Sesiones;
    RecorrerReales(sesion, [&](int x) { return visitar(ses[x], x), true; });
}

bool Colocada(int sesion) { return M().Sesiones[sesion].colocada(); }

// The rings of the tree in progress, counted by the ring kept ready for
// them, so that a ring is tested against the tree by one count. Nodes whose
// ring is not kept ready are counted apart and make the test walk the tree.
struct CuentaArbol {
    std::vector<uint16_t> porAnillo = std::vector<uint16_t>(MaxSesiones);
    int sinAnillo = 0;
};
CuentaArbol gCuenta;

FallosDeRama gFallos;

void Contar(TNodos& nodos, bool alta) {
    for (TNodoBusqueda& n : nodos) {
        if (n.Sesion < 0 || (n.AnilloEnCuenta != -2) == alta) continue;
        if (alta) n.AnilloEnCuenta = AnilloListo(n.Sesion);
        const int d = alta ? 1 : -1;
        if (n.AnilloEnCuenta >= 0) {
            uint16_t& cuenta = gCuenta.porAnillo[static_cast<std::size_t>(n.AnilloEnCuenta)];
            cuenta = static_cast<uint16_t>(cuenta + d);
        } else {
            gCuenta.sinAnillo += d;
        }
        if (!alta) n.AnilloEnCuenta = -2;
    }
}

void SoltarHijos(TNodoBusqueda& n) {
    if (!n.Hijos) return;
    LiberarArbol(*n.Hijos);
    Contar(*n.Hijos, false);
    n.Hijos.reset();
}

// Some ring of the list already sits in the tree.
bool AlgunaEnArbol(const TListaDesplazar& lista) {
    if (RaizBusqueda == nullptr) return false;
    for (int32_t x : lista) {
        if (x < 0) break;
        const int anillo = gCuenta.sinAnillo == 0 ? AnilloListo(x) : -1;
        if (anillo >= 0 ? gCuenta.porAnillo[anillo] > 0 : EstaEnArbol(*RaizBusqueda, x)) return true;
    }
    return false;
}

// Places the node's ring at c and holds it; false (nothing left placed)
// when the grids refuse it.
// A displaced ring keeps its fixed and marked bits wherever it goes.
bool ColocarNodo(TNodoBusqueda& nodo, int c) {
    PonerAnillo(nodo.Sesion, c);
    if (!Colocada(nodo.Sesion)) {
        QuitarAnillo(nodo.Sesion);
        return false;
    }
    if (nodo.Padre != nullptr) RecuperarMarcasAnillo(nodo.Sesion);
    RetenerAnillo(nodo.Sesion);
    nodo.PosicionNueva = c;
    return true;
}

// The children of a node from the rings to displace, each taken out.
bool CrearHijos(TNodos& nodos, TNodoBusqueda& nodo, const TListaDesplazar& lista) {
    nodo.Hijos.reset(new (std::nothrow) TNodos);
    if (!nodo.Hijos) {
        AnfitrionActual().MemoriaInsuficiente("EN RECURRE 2");
        Ejecucion().EstadoGeneracion.Cambiar(GenEnMarcha, GenSaltar);
        Ejecucion().PosicionBucle = PosicionAbandonada;
        return false;
    }
    for (int k = 0; k < NodosPorNivel; ++k) {
        TNodoBusqueda& h = (*nodo.Hijos)[k];
        h.Sesion = lista[k];
        h.Padre = &nodos;
        if (h.Sesion < 0) continue;
        const int inicio = InicioAnillo(h.Sesion);
        GuardarEleccionesAnillo(h.Sesion);
        QuitarAnillo(h.Sesion);
        h.PosicionAnterior = inicio;
    }
    Contar(*nodo.Hijos, true);
    return true;
}

void DeshacerNodo(TNodoBusqueda& nodo) {
    QuitarAnillo(nodo.Sesion);
    SoltarAnillo(nodo.Sesion);
    if (nodo.Hijos) RestaurarArbol(*nodo.Hijos);
    SoltarHijos(nodo);
    nodo.PosicionNueva = -1;
}

struct Niveles {
    int ponderacion, alternancia, contiguidad, preferencias;
};

void EmpezarBusqueda(int profundidad) {
    TEjecucionGeneracion& e = Ejecucion();
    if (TrazaBusqueda* t = TrazaActual()) t->Busqueda(profundidad);
    if (e.EstadoGeneracion == GenParada && e.PosicionBucle != PosicionAbandonada) e.PosicionBucle = PosicionAbandonada;
}

// Whether a node may go on to its next candidate: the run goes on (a fresh
// read of its state) and the budget is not used up.
bool Seguir(const TEjecucionGeneracion& e) { return e.EstadoGeneracion == GenEnMarcha && !Presupuesto.agotado(); }

// Seguir, the budget charged for the candidate.
bool Cobrar(const TEjecucionGeneracion& e) {
    if (!Seguir(e)) return false;
    ++Presupuesto.usado;
    return true;
}

// The first ring a position displaces, when its node would be of the last
// depth: judged at sight before the branch is built, as the grids would
// stand then (every displaced ring taken out, the node's own ring put at the
// position). When none of its candidates can be free, that node would fail
// having judged each one at sight, and the branch with it: the node is then
// charged as it would run (its random numbers, its budget, its trace) and
// nothing is moved, so a failed branch leaves the grids exactly as they
// were, the order of a room's layers included.
class HojaSinSitio {
public:
    HojaSinSitio(const TListaDesplazar& lista, int desplazadas, int entra, int inicio)
        : sesion_(lista[0]), candidatas_(CandidatasDe(sesion_)) {
        if (const int anterior = InicioAnillo(sesion_); anterior >= 0) candidatas_.quitar(anterior);
        const VistaPosiciones vista(sesion_, lista, desplazadas, entra, inicio);
        sinSitio_ = true;
        candidatas_.recorrer([&](int c) { return sinSitio_ = vista.ocupada(c); });
    }
    bool sinSitio() const { return sinSitio_; }
    void cobrar() const {
        EmpezarBusqueda(0);
        SortearComoCandidatos(sesion_);
        TrazaBusqueda* const traza = TrazaActual();
        const TEjecucionGeneracion& e = Ejecucion();
        candidatas_.recorrer([&](int c) {
            if (!Cobrar(e)) return false;
            if (traza) traza->Evaluacion(sesion_, c, PosicionImposible);
            return true;
        });
    }

private:
    int sesion_;
    PosicionesCandidatas candidatas_;  // but the slot the ring holds
    bool sinSitio_;
};

// A candidate judged before the node searched any, for a ring whose
// evaluation chooses nothing (no member of an undetermined room or
// teacher): the grids and the tree are as they were when it was judged,
// every branch tried before it undone, so its judgement stands.
struct Juzgada {
    int32_t posicion;
    int desplazadas;
    int16_t lista;  // its list among the node's, -1 when it is evaluated again
};

bool EvaluacionSinElecciones(int sesion) {
    bool sin = true;
    MiembrosReales(sesion, [&](TSesion& s, int) {
        sin = sin && s.aula != IdIndeterminado && s.prof != IdIndeterminado;
    });
    return sin;
}

class JuiciosDelNodo;

// The rings a position displaces: as judged, or from an evaluation.
int Desplazadas(const TNodoBusqueda& nodo, int c, int profundidad, const Niveles& n, const Juzgada* juzgada,
                const JuiciosDelNodo* juicios, TListaDesplazar& lista);

// One candidate: 1 settled, 0 not here. Charged as an evaluation, judged
// before or not.
int ProbarCandidato(TNodos& nodos, TNodoBusqueda& nodo, int c, int profundidad, const Niveles& n,
                    const Juzgada* juzgada, const JuiciosDelNodo* juicios) {
    const TCondicionesGeneracion& cg = CondicionesGeneracion();
    TListaDesplazar lista;  // filled before it is read
    const int v = Desplazadas(nodo, c, profundidad, n, juzgada, juicios, lista);
    ++Presupuesto.usado;
    if (TrazaBusqueda* t = TrazaActual()) t->Evaluacion(nodo.Sesion, c, v);
    const bool combinaciones = cg.UsarCombinaciones == 1;
    if (v > DesplazarEnArbol || (v > 0 && profundidad == 0)) return 0;
    if (combinaciones && NumCombinaciones() >= cg.MaxCombiBusqueda) return 0;
    const bool raiz = profundidad == ProfundidadActual;
    if (v == 0) {
        if (!ColocarNodo(nodo, c)) return 0;
        if (!(combinaciones && raiz)) {
            if (TrazaBusqueda* t = TrazaActual()) t->Colocacion(nodo.Sesion, c);
            return 1;
        }
        AnotarCombinacion(nodos);
        QuitarAnillo(nodo.Sesion);
        return 0;
    }
    if (profundidad == 1 && !combinaciones) {
        const HojaSinSitio hoja(lista, v, nodo.Sesion, c);
        if (hoja.sinSitio()) {
            hoja.cobrar();
            return 0;
        }
    }
    if (!CrearHijos(nodos, nodo, lista)) return 0;
    int r = ColocarNodo(nodo, c) ? BusquedaRecursiva(*nodo.Hijos, profundidad - 1, n.ponderacion, n.alternancia,
                                                     n.contiguidad, n.preferencias)
                                 : 0;
    if (r == 1 && combinaciones && raiz) {
        AnotarCombinacion(nodos);
        r = 0;
    }
    if (r == 1) {
        if (TrazaBusqueda* t = TrazaActual()) t->Colocacion(nodo.Sesion, c);
        return 1;
    }
    DeshacerNodo(nodo);
    return 0;
}

// Every candidate position of a ring chooses its own rooms: an evaluation
// leaves the rooms it chose in the members, and before each candidate a
// member of an undetermined room is left without a chosen room again (the
// other members get back what they held when the node came to them), so
// that no position is judged with a room chosen for another; a node that
// finds no position leaves no room chosen either.
class AulasElegidas {
public:
    explicit AulasElegidas(int sesion) : base_(pila_.size()) {
        MiembrosReales(sesion, [&](TSesion& s, int x) { pila_.push_back({x, s.aulaElegida}); });
        fin_ = pila_.size();
    }
    ~AulasElegidas() { pila_.resize(base_); }
    AulasElegidas(const AulasElegidas&) = delete;
    AulasElegidas& operator=(const AulasElegidas&) = delete;
    void Devolver() const {
        auto& ses = M().Sesiones;
        for (std::size_t k = base_; k < fin_; ++k) {
            TSesion& s = ses[pila_[k].miembro];
            s.aulaElegida = s.aula == IdIndeterminado ? IdVacio : pila_[k].aula;
        }
    }

private:
    struct Guardada {
        int32_t miembro, aula;
    };
    // The real members and rooms of every node in progress, the deepest
    // last: no allocation per node, and no walk of the ring to give them back.
    static inline std::vector<Guardada> pila_;
    std::size_t base_, fin_ = 0;
};

// A candidate of the root that failed: abandoned when it used up its
// allowance, else searched through.
void AnotarRaizFallida(int c) {
    if (Presupuesto.agotado()) {
        Presupuesto.abandonada = true;
        return;
    }
    if (Presupuesto.recorridas) Presupuesto.recorridas->poner(c);
    if (Presupuesto.limpias && !Presupuesto.rechazoEnCandidato) Presupuesto.limpias->poner(c);
}

// The failures the candidate c of the root takes up and adds to: those of
// its day (in the branch of the day's first slot) or its own, in the pass.
void EntrarEnRamaDeRaiz(int c) {
    switch (Presupuesto.ambito) {
    case AmbitoFallos::Busqueda:
        return;
    case AmbitoFallos::Dia:
        return gFallos.RamaDeCandidato(c - c % MediasPorDia(), Presupuesto.pasada);
    case AmbitoFallos::Candidato:
        return gFallos.RamaDeCandidato(c, Presupuesto.pasada);
    }
}

// Above the last depth a node first judges all its candidates: a displaced
// ring takes the first free position of its list at once, wherever it stands
// in the list, and the others are tried in the order of the rings they
// displace, fewest first (the list's order among equals); the positions
// that can never be taken are dropped. A branch that moves fewer rings is
// both cheaper to search and likelier to settle. The root has searched the
// free positions at depth 0 already; its candidates searched through in an
// earlier search are passed over as below.
class JuiciosDelNodo {
public:
    // Answers whether the node was settled.
    bool juzgar(TNodoBusqueda& nodo, const Niveles& n, bool raiz, const AulasElegidas& aulas,
                const TListaCandidatos& candidatos, int num) {
        const bool guardar = EvaluacionSinElecciones(nodo.Sesion);
        TrazaBusqueda* const traza = TrazaActual();
        const TEjecucionGeneracion& e = Ejecucion();
        for (int k = 0; k < num && Seguir(e); ++k) {
            const int32_t c = candidatos[k];
            if (c == nodo.PosicionAnterior || (raiz && Presupuesto.recorridas && Presupuesto.recorridas->tiene(c)))
                continue;
            aulas.Devolver();
            if (base_ + static_cast<std::size_t>(num_) >= listas_.size()) listas_.resize(listas_.size() + 64);
            TListaDesplazar& lista = listas_[base_ + static_cast<std::size_t>(num_)];
            int v = EvaluarPosicion(nodo.Sesion, c, n.ponderacion, n.alternancia, n.contiguidad, n.preferencias, lista);
            if (!raiz) ++Presupuesto.usado;
            if (v >= 1 && v <= DesplazarEnArbol && AlgunaEnArbol(lista)) v = PosicionImposible;
            if (traza) traza->Evaluacion(nodo.Sesion, c, v);
            if (v == 0 && !raiz && ColocarNodo(nodo, c)) {
                if (traza) traza->Colocacion(nodo.Sesion, c);
                return true;
            }
            if (v <= DesplazarEnArbol) {
                juzgadas_[static_cast<std::size_t>(num_)] = {c, v, static_cast<int16_t>(guardar ? num_ : -1)};
                ++num_;
            }
        }
        fin_ = base_ + static_cast<std::size_t>(num_);
        std::stable_sort(juzgadas_.begin(), juzgadas_.begin() + num_,
                         [](const Juzgada& a, const Juzgada& b) { return a.desplazadas < b.desplazadas; });
        return false;
    }
    JuiciosDelNodo() = default;
    ~JuiciosDelNodo() { fin_ = base_; }
    JuiciosDelNodo(const JuiciosDelNodo&) = delete;
    JuiciosDelNodo& operator=(const JuiciosDelNodo&) = delete;
    int num() const { return num_; }
    const Juzgada& operator[](int k) const { return juzgadas_[static_cast<std::size_t>(k)]; }
    const TListaDesplazar& lista(int j) const { return listas_[base_ + static_cast<std::size_t>(j)]; }

private:
    std::array<Juzgada, NumMediasHoras> juzgadas_;
    int num_ = 0;
    // The lists of every node in progress on one stack, the deepest last, in
    // the order judged: a node's frame stays small, and nothing is allocated
    // once the stack has grown to the deepest search.
    static inline std::vector<TListaDesplazar> listas_;
    static inline std::size_t fin_ = 0;
    std::size_t base_ = fin_;
};

int Desplazadas(const TNodoBusqueda& nodo, int c, int profundidad, const Niveles& n, const Juzgada* juzgada,
                const JuiciosDelNodo* juicios, TListaDesplazar& lista) {
    if (juzgada && juzgada->lista >= 0) {
        lista = juicios->lista(juzgada->lista);
        return juzgada->desplazadas;
    }
    // At the last depth only a position that displaces nothing is taken.
    const int v = EvaluarPosicion(nodo.Sesion, c, n.ponderacion, n.alternancia, n.contiguidad, n.preferencias,
                                  lista, profundidad == 0);
    return v >= 1 && v <= DesplazarEnArbol && AlgunaEnArbol(lista) ? PosicionImposible : v;
}

// The node's candidates in order until one settles it. `vista`, at the last
// depth, judges positions at sight: one held there is refused unevaluated
// (it changes no room, so none is given back for it). With `juicios`, above
// it, they are judged first and tried in the order judged.
bool RecorrerCandidatos(TNodos& nodos, TNodoBusqueda& nodo, int profundidad, const Niveles& n,
                        const VistaPosiciones* vista, JuiciosDelNodo* juicios) {
    TListaCandidatos candidatos;
    int numCandidatos = OrdenarCandidatos(nodo.Sesion, candidatos);
    // The combinations method keeps the rooms of the evaluations it records.
    const bool devolver = CondicionesGeneracion().UsarCombinaciones != 1;
    const AulasElegidas aulas(nodo.Sesion);
    TrazaBusqueda* const traza = TrazaActual();
    const bool raiz = &nodos == RaizBusqueda;
    const TEjecucionGeneracion& e = Ejecucion();
    if (juicios) {
        if (juicios->juzgar(nodo, n, raiz, aulas, candidatos, numCandidatos)) return true;
        numCandidatos = juicios->num();
    }
    for (int k = 0; k < numCandidatos; ++k) {
        const Juzgada* juzgada = juicios ? &(*juicios)[k] : nullptr;
        const int32_t c = juzgada ? juzgada->posicion : candidatos[k];
        if (c == nodo.PosicionAnterior) continue;
        if (raiz && Presupuesto.recorridas && Presupuesto.recorridas->tiene(c)) continue;
        if (raiz) {
            Presupuesto.usado = 0;
            Presupuesto.rechazoEnCandidato = false;
            EntrarEnRamaDeRaiz(c);
        }
        if (!Seguir(e)) break;
        if (vista && vista->ocupada(c)) {
            ++Presupuesto.usado;
            if (traza) traza->Evaluacion(nodo.Sesion, c, PosicionImposible);
            continue;
        }
        if (devolver) aulas.Devolver();
        if (ProbarCandidato(nodos, nodo, c, profundidad, n, juzgada, juicios)) return true;
        if (raiz) AnotarRaizFallida(c);
    }
    if (devolver) aulas.Devolver();
    return false;
}

// The view and the judgements are built only where they are read: both are
// large. The combinations method records every branch in the list's order.
bool ProbarPosiciones(TNodos& nodos, TNodoBusqueda& nodo, int profundidad, const Niveles& n) {
    if (CondicionesGeneracion().UsarCombinaciones == 1)
        return RecorrerCandidatos(nodos, nodo, profundidad, n, nullptr, nullptr);
    if (profundidad != 0) {
        JuiciosDelNodo juicios;
        return RecorrerCandidatos(nodos, nodo, profundidad, n, nullptr, &juicios);
    }
    const VistaPosiciones vista(nodo.Sesion);
    return RecorrerCandidatos(nodos, nodo, profundidad, n, &vista, nullptr);
}

// A displaced ring above the last depth that failed twice in the branch of
// the root's candidate (as far as `Presupuesto.ambito` shares it) is refused
// at once, charged one evaluation. Nodes of the last depth judge their
// positions at sight, which costs little, and are always tried: refusing
// them as well lost places the search finds otherwise. The combinations
// method records every branch it finds and refuses nothing.
bool IntentarNodo(TNodos& nodos, TNodoBusqueda& nodo, int profundidad, const Niveles& n) {
    const bool recordar =
        profundidad >= 1 && &nodos != RaizBusqueda && CondicionesGeneracion().UsarCombinaciones != 1;
    if (recordar && gFallos.Rechazada(nodo.Sesion, profundidad)) {
        ++Presupuesto.usado;
        Presupuesto.rechazo = Presupuesto.rechazoEnCandidato = true;
        return false;
    }
    if (ProbarPosiciones(nodos, nodo, profundidad, n)) return true;
    // A node cut short by the budget or by a stop fails too, but notes
    // nothing: the branch may be taken up again, where that was no failure.
    if (recordar && Seguir(Ejecucion())) gFallos.Anotar(nodo.Sesion, profundidad);
    return false;
}

void Recorrer(const TNodos& nodos, void (*visitar)(const TNodoBusqueda&)) {
    for (const TNodoBusqueda& n : nodos) {
        if (n.Sesion < 0) continue;
        visitar(n);
        if (n.Hijos) Recorrer(*n.Hijos, visitar);
    }
}

}  // namespace

void GuardarEleccionesAnillo(int sesion) {
    MiembrosReales(sesion, [](TSesion& s, int x) {
        s.profElegidoGuardado = s.profElegido;
        s.aulaElegidaGuardada = s.aulaElegida;
        flagsGuardados[x] = s.flags;
    });
}

void RecuperarEleccionesAnillo(int sesion) {
    MiembrosReales(sesion, [](TSesion& s, int x) {
        s.profElegido = s.profElegidoGuardado;
        s.aulaElegida = s.aulaElegidaGuardada;
        s.flags = flagsGuardados[x];
        if (s.flags & ~BitsAnillo) gRetenidas.anotar(x);
    });
}

void RecuperarMarcasAnillo(int sesion) {
    MiembrosReales(sesion, [](TSesion& s, int x) { s.flags = flagsGuardados[x] & BitsAnillo; });
}

bool AnilloFijo(int sesion) {
    bool fija = false;
    MiembrosReales(sesion, [&](TSesion& s, int) { fija = fija || s.fija(); });
    return fija;
}

uint64_t NuevaPasadaDeFallos() { return gFallos.NuevaPasada(); }

int InicioAnillo(int sesion) {
    if (!SesionValida(sesion)) return -1;
    const TSesion& s = M().Sesiones[sesion];
    if (!s.colocada()) return -1;
    return s.hora - (s.desplazamiento + s.parte) * PasoMedias();
}

int BusquedaRecursiva(TNodos& nodos, int profundidad, int ponderacion, int alternancia, int contiguidad,
                      int preferencias) {
    EmpezarBusqueda(profundidad);
    const Niveles n{ponderacion, alternancia, contiguidad, preferencias};
    const bool raiz = &nodos == RaizBusqueda;
    if (raiz) {
        Contar(nodos, true);
        gFallos.NuevaRama();
        if (Presupuesto.pasada == 0) Presupuesto.pasada = gFallos.NuevaPasada();
    }
    std::array<bool, NodosPorNivel> satisfecho;
    satisfecho.fill(true);
    for (int j = 0; j < NodosPorNivel; ++j) {
        if (nodos[j].Sesion < 0) continue;
        satisfecho[j] = (j == 0 || satisfecho[j - 1]) && IntentarNodo(nodos, nodos[j], profundidad, n);
    }
    if (raiz) Contar(nodos, false);
    for (bool s : satisfecho)
        if (!s) return 0;
    return 1;
}

bool EstaEnArbol(const TNodos& nodos, int sesion) {
    // With the rings kept ready, a node of a closed ring holds the session
    // when their rings are one.
    const int anillo = AnilloListo(sesion);
    for (const TNodoBusqueda& n : nodos) {
        if (n.Sesion < 0) continue;
        const int deNodo = anillo >= 0 ? AnilloListo(n.Sesion) : -1;
        if (deNodo >= 0 ? deNodo == anillo : EstaEnAnillo(n.Sesion, sesion)) return true;
        if (n.Hijos && EstaEnArbol(*n.Hijos, sesion)) return true;
    }
    return false;
}

void RestaurarArbol(TNodos& nodos) {
    Recorrer(nodos, [](const TNodoBusqueda& n) {
        if (n.PosicionNueva >= 0) QuitarAnillo(n.Sesion);
    });
    Recorrer(nodos, [](const TNodoBusqueda& n) {
        if (n.PosicionAnterior < 0) return;
        RecuperarEleccionesAnillo(n.Sesion);
        PonerAnillo(n.Sesion, n.PosicionAnterior);
    });
}

void LiberarArbol(TNodos& nodos) {
    for (TNodoBusqueda& n : nodos)
        if (n.Hijos) SoltarHijos(n);
}

void RetenerAnillo(int sesion) {
    if (SesionValida(sesion)) gRetenidas.anotar(sesion);
    MiembrosReales(sesion, [](TSesion& s, int) { s.flags |= SesionRetenida; });
}

void SoltarRetenidas(bool todas) {
    if (todas) {
        for (int i = 0; i <= UltimaSesionValida(); ++i) M().Sesiones[i].flags &= BitsAnillo;
    } else {
        for (int32_t x : gRetenidas.lista) SoltarAnillo(x);
    }
    for (int32_t x : gRetenidas.lista) gRetenidas.listada[static_cast<std::size_t>(x)] = 0;
    gRetenidas.lista.clear();
}

void SoltarAnillo(int sesion) {
    MiembrosReales(sesion, [](TSesion& s, int) { s.flags &= BitsAnillo; });
}

void ListarCambiosArbol(const TNodos& nodos) {
    Recorrer(nodos, [](const TNodoBusqueda& n) { AnadirCambio(n.Sesion, n.PosicionNueva, n.PosicionAnterior); });
}

int AnotarCombinacion(const TNodos& nodos) {
    EmpezarCombinacion();
    ListarCambiosArbol(nodos);
    return AnotarCombinacionActual();
}

}  // namespace medranto

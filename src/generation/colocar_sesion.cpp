#include "generation/colocar_sesion.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "generation/busqueda.h"
#include "generation/combinaciones.h"
#include "generation/condiciones.h"
#include "generation/condiciones_sesion.h"
#include "generation/datos_listos.h"
#include "generation/estado_generacion.h"
#include "generation/expulsion.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/distribucion_conex.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

template <class Visitar>
void MiembrosReales(int sesion, Visitar&& visitar) {
    auto& ses = M().Sesiones;
    RecorrerAnillo(sesion, [&](int x) {
        if (EsSesionReal(ses[x])) visitar(ses[x]);
        return true;
    });
}

template <class Probar>
bool AlgunMiembro(int sesion, Probar&& probar) {
    bool hay = false;
    MiembrosReales(sesion, [&](const TSesion& s) { hay = hay || probar(s); });
    return hay;
}

// A person with no free half-slot whose map letter is below `letra`.
bool PersonaSinHueco(const TRecurso& r, char letra) {
    TCuadrante mapa = r.CUAD;
    MapaDeCondicion(mapa, r.PREF, false);
    const int usadas = MediasUsadas();
    for (int h = 0; h < usadas; ++h)
        if (r.rejilla.celda(0, h) == CeldaLibre && mapa[h] < letra) return false;
    return true;
}

bool AulaSinHueco(const TRecurso& a) {
    const int usadas = MediasUsadas();
    for (int h = 0; h < usadas; ++h) {
        int ocupadas = 0;
        for (int n = 0; n < a.rejilla.capas; ++n) ocupadas += Ocupante(a.rejilla.celda(n, h)) ? 1 : 0;
        if (ocupadas < CapacidadAula(a.CUAD, h, 1)) return false;
    }
    return true;
}

bool SinRecursos(const TSesion& s) { return s.grupo == IdVacio && s.prof == IdVacio && s.aula == IdVacio; }

bool ProfSinElegir(const TSesion& s) {
    return s.prof == IdIndeterminado && s.profElegido == IdVacio && !EsRecurso(s.profReasig);
}

void LimpiarElegidos(int sesion, bool profesores) {
    MiembrosReales(sesion, [&](TSesion& s) {
        s.aulaElegida = IdVacio;
        if (profesores) s.profElegido = IdVacio;
    });
}

// Every holding released; room cells marked below -1 back to free. Within
// a run the searches mark no room cell and list what they hold, so the
// whole table is gone through at the first search of a run only. The
// rings of a chain in progress, held unlisted, stay held.
void PrepararPaso() {
    static uint32_t runPreparado = 0;
    const uint32_t run = RunActual();
    const bool todo = (run == 0 || run != runPreparado) && !EnCadena();
    runPreparado = run;
    SoltarRetenidas(todo);
    if (!todo) return;
    TModelo& m = M();
    for (int a = 0; a < std::clamp(m.NumAulas, 0, MaxAulas); ++a) {
        TRejilla& r = m.Aulas[a].rejilla;
        for (int n = 0; n < r.capas; ++n)
            for (int h = 0; h < NumMediasHoras; ++h)
                if (r.celda(n, h) < CeldaLibre) r.celda(n, h) = CeldaLibre;
    }
}

struct NivelesPaso {
    int ponderacion = 0, alternancia = 0, contiguidad = 0, preferencias = 0;
};

void MostrarNiveles(const NivelesPaso& n) {
    auto& mostrados = Ejecucion().NivelesMostrados;
    mostrados[MostPonder] = static_cast<uint8_t>(n.ponderacion);
    mostrados[MostAlter] = static_cast<uint8_t>(n.alternancia);
    mostrados[MostContig] = static_cast<uint8_t>(n.contiguidad);
    mostrados[MostPrefer] = static_cast<uint8_t>(n.preferencias);
    mostrados[MostProhib] = CondicionesGeneracion().RespetarProhib;
}

// One search from the root at depth i, each candidate of the root allowed
// `presupuesto` evaluations (0: no limit), passing over the candidates in
// `recorridas` (when given) and adding those it searches through: -1 no
// memory, 0 failed, 1 placed.
int BuscarDesdeRaiz(int sesion, int posicion, int i, const NivelesPaso& n, int64_t presupuesto,
                    PosicionesCandidatas* recorridas, AmbitoFallos ambito = AmbitoFallos::Candidato,
                    uint64_t pasada = 0, PosicionesCandidatas* limpias = nullptr) {
    Ejecucion().TextoPotencia.Escribir(std::to_string(i + 1));
    PrepararPaso();
    std::unique_ptr<TNodos> raiz(new (std::nothrow) TNodos);
    if (!raiz) {
        AnfitrionActual().MemoriaInsuficiente("EN COLOCA 2");
        MarcarFallo();
        Ejecucion().PosicionBucle = PosicionAbandonada;
        return -1;
    }
    const int cabeza = BuscarCabezaDeAnillo(sesion);
    if (cabeza < 0) return 0;
    (*raiz)[0].Sesion = cabeza;
    (*raiz)[0].PosicionAnterior = posicion;
    RaizBusqueda = raiz.get();
    ProfundidadActual = i;
    Presupuesto = PresupuestoBusqueda{presupuesto};
    Presupuesto.recorridas = recorridas;
    Presupuesto.ambito = ambito;
    Presupuesto.pasada = pasada;
    Presupuesto.limpias = limpias;
    const int r = BusquedaRecursiva(*raiz, i, n.ponderacion, n.alternancia, n.contiguidad, n.preferencias);
    LiberarArbol(*raiz);
    RaizBusqueda = nullptr;
    Presupuesto.porCandidato = 0;
    return r;
}

// The depth loop. The depths are gone through with an allowance per candidate
// of the root; when some search was cut short, the depths not yet searched
// through are gone through again with a larger allowance (but in the quick
// pass, which leaves them to the next pass), until a search places the ring or
// every depth has been searched through. A pass searches again only the
// candidates of the root that were cut short: the ones searched through would
// fail as before.
// `rechazo` tells whether some search refused a displaced ring for its
// failures, or the quick pass was cut short. Unless the whole search shares
// them, a candidate of the root keeps the failures of its branch over the
// whole loop: a displaced ring that failed twice under it at one depth is
// refused under it at the next one at once, as a failed candidate cut short is
// taken up again with what it learnt. `limpias` holds, by depth, the
// candidates of the root that a pass searched through with no displaced ring
// refused under them: they cannot place the ring at that depth, whatever a
// later pass shares, and are passed over by the later passes of the same
// levels.
int RecorrerProfundidades(int sesion, int posicion, const NivelesPaso& n, AmbitoFallos ambito, bool& rechazo,
                          std::array<PosicionesCandidatas, MaxPotencia>& limpias) {
    const int potencia = std::min<int>(CondicionesGeneracion().Potencia, MaxPotencia);
    const uint64_t pasada = ambito == AmbitoFallos::Busqueda ? 0 : NuevaPasadaDeFallos();
    std::array<bool, MaxPotencia> hecha{};
    std::array<PosicionesCandidatas, MaxPotencia> recorridas = limpias;
    for (int64_t presupuesto = std::max<int64_t>(AjustePresupuesto.inicial, 0);;) {
        bool cortada = false;
        for (int i = 0; i < potencia; ++i) {
            if (hecha[i]) continue;
            MostrarNiveles(n);
            const int r =
                BuscarDesdeRaiz(sesion, posicion, i, n, presupuesto, &recorridas[i], ambito, pasada, &limpias[i]);
            if (r != 0) return r;
            if (GeneracionDetenida()) return 0;
            rechazo = rechazo || Presupuesto.rechazo;
            cortada = cortada || Presupuesto.abandonada;
            hecha[i] = !Presupuesto.abandonada;
        }
        if (!cortada || presupuesto == 0) return 0;
        // The quick pass takes no larger allowance: what it cut short the
        // day pass searches, with failures it shares less.
        if (ambito == AmbitoFallos::Busqueda) {
            rechazo = true;
            return 0;
        }
        presupuesto *= std::max<int64_t>(AjustePresupuesto.factor, 2);
        if (presupuesto >= AjustePresupuesto.sinLimite) presupuesto = 0;
    }
}

// The depths gone through three times at most, each pass sharing less of
// what fails. First quickly: a displaced ring refused for its failures under
// one candidate of the root stays refused under the others, which cuts most
// of the work of a depth that cannot place the ring (the same displaced
// rings fail under every candidate). A ring is refused there that some
// candidate might still have placed, so when that pass places nothing the
// depths are searched again with the candidates of one day sharing their
// failures (the rings in the way are those of that day), and last, with
// `porCandidato`, with each candidate of the root remembering only its own.
// A pass that refused no ring searched as much as the next one would.
int ProbarProfundidades(int sesion, int posicion, const NivelesPaso& n, bool porCandidato = true) {
    int r = 0;
    std::array<PosicionesCandidatas, MaxPotencia> limpias{};
    for (const AmbitoFallos ambito : {AmbitoFallos::Busqueda, AmbitoFallos::Dia, AmbitoFallos::Candidato}) {
        if (ambito == AmbitoFallos::Candidato && !porCandidato) break;
        bool rechazo = false;
        r = RecorrerProfundidades(sesion, posicion, n, ambito, rechazo, limpias);
        if (r != 0 || GeneracionDetenida() || !rechazo) break;
    }
    return r;
}

// The depth loop inside the minimum-sessions loop.
int ProbarNiveles(int sesion, int posicion, const NivelesPaso& n, bool porCandidato) {
    for (int minimo = CondicionesGeneracion().MinSesProf; minimo >= 0; --minimo) {
        NivelMinimoActual = minimo;
        const int r = ProbarProfundidades(sesion, posicion, n, porCandidato);
        if (r != 0 || GeneracionDetenida()) return r;
    }
    return 0;
}

// Placing modes outside the review passes do more for a ring that every
// depth failed to place, at the loosest levels: a ring that is placed never
// gets there, so it costs nothing to the rings that find room, and a failed
// move is not repeated. First a chain of displacements longer than the
// depth allows, which most such rings need: the pass in which each
// candidate of the root remembers only its own failures is left for after
// it. When the chain fails, the depths are gone through once more with all
// three passes: the search keeps the first place each displaced ring finds,
// so a new order of the candidates (the random draws have moved on) may
// still find room. A ring placed by a chain that fails gets only the first
// two passes: the chain's first ring comes back to the rest.
bool OtraVuelta() {
    const TEjecucionGeneracion& e = Ejecucion();
    return e.ModoPoner == 1 && e.PasadaRepaso == 0;
}

bool MismaLineaQue(int anillo, int32_t asignatura) {
    return AlgunMiembro(anillo, [&](const TSesion& s) { return s.asignatura == asignatura; });
}

bool ConFlexible(int anillo) {
    return AlgunMiembro(anillo, [](const TSesion& s) { return s.nconflex != IdVacio; });
}

bool EnAmbito(const TSesion& base, const TSesion& x) {
    if (!EsSesionReal(x)) return false;
    if (x.asignatura == base.asignatura) return true;
    const auto& asig = M().Asignaturas;
    const int16_t n = asig[base.asignatura].NCON;
    return n != IdVacio && asig[x.asignatura].NCON == n;
}

TAsigProf* LineaDelPlan(const TSesion& s) {
    TModelo& m = M();
    if (s.lineaPlan < 0 || s.lineaPlan >= std::min(m.NumAsigProf, MaxAsigProf)) return nullptr;
    return &m.AsigProfs[s.lineaPlan];
}

// Teacher T is free of the other members of the ring of x.
bool ProfesorAceptable(int x, int32_t t) {
    const auto& ses = M().Sesiones;
    const TSesion& s = ses[x];
    bool acepta = true;
    RecorrerAnillo(x, [&](int y) {
        if (y == x) return true;
        const TSesion& o = ses[y];
        if (EsRecurso(s.aula) && o.aula == s.aula) return false;
        if (o.prof == t || o.profReasig == t || o.profElegido == t) acepta = false;
        return acepta;
    });
    return acepta;
}

void DarProfesorALinea(int32_t asignatura, int32_t prof) {
    TModelo& m = M();
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (m.Sesiones[i].asignatura == asignatura) m.Sesiones[i].profElegido = prof;
}

void ElegirProfesorPlan(int x) {
    TSesion& s = M().Sesiones[x];
    TAsigProf* plan = LineaDelPlan(s);
    if (EsRecurso(s.prof) || (s.prof == IdIndeterminado && EsRecurso(s.profElegido)) || plan == nullptr) return;
    for (std::size_t k = 0; k < plan->profs.size(); ++k) {
        const int32_t t = plan->profs[k];
        if (!EsRecurso(t) || plan->asignados[k] >= plan->NGR[k] || !ProfesorAceptable(x, t)) continue;
        ++plan->asignados[k];
        DarProfesorALinea(s.asignatura, t);
        return;
    }
}

// Plan counters of the failing ring's chosen teachers given back.
void DevolverContadores(int anillo) {
    MiembrosReales(anillo, [](const TSesion& s) {
        TAsigProf* plan = LineaDelPlan(s);
        if (s.prof != IdIndeterminado || plan == nullptr) return;
        for (std::size_t k = 0; k < plan->profs.size(); ++k)
            if (plan->profs[k] == s.profElegido && plan->asignados[k] > 0) {
                --plan->asignados[k];
                return;
            }
    });
}

// The chosen teachers of a placed equivalent ring given to the line.
bool HeredarDeEquivalente(int sesion) {
    TModelo& m = M();
    for (int x = 0; x <= UltimaSesionValida(); ++x) {
        if (!m.Sesiones[x].colocada() || !AnillosEquivalentes(sesion, x)) continue;
        MiembrosReales(x, [&](const TSesion& s) {
            if (s.prof != IdIndeterminado || !EsRecurso(s.profElegido)) return;
            for (int i = 0; i <= UltimaSesionValida(); ++i) {
                TSesion& o = m.Sesiones[i];
                if (o.asignatura == s.asignatura && !o.colocada()) o.profElegido = s.profElegido;
            }
        });
        return true;
    }
    return false;
}

// Every ring an attempt placed is kept, however many, so that a failed
// exploring attempt takes all of them out again.
struct Intento {
    std::vector<int32_t> colocadas;
    int fallida = -1;  // ring that could not be placed; -1 when the attempt succeeded
};

// Places the ring and the rings below it that belong with it.
Intento ColocarSeguidas(int sesion) {
    Intento r;
    const int32_t asignatura = M().Sesiones[sesion].asignatura;
    int anillo = sesion;
    while (true) {
        if (!ElegirColocacion(anillo, -1)) {
            r.fallida = anillo;
            return r;
        }
        r.colocadas.push_back(anillo);
        const int siguiente = AnilloAnterior(anillo);
        const bool sigue = siguiente > 0 && !M().Sesiones[siguiente].colocada() &&
                           (ConFlexible(siguiente) ? AnillosEquivalentes(siguiente, sesion) != 0
                                                   : MismaLineaQue(siguiente, asignatura));
        if (!sigue) {
            Ejecucion().PosicionBucle = SiguienteTrasAnillo(siguiente);
            return r;
        }
        anillo = siguiente;
    }
}

int FallarColocacion(int anillo) {
    MarcarFallo();
    Ejecucion().PosicionBucle = anillo;
    ContarNoColocadas();
    return 0;
}

// Attempts by teacher-assignment variant; the last one keeps what it placed.
int ColocarConAsignacion(int sesion) {
    int variante = 0, mejorVariante = 0, mejorNum = 0;
    bool final = false;
    while (true) {
        if (!AsignarProfesIndeterminados(sesion, variante)) {
            if (final) return FallarColocacion(sesion);
            final = true;
            variante = mejorVariante;
            continue;
        }
        const Intento r = ColocarSeguidas(sesion);
        if (r.fallida < 0) {
            ContarNoColocadas();
            return 1;
        }
        if (final) return FallarColocacion(r.fallida);
        const int num = static_cast<int>(r.colocadas.size());
        if (num > mejorNum) {
            mejorNum = num;
            mejorVariante = variante;
        }
        DevolverContadores(r.fallida);
        for (int32_t anillo : r.colocadas) QuitarAnillo(anillo);
        ++variante;
    }
}

void SiNoFalla(int resultado) {
    if (!resultado) MarcarFallo();
}

int AplicarElegida(int respuesta, int num) {
    const Modo modo = Ejecucion().ModoGeneracion;
    const bool editada = modo == Modo::PonerEditada || modo == Modo::MoverEditada;
    if (respuesta == CambiosAlto) {
        // The stop holds from the answer on, not from when the interface
        // gets round to the button: the run ends at this session.
        Ejecucion().PararGeneracion = 1;
        MarcarFallo();
        AnfitrionActual().Parar();
        return 0;
    }
    if (!EsRespuestaPoner(respuesta) || CombinacionElegida(respuesta) >= num) {
        if (editada) AnfitrionActual().Salir();
        return 0;
    }
    AplicarCambios(CombinacionElegida(respuesta));
    if (editada) {
        AnfitrionActual().Salir();
        return 0;
    }
    Ejecucion().EstadoGeneracion.Cambiar(GenParada, GenFinBucle);
    return 1;
}

float ValoracionLista(int n) { return M().ListasCambios[n].estadisticas[EstValoracion]; }

void OrdenarCombinaciones(int num) {
    OrdenarShell(
        num,
        [](int a, int b) {
            const float va = ValoracionLista(a), vb = ValoracionLista(b);
            return va > vb ? 1 : (va < vb ? -1 : 0);
        },
        [](int a, int b) { std::swap(M().ListasCambios[a], M().ListasCambios[b]); });
}

}  // namespace

int RecursoSinHueco(int sesion, char letra) {
    const TModelo& m = M();
    return AlgunMiembro(sesion, [&](const TSesion& s) {
        const int32_t p = ProfEfectivo(s), g = GrupEfectivo(s), a = AulaEfectiva(s);
        return (p != IdVacio && PersonaSinHueco(m.Profes[p], letra)) ||
               (g != IdVacio && PersonaSinHueco(m.Grupos[g], letra)) || (a != IdVacio && AulaSinHueco(m.Aulas[a]));
    }) ? 1 : 0;
}

int ColocarConRelajacion(int sesion, int posicion) {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    const bool otraVuelta = OtraVuelta();
    NivelesPaso n;
    bool buscada = false;
    for (n.ponderacion = c.NivelIniPonder; n.ponderacion >= c.NivelFinPonder; --n.ponderacion)
        for (n.alternancia = c.NivelIniAlter; n.alternancia >= c.NivelFinAlter; --n.alternancia)
            for (n.contiguidad = c.NivelIniContig; n.contiguidad >= c.NivelFinContig; --n.contiguidad)
                for (n.preferencias = c.NivelIniPrefer; n.preferencias >= c.NivelFinPrefer; --n.preferencias) {
                    const int r = ProbarNiveles(sesion, posicion, n, !otraVuelta);
                    buscada = true;
                    if (r == 1) return 1;
                    if (r < 0) return 0;
                    if (GeneracionDetenida()) return Ejecucion().PosicionBucle == PosicionAbandonada ? 1 : 0;
                }
    if (buscada && otraVuelta) {
        const NivelesPaso sueltos{c.NivelFinPonder, c.NivelFinAlter, c.NivelFinContig, c.NivelFinPrefer};
        if (ColocarExpulsando(sesion, sueltos.ponderacion, sueltos.alternancia, sueltos.contiguidad,
                              sueltos.preferencias))
            return 1;
        if (!EnCadena() && !GeneracionDetenida()) {
            const int r = ProbarProfundidades(sesion, posicion, sueltos);
            if (r != 0) return r > 0 ? 1 : 0;
        }
    }
    return Ejecucion().PosicionBucle == PosicionAbandonada ? 1 : 0;
}

int ColocarConCombinaciones(int sesion, int posicion) {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    // Only what this search finds is offered: the combinations recorded for
    // the ring above in the same line, or for another teacher of the plan,
    // were applied or refused already, and name rings that have moved since.
    NumCombinaciones() = 0;
    RaizBusqueda = nullptr;
    c.NivelIniAlter = 0;
    c.NivelFinAlter = 0;
    NivelMinimoActual = 0;
    for (int i = 0; i < c.Potencia && !GeneracionDetenida(); ++i)
        if (BuscarDesdeRaiz(sesion, posicion, i, NivelesPaso{}, 0, nullptr) < 0) return 0;
    const int num = NumCombinaciones();
    if (num <= 0) return 0;
    OrdenarCombinaciones(num);
    if (c.MostrarCambios == 1) return AplicarElegida(AnfitrionActual().ElegirCambio(num), num);
    if (Ejecucion().ModoPoner == 1 || ValoracionLista(0) < M().listaEstadoActual().estadisticas[EstValoracion])
        AplicarCambios(0);
    return 1;
}

int ElegirColocacion(int sesion, int posicion) {
    return CondicionesGeneracion().UsarCombinaciones == 1 ? ColocarConCombinaciones(sesion, posicion)
                                                          : ColocarConRelajacion(sesion, posicion);
}

int ColocarSesion(int sesion, int posicion) {
    TEjecucionGeneracion& e = Ejecucion();
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    e.TextoAviso.Vaciar();
    if (!SesionValida(sesion)) return 0;
    LimpiarElegidos(sesion, e.ModoPoner == 1);
    const TSesion& s = M().Sesiones[sesion];
    const char letra = c.RespetarProhib == 1 && c.UsarCombinaciones == 0 ? 'x' : 'z';
    int resultado = 0;
    if (SinRecursos(s)) {
        e.EstadoGeneracion.Cambiar(GenEnMarcha, GenSaltar);
    } else if (RecursoSinHueco(sesion, letra)) {
        e.EstadoGeneracion.Cambiar(GenEnMarcha, GenParada);
    } else if (e.ModoPoner == 0) {
        SiNoFalla(resultado = ElegirColocacion(sesion, posicion));
    } else {
        GiroNivel.fill(0);
        if (!AlgunMiembro(sesion, ProfSinElegir)) {
            SiNoFalla(resultado = ElegirColocacion(sesion, posicion));
        } else if (HeredarDeEquivalente(sesion)) {
            SiNoFalla(resultado = ElegirColocacion(sesion, posicion));
        } else {
            return ColocarConAsignacion(sesion);
        }
    }
    ContarNoColocadas();
    return resultado;
}

int AsignarProfesIndeterminados(int sesion, int variante) {
    if (variante != 0) return 0;
    if (!SesionValida(sesion) || !EsSesionReal(M().Sesiones[sesion])) return 1;
    auto& ses = M().Sesiones;
    const TSesion base = ses[sesion];
    for (int x = 0; x <= UltimaSesionValida(); ++x) {
        TSesion& s = ses[x];
        if (!EnAmbito(base, s) || s.colocada()) continue;
        if (ConFlexible(x) && !AnillosEquivalentes(x, sesion)) continue;
        if (s.aula == IdIndeterminado) s.aulaElegida = IdVacio;
        if (s.prof == IdIndeterminado) s.profElegido = IdVacio;
    }
    for (int x = 0; x <= UltimaSesionValida(); ++x)
        if (EnAmbito(base, ses[x])) ElegirProfesorPlan(x);
    return 1;
}

int AnilloAnterior(int n) {
    if (n < 0) return n;
    const auto& ses = M().Sesiones;
    n = std::min(n, UltimaSesionValida());
    while (n > 0 && ses[n].siguiente < n && ses[n].siguiente >= 0) n = ses[n].siguiente;
    return n - 1;
}

int SiguienteTrasAnillo(int n) {
    if (n < 0) return n;
    const auto& ses = M().Sesiones;
    const int ultima = UltimaSesionValida();
    while (n < ultima && ses[n].siguiente == n - 1) ++n;
    return n + 1;
}

void ContarNoColocadas() {
    const TModelo& m = M();
    int n = 0;
    for (int i = 0; i <= UltimaSesionValida(); ++i) n += PorColocar(m.Sesiones[i]) ? 1 : 0;
    Ejecucion().NumSinColocar = n;
}

}  // namespace medranto

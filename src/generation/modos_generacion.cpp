#include "generation/modos_generacion.h"

#include <algorithm>
#include <string>

#include "generation/busqueda.h"
#include "generation/colocar_sesion.h"
#include "generation/combinaciones.h"
#include "generation/condiciones.h"
#include "generation/condiciones_sesion.h"
#include "generation/datos_listos.h"
#include "generation/evaluacion_posicion.h"
#include "generation/medidas_solucion.h"
#include "generation/puertos_motor.h"
#include "generation/sesion_motor.h"
#include "generation/tiempo_trabajo.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/guarda.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

enum class Toma { Todas, NoColocadas, AsigMarcadas, Desplazadas };

TSesion& Ses(int i) { return M().Sesiones[i]; }

// The first index at or below p that is not a deleted session (-1: none).
int SaltarBorradas(int p) {
    p = std::min(p, UltimaSesionValida());
    while (p >= 0 && Ses(p).asignatura == IdVacio) --p;
    return p;
}

// The statistics of the state before a placement: only the combinations
// method compares its proposals with them.
void EvaluarParaCombinaciones() {
    if (CondicionesGeneracion().UsarCombinaciones == 1) EvaluarSolucion();
}

bool EnRepaso() { return Ejecucion().PasadaRepaso != 0; }

bool Listada(int p) {
    const auto& lista = ListaDesplazadas();
    return std::find(lista.begin(), lista.begin() + DesplazadasLeidas, p) != lista.begin() + DesplazadasLeidas;
}

bool LineaMarcada(const TSesion& s) { return EsLinea(s.asignatura) && M().Asignaturas[s.asignatura].MARCA != 0; }

// The next position when p is not taken by the loop; -2 when it is taken.
constexpr int Tomada = -2;
int PasarDeLargo(Toma toma, int p) {
    const TSesion& s = Ses(p);
    if (toma == Toma::Desplazadas) return !Listada(p) || s.colocada() ? p - 1 : Tomada;
    if (toma == Toma::AsigMarcadas && !LineaMarcada(s)) return p - 1;
    const int enCurso = Ejecucion().SesionEnCurso;
    const bool equivalenteFallida = SesionValida(enCurso) && !Ses(enCurso).colocada() && AnillosEquivalentes(p, enCurso);
    return s.colocada() || equivalenteFallida || AnilloFijo(p) ? AnilloAnterior(p) : Tomada;
}

// The reaction to the run state after an attempt; false ends the loop.
bool Reaccionar(bool moviendo) {
    TEjecucionGeneracion& e = Ejecucion();
    switch (e.EstadoGeneracion.Leer()) {
        case GenParada:
            AvisarFallo(e.SesionEnCurso);
            e.PosicionBucle = AnilloAnterior(e.SesionEnCurso);
            if (e.PararGeneracion == 0 && CondicionesGeneracion().TiempoParada == 0) {
                SeguirEnMarcha();
                return true;
            }
            e.InicioSesion = Ahora();
            MarcarSesionTrabajo();
            return false;
        case GenFinBucle:
            e.PosicionBucle = AnilloAnterior(e.SesionEnCurso);
            return false;
        case GenSaltar:
            if (e.PosicionBucle > 0) {
                e.PosicionBucle = AnilloAnterior(e.PosicionBucle);
                if (moviendo) e.PosicionGuardada = e.PosicionBucle.load();
                SeguirEnMarcha();
                return true;
            }
            [[fallthrough]];
        default:
            e.PosicionBucle = AnilloAnterior(e.PosicionBucle);
            return true;
    }
}

// During a review pass: true to go on with the ring below, false when a
// stop (or the end of the run) ends the pass.
bool SeguirRepaso() {
    TEjecucionGeneracion& e = Ejecucion();
    if (e.FinPedido != 0) return false;
    if (e.PararGeneracion == 1) {
        e.PararGeneracion = 0;
        return false;
    }
    e.PosicionBucle = AnilloAnterior(e.PosicionGuardada);
    SeguirEnMarcha();
    return true;
}

// The placing loop; false when it returned before its end.
bool BuclePoner(Toma toma) {
    TEjecucionGeneracion& e = Ejecucion();
    e.ModoPoner = 1;
    SeguirEnMarcha();
    const bool repaso = EnRepaso() && (toma == Toma::NoColocadas || toma == Toma::AsigMarcadas);
    while (e.PosicionBucle >= 0) {
        const int p = SaltarBorradas(e.PosicionBucle);
        e.PosicionBucle = p;
        e.PosicionGuardada = p;
        if (p < 0) break;
        const int siguiente = PasarDeLargo(toma, p);
        if (siguiente != Tomada) {
            e.PosicionBucle = siguiente;
            continue;
        }
        TomarSesion(p);
        EvaluarParaCombinaciones();
        LimpiaCambios(0);
        ColocarSesion(p, -1);
        if (repaso) {
            if (!SeguirRepaso()) break;
            continue;
        }
        if (!Reaccionar(false)) return false;
    }
    return true;
}

// Obligatory cell under the span, or every condition met where it stands.
bool SeQuedaDondeEsta(int p) {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    const int pos = InicioAnillo(p);
    if (PreferenciasValidas(p, pos, c.NivelIniPrefer) == 2) return true;
    if (c.UsarCombinaciones != 0) return false;
    return PonderacionValida(p, pos, c.NivelIniPonder) && ComprobarAlternancia(p, pos, c.NivelFinAlter) >= c.NivelFinAlter &&
           ContiguidadValida(p, pos, NivelSinHuecos) && PreferenciasValidas(p, pos, c.NivelIniPrefer) &&
           MinimoSesionesProf(-1, p, pos, c.MinSesProf);
}

// The chosen teacher and room of every real member of a ring.
using Elegidos = std::vector<std::array<int32_t, 3>>;  // member, teacher, room

Elegidos EleccionesDe(int anillo) {
    Elegidos r;
    RecorrerReales(anillo, [&](int x) {
        r.push_back({x, Ses(x).profElegido, Ses(x).aulaElegida});
        return true;
    });
    return r;
}

void PonerElecciones(const Elegidos& elegidos) {
    for (const auto& [x, prof, aula] : elegidos) {
        Ses(x).profElegido = prof;
        Ses(x).aulaElegida = aula;
    }
}

// The ring the moving loop has taken out for the attempt in course, with
// the slot and the choices it had; none outside an attempt.
struct Apartado {
    int anillo = -1;
    int hora = -1;
    Elegidos elegidos;
};
Apartado apartado;

// Takes the ring of p out and tries to move it; back where it was when not
// placed elsewhere.
void MoverAnillo(int p) {
    const int vieja = InicioAnillo(p);
    GuardarEleccionesAnillo(p);
    EvaluarParaCombinaciones();
    LimpiaCambios(0);
    apartado = {p, vieja, EleccionesDe(p)};
    const AlSalir fuera([] { apartado = {}; });
    QuitarAnillo(p);
    ColocarSesion(p, vieja);
    if (!Ses(p).colocada()) {
        RecuperarEleccionesAnillo(p);
        PonerAnillo(p, vieja);
    } else {
        RecuperarMarcasAnillo(p);
    }
}

bool Movible(int p, bool marcadas) {
    const TSesion& s = Ses(p);
    if (!s.colocada() || AnilloFijo(p)) return false;
    return marcadas ? s.marcada() : !SeQuedaDondeEsta(p);
}

// The moving loop; false when it returned before its end.
bool BucleMover(bool marcadas) {
    TEjecucionGeneracion& e = Ejecucion();
    CondicionesGeneracion().TiempoParada = 0;
    e.ModoPoner = 0;
    SeguirEnMarcha();
    const bool repaso = !marcadas && EnRepaso();
    while (e.PosicionBucle >= 0) {
        const int p = SaltarBorradas(e.PosicionBucle);
        e.PosicionBucle = p;
        e.PosicionGuardada = p;
        if (p < 0) break;
        if (!Movible(p, marcadas)) {
            e.PosicionBucle = p - 1;
            continue;
        }
        TomarSesion(p);
        MoverAnillo(p);
        if (repaso) {
            if (!SeguirRepaso()) break;
            continue;
        }
        if (!Reaccionar(true)) return false;
    }
    return true;
}

// A single-session mode that cannot start: the message and a stop.
void DetenerConMensaje(const char* clave, const char* defecto) {
    AnfitrionGeneracion& a = AnfitrionActual();
    a.DetenerReloj();
    a.Mensaje(Traducir(clave, defecto), TituloAtencion.data(), MsgAviso);
    a.Parar();
}

void FinSesionUnica(int sesion) {
    if (Ejecucion().EstadoGeneracion != GenParada) {
        FinalizarGeneracion();
        return;
    }
    Ejecucion().PararGeneracion = 1;
    AvisarFallo(sesion);
}

int PrimeraSinColocarDeLinea(int32_t asignatura) {
    for (int i = 0; i <= UltimaSesionValida(); ++i)
        if (Ses(i).asignatura == asignatura && !Ses(i).colocada()) return i;
    return -1;
}

void BotonesRepaso() { FijarBotones(0, 1, 0, 0); }

using ListaAnillos = std::array<int32_t, TamListaDesplazadas>;

ListaAnillos ListaVacia() {
    ListaAnillos l;
    l.fill(-1);
    return l;
}

// Each entry x of the list replaced by `nueva(x, hechas)`, the entries
// before it already replaced; an entry without a new one is dropped.
template <class Nueva>
void Renumerar(ListaAnillos& lista, Nueva&& nueva) {
    std::size_t hechas = 0;
    for (const int32_t x : lista)
        if (const int n = x >= 0 ? nueva(x, hechas) : -1; n >= 0) lista[hechas++] = n;
    std::fill(lista.begin() + static_cast<std::ptrdiff_t>(hechas), lista.end(), -1);
}

// The line of a real member of the old ring of x (IdVacio: none).
int32_t LineaVieja(std::span<const TSesion> viejas, int32_t x) {
    for (std::size_t i = static_cast<std::size_t>(x), pasos = 0; i < viejas.size() && pasos < viejas.size(); ++pasos) {
        if (EsSesionReal(viejas[i])) return viejas[i].asignatura;
        i = static_cast<std::size_t>(viejas[i].siguiente);
        if (i == static_cast<std::size_t>(x)) break;
    }
    return IdVacio;
}

// The new session that stands for the listed old session x, which is
// unplaced: an unplaced session of a ring not listed before it, its match
// when that one is, else one of the old ring's line. An unplaced old
// session lends no place, so its match is not kept for it: a placed ring of
// the old table identical to it may take the same new ring, and the ring
// left unplaced is then another one of the same lines.
int DesplazadaRenumerada(std::span<const TSesion> viejas, const std::vector<int32_t>& nuevaDe, const ListaAnillos& lista,
                         int32_t x, std::size_t hechas) {
    const auto libre = [&](int i) {
        return SesionValida(i) && EsSesionReal(Ses(i)) && !Ses(i).colocada() &&
               std::none_of(lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(hechas),
                            [i](int32_t y) { return EstaEnAnillo(i, y) != 0; });
    };
    if (const int n = Emparejada(x, nuevaDe); libre(n)) return n;
    const int32_t linea = LineaVieja(viejas, x);
    for (int i = 0; linea != IdVacio && i <= UltimaSesionValida(); ++i)
        if (Ses(i).asignatura == linea && libre(i)) return i;
    return -1;
}

// The rings a manual move put in place are fixed while the run places the
// rings the move took out, and given back their own state when it stops or
// pauses: the search would otherwise take them out again to free the cells
// the displaced rings came from, and silently undo the user's move.
class PuestasFijas {
public:
    PuestasFijas() {
        for (const int32_t x : ListaPuestas())
            if (SesionValida(x) && Ses(x).colocada() && !AnilloFijo(x)) {
                Fijar(x, true);
                fijadas_.push_back(x);
            }
    }
    ~PuestasFijas() {
        for (const int32_t x : fijadas_) Fijar(x, false);
    }
    PuestasFijas(const PuestasFijas&) = delete;
    PuestasFijas& operator=(const PuestasFijas&) = delete;

private:
    std::vector<int32_t> fijadas_;
    static void Fijar(int anillo, bool fija) {
        RecorrerReales(anillo, [fija](int x) {
            Ses(x).flags = static_cast<uint8_t>(fija ? Ses(x).flags | SesionFija : Ses(x).flags & ~SesionFija);
            return true;
        });
    }
};

}  // namespace

void ConAnilloApartadoEnSuSitio(const std::function<void()>& hacer) {
    const Apartado a = apartado;
    if (!SesionValida(a.anillo) || Ses(a.anillo).colocada()) return hacer();
    const Elegidos ahora = EleccionesDe(a.anillo);
    PonerElecciones(a.elegidos);
    PonerAnillo(a.anillo, a.hora);
    const AlSalir devolver([&] {
        QuitarAnillo(a.anillo);
        PonerElecciones(ahora);
    });
    hacer();
}

std::array<int32_t, TamListaDesplazadas>& ListaDesplazadas() {
    static std::array<int32_t, TamListaDesplazadas> lista = ListaVacia();
    return lista;
}

std::array<int32_t, TamListaDesplazadas>& ListaPuestas() {
    static std::array<int32_t, TamListaDesplazadas> lista = ListaVacia();
    return lista;
}

int Emparejada(int32_t x, const std::vector<int32_t>& nuevaDe) {
    return static_cast<std::size_t>(x) < nuevaDe.size() ? nuevaDe[static_cast<std::size_t>(x)] : -1;
}

void RenumerarDesplazadas(std::span<const TSesion> viejas, const std::vector<int32_t>& nuevaDe) {
    ListaAnillos& fuera = ListaDesplazadas();
    Renumerar(fuera, [&](int32_t x, std::size_t hechas) { return DesplazadaRenumerada(viejas, nuevaDe, fuera, x, hechas); });
    Renumerar(ListaPuestas(), [&](int32_t x, std::size_t) { return Emparejada(x, nuevaDe); });
}

void PonerTodasBucle() {
    if (!BuclePoner(Toma::Todas)) return;
    RepasarSolucion();
    FinalizarGeneracion();
}

void PonerNoColocadasBucle() {
    if (BuclePoner(Toma::NoColocadas) && !EnRepaso()) FinalizarGeneracion();
}

void PonerAsigMarcadasBucle() {
    if (BuclePoner(Toma::AsigMarcadas) && !EnRepaso()) FinalizarGeneracion();
}

void PonerDesplazadasBucle() {
    if (ListaDesplazadas()[0] == -1) return;
    bool fin = false;
    {
        const PuestasFijas fijas;
        fin = BuclePoner(Toma::Desplazadas);
    }
    if (fin) FinalizarGeneracion();
}

void PonerEditadaBucle(int sesion) {
    TEjecucionGeneracion& e = Ejecucion();
    e.ModoPoner = 1;
    if (!SesionValida(sesion)) {
        DetenerConMensaje("SNoSesEdit", "No hay sesi\xF3n editada");
        return;
    }
    if (Ses(sesion).colocada()) sesion = PrimeraSinColocarDeLinea(Ses(sesion).asignatura);
    if (sesion < 0) {
        DetenerConMensaje("SSesEditColoc", "La sesi\xF3n editada ya est\xE1 colocada");
        return;
    }
    e.PosicionBucle = sesion;
    PublicarSesion(sesion);
    EvaluarParaCombinaciones();
    LimpiaCambios(0);
    ColocarSesion(sesion, -1);
    FinSesionUnica(sesion);
}

void MoverSesionBucle(int sesion) {
    TEjecucionGeneracion& e = Ejecucion();
    e.ModoPoner = 0;
    if (!SesionValida(sesion)) {
        DetenerConMensaje("SNoSesEdit", "No hay sesi\xF3n editada");
        return;
    }
    if (!Ses(sesion).colocada()) {
        DetenerConMensaje("SSesEditnoColoc", "La sesi\xF3n editada no est\xE1 colocada");
        return;
    }
    e.PosicionBucle = sesion;
    PublicarSesion(sesion);
    if (!AnilloFijo(sesion)) MoverAnillo(sesion);  // a fixed ring stays where it is
    FinSesionUnica(sesion);
}

void MoverNoCondicBucle() {
    if (BucleMover(false) && !EnRepaso() && Ejecucion().ModoGeneracion != Modo::Optimizar) FinalizarGeneracion();
}

void MoverMarcadasBucle() {
    if (BucleMover(true)) FinalizarGeneracion();
}

void OptimizarBucle() {
    TEjecucionGeneracion& e = Ejecucion();
    const int ciclos = CiclosOptimizar();
    for (int ciclo = e.CicloGuardado; ciclo <= ciclos; ++ciclo) {
        e.CicloActual = ciclo;
        e.PosicionBucle = M().UltimaSesion;
        MoverNoCondicBucle();
        if (e.EstadoGeneracion != GenEnMarcha) {
            e.CicloGuardado = ciclo;
            return;
        }
    }
    FinalizarGeneracion();
}

void RepasarSolucion() {
    TEjecucionGeneracion& e = Ejecucion();
    TCondicionesGeneracion& c = CondicionesGeneracion();
    for (uint8_t potencia = 1; potencia <= 3; ++potencia) {
        ConservarValor guardaPotencia(c.Potencia);
        BotonesRepaso();
        c.Potencia = potencia;
        e.PosicionBucle = M().UltimaSesion;
        e.PasadaRepaso = 1;
        // Each pass tries every unplaced ring again: the one that failed
        // last in the pass before is no ring that has just failed here.
        e.SesionEnCurso = -1;
        PonerNoColocadasBucle();
        e.PasadaRepaso = 0;
    }
    ConservarValor potencia(c.Potencia), ini(c.NivelIniContig), fin(c.NivelFinContig);
    ConservarValor combinaciones(c.UsarCombinaciones);
    ConservarValor modo(e.ModoGeneracion);
    c.Potencia = 1;
    c.NivelIniContig = 2;
    c.NivelFinContig = 1;
    BotonesRepaso();
    e.PosicionBucle = M().UltimaSesion;
    e.PasadaRepaso = 2;
    e.ModoGeneracion = Modo::MoverNoCondic;
    MoverNoCondicBucle();
    e.PasadaRepaso = 0;
}

void AvisarFallo(int sesion) {
    TEjecucionGeneracion& e = Ejecucion();
    if ((e.PararGeneracion == 0 && CondicionesGeneracion().TiempoParada == 0) || !SesionValida(sesion)) return;
    FijarBotones(1, 0, 0, 1);
    if (EnRepaso()) return;
    e.MomentoParada = Ahora() - e.InicioGeneracion.load();
    const Modo modo = e.ModoGeneracion;
    std::string texto = ModoMueve(modo) ? Traducir("SNoPuedoMover", "*\n* NO PUEDO MOVER *\n* ")
                                        : Traducir("SNoPuedoColoc", "*\n* NO PUEDO COLOCAR *\n* ");
    char descripcion[TamDescripcion];
    texto += " ";
    texto += DescribirSesion(sesion, descripcion);
    texto += " *\n*";
    if (modo == Modo::PonerEditada || modo == Modo::MoverActual || modo == Modo::MoverEditada)
        AnfitrionActual().MostrarAviso(texto);
    e.TextoAviso.Escribir(texto);
}

void FinalizarGeneracion() {
    TModelo& m = M();
    for (int i = 0; i <= UltimaSesionValida(); ++i) {
        TSesion& s = m.Sesiones[i];
        if (!EsLinea(s.asignatura) || s.colocada()) continue;
        if (s.prof == IdIndeterminado) s.profElegido = IdVacio;
        if (s.aula == IdIndeterminado) s.aulaElegida = IdVacio;
    }
    ContarNoColocadas();
    Ejecucion().MomentoParada = Reloj::duration::zero();
    m.HaySolucion = 1;
    m.SolucionModificada = 1;
    FijarBotones(0, 0, 0, 1);
    AnfitrionActual().Finalizar();
}

void EjecutarModo(Modo modo) {
    const DatosListos listos;
    TEjecucionGeneracion& e = Ejecucion();
    e.TotalSesiones = M().UltimaSesion + 1;
    const int actual = e.SesionActual, editada = e.SesionEditada;
    switch (modo) {
        case Modo::PonerTodas: PonerTodasBucle(); break;
        case Modo::PonerNoColocadas: PonerNoColocadasBucle(); break;
        case Modo::PonerAsigMarcadas: PonerAsigMarcadasBucle(); break;
        case Modo::PonerEditada: PonerEditadaBucle(editada); break;
        case Modo::PonerDesplazadas: PonerDesplazadasBucle(); break;
        case Modo::MoverNoCondic: MoverNoCondicBucle(); break;
        case Modo::MoverMarcadas: MoverMarcadasBucle(); break;
        case Modo::MoverActual: MoverSesionBucle(actual); break;
        case Modo::MoverEditada: MoverSesionBucle(editada); break;
        case Modo::Optimizar: OptimizarBucle(); break;
        case Modo::Ninguno: break;
    }
    // A hold lasts one search: none outlives the run, finished, stopped or
    // terminated, to be saved with the session.
    SoltarRetenidas(true);
}

}  // namespace medranto

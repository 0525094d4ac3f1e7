#include "editing/permutar.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "editing/analisis_colocacion.h"
#include "editing/busqueda_nombres.h"
#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"
#include "editing/seleccion_aula.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

EntradaPermutar& Entrada(int n) { return ListaPermutar[static_cast<std::size_t>(n)]; }

bool Colocado(int s) { return SesionValida(s) && Ses(BuscarCabezaDeAnillo(s)).colocada(); }

// A ring as it was before an operation took it out: its block start (-1
// unplaced) and its members' records.
struct AnilloGuardado {
    int sesion = -1;
    int inicio = -1;
    std::vector<std::pair<int, TSesion>> miembros;
};

// The rings one operation moves, each kept once as it was first met, so
// that a refusal puts every one of them back.
class Respaldo {
public:
    // Keeps the ring of s unless it is kept already; false when it was.
    bool Guardar(int s) {
        if (Guardado(s)) return false;
        AnilloGuardado g;
        g.sesion = s;
        g.inicio = Ses(s).colocada() ? InicioDeBloque(s, Ses(s).hora) : -1;
        RecorrerAnillo(s, [&](int x) {
            g.miembros.emplace_back(x, Ses(x));
            return true;
        });
        anillos_.push_back(std::move(g));
        return true;
    }
    bool Guardado(int s) const {
        return std::any_of(anillos_.begin(), anillos_.end(), [s](const AnilloGuardado& g) { return EstaEnAnillo(g.sesion, s); });
    }
    const AnilloGuardado& Anillo(int s) const {
        return *std::find_if(anillos_.begin(), anillos_.end(), [s](const AnilloGuardado& g) { return EstaEnAnillo(g.sesion, s); });
    }
    // Every kept ring out of the grids, its records back, then placed again.
    void Reponer() const {
        for (const AnilloGuardado& g : anillos_)
            if (Colocado(g.sesion)) QuitarAnilloContando(g.sesion);
        for (const AnilloGuardado& g : anillos_) {
            for (const auto& [x, antes] : g.miembros) {
                Ses(x) = antes;
                Ses(x).hora = SinColocar;
            }
            if (g.inicio >= 0) PonerAnilloContando(g.sesion, g.inicio);
            for (const auto& [x, antes] : g.miembros) Ses(x).flags = antes.flags;
        }
    }

private:
    std::vector<AnilloGuardado> anillos_;
};

// One ring to move: the session, where its block goes (-1: it stays
// unplaced) and the rings its analysis listed in the way.
struct Traslado {
    int sesion = -1;
    int destino = -1;
    TListaDesplazar desplazadas{};
};

// Every session's transient bits cleared, as before any analysis.
void LimpiarBitsTransitorios() {
    for (int i = 0; i <= UltimaSesionValida(); ++i) Ses(i).flags &= SesionFija | SesionMarcada;
}

// The analysis of one ring at its target with a fresh list of rings in the
// way; false on a refusal or a cancelled room choice.
bool Analizar(Traslado& t, TInformeCambios& informe, int& rechazo, int& aviso) {
    t.desplazadas.fill(-1);
    if (t.destino < 0) return true;
    FichaSesion().SesionFicha = t.sesion;
    FichaSesion().PosicionFicha = t.destino;
    AnalizaColocacion(informe, t.destino, rechazo, aviso, t.desplazadas);
    return rechazo == AnalisisPosible;
}

// Takes out the rings the analysis of t listed (those still placed), each
// kept first, and places t's ring at its target.
void Aplicar(const Traslado& t, Respaldo& respaldo) {
    for (int32_t d : t.desplazadas)
        if (d >= 0 && Colocado(d)) {
            respaldo.Guardar(d);
            QuitarAnilloContando(d);
        }
    if (t.destino >= 0) PonerAnilloContando(t.sesion, t.destino);
}

// The changes dialog after the analyses: 2 when refused, cancelled or
// declined, else its answer (0 when nothing needed asking).
int Respuesta(TInformeCambios& informe, int rechazo, int aviso) {
    if (rechazo == AnalisisCancelado) return PuertoCambiosManual::CambiosRechazados;
    if (rechazo != AnalisisPosible) {
        AnadeMensajeCambios(informe, Traducir("SImposibleCambios", "\xA1\xA1\xA1Imposible efectuar cambios!!!."));
        informe.Imposible = 1;
    }
    if (aviso == 0 && rechazo == AnalisisPosible) return 0;
    RecogerDesplazadas();
    const int r = MostrarCambiosManual(informe);
    return rechazo != AnalisisPosible ? PuertoCambiosManual::CambiosRechazados : r;
}

// Appends the sessions of the table, from the last down, that `entra`
// takes; a connection placed at one slot enters once, and a ring listed
// already not again.
template <class Entra>
void Recoger(std::vector<int>& lista, Entra&& entra) {
    for (int i = UltimaSesionValida(); i >= 0;) {
        if (!entra(i)) {
            --i;
            continue;
        }
        if (std::none_of(lista.begin(), lista.end(), [i](int x) { return EstaEnAnillo(x, i); })) lista.push_back(i);
        i = SaltarBloqueConexion(i);
    }
}

bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

// Every real resource of the kind that the session carries matches the
// pattern; a session with none stands as an empty abbreviation, which only
// a pattern for everything ("*") takes, so that the swap of one teacher's
// periods leaves the lessons without a teacher in the other groups alone.
bool Coincide(const Texto<11>& patron, TipoRecurso tipo, std::initializer_list<int32_t> ids) {
    bool alguno = false;
    for (int32_t id : ids) {
        if (!RecursoEnUso(tipo, id)) continue;
        alguno = true;
        if (!CompararComodin(patron.str(), M().recursos(tipo)[static_cast<std::size_t>(id)].ABREV.str(), false)) return false;
    }
    return alguno || CompararComodin(patron.str(), "", false);
}

// A placed session whose teachers, groups and rooms match the patterns.
bool Califica(const TSesion& q, const TDatosIntercambio& d) {
    return EsSesionReal(q) && q.colocada() && Coincide(d.TextoProfI, TipoRecurso::Prof, {q.profReasig, q.prof, q.profElegido}) &&
           Coincide(d.TextoGrupI, TipoRecurso::Grup, {q.grupoReasig, q.grupo}) &&
           Coincide(d.TextoAulaI, TipoRecurso::Aula, {q.aulaReasig, q.aula, q.aulaElegida});
}

struct Posicion {
    int dia, media;  // -1 every day; below 0 every period
    bool Contiene(int hora) const {
        const int d = hora / MediasPorDia(), h = hora % MediasPorDia();
        const bool enHora = h == media || h == media + 1;
        if (dia >= 0 && media >= 0) return d == dia && enHora;
        if (media >= 0) return enHora;
        return d == dia;
    }
    // The slot where a session at `hora` of the other position goes.
    int Destino(int hora) const {
        const int d = hora / MediasPorDia(), h = hora % MediasPorDia();
        return (dia >= 0 ? dia : d) * MediasPorDia() + (media >= 0 ? media : h);
    }
};

bool PosicionesValidas(const TDatosIntercambio& d) {
    const bool iguales = d.Dia1 == d.Dia2 && d.Hora1 == d.Hora2;
    const bool fuera = std::max(d.Dia1, d.Dia2) >= M().nDias || std::max(d.Hora1, d.Hora2) >= M().nHoras ||
                       std::min({d.Dia1, d.Dia2, d.Hora1, d.Hora2}) < -1;
    const bool mezcla = (d.Dia1 < 0) != (d.Dia2 < 0) || (d.Hora1 < 0) != (d.Hora2 < 0);
    return !iguales && !fuera && !mezcla;
}

// Whether the analysis of t listed another moving ring in its way (one
// placed at its target already): the moves would take each other out.
bool ChocaConOtro(const Traslado& t, const std::vector<Traslado>& traslados) {
    for (int32_t d : t.desplazadas)
        for (const Traslado& o : traslados)
            if (d >= 0 && &o != &t && EstaEnAnillo(d, o.sesion)) return true;
    return false;
}

// Analyses and places each ring in turn, so that every analysis sees the
// rings moved before it at their new cells and the dialog shows exactly
// what is carried out; a ring in the way of another moving one refuses
// the whole operation. Then asks, and keeps what was placed or puts
// everything back. What is kept is not recorded for undo: the steps
// recorded before are forgotten, for they name rings it may have moved.
int Mover(std::vector<Traslado>& traslados, Respaldo& respaldo) {
    TInformeCambios informe;
    int rechazo = 0, aviso = 0;
    for (Traslado& t : traslados) {
        if (!Analizar(t, informe, rechazo, aviso)) break;
        if (ChocaConOtro(t, traslados)) {
            rechazo = AnalisisImposible;
            break;
        }
        Aplicar(t, respaldo);
    }
    const int r = Respuesta(informe, rechazo, aviso);
    if (r == PuertoCambiosManual::CambiosRechazados) respaldo.Reponer();
    else VaciarRegistroDeshacer();
    return r;
}

void Error(const char* clave, const char* defecto) {
    MostrarMensaje(Traducir(clave, defecto).c_str(), TituloAtencion.data(), MsgError);
}

// The subject name, group and teacher of a line typed in the dialog; false
// after the message of an unknown name.
bool LeerLinea(const Texto<11>& asig, const Texto<11>& grup, const Texto<11>& prof, TNombresSesion& n) {
    TFichaSesion& f = FichaSesion();
    f.TextoAsig.asignar(asig);
    f.TextoGrup.asignar(grup);
    f.TextoProf.asignar(prof);
    f.TextoAula.limpiar();
    return LeerNombresSesion(n) == 0;
}

bool DeLinea(const TSesion& q, const TNombresSesion& n) {
    return Real(n.prof) && q.nomAsig == n.nomAsig && q.grupo == n.grupo && q.prof == n.prof;
}

}  // namespace

int EntradasPermutar() {
    int n = 0;
    while (n + 1 < NumEntradasPermutar && Entrada(n + 1).sesion >= 0) ++n;
    return n;
}

ResultadoMarca MarcarPermutar(int s, int hora) {
    if (!SesionValida(s)) return ResultadoMarca::SinSesion;
    if (const int i = NumeroPermutar(s); i > 0) {
        for (int k = i; k + 1 < NumEntradasPermutar; ++k) Entrada(k) = Entrada(k + 1);
        Entrada(NumEntradasPermutar - 1) = EntradaPermutar{};
        return ResultadoMarca::Quitada;
    }
    const int n = EntradasPermutar();
    if (n + 1 >= NumEntradasPermutar) return ResultadoMarca::Completa;
    Entrada(n + 1) = {s, hora};
    return ResultadoMarca::Anadida;
}

int Permutar() {
    M().SolucionModificada = 1;
    const int ultima = EntradasPermutar();
    for (int i = 1; i <= ultima; ++i)
        if (!SesionValida(Entrada(i).sesion)) VaciarListaPermutar();  // the session table was rebuilt since
    if (EntradasPermutar() < 2) {
        MostrarMensaje(Traducir("SNadaPermutar", "No hay sesiones que permutar: marque al menos dos con \"Marcar\".").c_str(),
                       TituloAtencion.data(), MsgAviso);
        return SinOperacion;
    }
    TomarSesionesAlEmpezar();
    LimpiarBitsTransitorios();
    Respaldo respaldo;
    std::vector<Traslado> traslados;
    for (int i = 1; i <= ultima; ++i) {
        respaldo.Guardar(Entrada(i).sesion);
        traslados.push_back({Entrada(i).sesion, Entrada(i == ultima ? 1 : i + 1).hora, {}});
    }
    for (const Traslado& t : traslados)
        if (Colocado(t.sesion)) QuitarAnilloContando(t.sesion);
    const int r = Mover(traslados, respaldo);
    if (r != PuertoCambiosManual::CambiosRechazados) VaciarListaPermutar();
    return r;
}

int IntercambiarDiasHoras(const TDatosIntercambio& d) {
    if (!PosicionesValidas(d)) return SinOperacion;
    const Posicion p1{d.Dia1, d.Hora1 < 0 ? -2 : 2 * d.Hora1}, p2{d.Dia2, d.Hora2 < 0 ? -2 : 2 * d.Hora2};
    // The first position's sessions go to the second, then the second's to the first.
    std::vector<int> sesiones;
    Recoger(sesiones, [&](int i) { return Califica(Ses(i), d) && p1.Contiene(Ses(i).hora) && !p2.Contiene(Ses(i).hora); });
    const std::size_t primeras = sesiones.size();
    Recoger(sesiones, [&](int i) { return Califica(Ses(i), d) && p2.Contiene(Ses(i).hora); });
    if (sesiones.empty()) return SinOperacion;
    std::vector<Traslado> traslados;
    for (std::size_t k = 0; k < sesiones.size(); ++k) {
        const int s = sesiones[k];
        traslados.push_back({s, InicioDeBloque(s, (k < primeras ? p2 : p1).Destino(Ses(s).hora)), {}});
    }
    TomarSesionesAlEmpezar();
    LimpiarBitsTransitorios();
    Respaldo respaldo;
    for (int s : sesiones) respaldo.Guardar(s);
    for (int s : sesiones) QuitarAnilloContando(s);
    return Mover(traslados, respaldo);
}

int IntercambiarProfesores(const TDatosIntercambio& d) {
    for (const Texto<11>* t : {&d.TextoAsig1, &d.TextoGrup1, &d.TextoProf1, &d.TextoAsig2, &d.TextoGrup2, &d.TextoProf2})
        if (t->vacio()) {
            Error("SDatosImcompl", "Datos incompletos");
            return SinOperacion;
        }
    TNombresSesion n1{}, n2{};
    if (d.TextoProf1 == d.TextoProf2) {
        Error("SMismoProf", "El profesor es el mismo.");
        return SinOperacion;
    }
    if (!LeerLinea(d.TextoAsig1, d.TextoGrup1, d.TextoProf1, n1) || !LeerLinea(d.TextoAsig2, d.TextoGrup2, d.TextoProf2, n2))
        return SinOperacion;
    if (n1.prof == n2.prof) {
        Error("SMismoProf", "El profesor es el mismo.");
        return SinOperacion;
    }
    std::vector<int> lista1, lista2;
    Recoger(lista1, [&](int i) { return DeLinea(Ses(i), n1); });
    Recoger(lista2, [&](int i) { return DeLinea(Ses(i), n2); });
    if (lista1.empty()) Error("SPrimAsig1", "La primera asignatura, no existe o no tiene profesor fijo");
    else if (lista2.empty()) Error("SPrimAsig2", "La segunda asignatura, no existe o no tiene profesor fijo");
    if (lista1.empty() || lista2.empty()) return SinOperacion;
    // A ring holding members of both lines moves once.
    std::vector<int> anillos = lista1;
    for (int s : lista2)
        if (std::none_of(lista1.begin(), lista1.end(), [s](int x) { return EstaEnAnillo(x, s); })) anillos.push_back(s);
    // Only the members of the two lines change teacher; partners keep theirs.
    struct Cambio {
        int sesion;
        int32_t prof;
        bool primera;
    };
    std::vector<Cambio> cambios;
    for (int s : anillos)
        RecorrerAnillo(s, [&](int x) {
            if (DeLinea(Ses(x), n1)) cambios.push_back({x, n2.prof, true});
            else if (DeLinea(Ses(x), n2)) cambios.push_back({x, n1.prof, false});
            return true;
        });
    TomarSesionesAlEmpezar();
    LimpiarBitsTransitorios();
    Respaldo respaldo;
    std::vector<Traslado> traslados;
    for (int s : anillos) {
        respaldo.Guardar(s);
        traslados.push_back({s, respaldo.Anillo(s).inicio, {}});
        if (Colocado(s)) QuitarAnilloContando(s);
    }
    for (const Cambio& c : cambios) Ses(c.sesion).prof = c.prof;
    const int r = Mover(traslados, respaldo);
    if (r == PuertoCambiosManual::CambiosRechazados) return r;
    for (const Cambio& c : cambios) {
        TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(Ses(c.sesion).asignatura)];
        a.PROF.asignar(c.primera ? d.TextoProf2 : d.TextoProf1);
        a.IdProf = c.prof;
    }
    M().SolucionModificada = 1;
    return r;
}

}  // namespace medranto

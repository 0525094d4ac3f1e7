/*
 * Keeps the one run record of the process, the table of modes, and the steps by which dialog and
 * worker change the state word. Requests from the dialog replace the word outright, while a time
 * limit or a failed placement changes it only from running, so a request already made is kept.
 * PararGeneracion and FinPedido back up a stop: they outlast the worker's return to running, and
 * SeguirEnMarcha reads them to put the stop back.
 */
#include "generation/estado_generacion.h"

#include <cstring>

#include "generation/medidas_solucion.h"
#include "generation/tiempo_trabajo.h"
#include "model/anillos.h"

namespace medranto {

namespace {

struct TDatosModo {
    Modo modo;
    const char* texto;
    bool empiezaSolo;
    bool cierraSolo;
};

// The two flags say whether the dialog starts the run and closes by itself. A mode without a row,
// such as Ninguno, yields an empty text and false for both.
constexpr std::array<TDatosModo, NumModos> DatosModos{{
    {Modo::PonerTodas, "PonerTodas", false, false},
    {Modo::PonerNoColocadas, "PonerNoColocadas", false, false},
    {Modo::PonerAsigMarcadas, "PonerAsigMarcadas", true, true},
    {Modo::PonerEditada, "PonerEditada", true, true},
    {Modo::PonerDesplazadas, "PonerDesplazadas", true, true},
    {Modo::MoverNoCondic, "MoverNoCondic", true, true},
    {Modo::MoverMarcadas, "MoverMarcadas", true, true},
    {Modo::MoverActual, "MoverActual", true, true},
    {Modo::MoverEditada, "MoverEditada", true, true},
    {Modo::Optimizar, "Optimizar", true, false},
}};

const TDatosModo* Datos(Modo modo) {
    for (const auto& d : DatosModos)
        if (d.modo == modo) return &d;
    return nullptr;
}

}  // namespace

const char* TextoModo(Modo modo) {
    const TDatosModo* d = Datos(modo);
    return d ? d->texto : "";
}

Modo ModoDeTexto(const char* texto) {
    if (texto == nullptr) return Modo::Ninguno;
    for (const auto& d : DatosModos)
        if (std::strcmp(d.texto, texto) == 0) return d.modo;
    return Modo::Ninguno;
}

// Goes by the text of the row, so renaming a mode there can change the answer.
bool ModoMueve(Modo modo) { return std::strstr(TextoModo(modo), "Mover") != nullptr; }

bool ModoEmpiezaSolo(Modo modo) {
    const TDatosModo* d = Datos(modo);
    return d && d->empiezaSolo;
}

bool ModoCierraSolo(Modo modo) {
    const TDatosModo* d = Datos(modo);
    return d && d->cierraSolo;
}

TEjecucionGeneracion& Ejecucion() {
    static TEjecucionGeneracion ejecucion;
    return ejecucion;
}

void FijarBotones(int generar, int parar, int sigSes, int salir) {
    TEjecucionGeneracion& e = Ejecucion();
    e.VerBGenerar = generar;
    e.VerBParar = parar;
    e.VerBSigSes = sigSes;
    e.VerBSalir = salir;
}

void PrepararLanzamiento(Modo modo) {
    TEjecucionGeneracion& e = Ejecucion();
    e.PrimerArranque = 1;
    // Cleared so that an end asked of the previous run does not stop this one at its first
    // SeguirEnMarcha.
    e.FinPedido = 0;
    e.ReiniciarCaches();
    e.ModoGeneracion = modo;
    e.SesionEnCurso = -1;
    M().PreguntarComprobaciones = modo == Modo::PonerTodas ? 1 : 0;
}

void PrepararDialogo() {
    TEjecucionGeneracion& e = Ejecucion();
    const TModelo& m = M();
    e.EstadoGeneracion.Poner(GenEnMarcha);
    e.PasadaRepaso = 0;
    // Turns the last index into a count: 119 gives 120.
    e.TotalSesiones = m.UltimaSesion + 1;
    e.PosicionBucle = m.UltimaSesion;
    e.PosicionGuardada = m.UltimaSesion;
    e.CicloGuardado = 1;
    TomarSesionesMarcadas();
}

void TomarSesionesMarcadas() {
    TEjecucionGeneracion& e = Ejecucion();
    e.SesionEditada = M().Edicion.SesionCopiada;
    e.SesionActual = M().Edicion.SesionMostrada;
}

void PedirParada() {
    TEjecucionGeneracion& e = Ejecucion();
    e.MomentoParada = Reloj::duration::zero();
    e.PararGeneracion = 1;
    FijarBotones(1, 0, 0, 1);
    e.EstadoGeneracion.Poner(GenParada);
}

void PedirSalto() {
    // PararGeneracion stays untouched, so after a mere skip SeguirEnMarcha lets the run continue.
    FijarBotones(0, 1, 1, 0);
    Ejecucion().EstadoGeneracion.Poner(GenSaltar);
}

void PedirSalida() {
    Ejecucion().SesionEditada = -1;
    Ejecucion().SesionActual = -1;
}

// The stop words are written before the state word, so a worker that has
// just put the state back to running still finds them (SeguirEnMarcha).
void PedirFin() {
    TEjecucionGeneracion& e = Ejecucion();
    e.FinPedido = 1;
    e.PararGeneracion = 1;
    e.EstadoGeneracion.Poner(GenParada);
}

void SaltarPorTiempo() { Ejecucion().EstadoGeneracion.Cambiar(GenEnMarcha, GenSaltar); }

void MarcarFallo() { Ejecucion().EstadoGeneracion.Cambiar(GenEnMarcha, GenParada); }

bool SeguirEnMarcha() {
    TEjecucionGeneracion& e = Ejecucion();
    // The write must come before the reads. A stop made earlier has already set its flags and is
    // seen below; one made later replaces the word itself. Checking first could lose a stop
    // arriving between the check and the write.
    e.EstadoGeneracion.Poner(GenEnMarcha);
    if (e.FinPedido == 0 && e.PararGeneracion == 0) return true;
    // Changes the word from running only, so a skip that arrived meanwhile is not turned into a
    // stop.
    e.EstadoGeneracion.Cambiar(GenEnMarcha, GenParada);
    return false;
}

void TomarSesion(int sesion) {
    TEjecucionGeneracion& e = Ejecucion();
    e.SesionEnCurso = sesion;
    e.InicioSesion = Ahora();
    MarcarSesionTrabajo();
    PublicarSesion(sesion);
}

void PublicarSesion(int sesion) {
    // Equal sizes let the longest description be published without being cut.
    static_assert(TamTextoSesion == TamDescripcion);
    char texto[TamDescripcion] = {};
    Ejecucion().TextoSesion.Escribir(SesionValida(sesion) ? DescribirSesion(sesion, texto) : "");
}

}  // namespace medranto

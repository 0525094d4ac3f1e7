// Run state of a generation run, shared by the interface thread (progress
// dialog, its timer, the run control) and the worker thread (mode loops and
// placement search).
//
// Every value that one thread writes while the other reads is an atomic
// word (`Atomico`), so each test of `PararGeneracion` is a fresh load; the
// texts are guarded by a lock and always terminated within their buffers.
// The state word `EstadoGeneracion` has no plain assignment: the interface
// replaces it with its requests, the worker changes it only by
// compare-and-exchange from the value it saw, so a request made meanwhile
// is never overwritten. During a run the interface reads nothing else than
// this record: the worker publishes here what the dialog shows.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "model/modelo.h"
#include "model/texto.h"

namespace medranto {

// A value read and written as one indivisible word. It converts to and from
// its plain type, so it reads like a plain field; copying a record of them
// copies the values.
template <typename T>
class Atomico {
public:
    constexpr Atomico(T v = T{}) : v_(v) {}
    Atomico(const Atomico& otro) : v_(otro.load()) {}
    Atomico& operator=(const Atomico& otro) {
        v_.store(otro.load());
        return *this;
    }
    Atomico& operator=(T v) {
        v_.store(v);
        return *this;
    }
    operator T() const { return load(); }
    T load() const { return v_.load(); }

private:
    static_assert(std::atomic<T>::is_always_lock_free);
    std::atomic<T> v_;
};

// A text written by one thread and read by the other. A reader gets a copy
// of the whole text as it stood; a write longer than the buffer is cut.
template <std::size_t N>
class TextoGuardado {
public:
    TextoGuardado() = default;
    TextoGuardado(const TextoGuardado& otro) : texto_(otro.copia()) {}
    TextoGuardado& operator=(const TextoGuardado& otro) {
        if (this != &otro) {
            Texto<N> t = otro.copia();
            std::lock_guard<std::mutex> g(m_);
            texto_ = t;
        }
        return *this;
    }
    void Escribir(const char* s) {
        std::lock_guard<std::mutex> g(m_);
        texto_.asignar(s);
    }
    void Escribir(const std::string& s) { Escribir(s.c_str()); }
    void Vaciar() { Escribir(""); }
    std::string Leer() const { return copia().str(); }
    bool Vacio() const {
        std::lock_guard<std::mutex> g(m_);
        return texto_.vacio();
    }

private:
    Texto<N> copia() const {
        std::lock_guard<std::mutex> g(m_);
        return texto_;
    }
    mutable std::mutex m_;
    Texto<N> texto_;
};

// The ten generation modes; `Ninguno` stands for a word outside the ten.
enum class Modo : uint8_t {
    Ninguno, PonerTodas, PonerNoColocadas, PonerAsigMarcadas, PonerEditada, PonerDesplazadas,
    MoverNoCondic, MoverMarcadas, MoverActual, MoverEditada, Optimizar
};
constexpr int NumModos = 10;

const char* TextoModo(Modo modo);           // "" for Ninguno
Modo ModoDeTexto(const char* texto);        // exact text; Ninguno otherwise
bool ModoMueve(Modo modo);                  // its name contains "Mover"
bool ModoEmpiezaSolo(Modo modo);            // starts when the progress dialog is first activated
bool ModoCierraSolo(Modo modo);             // the progress dialog closes itself at the end

// Values of `EstadoGeneracion`.
enum EstadoRun : int {
    GenEnMarcha = 0,    // running, or not yet started
    GenParada = 1,      // stopped, or the session could not be placed
    GenSaltar = 2,      // skip the current session
    GenFinBucle = 3     // end the mode loop at once
};

// The state word of a run.
class PalabraEstado {
public:
    PalabraEstado(EstadoRun v = GenEnMarcha) : v_(v) {}
    PalabraEstado(const PalabraEstado& otra) : v_(otra.Leer()) {}
    PalabraEstado& operator=(const PalabraEstado& otra) {
        v_.store(otra.Leer());
        return *this;
    }
    operator EstadoRun() const { return Leer(); }
    EstadoRun Leer() const { return v_.load(); }
    // Replaces the word whatever it held: a request of the interface, or a
    // reset made while no worker runs.
    void Poner(EstadoRun v) { v_.store(v); }
    // From `de` to `a` in one indivisible step; false, and the word left as
    // it is, when it held something else.
    bool Cambiar(EstadoRun de, EstadoRun a) { return v_.compare_exchange_strong(de, a); }

private:
    std::atomic<EstadoRun> v_;
};

// `PosicionBucle` when the search was abandoned.
constexpr int32_t PosicionAbandonada = -111;

constexpr std::size_t TamTextoPotencia = 4;  // 3 characters and the terminator
constexpr std::size_t TamTextoAviso = 400;   // 399 characters and the terminator
constexpr std::size_t TamTextoSesion = 60;   // a session's description line

// Entries of `NivelesMostrados`, in the order the dialog shows them.
enum NivelMostrado : int { MostPonder, MostAlter, MostContig, MostPrefer, MostProhib, NumNivelesMostrados };

using Reloj = std::chrono::steady_clock;
inline Reloj::time_point Ahora() { return Reloj::now(); }

struct TEjecucionGeneracion {
    Atomico<Modo> ModoGeneracion{Modo::Ninguno};
    PalabraEstado EstadoGeneracion{GenEnMarcha};
    Atomico<int32_t> PararGeneracion{0};
    Atomico<int32_t> FinPedido{0};  // the run is to end: every stop sticks
    Atomico<int32_t> PosicionBucle{0};
    Atomico<int32_t> PosicionGuardada{0};
    Atomico<int32_t> SesionEnCurso{-1};
    Atomico<int32_t> SesionEditada{-1};
    Atomico<int32_t> SesionActual{-1};
    Atomico<Reloj::time_point> InicioGeneracion{};
    Atomico<Reloj::time_point> InicioSesion{};
    Atomico<Reloj::duration> MomentoParada{Reloj::duration::zero()};  // zero: none
    Atomico<int32_t> PrimerArranque{0};
    Atomico<uint8_t> ModoPoner{0};
    Atomico<int32_t> Regenerando{0};
    Atomico<int32_t> PasadaRepaso{0};
    Atomico<int32_t> NumSinColocar{0};
    Atomico<int32_t> CicloActual{0};
    Atomico<int32_t> CicloGuardado{1};
    Atomico<int32_t> TotalSesiones{0};       // entries of the session table
    Atomico<int32_t> CombinacionesEncontradas{0};
    TextoGuardado<TamTextoSesion> TextoSesion;  // the session in hand, as its description line
    TextoGuardado<TamTextoPotencia> TextoPotencia;
    std::array<Atomico<uint8_t>, NumNivelesMostrados> NivelesMostrados{};
    TextoGuardado<TamTextoAviso> TextoAviso;
    Atomico<int32_t> VerBGenerar{0};
    Atomico<int32_t> VerBParar{0};
    Atomico<int32_t> VerBSigSes{0};
    Atomico<int32_t> VerBSalir{0};
    // Per-teacher caches of the minimum-sessions test, -1 = not computed.
    // Written by the worker only, between two launches.
    std::array<int32_t, MaxProfes> CargaProfGen;
    std::array<int32_t, MaxProfes> DiasCortosProf;

    TEjecucionGeneracion() { ReiniciarCaches(); }
    void ReiniciarCaches() {
        CargaProfGen.fill(-1);
        DiasCortosProf.fill(-1);
    }
};

// The one run state of the process.
TEjecucionGeneracion& Ejecucion();

// The run was asked to stop, skip its session or end its loop.
inline bool GeneracionDetenida() { return Ejecucion().EstadoGeneracion != GenEnMarcha; }

// Wanted visibility of "&Generar", "&Parar", "S&altar Sesión" and "&Salir".
void FijarBotones(int generar, int parar, int sigSes, int salir);

// Launch of a run: first start pending, no session in hand, caches reset,
// the mode stored; the pre-generation warnings are offered for "PonerTodas".
void PrepararLanzamiento(Modo modo);

// Creation of the progress dialog: running state, no review pass, the loop
// at the last session, first cycle, and the sessions of the single-session
// modes taken from the solution view's marks.
void PrepararDialogo();
// The sessions of the single-session modes taken from the solution view's
// marks, as they stand: again once the session table has been rebuilt,
// whose indices may no longer be those of the table the marks were set in.
void TomarSesionesMarcadas();

// What the dialog's buttons ask of the run.
void PedirParada();  // "&Parar"
void PedirSalto();   // "S&altar Sesión"
void PedirSalida();  // "&Salir"
// The end of the run, when its dialog closes: a stop that nothing resumes
// until the next launch, so the search unwinds and the loops return.
void PedirFin();
// The session time limit passed: a skip, unless the run is no longer
// running (a stop asked meanwhile stays a stop).
void SaltarPorTiempo();

// The worker's side. A placement that did not succeed: running becomes
// stopped, but a skip or a stop asked meanwhile stays as asked.
void MarcarFallo();
// Back to running once the outcome of an attempt was taken; a stop or the
// end asked meanwhile is put back. False when the run is left stopped.
bool SeguirEnMarcha();
// Publishes the session taken: its index, its start time and its text.
void TomarSesion(int sesion);
// Publishes the description line of the session at `sesion` (empty when
// it is outside the table).
void PublicarSesion(int sesion);

}  // namespace medranto

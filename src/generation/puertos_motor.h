// The generation engine's only ways out: a random source, a sink for the
// incidence rows, the run host (everything the worker hands to the
// interface thread) and an optional trace of the search.
//
// Each port has the shape of `Puerto` (model/puerto.h). The defaults need
// nothing outside the engine: the model's random generator, an in-memory
// incidence list, a host that shows nothing, stops nothing and answers the
// changes dialog with "&No poner", and no trace. Every port is called on the
// worker thread.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "model/puerto.h"

namespace medranto {

// ---- Random source -------------------------------------------------------

class PuertoAzar {
public:
    virtual ~PuertoAzar() = default;
    // A number in 0 .. n - 1; 0 when n <= 0.
    virtual int Numero(int n) = 0;
};

// The model's generator (seeded by IniciarAzar or SembrarAzar).
class AzarModelo : public PuertoAzar {
public:
    int Numero(int n) override;
};

template <>
struct PuertoNulo<PuertoAzar> {
    using Tipo = AzarModelo;
};
inline int AzarMotor(int n) { return Puerto<PuertoAzar>::Actual().Numero(n); }

// ---- Incidences (rows NASIG, TEXTO of table Inciden) ----------------------

// Texts are 8-bit (Windows-1252) like every text of the model.
class PuertoIncidencias {
public:
    virtual ~PuertoIncidencias() = default;
    virtual bool Existe(int32_t nasig) = 0;
    virtual void Agregar(int32_t nasig, const std::string& texto) = 0;
    virtual void Vaciar() = 0;  // at the launch of a run
};

// The rows kept in memory, ordered by NASIG.
class IncidenciasEnMemoria : public PuertoIncidencias {
public:
    bool Existe(int32_t nasig) override;
    void Agregar(int32_t nasig, const std::string& texto) override;
    void Vaciar() override;
    std::map<int32_t, std::string> Filas() const;

private:
    mutable std::mutex m_;
    std::map<int32_t, std::string> filas_;
};

template <>
struct PuertoNulo<PuertoIncidencias> {
    using Tipo = IncidenciasEnMemoria;
};

// Writes the row of a subject line unless it already has one (at most one
// row per subject line and run). True when the row was written.
bool AnotarIncidencia(int32_t nasig, const std::string& texto);

// ---- Run host ------------------------------------------------------------

// Answers of the changes dialog: "&No poner" (or the window closed),
// "&Alto", or "&Poner" as the negated number of the chosen combination.
enum RespuestaCambios : int { CambiosNoPoner = 2, CambiosAlto = 3 };
constexpr int RespuestaPoner(int combinacion) { return -combinacion; }
constexpr bool EsRespuestaPoner(int respuesta) { return respuesta <= 0; }
constexpr int CombinacionElegida(int respuesta) { return -respuesta; }

// What the worker asks of the interface thread, carried out there in the
// order asked. Only ElegirCambio waits for the interface thread.
class AnfitrionGeneracion {
public:
    virtual ~AnfitrionGeneracion() = default;
    // A message box (texts 8-bit, flags as MostrarMensaje takes them).
    virtual void Mensaje(const std::string& texto, const std::string& titulo, int flags) = 0;
    // Stop the run as "&Parar" does.
    virtual void Parar() = 0;
    // Close the progress dialog as "&Salir" does.
    virtual void Salir() = 0;
    // Stop the progress dialog's timer (no more elapsed times, skips or restarts).
    virtual void DetenerReloj() = 0;
    // Show a failure text at once in the progress dialog and leave only "&Salir".
    virtual void MostrarAviso(const std::string& texto) = 0;
    // The interface steps of the end of a run (labels, backup copy, buttons,
    // closing in the modes that close by themselves).
    virtual void Finalizar() = 0;
    // Shows the changes dialog over the `num` recorded combinations, with
    // the progress dialog hidden, and returns the user's answer.
    virtual int ElegirCambio(int num) = 0;
    // "MEMORIA INSUFICIENTE " followed by `donde` (for instance "EN COLOCA 2").
    virtual void MemoriaInsuficiente(const std::string& donde) = 0;
};

// Does nothing; the changes dialog answers "&No poner".
class AnfitrionNulo : public AnfitrionGeneracion {
public:
    void Mensaje(const std::string&, const std::string&, int) override {}
    void Parar() override {}
    void Salir() override {}
    void DetenerReloj() override {}
    void MostrarAviso(const std::string&) override {}
    void Finalizar() override {}
    int ElegirCambio(int) override { return CambiosNoPoner; }
    void MemoriaInsuficiente(const std::string&) override {}
};

template <>
struct PuertoNulo<AnfitrionGeneracion> {
    using Tipo = AnfitrionNulo;
};
inline AnfitrionGeneracion& AnfitrionActual() { return Puerto<AnfitrionGeneracion>::Actual(); }

// ---- Search trace ----------------------------------------------------------

// Optional observer of the search, for tests and benchmarks. The search
// calls it only when one is installed.
class TrazaBusqueda {
public:
    virtual ~TrazaBusqueda() = default;
    // Each call of the recursive search, with its depth argument.
    virtual void Busqueda(int profundidad) = 0;
    // Each candidate evaluated: the session, the slot and the result
    // (rings to displace, or 21 when impossible).
    virtual void Evaluacion(int sesion, int posicion, int resultado) = 0;
    // Each ring the search leaves placed and held at a slot.
    virtual void Colocacion(int sesion, int posicion) = 0;
};

class TrazaNula : public TrazaBusqueda {
public:
    void Busqueda(int) override {}
    void Evaluacion(int, int, int) override {}
    void Colocacion(int, int) override {}
};

template <>
struct PuertoNulo<TrazaBusqueda> {
    using Tipo = TrazaNula;
};
// The installed trace, nullptr when none: the search skips its calls then.
inline TrazaBusqueda* TrazaActual() { return Puerto<TrazaBusqueda>::SiInstalado(); }

}  // namespace medranto

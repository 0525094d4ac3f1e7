// The generation engine's only ways out: a random source, a sink for the
// incidence rows, the run host (everything the worker hands to the
// interface thread) and an optional trace of the search.
//
// Each port is installed once per process (or per test); installing nullptr
// puts the default back. The defaults need nothing outside the engine: the
// model's random generator, an in-memory incidence list, and a host that
// shows nothing, stops nothing and answers the changes dialog with
// "&No poner". Every port is called on the worker thread.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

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

// For tests: answers from a queue (each taken modulo n), 0 once it is empty.
class AzarGuion : public PuertoAzar {
public:
    std::deque<int> valores;
    int Numero(int n) override;
};

void InstalarPuertoAzar(PuertoAzar* puerto);
PuertoAzar& PuertoAzarActual();
inline int AzarMotor(int n) { return PuertoAzarActual().Numero(n); }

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

void InstalarPuertoIncidencias(PuertoIncidencias* puerto);
PuertoIncidencias& PuertoIncidenciasActual();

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

// For tests: records every request in order, answers the changes dialog
// from a queue ("&No poner" once it is empty), and applies to the run state
// what "&Parar" and "&Salir" would (PedirParada, PedirSalida).
class AnfitrionGuion : public AnfitrionGeneracion {
public:
    enum class Pedido { Mensaje, Parar, Salir, DetenerReloj, MostrarAviso, Finalizar, ElegirCambio, Memoria };
    struct Registro {
        Pedido pedido;
        std::string texto;  // message or failure text, the place of a memory fault
        std::string titulo;
        int valor;          // message flags, or the number of combinations offered
    };
    std::deque<int> respuestasCambio;

    void Mensaje(const std::string& texto, const std::string& titulo, int flags) override;
    void Parar() override;
    void Salir() override;
    void DetenerReloj() override;
    void MostrarAviso(const std::string& texto) override;
    void Finalizar() override;
    int ElegirCambio(int num) override;
    void MemoriaInsuficiente(const std::string& donde) override;

    std::vector<Registro> Registros() const;
    int Contar(Pedido pedido) const;

private:
    void Anotar(Registro r);
    mutable std::mutex m_;
    std::vector<Registro> registros_;
};

void InstalarAnfitrion(AnfitrionGeneracion* anfitrion);
AnfitrionGeneracion& AnfitrionActual();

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

// Counts the calls (benchmarks, tests).
class TrazaContadora : public TrazaBusqueda {
public:
    int64_t busquedas = 0, evaluaciones = 0, colocaciones = 0;
    void Busqueda(int) override { ++busquedas; }
    void Evaluacion(int, int, int) override { ++evaluaciones; }
    void Colocacion(int, int) override { ++colocaciones; }
};

void InstalarTraza(TrazaBusqueda* traza);
TrazaBusqueda* TrazaActual();  // nullptr when none is installed

}  // namespace medranto

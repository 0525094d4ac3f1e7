// Test doubles of the ports (model/puerto.h): scripted answers and records
// of what the engine and storage asked for.
#pragma once

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "editing/seleccion_aula.h"
#include "generation/estado_generacion.h"
#include "generation/puerto_regeneracion.h"
#include "generation/puertos_motor.h"
#include "model/destino_errores.h"
#include "model/mensajes.h"
#include "model/puerto_deshacer.h"

namespace medranto {

// Answers from a queue (each taken modulo n), 0 once it is empty.
class AzarGuion : public PuertoAzar {
public:
    std::deque<int> valores;
    int Numero(int n) override {
        if (n <= 0 || valores.empty()) return 0;
        const int v = valores.front();
        valores.pop_front();
        return ((v % n) + n) % n;
    }
};

// Records every box and answers from a queue (first button when the queue
// is empty).
class PuertoMensajesGuion : public PuertoMensajes {
public:
    struct Mostrado {
        std::string texto, titulo;
        int flags;
    };
    std::deque<int> respuestas;
    std::vector<Mostrado> mostrados;
    int Mostrar(const char* texto, const char* titulo, int flags) override {
        mostrados.push_back({texto ? texto : "", titulo ? titulo : "", flags});
        if (respuestas.empty()) return PrimerBoton(flags);
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

// The texts of the messages shown, in order.
inline std::vector<std::string> Textos(const PuertoMensajesGuion& guion) {
    std::vector<std::string> textos;
    for (const auto& m : guion.mostrados) textos.push_back(m.texto);
    return textos;
}

// Keeps the fault rows in order.
class DestinoErroresMemoria : public DestinoErrores {
public:
    struct Fila {
        std::string tabla;
        int linea;
        int item;
        std::string texto;
    };
    std::vector<Fila> filas;
    void Anotar(const char* tabla, int linea, int item, const char* texto) override {
        filas.push_back({tabla, linea, item, texto});
    }
};

// Keeps what the regeneration reported.
class RegeneracionEnMemoria : public PuertoRegeneracion {
public:
    char letra = 'X';
    bool reorganizacion = false;
    int tablasAlDia = 0;
    std::vector<std::vector<std::string>> listas;  // one entry per window shown

    char LetraVersion() override { return letra; }
    void FijarLetraVersion(char l) override { letra = l; }
    bool ReorganizacionAutomatica() override { return reorganizacion; }
    void TablaAlDia() override { ++tablasAlDia; }
    void MostrarQuitadas(const std::vector<std::string>& lineas) override { listas.push_back(lineas); }
};

// Counts the times the undo and redo buttons were disabled.
class DeshacerContado : public PuertoDeshacer {
public:
    int desactivado = 0;
    void Desactivar() override { ++desactivado; }
};

// Keeps every room question and answers from a queue; once it is empty, as
// the program without windows does.
class SeleccionAulaGuion : public PuertoSeleccionAula {
public:
    std::deque<TRespuestaAula> respuestas;
    std::vector<TPreguntaAula> preguntas;
    TRespuestaAula Preguntar(const TPreguntaAula& pregunta) override {
        preguntas.push_back(pregunta);
        if (respuestas.empty()) return RespuestaPorDefecto(pregunta);
        const TRespuestaAula r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

// Counts the calls of the search (benchmarks, tests).
class TrazaContadora : public TrazaBusqueda {
public:
    int64_t busquedas = 0, evaluaciones = 0, colocaciones = 0;
    void Busqueda(int) override { ++busquedas; }
    void Evaluacion(int, int, int) override { ++evaluaciones; }
    void Colocacion(int, int) override { ++colocaciones; }
};

// Records every request of the worker in order, answers the changes dialog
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
    // As the program's host does, "&Parar" reaches the run state only once
    // the interface carries it out (never, here).
    bool pararDiferido = false;

    void Mensaje(const std::string& texto, const std::string& titulo, int flags) override {
        Anotar({Pedido::Mensaje, texto, titulo, flags});
    }
    void Parar() override {
        Anotar({Pedido::Parar, "", "", 0});
        if (!pararDiferido) PedirParada();
    }
    void Salir() override {
        Anotar({Pedido::Salir, "", "", 0});
        PedirSalida();
    }
    void DetenerReloj() override { Anotar({Pedido::DetenerReloj, "", "", 0}); }
    void MostrarAviso(const std::string& texto) override { Anotar({Pedido::MostrarAviso, texto, "", 0}); }
    void Finalizar() override { Anotar({Pedido::Finalizar, "", "", 0}); }
    int ElegirCambio(int num) override {
        Anotar({Pedido::ElegirCambio, "", "", num});
        std::lock_guard<std::mutex> g(m_);
        if (respuestasCambio.empty()) return CambiosNoPoner;
        const int r = respuestasCambio.front();
        respuestasCambio.pop_front();
        return r;
    }
    void MemoriaInsuficiente(const std::string& donde) override {
        Anotar({Pedido::Memoria, "MEMORIA INSUFICIENTE " + donde, "", 0});
    }

    std::vector<Registro> Registros() const {
        std::lock_guard<std::mutex> g(m_);
        return registros_;
    }
    int Contar(Pedido pedido) const {
        std::lock_guard<std::mutex> g(m_);
        return static_cast<int>(std::count_if(registros_.begin(), registros_.end(),
                                              [&](const Registro& r) { return r.pedido == pedido; }));
    }

private:
    void Anotar(Registro r) {
        std::lock_guard<std::mutex> g(m_);
        registros_.push_back(std::move(r));
    }
    mutable std::mutex m_;
    std::vector<Registro> registros_;
};

}  // namespace medranto

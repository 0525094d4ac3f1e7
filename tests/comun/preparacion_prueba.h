// Test fixture for the preparation of the session table: the connection
// fixture with a checks port that numbers the subject lines in model order,
// answers the input checks from a switch and records the fault mark.
#pragma once

#include <string>
#include <vector>

#include "comun/conexiones_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/apila.h"
#include "model/busqueda_conex.h"
#include "model/avisos_generacion.h"
#include "model/numerar.h"
#include "model/traduccion.h"

namespace medranto {

class PuertoComprobacionesPrueba : public PuertoValidacion {
public:
    bool tablaAbierta = true;
    bool fallosEntrada = false;
    int limpiezas = 0;
    std::vector<bool> marcas;

    void LimpiarErrores() override { ++limpiezas; }
    bool RenumerarAsig(std::vector<int32_t>& filas) override {
        if (!tablaAbierta) return false;
        filas.resize(static_cast<std::size_t>(M().NumAsig));
        for (std::size_t i = 0; i < filas.size(); ++i) filas[i] = static_cast<int32_t>(i + 1);
        return true;
    }
    bool ComprobarEntrada() override { return fallosEntrada; }
    void MarcarErrores(bool hay) override { marcas.push_back(hay); }
};

class PruebaPreparacion : public PruebaConexiones {
protected:
    PuertoComprobacionesPrueba comprobaciones;

    void SetUp() override {
        PruebaConexiones::SetUp();
        comprobaciones = PuertoComprobacionesPrueba{};
        Puerto<PuertoValidacion>::Instalar(&comprobaciones);
        m().PreguntarComprobaciones = 0;
    }
    void TearDown() override {
        Puerto<PuertoValidacion>::Instalar(nullptr);
        PruebaConexiones::TearDown();
    }

    // A line with its weekly hours and session pattern.
    int LineaHoras(const char* sesi, const char* nhoras, DatosLinea d = {}) {
        d.sesi = sesi;
        const int i = Linea(d);
        m().Asignaturas[i].NHORAS.asignar(nhoras);
        return i;
    }
    int Preparar() { return Numerar() && Apila(); }
    // Row numbers N of the teachers, groups and rooms: 1, 2, 3 ... by index.
    void FilasRecursos() {
        for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            for (int i = 0; i < m().numRecursos(t); ++i) m().recursos(t)[i].N = i + 1;
    }

    // The sessions of a subject line, and the half-slots they stand at.
    std::vector<int> SesionesDe(int linea) const {
        std::vector<int> r;
        for (int i = 0; i <= M().UltimaSesion; ++i)
            if (M().Sesiones[i].asignatura == linea) r.push_back(i);
        return r;
    }
    std::vector<int> Horas(int linea) const {
        std::vector<int> r;
        for (int s : SesionesDe(linea)) r.push_back(M().Sesiones[s].hora);
        return r;
    }

    // Texts of the error rows, in order.
    std::vector<std::string> Textos() const {
        std::vector<std::string> t;
        for (const auto& f : errores.filas) t.push_back(f.texto);
        return t;
    }
    // Rows whose text begins with `inicio`.
    std::vector<DestinoErroresMemoria::Fila> FilasQueEmpiezan(const std::string& inicio) const {
        std::vector<DestinoErroresMemoria::Fila> r;
        for (const auto& f : errores.filas)
            if (f.texto.rfind(inicio, 0) == 0) r.push_back(f);
        return r;
    }
    // Members met walking the ring of s, -1 when the walk does not come back to s.
    int MiembrosDeAnillo(int s) const {
        const auto& ses = M().Sesiones;
        int x = s;
        for (int n = 1; n <= M().UltimaSesion + 1; ++n) {
            x = ses[x].siguiente;
            if (x < 0 || x > M().UltimaSesion) return -1;
            if (x == s) return n;
        }
        return -1;
    }
};

}  // namespace medranto

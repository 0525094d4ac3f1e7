// Test fixture for the input checks: the key-resolution fixture with a
// recording check port (table orders, running marks, frame calls), a clean
// small timetable to start from, and readers of the rows written.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "comun/conexiones_prueba.h"
#include "model/errores_entrada.h"
#include "model/utilidades.h"

namespace medranto {

class PuertoComprobacionesMemoria : public PuertoComprobaciones {
public:
    bool activas = true;
    std::vector<bool> marcas;                              // every Comprobando call
    std::map<TablaEntrada, std::vector<int32_t>> ordenes;  // the open tables and their rows' ids
    std::vector<bool> filtros;                             // every FiltroTrasComprobarAsig call
    int pestanaPlan = 0;

    bool Activas() override { return activas; }
    void Comprobando(bool activo) override { marcas.push_back(activo); }
    std::optional<std::vector<int32_t>> IdsEnOrden(TablaEntrada tabla) override {
        auto it = ordenes.find(tabla);
        if (it == ordenes.end()) return std::nullopt;
        return it->second;
    }
    void FiltroTrasComprobarAsig(bool hayErrores) override { filtros.push_back(hayErrores); }
    void MostrarPestanaPlan() override { ++pestanaPlan; }
};

struct FilaEsperada {
    std::string tabla;
    int linea;
    int item;
    std::string texto;
    bool operator==(const FilaEsperada&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const FilaEsperada& f) {
    return os << "{" << f.tabla << ", " << f.linea << ", " << f.item << ", \"" << f.texto << "\"}";
}

class PruebaComprobaciones : public PruebaConexiones {
protected:
    PuertoComprobacionesMemoria puerto;

    void SetUp() override {
        PruebaConexiones::SetUp();
        puerto = PuertoComprobacionesMemoria{};
        Puerto<PuertoComprobaciones>::Instalar(&puerto);
        ErroresEncontrados = 0;
        ErroresEnAsig = 0;
    }
    void TearDown() override {
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        PruebaConexiones::TearDown();
    }

    int Nombre(const char* abrev, int pond = 3) {
        const int i = NomAsig(abrev);
        m().NomAsigs[i].POND = static_cast<uint8_t>(pond);
        return i;
    }
    int GrupoCompleto(const char* abrev, const char* nivel = "1ESO", const char* curso = "A") {
        const int g = Grupo(abrev, nivel, curso);
        m().Grupos[g].GRUPO.asignar("A");
        return g;
    }
    // MAT (POND 3), ACT (an activity), group 1A (1ESO A), teachers P1 and P2,
    // rooms A1 and A2, concert type C1.
    void HorarioLimpio() {
        Nombre("MAT");
        m().NomAsigs[Nombre("ACT")].ACTIV = 1;
        GrupoCompleto("1A");
        Prof("P1");
        Prof("P2");
        Aula("A1");
        Aula("A2");
        TConcierto& c = m().Conciertos[m().NumConciertos];
        c.id = m().NumConciertos++;
        c.CODCONC.asignar("C1");
    }
    int Plan(const char* asig, const char* nivel, const char* curso, std::vector<const char*> profes = {},
             std::vector<int> grupos = {}) {
        const int i = m().NumAsigProf++;
        TAsigProf& p = m().AsigProfs[i];
        p.id = i;
        p.nomAsig = BuscarNomAsigPorAbrev(asig, -1);
        p.ASIG.asignar(asig);
        p.NIVEL.asignar(nivel);
        p.CURSO.asignar(curso);
        for (std::size_t k = 0; k < profes.size(); ++k) p.PR[k].asignar(profes[k]);
        for (std::size_t k = 0; k < grupos.size(); ++k) p.NGR[k] = static_cast<uint8_t>(grupos[k]);
        return i;
    }

    std::vector<FilaEsperada> Filas() const {
        std::vector<FilaEsperada> r;
        for (const auto& f : errores.filas) r.push_back({f.tabla, f.linea, f.item, f.texto});
        return r;
    }
    // The rows that are not headers.
    std::vector<FilaEsperada> Faltas() const {
        std::vector<FilaEsperada> r;
        for (const FilaEsperada& f : Filas())
            if (f.linea >= 0 || f.tabla == "MARCOSHORARIOS") r.push_back(f);
        return r;
    }
};

}  // namespace medranto

#include "dataentry/almacen/renumerar_tabla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

class PruebaRenumerarTabla : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;

    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
    }
    void TearDown() override { dm.reset(); }

    // Lines given as "ASIG PROF N", their model id the place in the list.
    void Lineas(const std::vector<std::string>& lineas) {
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            char asig[8] = {}, prof[8] = {};
            int n = 0;
            ASSERT_EQ(std::sscanf(lineas[i].c_str(), "%7s %7s %d", asig, prof, &n), 3);
            dm->FDConnection.Ejecutar("INSERT INTO Asig (ID, N, ASIG, PROF) VALUES (?, ?, ?, ?)",
                                      {Valor::Entero(static_cast<int64_t>(i)), Valor::Entero(n), Valor::Texto(asig),
                                       Valor::Texto(prof)},
                                      "Asig");
        }
    }
    // "ASIG PROF N" of every row, in N order.
    std::vector<std::string> Filas() {
        std::vector<std::string> filas;
        Sentencia s(dm->FDConnection.conexion().db(), "SELECT ASIG || ' ' || PROF || ' ' || N FROM Asig ORDER BY N, rowid");
        while (s.Paso()) filas.push_back(s.Texto(0));
        return filas;
    }
};

// A cursor on the teacher's lines, sorted by `indice`, renumbered; the rows
// of the other teachers stay in their places and N stays unique.
struct CasoVista {
    const char* nombre;
    std::vector<std::string> lineas;
    const char* indice;
    std::vector<std::string> esperado;
};

const CasoVista kCasosVista[] = {
    {"la vista reordenada toma sus sitios",
     {"D P1 1", "X P2 2", "C P1 3", "Y P2 4", "B P1 5"},
     "ASIG",
     {"B P1 1", "X P2 2", "C P1 3", "Y P2 4", "D P1 5"}},
    {"ya en orden no cambia nada",
     {"A P1 1", "X P2 2", "B P1 3"},
     "ASIG",
     {"A P1 1", "X P2 2", "B P1 3"}},
    // A line inserted at a row takes that row's place; the repeated number
    // and the gap go, the others keep their order.
    {"huecos y repetidos se cierran",
     {"A P1 2", "X P2 4", "B P1 4", "Y P2 9"},
     "N",
     {"A P1 1", "B P1 2", "X P2 3", "Y P2 4"}},
    // Numbered 1..k in the old way: the view keeps the places its lines
    // hold in the table's order.
    {"una vista numerada desde 1",
     {"X P2 1", "Y P2 2", "Z P2 3", "B P1 1", "A P1 2"},
     "ASIG",
     {"A P1 1", "X P2 2", "B P1 3", "Y P2 4", "Z P2 5"}},
};

TEST_F(PruebaRenumerarTabla, UnaVistaParcialSoloOrdenaSusFilas) {
    for (const CasoVista& caso : kCasosVista) {
        SCOPED_TRACE(caso.nombre);
        dm->FDConnection.VaciarTabla("Asig");
        Lineas(caso.lineas);
        Tabla vista(dm->FDConnection, "Asig", caso.indice);
        vista.FijarFiltroTexto("PROF = 'P1'");
        vista.Filtrar(true);
        vista.Abrir();
        std::vector<int32_t> filas(MaxAsig, 0);
        RenumerarTabla(vista, &filas);
        EXPECT_EQ(Filas(), caso.esperado);
        EXPECT_EQ(vista.CamposIndice(), "N");
        EXPECT_TRUE(vista.Filtrado());
        EXPECT_EQ(vista.NumeroRegistros(), std::count_if(caso.lineas.begin(), caso.lineas.end(),
                                                         [](const std::string& l) { return l.find(" P1 ") != std::string::npos; }));
        // Every line gets its number, shown or not: the run's order of lines.
        std::map<std::string, int32_t> porLinea;
        for (std::size_t i = 0; i < caso.lineas.size(); ++i) porLinea[caso.lineas[i].substr(0, 4)] = filas[i];
        for (const std::string& fila : caso.esperado)
            EXPECT_EQ(porLinea[fila.substr(0, 4)], std::stoi(fila.substr(5))) << fila;
    }
}

TEST_F(PruebaRenumerarTabla, UnRangoEsUnaVistaParcial) {
    Lineas({"D P1 1", "X P2 2", "B P1 3"});
    Tabla vista(dm->FDConnection, "Asig", "PROF;ASIG");
    vista.Abrir();
    vista.FijarRango({Valor::Texto("P1")}, {Valor::Texto("P1")});
    RenumerarTabla(vista);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"B P1 1", "X P2 2", "D P1 3"}));
}

TEST_F(PruebaRenumerarTabla, LaTablaEnteraSigueElOrdenDelCursor) {
    Lineas({"D P1 7", "X P2 3", "B P1 9"});
    Tabla todas(dm->FDConnection, "Asig", "ASIG");
    todas.Abrir();
    RenumerarTabla(todas);
    EXPECT_EQ(Filas(), (std::vector<std::string>{"B P1 1", "D P1 2", "X P2 3"}));
}

// A new row after the last one shown, not after as many rows as show.
TEST_F(PruebaRenumerarTabla, NumeroTrasLaVista) {
    Lineas({"A P1 2", "X P2 3", "B P1 5", "Y P2 6"});
    Tabla vista(dm->FDConnection, "Asig", "N");
    vista.FijarFiltroTexto("PROF = 'P1'");
    vista.Filtrar(true);
    vista.Abrir();
    EXPECT_EQ(NumeroTrasVista(vista), 6);
    vista.FijarFiltroTexto("PROF = 'P9'");
    EXPECT_EQ(NumeroTrasVista(vista), 1);
}

}  // namespace
}  // namespace medranto

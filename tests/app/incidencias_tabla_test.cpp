/*
 * Checks that incidents noted with AnotarIncidencia become rows of the Inciden table in the
 * temporary work database. The fixture renews the work databases, builds the sink on the temporary
 * connection and installs it in the port through which incidents are noted and emptied. The tests
 * then read the rows back through the sink, the table component or plain SQL.
 */
#include "app/incidencias_tabla.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

class IncidenciasTabla : public ::testing::Test {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    std::unique_ptr<IncidenciasEnTabla> sumidero;

    void SetUp() override {
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        // A fatal failure here ends SetUp and skips the test body, so no sink is built on
        // databases that were not renewed.
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
        sumidero = std::make_unique<IncidenciasEnTabla>(dm->FDConnectionTemp);
        Puerto<PuertoIncidencias>::Instalar(sumidero.get());
    }
    void TearDown() override {
        // The port holds a raw pointer, so it must let go before the sink is destroyed; the sink
        // in turn goes before the module that owns its connection.
        Puerto<PuertoIncidencias>::Instalar(nullptr);
        sumidero.reset();
        dm.reset();
    }
};

// At most one row per subject line, listed by NASIG, texts kept as 8-bit
// text; emptying at the launch of a run removes them all.
TEST_F(IncidenciasTabla, UnaFilaPorLineaOrdenadasYVaciadas) {
    EXPECT_TRUE(AnotarIncidencia(7, "No hay suficientes profesores para la conexi\xF3n 3."));
    EXPECT_TRUE(AnotarIncidencia(2, "Compruebe si el profesor de la asignatura X es correcto."));
    EXPECT_FALSE(AnotarIncidencia(7, "otra"));
    EXPECT_TRUE(sumidero->Existe(2));
    EXPECT_FALSE(sumidero->Existe(3));
    Tabla& t = dm->TablaIncidencias;
    t.Abrir();
    ASSERT_EQ(t.NumeroRegistros(), 2);
    EXPECT_EQ(t.Campo("NASIG").ComoEntero(), 2);
    t.Siguiente();
    EXPECT_EQ(t.Campo("TEXTO").ComoTexto(), "No hay suficientes profesores para la conexi\xF3n 3.");
    t.Cerrar();
    dm->VaciarTabla(t);
    EXPECT_FALSE(sumidero->Existe(7));
    AnotarIncidencia(1, "a");
    Puerto<PuertoIncidencias>::Actual().Vaciar();
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT COUNT(*) FROM Inciden").ComoEntero(), 0);
}

// The worker writes the rows from its own thread.
TEST_F(IncidenciasTabla, ElHiloDeTrabajoEscribeLasFilas) {
    std::thread hilo([] {
        // Each number from 0 to 19 is noted twice and the first note wins: 20 rows remain, and
        // NASIG 5 holds "fila 5", not "fila 25".
        for (int i = 0; i < 40; ++i) AnotarIncidencia(i % 20, "fila " + std::to_string(i));
    });
    hilo.join();
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT COUNT(*) FROM Inciden").ComoEntero(), 20);
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT TEXTO FROM Inciden WHERE NASIG = 5").ComoTextoUtf8(), "fila 5");
}

// A fault of the work database does not end the worker.
TEST_F(IncidenciasTabla, SinTablaLaEjecucionSigue) {
    dm->FDConnectionTemp.Ejecutar("DROP TABLE Inciden");
    EXPECT_NO_THROW(AnotarIncidencia(1, "a"));
    EXPECT_FALSE(sumidero->Existe(1));
    EXPECT_NO_THROW(Puerto<PuertoIncidencias>::Actual().Vaciar());
    dm->FDConnectionTemp.Desconectar();
    // An exception leaving a thread function calls std::terminate, so reaching the end of this
    // test is itself the check.
    std::thread hilo([] { AnotarIncidencia(2, "b"); });
    hilo.join();
}

}  // namespace
}  // namespace medranto

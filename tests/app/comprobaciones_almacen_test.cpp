/*
 * Runs the model's checks against real work tables and looks at what reaches table Errores, in
 * which order and with which flags. The fixture builds a TDataMod, wraps it in an error sink and a
 * checks port, and installs both as global ports, so free functions such as AnotarError and
 * ComprobarRecursos end up in these tables. The tests then read the rows back or ask the port
 * directly. The ports refer to the data module, so it must exist before they are installed and go
 * after they are removed.
 */
#include "app/comprobaciones_almacen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"
#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

// Stands in for the data frame: it keeps the calls the port forwards and answers the rest with
// neutral values.
class MarcoGrabado : public PuertoMarcoDatos {
public:
    std::vector<bool> filtros;
    int pestanaPlan = 0;
    PestanaDatos PestanaActual() override { return PestanaDatos::Otra; }
    std::string TextoFiltro(FiltroAsig) override { return {}; }
    void ActualizarPanelPref() override {}
    void OcultarColumnasOpcionales() override {}
    void FiltroTrasComprobarAsig(bool hayErrores) override { filtros.push_back(hayErrores); }
    void MostrarPestanaPlan() override { ++pestanaPlan; }
};

// One row of Errores. The defaulted comparison lets a test compare the whole table, order
// included, in a single EXPECT_EQ.
struct FilaLeida {
    std::string tabla;
    int linea, item;
    std::string texto;
    bool operator==(const FilaLeida&) const = default;
};

class PruebaComprobacionesAlmacen : public PruebaModelo {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;
    std::unique_ptr<DestinoErroresTabla> destino;
    std::unique_ptr<PuertoComprobacionesModulo> puerto;

    void SetUp() override {
        PruebaModelo::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        // The work tables must be renewed before the ports are built; ASSERT stops the test here
        // if that did not return 1.
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
        destino = std::make_unique<DestinoErroresTabla>(dm->TablaErrores);
        puerto = std::make_unique<PuertoComprobacionesModulo>(*dm);
        Puerto<DestinoErrores>::Instalar(destino.get());
        Puerto<PuertoComprobaciones>::Instalar(puerto.get());
        Horario().ComprobacionesActivas = true;
    }
    void TearDown() override {
        // The ports are cleared while dm is still alive, because the installed objects work on its
        // tables.
        Puerto<DestinoErrores>::Instalar(nullptr);
        Puerto<PuertoComprobaciones>::Instalar(nullptr);
        Puerto<PuertoMarcoDatos>::Instalar(nullptr);
        // One test switches the checks off; this undoes it for whatever runs next.
        Horario().ComprobacionesActivas = true;
        dm.reset();
    }

    // Rows straight into table Prof (ABREV, ID), without the table events.
    void FilaProf(const char* abrev, int id) {
        dm->FDConnection.Ejecutar("INSERT INTO Prof (ABREV, ID) VALUES (?, ?)", {TextoAnsi(abrev), Valor::Entero(id)},
                                  "Prof");
    }
    // Reads through its own Tabla on the temporary connection, so it works with dm->TablaErrores
    // closed and leaves that table's cursor alone.
    std::vector<FilaLeida> Errores() {
        Tabla t(dm->FDConnectionTemp, "Errores");
        t.Abrir();
        std::vector<FilaLeida> r;
        for (t.Primero(); !t.Eof(); t.Siguiente())
            r.push_back({t.Campo("TABLA").ComoTexto(), t.Campo("LINEA").ComoEntero(), t.Campo("ITEM").ComoEntero(),
                         t.Campo("TEXTO").ComoTexto()});
        return r;
    }
};

TEST_F(PruebaComprobacionesAlmacen, LasFilasSeAnadenEnOrdenConSuTextoDe8Bits) {
    // The sink has to add its rows even when the table it was given is closed.
    dm->TablaErrores.Cerrar();
    AnotarError("Abreviatura repetida en n\xBA 1", "NOMASG", 0, 0);
    AnotarError("EN AULAS: ", "AULAS", -1, -1);
    EXPECT_EQ(Errores(), (std::vector<FilaLeida>{{"NOMASG", 0, 0, "Abreviatura repetida en n\xBA 1"},
                                                 {"AULAS", -1, -1, "EN AULAS: "}}));
    // The model's text is 8-bit and the database holds UTF-8: the single byte BA comes back as the
    // two bytes C2 BA.
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT TEXTO FROM Errores LIMIT 1").ComoTextoUtf8(),
              "Abreviatura repetida en n\xC2\xBA 1");
}

TEST_F(PruebaComprobacionesAlmacen, OrdenDeFilasDeLaTablaAbiertaSinPerderLaFilaActual) {
    FilaProf("P3", 0);
    FilaProf("***Asig. con Prof. indeterminado***", IdIndeterminado);
    FilaProf("P1", 2);
    FilaProf("P2", 1);
    // A closed table has no row order to offer, which is reported as nullopt and not as an empty
    // list.
    EXPECT_EQ(puerto->IdsEnOrden(TablaEntrada::Prof), std::nullopt);
    dm->TablaProf.Abrir();
    // The cursor is left on the second row, P1, so that a walk over the four rows that fails to
    // put it back shows up below.
    dm->TablaProf.Primero();
    dm->TablaProf.Siguiente();
    int avisos = 0;
    dm->TablaProf.Suscribir([&](Tabla&, int) { ++avisos; });
    // Rows come in order of ABREV, not of insertion: the asterisks sort before the letters, then
    // P1 (2), P2 (1) and P3 (0).
    EXPECT_EQ(puerto->IdsEnOrden(TablaEntrada::Prof), (std::vector<int32_t>{IdIndeterminado, 2, 1, 0}));
    EXPECT_EQ(dm->TablaProf.Campo("ABREV").ComoTexto(), "P1");
    EXPECT_LE(avisos, 1);
}

TEST_F(PruebaComprobacionesAlmacen, ProfesoresComprobadosEnElOrdenDeLaTabla) {
    for (const char* abrev : {"P3", "P1", "P1"}) {
        // The slot is taken before NumProfes grows, so id equals the index: P3 gets 0 and the two
        // P1 get 1 and 2.
        TRecurso& r = m().Profes[m().NumProfes];
        r.id = m().NumProfes++;
        r.ABREV.asignar(abrev);
    }
    FilaProf("P3", 0);
    FilaProf("P1", 1);
    FilaProf("P1", 2);
    FilaProf("***Asig. con Prof. indeterminado***", IdIndeterminado);
    m().usarProfIndet = 1;
    dm->TablaProf.Abrir();
    EXPECT_EQ(ComprobarRecursos("Prof", -1), 1);
    EXPECT_EQ(Errores(), (std::vector<FilaLeida>{{"PROFES", -1, -1, "EN PROFESORES: "},
                                                 {"PROFES", 1, -1, "Abreviatura repetida en n\xBA 2"},
                                                 {"PROFES", 2, -1, "Abreviatura repetida en n\xBA 3"}}));
    // The check must leave the module as it found it, with the mark down and the controls enabled.
    EXPECT_EQ(dm->Comprobando, 0);
    EXPECT_FALSE(dm->TablaErrores.ControlesDesactivados());
}

TEST_F(PruebaComprobacionesAlmacen, MarcaDeComprobacionYComprobacionesInactivas) {
    puerto->Comprobando(true);
    EXPECT_EQ(dm->Comprobando, 1);
    EXPECT_TRUE(dm->TablaErrores.ControlesDesactivados());
    puerto->Comprobando(false);
    EXPECT_EQ(dm->Comprobando, 0);
    EXPECT_FALSE(dm->TablaErrores.ControlesDesactivados());
    Horario().ComprobacionesActivas = false;
    EXPECT_FALSE(puerto->Activas());
    // With one entry in the model, the empty table below is not simply the result of having
    // nothing to check.
    m().NomAsigs[0].id = 0;
    m().NumNomAsig = 1;
    ComprobarNomAsig();
    EXPECT_TRUE(Errores().empty());
}

TEST_F(PruebaComprobacionesAlmacen, ElMarcoDeDatosRecibeLoQueLeToca) {
    puerto->FiltroTrasComprobarAsig(true);  // without a frame nothing happens
    MarcoGrabado marco;
    // The port keeps a pointer to this local, which TearDown clears. The call made before this
    // line is not recorded, hence two filters below and not three.
    Puerto<PuertoMarcoDatos>::Instalar(&marco);
    puerto->FiltroTrasComprobarAsig(true);
    puerto->FiltroTrasComprobarAsig(false);
    puerto->MostrarPestanaPlan();
    EXPECT_EQ(marco.filtros, (std::vector<bool>{true, false}));
    EXPECT_EQ(marco.pestanaPlan, 1);
}

}  // namespace
}  // namespace medranto

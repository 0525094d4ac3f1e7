#include "app/conf_gen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "comun/carpeta_temporal.h"
#include "comun/generacion_prueba.h"

namespace medranto {
namespace {

// Every setting a saved configuration holds, for comparison.
struct Ajustes {
    int tipo, potencia, tiempoSesion, tiempoParada, maxCombi, numCiclos;
    std::vector<int> pesos;
    std::vector<int> opciones;  // option in force per family, in OrdenAplicar
    int ponerEnterasEnMedias;
    bool operator==(const Ajustes&) const = default;
};

Ajustes Actuales() {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    Ajustes a{c.TipoGeneracion, c.Potencia, c.TiempoSesion, c.TiempoParada, c.MaxCombi, c.NumCiclos,
              {c.PesoHuecos, c.PesoProhib, c.PesoPrefer, c.PesoAlter, c.PesoPonder}, {}, M().ponerEnterasEnMedias};
    for (Familia f : OrdenAplicar) a.opciones.push_back(OpcionActual(f));
    return a;
}

class ConfGen : public PruebaGeneracion {
protected:
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm;

    void SetUp() override {
        PruebaGeneracion::SetUp();
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        ASSERT_EQ(RenovarBasesTrabajo(*dm), 1);
        c().TipoGeneracion = GenAvanzada;  // the types whose configurations are kept
    }
    void TearDown() override {
        dm.reset();
        PruebaGeneracion::TearDown();
    }
    Tabla& t() { return dm->TablaConfGen; }

    // Settings far from the initial values, every family off its first option.
    void AjustesDistintos(int tipo) {
        m().usarMediasHoras = 1;
        AplicarValores({tipo, 9, 120, 30, 40, 12, 70, 60, 40, 30, 90});
        const int opciones[] = {1, 2, 2, 3, 1, 1, 2, 1, 0, 1};  // in OrdenAplicar
        for (std::size_t i = 0; i < OrdenAplicar.size(); ++i) AplicarOpcion(OrdenAplicar[i], opciones[i]);
    }
    void Insertar(const std::string& columnas, const std::string& valores) {
        dm->FDConnection.Ejecutar("INSERT INTO ConfGen (" + columnas + ") VALUES (" + valores + ")", {}, "ConfGen");
    }
};

// A new configuration is numbered above the highest stored in the whole
// table, so neither a deletion nor the rows of the other type give a
// duplicate number.
TEST_F(ConfGen, NuevaConfiguracionNumeradaPorEncimaDeLaMayor) {
    ListarConfiguraciones(t(), GenAvanzada);
    EXPECT_EQ(NuevoNumeroConfiguracion(t()), 1);
    for (int i = 0; i < 3; ++i) GuardarConfGen(t(), true);
    EXPECT_EQ(t().Campo("N").ComoEntero(), 3);
    EXPECT_EQ(t().Campo("DESCRIP").ComoTexto(), "Nueva l\xEDnea 3");
    ASSERT_TRUE(t().BuscarClave({Valor::Entero(2)}));
    ASSERT_TRUE(BorrarConfGen(t()));
    EXPECT_EQ(GuardarConfGen(t(), true), 4);  // two rows listed, yet not 3 again
    Insertar("N, TIPOGEN", "10, 4");
    EXPECT_EQ(GuardarConfGen(t(), true), 11);
    const Valor distintos = dm->FDConnection.Consultar("SELECT COUNT(DISTINCT N) = COUNT(*) FROM ConfGen");
    EXPECT_EQ(distintos.ComoEntero(), 1);
    EXPECT_EQ(t().NumeroRegistros(), 4);  // the conventional row is not listed
}

// Reading a saved configuration back reproduces every setting, in the
// place modes and in the modes that move sessions (Contigüidad "Si" with
// end level 1 is saved as "S" and read back as such).
TEST_F(ConfGen, LeerLaConfiguracionReproduceCadaAjuste) {
    for (Modo modo : {Modo::PonerTodas, Modo::MoverNoCondic}) {
        SCOPED_TRACE(TextoModo(modo));
        e().ModoGeneracion = modo;
        ListarConfiguraciones(t(), GenConvencional);
        AjustesDistintos(GenConvencional);
        const Ajustes guardados = Actuales();
        const int64_t n = GuardarConfGen(t(), true);
        c() = TCondicionesGeneracion{};
        m().ponerEnterasEnMedias = 0;
        t().Cerrar();
        ListarConfiguraciones(t(), GenConvencional);
        ASSERT_TRUE(t().BuscarClave({Valor::Entero(n)}));
        ASSERT_TRUE(LeerConfGen(t()));
        EXPECT_EQ(Actuales(), guardados);
        EXPECT_EQ(c().ConfigElegida, n);
    }
}

TEST_F(ConfGen, ContiguidadSiDeLosModosQueMuevenSeGuardaComoS) {
    e().ModoGeneracion = Modo::MoverActual;
    AplicarOpcion(Familia::Contiguidad, 1);
    ASSERT_EQ(c().NivelFinContig, 1);
    ListarConfiguraciones(t(), GenAvanzada);
    GuardarConfGen(t(), true);
    EXPECT_EQ(t().Campo("GNCONTIG").ComoTexto(), "S");
    EXPECT_EQ(t().Campo("SESIMEDHORA").ComoEntero(), 0);
    EXPECT_EQ(t().Campo("ASIGPONDALTA").ComoTexto(), "?");
}

// Stored values out of range, null or unknown: the settings stay usable.
TEST_F(ConfGen, ValoresFueraDeRangoNulosODesconocidos) {
    Insertar("N, TIPOGEN, POTENCIA, HUECOS, PROHIB, TIEMPOSESION, MAXCOMBI, NUMCICLOS, GNPROHIB, GNPREFER, "
             "GNALTER, ASIGPONDALTA, MOSTRARCAMB",
             "7, 1, 300, -5, 1000, 99999, 0, NULL, 'X', 'Z', 'A', 'Q', 5");
    Insertar("N, TIPOGEN", "8, 9");
    ListarConfiguraciones(t(), GenAvanzada);
    c().TipoGeneracion = GenConvencional;
    ASSERT_TRUE(t().BuscarClave({Valor::Entero(7)}));
    ASSERT_TRUE(LeerConfGen(t()));
    EXPECT_EQ(c().TipoGeneracion, GenAvanzada);
    EXPECT_EQ(c().Potencia, MaxPotencia);
    EXPECT_EQ(c().PesoHuecos, 0);
    EXPECT_EQ(c().PesoProhib, 100);
    EXPECT_EQ(c().TiempoSesion, MaxTiempoSesion);
    EXPECT_EQ(c().MaxCombi, 0);  // taken as stored; the apply step makes it 200
    EXPECT_EQ(c().NumCiclos, 5);
    EXPECT_EQ(c().RespetarProhib, 1);  // every code but "N" respects them
    EXPECT_EQ(OpcionActual(Familia::Preferencias), 0);
    EXPECT_EQ(OpcionActual(Familia::Alternancia), 3);
    EXPECT_EQ(c().ClasePonderacion, '?');
    EXPECT_EQ(c().MostrarCambios, 0);
    EXPECT_EQ(c().PesoPrefer, 10);  // null: unchanged

    // A type outside 1..4 leaves the type; the row is found without a filter.
    t().Filtrar(false);
    ASSERT_TRUE(t().BuscarClave({Valor::Entero(8)}));
    ASSERT_TRUE(LeerConfGen(t()));
    EXPECT_EQ(c().TipoGeneracion, GenAvanzada);
    EXPECT_EQ(c().ConfigElegida, 8);
}

// Files of older versions have no NUMCICLOS: it is neither written nor read.
TEST_F(ConfGen, SinColumnaDeCiclos) {
    std::vector<ColumnaTabla> columnas;
    for (const ColumnaTabla& col : dm->FDConnection.Columnas("ConfGen"))
        if (col.nombre != "NUMCICLOS") columnas.push_back(col);
    dm->FDConnection.CrearTabla("ConfGen", columnas);
    ListarConfiguraciones(t(), GenAvanzada);
    c().NumCiclos = 40;
    ASSERT_EQ(GuardarConfGen(t(), true), 1);
    c().NumCiclos = 3;
    ASSERT_TRUE(LeerConfGen(t()));
    EXPECT_EQ(c().NumCiclos, 3);
}

TEST_F(ConfGen, SinTablaNoSeListaNiSeGuarda) {
    dm->FDConnection.Ejecutar("DROP TABLE ConfGen");
    ListarConfiguraciones(t(), GenAvanzada);
    EXPECT_FALSE(t().Activa());
    EXPECT_EQ(GuardarConfGen(t(), true), 0);
    EXPECT_FALSE(LeerConfGen(t()));
    dm->FDConnection.Desconectar();
    ListarConfiguraciones(t(), GenAvanzada);
    EXPECT_FALSE(t().Activa());
}

TEST_F(ConfGen, ListaPorTipoYGuardarSobreLaFilaActual) {
    Insertar("N, TIPOGEN, DESCRIP", "1, 1, 'a'");
    Insertar("N, TIPOGEN, DESCRIP", "2, 4, 'b'");
    Insertar("N, TIPOGEN, DESCRIP", "3, 4, 'c'");
    ListarConfiguraciones(t(), GenConvencional);
    EXPECT_EQ(t().NumeroRegistros(), 2);
    c().ConfigElegida = 3;
    ASSERT_TRUE(SituarConfigElegida(t()));
    c().TipoGeneracion = GenConvencional;
    c().PesoAlter = 80;
    EXPECT_EQ(GuardarConfGen(t(), false), 3);
    EXPECT_EQ(t().Campo("DESCRIP").ComoTexto(), "c");
    EXPECT_EQ(t().Campo("ALTER").ComoEntero(), 80);
    ListarConfiguraciones(t(), GenAvanzada);
    EXPECT_EQ(t().NumeroRegistros(), 1);
    EXPECT_FALSE(SituarConfigElegida(t()));

    // "No" with no configuration of the type listed makes a new one.
    Insertar("N, TIPOGEN", "20, 2");
    dm->FDConnection.Ejecutar("DELETE FROM ConfGen WHERE TIPOGEN = 1", {}, "ConfGen");
    t().Refrescar();
    c().TipoGeneracion = GenAvanzada;
    EXPECT_EQ(GuardarConfGen(t(), false), 21);
    EXPECT_EQ(t().NumeroRegistros(), 1);
}

TEST_F(ConfGen, BorrarLaElegidaLaOlvida) {
    ListarConfiguraciones(t(), GenAvanzada);
    GuardarConfGen(t(), true);
    GuardarConfGen(t(), true);
    c().ConfigElegida = 1;
    ASSERT_TRUE(t().BuscarClave({Valor::Entero(2)}));
    ASSERT_TRUE(BorrarConfGen(t()));
    EXPECT_EQ(c().ConfigElegida, 1);
    ASSERT_TRUE(t().BuscarClave({Valor::Entero(1)}));
    ASSERT_TRUE(BorrarConfGen(t()));
    EXPECT_EQ(c().ConfigElegida, -1);
    EXPECT_FALSE(BorrarConfGen(t()));
    EXPECT_FALSE(LeerConfGen(t()));
}

}  // namespace
}  // namespace medranto

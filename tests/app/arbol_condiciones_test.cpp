/*
 * Checks how a condition tree file becomes an ordered list of families, and which file belongs to
 * each generation type. The fixture writes raw bytes into a temporary folder, LeerArbolCondiciones
 * reads them back, and the result is compared both as a list and as the set that Presentes gives.
 * The last test reads the trees under MEDRANTO_RECURSOS instead, so it needs those files in place.
 */
#include "app/arbol_condiciones.h"

#include <gtest/gtest.h>

#include <fstream>

#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

class ArbolCondicionesPrueba : public ::testing::Test {
protected:
    CarpetaTemporal carpeta;
    std::string Escribir(const std::string& contenido) {
        const std::string ruta = carpeta.archivo("arbol.tvw");
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // its path is returned; a second call in one test overwrites it.
        std::ofstream(ruta, std::ios::binary) << contenido;
        return ruta;
    }
};

TEST_F(ArbolCondicionesPrueba, FamiliasEnElOrdenDelArchivo) {
    const std::string ruta = Escribir(
        "; comentario\r\n\r\n  Alternancia \r\nContig\xFC" "idad\r\nDesconocida\r\nMostrar Cambios\nAlternancia\n"
        "Asig. con ponderaci\xF3n alta");
    const ArbolCondiciones a = LeerArbolCondiciones(ruta);
    // Of the six names, the unknown one is skipped and the second Alternancia adds nothing, which
    // leaves four; the last counts although no line end follows it.
    const std::vector<Familia> esperadas{Familia::Alternancia, Familia::Contiguidad, Familia::MostrarCambios,
                                         Familia::AsigPonderacionAlta};
    EXPECT_EQ(a.familias, esperadas);
    EXPECT_EQ(a.Presentes().count(), 4u);
    EXPECT_TRUE(a.Presentes()[static_cast<std::size_t>(Familia::MostrarCambios)]);
}

// A missing file, or one naming no family, gives the dialog's own tree.
TEST_F(ArbolCondicionesPrueba, SinArchivoOSinFamiliasElArbolPropio) {
    const ArbolCondiciones propio = ArbolPorDefecto();
    EXPECT_EQ(propio.familias.size(), 9u);
    EXPECT_FALSE(propio.Presentes()[static_cast<std::size_t>(Familia::MostrarCambios)]);
    EXPECT_EQ(LeerArbolCondiciones(carpeta.archivo("no_existe.tvw")).familias, propio.familias);
    EXPECT_EQ(LeerArbolCondiciones(Escribir("; nada\r\nOtra cosa\r\n")).familias, propio.familias);
    EXPECT_EQ(LeerArbolCondiciones(carpeta.ruta().string()).familias, propio.familias);  // a folder
}

// The installed trees: every family for the advanced generation, all but
// "Mostrar Cambios" for the other types.
TEST_F(ArbolCondicionesPrueba, ArbolesInstalados) {
    const std::string recursos = std::string(MEDRANTO_RECURSOS);
    EXPECT_EQ(RutaArbolCondiciones(recursos, GenAvanzada), recursos + "/nodos2.tvw");
    EXPECT_EQ(RutaArbolCondiciones(recursos, GenConvencional), recursos + "/nodos1.tvw");
    const ArbolCondiciones avanzado = LeerArbolCondiciones(RutaArbolCondiciones(recursos, GenAvanzada));
    EXPECT_EQ(avanzado.Presentes(), TodasLasFamilias());
    for (int tipo : {GenRapidaSinCond, GenRapidaConProhib, GenConvencional}) {
        const ArbolCondiciones basico = LeerArbolCondiciones(RutaArbolCondiciones(recursos, tipo));
        // Only the sets are compared, so these trees may list their families in another order than
        // the default one.
        EXPECT_EQ(basico.Presentes(), ArbolPorDefecto().Presentes()) << tipo;
    }
}

}  // namespace
}  // namespace medranto

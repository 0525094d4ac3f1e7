#include "platform/db/en_base_datos.h"

#include <gtest/gtest.h>

#include <functional>

#include "comun/carpeta_temporal.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {
namespace {

// A database error becomes false at the boundary, whatever the operation
// would have returned; without an error the operation's own result passes.
TEST(EnBaseDatos, LosErroresDeLaBaseSonValores) {
    CarpetaTemporal carpeta;
    BaseDatos bd{carpeta.archivo("prueba.db")};
    bd.Conectar();
    bd.Ejecutar("CREATE TABLE Prof (N INTEGER, ABREV TEXT(10))");
    Tabla t(bd, "Prof", "N");
    const struct {
        const char* caso;
        std::function<bool()> operacion;
        bool esperado;
    } casos[] = {
        {"sin error, sin resultado", [&] { return EnBaseDatos([&] { bd.Ejecutar("DELETE FROM Prof"); }); }, true},
        {"sin error, falso", [&] { return EnBaseDatos([] { return false; }); }, false},
        {"tabla sin abrir", [&] { return EnBaseDatos([&] { return t.Campo("N").ComoTexto().empty(); }); }, false},
        {"sentencia erronea", [&] { return EnBaseDatos([&] { bd.Ejecutar("SELECT * FROM NoHay"); }); }, false},
    };
    for (const auto& k : casos) EXPECT_EQ(k.operacion(), k.esperado) << k.caso;
    // The connection stays usable after an error.
    EXPECT_TRUE(EnBaseDatos([&] { bd.Ejecutar("INSERT INTO Prof (N, ABREV) VALUES (1, 'A')"); }));
}

}  // namespace
}  // namespace medranto

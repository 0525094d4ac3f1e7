// The catalogue of free-text lines in the work database.
#include <gtest/gtest.h>

#include "editing/almacen/catalogo_textos.h"
#include "comun/horario_prueba.h"

namespace medranto {
namespace {

class CatalogoTextos : public PruebaHorario {};

// A line is added once, in any case of letters as typed; empty lines never;
// 8-bit letters come back as they went in.
TEST_F(CatalogoTextos, CadaLineaUnaVez) {
    Tabla& catalogo = dm->TablaTextoCelda;
    const struct {
        const char* linea;
        bool anadida;
    } casos[] = {{"Guardia", true}, {"Guardia", false}, {"", false}, {"guardia", true}, {"Reuni\xF3n", true},
                 {"Reuni\xF3n", false}};
    for (const auto& c : casos) EXPECT_EQ(AnadirAlCatalogo(catalogo, c.linea), c.anadida) << c.linea;
    EXPECT_EQ(LineasDelCatalogo(catalogo), (std::vector<std::string>{"Guardia", "Reuni\xF3n", "guardia"}));
    catalogo.Cerrar();  // a closed table is opened again
    EXPECT_FALSE(AnadirAlCatalogo(catalogo, "guardia"));
    EXPECT_EQ(LineasDelCatalogo(catalogo).size(), 3u);
}

}  // namespace
}  // namespace medranto

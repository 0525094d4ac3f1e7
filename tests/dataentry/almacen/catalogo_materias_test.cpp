// The subject catalogue opens only when its file holds the table and the
// fields the lookups filter and show; otherwise it stays closed and the
// lookups use the timetable's own subject names.
#include "dataentry/almacen/catalogo_materias.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "comun/carpeta_temporal.h"
#include "platform/db/sqlite.h"
#include "platform/db/tabla.h"

namespace medranto {
namespace {

TEST(CatalogoMaterias, SoloSeAbreConSuTablaYSusCampos) {
    CarpetaTemporal carpeta;
    const struct {
        const char* nombre;
        const char* sql;  // null: garbage bytes
        bool abre;
    } casos[] = {
        {"completo", "CREATE TABLE MatIB (ABREV TEXT, NOMBRE TEXT, NIVEL TEXT, CURSO TEXT)", true},
        {"sin nivel", "CREATE TABLE MatIB (ABREV TEXT, NOMBRE TEXT, CURSO TEXT)", false},
        {"sin tabla", "CREATE TABLE Otra (ABREV TEXT)", false},
        {"no es una base", nullptr, false},
    };
    for (const auto& c : casos) {
        const std::string ruta = carpeta.archivo(std::string(c.nombre) + ".DB");
        if (c.sql) {
            Conexion(ruta).Ejecutar(c.sql);
        } else {
            std::ofstream(ruta) << "SQLite format 3 y nada m\xE1s";
        }
        CatalogoMaterias catalogo;
        EXPECT_EQ(catalogo.Abrir(ruta), c.abre) << c.nombre;
        EXPECT_EQ(catalogo.tabla() != nullptr, c.abre) << c.nombre;
    }
    CatalogoMaterias catalogo;
    EXPECT_FALSE(catalogo.Abrir(carpeta.archivo("no_existe.DB")));
}

}  // namespace
}  // namespace medranto

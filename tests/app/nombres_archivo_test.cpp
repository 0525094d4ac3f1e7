// File names made from outside text: one bare name inside its folder,
// whatever the text holds, and never the same file for two texts.
#include "app/nombres_archivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "comun/carpeta_temporal.h"

namespace medranto {
namespace {

namespace fs = std::filesystem;

// Each replaced character becomes one '_'. "../../x" gives "___.._x": two leading dots, a slash,
// inner dots left alone, another slash. The last case has 201 bytes and keeps 199, since one byte
// more would be half of the two-byte character.
TEST(NombreArchivoSeguro, SeparadoresPuntosInicialesYControlesSeCambian) {
    const struct {
        std::string texto, nombre;
    } casos[] = {
        {"ANA", "ANA"},
        {"../../x", "___.._x"},
        {"/x", "_x"},
        {"A/B", "A_B"},
        {"a\\b", "a_b"},
        {"..", "__"},
        {".", "_"},
        {".oculto", "_oculto"},
        {"", "_"},
        {std::string("a\x01" "b\x7F" "c\n", 6), "a_b_c_"},
        {"C:*?\"<>|", "C_______"},
        {"1\xC2\xBA" "A.pdf", "1\xC2\xBA" "A.pdf"},  // UTF-8 and inner dots stay
        {std::string(199, 'a') + "\xC3\xB1", std::string(199, 'a')},  // cut before a split character
    };
    for (const auto& c : casos) {
        const std::string nombre = NombreArchivoSeguro(c.texto);
        EXPECT_EQ(nombre, c.nombre) << c.texto;
        // The path library must see the whole name as the filename, so it has no folder part.
        EXPECT_EQ(fs::path(nombre).filename().string(), nombre);
    }
}

TEST(NombresEnCarpeta, CadaTextoUnArchivoNuevoDeLaCarpeta) {
    NombresEnCarpeta nombres("/tmp/correo");
    EXPECT_EQ(nombres.Ruta("1A", ".pdf"), "/tmp/correo/1A.pdf");
    EXPECT_EQ(nombres.Ruta("1A", ".pdf"), "/tmp/correo/1A-2.pdf");
    EXPECT_EQ(nombres.Ruta("1a", ".pdf"), "/tmp/correo/1a-3.pdf");  // in any case
    // Two different texts can clean to the same name, so the clash is judged after cleaning and
    // the second one takes a number.
    EXPECT_EQ(nombres.Ruta("1/A", ".pdf"), "/tmp/correo/1_A.pdf");
    EXPECT_EQ(nombres.Ruta("1_A", ".pdf"), "/tmp/correo/1_A-2.pdf");
    // The extension is part of what is compared: "1A.txt" is free though "1A.pdf" is taken.
    EXPECT_EQ(nombres.Ruta("1A", ".txt"), "/tmp/correo/1A.txt");
}

TEST(RutaLibre, ElPrimerNombreQueNoNombraNingunArchivo) {
    CarpetaTemporal carpeta;
    const std::string c = carpeta.ruta().string();
    EXPECT_EQ(RutaLibre(c, "Viejo", ".DAT"), c + "/Viejo.DAT");
    std::ofstream(c + "/Viejo.DAT") << "x";
    fs::create_directory(c + "/Viejo-2.DAT");
    // The target of this link does not exist. A check that follows links would call the name free,
    // yet writing to it would go through the link.
    fs::create_symlink(c + "/no-existe", c + "/Viejo-3.DAT");
    EXPECT_EQ(RutaLibre(c, "Viejo", ".DAT"), c + "/Viejo-4.DAT");
    EXPECT_EQ(RutaLibre(c, "../Viejo", ".DAT"), c + "/___Viejo.DAT");
}

}  // namespace
}  // namespace medranto

/*
 * Checks a store of named values under keys, kept on disk below the configuration folder. Values
 * can be read or written only under a key that exists, and InstalarClaveInicial has to create it
 * first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/registry/registro.h"

namespace medranto::registro {
namespace {

namespace fs = std::filesystem;

class PruebaRegistro : public ::testing::Test {
protected:
    fs::path carpeta;
    void SetUp() override {
        // The process id keeps simultaneous runs apart, and the removal clears what an earlier run
        // with the same id may have left.
        carpeta = fs::temp_directory_path() / ("registro_" + std::to_string(::getpid()));
        fs::remove_all(carpeta);
        setenv("XDG_CONFIG_HOME", carpeta.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(carpeta); }
};

TEST_F(PruebaRegistro, SinClaveNoSeLeeNiSeEscribe) {
    EXPECT_FALSE(ExisteClave(ClaveFabricante));
    EXPECT_FALSE(LeerValor(ClaveFabricante, "Idioma").has_value());
    EXPECT_FALSE(EscribirValor(ClaveFabricante, "Idioma", "English"));
    EXPECT_FALSE(fs::exists(RutaRegistro()));  // nothing was created
}

TEST_F(PruebaRegistro, ClaveInicialVaciaYValoresPersistentes) {
    InstalarClaveInicial();
    EXPECT_TRUE(ExisteClave(ClaveFabricante));
    EXPECT_FALSE(ExisteClave(ClaveFabricante32));
    EXPECT_FALSE(LeerValor(ClaveFabricante, "Estilo").has_value());
    ASSERT_TRUE(EscribirValor(ClaveFabricante, "Idioma", "Catal\xE0"));
    // Key and value names match whatever their case, and a leading backslash is accepted. The
    // single byte E0 must come back as written.
    EXPECT_EQ(LeerValor("\\software\\brenk21", "idioma").value(), "Catal\xE0");
    InstalarClaveInicial();  // a second start keeps what is there
    EXPECT_EQ(LeerValor(ClaveFabricante, "Idioma").value(), "Catal\xE0");
    EXPECT_FALSE(EscribirValor(ClaveFabricante32, "Idioma", "x"));
}

}  // namespace
}  // namespace medranto::registro

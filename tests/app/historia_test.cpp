/*
 * Exercises the recent-files list and the data folder, two pieces of program-wide state that
 * ActualizarHistoria updates together. The tests feed it paths, then read the list through
 * EntradasHistoria and the folder through CarpetaDatos. Both outlive a single test, so the fixture
 * resets them before each one.
 */
#include <gtest/gtest.h>

#include "app/estado_programa.h"
#include "app/historia.h"

namespace medranto {
namespace {

class PruebaHistoria : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& e : ArchivosRecientes) e.limpiar();
        CarpetaDatos.asignar("/datos");
    }
};

TEST_F(PruebaHistoria, LosAbiertosSeListanDelMasNuevoAlMasViejo) {
    for (const char* r : {"/h/A.dat", "/h/B.DAT", "/h/C.dat"}) ActualizarHistoria(r);
    EXPECT_EQ(EntradasHistoria(), (std::vector<std::string>{"/h/C.dat", "/h/B.DAT", "/h/A.dat"}));
    EXPECT_STREQ(CarpetaDatos.str(), "/h");
}

TEST_F(PruebaHistoria, ReabrirUnoLoSubeSinRepetirlo) {
    // The fourth path differs from the second only in case, and the match ignores case: /h/B.dat
    // goes to the top and /h/b.dat leaves the list.
    for (const char* r : {"/h/a.dat", "/h/b.dat", "/h/c.dat", "/h/B.dat"}) ActualizarHistoria(r);
    EXPECT_EQ(EntradasHistoria(), (std::vector<std::string>{"/h/B.dat", "/h/c.dat", "/h/a.dat"}));
    ActualizarHistoria("/h/b.dat");  // already the newest: it stays once, in the case of the path given
    EXPECT_EQ(EntradasHistoria(), (std::vector<std::string>{"/h/b.dat", "/h/c.dat", "/h/a.dat"}));
    ActualizarHistoria("/h/b.dat");
    EXPECT_EQ(EntradasHistoria().size(), 3u);
}

TEST_F(PruebaHistoria, SeisArchivosDejanLosCincoUltimos) {
    // Six paths, a to f, go into a list of five, so /h/a.dat drops out and b is the oldest left.
    for (char c = 'a'; c <= 'f'; ++c) ActualizarHistoria(std::string("/h/") + c + ".dat");
    auto e = EntradasHistoria();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e.front(), "/h/f.dat");
    EXPECT_EQ(e.back(), "/h/b.dat");
}

TEST_F(PruebaHistoria, OtrasExtensionesYLaNubeNoEntran) {
    ActualizarHistoria("/h/horario.txt");
    EXPECT_TRUE(EntradasHistoria().empty());
    EXPECT_STREQ(CarpetaDatos.str(), "/h");  // the data folder still follows the file
    // The extension is accepted here, so it is the Nube folder that keeps the file out, and the
    // data folder must not follow it either.
    ActualizarHistoria("/home/Nube/x.dat");
    EXPECT_TRUE(EntradasHistoria().empty());
    EXPECT_STREQ(CarpetaDatos.str(), "/h");
    ActualizarHistoria("");
    EXPECT_STREQ(CarpetaDatos.str(), "/h");
}

}  // namespace
}  // namespace medranto

#include "model/copia_modelo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "comun/modelo_prueba.h"

namespace medranto {
namespace {

// Sessions and subject lines as a fresh model holds them, before and after
// each test: these tests leave records beyond the counts behind on purpose.
class PruebaCopiaModelo : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        Limpiar();
    }
    void TearDown() override { Limpiar(); }
    void Limpiar() {
        m().Sesiones.fill(TSesion{});
        m().Asignaturas.fill(TAsignatura{});
    }
};

template <class T, std::size_t N>
bool MismosBytes(const std::array<T, N>& a, const std::array<T, N>& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Every table compared with a whole copy of the model taken at the same time.
void EsperarIgual(const TModelo& a, const TModelo& b) {
    EXPECT_EQ(a.Sesiones, b.Sesiones);
    EXPECT_TRUE(MismosBytes(a.Asignaturas, b.Asignaturas));
    EXPECT_TRUE(MismosBytes(a.Profes, b.Profes));
    EXPECT_TRUE(MismosBytes(a.NomAsigs, b.NomAsigs));
    EXPECT_TRUE(MismosBytes(a.ListasCambios, b.ListasCambios));
    EXPECT_EQ(a.celdasProfes, b.celdasProfes);
    EXPECT_EQ(a.celdasAulas, b.celdasAulas);
    for (std::size_t i = 0; i < a.Conexiones.size(); ++i) {
        EXPECT_EQ(a.Conexiones[i].Miembros, b.Conexiones[i].Miembros) << i;
        EXPECT_EQ(a.Conexiones[i].Matriz.size(), b.Conexiones[i].Matriz.size()) << i;
    }
    EXPECT_EQ(a.nDias, b.nDias);
    EXPECT_EQ(a.UltimaSesion, b.UltimaSesion);
    EXPECT_EQ(a.TextoComentar.str(), std::string(b.TextoComentar.str()));
    EXPECT_EQ(static_cast<bool>(a.TrabajosAsig), static_cast<bool>(b.TrabajosAsig));
}

// A model in use: a few records, a stale record far beyond the counts, the
// last record of a table changed and some grid cells taken.
void Llenar(TModelo& m) {
    m.UltimaSesion = 3;
    for (int i = 0; i <= 3; ++i) {
        m.Sesiones[i].asignatura = i;
        m.Sesiones[i].hora = 2 * i;
    }
    m.Sesiones[15000].hora = 7;
    m.Asignaturas[MaxAsig + 4].IdGrupo = 12;
    m.Profes[2].NOMBRE.asignar("Ana");
    m.Profes[2].rejilla.celda(0, 5) = 1;
    m.Aulas[999].rejilla.celda(9, 279) = 3;
    m.Conexiones[4].Miembros = {1, 2, 3};
    m.nDias = 6;
    m.TextoComentar.asignar("nota");
}

// Changes of every kind the copy must undo.
void Cambiar(TModelo& m) {
    m.UltimaSesion = 19000;
    m.Sesiones[2].hora = 40;
    m.Sesiones[15000].hora = 0;
    m.Sesiones[18000].prof = 5;
    m.Sesiones[MaxSesiones + 4].grupo = 1;
    m.Asignaturas[MaxAsig + 4].IdGrupo = 0;
    m.Profes[2].NOMBRE.asignar("Luis");
    m.Profes[700].N = 9;
    m.Profes[2].rejilla.celda(0, 5) = CeldaLibre;
    m.Aulas[999].rejilla.celda(9, 279) = CeldaLibre;
    m.Aulas[500].rejilla.celda(3, 100) = 8;
    m.Conexiones[4].Miembros.clear();
    m.Conexiones[900].Matriz.resize(3);
    m.ListasCambios[300].numCambios = 2;
    m.nDias = 5;
    m.TextoComentar.asignar("otra");
    AsegurarTrabajoAsig();
}

// A table of numbers keeps exactly the values up to the last one that
// differs from its last value, wherever it falls against the blocks the
// scan compares at once.
TEST(TablaRecortada, GuardaLosNumerosHastaElUltimoDistintoDelUltimo) {
    struct Caso {
        std::size_t distinto;
        std::size_t copiados;
    };
    const Caso casos[] = {{0, 1},     {1, 2},     {62, 63},   {63, 64},   {64, 65},   {65, 66},
                          {500, 501}, {935, 936}, {936, 937}, {998, 999}, {999, 999}};
    for (const Caso& c : casos) {
        std::array<int32_t, 1000> tabla;
        tabla.fill(CeldaLibre);
        tabla[c.distinto] = 7;
        const TablaRecortada<int32_t, 1000> recorte(tabla);
        EXPECT_EQ(recorte.Copiados(), c.copiados) << c.distinto;
        std::array<int32_t, 1000> repuesta{};
        recorte.Reponer(repuesta);
        EXPECT_EQ(repuesta, tabla) << c.distinto;
    }
    std::array<int32_t, 40> corta;  // shorter than a block
    corta.fill(3);
    EXPECT_EQ((TablaRecortada<int32_t, 40>(corta).Copiados()), 0u);
}

TEST_F(PruebaCopiaModelo, ReponeCadaRegistroYCeldaComoEstaban) {
    Llenar(m());
    const auto entero = std::make_unique<TModelo>(m());
    const CopiaModelo copia(m());
    Cambiar(m());
    copia.Reponer(m());
    EsperarIgual(m(), *entero);
    EXPECT_EQ(m().Sesiones[15000].hora, 7);
    EXPECT_EQ(m().Profes[2].NOMBRE.str(), std::string("Ana"));
    EXPECT_EQ(m().Profes[2].rejilla.celda(0, 5), 1);  // the grid handles still reach the model's cells
}

TEST_F(PruebaCopiaModelo, ReponeTambienUnModeloVacio) {
    const auto entero = std::make_unique<TModelo>(m());
    const CopiaModelo copia(m());
    Cambiar(m());
    copia.Reponer(m());
    EsperarIgual(m(), *entero);
}

TEST_F(PruebaCopiaModelo, CopiaPocoMasQueLosRegistrosEnUso) {
    const CopiaModelo vacio(m());
    m().UltimaSesion = 3;
    for (int i = 0; i <= 3; ++i) m().Sesiones[i].hora = i;
    m().Sesiones[15000].hora = 7;  // a stale record keeps its table up to it
    m().Profes[2].rejilla.celda(1, 5) = 1;
    const CopiaModelo lleno(m());
    // Only the sessions up to the stale one and the cells up to the taken one are added.
    const std::size_t celdas = (2 * NumBandas + 1) * NumMediasHoras + 6;  // up to cell 5 of layer 1 of teacher 2
    EXPECT_EQ(lleno.Copiados() - vacio.Copiados(), 15001 + celdas);
}

// A model as emptying leaves it (every grid handle its own, spare records
// included) is copied by the records in use only: of the empty tables
// nothing but the connections, each with its own colour (the copies of the
// connections kept aside are all alike).
TEST_F(PruebaCopiaModelo, UnModeloVaciadoSeCopiaPorSusRegistrosEnUso) {
    VaciarModelo();
    const CopiaModelo vacio(m());
    // The connections, and the few records earlier tests left in tables emptying does not touch.
    EXPECT_LT(vacio.Copiados(), MaxConex + 100);
    m().Profes[2].NOMBRE.asignar("Ana");
    m().Aulas[1].BANDAH = 0;
    m().Asignaturas[4].IdGrupo = 1;
    const CopiaModelo lleno(m());
    EXPECT_EQ(lleno.Copiados() - vacio.Copiados(), 3 + 2 + 5);
    const auto entero = std::make_unique<TModelo>(m());
    Cambiar(m());
    m().Profes[900].NOMBRE.asignar("Eva");
    lleno.Reponer(m());
    EsperarIgual(m(), *entero);
    EXPECT_TRUE(MismosBytes(m().Aulas, entero->Aulas));
}

}  // namespace
}  // namespace medranto

/*
 * Checks how a column value of different kinds reads as an integer, and when a text bound for an
 * integer column becomes a number. The first test takes the 64-bit result from the value itself
 * and the 32-bit one from the same value saved in a table of a temporary database; the other two
 * call the conversion functions directly. Numbers beyond a type's range are expected at its
 * nearest limit, and NaN, null or text without a number at 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "comun/carpeta_temporal.h"
#include "model/enteros.h"
#include "platform/db/tabla.h"

namespace medranto {
namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value a column may hold, as 64-bit and as 32-bit integer.
TEST(ValoresComoEntero, RealesFueraDeRangoSeAcotanSinConvertirFueraDeLimites) {
    struct Caso {
        Valor valor;
        int64_t como64;
        int32_t como32;
    };
    const Caso casos[] = {
        {Valor::Real(kInf), kMax64, INT32_MAX},
        {Valor::Real(-kInf), kMin64, INT32_MIN},
        {Valor::Real(std::nan("")), 0, 0},
        {Valor::Real(1e300), kMax64, INT32_MAX},
        {Valor::Real(-1e300), kMin64, INT32_MIN},
        {Valor::Real(9223372036854775808.0), kMax64, INT32_MAX},  // 2^63: an integer that overflowed
        {Valor::Real(-9223372036854775808.0), kMin64, INT32_MIN},
        {Valor::Real(1e10), 10000000000, INT32_MAX},
        {Valor::Real(-2.9), -2, -2},
        {Valor::Entero(5000000000), 5000000000, INT32_MAX},
        {Valor::Entero(-5000000000), -5000000000, INT32_MIN},
        {Valor::Texto(" 42abc"), 42, 42},
        {Valor::Texto("99999999999999999999999"), kMax64, INT32_MAX},
        {Valor::Texto("-99999999999999999999999"), kMin64, INT32_MIN},
        {Valor::Texto("nan"), 0, 0},
        {Valor::Nulo(), 0, 0},
    };
    CarpetaTemporal carpeta;
    BaseDatos bd(carpeta.archivo("valores.db"));
    bd.Conectar();
    // V is declared without a type, so one column can take the reals, integers, texts and null of
    // the cases in turn.
    bd.Ejecutar("CREATE TABLE T (ID INTEGER, V)");
    Tabla t(bd, "T", "ID");
    t.Abrir();
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(i);
        const Caso& c = casos[i];
        EXPECT_EQ(c.valor.ComoEntero(), c.como64);
        ASSERT_TRUE(t.Anadir());
        t.Campo("ID").Asignar(static_cast<int64_t>(i));
        t.Campo("V").AsignarValor(c.valor);
        ASSERT_TRUE(t.Grabar());
        // The field reads as 32 bits: 5000000000 came back whole from the value above, but here it
        // must stop at INT32_MAX.
        EXPECT_EQ(t.Campo("V").ComoEntero(), c.como32);
    }
}

TEST(ValoresComoEntero, AfinidadEnteraSoloParaRealesExactosDentroDelRango) {
    struct Caso {
        const char* texto;
        Valor esperado;
    };
    // A text turns into an integer only if its number is whole and fits 64 bits: -3e2 gives -300,
    // while 9223372036854775808, one above the maximum, stays a real.
    const Caso casos[] = {
        {"12.0", Valor::Entero(12)},
        {"-3e2", Valor::Entero(-300)},
        {"1.5", Valor::Real(1.5)},
        {"1e300", Valor::Real(1e300)},
        {"9223372036854775808", Valor::Real(9223372036854775808.0)},
        {"inf", Valor::Real(kInf)},
        {"abc", Valor::Texto("abc")},
    };
    for (const Caso& c : casos) EXPECT_EQ(AplicarAfinidad(Valor::Texto(c.texto), "INTEGER"), c.esperado) << c.texto;
}

TEST(ValoresComoEntero, AcotadoYTextos) {
    // A plain cast would wrap 300 to 44; the bounded conversion must give 255.
    EXPECT_EQ(Acotado<uint8_t>(300), 255);
    EXPECT_EQ(Acotado<uint8_t>(-1), 0);
    EXPECT_EQ(Acotado<int16_t>(40000), 32767);
    EXPECT_EQ(Acotado<int16_t>(-40000), -32768);
    EXPECT_EQ(EnteroDeTexto("  007"), 7);
    EXPECT_EQ(EnteroDeTexto("12345678901234567890"), kMax64);
    EXPECT_EQ(EnteroDeTexto(""), 0);
}

}  // namespace
}  // namespace medranto

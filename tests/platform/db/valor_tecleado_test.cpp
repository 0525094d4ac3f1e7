#include "platform/db/valor_tecleado.h"

#include <gtest/gtest.h>

namespace medranto {
namespace {

// What a typed text becomes in a field of each declared type: a text cut to
// its declared characters (not bytes), a number or null, or no value.
TEST(ValorTecleado, CadaTipoGuardaLoQueCabe) {
    struct Caso {
        const char* tipo;
        const char* tecleado;
        std::optional<Valor> guardado;
    };
    const Caso casos[] = {
        {"TEXT(10)", "MATEMATICAS1", Valor::Texto("MATEMATICA")},
        {"TEXT(10)", "Educaci\xC3\xB3n f\xC3\xADsica", Valor::Texto("Educaci\xC3\xB3n ")},  // ó counts once
        {"TEXT(3)", "ab", Valor::Texto("ab")},
        {"TEXT", "sin l\xC3\xADmite de largo", Valor::Texto("sin l\xC3\xADmite de largo")},
        {"BLOB", "", Valor::Texto("")},
        {"INTEGER", "12", Valor::Entero(12)},
        {"INTEGER", " +7 ", Valor::Entero(7)},
        {"INTEGER", "-3", Valor::Entero(-3)},
        {"INTEGER", "", Valor::Nulo()},
        {"INTEGER", "  ", Valor::Nulo()},
        {"INTEGER", "abc", std::nullopt},
        {"INTEGER", "1a", std::nullopt},
        {"INTEGER", "2.5", std::nullopt},
        {"INTEGER", "2147483648", std::nullopt},  // beyond the model's 32 bits
        {"FLOAT", "2,5", Valor::Real(2.5)},
        {"FLOAT", "0.25", Valor::Real(0.25)},
        {"FLOAT", "", Valor::Nulo()},
        {"FLOAT", "x", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " <- \"" + c.tecleado + "\"");
        const std::optional<Valor> v = ValorTecleado(c.tipo, c.tecleado);
        ASSERT_EQ(v.has_value(), c.guardado.has_value());
        if (v) {
            EXPECT_EQ(*v, *c.guardado);
        }
    }
}

TEST(ValorTecleado, LargoDeclarado) {
    EXPECT_EQ(LargoDeclarado("TEXT(10)"), 10);
    EXPECT_EQ(LargoDeclarado("varchar(4)"), 4);
    EXPECT_EQ(LargoDeclarado("TEXT"), 0);
    EXPECT_EQ(LargoDeclarado("INTEGER"), 0);
    EXPECT_EQ(LargoDeclarado("TEXT(x)"), 0);
    EXPECT_EQ(LargoDeclarado("TEXT()"), 0);
}

}  // namespace
}  // namespace medranto

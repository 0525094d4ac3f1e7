// Numbers of the paper boxes in the user's locale, and the paper table.
#include <gtest/gtest.h>

#include <QLocale>
#include <cstring>

#include "platform/ui/texto_qt.h"
#include "printing/selec_imprimir.h"

using namespace medranto;

namespace {

// Sets the default QLocale for one scope. The destructor puts back the C locale, not the one in
// force before, so an inner guard ending early would leave an outer one without its locale.
class LocaleDe {
public:
    explicit LocaleDe(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleDe() { QLocale::setDefault(QLocale::c()); }
};

const QLocale kEspanol(QLocale::Spanish, QLocale::Spain);

struct CasoTexto {
    double valor;
    const char* c;
    const char* es;
};

TEST(NumerosDePapel, TextoMasCortoEnCadaLocale) {
    // 1000 and 2378 expect no group separator even in Spanish: "1.000" would read back as 1, since
    // LeerDecimal takes the point as a decimal mark.
    const CasoTexto casos[] = {
        {210, "210", "210"}, {10, "10", "10"}, {12.5, "12.5", "12,5"}, {1000, "1000", "1000"},
        {0.1, "0.1", "0,1"}, {2378, "2378", "2378"}, {-3.25, "-3.25", "-3,25"},
    };
    for (const CasoTexto& c : casos) {
        {
            LocaleDe l(QLocale::c());
            EXPECT_EQ(TextoDecimal(c.valor).toStdString(), c.c);
        }
        LocaleDe l(kEspanol);
        EXPECT_EQ(TextoDecimal(c.valor).toStdString(), c.es);
    }
}

// nullopt means the text is rejected, which keeps it apart from a valid "0".
struct CasoLectura {
    const char* texto;
    std::optional<double> valor;
};

TEST(NumerosDePapel, LecturaConComaOPuntoYRechazos) {
    LocaleDe l(kEspanol);
    const CasoLectura casos[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {" 215 ", 215}, {"0", 0}, {"1.682", 1.682},
        {"", std::nullopt}, {"diez", std::nullopt}, {"12,5mm", std::nullopt}, {"1,2,3", std::nullopt},
    };
    for (const CasoLectura& c : casos) {
        const auto v = LeerDecimal(QString::fromLatin1(c.texto));
        // A mismatch ends the test here, so *c.valor below is read only when it holds a value.
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.texto;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.valor) << c.texto;
        }
    }
}

TEST(NumerosDePapel, TextoYLecturaSonInversos) {
    LocaleDe l(kEspanol);
    // Compared as float, so the text need not carry every digit of the double.
    for (double v : {210.0, 12.5, 0.75, 1189.0, 7.1})
        EXPECT_FLOAT_EQ(static_cast<float>(*LeerDecimal(TextoDecimal(v))), static_cast<float>(v));
}

TEST(NumerosDePapel, EnteroInicial) {
    // Only digits at the very start count: "7abc" gives 7, while " 3" gives 0, though LeerDecimal
    // accepts outer spaces.
    const std::pair<const char*, int> casos[] = {{"12", 12}, {"7abc", 7}, {"", 0}, {"x3", 0}, {" 3", 0}, {"0012", 12}};
    for (const auto& [texto, valor] : casos) EXPECT_EQ(EnteroInicial(QString::fromLatin1(texto)), valor) << texto;
}

TEST(TablaDePapeles, FilasNombresYFinal) {
    // A width of 0 marks the end row; the count stops there and bounds the loop over the sides
    // below.
    int filas = 0;
    while (TablaPapeles[static_cast<std::size_t>(filas)].ancho != 0) ++filas;
    EXPECT_EQ(filas, 43);
    EXPECT_STREQ(TablaPapeles[PapelUsuario].nombre, "Definido por el usuario");
    EXPECT_STREQ(TablaPapeles[PapelA4].nombre, "A4 210 \xD7 297");
    EXPECT_STREQ(TablaPapeles[38].nombre, "Cuartilla  160 \xD7 220");
    // This walks the end row too, so its name must be a real string, not null.
    for (const FilaPapel& p : TablaPapeles) EXPECT_LE(std::strlen(p.nombre), 40u);
    // The names carry the sides; the last three give the longer one first.
    for (int i = 1; i < filas; ++i) {
        const FilaPapel& p = TablaPapeles[static_cast<std::size_t>(i)];
        // Sides are cut to whole numbers; 210 by 297 gives "210 \xD7 297", with the sign as a
        // single Latin-1 byte like the table's.
        const std::string lados = std::to_string(static_cast<int>(p.ancho)) + " \xD7 " + std::to_string(static_cast<int>(p.alto));
        EXPECT_NE(std::string(p.nombre).find(lados), std::string::npos) << p.nombre;
        // Checked both ways: rows 40 to 42 must be wider than tall, and no earlier one may be.
        EXPECT_EQ(p.ancho > p.alto, i >= 40) << p.nombre;
    }
}

}  // namespace

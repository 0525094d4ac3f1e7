/*
 * Checks the layout records of the timetable views: the defaults for each kind and model, and the
 * fixed-size binary image in which a record is stored. The default tests apply CeldaPorDefecto or
 * DisenoPorDefecto to records of the table behind ModeloCelda, which the fixture rebuilds for each
 * test, and compare them with tables of expected values. The image tests encode a record, look at
 * single byte positions, decode it again and feed the decoder out-of-range values to fix what it
 * keeps, replaces or rejects. The font record gets the same treatment at the end.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "app/modelo_celda.h"
#include "comun/modelo_prueba.h"
#include "model/binario.h"

namespace medranto {
namespace {

class PruebaModeloCelda : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        // The records outlive a test, so they are rebuilt here; the first test depends on finding
        // no defaults applied by another one.
        ConstruirModelosCelda();
    }
    static std::string Codigo(const TModeloCelda& m, int hueco) { return m.CodigosCelda[hueco].str(); }
    static std::string Cabecera(const TModeloCelda& m, int hueco) { return m.CodigosCabecera[hueco].str(); }
};

TEST_F(PruebaModeloCelda, ConstruidosVaciosYSinFuentes) {
    // Kinds count from 1 and models from 0, which leaves kind 0 free to mean "no kind", as
    // TipoDeModelo returns for a loose record.
    for (int tipo = 1; tipo <= NumTiposHorario; ++tipo)
        for (int modelo = 0; modelo < NumModelosPorTipo; ++modelo) {
            const TModeloCelda& m = ModeloCelda(tipo, modelo);
            EXPECT_EQ(m.NumLineas + m.AltoCelda + m.AnchoCelda + m.HoraHasta, 0);
            EXPECT_EQ(m.Rectangulos[0], TRectangulo{});
            for (const auto& f : m.Fuentes) EXPECT_FALSE(f.has_value());
        }
}

// Expected cell items of the defaults: codes of slots 0 to 3, size and orientation.
struct CeldaEsperada {
    // The base kind is 1 to 3; the test applies the same row to the kind three higher as well.
    int tipoBase, modelo;
    const char* codigos[4];
    TRectangulo rect0;
    int32_t alto, ancho, orientacion;
};

// A dot marks an empty slot, whose rectangle must be empty too. The layouts with orientation 1 are
// the ones whose first code is As40 or Pr40, with a first rectangle reaching 132 or 164 instead of
// 44 or 84.
constexpr CeldaEsperada kCeldas[] = {
    {1, 0, {"As4", ".", "Gr", "."}, {4, 4, 44, 20}, 24, 92, 0},
    {1, 1, {"As4", ".", "Gr", "Au4"}, {4, 4, 44, 20}, 24, 136, 0},
    {1, 2, {"As4", ".", "Gr", "Pref"}, {4, 4, 44, 20}, 24, 116, 0},
    {1, 3, {"As40", ".", "Gr", "Au4"}, {4, 4, 164, 20}, 40, 168, 1},
    {1, 4, {"As4", ".", "Gr", "."}, {4, 4, 84, 20}, 24, 172, 0},
    {2, 0, {"As4", "Pr4", ".", "."}, {4, 4, 44, 20}, 24, 92, 0},
    {2, 1, {"As4", "Pr4", ".", "Au4"}, {4, 4, 44, 20}, 24, 136, 0},
    {2, 2, {"As4", "Pr4", ".", "Pref"}, {4, 4, 44, 20}, 24, 116, 0},
    {2, 3, {"As40", ".", ".", "Au4"}, {4, 4, 164, 20}, 40, 168, 1},
    {2, 4, {"As40", ".", ".", "."}, {4, 4, 132, 20}, 24, 136, 1},
    {3, 0, {"As4", "Pr4", ".", "."}, {4, 4, 44, 20}, 24, 92, 0},
    {3, 1, {"As4", "Pr4", "Gr", "."}, {4, 4, 44, 20}, 24, 136, 0},
    {3, 2, {"As4", "Pr4", ".", "Pref"}, {4, 4, 44, 20}, 24, 116, 0},
    {3, 3, {"As40", ".", ".", "Pr40"}, {4, 4, 164, 20}, 40, 168, 1},
    {3, 4, {"Pr40", ".", ".", "."}, {4, 4, 164, 20}, 24, 168, 1},
};

TEST_F(PruebaModeloCelda, CeldasPorDefectoDeCadaTipoYModelo) {
    for (const CeldaEsperada& e : kCeldas) {
        // Kinds 4 to 6 share the cell items of 1 to 3, so the row for kind 2, for example, is
        // checked on kinds 2 and 5.
        for (int tipo : {e.tipoBase, e.tipoBase + 3}) {
            SCOPED_TRACE("tipo " + std::to_string(tipo) + " modelo " + std::to_string(e.modelo));
            CeldaPorDefecto(tipo, e.modelo, ParteTodo);
            const TModeloCelda& m = ModeloCelda(tipo, e.modelo);
            for (int h = 0; h < 4; ++h) EXPECT_EQ(Codigo(m, h), e.codigos[h]);
            for (int h = 4; h < NumElementosCelda; ++h) {
                EXPECT_EQ(Codigo(m, h), ".");
                EXPECT_EQ(m.Rectangulos[h], TRectangulo{});
            }
            for (int h = 0; h < 4; ++h)
                if (Codigo(m, h) == ".") {
                    EXPECT_EQ(m.Rectangulos[h], TRectangulo{});
                }
            EXPECT_EQ(m.Rectangulos[0], e.rect0);
            EXPECT_EQ(m.AltoCelda, e.alto);
            EXPECT_EQ(m.AnchoCelda, e.ancho);
            EXPECT_EQ(m.Orientacion, e.orientacion);
            EXPECT_EQ(m.NumLineas, 2);
            EXPECT_EQ(m.SesionSeleccionada, SesionSinElegir);
            EXPECT_EQ(m.TamPapel, 7);
            EXPECT_FLOAT_EQ(m.AnchoPapel, 210.0f);
            EXPECT_FLOAT_EQ(m.AltoPapel, 297.0f);
            EXPECT_EQ(m.Columnas, 1);
            EXPECT_EQ(m.DibujarLineas, 1);
            EXPECT_EQ(m.EnColor, 1);
        }
    }
    // In the 40-high cell of model 3, slot 3 lies on a second line, from 22 to 38. Au4 takes only
    // part of the width there, while Pr40 in kind 6 spans it from 4 to 164.
    EXPECT_EQ(ModeloCelda(1, 3).Rectangulos[3], (TRectangulo{48, 22, 88, 38}));
    EXPECT_EQ(ModeloCelda(6, 3).Rectangulos[3], (TRectangulo{4, 22, 164, 38}));
}

TEST_F(PruebaModeloCelda, CabeceraPorDefectoSegunElTipo) {
    struct Esperado {
        int tipo;
        // Index h of this array stands for header slot 4 + h, so "TNCG" at index 3 of kind 2 is
        // slot 7.
        const char* huecos4a9[6];
        int32_t alto;
        TipoRecurso recursos;
    };
    // Kinds 4 to 6 leave these six slots empty and need a header only 40 high, yet each keeps the
    // resource type of the kind three below it.
    const Esperado casos[] = {
        {1, {"Num", "Abr", "Nom", ".", "Dep", "."}, 80, TipoRecurso::Prof},
        {2, {"Num", "Abr", ".", "TNCG", ".", "Tut"}, 80, TipoRecurso::Grup},
        {3, {"Num", "Abr", "Nom", ".", ".", "."}, 60, TipoRecurso::Aula},
        {4, {".", ".", ".", ".", ".", "."}, 40, TipoRecurso::Prof},
        {5, {".", ".", ".", ".", ".", "."}, 40, TipoRecurso::Grup},
        {6, {".", ".", ".", ".", ".", "."}, 40, TipoRecurso::Aula},
    };
    for (const Esperado& e : casos) {
        SCOPED_TRACE(e.tipo);
        CeldaPorDefecto(e.tipo, 2, ParteTodo);
        const TModeloCelda& m = ModeloCelda(e.tipo, 2);
        EXPECT_EQ(Cabecera(m, 0), "ZPM");
        EXPECT_EQ(Cabecera(m, 1), "Cen");
        EXPECT_EQ(Cabecera(m, 10), "Log1");
        EXPECT_EQ(Cabecera(m, 11), "Fech");
        for (int h = 0; h < 6; ++h) EXPECT_EQ(Cabecera(m, 4 + h), e.huecos4a9[h]);
        for (int h = 12; h < NumElementosCabecera; ++h) EXPECT_EQ(Cabecera(m, h), ".");
        // Cell and header rectangles share one array; those of the header start at
        // PrimerRectanguloCabecera, so this is the rectangle of slot 11, the "Fech" item.
        EXPECT_EQ(m.Rectangulos[PrimerRectanguloCabecera + 11], (TRectangulo{360, 20, 500, 38}));
        EXPECT_EQ(m.AltoCabecera, e.alto);
        EXPECT_EQ(m.AnchoCabecera, 700);
        EXPECT_EQ(m.Recursos, e.recursos);
    }
    EXPECT_EQ(ModeloCelda(2, 2).Rectangulos[PrimerRectanguloCabecera + 7], (TRectangulo{270, 40, 440, 58}));
}

TEST_F(PruebaModeloCelda, UltimoPeriodoSigueANHorasAlAplicarLosValores) {
    CeldaPorDefecto(1, 0, ParteTodo);
    EXPECT_EQ(ModeloCelda(1, 0).HoraDesde, 1);
    EXPECT_EQ(ModeloCelda(1, 0).HoraHasta, 6);
    // Applying the defaults again must now give 9: the last period is taken from the model at each
    // application and is not fixed at 6.
    m().nHoras = 9;
    CeldaPorDefecto(1, 0, ParteTodo);
    EXPECT_EQ(ModeloCelda(1, 0).HoraHasta, 9);
}

TEST_F(PruebaModeloCelda, CadaParteTocaSoloLoSuyo) {
    CeldaPorDefecto(2, 1, ParteTodo);
    // This is a reference into the table, so the effect of the later CeldaPorDefecto calls shows
    // through it.
    TModeloCelda& m = ModeloCelda(2, 1);
    m.TamPapel = 3;
    m.CodigosCabecera[0].asignar("Tit");
    m.NumLineas = 5;
    m.Orientacion = 1;
    m.AnchoCelda = 500;
    CeldaPorDefecto(2, 1, ParteCelda);  // the page part stays; cell items, size and orientation return
    EXPECT_EQ(m.TamPapel, 3);
    EXPECT_EQ(Cabecera(m, 0), "Tit");
    EXPECT_EQ(m.NumLineas, 2);
    EXPECT_EQ(m.Orientacion, 0);
    EXPECT_EQ(m.AnchoCelda, 136);

    // The previous call restored the cell part, so it is altered again to show what the page part
    // leaves alone.
    m.NumLineas = 5;
    m.Orientacion = 1;
    m.CodigosCelda[5].asignar("Dep");
    DisenoPorDefecto(m, PartePagina);  // the print dialog's defaults: cell part and orientation stay
    EXPECT_EQ(m.TamPapel, 7);
    EXPECT_EQ(Cabecera(m, 0), "ZPM");
    EXPECT_EQ(Cabecera(m, 7), "TNCG");  // the kind is found from the record's place
    EXPECT_EQ(m.NumLineas, 5);
    EXPECT_EQ(m.Orientacion, 1);
    EXPECT_EQ(Codigo(m, 5), "Dep");

    // DisenoPorDefecto left "Dep" in slot 5 above, but CeldaPorDefecto clears it even when asked
    // for the page part. NumLineas stays 5, so only the items are rewritten, not the rest of the
    // cell part.
    CeldaPorDefecto(2, 1, PartePagina);  // cell items are written whatever the part
    EXPECT_EQ(Codigo(m, 5), ".");
    EXPECT_EQ(m.NumLineas, 5);
}

TEST_F(PruebaModeloCelda, FuentesPorDefectoEnTodasLasRanurasMenosDos) {
    CeldaPorDefecto(4, 0, ParteTodo);
    const TModeloCelda& m = ModeloCelda(4, 0);
    for (int i = 0; i < NumFuentesModelo; ++i) {
        SCOPED_TRACE(i);
        // Slots 10 and 31 stay without a font even after the full defaults, so code that reads
        // Fuentes has to test for a value first.
        if (i == 10 || i == 31) {
            EXPECT_FALSE(m.Fuentes[i].has_value());
        } else {
            // The fatal check stops the test before the next line dereferences an empty optional,
            // which is undefined behaviour.
            ASSERT_TRUE(m.Fuentes[i].has_value());
            EXPECT_EQ(*m.Fuentes[i], FuentePorDefecto());
        }
    }
    EXPECT_EQ(std::string(FuentePorDefecto().Nombre.str()), "Arial");
    EXPECT_EQ(FuentePorDefecto().Tamano, 10);
}

TEST_F(PruebaModeloCelda, TipoDeModeloSoloParaRegistrosDeLaTabla) {
    EXPECT_EQ(TipoDeModelo(ModeloCelda(5, 4)), 5);
    // A record outside the table has no place to take a kind from. Slot 4 therefore stays a dot
    // below, where kinds 1 to 3 would put "Num".
    TModeloCelda suelto;
    EXPECT_EQ(TipoDeModelo(suelto), 0);
    DisenoPorDefecto(suelto, ParteTodo);  // a loose record gets the items common to all kinds
    EXPECT_EQ(std::string(suelto.CodigosCabecera[0].str()), "ZPM");
    EXPECT_EQ(std::string(suelto.CodigosCabecera[4].str()), ".");
}

// A record with a distinct value in every stored field.
TModeloCelda RegistroDistinto() {
    TModeloCelda m;
    m.NumLineas = 3; m.AltoCelda = 31; m.AnchoCelda = 95; m.AltoCabecera = 77; m.AnchoCabecera = 650;
    for (int i = 0; i < NumElementosCelda; ++i) m.CodigosCelda[i].asignar(i % 2 ? "As40" : "Dura");
    for (int i = 0; i < NumElementosCabecera; ++i) m.CodigosCabecera[i].asignar(i % 2 ? "TNCG" : "Log3");
    // The four coordinates follow different formulas and one is negative, so swapped fields or a
    // lost sign would show. Rectangle 29, for instance, is {29, -29, 1029, 1971}.
    for (int i = 0; i < 30; ++i) m.Rectangulos[i] = {i, -i, 1000 + i, 2000 - i};
    m.HoraDesde = 2; m.HoraHasta = 11;
    m.DibujarLineas = 0; m.Borrador = 1; m.EnColor = 3; m.ListaProf = 1; m.Comentarios = 1;
    m.UnoPorHoja = 1; m.AjustarCeldas = 1; m.AcumularGrupos = 1; m.RepetirEnCadaCelda = 1;
    m.OcultarColumnaHoras = 1;
    m.BandaActual = 1; m.TamPapel = 12; m.Orientacion = 1; m.AnchoPapel = 215.5f; m.AltoPapel = 280.25f;
    m.Columnas = 3; m.MargenSup = 1.5f; m.MargenIzq = 2.5f; m.MargenInf = 3.5f; m.MargenDer = 4.5f;
    // The bytes count up from 1, so the first and the last of the block can be recognised in the
    // image: 1 at position 712 and 80 at 791.
    for (std::size_t i = 0; i < m.Reservado.size(); ++i) m.Reservado[i] = static_cast<uint8_t>(i + 1);
    m.RecursoSeleccionado = 321; m.DiaActual = 4; m.MediaHoraActual = 17; m.SesionSeleccionada = 1234;
    return m;
}

// Returns the image by value as an array, which lets tests compare two whole records with ==.
std::array<uint8_t, TamanoModeloCelda> Imagen(const TModeloCelda& m) {
    std::array<uint8_t, TamanoModeloCelda> b{};
    CodificarModeloCelda(m, b);
    return b;
}

TEST(ImagenModeloCelda, CamposEnSusPosiciones) {
    const auto b = Imagen(RegistroDistinto());
    EXPECT_EQ(LeerLE<int32_t>(&b[0]), 3);
    EXPECT_EQ(LeerLE<int32_t>(&b[16]), 650);
    // A code takes five bytes, four characters and a terminator. The ten cell codes fill 20 to 69
    // and the twenty header codes 70 to 169.
    EXPECT_EQ(std::memcmp(&b[20], "Dura\0As40\0", 10), 0);
    EXPECT_EQ(std::memcmp(&b[70], "Log3\0TNCG\0", 10), 0);
    // The codes end at 169 and the ten flag bytes at 669; two zero bytes after each bring the next
    // 4-byte field to 172 and 672. One OR checks the four bytes together.
    EXPECT_EQ(b[170] | b[171] | b[670] | b[671], 0);  // padding
    // A rectangle takes 16 bytes, so the last one, index 29, starts at 636 and its right edge is
    // at 644. It ends just before HoraDesde at 652.
    EXPECT_EQ(LeerLE<int32_t>(&b[172 + 16 * 29 + 8]), 1029);  // right of the last header rectangle
    EXPECT_EQ(LeerLE<int32_t>(&b[652]), 2);
    EXPECT_EQ(LeerLE<int32_t>(&b[656]), 11);
    EXPECT_EQ(b[661], 1);
    EXPECT_EQ(b[662], 3);
    EXPECT_EQ(b[669], 1);
    EXPECT_EQ(LeerLE<int32_t>(&b[672]), 1);
    EXPECT_EQ(LeerLE<int32_t>(&b[676]), 12);
    EXPECT_FLOAT_EQ(LeerLE<float>(&b[688]), 280.25f);
    EXPECT_EQ(LeerLE<int32_t>(&b[692]), 3);
    EXPECT_FLOAT_EQ(LeerLE<float>(&b[708]), 4.5f);
    EXPECT_EQ(b[712], 1);
    EXPECT_EQ(b[791], 80);
    EXPECT_EQ(LeerLE<int32_t>(&b[792]), 0);  // reference: no meaning in a file
    EXPECT_EQ(LeerLE<int32_t>(&b[796]), 321);
    EXPECT_EQ(LeerLE<int32_t>(&b[808]), 1234);
    // Nothing is stored from 812 on, so the rest must be zero. The fatal check reports the first
    // wrong byte and stops there.
    for (std::size_t i = 812; i < TamanoModeloCelda; ++i) ASSERT_EQ(b[i], 0) << i;
}

TEST(ImagenModeloCelda, IdaYVueltaConservaReferenciasDelDestino) {
    const TModeloCelda original = RegistroDistinto();
    const auto b = Imagen(original);
    TModeloCelda leido;
    // The resource type and the fonts are not carried by the image, so they are set beforehand to
    // show that decoding leaves those of the destination in place.
    leido.Recursos = TipoRecurso::Aula;
    leido.Fuentes[3] = FuentePorDefecto();
    DecodificarModeloCelda(b, leido);
    // Encoding the decoded record again compares the stored fields in one step. A loss on both
    // ways could hide in equal bytes, so the two arrays are also compared with the source.
    EXPECT_EQ(Imagen(leido), b);
    EXPECT_EQ(leido.Rectangulos, original.Rectangulos);
    EXPECT_EQ(leido.Reservado, original.Reservado);
    EXPECT_EQ(leido.Recursos, TipoRecurso::Aula);
    EXPECT_TRUE(leido.Fuentes[3].has_value());
}

TEST(ImagenModeloCelda, RegistroHostilQuedaAcotado) {
    std::array<uint8_t, TamanoModeloCelda> b;
    b.fill(0xFF);  // no terminators, every count -1
    EscribirLE<int32_t>(&b[0], 5000);   // lines
    EscribirLE<int32_t>(&b[656], 99);   // last period
    EscribirLE<int32_t>(&b[680], 7);    // orientation
    EscribirLE<int32_t>(&b[692], 0);    // columns
    EscribirLE<int32_t>(&b[800], 1 << 30);
    EscribirLE<int32_t>(&b[808], 1 << 30);
    TModeloCelda m;
    DecodificarModeloCelda(b, m);
    // With no terminator in its five bytes, a code is cut to four characters and does not run into
    // the next one.
    for (const auto& c : m.CodigosCelda) EXPECT_EQ(c.largo(), 4u);
    for (const auto& c : m.CodigosCabecera) EXPECT_EQ(c.largo(), 4u);
    // Out-of-range values are not all repaired alike. The last period 99 is cut to its upper
    // limit, 5000 lines go back to the default 2, and the selected session 1 << 30 becomes -1.
    EXPECT_EQ(m.NumLineas, 2);
    EXPECT_EQ(m.HoraDesde, 1);
    EXPECT_EQ(m.HoraHasta, MaxHoras);
    EXPECT_EQ(m.Orientacion, 0);
    EXPECT_EQ(m.Columnas, 1);
    // The paper size is not bounded: the -1 from the filled bytes passes through.
    EXPECT_EQ(m.TamPapel, -1);
    EXPECT_EQ(m.BandaActual, 0);
    EXPECT_EQ(m.DiaActual, 0);
    EXPECT_EQ(m.MediaHoraActual, 0);
    EXPECT_EQ(m.RecursoSeleccionado, 0);
    EXPECT_EQ(m.SesionSeleccionada, -1);
}

// Coordinates, header band, paper and margins a painter or a page cannot
// take (they overflowed the painters' sums and reached the page set-up as
// "inf" and "nan"): a rectangle with one such coordinate is emptied, the
// band and the margins take their defaults, and an endless or NaN paper
// makes the record one that is not used as it was.
TEST(ImagenModeloCelda, CoordenadasYMedidasDelPapelFueraDeRango) {
    TModeloCelda escrito = RegistroDistinto();
    escrito.Rectangulos[0] = {CoordenadaMaxima + 1, 0, 10, 10};
    // This is the smallest 32-bit integer, spelled as a subtraction because 2147483648 does not
    // fit an int literal. Negating it overflows, so a range check that takes the absolute value
    // would be wrong for it.
    escrito.Rectangulos[1] = {0, 0, 10, -2147483647 - 1};
    // Both limits are used exactly, and the rectangle must survive unchanged: the range includes
    // its ends.
    escrito.Rectangulos[2] = {-CoordenadaMaxima, 0, CoordenadaMaxima, 20};
    escrito.AltoCabecera = 2000000000;
    escrito.AnchoCabecera = -5;
    escrito.MargenSup = std::numeric_limits<float>::quiet_NaN();
    escrito.MargenIzq = -3e38f;
    escrito.MargenInf = std::numeric_limits<float>::infinity();
    escrito.MargenDer = MedidaPapelMaxima;
    TModeloCelda m;
    // Bad rectangles, header sizes and margins are repaired field by field and the record still
    // counts as usable, so the result is true.
    EXPECT_TRUE(DecodificarModeloCelda(Imagen(escrito), m));
    EXPECT_EQ(m.Rectangulos[0], TRectangulo{});
    EXPECT_EQ(m.Rectangulos[1], TRectangulo{});
    EXPECT_EQ(m.Rectangulos[2], escrito.Rectangulos[2]);
    EXPECT_EQ(m.Rectangulos[3], escrito.Rectangulos[3]);
    EXPECT_EQ(m.AltoCabecera, 0);
    EXPECT_EQ(m.AnchoCabecera, 0);
    // NaN, a huge negative and infinity each become 10, while the margin equal to
    // MedidaPapelMaxima is still in range and stays.
    EXPECT_EQ((std::array{m.MargenSup, m.MargenIzq, m.MargenInf, m.MargenDer}),
              (std::array{10.0f, 10.0f, 10.0f, MedidaPapelMaxima}));
    // The other bad values in the record were accepted above, so a false result here can only come
    // from the paper height.
    for (const float papel : {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              MedidaPapelMaxima * 2}) {
        escrito.AltoPapel = papel;
        EXPECT_FALSE(DecodificarModeloCelda(Imagen(escrito), m)) << papel;
    }
}

// A stored cell size a view cannot lay out (a record of zeros as a file
// written without settings holds, a negative or huge one) is read as the
// size a new timetable gives that layout, measure by measure; a usable
// one stays, whatever its kind's default.
TEST_F(PruebaModeloCelda, MedidaInutilLeidaComoLaDeUnHorarioNuevo) {
    struct Caso {
        const char* nombre;
        int tipo, modelo;  // 0: a record outside the table
        int32_t alto, ancho;
        int32_t altoLeido, anchoLeido;
    };
    // The replaced sizes are those listed in kCeldas, such as 40 by 168 for model 3, and a record
    // outside the table gets the 24 by 92 of model 0. In the last case only the width is unusable,
    // so the height 31 stays and the width becomes 168.
    const Caso casos[] = {
        {"ceros, profesor 0", HorarioProfe, 0, 0, 0, 24, 92},
        {"ceros, grupo 3", HorarioGrupo, 3, 0, 0, 40, 168},
        {"ceros, todas las aulas 4", HorarioAulas, 4, 0, 0, 24, 168},
        {"ceros, fuera de la tabla", 0, 0, 0, 0, 24, 92},
        {"negativo y enorme", HorarioProfes, 1, -24, 1 << 30, 24, 136},
        {"bajo el minimo", HorarioGrupos, 2, MedidaCeldaMinima - 1, MedidaCeldaMaxima + 1, 24, 116},
        {"en los limites", HorarioGrupo, 3, MedidaCeldaMinima, MedidaCeldaMaxima, MedidaCeldaMinima, MedidaCeldaMaxima},
        {"solo el ancho", HorarioAula, 4, 31, 0, 31, 168},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TModeloCelda fuera;
        // The decoder finds the default size from the place of the destination record, so it has
        // to decode straight into the table and not into a copy.
        TModeloCelda& m = c.tipo ? ModeloCelda(c.tipo, c.modelo) : fuera;
        TModeloCelda escrito;
        escrito.AltoCelda = c.alto;
        escrito.AnchoCelda = c.ancho;
        std::array<uint8_t, TamanoModeloCelda> b;
        CodificarModeloCelda(escrito, b);
        DecodificarModeloCelda(b, m);
        EXPECT_EQ(m.AltoCelda, c.altoLeido);
        EXPECT_EQ(m.AnchoCelda, c.anchoLeido);
        // A size that decoding has already made usable must pass through MedidasUtiles unchanged.
        const MedidasCelda medidas = MedidasUtiles(m);
        EXPECT_EQ(medidas.alto, c.altoLeido);
        EXPECT_EQ(medidas.ancho, c.anchoLeido);
    }
}

TEST(RegistroFuente, PosicionesIdaYVueltaYNombreSinTerminar) {
    TFuente f;
    f.Color = 0x00123456;
    f.Nombre.asignar("Times New Roman \xC1");
    f.Tamano = 14;
    f.Estilo = EstiloNegrita | EstiloTachado;
    std::array<uint8_t, TamanoFuente> b;
    // The buffer starts nonzero, so bytes 61 to 63 can only read as zero below if the encoder
    // writes them.
    b.fill(0xEE);
    CodificarFuente(f, b);
    EXPECT_EQ(LeerLE<int32_t>(&b[0]), 0x00123456);
    EXPECT_STREQ(reinterpret_cast<const char*>(&b[4]), "Times New Roman \xC1");
    EXPECT_EQ(LeerLE<int32_t>(&b[56]), 14);
    // The two style bits combine to 9, that is 8 + 1.
    EXPECT_EQ(b[60], 9);
    EXPECT_EQ(b[61] | b[62] | b[63], 0);
    EXPECT_EQ(DecodificarFuente(b), f);

    // The field has 52 bytes and no terminator now, so the name is cut to 51 characters.
    std::memset(&b[4], 'Z', 52);  // a name filling the whole field
    b[60] = 0xF2;                 // unknown style bits
    const TFuente hostil = DecodificarFuente(b);
    EXPECT_EQ(hostil.Nombre.largo(), 51u);
    // The four high bits of 0xF2 are dropped, which leaves 2, the italic bit.
    EXPECT_EQ(hostil.Estilo, EstiloCursiva);

    // A size Qt cannot draw in (the data grids had shown no text) reads as none.
    for (const auto& [escrito, leido] : {std::pair{TamanoFuenteMaximo, TamanoFuenteMaximo},
                                         std::pair{TamanoFuenteMaximo + 1, 0}, std::pair{2000000000, 0}}) {
        // Only the size field changes between rounds. The maximum itself is kept, but one more is
        // read as 0, not cut down to the maximum.
        EscribirLE<int32_t>(&b[56], escrito);
        EXPECT_EQ(DecodificarFuente(b).Tamano, leido) << escrito;
    }
}

}  // namespace
}  // namespace medranto

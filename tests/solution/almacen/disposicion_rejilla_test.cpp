/*
 * Checks the geometry that PrepararRejilla computes for a timetable grid: where each half-slot
 * starts, how long it is, and the resulting column widths and row heights. Views of one entity run
 * time down the rows with a column per day, while views of all entities run the whole week across
 * the columns with a row per entity. The fixture holds one cell model and the global bell table
 * HorasBanda; a test adjusts them first and then calls Preparar, which lays out the grid from that
 * state. Expected values are pixel counts worked out from clock times.
 */
#include "solution/almacen/disposicion_rejilla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "comun/modelo_prueba.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

class DisposicionRejillaTest : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        BandasPorDefecto();
        // Only band 0 is laid out unless a test turns on the second one.
        m().BandasEnUso = {1, 0};
        modelo = TModeloCelda{};
        modelo.NumLineas = 1;
        modelo.AltoCelda = 40;
        modelo.AnchoCelda = 60;
        modelo.HoraDesde = 1;
        // Copied once from nHoras, so a test that changes nHoras afterwards has to set HoraHasta
        // again.
        modelo.HoraHasta = m().nHoras;
    }
    // Band 0, half-slot `media`: start and duration in minutes.
    static void Fila(int media, int inicio, int duracion) {
        HorasBanda[0][static_cast<std::size_t>(media)].MinutoInicio = inicio;
        HorasBanda[0][static_cast<std::size_t>(media)].MinutosDuracion = duracion;
    }
    DisposicionRejilla Preparar(int vista, int entidades = 3) {
        // The text measure is a fixed 7 pixels per character, which keeps the results independent
        // of fonts. The model goes in as the fixture's own member, and the call may lower its
        // HoraHasta.
        return PrepararRejilla(vista, modelo, entidades, 12, [](std::string_view t) { return static_cast<int>(t.size()) * 7; });
    }
    TModeloCelda modelo;
};

TEST_F(DisposicionRejillaTest, FilasALaHoraDelRelojYDescansosLargosAcortados) {
    m().nHoras = 4;
    modelo.HoraHasta = 4;
    Fila(0, 8 * 60, 60);
    Fila(2, 9 * 60, 60);
    Fila(4, 10 * 60 + 30, 60);  // a 30-minute break before
    Fila(6, 13 * 60 + 30, 60);  // a 2-hour lunch break before
    const DisposicionRejilla d = Preparar(VistaProfe);
    // A 60-minute period takes the 40 pixels of AltoCelda, so the 30-minute break below becomes 30
    // * 40 / 60 = 20 pixels. The two hours from 11:30 to 13:30 get no space at all.
    EXPECT_EQ(d.posMediaHora[0][2] - d.posMediaHora[0][0], 40);
    EXPECT_EQ(d.posMediaHora[0][4] - (d.posMediaHora[0][2] + d.altoMediaHora[0][2]), 20);
    EXPECT_EQ(d.posMediaHora[0][6] - (d.posMediaHora[0][4] + d.altoMediaHora[0][4]), 0);
    // A row reaches to the start of the next one, so the break belongs to the row before it:
    // period 2 is 40 + 20 = 60 high. The first entry is the head row.
    EXPECT_EQ(d.altoFila, (std::vector<int>{24, 40, 60, 40, 40}));
    EXPECT_EQ(d.posMediaHora[0][1], -1);  // half-slots not laid out without half hours
    EXPECT_EQ(d.posMediaHora[1][0], -1);  // band 1 not in use
}

TEST_F(DisposicionRejillaTest, CuentasDeFilasYColumnasPorVista) {
    struct Caso {
        const char* nombre;
        int vista, medias, horaDesde, horaHasta, entidades;
        int columnas, filas;
    };
    // Each count includes one head row or column. Half hours double the 6 periods to 12; an end
    // period of 12 is cut to 6, giving 6 * 5 + 1 columns; a start after the end leaves no periods,
    // so only the name column remains.
    const Caso casos[] = {
        {"un profesor", VistaProfe, 0, 1, 6, 3, 5 + 1, 6 + 1},
        {"un aula con medias horas", VistaAula, 1, 1, 6, 3, 5 + 1, 12 + 1},
        {"un grupo de la 2 a la 4", VistaGrupo, 0, 2, 4, 3, 5 + 1, 3 + 1},
        {"todos los profesores", VistaProfes, 0, 1, 6, 3, 6 * 5 + 1, 3 + 1},
        {"todos los grupos con medias horas", VistaGrupos, 1, 1, 6, 7, 12 * 5 + 1, 7 + 1},
        {"todas las aulas hasta una hora que no existe", VistaAulas, 0, 1, 12, 2, 6 * 5 + 1, 2 + 1},
        {"desde despues de hasta", VistaProfes, 0, 5, 3, 2, 1, 2 + 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m().usarMediasHoras = c.medias;
        modelo.HoraDesde = c.horaDesde;
        modelo.HoraHasta = c.horaHasta;
        const DisposicionRejilla d = Preparar(c.vista, c.entidades);
        EXPECT_EQ(d.numColumnas, c.columnas);
        EXPECT_EQ(d.numFilas, c.filas);
        EXPECT_EQ(d.anchoColumna.size(), static_cast<std::size_t>(c.columnas));
        EXPECT_EQ(d.altoFila.size(), static_cast<std::size_t>(c.filas));
        EXPECT_LE(modelo.HoraHasta, m().nHoras);
    }
}

// The model is an in-out argument: the lowered HoraHasta stays in the caller's object after the
// call.
TEST_F(DisposicionRejillaTest, HoraHastaSeRebajaEnElPropioModelo) {
    m().nHoras = 8;
    modelo.HoraHasta = 12;
    const DisposicionRejilla d = Preparar(VistaProfe);
    EXPECT_EQ(modelo.HoraHasta, 8);
    EXPECT_EQ(d.numPeriodosVista, 8);
    EXPECT_EQ(d.numFilas, 8 + 1);
}

// Degenerate layouts never divide by zero nor give a length below one pixel.
TEST_F(DisposicionRejillaTest, UnidadesDeAlMenosUnPixel) {
    struct Caso {
        const char* nombre;
        int lineas, alto, ancho;
        int anchoCelda;
    };
    const Caso casos[] = {
        {"alto de linea 0", 1, 0, 60, 79},
        {"ninguna linea", 0, 40, 60, 79},
        {"ancho -20 da celdas de 100", 1, 40, -20, 99},
        {"ancho -25", 1, 40, -25, 0},
        {"todo a cero", 0, 0, -1000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        modelo.NumLineas = c.lineas;
        modelo.AltoCelda = c.alto;
        modelo.AnchoCelda = c.ancho;
        for (int vista : {VistaProfe, VistaProfes}) {
            const DisposicionRejilla d = Preparar(vista);
            for (int a : d.altoFila) EXPECT_GE(a, 1);
            // Widths may drop to zero, as with AnchoCelda -25; only row heights have a floor of
            // one pixel.
            for (int a : d.anchoColumna) EXPECT_GE(a, 0);
            if (vista == VistaProfe) {
                EXPECT_EQ(d.anchoColumna[1], c.anchoCelda);
            }
        }
    }
}

TEST_F(DisposicionRejillaTest, CabecerasDeLasVistasDeTodos) {
    const struct {
        int vista;
        int ancho;
    } casos[] = {{VistaProfes, 12 * 15}, {VistaGrupos, 12 * 4}, {VistaAulas, 12 * 4}};
    for (const auto& c : casos) {
        const DisposicionRejilla d = Preparar(c.vista);
        EXPECT_EQ(d.anchoColumna[0], c.ancho);
        EXPECT_EQ(d.altoFila[0], 24);
        // An entity row is one pixel less than the AltoCelda of 40.
        EXPECT_EQ(d.altoFila[1], 39);
    }
    modelo.OcultarColumnaHoras = 1;
    const DisposicionRejilla d = Preparar(VistaProfe);
    // The hidden hour column keeps its place at index 0 with width zero.
    EXPECT_EQ(d.anchoColumna[0], 0);
    EXPECT_GT(d.altoFila[0], 0);  // the day heads stay
}

// Each day of an all-entity view starts ten minutes' width after the end
// of the previous one; the columns reach to the start of the next.
TEST_F(DisposicionRejillaTest, DiasSeguidosEnLasVistasDeTodos) {
    const DisposicionRejilla d = Preparar(VistaProfes);
    // In this view the index of posMediaHora runs on through the week, 12 half-slots a day for 6
    // periods, so index 12 is the start of Tuesday and index 10 Monday's last period.
    // altoMediaHora is here a horizontal length.
    const int porDia = 2 * d.numPeriodosVista;
    const int finLunes = d.posMediaHora[0][porDia - 2] + d.altoMediaHora[0][porDia - 2];
    EXPECT_EQ(d.posMediaHora[0][porDia], finLunes + static_cast<int>(d.pixelesPorMinutoH * 10));
    int dia = 0;
    // Columns 1 to 6 are Monday's, so column 7 is Tuesday's first: half-slot 0 within the day,
    // with the zero-based day 1 returned through the argument.
    EXPECT_EQ(d.MediaDeColumna(7, dia), 0);
    EXPECT_EQ(dia, 1);
    // The last column is left out because no later start exists to measure it against.
    for (int c = 2; c + 1 < d.numColumnas; ++c)
        EXPECT_EQ(d.anchoColumna[c], d.posMediaHora[0][c * 2] - d.posMediaHora[0][(c - 1) * 2]);
}

// A morning and an afternoon bell schedule: the break between one day's
// afternoon and the next morning is no break of the afternoon's, so no
// column of one schedule may be laid over a column of the other.
TEST_F(DisposicionRejillaTest, TurnosDeMananaYTardeNoSeSolapan) {
    m().nHoras = 6;
    modelo.HoraHasta = 6;
    m().usarBandas = 1;
    m().BandasEnUso = {1, 1};
    for (int b = 0; b < NumBandas; ++b)
        for (int p = 0; p < 6; ++p) {
            THoraBanda& f = HorasBanda[static_cast<std::size_t>(b)][static_cast<std::size_t>(2 * p)];
            // Band 0 runs from 8:00 to 14:00 and band 1 from 15:00 to 21:00, so their clock times
            // never overlap within a day.
            f.MinutoInicio = (b == 0 ? 8 : 15) * 60 + 60 * p;
            f.MinutosDuracion = 60;
        }
    for (int vista : {VistaProfes, VistaProfe}) {
        SCOPED_TRACE(vista);
        const DisposicionRejilla d = Preparar(vista);
        std::vector<std::pair<int, int>> tramos;
        for (int b = 0; b < NumBandas; ++b)
            for (int i = 0; i < NumMediasHoras; ++i)
                if (d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] >= 0)
                    tramos.emplace_back(d.posMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)],
                                        d.altoMediaHora[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)]);
        // Sorting by start mixes both bands, so comparing neighbours is enough to find an overlap
        // between them.
        std::sort(tramos.begin(), tramos.end());
        // Two bands of 6 periods give 12 stretches, times 5 days in the view of all teachers.
        // Without this count, missing stretches would let the overlap check pass unnoticed.
        ASSERT_EQ(tramos.size(), vista == VistaProfes ? 60u : 12u);
        for (std::size_t k = 1; k < tramos.size(); ++k)
            EXPECT_LE(tramos[k - 1].first + tramos[k - 1].second, tramos[k].first) << "columna " << k;
    }
}

}  // namespace
}  // namespace medranto

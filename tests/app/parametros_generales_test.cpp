/*
 * Checks how a timetable's general parameters and its solution table are started, defaulted,
 * clamped and validated. The tests set the shared model, the global labels and the Horario() state
 * to values unlike the expected ones, call one operation and read the same globals back. Since
 * that state outlives a test, the fixture clears Horario() after each one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/parametros_generales.h"
#include "comun/preparacion_prueba.h"
#include "model/horas_banda.h"

namespace medranto {
namespace {

class ParametrosGenerales : public PruebaPreparacion {
protected:
    // Horario() is global, so the loaded and modified flags would otherwise reach the next test.
    void TearDown() override {
        Horario() = EstadoHorario{};
        PruebaPreparacion::TearDown();
    }
};

TEST_F(ParametrosGenerales, NuevaSolucionConstruyeLaTablaOPideVerLosFallos) {
    NomAsig("MAT");
    const int l = LineaHoras("1", "3");
    m().Asignaturas[l].NALUM = 25;
    m().Asignaturas[l].TIPO = 'N';
    m().HaySolucion = 1;
    m().SolucionModificada = 1;
    // Marked up to date beforehand, so the 0 read below can only come from the new table.
    Horario().SesionesAlDia = 1;
    ASSERT_EQ(NuevaSolucion(), 1);
    EXPECT_EQ(m().HaySolucion, 1);
    EXPECT_EQ(m().SolucionModificada, 0);
    EXPECT_EQ(m().PreguntarComprobaciones, 1);
    EXPECT_EQ(Horario().SesionesAlDia, 0);
    EXPECT_EQ(m().Sesiones[0].asignatura, l);
    for (int s = 0; s <= m().UltimaSesion; ++s) EXPECT_FALSE(m().Sesiones[s].colocada());

    // With input faults reported, the call returns 0 and also takes back the HaySolucion left at 1
    // by the first call.
    comprobaciones.fallosEntrada = true;
    EXPECT_EQ(NuevaSolucion(), 0);
    EXPECT_EQ(m().HaySolucion, 0);  // the old table is gone: no solution is claimed
    EXPECT_EQ(m().PreguntarComprobaciones, 0);
}

TEST_F(ParametrosGenerales, UnHorarioNuevoTomaLosValoresPorDefecto) {
    m().nDias = 7;
    m().Corte[0] = 3;
    m().usarConcierto = 1;
    // Unlike the other values changed here, this one must survive: it is still 1 after the
    // defaults are set.
    m().ponerEnterasEnMedias = 1;
    HorasBanda[0][2].HORA.asignar("08:00");
    NombresDias[0].asignar("Monday");
    ReorganizacionAutomatica = 0;
    VersionArchivo.asignar("QUILDA-VT");
    PrepararNuevoHorario();
    EXPECT_EQ(m().nDias, 5);
    EXPECT_EQ(m().nHoras, 6);
    EXPECT_EQ(m().Corte[0], 0);
    EXPECT_EQ(m().maxPrDia, 5);
    EXPECT_EQ(m().minPrDia, 2);
    EXPECT_EQ(m().usarConcierto, 0);
    EXPECT_EQ(m().ponerEnterasEnMedias, 1);
    EXPECT_STREQ(HorasBanda[0][2].HORA.str(), "01:00");
    EXPECT_STREQ(HorasBanda[1][3].HORA.str(), "01:45");
    EXPECT_STREQ(HorasBanda[0][1].N.str(), "1\xBD");
    EXPECT_STREQ(TextosDiasHoras[0][1][3].str(), "2-2\xBD");
    EXPECT_STREQ(NombresDias[0].str(), "Lunes");
    EXPECT_EQ(ReorganizacionAutomatica, 1);
    EXPECT_STREQ(VersionArchivo.str(), "QUILDA-VX.00E");
    // The loaded and modified flags are checked only after this separate call, which follows the
    // defaults.
    MarcasNuevoHorario();
    EXPECT_TRUE(Horario().HorarioCargado);
    EXPECT_FALSE(Horario().DatosModificados);
}

TEST_F(ParametrosGenerales, LaCarpetaDeDatosEsLaActualConSeparadorFinal) {
    CarpetaDatosActual();
    EXPECT_EQ(std::string(CarpetaDatos.str()), std::filesystem::current_path().string() + "/");
}

TEST_F(ParametrosGenerales, ValoresFueraDeRangoSeAcotanAntesDeGuardar) {
    TValoresParaGen v = ValoresDelModelo();
    // Out-of-range values are pulled to the nearest limit and the result is still OK: 40 days
    // become MaxDias, -3 hours become 1, and a cut at 25 becomes MaxHoras.
    v.dias = 40;
    v.horas = -3;
    v.maxPrDia = 99;
    v.cortes = {2, 25, 0, 0, 0, 0};
    ASSERT_EQ(AplicarParametrosGenerales(v), ResultadoParaGen::OK);
    EXPECT_EQ(m().nDias, MaxDias);
    EXPECT_EQ(m().nHoras, 1);
    EXPECT_EQ(m().maxPrDia, MaxHoras);
    EXPECT_EQ(m().Corte[1], MaxHoras);
    EXPECT_TRUE(Horario().DatosModificados);
}

TEST_F(ParametrosGenerales, UnMarcoHorarioMalEscritoPideRepetirElDialogo) {
    HorasBanda[0][2].HORA.asignar("xx");
    EXPECT_EQ(AplicarParametrosGenerales(ValoresDelModelo()), ResultadoParaGen::Repetir);
    // The parameters passed are the model's own both times. Only the band times differ, so "xx"
    // alone caused the Repetir.
    HorasValidas();
    EXPECT_EQ(AplicarParametrosGenerales(ValoresDelModelo()), ResultadoParaGen::OK);
}

}  // namespace
}  // namespace medranto

// The grids at full capacity: 7 days of 20 periods, the last teacher, group
// and room, 20000 sessions, ten room layers, six cuts and both bands at the
// last half-slot of the day. Meant for the sanitizer build, where any read or
// write past an array fails.
#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/anillos.h"
#include "model/cargas.h"
#include "model/colocacion.h"
#include "model/evaluacion_condiciones.h"
#include "model/tabla_horas.h"

namespace medranto {
namespace {

// Highest index of teachers, groups and rooms.
constexpr int kUltimo = 999;

// Fills the model to its limits. Every line shares the same teacher, group and room, so their
// grids take all the load.
class RejillasLlenas : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        m().nDias = MaxDias;
        m().nHoras = MaxHoras;
        m().Corte = {2, 4, 6, 8, 10, 12};
        // The day intervals are derived from the cuts, so they are computed again after each
        // change; TearDown does the same so that these cuts do not reach later tests.
        CalcularIntervalosDia();
        for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) CrearRecurso(t, kUltimo, "Z");
        m().Aulas[kUltimo].CUAD.fill('9');
        for (int i = 0; i < MaxAsig; ++i) CrearLinea(i, kUltimo, kUltimo, kUltimo);
        // 20000 sessions: a one-session ring for each of the first 10000 lines,
        // then 10000 more sessions of the last lines in two-part rings.
        for (int i = 0; i < MaxAsig; ++i) CrearAnillo(i, 1, 2);
        for (int i = 0; i < MaxAsig / 2; ++i) CrearAnillo(MaxAsig - 1 - i, 2, 2);
    }
    void TearDown() override {
        m().Corte.fill(0);
        CalcularIntervalosDia();
    }
};

TEST_F(RejillasLlenas, ColocarYQuitarAlFinalDeLaSemana) {
    ASSERT_EQ(m().UltimaSesion, MaxSesiones - 1);
    const int ultimo = MaxSesiones - 2;
    EXPECT_EQ(BuscarCabezaDeAnillo(MaxSesiones - 1), ultimo);
    // Two parts of 2 half-slots fill 276 to 279, the very end of the grid.
    PonerAnillo(ultimo, NumMediasHoras - 4);
    EXPECT_EQ(m().Sesiones[MaxSesiones - 1].hora, NumMediasHoras - 2);
    EXPECT_EQ(m().Grupos[kUltimo].rejilla.celda(0, NumMediasHoras - 1), MaxSesiones - 1);
    // Any part may be given to remove the ring. The hour returned is that of the part given, 278,
    // not the 276 of the head.
    EXPECT_EQ(QuitarAnillo(MaxSesiones - 1), NumMediasHoras - 2);

    m().usarMediasHoras = 1;
    PonerAnillo(ultimo, NumMediasHoras - 1);  // the second part would fall past the grid
    // 279 + 2 would be 281, but the stored hour is 280, one past the last cell. An hour read from
    // a session may thus be no valid grid index.
    EXPECT_EQ(m().Sesiones[MaxSesiones - 1].hora, NumMediasHoras);
    EXPECT_EQ(m().Aulas[kUltimo].rejilla.celda(0, NumMediasHoras - 1), ultimo);
    QuitarAnillo(ultimo);
}

TEST_F(RejillasLlenas, DiezCapasDeAula) {
    // Ten sessions at one hour would collide in the group and teacher grids, so those two are
    // emptied out.
    m().Grupos[kUltimo].id = IdVacio;  // only the room is shared
    m().Profes[kUltimo].id = IdVacio;
    for (int r = 0; r < NumCapasAula; ++r) PonerAnillo(r, NumMediasHoras - 2);
    TRejilla& aula = m().Aulas[kUltimo].rejilla;
    for (int n = 0; n < 9; ++n) EXPECT_EQ(aula.celda(n, NumMediasHoras - 1), n);
    EXPECT_EQ(aula.celda(9, NumMediasHoras - 1), CeldaLibre);  // capacity 9
    QuitarAnillo(0);
    // Removal closes the gap: sessions 1 to 8 move down one layer, and session 9, which found no
    // place before, does not enter by itself.
    EXPECT_EQ(aula.celda(0, NumMediasHoras - 1), 1);
    EXPECT_EQ(aula.celda(8, NumMediasHoras - 1), CeldaLibre);

    m().usarBandas = 1;
    m().SolapeBandas.fill(1);
    QuitarAnillo(1);
    PonerAnillo(1, NumMediasHoras - 2);
    PonerAnillo(9, NumMediasHoras - 2);
    // Seven sessions were left, so 1 and 9 take the last two places.
    EXPECT_EQ(aula.celda(8, NumMediasHoras - 2), 9);
    EXPECT_EQ(SolapanHoras(1, MaxMediasDia - 1, 0, MaxMediasDia - 1), 1);
    m().Sesiones[MaxSesiones - 1].banda = 1;
    EXPECT_EQ(SolapaSesionHora(MaxSesiones - 1, 1, NumMediasHoras - 1), 1);
}

TEST_F(RejillasLlenas, MedidasSobreLaSemanaEntera) {
    // 41 shares no factor with 280, so the starting hours go round every half-slot of the week.
    for (int r = 0; r < MaxSesiones - 2; r += 41) PonerAnillo(r, r % NumMediasHoras);
    int huecos = 0, prohibidas = 0, noDeseadas = 0;
    for (TipoRecurso t : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
        ContarHuecos(t, kUltimo, huecos, prohibidas, noDeseadas);
    // Only the sign is checked here: what matters is that the whole week is walked within bounds.
    EXPECT_GE(huecos, 0);
    const TRejilla& prof = m().Profes[kUltimo].rejilla;
    for (const char* codigo : {"7x0X", "@I0X@i0X", "@B7@", "GB7@", "9z0X"}) {
        EXPECT_GE(EvaluarCondiciones(prof, CodigoPref(codigo), NumMediasHoras - 1, 'p'), 0) << codigo;
        EXPECT_GE(EvaluarCondicionesBloques(prof, CodigoPref(codigo)), 0) << codigo;
        EXPECT_GE(EvaluarCondicionesSesion(MaxSesiones - 1, CodigoPref(codigo), NumMediasHoras - 1, 'p'), 0);
    }
    // Six cuts split the day into seven parts.
    EXPECT_EQ(NumPartesDia(), 7);
    // The work table has to exist before the next line dereferences it.
    AsegurarTrabajoAsig();
    (*m().TrabajosAsig)[m().Sesiones[MaxSesiones - 1].asignatura].SesionesSemana = 3;
    const int alternancia = ComprobarAlternancia(MaxSesiones - 1, NumMediasHoras - 1, 2);
    EXPECT_TRUE(alternancia == -1 || alternancia == 3) << alternancia;
    LiberarTrabajoAsig();
    TTablaHoras tabla;
    CalcularTablaHoras("*", "Z", "*", "*", 1, tabla);
    EXPECT_EQ(tabla[MaxDias * MaxHoras - 1][UtilSegunda], 1);
    m().Asignaturas[0].NHORAS.asignar("2");
    EXPECT_EQ(CalcularCargaGrupo(kUltimo), 4);
}

}  // namespace
}  // namespace medranto

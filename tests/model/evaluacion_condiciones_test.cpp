#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comun/modelo_prueba.h"
#include "comun/rejillas_prueba.h"
#include "model/cargas.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/evaluacion_condiciones.h"
#include "comun/puerto_estado_prueba.h"
#include "model/tabla_horas.h"

namespace medranto {
namespace {

// Teacher 0's grid, 5 days of 6 periods (12 half-slots a day).
class EvaluacionCondiciones : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        CrearRecurso(TipoRecurso::Prof, 0, "P1");
        CrearRecurso(TipoRecurso::Grup, 0, "G1");
        CalcularIntervalosDia();
    }
    void TearDown() override {
        m().Corte.fill(0);
        CalcularIntervalosDia();
    }
    TRejilla& rejilla() { return m().Profes[0].rejilla; }
    void Ocupar(int dia, int h, int capa = 0) { rejilla().celda(capa, 12 * dia + h) = 1; }
    int Evaluar(const std::string& codigo, int dia, int h, char minima = 'p') {
        return EvaluarCondiciones(rejilla(), CodigoPref(codigo), 12 * dia + h, minima);
    }
    void CortarEnPeriodo3() {
        m().Corte[0] = 3;  // two parts: half-slots 0..5 and 6..11
        CalcularIntervalosDia();
    }
};

TEST_F(EvaluacionCondiciones, CuentaDeDiasLibres) {
    for (int d = 0; d < 3; ++d) Ocupar(d, 0);
    const std::string dosDias = "2x04";  // two days with periods 1 and 2 free
    EXPECT_EQ(Evaluar(dosDias, 3, 6), 0);
    EXPECT_EQ(Evaluar(dosDias, 3, 2), 1);  // the candidate takes one of the free days
    EXPECT_EQ(Evaluar(dosDias, 3, 2, 'z'), 0);
    EXPECT_EQ(Evaluar("2p04", 3, 2, 'x'), 0);  // a 'p' entry below the lowest kind
    EXPECT_EQ(Evaluar("2p04", 3, 2, 'p'), 1);
    EXPECT_EQ(Evaluar("5x04", 3, 6), 3);
    Ocupar(4, 3, 1);  // the second band layer counts too
    EXPECT_EQ(Evaluar(dosDias, 3, 6), 1);
    EXPECT_EQ(Evaluar("3B1@", 3, 2, '.'), 0);  // a count prefix with a block is not a span
}

// Which codes have an entry that can fail: only those are ever evaluated
// against a grid, so a code missed here would let its condition pass unseen.
TEST_F(EvaluacionCondiciones, EntradasQuePuedenFallar) {
    const struct {
        const char* codigo;
        bool activa;
    } casos[] = {
        {"", false},
        {"@x02@p46Ao08", false},             // kinds and marks only
        {"2x04", true},                      // a count
        {"@x02@x02@x02@x02@x022x04", true},  // a count after five other entries
        {"@I24@i68", true},                  // an interval
        {"@B1@", true},                      // a block
        {"@i68", false},                     // the second span of an interval alone
    };
    for (const auto& c : casos) EXPECT_EQ(CodigoConEntradasActivas(CodigoPref(c.codigo)), c.activa) << c.codigo;
}

TEST_F(EvaluacionCondiciones, IntervaloCadaDia) {
    const std::string intervalo = "@I24@i68";  // periods 2 and 4, not both on one day
    Ocupar(0, 2);
    EXPECT_EQ(Evaluar(intervalo, 0, 6), 2);  // exactly at the start of the second span
    EXPECT_EQ(Evaluar(intervalo, 0, 7), 2);
    EXPECT_EQ(Evaluar(intervalo, 0, 5), 0);  // outside both spans
    EXPECT_EQ(Evaluar(intervalo, 1, 6), 0);  // another day
    EXPECT_EQ(Evaluar(intervalo, 0, 3), 0);  // the same span
    EXPECT_EQ(Evaluar("@I24", 0, 6), 0);     // without its second span
}

TEST_F(EvaluacionCondiciones, IntervaloEntreDosDias) {
    const std::string intervalo = "AI24Bi68";  // Monday period 2 and Tuesday period 4
    Ocupar(0, 2);
    EXPECT_EQ(Evaluar(intervalo, 1, 6), 2);
    EXPECT_EQ(Evaluar(intervalo, 1, 2), 0);
    EXPECT_EQ(Evaluar(intervalo, 2, 6), 0);
    EXPECT_EQ(Evaluar("AI24Gi68", 0, 2), 0);  // Sunday is not in use
}

TEST_F(EvaluacionCondiciones, BloquesDePartesLibres) {
    CortarEnPeriodo3();
    Ocupar(0, 0);
    EXPECT_EQ(Evaluar("@B1@", 0, 8), 1);
    EXPECT_EQ(Evaluar("@B1@", 1, 8), 0);
    EXPECT_EQ(Evaluar("AB1@", 0, 8), 1);  // Monday only
    Ocupar(1, 0);
    EXPECT_EQ(Evaluar("AB1@", 1, 8), 0);
    // Asking for as many free parts as the day has is lowered to one less:
    // otherwise no slot at all would pass.
    EXPECT_EQ(Evaluar("@B2@", 2, 0), 0);
    EXPECT_EQ(Evaluar("@B7@", 2, 0), 0);
    EXPECT_EQ(Evaluar("@B2@", 0, 8), 1);
    m().Corte[0] = 0;
    CalcularIntervalosDia();
    EXPECT_EQ(Evaluar("@B1@", 2, 0), 0);
}

TEST_F(EvaluacionCondiciones, LaPrimeraCondicionIncumplidaDecide) {
    CortarEnPeriodo3();
    Ocupar(0, 0);
    Ocupar(0, 2);
    const std::string codigo = "@x02@I24@i68@B1@";
    EXPECT_EQ(Evaluar(codigo, 0, 6), 2);
    EXPECT_EQ(Evaluar(codigo + "4x02", 0, 8), 1);  // only the block fails here
    EXPECT_EQ(Evaluar("5x02" + codigo, 0, 6), 1);  // the count comes first
}

TEST_F(EvaluacionCondiciones, SoloLasSesionesDeLaMismaLinea) {
    CrearLinea(0, 0, IdVacio, IdVacio);
    CrearLinea(1, 0, IdVacio, IdVacio);
    const int otra = CrearSesion(1, 2);
    const int s = CrearSesion(0, 2);
    const int t = CrearSesion(0, 2);
    PonerAnillo(otra, 0);
    const TRejilla& grupo = m().Grupos[0].rejilla;
    const TCodigoPref cuenta = CodigoPref("5x02");
    EXPECT_EQ(EvaluarCondiciones(grupo, cuenta, 6, 'p'), 1);
    EXPECT_EQ(EvaluarCondicionesSesion(s, cuenta, 6, 'p'), 0);
    EXPECT_EQ(EvaluarCondicionesSesion(s, cuenta, 12, 'p'), 1);
    // Intervals of a session are tested wherever on the day the slot lies.
    PonerAnillo(s, 2);
    PonerAnillo(t, 6);
    const TCodigoPref intervalo = CodigoPref("@I24@i68");
    EXPECT_EQ(EvaluarCondiciones(grupo, intervalo, 9, 'p'), 0);
    EXPECT_EQ(EvaluarCondicionesSesion(s, intervalo, 9, 'p'), 2);
    EXPECT_EQ(EvaluarCondicionesSesion(-1, intervalo, 9, 'p'), 0);
}

TEST_F(EvaluacionCondiciones, PenalizacionDeLaSemana) {
    CortarEnPeriodo3();
    struct Caso {
        const char* nombre;
        std::vector<std::pair<int, int>> ocupadas;
        std::string codigo;
        int esperado;
    } casos[] = {
        {"cuenta", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, "3x04", 2},
        {"cuenta de sobra", {{0, 0}}, "3x04", 0},
        {"intervalo cada dia", {{0, 2}, {0, 6}, {1, 7}}, "@I24@i68", 3},
        {"intervalo entre dias", {{0, 3}, {1, 6}}, "AI24Bi68", 2},
        // 5 for the count; the block: Monday 1, Tuesday..Friday 0 and the two
        // days not in use -1 each.
        {"cuenta y bloque", {{0, 0}, {0, 6}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, "5x04@B1@", 4},
        {"bloque de un dia", {{0, 0}, {0, 6}}, "AB1@", 0},
    };
    for (const auto& c : casos) {
        std::fill_n(rejilla().celdas, 2 * NumMediasHoras, CeldaLibre);
        for (auto [d, h] : c.ocupadas) Ocupar(d, h);
        EXPECT_EQ(EvaluarCondicionesBloques(rejilla(), CodigoPref(c.codigo)), c.esperado) << c.nombre;
    }
}

class TablaHoras : public EvaluacionCondiciones {
protected:
    void SetUp() override {
        EvaluacionCondiciones::SetUp();
        CrearRecurso(TipoRecurso::Grup, 1, "G2");
        m().Grupos[0].CUAD[0] = 'x';
        m().Grupos[1].CUAD[1] = 'z';
        Puerto<PuertoEstado>::Instalar(&estado);
    }
    void TearDown() override {
        Puerto<PuertoEstado>::Instalar(nullptr);
        EvaluacionCondiciones::TearDown();
    }
    TAsignatura& Linea(int i, int32_t g, const char* grup) {
        TAsignatura& a = CrearLinea(i, g, 0, IdVacio);
        a.ASIG.asignar("MAT");
        a.GRUP.asignar(grup);
        a.PROF.asignar("P1");
        return a;
    }
    PuertoEstadoGrabado estado;
    TTablaHoras tabla;
};

TEST_F(TablaHoras, MapasDeLosGrupos) {
    tabla[5].fill(9);  // the table starts from zero
    CalcularTablaHoras("*", "G*", "*", "*", 1, tabla);
    EXPECT_EQ(tabla[0], (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(tabla[1], (std::array<int32_t, 4>{2, 0, 2, 0}));
    EXPECT_EQ(tabla[5], (std::array<int32_t, 4>{2, 0, 2, 0}));
    EXPECT_EQ(tabla[30], (std::array<int32_t, 4>{0, 0, 0, 0}));  // beyond the week
    CalcularTablaHoras("*", "G2", "*", "*", 1, tabla);
    EXPECT_EQ(tabla[0], (std::array<int32_t, 4>{1, 0, 0, 1}));
    EXPECT_EQ(estado.textos, (std::vector<std::string>{"0: - Trabajando . . .", "0: ", "0: - Trabajando . . .", "0: "}));
    EXPECT_EQ(estado.cursores, (std::vector<bool>{true, false, true, false}));
}

TEST_F(TablaHoras, LineasYConexionesUnaVez) {
    Linea(0, 0, "G1");
    Linea(1, 1, "G2").NCON = 3;
    Linea(2, 0, "G1").NCON = 3;
    m().NumAsig = 5;  // line 3 is free, line 4 another subject
    Linea(4, 1, "G2").ASIG.asignar("LEN");
    CalcularTablaHoras("MAT", "*", "*", "*", 0, tabla);
    EXPECT_EQ(tabla[0], (std::array<int32_t, 4>{0, 2, 1, 1}));
    EXPECT_EQ(tabla[1], (std::array<int32_t, 4>{2, 0, 2, 0}));
    CalcularTablaHoras("MAT", "G2", "*", "*", 0, tabla);  // the connection through line 1
    EXPECT_EQ(tabla[0], (std::array<int32_t, 4>{0, 1, 0, 1}));
    CalcularTablaHoras("*", "*", "*", "B*", 0, tabla);  // no line has such a room
    EXPECT_EQ(tabla[0], (std::array<int32_t, 4>{0, 0, 0, 0}));
}

// A macro prohibits as a painted map does, for the entity and for the
// lines it takes part in; a line's own map counts too.
TEST_F(TablaHoras, LasMacrosYElMapaDeLaLineaCuentan) {
    ConvertirTextoAPref(m().Profes[0].PREF, "Mx(0,1)");  // P1: Tuesday, period 1
    ConvertirTextoAPref(m().Grupos[1].PREF, "Vz(5,6)");  // G2: Friday, period 6
    const int martes1 = 6, miercoles2 = 13, viernes6 = 29;
    CalcularTablaHoras("*", "*", "P1", "*", 2, tabla);
    EXPECT_EQ(tabla[martes1], (std::array<int32_t, 4>{0, 1, 0, 1}));
    EXPECT_EQ(tabla[martes1 + 1], (std::array<int32_t, 4>{1, 0, 1, 0}));
    CalcularTablaHoras("*", "G2", "*", "*", 1, tabla);
    EXPECT_EQ(tabla[viernes6], (std::array<int32_t, 4>{0, 1, 0, 1}));
    Linea(0, 0, "G1");
    TAsignatura& segunda = Linea(1, 1, "G2");
    segunda.CUAD[2 * 12 + 2] = segunda.CUAD[2 * 12 + 3] = 'x';
    CalcularTablaHoras("MAT", "*", "*", "*", 0, tabla);
    EXPECT_EQ(tabla[martes1], (std::array<int32_t, 4>{0, 2, 0, 2}));
    EXPECT_EQ(tabla[viernes6], (std::array<int32_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(tabla[miercoles2], (std::array<int32_t, 4>{1, 1, 1, 1}));
}

}  // namespace
}  // namespace medranto

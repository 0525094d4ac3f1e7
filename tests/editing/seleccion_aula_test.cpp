#include <gtest/gtest.h>

#include "comun/edicion_prueba.h"
#include "editing/comprobar_colocacion.h"
#include "editing/seleccion_aula.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// Line 0 of G0 and P0 takes its room among "LAB*"; rooms A0, LAB1, LAB2,
// XLAB, LAB3 in table order.
class SeleccionAulaPrueba : public PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        Prof(0, "P0");
        Prof(1, "P1");
        Grupo(0, "G0");
        Grupo(1, "G1");
        int i = 0;
        for (const char* a : {"A0", "LAB1", "LAB2", "XLAB", "LAB3"}) Aula(i++, a);
        Linea(0, 0, 0, IdIndeterminado).AULA[0].asignar("LAB*");
        m().Asignaturas[0].ASIG.asignar("MAT");
    }
    int SesionSinAula() { return Sesion(0); }
    TRespuestaAula Elegida(const char* aula) { return TRespuestaAula{true, aula, false}; }
};

TEST_F(SeleccionAulaPrueba, OfreceLasDelPatronUnaVezTrasLaYaUsada) {
    // Another session of the line already uses LAB3 elsewhere.
    const int otra = SesionSinAula();
    m().Sesiones[otra].aulaElegida = 4;
    PonerAnillo(otra, 12);
    m().Asignaturas[0].AULA[1].asignar("LAB2");  // matched a second time
    const int s = SesionSinAula();
    aulas.respuestas.push_back(Elegida("LAB2"));
    EXPECT_EQ(FlagsColocacion(ComprobarColocacion(s, 4, lista)), 0);
    ASSERT_EQ(aulas.preguntas.size(), 1u);
    const TPreguntaAula& p = aulas.preguntas[0];
    EXPECT_EQ(p.aulas, (std::vector<std::string>{"LAB3", "LAB1", "LAB2"}));
    EXPECT_EQ(p.motivo, "La asignatura MAT no tiene aula: \n");
    EXPECT_EQ(p.disponibles, "Puede intentar poner MAT en una de las siguientes: \nLAB3, LAB1, LAB2, ");
    EXPECT_TRUE(p.cualquiera);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 2);
    EXPECT_EQ(CualquierAula(), 0);
}

// With two room fields the rooms are offered in the room table's order,
// and "Cualquiera de las disponibles." takes the first of that order.
TEST_F(SeleccionAulaPrueba, VariosCamposEnElOrdenDeLaTablaDeAulas) {
    m().Asignaturas[0].AULA[0].asignar("XLAB");
    m().Asignaturas[0].AULA[1].asignar("LAB*");
    const int s = SesionSinAula();
    aulas.respuestas.push_back(TRespuestaAula{true, "", true});
    EXPECT_EQ(FlagsColocacion(ComprobarColocacion(s, 4, lista)), 0);
    ASSERT_EQ(aulas.preguntas.size(), 1u);
    EXPECT_EQ(aulas.preguntas[0].aulas, (std::vector<std::string>{"LAB1", "LAB2", "XLAB", "LAB3"}));
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 1);
    EXPECT_EQ(CualquierAula(), 1);
}

// A provisional room kept from the old cell and busy at the new one (a
// permuted or swapped ring keeps it) is chosen again; its occupant is not
// taken out for a room the user replaces. Kept on purpose, the busy room
// refuses the placement and still takes nobody out.
TEST_F(SeleccionAulaPrueba, LaProvisionalOcupadaNoDesplazaASuOcupante) {
    Linea(1, 1, 1, 2);
    Colocada(1, 4);  // LAB2 busy at slot 4
    const struct {
        const char* respuesta;
        int32_t aula;
        int flags;
    } casos[] = {{"LAB1", 1, 0}, {"LAB2", 2, ParteNoCabe}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        const int s = SesionSinAula();
        m().Sesiones[s].aulaElegida = 2;
        lista.fill(-1);
        aulas.respuestas.push_back(Elegida(c.respuesta));
        EXPECT_EQ(FlagsColocacion(ComprobarColocacion(s, 4, lista)), c.flags);
        EXPECT_EQ(NumDesplazadas(lista), 0);
        EXPECT_EQ(m().Sesiones[s].aulaElegida, c.aula);
        EXPECT_EQ(aulas.preguntas.back().motivo, "El aula LAB2 est\xE1 ocupada.");
    }
}

TEST_F(SeleccionAulaPrueba, CancelarYSinCandidatas) {
    const int s = SesionSinAula();
    aulas.respuestas.push_back(TRespuestaAula{false, "", true});
    EXPECT_EQ(ComprobarColocacion(s, 4, lista), ColocacionCancelada);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, IdVacio);
    EXPECT_EQ(estado.cursores, std::vector<bool>{false});

    // Every LAB room busy at the slot: only "Cancelar" is offered.
    for (int a : {1, 2, 4}) {
        Linea(a, IdVacio, IdVacio, a);
        Colocada(a, 4);
    }
    lista.fill(-1);
    EXPECT_EQ(ComprobarColocacion(s, 4, lista), ColocacionCancelada);
    ASSERT_EQ(aulas.preguntas.size(), 2u);
    EXPECT_TRUE(aulas.preguntas[1].aulas.empty());
    EXPECT_EQ(aulas.preguntas[1].disponibles, "A esa hora, no hay aula disponible para la asignatura MAT");
}

TEST_F(SeleccionAulaPrueba, DesenlacesDeLaEleccion) {
    const int s = SesionSinAula();
    // A free provisional room is kept without a question.
    m().Sesiones[s].aulaElegida = 1;
    EXPECT_EQ(ElegirAulaColocacion(s, 4, 2), EleccionAula::Mantenida);
    EXPECT_TRUE(aulas.preguntas.empty());

    // Taken: the question names it; a room picked that is busy is "occupied".
    Linea(1, 1, 1, 2);
    Colocada(1, 4);
    m().Sesiones[s].aulaElegida = 2;
    aulas.respuestas.push_back(Elegida("LAB2 "));
    EXPECT_EQ(ElegirAulaColocacion(s, 4, 2), EleccionAula::Ocupada);
    EXPECT_EQ(aulas.preguntas.back().motivo, "El aula LAB2 est\xE1 ocupada.");
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 2);

    // "Any of them" answers every later question of the analysis silently.
    aulas.respuestas.push_back(TRespuestaAula{true, "LAB1", true});
    EXPECT_EQ(ElegirAulaColocacion(s, 4, 2), EleccionAula::Mantenida);
    EXPECT_EQ(CualquierAula(), 1);
    const int t = SesionSinAula();
    EXPECT_EQ(ElegirAulaColocacion(t, 4, 2), EleccionAula::Mantenida);
    EXPECT_EQ(aulas.preguntas.size(), 2u);
    EXPECT_EQ(m().Sesiones[t].aulaElegida, 1);
    // With none left: no room at all.
    for (int a : {1, 4}) {
        Linea(5 + a, IdVacio, IdVacio, a);
        Colocada(5 + a, 4);
    }
    EXPECT_EQ(ElegirAulaColocacion(t, 4, 2), EleccionAula::Ninguna);
}

TEST_F(SeleccionAulaPrueba, LaAulaElegidaPasaALosMiembrosDelMismoProfesor) {
    // A ring of three: two members of teacher 0, one of teacher 1.
    Linea(1, 1, 1, IdIndeterminado);
    const int s = SesionSinAula();
    const int mismo = SesionSinAula();
    const int otro = Sesion(1);
    Enlazar(s, otro);
    aulas.respuestas.push_back(Elegida("LAB3"));
    EXPECT_EQ(ElegirAulaColocacion(s, 4, 2), EleccionAula::Mantenida);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 4);
    EXPECT_EQ(m().Sesiones[mismo].aulaElegida, 4);
    EXPECT_EQ(m().Sesiones[otro].aulaElegida, IdVacio);
}

}  // namespace
}  // namespace medranto

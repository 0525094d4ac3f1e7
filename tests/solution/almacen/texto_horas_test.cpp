/*
 * Compares the hours summary of each timetable view with its exact expected text, and checks the
 * length limit with an overlong name.
 */
#include "solution/almacen/texto_horas.h"

#include <gtest/gtest.h>

#include "solution/almacen/disposicion_rejilla.h"

namespace medranto {
namespace {

TEST(TextoHorasTest, TextoDeCadaVista) {
    // The text shows these counts halved, with one decimal: 3 unplaced reads 1.5 and 30 of
    // permanence reads 15.0.
    const HorasRecurso horas{30, 4, 3, 20};  // permanence, gaps, unplaced, placed
    const struct {
        int vista;
        const char* nombre;
        // Spaces and line ends count, as the two teacher views differ in them. The name %s%.1f
        // must come out literally, not act as a format.
        const char* texto;
    } casos[] = {
        {VistaProfe, "Ana L\xF3pez",
         "Profesor: Ana L\xF3pez\nPuestas: 10.0    Sin poner: 1.5 \nHuecos: 2.0    Reasig : 2.0 \nPermanencia: 15.0 "},
        {VistaProfes, "Ana", "Profesor: Ana\nPuestas: 10.0    Sin poner :1.5 \nHuecos: 2.0    Reasig : 2.0 Permanencia :15.0 \n"},
        {VistaGrupo, "1A", "Grupo: 1A\nPuestas: 10.0 \nSin poner: 1.5 \nReasig: 2.0 "},
        {VistaGrupos, "1A", "Grupo: 1A\nPuestas: 10.0 \nSin poner: 1.5 \nReasig: 2.0 "},
        {VistaAula, "LAB", "Aula: LAB\nPuestas: 10.0 \nSin poner: 1.5 \nReasig: 2.0 "},
        {VistaAulas, "%s%.1f", "Aula: %s%.1f\nPuestas: 10.0 \nSin poner: 1.5 \nReasig: 2.0 "},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoHorasRecurso(c.vista, c.nombre, horas, 2), c.texto) << c.vista;
}

TEST(TextoHorasTest, UnNombreLargoSeCortaAlBufer) {
    const std::string nombre(400, 'x');
    // The 199 covers the whole text, label included, not the name alone.
    EXPECT_EQ(TextoHorasRecurso(VistaProfe, nombre.c_str(), HorasRecurso{}, 0).size(), 199u);
}

}  // namespace
}  // namespace medranto

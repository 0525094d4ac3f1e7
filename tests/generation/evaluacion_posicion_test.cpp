#include "generation/evaluacion_posicion.h"

#include <gtest/gtest.h>

#include <vector>

#include "comun/motor_prueba.h"
#include "generation/datos_listos.h"
#include "generation/condiciones_sesion.h"
#include "generation/medidas_solucion.h"

namespace medranto {
namespace {

std::vector<int32_t> Listadas(const TListaDesplazar& lista) {
    return {lista.begin(), lista.begin() + NumDesplazadas(lista)};
}

class EvaluarHuecoTest : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        Grupo(0, "1A");
        Grupo(1, "1B");
        Prof(0, "ANA");
        Prof(1, "LUIS");
        Aula(0, "A1");
        Aula(1, "A2");
    }
};

// A ring in the way in the group's, the teacher's or the room's grid: listed
// when it may move, 63 when fixed or held by the search.
TEST_F(EvaluarHuecoTest, ChoqueConFijaORetenidaEnCadaRejilla) {
    struct Caso {
        const char* nombre;
        int32_t grupo, prof, aula;  // of the line in the way
        uint8_t flags;
        int esperado;
    };
    const Caso casos[] = {
        {"grupo movible", 0, 1, 1, 0, 1},        {"grupo fija", 0, 1, 1, SesionFija, 63},
        {"grupo retenida", 0, 1, 1, SesionRetenida, 63}, {"profesor movible", 1, 0, 1, 0, 1},
        {"profesor fija", 1, 0, 1, SesionFija, 63}, {"profesor retenida", 1, 0, 1, SesionRetenida, 63},
        {"aula movible", 1, 1, 0, 0, 1},         {"aula fija", 1, 1, 0, SesionFija, 63},
        {"aula retenida", 1, 1, 0, SesionRetenida, 63},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PruebaMotor::TearDown();
        SetUp();
        Linea(0, 0, 0, 0);
        Linea(1, c.grupo, c.prof, c.aula, "FIS");
        const int s = Sesion(0);
        const int otra = Colocada(1, 14);
        M().Sesiones[otra].flags = c.flags;
        EXPECT_EQ(Hueco(s, 14), c.esperado);
        if (c.esperado == 1) {
            EXPECT_EQ(Listadas(lista), std::vector<int32_t>{otra});
        }
        EXPECT_EQ(Posicion(s, 14), c.esperado == 63 ? PosicionImposible : 1);
        EXPECT_EQ(Hueco(s, 16), 0);  // the next hour is free
    }
}

TEST_F(EvaluarHuecoTest, AnilloQueSeSaleDelDia) {
    Linea(0, 0, 0, 0);
    const int s = CrearAnillo(0, 2, 2);  // a two-hour session in two parts
    EXPECT_EQ(Hueco(s, 8), 0);
    EXPECT_EQ(Hueco(s, 10), 62);  // the first part would need 4 half-slots from the last hour
    EXPECT_EQ(Hueco(s + 1, 10), 62);  // the second part lands on the next day
    EXPECT_EQ(Posicion(s, 10), PosicionImposible);
    EXPECT_EQ(Posicion(s, 8), 0);
}

TEST_F(EvaluarHuecoTest, SesionQueCruzaUnCorte) {
    m().usarMediasHoras = 1;
    m().Corte[0] = 2;
    m().Corte[1] = 4;  // cuts at half-slots 4 and 8
    CalcularIntervalosDia();
    Linea(0, 0, 0, 0);
    const int hora = Sesion(0, 2);
    EXPECT_EQ(Hueco(hora, 3), 62);
    EXPECT_EQ(Hueco(hora, 2), 0);
    EXPECT_EQ(Hueco(hora, 7), 62);
    const int larga = Sesion(0, 6);  // longer than every part: cuts are not tested
    EXPECT_EQ(Hueco(larga, 3), 0);
    // Cuts that are not the first ones are not tested either.
    m().Corte = {0, 4, 0, 0, 0, 0};
    EXPECT_EQ(Hueco(hora, 7), 0);
}

TEST_F(EvaluarHuecoTest, MismaAsignaturaElMismoDia) {
    struct Caso {
        const char* nombre;
        char tipoNueva, tipoPuesta;
        uint8_t flags;
        bool desplaza;
        int esperado;
    };
    const Caso casos[] = {
        {"normal", 0, 0, 0, true, 1},    {"B exenta", 'B', 0, 0, false, 0}, {"G con G", 'G', 'G', 0, false, 0},
        {"G con normal", 'G', 0, 0, true, 1}, {"fija", 0, 0, SesionFija, false, 63},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PruebaMotor::TearDown();
        SetUp();
        Linea(0, 0, 0, 0).TIPO = c.tipoNueva;
        Linea(1, 0, 1, 1).TIPO = c.tipoPuesta;
        m().Asignaturas[1].IdNomAsig = 0;  // the same subject with another teacher
        const int s = Sesion(0);
        const int puesta = Colocada(1, 2);
        m().Sesiones[puesta].flags = c.flags;
        EXPECT_EQ(Hueco(s, 8), c.esperado);
        EXPECT_EQ(NumDesplazadas(lista), c.desplaza ? 1 : 0);
        EXPECT_EQ(Hueco(s, 14), 0);  // another day
    }
}

TEST_F(EvaluarHuecoTest, AulaDeCapacidadDosDesplazaElAnilloMenor) {
    m().Aulas[0].CUAD.fill('2');
    Linea(0, 0, 0, 0);
    Linea(1, 1, 1, 0, "FIS");
    Prof(2, "EVA");
    Grupo(2, "2A");
    Linea(2, 2, 2, 0, "QUI");
    const int dos = CrearAnillo(1, 2, 2);  // two parts: the second at half-slot 4
    PonerAnillo(dos, 2);
    const int una = Colocada(2, 4);
    ASSERT_EQ(m().Aulas[0].rejilla.celda(0, 4), dos + 1);
    ASSERT_EQ(m().Aulas[0].rejilla.celda(1, 4), una);
    const int s = Sesion(0);
    EXPECT_EQ(Hueco(s, 4), 1);
    EXPECT_EQ(Listadas(lista), std::vector<int32_t>{una});
    m().Sesiones[una].flags = SesionFija;
    EXPECT_EQ(Hueco(s, 4), 1);
    EXPECT_EQ(Listadas(lista), std::vector<int32_t>{BuscarCabezaDeAnillo(dos)});
    m().Sesiones[dos + 1].flags = SesionFija;
    EXPECT_EQ(Hueco(s, 4), 63);
    EXPECT_EQ(Hueco(s, 6), 0);  // one layer free
}

TEST_F(EvaluarHuecoTest, CeldaZDelAulaEsImposible) {
    m().Aulas[0].CUAD[16] = 'z';
    Linea(0, 0, 0, 0);
    const int s = Sesion(0);
    EXPECT_EQ(Hueco(s, 16), 63);
    EXPECT_EQ(Hueco(s, 14), 0);
}

TEST_F(EvaluarHuecoTest, ProfesorIndeterminadoSinElegido) {
    Linea(0, 0, IdIndeterminado, 0);
    const int s = Sesion(0);
    EXPECT_EQ(Hueco(s, 0), 66);
    EXPECT_EQ(Hueco(s, 2), 66);
    EXPECT_EQ(Posicion(s, 4), PosicionImposible);
    const auto filas = incidencias.Filas();
    ASSERT_EQ(filas.size(), 1u);
    char descripcion[TamDescripcion];
    EXPECT_EQ(filas.at(0), std::string("Compruebe si el profesor de la asignatura ") + DescribirSesion(s, descripcion) +
                               " es correcto.");
}

TEST_F(EvaluarHuecoTest, ProfesorIndeterminadoDeUnaConexion) {
    Linea(3, 0, IdIndeterminado, 0);
    const int s = Sesion(3);
    m().Sesiones[s].ncon = 5;
    EXPECT_EQ(Hueco(s, 0), 66);
    EXPECT_EQ(incidencias.Filas().at(3), "No hay suficientes profesores para la conexi\xF3n 5.");
}

TEST_F(EvaluarHuecoTest, ProfesorIndeterminadoConElegido) {
    Linea(0, 0, IdIndeterminado, 0);
    Linea(1, 1, 1, 1, "FIS");
    const int s = Sesion(0);
    m().Sesiones[s].profElegido = 1;
    const int otra = Colocada(1, 6);
    EXPECT_EQ(Hueco(s, 0), 0);
    EXPECT_EQ(Hueco(s, 6), 1);  // the chosen teacher's class is in the way
    EXPECT_EQ(Listadas(lista), std::vector<int32_t>{otra});
    EXPECT_TRUE(incidencias.Filas().empty());
}

TEST_F(EvaluarHuecoTest, MaximoDiarioDelProfesor) {
    m().Profes[0].MAXHDIA = 2;
    Linea(0, 0, 0, 0);
    Linea(1, 1, 0, 1, "FIS");
    const int a = Colocada(1, 0);
    const int b = Colocada(1, 2);
    const int s = Sesion(0);
    EXPECT_EQ(Hueco(s, 6), 2);  // both classes of the day must go
    EXPECT_EQ(Listadas(lista), (std::vector<int32_t>{a, b}));
    EXPECT_EQ(Hueco(s, 12), 0);  // another day
    m().Sesiones[a].flags = SesionFija;
    m().Sesiones[b].flags = SesionFija;
    EXPECT_EQ(Hueco(s, 6), 64);
    m().Profes[0].MAXHDIA = 3;
    EXPECT_EQ(Hueco(s, 6), 0);
}

TEST_F(EvaluarHuecoTest, EleccionEntreAulasNombradas) {
    TAsignatura& linea = Linea(0, 0, 0, IdIndeterminado);
    linea.AULA[0].asignar("A1");
    linea.AULA[1].asignar("A2");
    Linea(1, 1, 1, 0, "FIS");
    Colocada(1, 4);  // A1 is taken at half-slot 4
    const int s = Sesion(0);
    EXPECT_EQ(Posicion(s, 4), 0);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 1);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[1].Profesor, 0);
    m().Sesiones[s].aulaElegida = IdVacio;
    EXPECT_EQ(Posicion(s, 6), 0);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 0);  // the first named room when free
    // Neither room free: 65, and the failed position clears the choice.
    m().Sesiones[s].aulaElegida = IdVacio;
    Grupo(2, "2A");
    Prof(2, "EVA");
    Linea(2, 2, 2, 1, "QUI");
    const int fija = Colocada(2, 8);
    Colocada(1, 8);
    EXPECT_EQ(Hueco(s, 8), 65);
    // A chosen room whose occupant may not move makes the position impossible;
    // the choice is cleared unless the combinations method runs.
    m().Sesiones[fija].flags = SesionFija;
    for (int combinaciones : {1, 0}) {
        c().UsarCombinaciones = combinaciones;
        m().Sesiones[s].aulaElegida = 1;
        EXPECT_EQ(Posicion(s, 8), PosicionImposible);
        EXPECT_EQ(m().Sesiones[s].aulaElegida, combinaciones ? 1 : IdVacio);
    }
}

TEST_F(EvaluarHuecoTest, EleccionPorOcupacionConUnPatron) {
    TAsignatura& linea = Linea(0, 0, 0, IdIndeterminado);
    linea.AULA[0].asignar("A*");
    Linea(1, 1, 1, 0, "FIS");
    Colocada(1, 20);  // A1 is used elsewhere in the week, A2 not
    const int s = Sesion(0);
    EXPECT_EQ(Hueco(s, 4), 0);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 1);
}

TEST_F(EvaluarHuecoTest, PlazasDelAulaYAlumnosDelProfesor) {
    Linea(0, 0, 0, 0).NALUM = 30;
    const int s = Sesion(0);
    m().Sesiones[s].nalum = 30;
    m().Aulas[0].MAXALUM() = 25;
    EXPECT_EQ(Posicion(s, 0), PosicionImposible);
    m().Aulas[0].MAXALUM() = 30;
    EXPECT_EQ(Posicion(s, 0), 0);
}

TEST_F(EvaluarHuecoTest, AnilloEquivalenteYaColocado) {
    Linea(0, 0, 0, 0);
    const int puesta = Colocada(0, 4);
    const int s = Sesion(0);
    EXPECT_EQ(AnillosEquivalentes(s, puesta), 1);
    EXPECT_EQ(Hueco(s, 4), 61);
    EXPECT_EQ(Posicion(s, 4), PosicionImposible);
    EXPECT_EQ(AnillosEquivalentes(s, -1), 0);
    const int larga = Sesion(0, 4);
    EXPECT_EQ(AnillosEquivalentes(larga, puesta), 0);
}

// In the placing modes a member with a known room ties its teacher to it, and
// a member of the ring at the same offset with the same teacher and an
// undetermined room takes that room.
TEST_F(EvaluarHuecoTest, ModoPonerAtaLasAulasDelAnillo) {
    Linea(0, 0, 0, 0);
    Linea(1, 1, 0, IdIndeterminado, "FIS");
    const int q = Sesion(0);
    const int p = Sesion(1);
    Enlazar(q, p);
    m().Sesiones[p].nalum = 12;
    m().Sesiones[q].nalum = 10;
    e().ModoPoner = 0;  // moving: no tie, and the line names no room to choose
    EXPECT_EQ(Posicion(q, 0), PosicionImposible);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[0].Profesor, IdVacio);
    e().ModoPoner = 1;
    EXPECT_EQ(Posicion(q, 0), 0);
    EXPECT_EQ(m().Sesiones[p].aulaElegida, 0);
    EXPECT_EQ(TrabajoBusqueda().EstadosAula[0].Profesor, 0);
    EXPECT_EQ(TrabajoBusqueda().AlumnosProf[0], 22);
    m().Aulas[0].MAXALUM() = 21;  // the room does not seat the ring's pupils of that teacher
    EXPECT_EQ(Posicion(q, 0), PosicionImposible);
}

// The last records of every table at the last slot of the largest week.
// A position held at sight (the group of a member, or its teacher at that
// time of day, taken by another ring) is never one the evaluation would take
// without displacing; every other position is left to the evaluation. A ring
// with a member still without a teacher, and a timetable with two bell
// schedules, are never judged at sight.
TEST_F(EvaluarHuecoTest, PosicionOcupadaALaVista) {
    Linea(0, 0, 0, 0);
    Linea(1, 0, 1, 1, "FIS");             // the same group
    Linea(2, 1, 0, 1, "QUI");             // the same teacher
    Linea(3, 1, IdIndeterminado, 1, "LEN");
    const int anillo = CrearAnillo(0, 2, 2);  // two one-hour parts, 2 half-slots apart
    Colocada(1, 14);
    Colocada(2, 26);
    const int dosHoras = Colocada(2, 40, 4);  // the teacher's cell at 42 is not a start
    ASSERT_EQ(m().Profes[0].rejilla.celda(0, 42), dosHoras);
    const struct {
        const char* caso;
        bool sinProfesor, bandas;
        std::vector<int> vistas;
    } casos[] = {{"grupo y profesor", false, false, {12, 14, 24, 26, 38, 40}},
                 {"miembro sin profesor", true, false, {}},
                 {"dos horarios de timbre", false, true, {}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.caso);
        m().Sesiones[anillo + 1].prof = k.sinProfesor ? IdIndeterminado : 0;
        m().usarBandas = k.bandas ? 1 : 0;
        const VistaPosiciones vista(anillo);
        std::vector<int> vistas;
        for (int h = 0; h < m().mediasSemana(); h += 2) {
            if (!vista.ocupada(h)) continue;
            vistas.push_back(h);
            lista.fill(-1);
            EXPECT_NE(EvaluarPosicion(anillo, h, 0, 0, 0, 0, lista, true), 0) << h;
        }
        EXPECT_EQ(vistas, k.vistas);
    }
}

// A lesson of a whole year is a ring of one line per subgroup, often more
// than a hundred members at once: the view judges it, the last member's
// group read like the first's.
TEST_F(EvaluarHuecoTest, VistaDeUnAnilloDeCienMiembros) {
    constexpr int miembros = 100;
    for (int g = 0; g < miembros; ++g) {
        Grupo(g);
        Linea(g, g, IdVacio, IdVacio);
    }
    const int primera = Sesion(0);
    for (int g = 1; g < miembros; ++g) Sesion(g);
    Enlazar(primera, primera + miembros - 1);
    Linea(miembros, miembros - 1, IdVacio, IdVacio, "FIS");  // the last subgroup's other line
    Colocada(miembros, 14);
    const VistaPosiciones vista(primera);
    std::vector<int> vistas;
    for (int h = 0; h < m().mediasSemana(); h += 2)
        if (vista.ocupada(h)) vistas.push_back(h);
    EXPECT_EQ(vistas, std::vector<int>{14});
    lista.fill(-1);
    EXPECT_NE(EvaluarPosicion(primera, 14, 0, 0, 0, 0, lista, true), 0);
}

// The view of a branch reads the cells of the rings taken out as free and
// those of the ring put in as taken; a ring left in place still holds its
// cell even when its number and that of a ring taken out are 64 apart.
TEST_F(EvaluarHuecoTest, VistaConAnillosFueraYUnoDentro) {
    Linea(0, 0, 0, 0);
    Linea(1, 0, 1, 1, "FIS");  // the same group, another teacher
    Linea(2, 1, 1, 1, "QUI");  // nothing in common
    const int juzgado = Sesion(0);
    const int a = Colocada(1, 14);
    while (UltimaSesionValida() < a + 63) Sesion(2);
    const int b = Colocada(1, 26);
    ASSERT_EQ(b, a + 64);
    const int entra = Sesion(1);
    const DatosListos listos;
    for (const auto& [fuera, tomadas] : {std::pair{b, std::vector<int>{14, 38}}, std::pair{a, std::vector<int>{26, 38}}}) {
        SCOPED_TRACE(fuera);
        lista.fill(-1);
        lista[0] = fuera;
        const VistaPosiciones vista(juzgado, lista, 1, entra, 38);
        std::vector<int> vistas;
        for (int h = 0; h < m().mediasSemana(); h += 2)
            if (vista.ocupada(h)) vistas.push_back(h);
        EXPECT_EQ(vistas, tomadas);
    }
}

TEST_F(PruebaMotor, CapacidadCompleta) {
    m().nDias = MaxDias;
    m().nHoras = MaxHoras;
    CalcularIntervalosDia();
    const int ultimo = MaxProfes - 1;
    Grupo(ultimo, "G");
    Prof(ultimo, "P");
    Aula(ultimo, "A");
    Linea(MaxAsig - 1, ultimo, ultimo, ultimo);
    m().UltimaSesion = MaxSesiones - 2;
    const int s = Sesion(MaxAsig - 1);
    ASSERT_EQ(s, MaxSesiones - 1);
    m().Sesiones[s].ncon = 32767;
    c().RespetarProhib = 1;
    c().UsarCombinaciones = 0;
    NivelMinimoActual = 1;
    const int ultimaHora = NumMediasHoras - 2;
    EXPECT_EQ(EvaluarPosicion(s, ultimaHora, 1, 0, 2, 1, lista), 0);
    EXPECT_EQ(EvaluarPosicion(s, NumMediasHoras, 1, 0, 2, 1, lista), PosicionImposible);
    EXPECT_EQ(Hueco(s, NumMediasHoras - 1), 62);
    PonerAnillo(s, ultimaHora);
    EXPECT_EQ(m().Profes[ultimo].rejilla.celda(0, NumMediasHoras - 1), s);
    EXPECT_EQ(ContiguidadValida(s, ultimaHora, NivelSinHuecos), 1);
    EXPECT_EQ(MinimoSesionesProf(ultimo, -1, -1, 1), 1);
    char descripcion[TamDescripcion];
    EXPECT_EQ(std::string(DescribirSesion(s, descripcion)).size(), static_cast<std::size_t>(ColumnasDescripcion));
    EXPECT_EQ(std::string(descripcion).substr(53), "327");
}

TEST_F(PruebaMotor, AnotarDesplazadaRespetaSusLimites) {
    Linea(0, IdVacio, IdVacio, IdVacio);
    for (int i = 0; i < 45; ++i) Sesion(0);
    const int anillo = CrearAnillo(0, 2, 2);
    EXPECT_EQ(AnotarDesplazada(lista, anillo + 1), 1);
    EXPECT_EQ(lista[0], anillo);
    EXPECT_EQ(AnotarDesplazada(lista, anillo), 0);  // the ring is already listed
    EXPECT_EQ(AnotarDesplazada(lista, -1), 0);
    for (int i = 0; i < 39; ++i) EXPECT_EQ(AnotarDesplazada(lista, i), 1);
    EXPECT_EQ(NumDesplazadas(lista), 40);
    EXPECT_EQ(AnotarDesplazada(lista, 40), 0);  // every entry used
    // Past the first 20 entries a ring may be listed again while room is left.
    lista[39] = -1;
    EXPECT_EQ(AnotarDesplazada(lista, 30), 1);
    EXPECT_EQ(lista[39], 30);
}

}  // namespace
}  // namespace medranto

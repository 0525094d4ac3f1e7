#include "generation/regenerar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "comun/preparacion_prueba.h"
#include "comun/puertos_prueba.h"
#include "editing/editar_sesion.h"
#include "generation/medidas_solucion.h"
#include "generation/modificar_estructura.h"
#include "generation/modos_generacion.h"
#include "generation/puerto_regeneracion.h"
#include "model/anillos.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

const char kAviso[] = "Se han quitado algunas sesiones debido a los cambios efectuados en los datos.\n\n";
const char kReorganizacion[] = "Tenga en cuenta que est\xE1 activada la reorganizaci\xF3n autom\xE1tica.";

// Two lines: MAT of G1 with P1 in A1 (two one-hour sessions) and LEN of G2
// with P2 in A2 (one), on a week of 5 days x 6 periods.
class PruebaRegenerar : public PruebaPreparacion {
protected:
    RegeneracionEnMemoria puerto;
    DeshacerContado deshacer;
    Puerto<PuertoDeshacer>::Instalacion deshacerInstalado{deshacer};
    int mat = 0, len = 0, a1 = 0, a2 = 0;

    void SetUp() override {
        PruebaPreparacion::SetUp();
        puerto = RegeneracionEnMemoria{};
        Puerto<PuertoRegeneracion>::Instalar(&puerto);
        NomAsig("MAT");
        NomAsig("LEN");
        Grupo("G1");
        Grupo("G2");
        Prof("P1");
        Prof("P2");
        a1 = Aula("A1");
        a2 = Aula("A2");
        for (int a : {a1, a2}) m().Aulas[a].CUAD.fill('.');
        FilasRecursos();
        mat = LineaHoras("11", "2", {.asig = "MAT", .grup = "G1", .prof = "P1", .aula = "A1"});
        len = LineaHoras("1", "1", {.asig = "LEN", .grup = "G2", .prof = "P2", .aula = "A2"});
        ASSERT_EQ(Preparar(), 1);
        m().PreguntarComprobaciones = 1;
    }
    void TearDown() override {
        Puerto<PuertoRegeneracion>::Instalar(nullptr);
        PruebaPreparacion::TearDown();
    }

    void Colocar(int linea, std::vector<int> horas) {
        const std::vector<int> s = SesionesDe(linea);
        for (std::size_t k = 0; k < horas.size(); ++k) {
            PonerAnillo(s[k], horas[k]);
            ASSERT_EQ(M().Sesiones[s[k]].hora, horas[k]);
        }
    }
    int Regenerar1() {
        ClavesPendientes = 1;
        return Regenerar();
    }

    // Every cell names a placed session of that resource covering it, and
    // every placed session is in every cell it covers; nothing lies past
    // the days in use.
    void ComprobarRejillas() {
        const auto& ses = M().Sesiones;
        for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            for (int id = 0; id < m().numRecursos(tipo); ++id) {
                const TRejilla& r = m().recursos(tipo)[id].rejilla;
                for (int capa = 0; capa < r.capas; ++capa)
                    for (int h = 0; h < NumMediasHoras; ++h) {
                        const int z = r.celda(capa, h);
                        if (z == CeldaLibre) continue;
                        SCOPED_TRACE("recurso " + std::to_string(id) + " celda " + std::to_string(h));
                        ASSERT_LT(h, MediasUsadas());
                        ASSERT_TRUE(SesionValida(z));
                        EXPECT_TRUE(ses[z].hora >= 0 && ses[z].hora <= h && h < ses[z].hora + ses[z].duracion);
                        EXPECT_EQ(RecursoEfectivo(ses[z], tipo), id);
                    }
            }
        for (int s = 0; s <= M().UltimaSesion; ++s) {
            const TSesion& x = ses[s];
            if (!EsSesionReal(x) || x.hora < 0) continue;
            for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula}) {
                const int id = RecursoEfectivo(x, tipo);
                if (id == IdVacio) continue;
                const TRejilla& r = m().recursos(tipo)[id].rejilla;
                for (int h = x.hora; h < x.hora + x.duracion; ++h) {
                    bool hallada = false;
                    for (int capa = 0; capa < r.capas; ++capa) hallada |= EstaEnAnillo(r.celda(capa, h), s) != 0;
                    EXPECT_TRUE(hallada) << "sesion " << s << " celda " << h;
                }
            }
        }
    }
    std::string Describir(int s) const {
        char linea[TamDescripcion];
        return DescribirSesion(s, linea);
    }
};

TEST_F(PruebaRegenerar, CambiarSoloElAulaConservaLasColocaciones) {
    Colocar(mat, {0, 2});
    Colocar(len, {12});
    m().Asignaturas[mat].AULA[0].asignar("A2");
    deshacer.desactivado = 0;
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2}));
    EXPECT_EQ(Horas(len), (std::vector<int>{12}));
    for (int s : SesionesDe(mat)) EXPECT_EQ(m().Sesiones[s].aula, a2);
    EXPECT_EQ(m().Aulas[a2].rejilla.celda(0, 0), SesionesDe(mat)[0]);
    EXPECT_EQ(m().Aulas[a1].rejilla.celda(0, 0), CeldaLibre);
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_TRUE(puerto.listas.empty());
    EXPECT_EQ(puerto.tablasAlDia, 1);
    EXPECT_GE(deshacer.desactivado, 1);
    EXPECT_EQ(m().PreguntarComprobaciones, 1);
    ComprobarRejillas();
    std::vector<std::string> fases;
    for (const std::string& t : estado.textos)
        if (t.find("/4") != std::string::npos) fases.push_back(t);
    EXPECT_EQ(fases, (std::vector<std::string>{"0: - Trabajando . . . 1/4", "0: - Trabajando . . . 2/4",
                                               "0: - Trabajando . . . 3/4", "0: - Trabajando . . . 4/4"}));
    EXPECT_EQ(estado.textos.back(), "0:");
    EXPECT_FALSE(estado.cursores.back());
}

// A table solved by whole periods keeps every place once half hours are
// turned on: each session is rebuilt as two halves in its own period, and
// nothing is listed as removed.
TEST_F(PruebaRegenerar, MediasHorasActivadasConservanLasColocaciones) {
    Colocar(mat, {0, 14});
    Colocar(len, {12});
    m().usarMediasHoras = 1;
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 1, 14, 15}));
    EXPECT_EQ(Horas(len), (std::vector<int>{12, 13}));
    for (int s : SesionesDe(mat)) EXPECT_EQ(m().Sesiones[s].duracion, 1);
    EXPECT_EQ(m().Aulas[a1].rejilla.celda(0, 15), SesionesDe(mat)[3]);
    // The two halves of a period are one block, each period a block of its own.
    auto bloque = [this](int k) { return m().Sesiones[SesionesDe(mat)[k]].bloque; };
    EXPECT_NE(bloque(0), IdVacio);
    EXPECT_EQ(bloque(0), bloque(1));
    EXPECT_EQ(bloque(2), bloque(3));
    EXPECT_NE(bloque(0), bloque(2));
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_TRUE(puerto.listas.empty());
    ComprobarRejillas();
}

// The same in a connection of three columns whose third line fills only
// the first: the empty cells, a filler each by whole periods, are two in
// halves, and every column's ring is found again whole.
TEST_F(PruebaRegenerar, MediasHorasActivadasConservanUnaConexionConCeldasVacias) {
    Grupo("G3");
    Prof("P3");
    FilasRecursos();
    const int c1 = LineaHoras("111", "3", {.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 5, .sesicon = "111"});
    const int c2 = LineaHoras("111", "3", {.asig = "LEN", .grup = "G2", .prof = "P2", .ncon = 5, .sesicon = "111"});
    const int c3 = LineaHoras("1", "1", {.asig = "MAT", .grup = "G3", .prof = "P3", .ncon = 5, .sesicon = "1"});
    ClavesPendientes = 1;
    ASSERT_EQ(Preparar(), 1);
    ASSERT_GT(std::count_if(m().Sesiones.begin(), m().Sesiones.begin() + m().UltimaSesion + 1,
                            [](const TSesion& x) { return x.asignatura == IdVacio; }),
              0);
    const std::vector<int> columnas = SesionesDe(c1);
    ASSERT_EQ(columnas.size(), 3u);
    for (int k = 0; k < 3; ++k) PonerAnillo(columnas[k], 14 * k);
    m().usarMediasHoras = 1;
    mensajes.mostrados.clear();
    ASSERT_EQ(Regenerar1(), 1);
    for (int linea : {c1, c2}) EXPECT_EQ(Horas(linea), (std::vector<int>{0, 1, 14, 15, 28, 29}));
    EXPECT_EQ(Horas(c3), (std::vector<int>{0, 1}));
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_TRUE(puerto.listas.empty());
    ComprobarRejillas();
}

// The lists of a manual move follow the rebuilt table: the ring it took out
// names an unplaced ring of its lines, even when the identical ring it was
// matched with lent its record to a placed twin, and the ring it put names
// the one that holds its place. A connection of three lines, the third with
// one session: its second and third rings have a filler in the third line's
// place; either of them is placed.
TEST_F(PruebaRegenerar, LasListasDeUnMovimientoSiguenALaTablaNueva) {
    for (const int colocado : {1, 2}) {
        SCOPED_TRACE(colocado);
        SetUp();
        Grupo("G3");
        Prof("P3");
        FilasRecursos();
        const int c1 = LineaHoras("111", "3", {.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 5, .sesicon = "111"});
        LineaHoras("111", "3", {.asig = "LEN", .grup = "G2", .prof = "P2", .ncon = 5, .sesicon = "111"});
        LineaHoras("1", "1", {.asig = "MAT", .grup = "G3", .prof = "P3", .ncon = 5, .sesicon = "1"});
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        const std::vector<int> s = SesionesDe(c1);
        ASSERT_EQ(s.size(), 3u);
        PonerAnillo(s[colocado], 2);
        auto& fuera = ListaDesplazadas();
        auto& puestas = ListaPuestas();
        fuera.fill(-1);
        puestas.fill(-1);
        fuera[0] = s[3 - colocado];
        puestas[0] = s[colocado];
        ASSERT_EQ(Regenerar1(), 1);
        const int desplazada = fuera[0], puesta = puestas[0];
        fuera.fill(-1);
        puestas.fill(-1);
        ASSERT_TRUE(SesionValida(desplazada) && SesionValida(puesta));
        EXPECT_EQ(m().Sesiones[desplazada].asignatura, c1);
        EXPECT_FALSE(m().Sesiones[desplazada].colocada());
        EXPECT_EQ(m().Sesiones[puesta].hora, 2);
        TearDown();
    }
}

TEST_F(PruebaRegenerar, ElAulaYaOcupadaQuitaLaSesionYLaLista) {
    for (bool reorganizacion : {false, true}) {
        SCOPED_TRACE(reorganizacion ? "con reorganizacion" : "sin reorganizacion");
        SetUp();
        puerto.reorganizacion = reorganizacion;
        Colocar(mat, {0, 2});
        Colocar(len, {0});
        m().Asignaturas[mat].AULA[0].asignar("A2");
        m().NumPasos = m().PasosAplicados = 3;
        ASSERT_EQ(Regenerar1(), 1);
        EXPECT_EQ(Horas(mat), (std::vector<int>{SinColocar, 2}));
        EXPECT_EQ(Horas(len), (std::vector<int>{0}));
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, std::string(kAviso) + (reorganizacion ? kReorganizacion : ""));
        EXPECT_EQ(mensajes.mostrados[0].flags, MsgAviso);
        ASSERT_EQ(puerto.listas.size(), 1u);
        EXPECT_EQ(puerto.listas[0], (std::vector<std::string>{Describir(SesionesDe(mat)[0])}));
        EXPECT_EQ(m().NumPasos, 0);
        EXPECT_EQ(m().PasosAplicados, 0);
        ComprobarRejillas();
        TearDown();
    }
}

// A connection of three lines loses one: its rings change size and keep no
// place. Every session that lost its place is named, those of the lines
// that stay as well as those of the line that left; a line new to the table
// is not.
TEST_F(PruebaRegenerar, UnaConexionQuePierdeUnaLineaAvisaDeSusSesiones) {
    struct Caso {
        const char* nombre;
        void (*cambio)(TAsignatura&);
    };
    const Caso casos[] = {
        {"la linea sale de la conexion", [](TAsignatura& a) { a.NCON = IdVacio, a.SESICON.limpiar(); }},
        {"la linea se borra", [](TAsignatura& a) { a = TAsignatura{}, a.CUAD.fill('.'); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        Grupo("G3");
        Prof("P3");
        FilasRecursos();
        const int c1 = LineaHoras("11", "2", {.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 5, .sesicon = "11"});
        const int c2 = LineaHoras("11", "2", {.asig = "LEN", .grup = "G2", .prof = "P2", .ncon = 5, .sesicon = "11"});
        const int sale = LineaHoras("11", "2", {.asig = "MAT", .grup = "G3", .prof = "P3", .ncon = 5, .sesicon = "11"});
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        Colocar(c1, {0, 12});
        ASSERT_EQ(Horas(c2), (std::vector<int>{0, 12}));
        mensajes.mostrados.clear();  // the question of the checks before the table was built
        c.cambio(m().Asignaturas[sale]);
        LineaHoras("1", "1", {.asig = "LEN", .grup = "G3", .prof = "P3"});  // new: nothing of it is listed
        ASSERT_EQ(Regenerar1(), 1);
        ASSERT_EQ(Horas(c1), (std::vector<int>{SinColocar, SinColocar}));
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, std::string(kAviso));
        ASSERT_EQ(puerto.listas.size(), 1u);
        std::vector<std::string> esperadas;
        for (int linea : {c1, c2, sale})
            for (int s : SesionesDe(linea)) esperadas.push_back(Describir(s));
        ASSERT_GE(esperadas.size(), 4u);
        std::vector<std::string> listadas = puerto.listas[0];
        std::sort(listadas.begin(), listadas.end());
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(listadas, esperadas);
        ComprobarRejillas();
        TearDown();
    }
}

TEST_F(PruebaRegenerar, UnaHoraMasConservaLasColocacionesSinAviso) {
    Colocar(mat, {0, 2});
    Colocar(len, {4});
    m().Asignaturas[mat].NHORAS.asignar("3");
    m().Asignaturas[mat].SESI.asignar("111");
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2, SinColocar}));
    EXPECT_EQ(Horas(len), (std::vector<int>{4}));
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_TRUE(puerto.listas.empty());
    ComprobarRejillas();
}

// A line whose teacher changes to a free one keeps its places, also when
// unplaced lines of its group lie ahead of it in the table: they share the
// group (and one the empty room) with the old sessions, and the first of
// them once took their places, leaving the changed line unplaced without
// a word.
TEST_F(PruebaRegenerar, UnaLineaQueCambiaDeProfesorConservaSusPlazas) {
    for (const char* sesiones : {"1", "11", "111"}) {
        SCOPED_TRACE(sesiones);
        SetUp();
        Prof("P3");
        FilasRecursos();
        const int cambia = LineaHoras("11", "2", {.asig = "LEN", .grup = "G1", .prof = "P2"});
        const int otra = LineaHoras(sesiones, "3", {.asig = "MAT", .grup = "G1", .prof = "P2"});
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        Colocar(cambia, {0, 2});
        mensajes.mostrados.clear();  // the question of the checks before the table was built
        m().Asignaturas[cambia].PROF.asignar("P3");
        ASSERT_EQ(Regenerar1(), 1);
        EXPECT_EQ(Horas(cambia), (std::vector<int>{0, 2}));
        for (int linea : {otra, mat})
            for (int h : Horas(linea)) EXPECT_EQ(h, SinColocar);
        for (int s : SesionesDe(cambia)) EXPECT_STREQ(m().Profes[m().Sesiones[s].prof].ABREV.str(), "P3");
        EXPECT_TRUE(mensajes.mostrados.empty());
        EXPECT_TRUE(puerto.listas.empty());
        ComprobarRejillas();
        TearDown();
    }
}

TEST_F(PruebaRegenerar, SinSesionesColocadasNoHayAviso) {
    m().Asignaturas[len].AULA[0].asignar("A1");
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{SinColocar, SinColocar}));
    EXPECT_TRUE(mensajes.mostrados.empty());
    EXPECT_TRUE(puerto.listas.empty());
}

// A group written over by the carried-over placements: after the collision
// passes the grids hold exactly the sessions that stayed placed.
TEST_F(PruebaRegenerar, TrasLasColisionesLasRejillasSonLasDeLasSesiones) {
    Colocar(mat, {0, 2});
    Colocar(len, {2});
    m().Asignaturas[len].GRUP.asignar("G1");
    m().Asignaturas[len].PROF.asignar("P1");
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2}));
    EXPECT_EQ(Horas(len), (std::vector<int>{SinColocar}));
    EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 2), SesionesDe(mat)[1]);
    ASSERT_EQ(puerto.listas.size(), 1u);
    EXPECT_EQ(puerto.listas[0].size(), 1u);
    ComprobarRejillas();
}

TEST_F(PruebaRegenerar, NadaSeEscribeTrasElFinDelDiaNiDeLaRejilla) {
    struct Caso {
        const char* nombre;
        int dias, horas, hora;
    };
    const Caso casos[] = {
        {"fin del dia", 5, 6, 11},
        {"fin de la rejilla", 5, 6, 59},
        {"fin de la semana completa", MaxDias, MaxHoras, NumMediasHoras - 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        m().nDias = c.dias;
        m().nHoras = c.horas;
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        Colocar(mat, {0, 2});
        m().Sesiones[SesionesDe(len)[0]].hora = c.hora;  // an odd slot left by half hours
        ASSERT_EQ(Regenerar1(), 1);
        EXPECT_EQ(Horas(len), (std::vector<int>{SinColocar}));
        EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2}));
        for (int h = 0; h < NumMediasHoras; ++h) {
            EXPECT_EQ(m().Grupos[1].rejilla.celda(0, h), CeldaLibre) << h;
            EXPECT_EQ(m().Aulas[a2].rejilla.celda(0, h), CeldaLibre) << h;
        }
        ASSERT_EQ(puerto.listas.size(), 1u);
        EXPECT_EQ(puerto.listas[0], (std::vector<std::string>{Describir(SesionesDe(len)[0])}));
        ComprobarRejillas();
        TearDown();
    }
}

TEST_F(PruebaRegenerar, UnaReconstruccionFallidaDejaLaTablaAnterior) {
    Colocar(mat, {0, 2});
    Colocar(len, {0});
    const std::vector<TSesion> antes(m().Sesiones.begin(), m().Sesiones.begin() + m().UltimaSesion + 1);
    const std::vector<int32_t> profes(m().celdasProfes.begin(), m().celdasProfes.end());
    const std::vector<int32_t> grupos(m().celdasGrupos.begin(), m().celdasGrupos.end());
    const std::vector<int32_t> aulas(m().celdasAulas.begin(), m().celdasAulas.end());
    ASSERT_TRUE(m().TrabajosAsig);
    const std::vector<TTrabajoAsig> trabajos(m().TrabajosAsig->begin(), m().TrabajosAsig->end());
    const int ultima = m().UltimaSesion;
    m().Asignaturas[mat].AULA[0].asignar("A2");
    comprobaciones.fallosEntrada = true;
    EXPECT_EQ(Regenerar1(), 0);
    EXPECT_EQ(m().UltimaSesion, ultima);
    EXPECT_TRUE(std::equal(antes.begin(), antes.end(), m().Sesiones.begin()));
    EXPECT_TRUE(std::equal(profes.begin(), profes.end(), m().celdasProfes.begin()));
    EXPECT_TRUE(std::equal(grupos.begin(), grupos.end(), m().celdasGrupos.begin()));
    EXPECT_TRUE(std::equal(aulas.begin(), aulas.end(), m().celdasAulas.begin()));
    ASSERT_TRUE(m().TrabajosAsig);
    EXPECT_EQ(std::memcmp(trabajos.data(), m().TrabajosAsig->data(), trabajos.size() * sizeof(TTrabajoAsig)), 0);
    EXPECT_EQ(m().HaySolucion, 1);
    EXPECT_EQ(m().PreguntarComprobaciones, 1);
    ASSERT_FALSE(comprobaciones.marcas.empty());
    EXPECT_TRUE(comprobaciones.marcas.back());  // the faults are in the error list
    EXPECT_EQ(puerto.tablasAlDia, 0);
    EXPECT_TRUE(puerto.listas.empty());
}

// A connection block meets a line of its own: the line leaves, whichever
// of them changed.
TEST_F(PruebaRegenerar, ElBloqueConectadoSeQuedaFrenteAUnaLineaPropia) {
    struct Caso {
        const char* nombre;
        bool cambiaBloque;
    };
    for (const Caso& c : {Caso{"cambia la linea", false}, Caso{"cambia el bloque", true}}) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        Grupo("G3");
        Prof("P3");
        const int a3 = Aula("A3");
        m().Aulas[a3].CUAD.fill('.');
        FilasRecursos();
        const int c1 = LineaHoras("1", "1", {.asig = "MAT", .grup = "G1", .prof = "P1", .ncon = 5, .sesicon = "1"});
        LineaHoras("1", "1", {.asig = "LEN", .grup = "G2", .prof = "P2", .ncon = 5, .sesicon = "1"});
        const int ef = LineaHoras("1", "1", {.asig = "MAT", .grup = "G3", .prof = "P3", .aula = "A3"});
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        Colocar(c1, {4});
        Colocar(ef, {4});
        if (c.cambiaBloque) {
            m().Asignaturas[c1].GRUP.asignar("G3");
        } else {
            m().Asignaturas[ef].GRUP.asignar("G1");
        }
        ASSERT_EQ(Regenerar1(), 1);
        EXPECT_EQ(Horas(c1), (std::vector<int>{4}));
        EXPECT_EQ(Horas(ef), (std::vector<int>{SinColocar}));
        ComprobarRejillas();
        TearDown();
    }
}

// A session of an undetermined teacher keeps its place only while the
// teacher chosen for it is still a teacher in use.
TEST_F(PruebaRegenerar, UnProfesorIndeterminadoSinElegidoSeQuita) {
    struct Caso {
        const char* nombre;
        int32_t elegido;
        int hora;
    };
    for (const Caso& c : {Caso{"elegido en uso", 0, 0}, Caso{"elegido perdido", 500, SinColocar}}) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        m().Asignaturas[mat].PROF.asignar("*");
        ClavesPendientes = 1;
        ASSERT_EQ(Preparar(), 1);
        ASSERT_EQ(m().Sesiones[SesionesDe(mat)[0]].prof, IdIndeterminado);
        for (int s : SesionesDe(mat)) m().Sesiones[s].profElegido = c.elegido;
        Colocar(mat, {0, 2});
        ASSERT_EQ(Regenerar1(), 1);
        EXPECT_EQ(Horas(mat), (std::vector<int>{c.hora, c.hora < 0 ? SinColocar : 2}));
        ComprobarRejillas();
        TearDown();
    }
}

// A table of a version before 'E' keeps a session whole in one record; each
// part of the new table takes the slot moved on by its part.
TEST_F(PruebaRegenerar, LaTablaAntiguaReparteLaSesionEnSusPartes) {
    m().Asignaturas[mat].NHORAS.asignar("2");
    m().Asignaturas[mat].SESI.asignar("2");
    Colocar(len, {8});
    TSesion& vieja = m().Sesiones[SesionesDe(mat)[0]];
    vieja.duracion = 4;
    vieja.numPartes = 2;
    vieja.hora = 2;
    vieja.siguiente = SesionesDe(mat)[0];
    m().Sesiones[SesionesDe(mat)[1]] = m().Sesiones[SesionesDe(len)[0]];  // the line's second record goes
    m().Sesiones[SesionesDe(len)[0]].siguiente = SesionesDe(len)[0];
    puerto.letra = 'C';
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{2, 4}));
    EXPECT_EQ(puerto.letra, 'K');
    ComprobarRejillas();
}

// A record cut loose from its ring is matched by its matrix cell, whatever
// its length.
TEST_F(PruebaRegenerar, UnRegistroSeparadoSeEmparejaPorSuCelda) {
    Colocar(mat, {0, 2});
    m().Sesiones[SesionesDe(mat)[1]].separada = 1;
    m().Sesiones[SesionesDe(mat)[1]].duracion = 1;
    m().Asignaturas[mat].PROF.asignar("P2");
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2}));
    ComprobarRejillas();
}

// A block split by hand into sessions of one period keeps its parts where
// they are, each a ring of its own, although the line's pattern still
// makes one block: the rebuilt table is split the same way. So is a block
// split while one of its parts was moved away.
TEST_F(PruebaRegenerar, UnBloqueDisgregadoConservaSusPartes) {
    m().Asignaturas[mat].SESI.asignar("3");
    m().Asignaturas[mat].NHORAS.asignar("3");
    ClavesPendientes = 1;
    ASSERT_EQ(Preparar(), 1);
    const std::vector<int> partes = SesionesDe(mat);
    ASSERT_EQ(partes.size(), 3u);
    PonerAnillo(partes[0], 0);
    DisgregarSesion(partes[0]);
    QuitarAnillo(partes[2]);
    PonerAnillo(partes[2], 8);
    ASSERT_EQ(Horas(mat), (std::vector<int>{0, 2, 8}));
    mensajes.mostrados.clear();  // the question of the checks, asked as the table was made again
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(mat), (std::vector<int>{0, 2, 8}));
    for (int s : SesionesDe(mat)) {
        const TSesion& q = m().Sesiones[s];
        EXPECT_EQ(q.siguiente, s);
        EXPECT_EQ(q.separada, 1);
        EXPECT_EQ(q.parte, 0);
        EXPECT_EQ(q.numPartes, 1);
    }
    EXPECT_TRUE(puerto.listas.empty());
    EXPECT_TRUE(mensajes.mostrados.empty());
    ComprobarRejillas();
}

// A connection's block split column by column keeps each column where it
// is, the line's members together.
TEST_F(PruebaRegenerar, UnaConexionDisgregadaConservaSusColumnas) {
    Grupo("G3");
    Grupo("G4");
    Prof("P3");
    Prof("P4");
    FilasRecursos();
    const int c1 = LineaHoras("2", "2", {.asig = "MAT", .grup = "G3", .prof = "P3", .ncon = 5, .sesicon = "2"});
    const int c2 = LineaHoras("2", "2", {.asig = "LEN", .grup = "G4", .prof = "P4", .ncon = 5, .sesicon = "2"});
    ClavesPendientes = 1;
    ASSERT_EQ(Preparar(), 1);
    const std::vector<int> columnas = SesionesDe(c1);
    ASSERT_EQ(columnas.size(), 2u);
    PonerAnillo(columnas[0], 0);
    ASSERT_TRUE(DisgregarEnEditor(columnas[0]));
    QuitarAnillo(columnas[1]);
    PonerAnillo(columnas[1], 8);
    ASSERT_EQ(Horas(c2), (std::vector<int>{0, 8}));
    mensajes.mostrados.clear();
    ASSERT_EQ(Regenerar1(), 1);
    EXPECT_EQ(Horas(c1), (std::vector<int>{0, 8}));
    EXPECT_EQ(Horas(c2), (std::vector<int>{0, 8}));
    for (int s : SesionesDe(c1)) EXPECT_EQ(m().Sesiones[s].separada, 1);
    EXPECT_TRUE(puerto.listas.empty());
    EXPECT_TRUE(mensajes.mostrados.empty());
    ComprobarRejillas();
}

// The session copied or cut by hand and the session shown follow the
// rebuilt table: after "Reorganizar sistema" a paste puts the session that
// was cut, and the panel shows the session it showed.
TEST_F(PruebaRegenerar, LasMarcasDeEdicionSiguenALaTablaNueva) {
    Colocar(mat, {0, 2});
    const int cortada = SesionesDe(mat)[0], mostrada = SesionesDe(mat)[1];
    QuitarAnillo(cortada);
    m().Edicion.SesionCopiada = cortada;
    m().Edicion.SesionMostrada = mostrada;
    Grupo("G3");
    FilasRecursos();
    LineaHoras("1", "1", {.asig = "LEN", .grup = "G3"});  // an easy line: its session comes before MAT's
    ASSERT_EQ(Regenerar1(), 1);
    ASSERT_NE(m().Sesiones[cortada].asignatura, mat);  // the table did change under the marks
    const int copiada = m().Edicion.SesionCopiada, vista = m().Edicion.SesionMostrada;
    ASSERT_TRUE(SesionValida(copiada) && SesionValida(vista));
    EXPECT_EQ(m().Sesiones[copiada].asignatura, mat);
    EXPECT_FALSE(m().Sesiones[copiada].colocada());
    EXPECT_EQ(m().Sesiones[vista].asignatura, mat);
    EXPECT_EQ(m().Sesiones[vista].hora, 2);
}

}  // namespace
}  // namespace medranto

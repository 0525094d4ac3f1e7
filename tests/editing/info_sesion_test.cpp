#include <gtest/gtest.h>

#include "comun/edicion_prueba.h"
#include "editing/info_sesion.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class InfoSesionPrueba : public PruebaEdicion {
protected:
    // Connection n of `filas` member rows and `columnas` columns, all empty.
    TConexion& Conexion(int n, int filas, int columnas) {
        TConexion& c = m().Conexiones[n];
        c.NFil = filas;
        c.NCol = columnas;
        c.Matriz.assign(static_cast<std::size_t>((filas + 1) * columnas), TCeldaConex{});
        return c;
    }
};

TEST_F(InfoSesionPrueba, LineasDePosicionYDuracion) {
    struct Caso {
        const char* nombre;
        int medias, partes, hora;  // hora -1: unplaced
        bool disgregada;
        const char* posicion;
        const char* duracion;
    } casos[] = {
        {"segunda media del tercer dia", 1, 3, 2 * 12 + 1, false, "D\xED" "a: 3, Hora: 1.5",
         "Sesi\xF3n actual - Duraci\xF3n : 1\xBD"},
        {"primera media de la semana", 0, 2, 0, false, "D\xED" "a: 1, Hora: 1.0", "Sesi\xF3n actual - Duraci\xF3n : 2"},
        {"sin colocar y disgregada", 0, 1, -1, true, "Sin colocar",
         "Sesi\xF3n actual disgregada - Duraci\xF3n : 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        m().usarMediasHoras = c.medias;
        LineaCompleta(0);
        const int s = CrearAnillo(0, c.partes, c.medias ? 1 : 2);
        if (c.hora >= 0) PonerAnillo(s, c.hora);
        m().Sesiones[s].separada = c.disgregada;
        EXPECT_EQ(TextoDiaHoraPanel(s), c.posicion);
        EXPECT_EQ(TextoDuracionPanel(s), c.duracion);
        TearDown();
    }
}

TEST_F(InfoSesionPrueba, ListaSinColocarPorRecursoEfectivo) {
    LineaCompleta(0);
    LineaCompleta(1);
    const int libre = Sesion(0);
    Colocada(0, 4);
    const int bloque = CrearAnillo(0, 3, 2);  // parts 1 and 2 hidden behind part 0
    const int ajena = Sesion(1);
    const int reasignada = Sesion(1);
    m().Sesiones[reasignada].profReasig = 0;
    const int quitada = Sesion(0);
    m().Sesiones[quitada].profReasig = 1;  // moved to teacher 1

    EXPECT_EQ(SesionesSinColocar(TipoRecurso::Prof, 0), (std::vector<int32_t>{libre, bloque, reasignada}));
    EXPECT_EQ(SesionesSinColocar(TipoRecurso::Prof, 1), (std::vector<int32_t>{ajena, quitada}));
    EXPECT_EQ(SesionesSinColocar(TipoRecurso::Grup, 1), (std::vector<int32_t>{ajena, reasignada}));

    // Without a part 0 on the line every unplaced part shows.
    for (int k = 0; k <= m().UltimaSesion; ++k)
        if (m().Sesiones[k].asignatura == 0) m().Sesiones[k].parte = static_cast<int16_t>(k == bloque ? 1 : 2);
    const std::vector<int32_t> todas = SesionesSinColocar(TipoRecurso::Prof, 0);
    EXPECT_EQ(todas.size(), 5u);
}

TEST_F(InfoSesionPrueba, FilaDeLaListaSinColocar) {
    LineaCompleta(0);
    TAsignatura& a = m().Asignaturas[0];
    a.NCON = 7;
    a.TIPO = 'T';
    const int bloque = CrearAnillo(0, 3, 2);
    m().Sesiones[bloque].tipo = 'T';
    FilaSinColocar f = FilaSinColocarDe(bloque + 1, 4);
    EXPECT_EQ(f.num, 5);
    EXPECT_EQ(f.posicion, bloque + 1);
    EXPECT_EQ(f.asig, "MAT");
    EXPECT_EQ(f.prof, "P0");
    EXPECT_EQ(f.grup, "G0");
    EXPECT_EQ(f.aula, "A0");
    EXPECT_EQ(f.sesion, "2.0");  // two parts left from part 1
    EXPECT_EQ(f.con, "7");
    EXPECT_EQ(f.conflex, "");
    EXPECT_EQ(f.nivelcon, "");
    EXPECT_EQ(f.tipo, "T");

    // An undetermined teacher shows the chosen one; a long part its own length.
    const int s = Sesion(0, 4);
    m().Sesiones[s].prof = IdIndeterminado;
    m().Sesiones[s].profElegido = IdVacio;
    m().Sesiones[s].tipo = 0;
    f = FilaSinColocarDe(s, 0);
    EXPECT_EQ(f.prof, "");
    EXPECT_EQ(f.tipo, "");
    EXPECT_EQ(f.sesion, "2.0");
    m().Sesiones[s].profElegido = 0;
    EXPECT_EQ(FilaSinColocarDe(s, 0).prof, "P0");
}

TEST_F(InfoSesionPrueba, FormaDeLaRejillaDeConexion) {
    LineaCompleta(0);
    LineaCompleta(1);
    LineaCompleta(2);
    m().Asignaturas[0].NHORAS.asignar("4");
    const int s = Sesion(0);
    FormaRejillaConex f = PrepararRejillaConex(s);
    EXPECT_EQ(f.conex, IdVacio);
    EXPECT_EQ(f.filas, 1);
    EXPECT_EQ(f.columnas, 4);
    EXPECT_TRUE(f.visible);

    // A plain connection of 2 member rows whose last filled column is 2.
    Conexion(5, 2, 6);
    const int a = Colocada(1, 3);
    const int b = Sesion(2);
    for (auto [ses, fila, col] : {std::tuple{a, 0, 1}, std::tuple{b, 1, 2}}) {
        TSesion& q = m().Sesiones[ses];
        q.ncon = 5;
        q.filaConex = static_cast<uint8_t>(fila);
        q.columnaConex = static_cast<uint8_t>(col);
        ObtenerCeldaConex(5, fila, col)->Asignatura = q.asignatura;
    }
    f = PrepararRejillaConex(b);
    EXPECT_EQ(f.conex, 5);
    EXPECT_EQ(f.filas, 3);
    EXPECT_EQ(f.columnas, 3);
    EXPECT_TRUE(f.visible);
    EXPECT_EQ(ObtenerCeldaConex(5, 0, 1)->Sesion, a);
    EXPECT_EQ(ObtenerCeldaConex(5, 0, 1)->HoraSesion, 3);
    EXPECT_EQ(ObtenerCeldaConex(5, 1, 2)->HoraSesion, SinColocar);

    // A flexible connection wins; with no member cell the grid is hidden.
    Conexion(8, 1, 3);
    m().Sesiones[b].nconflex = 8;
    f = PrepararRejillaConex(b);
    EXPECT_EQ(f.conex, 8);
    EXPECT_FALSE(f.visible);
    EXPECT_FALSE(PrepararRejillaConex(-1).visible);
}

TEST_F(InfoSesionPrueba, AulasLibresPrimeroYOcupadasConX) {
    LineaCompleta(0);
    for (int j = 1; j <= 3; ++j) Aula(j, ("A" + std::to_string(j)).c_str());
    const int s = CrearAnillo(0, 2, 2);  // two hours in room 0
    PonerAnillo(s, 4);
    const int otra = Sesion(0);
    m().Sesiones[otra].aula = 2;
    M().Aulas[1].rejilla.celda(0, 6) = otra;  // room 1 busy in the second hour
    TRecurso& doble = M().Aulas[2];            // room 2: two places, one taken
    doble.CUAD.fill('2');
    doble.rejilla.celda(0, 4) = otra;
    doble.rejilla.celda(0, 5) = otra;

    const std::vector<AulaOcupada> filas = FilasAulasPanel(s, 0);
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].id, 2);
    EXPECT_FALSE(filas[0].ocupada);
    EXPECT_EQ(filas[1].id, 3);
    EXPECT_FALSE(filas[1].ocupada);
    EXPECT_EQ(filas[2].id, 0);  // its own session holds it
    EXPECT_TRUE(filas[2].ocupada);
    EXPECT_EQ(filas[3].id, 1);
    EXPECT_TRUE(filas[3].ocupada);

    // An unplaced session is judged at the given cell; out of the week, busy.
    const int suelta = CrearAnillo(0, 2, 2);
    for (const AulaOcupada& a : FilasAulasPanel(suelta, 4)) EXPECT_EQ(a.ocupada, a.id == 0 || a.id == 1);
    for (const AulaOcupada& a : FilasAulasPanel(suelta, NumMediasHoras - 1)) EXPECT_TRUE(a.ocupada);
}

// The cells as painted: without connection one per session of the line in
// table order, the first part of a block joined to the next, the placed
// ones marked; with a connection its head row of column blocks and the
// member cells in their subject's colours.
TEST_F(InfoSesionPrueba, CeldasDeLaRejillaDeConexion) {
    LineaCompleta(0);
    LineaCompleta(1);
    LineaCompleta(2, "LEN");
    m().Asignaturas[0].NHORAS.asignar("4");
    m().NomAsigs[0].COLORFONDO = 0x0000FF;
    m().NomAsigs[0].COLORFUENT = 0xFFFFFF;
    const int bloque = CrearAnillo(0, 2, 2);
    PonerAnillo(bloque, 4);
    const int suelta = Colocada(0, 10);
    const int sinColocar = Sesion(0);

    FormaRejillaConex forma = PrepararRejillaConex(sinColocar);
    ASSERT_EQ(forma.columnas, 4);
    std::vector<CeldaRejillaConex> celdas = CeldasRejillaConex(sinColocar, forma);
    ASSERT_EQ(celdas.size(), 4u);
    const struct {
        int32_t sesion;
        bool unida, colocada;
    } linea[] = {{bloque, true, true}, {bloque + 1, false, true}, {suelta, false, true}, {sinColocar, false, false}};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const CeldaRejillaConex& x = celdas[static_cast<std::size_t>(c)];
        EXPECT_TRUE(x.pintada);
        EXPECT_EQ(x.texto, "MA");
        EXPECT_EQ(x.fondo, 0x0000FF);
        EXPECT_EQ(x.fuente, 0xFFFFFF);
        EXPECT_EQ(x.sesion, linea[c].sesion);
        EXPECT_EQ(x.unida, linea[c].unida);
        EXPECT_EQ(x.colocada, linea[c].colocada);
    }
    // A subject whose two colours are alike reads black on white.
    m().NomAsigs[0].COLORFONDO = m().NomAsigs[0].COLORFUENT = 0;
    celdas = CeldasRejillaConex(sinColocar, forma);
    EXPECT_EQ(celdas[0].fondo, 0xFFFFFF);
    EXPECT_EQ(celdas[0].fuente, 0);

    // Connection 5: column blocks 1, 1, 2 and none; one placed member, one
    // unplaced first part of two.
    Conexion(5, 2, 4);
    const uint8_t bloques[] = {1, 1, 2, 255};
    for (int c = 0; c < 4; ++c) ObtenerCeldaConex(5, 2, c)->Paso = bloques[c];
    const int a = Colocada(1, 3);
    const int b = CrearAnillo(2, 2, 2);
    for (auto [ses, fila, col] : {std::tuple{a, 0, 1}, std::tuple{b, 1, 2}}) {
        TSesion& q = m().Sesiones[ses];
        q.ncon = 5;
        q.filaConex = static_cast<uint8_t>(fila);
        q.columnaConex = static_cast<uint8_t>(col);
        TCeldaConex* x = ObtenerCeldaConex(5, fila, col);
        x->Asignatura = q.asignatura;
        x->Parte = q.parte;
        x->NumPartes = q.numPartes;
    }
    forma = PrepararRejillaConex(a);
    ASSERT_EQ(forma.filas, 3);
    ASSERT_EQ(forma.columnas, 3);
    celdas = CeldasRejillaConex(a, forma);
    const struct {
        int32_t fondo;
        bool unida;
    } cabeza[] = {{0xFFFFFF, true}, {0xFFFFFF, false}, {0, false}};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(celdas[static_cast<std::size_t>(c)].fondo, cabeza[c].fondo) << c;
        EXPECT_EQ(celdas[static_cast<std::size_t>(c)].unida, cabeza[c].unida) << c;
        EXPECT_EQ(celdas[static_cast<std::size_t>(c)].sesion, -1) << c;
    }
    const CeldaRejillaConex& miembro = celdas[3 + 1];
    EXPECT_EQ(miembro.texto, "MA");
    EXPECT_EQ(miembro.sesion, a);
    EXPECT_TRUE(miembro.colocada);
    EXPECT_FALSE(miembro.unida);
    const CeldaRejillaConex& otra = celdas[6 + 2];
    EXPECT_EQ(otra.texto, "LE");
    EXPECT_EQ(otra.sesion, b);
    EXPECT_FALSE(otra.colocada);
    EXPECT_TRUE(otra.unida);
    EXPECT_FALSE(celdas[3 + 0].pintada);
    EXPECT_EQ(celdas[3 + 0].sesion, -1);
}

// The first session in table order whose line has the typed names; the
// duration only for whole blocks and their first parts.
TEST_F(InfoSesionPrueba, BusquedaPorNombres) {
    for (auto [i, asig] : {std::pair{0, "MAT"}, {1, "LEN"}, {2, "MAT"}}) {
        LineaCompleta(i, asig);
        TAsignatura& a = m().Asignaturas[static_cast<std::size_t>(i)];  // the names as typed in the line
        const std::string n = std::to_string(i);
        a.ASIG.asignar(asig);
        a.PROF.asignar(("P" + n).c_str());
        a.GRUP.asignar(("G" + n).c_str());
        a.AULA[0].asignar(("A" + n).c_str());
    }
    const int suelta = Sesion(0);
    const int bloque = CrearAnillo(0, 2, 2);
    const int len = Sesion(1);
    const int ultima = Sesion(2);
    const struct {
        NombresBusqueda nombres;
        int esperada;
    } casos[] = {
        {{"", "", "", "", "2"}, -1},           {{"MAT", "", "", "", ""}, suelta},
        {{"MAT", "", "", "", "2"}, bloque},    {{"MAT", "P0", "", "", "3"}, bloque + 1},
        {{"", "P1", "", "A1", ""}, len},       {{"", "P1", "", "A0", ""}, -1},
        {{"", "", "G2", "", ""}, ultima},      {{"FIS", "", "", "", ""}, -1},
        {{"MAT", "", "", "", "1"}, suelta},
    };
    for (const auto& c : casos) EXPECT_EQ(BuscarSesionPanel(c.nombres), c.esperada) << c.nombres.asig << c.nombres.duracion;
    m().Sesiones[suelta].separada = 1;  // a split part matches any duration
    EXPECT_EQ(BuscarSesionPanel({"MAT", "", "", "", "2"}), suelta);
    m().usarMediasHoras = 1;  // "1½" is three half-hour units
    m().Sesiones[suelta].separada = 0;
    m().Sesiones[len].numPartes = 3;
    EXPECT_EQ(BuscarSesionPanel({"LEN", "", "", "", "1\xBD"}), len);
}

}  // namespace
}  // namespace medranto

// Timetable files handed in from outside whose rows the model cannot take
// as they are: they open without undefined behaviour, nothing in them is
// dropped or changed without a fault row, and a save keeps every row.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "app/abrir_horario.h"
#include "app/salvar_horario.h"
#include "comun/datos_prueba.h"
#include "comun/horario_prueba.h"
#include "comun/puertos_prueba.h"
#include "model/destino_errores.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

class PruebaArchivoRecibido : public PruebaHorarioConFaltas {
protected:

    // Opens tests/datos/`nombre`.dat.gz as the program would.
    void Abrir(const std::string& nombre) {
        const std::string ruta = Archivo(nombre + ".dat");
        ASSERT_TRUE(DescomprimirDatosPrueba(nombre + ".dat", ruta));
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    }

    // Saves the open timetable as `nombre` and gives the first column of `sql` on the saved file.
    int64_t ConsultarGuardado(const std::string& nombre, const std::string& sql) {
        const std::string ruta = Archivo(nombre);
        if (!std::filesystem::exists(ruta)) {
            EXPECT_EQ(SalvarHorario(*dm, ruta), 1);
        }
        BaseDatos bd(ruta);
        bd.Conectar();
        const int64_t valor = bd.Consultar(sql).ComoEntero();
        bd.Desconectar();
        return valor;
    }

    // Fault rows of table `tabla` whose text holds `parte`.
    int Avisos(const std::string& tabla, const std::string& parte) const {
        int n = 0;
        for (const auto& f : errores.filas) n += f.tabla == tabla && f.texto.find(parte) != std::string::npos;
        return n;
    }

    int IdProfDeLinea(const char* asig) const {
        for (int i = 0; i < M().NumAsig; ++i)
            if (M().Asignaturas[i].ASIG == asig) return M().Asignaturas[i].IdProf;
        return -2;
    }
};

// A timetable the program saved itself has nothing to report.
TEST_F(PruebaArchivoRecibido, UnHorarioPropioSeAbreSinAvisos) {
    const std::string ruta = Archivo("propio.dat");
    GuardarHorario(ruta);
    errores.filas.clear();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    for (const auto& f : errores.filas) ADD_FAILURE() << f.tabla << ": " << f.texto;
}

// Daily limits and switches of CONFIG outside what they take come into
// range, each with a fault row: a half-hour switch of 2^31 - 1 had made the
// grids' "switch + 1" overflow and the bell rows read at the wrong step.
TEST_F(PruebaArchivoRecibido, AjustesDeConfigFueraDeRangoSeAcotanYSeAvisa) {
    const std::string ruta = Archivo("config.dat");
    GuardarHorario(ruta);
    {
        BaseDatos bd(ruta);
        bd.Conectar();
        bd.Ejecutar("UPDATE CONFIG SET usarMediasHoras = 99999999999, usarBandas = -3, maxPrDia = 1e10, "
                    "minPrDia = -5, usarConcierto = 1",
                    {}, "CONFIG");
        bd.Desconectar();
    }
    errores.filas.clear();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ((std::array{M().usarMediasHoras, M().usarBandas, M().maxPrDia, M().minPrDia, M().usarConcierto}),
              (std::array<int32_t, 5>{1, 0, MaxHoras, 0, 1}));
    for (const char* columna : {"usarMediasHoras", "usarBandas", "maxPrDia", "minPrDia"})
        EXPECT_EQ(Avisos("CONFIG", std::string("columna ") + columna + ":"), 1) << columna;
    EXPECT_EQ(Avisos("CONFIG", ""), 4);
}

// Solution rows that name no session of the table or hold too few bytes are
// left out with a fault row each; the rows that are sound keep their places.
TEST_F(PruebaArchivoRecibido, FilasDeSolucionNoValidasSeAvisan) {
    const std::string ruta = Archivo("sol.dat");
    GuardarHorario(ruta);
    {
        BaseDatos bd(ruta);
        bd.Conectar();
        bd.Ejecutar("INSERT INTO SOL (top, sesion) SELECT -1, sesion FROM SOL LIMIT 1", {}, "SOL");
        bd.Ejecutar("INSERT INTO SOL (top, sesion) SELECT 99999999, sesion FROM SOL LIMIT 1", {}, "SOL");
        bd.Ejecutar("INSERT INTO SOL (top, sesion) VALUES (3, x'0102')", {}, "SOL");
        bd.Desconectar();
    }
    errores.filas.clear();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ(Avisos("SOL", "-1 no es v"), 1);
    EXPECT_EQ(Avisos("SOL", "99999999 no es v"), 1);
    EXPECT_EQ(Avisos("SOL", "3 no es v"), 1);
    EXPECT_EQ(Avisos("SOL", ""), 3);
}

// Free cell texts whose slot lies outside the week, or whose teacher, group
// or room no record can be, are reported with a fault row each: such a
// slot made the text one that the next save left out without a word.
TEST_F(PruebaArchivoRecibido, TextosLibresNoValidosSeAvisan) {
    const std::string ruta = Archivo("textos.dat");
    GuardarHorario(ruta);
    {
        BaseDatos bd(ruta);
        bd.Conectar();
        for (const char* valores : {"60, 29999, 29999, 29999", "-1, 29999, 29999, 29999", "3, 5000, 29999, 29999",
                                    "4, 29999, -2, 29999", "5, 29999, 29999, 1000", "7, NULL, NULL, NULL"})
            bd.Ejecutar(std::string("INSERT INTO Textocel (dh, profid, grupid, aulaid, texto) SELECT ") + valores +
                            ", texto FROM Textocel LIMIT 1",
                        {}, "Textocel");
        bd.Desconectar();
    }
    errores.filas.clear();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    for (const char* aviso : {"columna dh: el valor 60 ", "columna dh: el valor -1 ", "columna profid: el valor 5000 ",
                              "columna grupid: el valor -2 ", "columna aulaid: el valor 1000 "})
        EXPECT_EQ(Avisos("TEXTOCEL", aviso), 1) << aviso;
    EXPECT_EQ(Avisos("TEXTOCEL", ""), 5);
    // A null owner names none, not the first teacher, group or room.
    const auto sinDueno = std::find_if(M().TextosCelda.begin(), M().TextosCelda.end(),
                                       [](const TTextoCelda& t) { return t.hora == 7; });
    ASSERT_NE(sinDueno, M().TextosCelda.end());
    EXPECT_EQ((std::array{sinDueno->prof, sinDueno->grupo, sinDueno->aula}), (std::array{IdVacio, IdVacio, IdVacio}));
}

// Reals past the range of the integer fields they fill (an infinite group
// size, a fill style of 1e10) are clamped, never converted out of range.
TEST_F(PruebaArchivoRecibido, RealesFueraDeRangoSeAcotan) {
    Abrir("real_infinito");
    EXPECT_EQ(M().Grupos[0].MAXALUM(), INT32_MAX);
    EXPECT_EQ(M().NumGrupos, 6);
    Abrir("estilofond_1e10");
    EXPECT_EQ(M().NomAsigs[0].ESTILOFOND, INT32_MAX);
    EXPECT_EQ(M().NomAsigs[1].ESTILOFOND, 0);
}

// The teacher whose ID is past the capacity keeps its row under the lowest
// free ID, its lines name it, the list of faults says so, and the saved
// file holds every teacher row with no line naming nobody.
TEST_F(PruebaArchivoRecibido, ProfesorConIdFueraDeRangoSeConservaYSeAvisa) {
    Abrir("profesor_id_fuera");
    ASSERT_EQ(M().NumProfes, 12);
    EXPECT_STREQ(M().Profes[0].ABREV.str(), "P0");
    EXPECT_EQ(M().Profes[0].id, 0);
    for (const char* asig : {"AS0", "AS12", "AS24"}) EXPECT_EQ(IdProfDeLinea(asig), 0) << asig;
    EXPECT_EQ(Avisos("PROF", "'5000'"), 1);
    EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(*) FROM Prof WHERE ID BETWEEN 0 AND 999"), 12);
    EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(*) FROM Asig WHERE PROF NOT IN (SELECT ABREV FROM Prof)"), 0);
}

// The reserved ID of the undetermined teacher or room names only the row the
// program writes for them, with the abbreviation "*". A teacher or room of
// the file that carries it keeps its row under a free ID, with a fault row:
// it had been left out of the model, its lines named nobody and the save
// dropped its row.
TEST_F(PruebaArchivoRecibido, EntidadConElIdDelIndeterminadoSeConservaYSeAvisa) {
    struct Caso {
        TipoRecurso tipo;
        const char* tabla;
        const char* abrev;
        const char* columnaLinea;
        const char* tablaFaltas;
    };
    const Caso casos[] = {{TipoRecurso::Prof, "Prof", "P2", "PROF", "PROF"},
                          {TipoRecurso::Aula, "Aula", "A2", "AULA0", "AULA"}};
    const std::string ruta = Archivo("reservado.dat");
    GuardarHorario(ruta);
    const int cuantos[] = {M().NumProfes, M().NumAulas};
    {
        BaseDatos bd(ruta);
        bd.Conectar();
        for (const Caso& c : casos) {
            const std::string tabla = c.tabla;
            bd.Ejecutar("UPDATE " + tabla + " SET ID = 29998 WHERE ABREV = '" + c.abrev + "'", {}, tabla);
            bd.Ejecutar("INSERT INTO " + tabla + " (N, ID, ABREV, NOMBRE) VALUES (0, 29998, '*', 'Indeterminado')", {},
                        tabla);
        }
        bd.Desconectar();
    }
    errores.filas.clear();
    ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
    EXPECT_EQ((std::array{M().NumProfes, M().NumAulas}), (std::array{cuantos[0], cuantos[1]}));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        const int id = BuscarRecursoPorAbrev(c.tipo, c.abrev, -1);
        EXPECT_TRUE(id >= 0 && id < MaxProfes) << id;
        int lineas = 0;
        for (int i = 0; i < M().NumAsig; ++i) {
            const TAsignatura& a = M().Asignaturas[i];
            if (!(c.tipo == TipoRecurso::Prof ? a.PROF == c.abrev : a.AULA[0] == c.abrev)) continue;
            ++lineas;
            EXPECT_EQ(c.tipo == TipoRecurso::Prof ? a.IdProf : a.IdAula, id) << a.ASIG.str();
        }
        EXPECT_GT(lineas, 0);
        EXPECT_EQ(Avisos(c.tablaFaltas, "'29998'"), 1);
        const std::string tabla = c.tabla, columna = c.columnaLinea;
        EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(*) FROM " + tabla + " WHERE ABREV = '" + c.abrev +
                                                     "' AND ID BETWEEN 0 AND 999"),
                  1);
        EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(*) FROM Asig WHERE " + columna + " <> '' AND " + columna +
                                                     " NOT IN (SELECT ABREV FROM " + tabla + ")"),
                  0);
    }
}

// Two teachers whose abbreviations hold characters outside Windows-1252
// stay two teachers with distinct abbreviations, each with its own lines,
// in the model and in the saved file, and each change is reported.
TEST_F(PruebaArchivoRecibido, AbreviaturasFueraDeWindows1252QuedanDistintas) {
    Abrir("abreviatura_emoji");
    const std::string p0 = M().Profes[0].ABREV.str(), p1 = M().Profes[1].ABREV.str();
    EXPECT_NE(p0, p1);
    for (const char* asig : {"AS0", "AS12", "AS24"}) EXPECT_EQ(IdProfDeLinea(asig), 0) << asig;
    for (const char* asig : {"AS1", "AS13", "AS25"}) EXPECT_EQ(IdProfDeLinea(asig), 1) << asig;
    EXPECT_EQ(Avisos("PROF", "queda '" + p0 + "'"), 1);
    EXPECT_EQ(Avisos("PROF", "queda '" + p1 + "'"), 1);
    EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(DISTINCT ABREV) FROM Prof WHERE ID BETWEEN 0 AND 999"), 12);
    EXPECT_EQ(ConsultarGuardado("copia.dat", "SELECT count(*) FROM Asig WHERE PROF NOT IN (SELECT ABREV FROM Prof)"), 0);
    errores.filas.clear();
    Abrir("abreviatura_emoji");  // the replacements are the same each time
    EXPECT_EQ(M().Profes[0].ABREV.str(), p0);
    EXPECT_EQ(M().Profes[1].ABREV.str(), p1);
}

}  // namespace
}  // namespace medranto

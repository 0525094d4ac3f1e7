#include "exchange/exportar_intercambio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/estado_programa.h"
#include "comun/horario_prueba.h"
#include "exchange/bd_intercambio.h"
#include "platform/db/tabla.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

using FilaLeida = std::map<std::string, std::string>;  // column -> value as UTF-8 text

std::vector<FilaLeida> Filas(const std::string& ruta, const std::string& tabla) {
    BaseDatos bd(ruta);
    bd.Conectar();
    Tabla t(bd, tabla);
    t.Abrir();
    std::vector<FilaLeida> r;
    for (t.Primero(); !t.Eof(); t.Siguiente()) {
        FilaLeida f;
        for (int i = 0; i < t.NumCampos(); ++i) f[t.Columna(i).nombre] = t.Campo(i).ComoUtf8();
        r.push_back(f);
    }
    return r;
}

std::vector<std::string> Columna(const std::vector<FilaLeida>& filas, const std::string& columna) {
    std::vector<std::string> r;
    for (const FilaLeida& f : filas) r.push_back(f.at(columna));
    return r;
}

class ExportarIntercambio : public PruebaHorario {
protected:
    void SetUp() override {
        PruebaHorario::SetUp();
        SembrarPlantillasIntercambio();
        ConstruirHorario();
        EscribirTablasEntrada(*dm);
        // The timetable's own day names, not the language file's.
        for (std::size_t d = 0; d < NombresDias.size(); ++d) NombresDias[d].asignar(("Jornada " + std::to_string(d + 1)).c_str());
    }
    // Adds a row of a working table with only its abbreviation (and name).
    void FilaTrabajo(const std::string& tabla, const std::string& abrev, const std::string& nombre = "") {
        dm->FDConnection.Ejecutar("INSERT INTO " + tabla + " (ABREV, NOMBRE) VALUES (?, ?)",
                                  {Valor::Texto(abrev), Valor::Texto(nombre)}, tabla);
    }
    std::vector<FilaLeida> Propia(const std::string& tabla) {
        return Filas(RutaIntercambio(BaseIntercambio::Propia), tabla);
    }
    std::vector<FilaLeida> Gestion(const std::string& tabla) {
        return Filas(RutaIntercambio(BaseIntercambio::Gestion), tabla);
    }
};

}  // namespace

// The own layout: the input tables copied without the rows of a teacher or
// room still to be chosen, the bell-schedule rows of both schedules and one
// session row per session, placed or not.
TEST_F(ExportarIntercambio, CapaPropiaDelHorarioAbierto) {
    FilaTrabajo("Prof", "*");
    FilaTrabajo("Prof", "*");
    FilaTrabajo("Aula", "*");
    ASSERT_EQ(ExportarPropia(dm->FDConnection), 1);
    EXPECT_EQ(Columna(Propia("NOMASG"), "ABREV"), (std::vector<std::string>{"MAT", "LEN", "FIS"}));
    EXPECT_EQ(Columna(Propia("NOMASG"), "NOMBRE")[0], "Matemáticas");
    EXPECT_EQ(Columna(Propia("PROF"), "ABREV"), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(Columna(Propia("PROF"), "DEPART")[0], "CIENCIAS");
    EXPECT_EQ(Columna(Propia("AULA"), "ABREV"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(Propia("ASIG").size(), 4u);
    EXPECT_EQ(Columna(Propia("GRUP"), "NIVEL")[0], "1ESO");

    // Two bell schedules without half hours: nHoras rows each.
    const auto marcos = Propia("MARCOS");
    ASSERT_EQ(marcos.size(), 12u);
    EXPECT_EQ((FilaLeida{{"HORA", "1"}, {"INICIO", "08:00"}, {"MINUTOS", "30"}, {"MARCO", "0"}}), marcos[0]);
    EXPECT_EQ((FilaLeida{{"HORA", "2"}, {"INICIO", "09:15"}, {"MINUTOS", "30"}, {"MARCO", "1"}}), marcos[7]);

    const auto soluc = Propia("SOLUC");
    ASSERT_EQ(soluc.size(), 6u);
    EXPECT_EQ(soluc[0].at("ASIG"), "MAT");
    EXPECT_EQ(soluc[0].at("PROF"), "P1");
    EXPECT_EQ(soluc[0].at("CODGRUPO"), "G1");
    EXPECT_EQ(soluc[0].at("NIVEL"), "1ESO");
    EXPECT_EQ(soluc[0].at("AULA"), "A1");
    EXPECT_EQ(soluc[0].at("DIA"), "1");
    EXPECT_EQ(soluc[0].at("HORA"), "1");
    EXPECT_EQ(soluc[0].at("SESIONES"), "1");
    EXPECT_EQ(soluc[2].at("DIA"), "2");    // slot 12: day 2, first period
    EXPECT_EQ(soluc[2].at("MARCO"), "1");  // group G2 follows the second schedule
    EXPECT_EQ(soluc[5].at("DIA"), "0");    // left unplaced
    EXPECT_EQ(soluc[5].at("HORA"), "0");
    EXPECT_EQ(soluc[5].at("SESIONES"), "1");
    EXPECT_EQ(soluc[0].count("TAREA"), 0u);
}

// A second export gives exactly the same file contents: nothing is carried
// over from the first one.
TEST_F(ExportarIntercambio, OtraExportacionReemplazaLaAnterior) {
    ASSERT_EQ(ExportarPropia(dm->FDConnection), 1);
    ASSERT_EQ(ExportarGestion(dm->FDConnection), 1);
    const auto soluc = Propia("SOLUC"), gestion = Gestion("Soluc"), dias = Gestion("DiasHorast");
    ASSERT_EQ(ExportarPropia(dm->FDConnection), 1);
    ASSERT_EQ(ExportarGestion(dm->FDConnection), 1);
    EXPECT_EQ(Propia("SOLUC"), soluc);
    EXPECT_EQ(Gestion("Soluc"), gestion);
    EXPECT_EQ(Gestion("DiasHorast"), dias);
    EXPECT_EQ(Propia("PROF").size(), 3u);
}

// Without its template a layout is not written and says so in its result.
TEST_F(ExportarIntercambio, SinPlantillaNoSeEscribe) {
    fs::remove(RutaPlantillaIntercambio(BaseIntercambio::Gestion));
    EXPECT_EQ(ExportarGestion(dm->FDConnection), 0);
    EXPECT_FALSE(fs::exists(RutaIntercambio(BaseIntercambio::Gestion)));
    EXPECT_EQ(ExportarPropia(dm->FDConnection), 1);
}

// A target that cannot be made afresh (its folder is a file, or an old
// target cannot be removed) is an error that names it: no exchange file is
// taken for written, and what stands in its place is left alone.
TEST_F(ExportarIntercambio, DestinoQueNoSePuedeEscribirEsUnError) {
    struct Caso {
        const char* nombre;
        std::function<fs::path(BaseIntercambio)> ocupar;  // what stands in the way, left as it was
    };
    const Caso casos[] = {
        {"carpeta que es un archivo",
         [](BaseIntercambio b) {
             const fs::path padre = fs::path(RutaIntercambio(b)).parent_path();
             fs::remove_all(padre);
             std::ofstream(padre) << "no soy una carpeta";
             return padre;
         }},
        {"destino viejo que no se puede quitar",
         [](BaseIntercambio b) {
             const fs::path destino = RutaIntercambio(b);
             fs::remove_all(destino);
             fs::create_directories(destino);
             std::ofstream(destino / "dentro") << "de otra exportacion";
             return destino / "dentro";
         }},
    };
    for (const Caso& c : casos)
        for (auto [base, exportar] : {std::pair{BaseIntercambio::Propia, &ExportarPropia},
                                      std::pair{BaseIntercambio::Gestion, &ExportarGestion}}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + RutaIntercambio(base));
            const fs::path ocupado = c.ocupar(base);
            try {
                exportar(dm->FDConnection);
                ADD_FAILURE() << "no error";
            } catch (const ErrorExportacion& e) {
                EXPECT_NE(std::string(e.what()).find(RutaIntercambio(base)), std::string::npos) << e.what();
            }
            EXPECT_TRUE(fs::is_regular_file(ocupado));
            fs::remove_all(ocupado);
            fs::remove_all(fs::path(RutaIntercambio(base)));
        }
}

// The management layout: resources once per abbreviation (letter case
// counts), no rows of resources to be chosen, e-mail carried, activity and
// concert type in the session rows, and the day-and-period rows.
TEST_F(ExportarIntercambio, CapaDeGestion) {
    FilaTrabajo("NomAsg", "MAT", "Otra matemática");
    FilaTrabajo("NomAsg", "mat", "minúsculas");
    FilaTrabajo("Prof", "*");
    FilaTrabajo("Aula", "*");
    FilaTrabajo("Aula", "*");
    dm->FDConnection.Ejecutar("UPDATE Prof SET EMAIL = 'pilar@centro.es' WHERE ABREV = 'P1'", {}, "Prof");
    m().Asignaturas[0].ACTIV.asignar("TUT");
    m().Asignaturas[0].CCONCIERTO.asignar("C1");
    ASSERT_EQ(ExportarGestion(dm->FDConnection), 1);

    const auto nombres = Gestion("AsigNomt");
    EXPECT_EQ(Columna(nombres, "COD"), (std::vector<std::string>{"MAT", "LEN", "FIS", "mat"}));
    EXPECT_EQ(nombres[0].at("NOMBRE"), "Matemáticas");
    EXPECT_EQ(Columna(Gestion("proft"), "ABREV"), (std::vector<std::string>{"P1", "P2", "P3"}));
    EXPECT_EQ(Gestion("proft")[0].at("EMAIL"), "pilar@centro.es");
    EXPECT_EQ(Columna(Gestion("aulat"), "ABREV"), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(Columna(Gestion("GRUPOST"), "ABREV"), (std::vector<std::string>{"G1", "G2"}));

    const auto soluc = Gestion("Soluc");
    ASSERT_EQ(soluc.size(), 6u);
    EXPECT_EQ(soluc[0].at("TAREA"), "TUT");
    EXPECT_EQ(soluc[0].at("CCONCIERTO"), "C1");
    EXPECT_EQ(Gestion("MARCOS").size(), 12u);

    // An empty day-and-period table gets nDias x nHoras rows, without TEXTOHOR.
    const auto dias = Gestion("DiasHorast");
    ASSERT_EQ(dias.size(), 30u);
    EXPECT_EQ((std::vector<std::string>{dias[7].at("DIA"), dias[7].at("HORA"), dias[7].at("DIHO"),
                                        dias[7].at("TEXTODIA"), dias[7].at("HORADESDE"), dias[7].at("HORAHASTA"),
                                        dias[7].at("MINUTOS"), dias[7].at("TEXTOHOR")}),
              (std::vector<std::string>{"2", "2", "22", "Jornada 2", "09:00", "09:30", "30", ""}));
}

// Rows of the template's day-and-period table are updated in place (the
// start time with a leading zero, the period's text); a start written with
// one hour digit goes unchanged into an appended row; a start of 00:00
// leaves the end time unwritten.
TEST_F(ExportarIntercambio, DiasHorasActualizaLasFilasDeLaPlantilla) {
    HorasBanda[0][0].HORA.asignar("8:00");
    HorasBanda[0][0].TEXTO.asignar("Primera");
    HorasBanda[0][2].HORA.asignar("00:00");
    {
        BaseDatos plantilla(RutaPlantillaIntercambio(BaseIntercambio::Gestion));
        plantilla.Conectar();
        plantilla.Ejecutar("INSERT INTO DiasHorast (DIA, HORA, TEXTODIA) VALUES (1, 1, 'viejo')");
        plantilla.Ejecutar("INSERT INTO DiasHorast (DIA, HORA, TEXTODIA) VALUES ('1', '2', 'viejo')");
    }
    ASSERT_EQ(ExportarGestion(dm->FDConnection), 1);
    const auto dias = Gestion("DiasHorast");
    ASSERT_EQ(dias.size(), 30u);  // 2 updated, 28 appended
    EXPECT_EQ(dias[0].at("TEXTODIA"), "Jornada 1");
    EXPECT_EQ(dias[0].at("HORADESDE"), "08:00");
    EXPECT_EQ(dias[0].at("HORAHASTA"), "08:30");
    EXPECT_EQ(dias[0].at("TEXTOHOR"), "Primera");
    EXPECT_EQ(dias[0].at("DIHO"), "");  // not written on existing rows
    EXPECT_EQ(dias[1].at("HORA"), "2");
    EXPECT_EQ(dias[1].at("HORAHASTA"), "");  // starts at 00:00
    const auto martes = std::find_if(dias.begin(), dias.end(), [](const FilaLeida& f) { return f.at("DIHO") == "21"; });
    ASSERT_NE(martes, dias.end());
    EXPECT_EQ(martes->at("HORADESDE"), "8:00");
    EXPECT_EQ(martes->at("HORAHASTA"), "08:30");
}

// The session row: effective resources, position and length.
TEST_F(ExportarIntercambio, FilaDeSesion) {
    TModelo& mo = m();
    TSesion base = mo.Sesiones[0];
    struct Caso {
        const char* que;
        void (*cambiar)(TSesion&);
        const char *prof, *grupo, *aula;
        int dia;
        double hora, sesiones;
    };
    const Caso casos[] = {
        {"colocada", [](TSesion&) {}, "P1", "G1", "A1", 1, 1.0, 1.0},
        {"segunda mitad de la tercera hora del martes", [](TSesion& s) { s.hora = 12 + 5; }, "P1", "G1", "A1", 2, 3.5,
         1.0},
        {"sin colocar, dos horas", [](TSesion& s) { s.hora = SinColocar; s.duracion = 4; }, "P1", "G1", "A1", 0, 0,
         2.0},
        {"profesor por elegir con elegido",
         [](TSesion& s) { s.prof = IdIndeterminado; s.profElegido = 2; }, "P3", "G1", "A1", 1, 1.0, 1.0},
        {"reasignados", [](TSesion& s) { s.profReasig = 1; s.grupoReasig = 1; s.aulaReasig = 1; }, "P2", "G2", "A2", 1,
         1.0, 1.0},
        {"sin recursos reales",
         [](TSesion& s) { s.prof = IdIndeterminado; s.profElegido = IdVacio; s.grupo = IdVacio; s.aula = 70000; },
         "", "", "", 1, 1.0, 1.0},
        {"hora fuera de la semana", [](TSesion& s) { s.hora = 9999; }, "P1", "G1", "A1", 0, 0, 1.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        TSesion s = base;
        c.cambiar(s);
        const FilaSesion f = FilaDeSesion(s, false);
        EXPECT_EQ(f.prof, c.prof);
        EXPECT_EQ(f.codGrupo, c.grupo);
        EXPECT_EQ(f.aula, c.aula);
        EXPECT_EQ(f.dia, c.dia);
        EXPECT_DOUBLE_EQ(f.hora, c.hora);
        EXPECT_DOUBLE_EQ(f.sesiones, c.sesiones);
    }
    EXPECT_EQ(FilaDeSesion(base, false).asig, "MAT");
}

// With half hours, the pieces of a lesson of three half hours leave rows
// whose values add up to three, whichever half it starts on.
TEST_F(ExportarIntercambio, MediasHorasEnLaCapaDeGestion) {
    for (int inicio : {3, 4}) {
        SCOPED_TRACE(inicio);
        std::vector<double> valores;
        for (int parte = 0; parte < 3; ++parte) {
            TSesion s = m().Sesiones[0];
            s.hora = inicio + parte;
            s.duracion = 1;
            s.parte = static_cast<int16_t>(parte);
            s.numPartes = 3;
            const double v = FilaDeSesion(s, true).sesiones;
            if (v != 0) valores.push_back(v);
        }
        EXPECT_EQ(valores, inicio % 2 ? (std::vector<double>{1, 2}) : (std::vector<double>{2, 1}));
    }
    TSesion sola = m().Sesiones[0];
    sola.numPartes = 1;
    sola.hora = 5;
    EXPECT_EQ(FilaDeSesion(sola, true).sesiones, 1);
}

TEST(HoraFinal, InicioMasDuracion) {
    EXPECT_EQ(HoraFinal("08:00", "30"), "08:30");
    EXPECT_EQ(HoraFinal("8:40", "55"), "09:35");
    EXPECT_EQ(HoraFinal("23:30", "45"), "00:15");
    EXPECT_EQ(HoraFinal("00:00", "30"), "");
    EXPECT_EQ(HoraFinal("ocho", "30"), "");
    EXPECT_EQ(HoraFinal("25:00", "30"), "");
    EXPECT_THROW(HoraFinal("08:00", "media"), ErrorExportacion);
    EXPECT_EQ(HoraFinal("ocho", "media"), "");  // no start: the length is not read
}

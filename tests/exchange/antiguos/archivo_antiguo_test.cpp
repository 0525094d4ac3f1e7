#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/abrir_horario.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/salvar_horario.h"
#include "comun/archivo_antiguo_prueba.h"
#include "comun/horario_prueba.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/oem_ansi.h"

namespace medranto {
namespace {

using namespace prueba;

class PruebaArchivoAntiguo : public PruebaHorario {
protected:
    LectorArchivosAntiguos lector;
    TDataMod* anterior = nullptr;

    void SetUp() override {
        PruebaHorario::SetUp();
        anterior = DataMod;
        DataMod = dm.get();
        Puerto<LectorArchivoAntiguo>::Instalar(&lector);
    }
    void TearDown() override {
        Puerto<LectorArchivoAntiguo>::Instalar(nullptr);
        DataMod = anterior;
        PruebaHorario::TearDown();
    }

    // Writes the bytes as a file of the data folder and opens it as the
    // shell does.
    int Abrir(const EscritorAntiguo& e, const std::string& nombre = "Viejo.DAT") {
        ruta = Archivo(nombre);
        e.Guardar(ruta);
        mensajes.mostrados.clear();
        return AbrirHorario(*dm, ruta);
    }
    std::string UltimoMensaje() const { return mensajes.mostrados.empty() ? "" : mensajes.mostrados.back().texto; }
    int64_t Filas(const std::string& sql) { return dm->FDConnection.Consultar(sql).ComoEntero(); }

    std::string ruta;
};

// The school of the fixture as every version of the format gives it.
void ComprobarEscuela(TModelo& m) {
    ASSERT_EQ(m.nDias, kDias);
    ASSERT_EQ(m.nHoras, kHoras);
    ASSERT_EQ(m.NumNomAsig, 2);
    EXPECT_STREQ(m.NomAsigs[0].NOMBRE.str(), "Matematicas");
    EXPECT_STREQ(m.NomAsigs[1].ABREV.str(), "LEN");
    ASSERT_EQ(m.NumGrupos, 1);
    EXPECT_STREQ(m.Grupos[0].ABREV.str(), "1A");
    EXPECT_STREQ(m.Grupos[0].NIVEL.str(), "ESO");
    EXPECT_STREQ(m.Grupos[0].CURSO.str(), "1");
    EXPECT_STREQ(m.Grupos[0].GRUPO.str(), "A");
    ASSERT_EQ(m.NumProfes, 2);
    EXPECT_STREQ(m.Profes[0].NOMBRE.str(), "Ana");
    EXPECT_STREQ(m.Profes[0].DEPART.str(), "Ciencias");
    EXPECT_STREQ(m.Profes[1].DEPART.str(), "-");  // a blank department
    EXPECT_EQ(m.Profes[0].MAXHDIA, 6);
    EXPECT_EQ(m.Profes[0].MINHDIA, 1);
    EXPECT_EQ(std::string(m.Profes[0].CUAD.data(), 4), "x...");
    EXPECT_EQ(std::string(m.Aulas[0].CUAD.data(), 4), "x2..");  // a room keeps its capacity digit
    ASSERT_EQ(m.NumAsig, 2);
    const TAsignatura& mat = m.Asignaturas[0];
    EXPECT_STREQ(mat.ASIG.str(), "MAT");
    EXPECT_STREQ(mat.SESI.str(), "11");
    EXPECT_STREQ(mat.NHORAS.str(), "2");
    EXPECT_EQ(mat.IdNomAsig, 0);
    EXPECT_EQ(mat.IdGrupo, 0);
    EXPECT_EQ(mat.IdProf, 0);
    EXPECT_EQ(mat.IdAula, 0);
    EXPECT_EQ(m.Asignaturas[1].IdProf, 1);
    EXPECT_EQ(m.Asignaturas[1].IdAula, IdVacio);
    EXPECT_STREQ(m.TextoComentaf.str(), kComentarioF);
}

// The sessions of the fixture placed in the grids.
void ComprobarSolucion(TModelo& m) {
    ASSERT_EQ(m.UltimaSesion, 2);
    EXPECT_EQ(m.Sesiones[0].hora, 2);
    EXPECT_EQ(m.Sesiones[1].hora, 6);
    EXPECT_EQ(m.Sesiones[2].hora, SinColocar);
    EXPECT_EQ(m.Sesiones[0].asignatura, 0);
    EXPECT_EQ(m.Sesiones[2].prof, 1);
    for (int h : {2, 3}) {
        EXPECT_EQ(m.Profes[0].rejilla.celda(0, h), 0);
        EXPECT_EQ(m.Grupos[0].rejilla.celda(0, h), 0);
        EXPECT_EQ(m.Aulas[0].rejilla.celda(0, h), 0);
    }
    EXPECT_EQ(m.Profes[0].rejilla.celda(0, 6), 1);
    EXPECT_EQ(m.Profes[0].rejilla.celda(0, 4), CeldaLibre);
    EXPECT_EQ(m.Profes[1].rejilla.celda(0, 2), CeldaLibre);
    EXPECT_STREQ(m.TextoComentar.str(), kComentarioR);
    EXPECT_EQ(m.HaySolucion, 1);
}

TEST_F(PruebaArchivoAntiguo, UnArchivoDeLaVersionTAbreConTodoSuContenido) {
    ASSERT_EQ(Abrir(ArchivoT()), 1) << UltimoMensaje();
    EXPECT_TRUE(mensajes.mostrados.empty());
    TModelo& m = M();
    ComprobarEscuela(m);
    ComprobarSolucion(m);
    EXPECT_STREQ(m.Profes[1].EMAIL.str(), "P2@centro.es");
    EXPECT_EQ(m.Profes[0].BANDAH, 1);
    EXPECT_EQ(m.NomAsigs[1].COLORFONDO, 101);
    EXPECT_EQ(m.Conexiones[5].ColorFondo, 123);
    // Field 26 = 6 of a 'T' header: alternative rooms and bands only.
    EXPECT_EQ(m.usarAulasAlter, 1);
    EXPECT_EQ(m.usarBandas, 1);
    EXPECT_EQ(m.NoNuevosNomasgProfGrupAula, 0);
    EXPECT_EQ(m.usarNombresAsig, 0);
    EXPECT_EQ(m.usarConcierto, 0);
    ASSERT_EQ(m.NumTextosCelda, 1);
    EXPECT_EQ(m.TextosCelda[0].hora, 3);
    EXPECT_EQ(m.TextosCelda[0].prof, 0);
    EXPECT_STREQ(m.TextosCelda[0].textos[0].str(), kTextoLibre);
    EXPECT_EQ(m.Comentarios[0].tipo, 'G');
    EXPECT_EQ(m.Comentarios[2].entidad, 1);
    EXPECT_STREQ(m.Comentarios[3].texto.str(), "Nota 3");
    // The working database holds the input tables, the departments and the
    // text catalogue, so the data frame shows them.
    EXPECT_EQ(Filas("SELECT count(*) FROM Prof WHERE ABREV IN ('P1', 'P2')"), 2);
    EXPECT_EQ(Filas("SELECT count(*) FROM Asig"), 2);
    EXPECT_EQ(Filas("SELECT count(*) FROM Depart WHERE DEP IN ('Ciencias', '-')"), 2);
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT count(*) FROM TextoCelda WHERE TEXTO = 'Tutoria'").ComoEntero(), 1);
    EXPECT_EQ(Horario().ArchivoActual, ruta);
    EXPECT_TRUE(Horario().HorarioCargado);
    EXPECT_STREQ(VersionArchivo.str(), "QUILDA-VT.00");
    EXPECT_EQ(std::string(CarpetaDatos.str()), std::filesystem::path(ruta).parent_path().string());
}

// Saved in the program's own format, the imported timetable opens again whole.
TEST_F(PruebaArchivoAntiguo, SalvadoYAbiertoDeNuevoConservaTodo) {
    ASSERT_EQ(Abrir(ArchivoT()), 1) << UltimoMensaje();
    const std::string nuevo = Archivo("Nuevo.dat");
    ASSERT_EQ(SalvarHorario(*dm, nuevo), 1) << UltimoMensaje();
    Puerto<LectorArchivoAntiguo>::Instalar(nullptr);
    VaciarModelo();
    ASSERT_EQ(AbrirHorario(*dm, nuevo), 1) << UltimoMensaje();
    ComprobarEscuela(M());
    ComprobarSolucion(M());
    EXPECT_STREQ(M().TextosCelda[0].textos[0].str(), kTextoLibre);
    EXPECT_STREQ(M().Comentarios[3].texto.str(), "Nota 3");
}

// The companion is found whatever the case of its name, as the old
// program, which ran where case did not matter, found it.
TEST_F(PruebaArchivoAntiguo, LaVersionHTomaLosComentariosDelArchivoQom) {
    for (const char* qom : {"Viejo.QOM", "viejo.Qom"}) {
        SCOPED_TRACE(qom);
        ComentariosQom().Guardar(Archivo(qom));
        ASSERT_EQ(Abrir(ArchivoH()), 1) << UltimoMensaje();
        TModelo& m = M();
        ComprobarEscuela(m);
        ComprobarSolucion(m);
        EXPECT_EQ(m.Sesiones[0].banda, 0);  // a 100-byte record has no band
        EXPECT_EQ(m.NomAsigs[0].ACTIV, 0);
        EXPECT_EQ(m.Profes[0].BANDAH, 0);
        // Version 'H' names the free text's entities by abbreviation.
        ASSERT_EQ(m.NumTextosCelda, 1);
        EXPECT_EQ(m.TextosCelda[0].prof, 0);
        EXPECT_EQ(m.TextosCelda[0].grupo, 0);
        EXPECT_EQ(m.TextosCelda[0].aula, 0);
        // Three comments: the record tagged 'X' ends the list; a free entry
        // (tag 255) names no entity.
        EXPECT_EQ(m.Comentarios[0].tipo, 'P');
        EXPECT_EQ(m.Comentarios[0].entidad, 1);
        EXPECT_STREQ(m.Comentarios[1].texto.str(), "Nota del grupo");
        EXPECT_EQ(static_cast<uint8_t>(m.Comentarios[2].tipo), 255);
        EXPECT_EQ(m.Comentarios[2].entidad, IdVacio);
        EXPECT_EQ(m.Comentarios[3].tipo, 0);
        std::filesystem::remove(Archivo(qom));
    }
}

TEST_F(PruebaArchivoAntiguo, LaVersionGTraeLosDatosSinSolucion) {
    ASSERT_EQ(Abrir(ArchivoG()), 1) << UltimoMensaje();
    TModelo& m = M();
    ComprobarEscuela(m);
    EXPECT_EQ(m.HaySolucion, 0);
    EXPECT_EQ(m.Corte[0], 3);
    EXPECT_EQ(m.Corte[1], 6);
    EXPECT_EQ(m.NomAsigs[0].POND, 2);
    EXPECT_EQ(m.Profes[1].N, 20);
    EXPECT_EQ(m.Conexiones[7].ColorFondo, 321);  // colour record j colours connection j
    ASSERT_EQ(m.NumAsigProf, 1);
    const TAsigProf& plan = m.AsigProfs[0];
    EXPECT_EQ(plan.nomAsig, 0);
    EXPECT_STREQ(plan.NIVEL.str(), "ESO");
    EXPECT_EQ(plan.profs[0], 0);
    EXPECT_EQ(plan.NGR[0], 2);
    EXPECT_EQ(plan.asignados[0], 1);
    EXPECT_EQ(plan.profs[1], IdVacio);  // a teacher the file names but the timetable lacks
    EXPECT_EQ(plan.NGR[1], 0);
}

TEST_F(PruebaArchivoAntiguo, LaVersion8PasaLosTextosDeLaPaginaDeCodigosDos) {
    ASSERT_EQ(Abrir(Archivo8()), 1) << UltimoMensaje();
    TModelo& m = M();
    EXPECT_STREQ(m.NomAsigs[0].NOMBRE.str(), "Espa\xF1ol");
    EXPECT_STREQ(m.Profes[0].NOMBRE.str(), "Nu\xF1" "ez");
    EXPECT_STREQ(m.TextoComentaf.str(), "Ni\xF1os");
    EXPECT_EQ(m.Profes[0].MAXHDIA, 5);
    EXPECT_EQ(m.Profes[0].MINHDIA, 2);
    EXPECT_EQ(m.Profes[0].N, 10);
    // The period byte fills both of its half-slots.
    EXPECT_EQ(std::string(m.Profes[0].CUAD.data(), 6), "..xx..");
    EXPECT_EQ(m.Profes[0].CUAD[2 * kDias * kHoras], '.');
    // A group without level, course and letter takes them from "2B".
    EXPECT_STREQ(m.Grupos[0].NIVEL.str(), "2");
    EXPECT_STREQ(m.Grupos[0].CURSO.str(), "2");
    EXPECT_STREQ(m.Grupos[0].GRUPO.str(), "B");
    EXPECT_STREQ(m.Asignaturas[0].NHORAS.str(), "3");
    EXPECT_EQ(m.Asignaturas[0].IdProf, 0);
}

// Every text of a file before 'B' is converted: the group's tutor and the
// plan lines too, whose subject and teachers are copied from their records.
TEST_F(PruebaArchivoAntiguo, LaVersionAPasaTutoresYPlanesDeLaPaginaDeCodigosDos) {
    ASSERT_EQ(Abrir(ArchivoA()), 1) << UltimoMensaje();
    TModelo& m = M();
    EXPECT_STREQ(m.NomAsigs[0].ABREV.str(), "M\xDAS");
    EXPECT_STREQ(m.Grupos[0].ABREV.str(), "1\xBA" "A");
    EXPECT_STREQ(m.Grupos[0].CURSO.str(), "1\xBA");
    EXPECT_STREQ(m.Grupos[0].TUTOR.str(), "Pe\xF1" "a");
    EXPECT_STREQ(m.Profes[0].ABREV.str(), "N\xDA\xD1");
    EXPECT_EQ(m.Asignaturas[0].IdProf, 0);
    ASSERT_EQ(m.NumAsigProf, 1);
    const TAsigProf& plan = m.AsigProfs[0];
    EXPECT_EQ(plan.nomAsig, 0);
    EXPECT_STREQ(plan.ASIG.str(), "M\xDAS");
    EXPECT_STREQ(plan.CURSO.str(), "1\xBA");
    EXPECT_EQ(plan.profs[0], 0);
    EXPECT_STREQ(plan.PR[0].str(), "N\xDA\xD1");
    EXPECT_EQ(plan.NGR[0], 2);
}

TEST(PaginaDeCodigos850, LetrasYSignosVanASuCaracterYLasLineasASignosAscii) {
    const std::pair<uint8_t, uint8_t> casos[] = {{0x41, 0x41}, {0xA4, 0xF1}, {0xA5, 0xD1}, {0x82, 0xE9}, {0xA0, 0xE1},
                                                 {0x80, 0xC7}, {0xF8, 0xB0}, {0xAB, 0xBD}, {0xB3, '|'},  {0xC4, '-'},
                                                 {0xDB, '#'},  {0x9F, 0x83}, {0xFF, 0xA0}};
    for (const auto& [oem, ansi] : casos)
        EXPECT_EQ(static_cast<uint8_t>(OemAAnsi(static_cast<char>(oem))), ansi) << std::hex << int(oem);
}

// Hostile files: each is refused with its message and the timetable that
// was open stays as it was.
TEST_F(PruebaArchivoAntiguo, LosArchivosDanadosSeRechazanSinTocarElHorarioAbierto) {
    ASSERT_EQ(Abrir(ArchivoT(), "Bueno.DAT"), 1);
    const std::string bueno = ruta;
    const std::string t = ArchivoT().bytes;
    auto conCabecera = [&](const std::string& cabecera) {
        return cabecera + t.substr(t.find('\n') + 1);
    };
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"solo la cabecera", t.substr(0, t.find('\n') + 1), "Archivo incompatible."},
        {"letra anterior a 2", "QUILDA-V1.00 5 6 1 1 1 1 1 0 0 0 0 0 0 0 0\n", "Archivo incompatible."},
        {"letra no ascii", "QUILDA-V\xC9.00 5 6 1 1 1 1 1 0 0 0 0 0 0 0 0\n", "Archivo incompatible."},
        {"palabra distinta", "QUILDAXVT.00 5 6\n", "Archivo incompatible."},
        {"cabecera corta", "QUILDA-VT.00 5 6 2 1\n", "Archivo incompatible."},
        {"entero desbordado", "QUILDA-VT.00 99999999999 6\n", "Archivo incompatible."},
        {"ocho dias", conCabecera("QUILDA-VT.00 8 6 2 1 2 1 2 0 2 1 3 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 0 0 0\n"),
         "Archivo incompatible."},
        {"corte fuera del dia", conCabecera("QUILDA-VT.00 5 6 2 1 2 1 2 0 2 1 9 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 0 0 0\n"),
         "Archivo incompatible."},
        {"cuenta negativa", conCabecera("QUILDA-VT.00 5 6 -2 1 2 1 2 0 2 1 3 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 0 0 0\n"),
         "Archivo incompatible."},
        {"demasiados profesores",
         conCabecera("QUILDA-VT.00 5 6 2 1 1001 1 2 0 2 1 3 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 0 0 0\n"),
         "Este archivo no cabe en la memoria."},
        {"demasiadas sesiones",
         conCabecera("QUILDA-VT.00 5 6 2 1 2 1 2 0 20000 1 3 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 0 0 0\n"),
         "Este archivo no cabe en la memoria."},
        {"demasiados conciertos",
         conCabecera("QUILDA-VT.00 5 6 2 1 2 1 2 0 2 1 3 6 0 0 0 0 5 2 0 0 0 0 0 0 0 6 0 101 0 0\n"),
         "Este archivo no cabe en la memoria."},
        {"G con demasiadas lineas", "QUILDA-VG.00 5 6 3 6 5 2 2 1 2 1 10001 0 0 0 1\n",
         "Este archivo no cabe en la memoria."},
        {"G cortado", ArchivoG().bytes.substr(0, 3000), "Archivo incompatible."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(Abrir(EscritorAntiguo{c.bytes}, "Malo.DAT"), 0);
        EXPECT_EQ(UltimoMensaje(), c.mensaje);
        EXPECT_EQ(Horario().ArchivoActual, bueno);
        EXPECT_EQ(M().NumProfes, 2);
        EXPECT_STREQ(M().Profes[0].NOMBRE.str(), "Ana");
    }
}

// A file cut anywhere is refused, or read whole when it ends right before
// its comment block; never read past its end.
TEST_F(PruebaArchivoAntiguo, UnArchivoCortadoEnCualquierPuntoSeRechaza) {
    for (const EscritorAntiguo& e : {ArchivoT(), ArchivoG()}) {
        const std::size_t total = e.bytes.size();
        const std::size_t sinComentarios = total - (e.bytes[8] == 'T' ? 4 * 308 : 0);
        std::vector<std::size_t> cortes = {sinComentarios, sinComentarios + 1, total - 1};
        for (std::size_t largo = 20; largo < total; largo += 701) cortes.push_back(largo);
        for (std::size_t largo : cortes) {
            if (largo >= total) continue;
            SCOPED_TRACE(largo);
            const int leido = Abrir(EscritorAntiguo{e.bytes.substr(0, largo)}, "Cortado.DAT");
            EXPECT_EQ(leido, largo == sinComentarios ? 1 : 0);
            if (!leido) {
                EXPECT_EQ(UltimoMensaje(), "Archivo incompatible.");
            }
        }
    }
}

// Indexes out of their ranges inside the records are repaired, never used.
TEST_F(PruebaArchivoAntiguo, LosIndicesFueraDeRangoNoSeUsan) {
    EscritorAntiguo e = ArchivoT();
    const std::size_t sesiones = e.bytes.size() - 4 * 308 - 148 - 1200 - 3 * TamanoSesion;
    auto poner32 = [&](std::size_t o, int32_t v) {
        for (int k = 0; k < 4; ++k) e.bytes[o + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    };
    poner32(sesiones + 0, 50000);                  // subject line of session 0
    poner32(sesiones + TamanoSesion + 12, -7);     // teacher of session 1
    poner32(e.bytes.size() - 4 * 308 - 148 + 4, 4000);  // teacher of the free text
    poner32(e.bytes.size() - 308 + 4, -3);         // entity of the last comment
    ASSERT_EQ(Abrir(e), 1) << UltimoMensaje();
    TModelo& m = M();
    EXPECT_EQ(m.Sesiones[0].asignatura, IdVacio);
    EXPECT_EQ(m.Sesiones[1].prof, IdVacio);
    EXPECT_EQ(m.TextosCelda[0].prof, IdVacio);
    EXPECT_EQ(m.Comentarios[3].entidad, IdVacio);
}

}  // namespace
}  // namespace medranto

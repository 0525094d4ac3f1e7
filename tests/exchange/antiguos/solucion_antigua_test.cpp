/*
 * Exercises LeerSolucionAntigua, which loads a timetable's solution from a separate old-format
 * file into the model already open. The fixture first opens a version 'G' data file, because
 * sessions and free texts are matched against the subjects, teachers, groups and rooms it brings.
 * A test then builds the solution bytes in memory, writes them beside the data file and checks the
 * model, the grids and the last message shown. Free texts come from a second file whose name
 * derives from the solution's, so it has to be on disk before the read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/abrir_horario.h"
#include "app/estado_horario.h"
#include "comun/archivo_antiguo_prueba.h"
#include "comun/horario_prueba.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/solucion_antigua.h"

namespace medranto {
namespace {

using namespace prueba;

// Holds the reader and the previous DataMod for one test. The port and DataMod are globals given
// raw pointers, so both must be put back before the fixture's members go away.
class PruebaSolucionAntigua : public PruebaHorario {
protected:
    LectorArchivosAntiguos lector;
    TDataMod* anterior = nullptr;

    // The data file of version 'G' open, as the shell leaves it before
    // asking for its solution.
    void SetUp() override {
        PruebaHorario::SetUp();
        anterior = DataMod;
        DataMod = dm.get();
        Puerto<LectorArchivoAntiguo>::Instalar(&lector);
        ArchivoG().Guardar(Archivo("Viejo.DAT"));
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // half-open timetable.
        ASSERT_EQ(AbrirHorario(*dm, Archivo("Viejo.DAT")), 1);
        // Messages from opening the data file are dropped so that UltimoMensaje speaks only of the
        // solution read.
        mensajes.mostrados.clear();
    }
    void TearDown() override {
        Puerto<LectorArchivoAntiguo>::Instalar(nullptr);
        DataMod = anterior;
        PruebaHorario::TearDown();
    }
    // Writes the bytes under the given name and reads them back. Clearing the messages between the
    // two steps ties a later UltimoMensaje to this read, even when a test calls it in a loop.
    bool Leer(const EscritorAntiguo& e, const std::string& nombre = "Viejo.R01") {
        e.Guardar(Archivo(nombre));
        mensajes.mostrados.clear();
        return LeerSolucionAntigua(*dm, Archivo(nombre));
    }
    std::string UltimoMensaje() const { return mensajes.mostrados.empty() ? "" : mensajes.mostrados.back().texto; }
};

TEST_F(PruebaSolucionAntigua, LaSolucionYSusTextosLibresSeLeenYSeColocan) {
    TextosSolucionE().Guardar(Archivo("Viejo.T01"));
    ASSERT_TRUE(Leer(SolucionE())) << UltimoMensaje();
    TModelo& m = M();
    // UltimaSesion is the index of the last session, not a count: 2 means sessions 0, 1 and 2.
    ASSERT_EQ(m.UltimaSesion, 2);
    EXPECT_EQ(m.Sesiones[0].asignatura, 0);
    EXPECT_EQ(m.Sesiones[0].nomAsig, 0);
    EXPECT_EQ(m.Sesiones[0].aula, 0);
    EXPECT_EQ(m.Sesiones[1].hora, 6);
    EXPECT_EQ(m.Sesiones[2].asignatura, 1);
    EXPECT_EQ(m.Sesiones[2].prof, 1);
    EXPECT_EQ(m.Sesiones[2].hora, SinColocar);
    EXPECT_EQ(m.Profes[0].rejilla.celda(0, 3), 0);
    // A grid cell holds the index of the session occupying it. Session 1 starts at half-slot 6 and
    // also fills 7, so cell 7 holds 1.
    EXPECT_EQ(m.Aulas[0].rejilla.celda(0, 7), 1);
    EXPECT_EQ(m.Profes[1].rejilla.celda(0, 2), CeldaLibre);
    EXPECT_STREQ(m.TextoComentar.str(), kComentarioR);
    ASSERT_EQ(m.NumTextosCelda, 1);
    EXPECT_EQ(m.TextosCelda[0].hora, 4);
    EXPECT_EQ(m.TextosCelda[0].prof, 0);
    EXPECT_EQ(m.TextosCelda[0].grupo, 0);
    EXPECT_EQ(m.TextosCelda[0].aula, IdVacio);
    EXPECT_STREQ(m.TextosCelda[0].textos[0].str(), kTextoLibre);
    EXPECT_EQ(m.HaySolucion, 1);
    EXPECT_EQ(m.SolucionModificada, 0);
    EXPECT_EQ(dm->FDConnectionTemp.Consultar("SELECT count(*) FROM TextoCelda WHERE TEXTO = 'Tutoria'").ComoEntero(), 1);
}

// One session of MAT 1A P1 A1 in the layouts of the oldest letters.
EscritorAntiguo UnaSesion(const std::string& token, int hora, int largo, int ncon, char clase) {
    EscritorAntiguo e;
    // The header's single number is the last session index, so 0 announces exactly one record.
    e.Cabecera(token, {0});
    // The version letter is the ninth character of the token. Comparing it as a character works
    // because digits sort before capitals, so '6' < '9' < 'A' < 'D'.
    const char letra = token[8];
    e.Texto("MAT", 5).Texto("1A", 5).Texto("P1", 5);
    if (letra >= 'A') e.Texto("", 5);
    e.Texto("A1", 5).Texto("", 5);
    if (letra == 'D') e.Ceros(15).U8(0);
    e.I16(0);
    if (letra >= 'B') e.U8(0);
    e.U8(0);
    // Up to '8' the hour is one byte counting whole periods; later letters store 16 bits already
    // in half-slots.
    if (letra <= '8') e.U8(hora).U8(largo);
    else e.I16(hora).U8(largo);
    e.I16(20);
    if (letra == 'D') e.U8(0);
    e.U8(' ');
    if (letra == 'D') e.U8(0);
    if (letra >= 'B') e.I16(ncon).I16(0).I16(IdVacio);
    if (letra == 'B' || letra == 'C') e.Ceros(2);
    // The class byte exists only in 'D' and decides where the number written as ncon ends up.
    if (letra == 'D') e.U8(0).U8(clase).I16(IdVacio);
    return e.Texto("", 1200);
}

TEST_F(PruebaSolucionAntigua, CadaVersionLeeSuRegistroDeSesion) {
    struct Caso {
        const char* token;
        int hora, largo, ncon;
        char clase;
        int32_t horaLeida, largoLeido, nconLeida, nconflexLeida;
    };
    // In version 6 both hour and length double: period 3 with length 2 becomes half-slot 6 with
    // length 4, while hour 255 means not placed. In 'C' the link 12 is kept and 1000 reads as
    // none. In 'D' class 'F' moves 12 to nconflex, and -4 with class 'N' leaves both fields empty.
    const Caso casos[] = {
        {"QUILDA-V6.00", 255, 1, 0, 0, SinColocar, 2, IdVacio, IdVacio},
        {"QUILDA-V6.00", 3, 2, 0, 0, 6, 4, IdVacio, IdVacio},
        {"QUILDA-V9.00", 5, 2, 0, 0, 5, 2, IdVacio, IdVacio},
        {"QUILDA-VA.00", 8, 2, 0, 0, 8, 2, IdVacio, IdVacio},
        {"QUILDA-VC.00", 8, 2, 1000, 0, 8, 2, IdVacio, IdVacio},
        {"QUILDA-VC.00", 8, 2, 12, 0, 8, 2, 12, IdVacio},
        {"QUILDA-VD.00", 8, 2, 12, 'F', 8, 2, IdVacio, 12},
        {"QUILDA-VD.00", 8, 2, -4, 'N', 8, 2, IdVacio, IdVacio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.token) + " " + std::to_string(c.hora));
        ASSERT_TRUE(Leer(UnaSesion(c.token, c.hora, c.largo, c.ncon, c.clase))) << UltimoMensaje();
        const TSesion& s = M().Sesiones[0];
        EXPECT_EQ(s.asignatura, 0);
        EXPECT_EQ(s.prof, 0);
        EXPECT_EQ(s.aula, 0);
        EXPECT_EQ(s.hora, c.horaLeida);
        EXPECT_EQ(s.duracion, c.largoLeido);
        EXPECT_EQ(s.ncon, c.nconLeida);
        EXPECT_EQ(s.nconflex, c.nconflexLeida);
    }
}

// Files copied from the old program's disks keep their names in any case:
// the free texts are read from their file whatever the case of its name.
TEST_F(PruebaSolucionAntigua, LosTextosLibresSeLeenConSuNombreEnCualquierCaso) {
    // The pairs use different numbers, so a texts file left by an earlier round cannot satisfy a
    // later one.
    const std::pair<const char*, const char*> casos[] = {
        {"viejo.r02", "VIEJO.T02"}, {"Viejo.R03", "viejo.t03"}, {"VIEJO.r04", "Viejo.t04"}};
    for (const auto& [solucion, textos] : casos) {
        SCOPED_TRACE(solucion);
        TextosSolucionE().Guardar(Archivo(textos));
        ASSERT_TRUE(Leer(SolucionE(), solucion)) << UltimoMensaje();
        ASSERT_EQ(M().NumTextosCelda, 1);
        EXPECT_STREQ(M().TextosCelda[0].textos[0].str(), kTextoLibre);
    }
}

TEST_F(PruebaSolucionAntigua, ElArchivoElegidoDebeLlamarseComoElDeDatosYEmpezarSuExtensionPorR) {
    const std::string datos = Archivo("Viejo.DAT");
    // The name is compared without regard to case, and a lowercase 'r' is accepted.
    EXPECT_TRUE(SolucionElegidaValida(Archivo("VIEJO.r01"), datos));
    EXPECT_FALSE(SolucionElegidaValida(Archivo("Otro.R01"), datos));
    EXPECT_EQ(UltimoMensaje(), "El nombre del fichero 'soluci\xF3n', debe ser el mismo que el del fichero 'datos'.");
    EXPECT_FALSE(SolucionElegidaValida(Archivo("Viejo.S01"), datos));
    EXPECT_EQ(UltimoMensaje(), "La primera letra de la extensi\xF3n debe ser 'R'");
    // Only the extension's first letter changes, to a capital whatever the case it had: r07 gives
    // T07 and s07 gives L07. The digits stay.
    EXPECT_EQ(RutaTextosSolucion("/d/Viejo.r07"), "/d/Viejo.T07");
    EXPECT_EQ(RutaTextosSolucion("/d/Viejo.s07"), "/d/Viejo.L07");
}

TEST_F(PruebaSolucionAntigua, LosArchivosDanadosSeRechazanYLaSolucionQuedaVacia) {
    const std::string buena = SolucionE().bytes;
    struct Caso {
        const char* nombre;
        std::string bytes;
        const char* mensaje;
    };
    // The first case keeps the good records and swaps only the header line, so the refusal comes
    // from the letter. The last one drops a single byte, enough to leave the closing comment
    // incomplete.
    const Caso casos[] = {
        {"letra 3", "QUILDA-V3.00 0\n" + buena.substr(buena.find('\n') + 1), "Archivo incompatible."},
        {"sin cuenta", "QUILDA-VE.00\n", "Archivo incompatible."},
        {"demasiadas sesiones", "QUILDA-VE.00 20000\n", "Este archivo no cabe en la memoria."},
        {"cortado en las sesiones", buena.substr(0, 200), "Archivo incompatible."},
        {"sin comentario", buena.substr(0, buena.size() - 1), "Archivo incompatible."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_FALSE(Leer(EscritorAntiguo{c.bytes}));
        EXPECT_EQ(UltimoMensaje(), c.mensaje);
        EXPECT_EQ(M().HaySolucion, 0);
        // A refused file must leave no session behind in the grids, not just a cleared flag.
        EXPECT_EQ(M().Profes[0].rejilla.celda(0, 2), CeldaLibre);
    }
    // A file that does not exist gets its own message, distinct from that of a damaged one.
    EXPECT_FALSE(LeerSolucionAntigua(*dm, Archivo("Falta.R01")));
    EXPECT_EQ(UltimoMensaje(), "Imposible abrir archivo.");
    // A free-texts file cut short fails the read although the sessions were read.
    EscritorAntiguo textos = TextosSolucionE();
    textos.bytes.resize(textos.bytes.size() - 10);
    textos.Guardar(Archivo("Viejo.T01"));
    EXPECT_FALSE(Leer(SolucionE()));
    EXPECT_EQ(UltimoMensaje(), "Archivo incompatible.");
    EXPECT_EQ(M().NumTextosCelda, 0);
}

// The first texts that fit are read, and a message names how many of the
// announced ones were left out; a file within the room says nothing.
TEST_F(PruebaSolucionAntigua, UnArchivoDeTextosQueAnunciaDemasiadosDaLosQueCabenYLoDice) {
    // The bytes after the header line are one whole free-text record, repeated below to build
    // large files.
    const std::string registro = TextosSolucionE().bytes.substr(TextosSolucionE().bytes.find('\n') + 1);
    struct Caso {
        int anunciados;
        const char* mensaje;
    };
    // The first message follows from the limit: 5000 announced less 3000 that fit leaves 2000. Its
    // literal is split after \xED because the following 'd' would otherwise be taken as another
    // hex digit. The second case sits exactly on the limit and must stay silent.
    const Caso casos[] = {
        {5000, "El archivo de textos libres anuncia 5000 textos y solo caben 3000: los 2000 restantes no se han le\xED" "do."},
        {MaxTextosCelda, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anunciados);
        EscritorAntiguo textos;
        textos.Cabecera("QUILDA-VE.00", {c.anunciados});
        // Only as many records as fit are written, even when 5000 are announced, so the read
        // succeeds only if it stops at the limit instead of seeking the rest.
        for (int i = 0; i < MaxTextosCelda; ++i) textos.bytes += registro;
        textos.Guardar(Archivo("Viejo.T01"));
        // Leaving texts out is a warning: the read still returns true.
        ASSERT_TRUE(Leer(SolucionE())) << UltimoMensaje();
        EXPECT_EQ(M().NumTextosCelda, MaxTextosCelda);
        EXPECT_STREQ(M().TextosCelda[MaxTextosCelda - 1].textos[0].str(), kTextoLibre);
        EXPECT_EQ(UltimoMensaje(), c.mensaje);
    }
}

}  // namespace
}  // namespace medranto

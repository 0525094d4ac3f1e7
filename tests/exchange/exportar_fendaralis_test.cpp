// The file for the sibling service: teachers with their subject lines,
// placed sessions with their days and periods, escaped values; the id the
// server returns and the import request.
#include <gtest/gtest.h>

#include "comun/modelo_prueba.h"
#include "exchange/exportar_fendaralis.h"

namespace medranto::fendaralis {
namespace {

// Seeds a small in-memory timetable and compares the whole XML text built from it, so element
// order, escaping and number format are all pinned at once. SetUp fills the resource tables, each
// test places its sessions with Sesion, and GenerarXml combines that model with the teacher and
// subject-line lists passed to it. The count of exported teachers comes back separately through an
// out parameter. The IdFendaralis tests need no model: they check the id read from a reply, then
// the file name and request path built from an id.
class PruebaFendaralis : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        // 5 days of 6 periods, each of two half-hour slots, give valid slots 0 to 59, 12 to a day.
        m().nDias = 5;
        m().nHoras = 6;
        Recurso(m().Profes, 0, "ANA");
        Recurso(m().Profes, 1, "LUIS");
        Recurso(m().Grupos, 0, "1A");
        Recurso(m().Aulas, 0, "A1");
        m().NumProfes = 2;
        m().NumGrupos = 1;
        m().NumAulas = 1;
        m().NomAsigs[0].id = 0;
        m().NomAsigs[0].ABREV.asignar("MAT");
        // Latin-1 bytes, matching the encoding the XML declares; the ampersand must come out
        // escaped.
        m().NomAsigs[0].NOMBRE.asignar("Matem\xE1ticas & c\xE1lculo");
        m().NumNomAsig = 1;
    }
    static void Recurso(std::array<TRecurso, 1000>& tabla, int i, const char* abrev) {
        tabla[i].id = i;
        tabla[i].ABREV.asignar(abrev);
    }
    // A session of subject line 0 and subject name 0.
    void Sesion(int i, int32_t prof, int32_t grupo, int32_t aula, int32_t hora, uint8_t duracion) {
        TSesion& s = m().Sesiones[i];
        s.asignatura = 0;
        s.nomAsig = 0;
        s.prof = prof;
        s.grupo = grupo;
        s.aula = aula;
        s.hora = hora;
        s.duracion = duracion;
        // UltimaSesion is the highest index used, not a count, so the sessions may be seeded in
        // any order.
        m().UltimaSesion = std::max(m().UltimaSesion, i);
    }
    // The "*" entry is marked too, yet the tests expect no profe element for it and no place in
    // the count.
    const std::vector<Profe> profes{{"ANA", "Ana <Ruiz>", "Ciencias", true},
                                    {"LUIS", "Luis", "", false},
                                    {"*", "***Asig. con Prof. indeterminado***", "", true}};
    // The line without a group yields no asigprof. FIS has no entry in NomAsigs, so its
    // abbreviation serves as its text.
    const std::vector<LineaAsig> lineas{{"ANA", "1A", "MAT"}, {"ANA", "", "MAT"}, {"ANA", "1A", "FIS"}, {"LUIS", "1A", "MAT"}};
};

TEST_F(PruebaFendaralis, ProfesoresMarcadosConSusLineasYSesionesColocadas) {
    // Slot 13 is 12 + 1: day 2, period 1 plus a half, written 1,5; two half hours give a length of
    // 1.
    Sesion(0, 0, 0, 0, 13, 2);                    // second day, second half of the first period
    Sesion(1, 0, 0, 0, SinColocar, 2);             // not placed
    Sesion(2, 1, IdVacio, IdVacio, 0, 4);          // unmarked teacher, no group, no room
    Sesion(3, 0, 0, 0, 2, 2);
    m().Sesiones[3].asignatura = IdVacio;          // no subject line
    Sesion(4, IdVacio, 0, 0, 4, 2);                // no teacher
    // Slot 59 = 4 * 12 + 11, so day 5 and period 6,5, the last half hour of the week.
    Sesion(5, IdVacio, 0, IdVacio, 59, 1);         // the chosen teacher and the reassigned room count
    // With prof and aula empty, these two ids alone supply LUIS and A1.
    m().Sesiones[5].profElegido = 1;
    m().Sesiones[5].aulaReasig = 0;
    // Starts at -1 so that a count left unwritten cannot pass for a real result.
    int exportados = -1;
    const std::string xml = GenerarXml(profes, lineas, "2024/25", ',', exportados);
    EXPECT_EQ(exportados, 1);
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><vqexport>"
              "<profe><idprof>ANA</idprof><nombre>Ana &lt;Ruiz&gt;</nombre><clave>70869</clave><ndias>5</ndias>"
              "<nhoras>6</nhoras><curso>2024/25</curso>"
              "<asigprof><idgrup>1A</idgrup><idasig>MAT</idasig><texto>Matem\xE1ticas &amp; c\xE1lculo</texto></asigprof>"
              "<asigprof><idgrup>1A</idgrup><idasig>FIS</idasig><texto>FIS</texto></asigprof></profe>"
              "<sesion><idprof>ANA</idprof><idgrup>1A</idgrup><idasig>MAT</idasig><idaula>A1</idaula>"
              "<dia>2</dia><hora>1,5</hora><dura>1</dura></sesion>"
              "<sesion><idprof>LUIS</idprof><idgrup></idgrup><idasig>MAT</idasig><idaula></idaula>"
              "<dia>1</dia><hora>1</hora><dura>2</dura></sesion>"
              "<sesion><idprof>LUIS</idprof><idgrup>1A</idgrup><idasig>MAT</idasig><idaula>A1</idaula>"
              "<dia>5</dia><hora>6,5</hora><dura>0,5</dura></sesion>"
              "</vqexport>");
}

// Marking governs only the profe elements: ANA's session is still written though no teacher is
// marked.
TEST_F(PruebaFendaralis, SinProfesoresMarcadosSoloLasSesiones) {
    Sesion(0, 0, 0, 0, 0, 2);
    Sesion(1, 0, 0, 0, 500, 2);  // a slot out of the week is never written
    std::vector<Profe> ninguno = profes;
    for (Profe& p : ninguno) p.marcado = false;
    int exportados = -1;
    const std::string xml = GenerarXml(ninguno, lineas, "2018", '.', exportados);
    EXPECT_EQ(exportados, 0);
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><vqexport>"
              "<sesion><idprof>ANA</idprof><idgrup>1A</idgrup><idasig>MAT</idasig><idaula>A1</idaula>"
              "<dia>1</dia><hora>1</hora><dura>1</dura></sesion></vqexport>");
}

TEST(IdFendaralis, SoloUnIdentificadorValidoNombraElArchivo) {
    // Outer whitespace is trimmed but an inner space rejects the reply; MaxId characters are
    // accepted and one more is not.
    const std::pair<std::string, std::string> casos[] = {
        {" 123\r\n", "123"},
        {"\tc-7_x ", "c-7_x"},
        {std::string(MaxId, '9'), std::string(MaxId, '9')},
        {std::string(MaxId + 1, '9'), ""},
        {"", ""},
        {"<html><body>404 Not Found</body></html>", ""},
        {"../../etc", ""},
        {"12 34", ""},
    };
    for (const auto& [respuesta, id] : casos) {
        SCOPED_TRACE(respuesta);
        std::string error;
        EXPECT_EQ(IdDeRespuesta(respuesta, error), id);
        // An error text is set exactly when no id is returned.
        EXPECT_EQ(error.empty(), !id.empty());
    }
    EXPECT_EQ(NombreArchivo("123"), "fiexport123.xml");
}

TEST(IdFendaralis, PeticionDeImportar) {
    EXPECT_EQ(RutaImportar("123", "2018", true), "/ctq21/vqexporta.php?idcentrovq=123&curso=2018&borrar=si");
    // The ampersand in the course must become %26, or it would start another query parameter.
    EXPECT_EQ(RutaImportar("123", "2018 & 19", false),
              "/ctq21/vqexporta.php?idcentrovq=123&curso=2018%20%26%2019&borrar=no");
}

}  // namespace
}  // namespace medranto::fendaralis

/*
 * Checks helpers that trim and compare text, parse colours, sort through callbacks, search the
 * model's tables and draw random numbers. The first tests pass plain values or local buffers and
 * compare results. The search and comment tests run on the PruebaModelo fixture: they fill entries
 * and their counts by hand, then call the search functions, which take no table argument. Comments
 * travel through one shared buffer, BufComentario, so a test fills it before storing and looks at
 * it after reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comun/modelo_prueba.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

TEST(Recortes, BlancosAAmbosLados) {
    // Writable arrays, since trimming changes the text in place; b is nothing but blanks and must
    // end up empty.
    char a[] = "", b[] = "   ", c[] = "  ab", d[] = "ab  ";
    RecortarDerecha(a);
    RecortarDerecha(b);
    RecortarIzquierda(c);
    RecortarDerecha(d);
    EXPECT_STREQ(a, "");
    EXPECT_STREQ(b, "");
    EXPECT_STREQ(c, "ab");
    EXPECT_STREQ(d, "ab");
    char e[] = "xxxxxx";
    // Overwrites two characters from offset 2 and adds no terminator, so the tail "xx" survives.
    CopiarEnPosicion(e, "ab", 2);
    EXPECT_STREQ(e, "xxabxx");
}

// A star counts at one end of the pattern. At the front, the rest may stand anywhere in the text,
// so "*1" matches "P12"; in the middle, or as a second star, it is no wildcard, so "P*2" and "*A*"
// fail.
TEST(CompararComodin, Casos) {
    struct Caso {
        const char* patron;
        const char* texto;
        // True makes upper and lower case equal, 8-bit letters included: \xF1 matches \xD1.
        bool mayusculas;
        int esperado;
    } casos[] = {
        {"P*", "P12", false, 1},   {"*", "", false, 1},      {"*12", "P12", false, 1},
        {"*1", "P12", false, 1},   {"*3", "P12", false, 0},  {"P*2", "P12", false, 0},
        {"p1", "P1", false, 0},    {"p1", "P1", true, 1},    {"p*", "P12", true, 1},
        {"MAT1", "MAT1", false, 1}, {"MAT", "MAT1", false, 0}, {"**", "A", false, 0},
        {"*A*", "BAB", false, 0},  {"\xF1*", "\xD1" "A", true, 1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CompararComodin(c.patron, c.texto, c.mayusculas), c.esperado) << c.patron << " ~ " << c.texto;
}

// A colour text that is not a number keeps the colour there was.
TEST(ColorDeTexto, SoloUnNumeroEnteroCambiaElColor) {
    // Blanks around the number are accepted, but the whole remaining text must be a decimal that
    // fits 32 bits: "12abc", "0x10" and 99999999999 are rejected.
    const std::vector<std::pair<const char*, int32_t>> casos = {
        {"16121855", 16121855}, {" 255 ", 255}, {"0", 0}, {"-2147483643", -2147483643},
        {"", 77}, {"   ", 77}, {"abc", 77}, {"12abc", 77}, {"1 2", 77}, {"0x10", 77}, {"99999999999", 77}, {"1.5", 77},
    };
    // 77 is the colour there was; no valid case yields it, so getting 77 means the text was
    // refused.
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(ColorDeTexto(texto, 77), esperado) << '"' << texto << '"';
}

TEST(OrdenarShell, UnElementoNoHaceNadaYEmpatesQuedanOrdenados) {
    int llamadas = 0;
    // Both callbacks raise the same counter, so zero proves that neither a comparison nor a swap
    // was asked for.
    OrdenarShell(1, [&](int, int) { ++llamadas; return 1; }, [&](int, int) { ++llamadas; });
    EXPECT_EQ(llamadas, 0);

    std::vector<std::pair<int, char>> v = {{3, 'a'}, {1, 'b'}, {3, 'c'}, {2, 'd'}, {1, 'e'}, {3, 'f'}, {0, 'g'}};
    auto copia = v;
    // The sort knows the data just by index: a negative, zero or positive difference orders two
    // positions, and the second callback exchanges them.
    OrdenarShell(static_cast<int>(v.size()), [&](int i, int j) { return v[i].first - v[j].first; },
                 [&](int i, int j) { std::swap(v[i], v[j]); });
    // Looks at the number alone, so the order among equal numbers, such as a, c and f, is left
    // open.
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end(), [](auto& a, auto& b) { return a.first < b.first; }));
    // Compares whole pairs, letters included, so an element lost or doubled among the ties would
    // show.
    EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), copia.begin()));
}

using PruebaBusquedas = PruebaModelo;

// Fills entry i with its index as id and raises the count to cover it, never lowering it: index 1
// after index 0 gives a count of 2.
void PonerProfe(int i, const char* abrev) {
    M().Profes[i].id = i;
    M().Profes[i].ABREV.asignar(abrev);
    M().NumProfes = std::max(M().NumProfes, i + 1);
}

TEST_F(PruebaBusquedas, RecursosPorAbreviatura) {
    PonerProfe(0, "MAT1");
    PonerProfe(1, "LEN");
    // The last argument is an index to leave out of the exact search; -1 leaves out none.
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Prof, "MAT1", -1), 0);
    // A wildcard hit does not name the entry: the answer is IdIndeterminado, not index 0.
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Prof, "MAT*", -1), IdIndeterminado);
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Prof, "", -1), IdVacio);
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Prof, "FIS", -1), IdVacio);
    // The skipped entry is not an exact match, but still answers the wildcard pass.
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Prof, "LEN", 1), IdIndeterminado);
    // LEN exists as a teacher, but the search stays within the kind asked for.
    EXPECT_EQ(BuscarRecursoPorAbrev(TipoRecurso::Grup, "LEN", -1), IdVacio);
}

// Three lines share subject MAT and group 1A, so the teacher and NCON decide which one is found.
TEST_F(PruebaBusquedas, LineasPorAbreviaturas) {
    PonerProfe(0, "P1");
    m().NumGrupos = 1;
    m().Grupos[0].id = 0;
    m().Grupos[0].ABREV.asignar("1A");
    m().NumNomAsig = 1;
    m().NomAsigs[0].id = 0;
    m().NomAsigs[0].ABREV.asignar("MAT");
    m().NumAsig = 3;
    for (int i = 0; i < 3; ++i) {
        TAsignatura& a = m().Asignaturas[i];
        a.id = i;
        a.IdNomAsig = 0;
        a.IdGrupo = 0;
        a.IdProf = i == 2 ? IdIndeterminado : 0;
    }
    m().Asignaturas[1].NCON = 5;
    EXPECT_EQ(BuscarNomAsigPorAbrev("MAT", -1), 0);
    // Skipping entry 0 leaves no other MAT to find.
    EXPECT_EQ(BuscarNomAsigPorAbrev("MAT", 0), IdVacio);
    EXPECT_EQ(BuscarAsig("MAT", "1A", "P1"), 0);
    EXPECT_EQ(BuscarAsig("MAT", "1A", "ZZ"), 2);  // the undetermined teacher matches any
    EXPECT_EQ(BuscarAsig("MAT", "", "P1"), IdVacio);
    EXPECT_EQ(BuscarAsigConConex("MAT", "1A", "P1", 5), 1);
    // No line has NCON 6, so the answer falls back to the first line that matches the three
    // abbreviations.
    EXPECT_EQ(BuscarAsigConConex("MAT", "1A", "P1", 6), 0);
}

TEST_F(PruebaBusquedas, DetectarMediasHoras) {
    m().NumAsig = 1;
    // \xBD is the one-half sign in the 8-bit text, so this reads as two and a half.
    m().Asignaturas[0].SESI.asignar("2\xBD");
    EXPECT_EQ(DetectarMediasHoras(), 1);
    m().Asignaturas[0].SESI.asignar("2");
    EXPECT_EQ(DetectarMediasHoras(), 0);
    m().HaySolucion = 1;
    // The bound is inclusive: session 40 must be examined when UltimaSesion is 40.
    m().UltimaSesion = 40;
    m().Sesiones[40].asignatura = 0;
    m().Sesiones[40].hora = 12 * 2 + 3;  // odd half-slot on the third day
    EXPECT_EQ(DetectarMediasHoras(), 2);
    // Slot 28 is even, which clears the session case and lets the odd hour of a cell text give 3.
    m().Sesiones[40].hora = 12 * 2 + 4;
    m().TextosCelda[2999].hora = 1;
    EXPECT_EQ(DetectarMediasHoras(), 3);
}

TEST_F(PruebaBusquedas, ComentariosSinDuplicados) {
    m().NumProfes = 3;
    m().NumGrupos = 2;
    m().BufComentario.asignar("Tutor de 1A");
    GuardarComentario(TipoRecurso::Prof, 2);
    m().BufComentario.limpiar();
    GuardarComentario(TipoRecurso::Prof, 2);  // an empty buffer stores nothing
    m().Comentarios[3] = m().Comentarios[0];   // a duplicate entry
    // A different text shows which of the two entries the read keeps.
    m().Comentarios[3].texto.asignar("otro");
    EXPECT_EQ(LeerComentario(TipoRecurso::Prof, 2), 1);
    EXPECT_TRUE(m().BufComentario == "Tutor de 1A");
    // Reading also cleans up: the later duplicate is released while the first entry supplies the
    // text.
    EXPECT_EQ(m().Comentarios[3].entidad, IdVacio);
    // Entity 2 has a comment as a teacher, not as a group; the failed read must also empty the
    // buffer, which still held the teacher's text.
    EXPECT_EQ(LeerComentario(TipoRecurso::Grup, 2), 0);
    EXPECT_TRUE(m().BufComentario.vacio());
}

// Comments of removed entities (entries 0 to 2, the timetable's count of
// entities) stand before those of the timetable's own: none of these is
// lost, and a new comment finds an entry while the table has any.
TEST_F(PruebaBusquedas, ComentariosDetrasDeLosDeEntidadesQuitadas) {
    PonerProfe(0, "P1");
    PonerProfe(1, "P2");
    m().NumGrupos = 1;
    m().Grupos[0].id = 0;
    // Teacher 7 and group 5 lie beyond the two teachers and one group set up above.
    const TComentario huerfanos[] = {{'P', 7, {}}, {'G', 5, {}}, {'A', 9, {}}};
    std::copy(std::begin(huerfanos), std::end(huerfanos), m().Comentarios.begin());
    m().Comentarios[3] = {'P', 1, {}};
    m().Comentarios[3].texto.asignar("Jefe de estudios");
    m().Comentarios[4] = {'G', 0, {}};
    m().Comentarios[4].texto.asignar("Grupo de tarde");
    // One past the last entry in use: index 4 gives 5.
    EXPECT_EQ(LimiteComentarios(), 5);

    EXPECT_EQ(LeerComentario(TipoRecurso::Prof, 1), 1);
    EXPECT_TRUE(m().BufComentario == "Jefe de estudios");
    m().BufComentario.asignar("Grupo de ma\xF1" "ana");
    GuardarComentario(TipoRecurso::Grup, 0);  // its own entry, not a second one
    EXPECT_TRUE(m().Comentarios[4].texto == "Grupo de ma\xF1" "ana");
    m().BufComentario.asignar("Nuevo");
    GuardarComentario(TipoRecurso::Prof, 0);
    // The new comment took entry 5, raising the limit by one.
    EXPECT_EQ(LimiteComentarios(), 6);
    EXPECT_EQ(LeerComentario(TipoRecurso::Prof, 0), 1);
    EXPECT_TRUE(m().BufComentario == "Nuevo");
    EXPECT_EQ(m().Comentarios[0].entidad, 7);  // the others stay as read

    // Every entry taken by removed entities: one of them gives way.
    for (TComentario& c : m().Comentarios) c = {'P', 500, {}};
    m().BufComentario.asignar("Tutor");
    GuardarComentario(TipoRecurso::Prof, 1);
    EXPECT_EQ(LeerComentario(TipoRecurso::Prof, 1), 1);
    EXPECT_TRUE(m().BufComentario == "Tutor");
}

TEST(Azar, SemillaRepiteLaSecuencia) {
    EXPECT_EQ(NumeroAzar(0), 0);
    SembrarAzar(42);
    std::vector<int> a, b;
    for (int i = 0; i < 20; ++i) a.push_back(NumeroAzar(7));
    // Without seeding again, b would go on from the 21st draw instead of repeating the first
    // twenty.
    SembrarAzar(42);
    for (int i = 0; i < 20; ++i) b.push_back(NumeroAzar(7));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](int v) { return v >= 0 && v < 7; }));
}

}  // namespace
}  // namespace medranto

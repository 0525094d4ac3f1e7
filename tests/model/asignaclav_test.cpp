/*
 * Fills small tables, runs AsignaClav over them and reads back what it derives: the ids behind
 * each line's abbreviations, the decoded session patterns, the connections, the bands and the
 * minutes of the time rows. Helpers such as NomAsig, Prof and Linea add a record and return its
 * index, by which the expected ids are written. A further pass over the same tables goes through
 * Rehacer. Results are read from the model through m(), and from T, Con, C and Solape, while
 * estado, mensajes and errores record what was shown to the user. A pass that fails returns 0 and
 * leaves ClavesPendientes at 1; one that succeeds takes it to 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "comun/conexiones_prueba.h"
#include "model/traduccion.h"

namespace medranto {
namespace {

using PruebaAsignaClav = PruebaConexiones;

// ClavesPendientes guards the whole pass: at 0 the call reports success at once, without touching
// the lines, the status text or the cursor.
TEST_F(PruebaAsignaClav, SinClavesPendientesNoHaceNada) {
    NomAsig("MAT");
    const int l = Linea({});
    // With a single name registered, 123 is not an id the lookup would give, so its survival shows
    // that no line was resolved.
    m().Asignaturas[l].IdNomAsig = 123;
    // The other tests find work pending once their tables are filled, so the flag has to be
    // cleared by hand after the last record is added.
    ClavesPendientes = 0;
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(m().Asignaturas[l].IdNomAsig, 123);
    EXPECT_FALSE(m().TrabajosAsig);
    EXPECT_TRUE(estado.textos.empty());
    EXPECT_TRUE(estado.cursores.empty());
}

// A text that matches no record is no failure at this stage: its id becomes IdVacio and the call
// still returns 1.
TEST_F(PruebaAsignaClav, ResuelveAbreviaturasYDejaEstadoYCursor) {
    const int mat = NomAsig("MAT");
    const int g = Grupo("1A");
    const int p = Prof("P1");
    const int a = Aula("A1");
    const int l = Linea({.grup = "1A", .prof = "P1", .aula = "A1"});
    const int sinNada = Linea({.asig = "XX", .grup = "9Z", .prof = "P9"});
    EXPECT_EQ(AsignaClav(), 1);
    const TAsignatura& x = m().Asignaturas[l];
    EXPECT_EQ(x.IdNomAsig, mat);
    EXPECT_EQ(x.IdGrupo, g);
    EXPECT_EQ(x.IdProf, p);
    EXPECT_EQ(x.IdAula, a);
    const TAsignatura& y = m().Asignaturas[sinNada];
    EXPECT_EQ(y.IdNomAsig, IdVacio);
    EXPECT_EQ(y.IdGrupo, IdVacio);
    EXPECT_EQ(y.IdProf, IdVacio);
    EXPECT_EQ(y.IdAula, IdVacio);
    EXPECT_EQ(ClavesPendientes, 0);
    // Whole lists are compared, so one extra status text or cursor change would fail too. The pass
    // writes its text, then clears it, and turns the cursor on, then off.
    EXPECT_EQ(estado.textos, (std::vector<std::string>{"0: - Trabajando . . .", "0:"}));
    EXPECT_EQ(estado.cursores, (std::vector<bool>{true, false}));
}

// An abbreviation borne by two records resolves to the first of them, for
// names and for every kind of resource; a record past the ones in use, or
// without an abbreviation, is never found; a wildcard still resolves.
TEST_F(PruebaAsignaClav, UnaAbreviaturaRepetidaEsLaDelPrimerRegistro) {
    const int mat = NomAsig("MAT");
    NomAsig("MAT");
    const int g = Grupo("1A");
    Grupo("1A");
    const int p = Prof("P1");
    Prof("P1");
    const int a = Aula("A1");
    Aula("A1");
    const int fuera = Prof("P2");
    // The index of P2 becomes the count, which ends the used range just before it: with two P1
    // records ahead, P2 sits at index 2 and the count drops from 3 to 2.
    m().NumProfes = fuera;  // P2 lies past the teachers in use
    Grupo("");
    const int repetida = Linea({.grup = "1A", .prof = "P1", .aula = "A1"});
    const int noUsado = Linea({.prof = "P2"});
    const int comodin = Linea({.prof = "*"});
    EXPECT_EQ(AsignaClav(), 1);
    const TAsignatura& x = m().Asignaturas[repetida];
    EXPECT_EQ(x.IdNomAsig, mat);
    EXPECT_EQ(x.IdGrupo, g);
    EXPECT_EQ(x.IdProf, p);
    EXPECT_EQ(x.IdAula, a);
    EXPECT_EQ(m().Asignaturas[noUsado].IdProf, IdVacio);
    EXPECT_EQ(m().Asignaturas[comodin].IdProf, IdIndeterminado);
}

// A line already tied to the second of two records with one abbreviation
// stays with it (a teacher renamed to another's abbreviation and back must
// not take the other's lines); a record that no longer bears the line's
// text lets it go to the record that does.
TEST_F(PruebaAsignaClav, UnaLineaSeQuedaConElRegistroRepetidoQueNombra) {
    NomAsig("MAT");
    const int mat2 = NomAsig("MAT");
    Grupo("1A");
    const int g2 = Grupo("1A");
    Prof("P1");
    const int p2 = Prof("P1");
    Aula("A1");
    const int a2 = Aula("A1");
    const int p3 = Prof("P3");
    const int suya = Linea({.grup = "1A", .prof = "P1", .aula = "A1"});
    const int renombrada = Linea({.prof = "P3"});
    TAsignatura& x = m().Asignaturas[suya];
    // The ids are set by hand to the second records, because a pass that starts from empty ids
    // would choose the first ones.
    x.IdNomAsig = mat2, x.IdGrupo = g2, x.IdProf = p2, x.IdAula = a2;
    m().Asignaturas[renombrada].IdProf = p2;  // P2 was renamed P1: the line's P3 is another teacher's
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(x.IdNomAsig, mat2);
    EXPECT_EQ(x.IdGrupo, g2);
    EXPECT_EQ(x.IdProf, p2);
    EXPECT_EQ(x.IdAula, a2);
    // Record p2 bears P1 and not P3, so the old id fails the comparison with the line's text and a
    // fresh search reaches p3.
    EXPECT_EQ(m().Asignaturas[renombrada].IdProf, p3);
}

// A wildcard teacher is tied to a line of the plan by three things: the subject, and the NIVEL and
// CURSO of the line's group. The first plan line that agrees in all three wins.
TEST_F(PruebaAsignaClav, ProfesorIndeterminadoTomaLaPrimeraLineaDelPlan) {
    const int mat = NomAsig("MAT");
    const int len = NomAsig("LEN");
    Grupo("1A", "1ESO", "A");
    Prof("P1");
    const auto plan = [&](int nomAsig, const char* nivel, const char* curso) {
        TAsigProf& p = m().AsigProfs[m().NumAsigProf];
        // The id repeats the index, so the expected LineaPlan of 2 can be read as either.
        p.id = m().NumAsigProf++;
        p.nomAsig = nomAsig;
        p.NIVEL.asignar(nivel);
        p.CURSO.asignar(curso);
    };
    // The plan holds, from index 0: LEN in A, MAT in B, MAT in A and MAT in A again. For MAT and
    // group 1A, index 1 fails on the course and index 2 wins over its equal at 3.
    plan(len, "1ESO", "A");
    plan(mat, "1ESO", "B");
    plan(mat, "1ESO", "A");
    plan(mat, "1ESO", "A");
    const int conGrupo = Linea({.grup = "1A", .prof = "*"});
    // Without a group there is no level or course to compare, so the line stays without a plan
    // line although MAT has three.
    const int sinGrupo = Linea({.prof = "*"});
    const int sinPlan = Linea({.asig = "LEN", .grup = "1A", .prof = "*"});
    // The entry loses its subject but keeps its place, so the indexes of the MAT entries do not
    // move.
    m().AsigProfs[0].nomAsig = IdVacio;  // LEN loses its plan line
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(m().Asignaturas[conGrupo].IdProf, IdIndeterminado);
    EXPECT_EQ(m().usarProfIndet, 1);
    EXPECT_EQ(T(conGrupo).LineaPlan, 2);
    EXPECT_EQ(T(sinGrupo).LineaPlan, IdVacio);
    EXPECT_EQ(T(sinPlan).LineaPlan, IdVacio);
}

// Two rooms on one line give IdIndeterminado just as a wildcard does; what tells them apart is
// usarAulasAlter, which the wildcard alone leaves at 0.
TEST_F(PruebaAsignaClav, AulasAlternativasEIndeterminadas) {
    NomAsig("MAT");
    Aula("A1");
    Aula("A2");
    const int dos = Linea({.aula = "A1", .aula2 = "A2"});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(m().Asignaturas[dos].IdAula, IdIndeterminado);
    EXPECT_EQ(m().usarAulasAlter, 1);
    EXPECT_EQ(m().usarAulaIndet, 1);

    // Both flags are cleared by hand so that the values checked after the second pass can come
    // from that pass alone.
    m().usarAulasAlter = m().usarAulaIndet = 0;
    m().Asignaturas[dos].AULA[0].asignar("*");
    m().Asignaturas[dos].AULA[1].limpiar();
    EXPECT_EQ(Rehacer(), 1);
    EXPECT_EQ(m().Asignaturas[dos].IdAula, IdIndeterminado);
    EXPECT_EQ(m().usarAulasAlter, 0);
    EXPECT_EQ(m().usarAulaIndet, 1);
}

// Durations are stored in half hours and a 0 ends each pattern. Two and a half hours give 5, one
// hour gives 2.
TEST_F(PruebaAsignaClav, PatronesDeSesiones) {
    NomAsig("MAT");
    // The literal is split after \xBD because a hexadecimal escape takes in every hex digit that
    // follows, and the 1 would become part of it.
    const int l = Linea({.sesi = "2\xBD" "1", .sesicon = "(1.1)2"});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(T(l).NumSesiones, 2);
    EXPECT_EQ(T(l).Duraciones[0], 5);
    EXPECT_EQ(T(l).Duraciones[1], 2);
    EXPECT_EQ(T(l).Duraciones[2], 0);
    // Parentheses and the dot stay in the pattern as characters, while digits become half hours:
    // the last 2 is stored as 4.
    const std::array<uint8_t, 7> patron = {'(', 2, '.', 2, ')', 4, 0};
    EXPECT_TRUE(std::equal(patron.begin(), patron.end(), T(l).PatronConex.begin()));
    // Three sessions are counted (1, 1 and 2), but the two inside the parentheses make one block,
    // which leaves 2 blocks.
    EXPECT_EQ(T(l).NumSesionesConex, 3);
    EXPECT_EQ(T(l).BloquesConex, 2);
}

// Elements past the fourteenth are dropped without failing the call. Index 13 holds the last one
// kept and index 14 the closing 0, so the pattern needs room for 15 entries.
TEST_F(PruebaAsignaClav, PatronesLargosGuardanCatorceElementosYElFinal) {
    NomAsig("MAT");
    const int l = Linea({.sesi = "1111111111111111111111", .sesicon = "1212121212121212121212"});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(T(l).NumSesiones, 14);
    EXPECT_EQ(T(l).Duraciones[13], 2);
    EXPECT_EQ(T(l).Duraciones[14], 0);
    EXPECT_EQ(T(l).NumSesionesConex, 14);
    EXPECT_EQ(T(l).BloquesConex, 14);
    EXPECT_EQ(T(l).PatronConex[14], 0);
    EXPECT_EQ(T(l).ColocadaEnConex, 0);
}

// SesionesSemana adds up the lines with the same subject and group, whoever teaches them: 3 + 2 =
// 5 for both MAT lines, 1 for LEN, and 0 for a line without a group.
TEST_F(PruebaAsignaClav, SesionesSemanaCuentaUnaVezLasCompartidasEnConexion) {
    NomAsig("MAT");
    NomAsig("LEN");
    Grupo("1A");
    Prof("P1");
    Prof("P2");
    const int a = Linea({.grup = "1A", .prof = "P1", .sesi = "111"});
    const int b = Linea({.grup = "1A", .prof = "P2", .sesi = "11"});
    const int otra = Linea({.asig = "LEN", .grup = "1A", .sesi = "1"});
    const int sinGrupo = Linea({.sesi = "1111"});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(T(a).SesionesSemana, 5);
    EXPECT_EQ(T(b).SesionesSemana, 5);
    EXPECT_EQ(T(otra).SesionesSemana, 1);
    EXPECT_EQ(T(sinGrupo).SesionesSemana, 0);

    // Both lines share one session of connection 4: 1 + (3 - 1) + (2 - 1).
    for (int l : {a, b}) {
        m().Asignaturas[l].NCON = 4;
        m().Asignaturas[l].SESICON.asignar("1");
    }
    EXPECT_EQ(Rehacer(), 1);
    EXPECT_EQ(T(a).SesionesSemana, 4);
    EXPECT_EQ(T(b).SesionesSemana, 4);
}

// One line may belong to a normal and a flexible connection at once; each number keeps its own
// member list and its own Flex value.
TEST_F(PruebaAsignaClav, LineaEnConexionNormalYFlexible) {
    NomAsig("MAT");
    Prof("P1");
    Prof("P2");
    const int ambas = Linea({.prof = "P1", .ncon = 3, .nconflex = 7, .nivel = 1, .sesicon = "1"});
    const int otra = Linea({.prof = "P2", .nconflex = 7, .nivel = 1, .sesicon = "1"});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Con(3).Flex, 0);
    // Members are listed by line index and closed by -1, an end mark that NumMiembrosConex does
    // not count.
    EXPECT_EQ(Con(3).Miembros, (std::vector<int32_t>{ambas, -1}));
    EXPECT_EQ(NumMiembrosConex[3], 1);
    EXPECT_EQ(Con(7).Flex, 1);
    EXPECT_EQ(Con(7).Miembros, (std::vector<int32_t>{ambas, otra, -1}));
    EXPECT_EQ(m().usarConexFlex, 1);

    // A second pass must not put this back to 1: a value of 2 outlives the rebuild, while the
    // normal connection stays at 0.
    Con(7).Flex = 2;  // fixed by the user
    EXPECT_EQ(Rehacer(), 1);
    EXPECT_EQ(Con(7).Flex, 2);
    EXPECT_EQ(Con(3).Flex, 0);
    EXPECT_TRUE(m().CopiaConexiones[7].Matriz.empty());
}

TEST_F(PruebaAsignaClav, NumerosDeConexionFueraDeRangoNoSonConexion) {
    NomAsig("MAT");
    // 1000 is the first number past the range, since 999 still works as a connection in the
    // capacity test. The others lie further out or at zero and below.
    for (int16_t n : {int16_t(0), int16_t(-5), int16_t(1000), int16_t(5000), int16_t(IdIndeterminado)})
        Linea({.ncon = n, .sesicon = "1"});
    for (int16_t n : {int16_t(0), int16_t(-1), int16_t(1000), int16_t(29000)})
        Linea({.nconflex = n, .nivel = 1, .sesicon = "1"});
    EXPECT_EQ(AsignaClav(), 1);
    // Sweeping the whole table, entry 0 included, also catches a bad number that was bent into a
    // valid index.
    for (int n = 0; n < MaxConex; ++n) {
        EXPECT_EQ(NumMiembrosConex[n], 0) << n;
        EXPECT_TRUE(Con(n).Miembros.empty()) << n;
        EXPECT_TRUE(Con(n).Matriz.empty()) << n;
    }
    EXPECT_EQ(m().usarConexFlex, 1);  // the checks still see the flexible number
}

// The limit counts both kinds of member together: 199 lines linked by NCON pass, and a 200th fails
// whether it comes in by NCON or by NCONFLEX with the same number.
TEST_F(PruebaAsignaClav, DoscientosMiembrosFallanYConservanLaTablaAnterior) {
    struct Caso {
        const char* nombre;
        bool flexible;
    } casos[] = {{"NCON", false}, {"NCONFLEX", true}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The framework has already run SetUp for this test, so the fixture has to bear repeated
        // calls. Rebuilding it gives each case fresh tables and an empty message list.
        SetUp();
        NomAsig("MAT");
        for (int i = 0; i < MaxMiembrosConex - 1; ++i) Linea({.ncon = 5, .sesicon = "1"});
        ASSERT_EQ(AsignaClav(), 1);
        EXPECT_EQ(NumMiembrosConex[5], 199);
        // Taken by value, because the second pass works on this same entry and a reference would
        // compare it with itself.
        const TConexion antes = Con(5);
        ASSERT_EQ(antes.NFil, 199);
        if (caso.flexible) {
            Linea({.nconflex = 5, .nivel = 1, .sesicon = "1"});
        } else {
            Linea({.ncon = 5, .sesicon = "1"});
        }
        EXPECT_EQ(Rehacer(), 0);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto,
                  "Demasiadas asignaturas conectadas (mas de 200) en conexi\xF3n 5");
        EXPECT_EQ(mensajes.mostrados[0].titulo, TituloAtencion.data());
        EXPECT_EQ(mensajes.mostrados[0].flags, MsgError);
        EXPECT_EQ(Con(5).Miembros, antes.Miembros);
        EXPECT_EQ(Con(5).Matriz, antes.Matriz);
        EXPECT_EQ(Con(5).NFil, antes.NFil);
        // The work stays pending after the failure, so the next call does the pass again and does
        // not return early. Text and cursor are restored on this path as well.
        EXPECT_EQ(ClavesPendientes, 1);
        EXPECT_EQ(estado.textos.back(), "0:");
        EXPECT_FALSE(estado.cursores.back());
        TearDown();
    }
}

// A line takes the band of its group, or its own BANDAH when it has no group, and 0 when neither
// gives one. BandasEnUso marks the bands that some line ended in.
TEST_F(PruebaAsignaClav, BandaDeCadaLinea) {
    NomAsig("MAT");
    Grupo("G0", "", "", 0);
    Grupo("G1", "", "", 1);
    Grupo("G7", "", "", 7);
    m().usarBandas = 1;
    const int g1 = Linea({.grup = "G1"});
    const int g7 = Linea({.grup = "G7"});
    const int propia = Linea({});
    m().Asignaturas[propia].BANDAH = 1;
    const int sinBanda = Linea({});
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_EQ(T(g1).Banda, 1);
    EXPECT_EQ(T(g7).Banda, 0);  // a band outside 0..1 is never used as an index
    EXPECT_EQ(T(propia).Banda, 1);
    EXPECT_EQ(T(sinBanda).Banda, 0);
    EXPECT_EQ(m().BandasEnUso, (std::array<int32_t, NumBandas>{1, 1}));

    // With bands switched off, the group's band 1 is ignored and each line falls back to band 0,
    // so band 1 is no longer in use.
    m().usarBandas = 0;
    EXPECT_EQ(Rehacer(), 1);
    EXPECT_EQ(T(g1).Banda, 0);
    EXPECT_EQ(m().BandasEnUso, (std::array<int32_t, NumBandas>{1, 0}));
}

TEST_F(PruebaAsignaClav, FilasDeHorarioSeNormalizan) {
    // The text is taken by position as hh:mm, with blanks counting as 0: blank, 8, colon, 5, blank
    // gives 08:50, which is 8 x 60 + 50 = 530 minutes.
    HorasBanda[0][2].HORA.asignar(" 8:5 ");
    // An empty duration and a duration of 0 both become 55 minutes, in the text and in the number.
    HorasBanda[0][2].DURA.limpiar();
    HorasBanda[1][4].DURA.asignar("0");
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_STREQ(HorasBanda[0][2].HORA.str(), "08:50");
    EXPECT_EQ(HorasBanda[0][2].MinutoInicio, 530);
    EXPECT_STREQ(HorasBanda[0][2].DURA.str(), "55");
    EXPECT_EQ(HorasBanda[0][2].MinutosDuracion, 55);
    EXPECT_STREQ(HorasBanda[1][4].DURA.str(), "55");
    EXPECT_EQ(HorasBanda[1][4].MinutosDuracion, 55);
    EXPECT_TRUE(errores.filas.empty());
}

// A bad row makes the call return 0 with one error row, yet the minutes are still filled with what
// could be read, a bad duration giving 55. For "8:5" the hour positions hold 8 and a colon, read
// as 80, hence 80 x 60.
TEST_F(PruebaAsignaClav, FilaDeHorarioErroneaDejaFilaDeErrorSinExcepcion) {
    struct Caso {
        const char* hora;
        const char* dura;
        int minuto;
        int duracion;
    } casos[] = {
        {"ab:cd", "60", 0, 60},
        {"8:5", "60", 80 * 60, 60},  // short: ':' and the missing positions count 0
        {"09:1x", "60", 9 * 60 + 10, 60},
        {"10:00", "4x", 600, 55},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.hora + std::string(" ") + caso.dura);
        SetUp();
        HorasBanda[1][4].HORA.asignar(caso.hora);
        HorasBanda[1][4].DURA.asignar(caso.dura);
        EXPECT_EQ(AsignaClav(), 0);
        ASSERT_EQ(errores.filas.size(), 1u);
        EXPECT_EQ(errores.filas[0].tabla, "MARCOSHORARIOS");
        // Time rows belong to no line of a table, so line and item are -1 and the place is told in
        // the text: row 4 is period 4 / 2 + 1 = 3.
        EXPECT_EQ(errores.filas[0].linea, -1);
        EXPECT_EQ(errores.filas[0].item, -1);
        EXPECT_EQ(errores.filas[0].texto, "Hora o duraci\xF3n no v\xE1lida en la hora 3 del marco 1");
        EXPECT_EQ(HorasBanda[1][4].MinutoInicio, caso.minuto);
        EXPECT_EQ(HorasBanda[1][4].MinutosDuracion, caso.duracion);
        EXPECT_STREQ(HorasBanda[1][4].HORA.str(), caso.hora);  // kept as typed
        EXPECT_EQ(ClavesPendientes, 1);
        EXPECT_EQ(estado.textos.back(), "0:");
        EXPECT_FALSE(estado.cursores.back());
        TearDown();
    }
}

TEST_F(PruebaAsignaClav, FilaDeHorarioSinUsoNoEsFalta) {
    HorasBanda[0][3].HORA.asignar("zz");  // odd row: not used without half hours
    // Row 20 would be period 20 / 2 + 1 = 11; with 6 periods the rows in use are the even ones
    // from 0 to 10.
    HorasBanda[0][20].HORA.asignar("zz");  // beyond the 6 periods of the day
    EXPECT_EQ(AsignaClav(), 1);
    EXPECT_TRUE(errores.filas.empty());
}

// Solape takes the two bands first and then their rows. 10:15 to 10:45 lies within 10:00 to 11:00
// and overlaps; a period that starts at 11:00 shares no minute with it and does not.
TEST_F(PruebaAsignaClav, SolapeDeBandasSimetrico) {
    NomAsig("MAT");
    Grupo("G0", "", "", 0);
    Grupo("G1", "", "", 1);
    m().usarBandas = 1;
    HorasBanda[0][0].HORA.asignar("10:00");
    HorasBanda[0][0].DURA.asignar("60");
    HorasBanda[1][2].HORA.asignar("10:15");
    HorasBanda[1][2].DURA.asignar("30");
    HorasBanda[1][4].HORA.asignar("11:00");  // touches the end of 10:00-11:00 only
    HorasBanda[1][4].DURA.asignar("30");
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Solape(0, 1, 0, 2), 1);
    EXPECT_EQ(Solape(1, 0, 2, 0), 1);
    EXPECT_EQ(Solape(0, 1, 0, 4), 0);
    EXPECT_EQ(Solape(0, 0, 0, 0), 1);
    for (int a = 0; a < NumBandas; ++a)
        for (int b = 0; b < NumBandas; ++b)
            for (int x = 0; x < MaxMediasDia; ++x)
                for (int y = 0; y < MaxMediasDia; ++y) {
                    // ASSERT ends the test at the first bad pair, where EXPECT would print a
                    // failure for each of them.
                    ASSERT_EQ(Solape(a, b, x, y), Solape(b, a, y, x)) << a << b << " " << x << " " << y;
                    // Without half hours the odd rows are not in use, so no pair with an odd row
                    // may overlap.
                    if (x % 2 || y % 2) {
                        ASSERT_EQ(Solape(a, b, x, y), 0);
                    }
                }
}

TEST_F(PruebaAsignaClav, SolapeSoloEntreBandasEnUso) {
    // Band 1 gets a valid hour so that the zeros below come from the band being out of use: it
    // does not overlap even with itself.
    HorasBanda[1][0].HORA.asignar("08:00");
    ASSERT_EQ(AsignaClav(), 1);  // without bands only band 0 is used
    EXPECT_EQ(Solape(0, 0, 0, 0), 1);
    EXPECT_EQ(Solape(0, 1, 0, 0), 0);
    EXPECT_EQ(Solape(1, 1, 0, 0), 0);
}


// Fills the line table to the last place: 998 connections of 10 lines plus 20 flexible lines make
// 10000, which the assertion on MaxAsig confirms.
TEST_F(PruebaAsignaClav, CapacidadCompleta) {
    m().nDias = MaxDias;
    m().nHoras = MaxHoras;
    NomAsig("MAT");
    for (int p = 0; p < MaxProfes; ++p) Prof(("P" + std::to_string(p)).c_str());
    const char* largo = "99999999999999999";  // 17 sessions of 9 hours: 14 are kept
    for (int n = 1; n <= 998; ++n)
        for (int k = 0; k < 10; ++k) {
            // Consecutive numbers spread the ten lines of one connection over different teachers.
            const std::string prof = "P" + std::to_string((n * 10 + k) % MaxProfes);
            Linea({.prof = prof.c_str(), .sesi = largo, .ncon = static_cast<int16_t>(n), .sesicon = largo});
        }
    for (int nivel = 1; nivel <= 20; ++nivel)
        LineaFlex(999, nivel, ("P" + std::to_string(nivel)).c_str(), "9");
    ASSERT_EQ(m().NumAsig, MaxAsig);
    ASSERT_EQ(AsignaClav(), 1);
    EXPECT_EQ(Con(998).NFil, 10);
    // 7 days of 20 periods give 140 columns. The 14 sessions of 9 hours fill 14 x 9 = 126 of them,
    // so column 125 is the last one taken and 126 is empty.
    EXPECT_EQ(Con(998).NCol, 140);
    EXPECT_EQ(C(998, 9, 125).NumPartes, 9);
    EXPECT_EQ(C(998, 9, 126).Asignatura, IdVacio);
    EXPECT_EQ(Con(999).NFil, 20);
    // The 20 flexible lines come last, which makes MaxAsig - 21 the index of the last normal line.
    EXPECT_EQ(T(MaxAsig - 21).NumSesiones, 14);
    // Copies of one normal and one flexible connection show that a second pass over unchanged
    // tables builds the same matrices.
    const TConexion normal = Con(500), flexible = Con(999);
    ASSERT_EQ(Rehacer(), 1);
    EXPECT_EQ(Con(500).Matriz, normal.Matriz);
    EXPECT_EQ(Con(999).Matriz, flexible.Matriz);
}

}  // namespace
}  // namespace medranto

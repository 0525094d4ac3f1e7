/*
 * Checks how the analysis of a placement answers: its verdict (possible, impossible or cancelled),
 * its message lines, its warning flag and the ring changes it lists. A test builds a small
 * timetable with the inherited helpers, puts a session or a free text in the shared FichaSesion()
 * and runs the analysis at a slot; the assertions then read the fixture's members and the current
 * change list. Slots count half-hours of the timetable through the week, twelve to a day, so 4 is
 * Monday's third period. The last test skips the analysis and fills a report directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "comun/edicion_prueba.h"
#include "editing/analisis_colocacion.h"
#include "editing/ficha_sesion.h"
#include "generation/combinaciones.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class AnalisisPrueba : public PruebaEdicion {
protected:
    int Analizar(int s, int hora) {
        FichaSesion().SesionFicha = s;
        return AnalizarFicha(hora);
    }
    // Analyses whatever FichaSesion() holds at the moment, which is why the free-text test calls
    // it directly after filling TextoFicha. The outputs are reset first, so a test may analyse
    // several times and compare the whole list of lines after each run.
    int AnalizarFicha(int hora) {
        informe = TInformeCambios{};
        aviso = 0;
        lista.fill(-1);
        LimpiaCambios(1);
        int resultado = -1;
        AnalizaColocacion(informe, hora, resultado, aviso, lista);
        return resultado;
    }
    std::vector<std::string> Lineas() const {
        std::vector<std::string> v;
        for (int i = 0; i < informe.NumMensajes; ++i) v.emplace_back(informe.Mensajes[i].str());
        return v;
    }
    // Copies just the first numCambios entries; the array behind them may be longer than its used
    // part.
    std::vector<TCambio> Cambios() {
        const TListaCambios& l = m().listaActual();
        return std::vector<TCambio>(l.cambios.begin(), l.cambios.begin() + l.numCambios);
    }
    // A ring of n members, member i of line i (G<i>, P<i>, A<i>); with
    // `ocupadas`, each member's group has a session of another line at `hora`.
    int AnilloConOcupantes(int n, int hora) {
        for (int i = 0; i < n; ++i) {
            LineaCompleta(i);
            // With no teacher and no room, the occupant can clash with member i through its group
            // alone, which gives one displaced ring per member.
            Linea(100 + i, i, IdVacio, IdVacio, "OCU");
            ocupantes.push_back(Colocada(100 + i, hora));
        }
        // Taken after the occupants exist, so that the members get consecutive numbers from
        // `primera` to `primera + n - 1`, the range Enlazar joins into one ring.
        const int primera = SiguienteSesion();
        for (int i = 0; i < n; ++i) Sesion(i);
        Enlazar(primera, primera + n - 1);
        return primera;
    }
    static bool Igual(const TCambio& a, const TCambio& b) {
        return a.anillo == b.anillo && a.horaNueva == b.horaNueva && a.horaVieja == b.horaVieja;
    }

    TInformeCambios informe;
    int aviso = 0;
    // Occupants in member order. AnilloConOcupantes appends here and SetUp does not empty it, so
    // after a second call in the same test index 0 still names the first call's occupant.
    std::vector<int> ocupantes;
};

TEST_F(AnalisisPrueba, PrimeraLineaYMovimientoDelAnilloColocado) {
    m().usarMediasHoras = 1;
    LineaCompleta(0);
    const int s = Sesion(0, 1);
    // 17 = 12 + 5: one whole day, then half-slot 5 of Tuesday, the second half of the third
    // period, written 3.5.
    EXPECT_EQ(Analizar(s, 12 + 5), AnalisisPosible);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"Para poner " + Descripcion(s) + " -> Martes(3.5)"});
    ASSERT_EQ(Cambios().size(), 1u);
    // An old slot of -1 means the ring was not placed before.
    EXPECT_TRUE(Igual(Cambios()[0], TCambio{s, 17, -1}));
    EXPECT_EQ(aviso, 0);
    EXPECT_EQ(informe.Imposible, 0);

    // Without a slot the line names none.
    EXPECT_EQ(Analizar(s, -1), AnalisisImposible);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"Para poner " + Descripcion(s), "Parte de la sesi\xF3n no cabe."}));
}

TEST_F(AnalisisPrueba, DiecinueveAnillosSePuedenDesplazarVeinteNo) {
    const int s = AnilloConOcupantes(19, 4);
    EXPECT_EQ(Analizar(s, 4), AnalisisPosible);
    const std::vector<std::string> lineas = Lineas();
    // One "Para poner" line per member, the heading, then one line per displaced ring.
    ASSERT_EQ(lineas.size(), 19u + 1u + 19u);
    EXPECT_EQ(lineas[19], "Es necesario desplazar: ");
    // The walk of the ring meets its first member, then the last one.
    EXPECT_EQ(lineas[20], " - " + Descripcion(ocupantes[0]));
    EXPECT_EQ(lineas[21], " - " + Descripcion(ocupantes[18]));
    EXPECT_EQ(aviso, 1);
    // The placed ring first, then each displaced ring from its slot.
    const std::vector<TCambio> cambios = Cambios();
    ASSERT_EQ(cambios.size(), 20u);
    // The change names the ring by its last member, not by the session analysed.
    EXPECT_TRUE(Igual(cambios[0], TCambio{BuscarUltimaDeAnillo(s), 4, -1}));
    for (std::size_t k = 1; k < cambios.size(); ++k) {
        EXPECT_EQ(cambios[k].horaNueva, -1);
        EXPECT_EQ(cambios[k].horaVieja, 4);
        // `lista` holds the displaced rings in the order of the changes, one position earlier
        // because change 0 is the ring being placed.
        EXPECT_EQ(cambios[k].anillo, lista[k - 1]);
    }

    SetUp();
    const int t = AnilloConOcupantes(20, 4);
    EXPECT_EQ(Analizar(t, 4), AnalisisImposible);
    ASSERT_EQ(Lineas().size(), 21u);
    EXPECT_EQ(Lineas().back(), "Exceso de sesiones para desplazar.");
    EXPECT_EQ(informe.Imposible, 1);
    // The refusal leaves a single change, against 20 in the accepted case: no displaced ring is
    // listed.
    EXPECT_EQ(Cambios().size(), 1u);
}

TEST_F(AnalisisPrueba, LineasQueImpidenLaColocacion) {
    struct Caso {
        const char* nombre;
        std::function<int()> preparar;  // the session analysed at slot 4
        std::vector<std::string> despues;  // lines after "Para poner", %s: a description
    };
    LineaCompleta(0);
    LineaCompleta(1);
    const Caso casos[] = {
        {"una sesion fija del grupo en la hora",
         [&] {
             Linea(2, 0, 1, 1, "FIJ");
             M().Sesiones[Colocada(2, 4)].flags = SesionFija;
             return Sesion(0);
         },
         {"Es necesario desplazar una sesi\xF3n fija: (%s)"}},
        {"no cabe en el dia", [&] { return CrearAnillo(0, 5, 2); }, {"Parte de la sesi\xF3n no cabe."}},
        {"sin profesor para la conexion",
         [&] {
             const int s = Sesion(0);
             M().Sesiones[s].prof = IdIndeterminado;
             M().Sesiones[s].ncon = 3;
             return s;
         },
         {"No hay suficientes profesores para la conexi\xF3n 3."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int s = c.preparar();
        EXPECT_EQ(Analizar(s, 4), AnalisisImposible);
        const std::vector<std::string> lineas = Lineas();
        ASSERT_EQ(lineas.size(), 1 + c.despues.size());
        for (std::size_t i = 0; i < c.despues.size(); ++i) {
            std::string esperada = c.despues[i];
            // The fixed session is created just before the analysed one: if they are n and n + 1,
            // the next free number is n + 2, and subtracting 2 gives the fixed one. A case using
            // %s must keep that order.
            if (const auto p = esperada.find("%s"); p != std::string::npos)
                esperada.replace(p, 2, Descripcion(SiguienteSesion() - 2));
            EXPECT_EQ(lineas[1 + i], esperada);
        }
        EXPECT_EQ(informe.Imposible, 1);
        // Rebuilds the timetable so that a fixed or altered session does not reach the next case,
        // or the checks after the loop.
        SetUp();
        LineaCompleta(0);
        LineaCompleta(1);
    }
    // Both refusals below come before any "Para poner" line, so the message stands alone.
    const int colocada = Colocada(0, 8);
    EXPECT_EQ(Analizar(colocada, 4), AnalisisImposible);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"Sesi\xF3n ya colocada."});
    EXPECT_EQ(Analizar(-1, 4), AnalisisImposible);
    EXPECT_EQ(Lineas(), std::vector<std::string>{"Sesi\xF3n desconocida."});
}

TEST_F(AnalisisPrueba, LasFijasNombradasSonLasDeSusRecursosReales) {
    LineaCompleta(0);
    LineaCompleta(1);
    Linea(2, 0, 1, 1, "FIJ");
    const int delGrupo = Colocada(2, 4);
    // Fixed at the slot too, of another group: only its teacher is as undetermined as ours.
    Linea(3, 1, IdIndeterminado, IdVacio, "IND");
    const int ajena = Colocada(3, 4);
    // If this session were not at slot 4, its absence from the message would prove nothing.
    ASSERT_EQ(M().Sesiones[ajena].hora, 4);
    for (int x : {delGrupo, ajena}) M().Sesiones[x].flags = SesionFija;
    const int s = Sesion(0);
    // Now both this session and `ajena` have an undetermined teacher; two undetermined values must
    // not count as a shared resource.
    M().Sesiones[s].prof = IdIndeterminado;
    EXPECT_EQ(Analizar(s, 4), AnalisisImposible);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{
                            "Para poner " + Descripcion(s) + " -> Lunes(3.0)",
                            "Es necesario desplazar una sesi\xF3n fija: (" + Descripcion(delGrupo) + ")"}));
}

TEST_F(AnalisisPrueba, ElSegundoMiembroTopaConUnaFija) {
    const int s = AnilloConOcupantes(2, 4);
    // The first member's occupant can still be moved, so the refusal arises at the second member,
    // and the first occupant is not reported as displaced.
    M().Sesiones[ocupantes[1]].flags = SesionFija;
    EXPECT_EQ(Analizar(s, 4), AnalisisImposible);
    const std::string lugar = " -> Lunes(3.0)";
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"Para poner " + Descripcion(s) + lugar,
                                                  "Para poner " + Descripcion(s + 1) + lugar,
                                                  "Es necesario desplazar una sesi\xF3n fija: (" +
                                                      Descripcion(ocupantes[1]) + ")"}));
    EXPECT_EQ(Cambios().size(), 1u);
}

TEST_F(AnalisisPrueba, Avisos) {
    struct Caso {
        const char* nombre;
        std::function<void(int s)> preparar;  // s: the session of line 0 analysed at slot 4
        std::string linea;
    };
    // Literals such as "d\xED" "a" are split because a hex escape takes every hex digit that
    // follows, and "a" is one.
    const Caso casos[] = {
        {"misma asignatura ese dia", [&](int) { Colocada(0, 8); }, "MAT       , ya existe en ese d\xED" "a."},
        {"maximo del profesor", [&](int) { M().Profes[0].MAXHDIA = 0; },
         "M\xE1s horas de las permitidas por profesor y d\xED" "a para  P0"},
        {"sobre un corte", [&](int s) {
             // Four half-slots from slot 4 cover periods 3 and 4, so a cut at 3 falls inside the
             // session.
             M().Corte[0] = 3;
             M().Sesiones[s].duracion = 4;
         },
         "MAT       , se colocar\xE1 sobre un corte."},
        {"celda no deseada por el profesor", [&](int) { M().Profes[0].CUAD[5] = 'p'; },
         "Celda no deseada por el profesor P0"},
        {"condicion del profesor, sus saltos de linea como -",
         [&](int) { M().Profes[0].PREF = CodigoPref("5x46Ap00Bp00Cp00"); },
         "No se cumplen pref (5x(2,3),Lp(0,0),Mp(0,0)--Xp(0,0)) del profesor P0"},
        {"alumnos que no caben", [&](int s) {
             // 32 students against 30 seats.
             M().Aulas[0].MAXALUM() = 30;
             M().Sesiones[s].nalum = 32;
         },
         "Los alumnos del profesor P0 no caben en el aula A0. "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        LineaCompleta(0);
        const int s = Sesion(0);
        // Runs after the session exists, since some cases change its length or its students.
        c.preparar(s);
        EXPECT_EQ(Analizar(s, 4), AnalisisPosible);
        const std::vector<std::string> lineas = Lineas();
        // Other lines may accompany the warning, so it is counted; exactly one also rules out a
        // repeated warning.
        EXPECT_EQ(std::count(lineas.begin(), lineas.end(), c.linea), 1) << testing::PrintToString(lineas);
        EXPECT_EQ(aviso, 1);
        TearDown();
    }
}

TEST_F(AnalisisPrueba, CancelarLaEleccionDeAulaTerminaSinLinea) {
    LineaCompleta(0);
    const int s = Sesion(0);
    // An undetermined room and the subject's pattern "A*" leave the room to be chosen, and the
    // answer queued below cancels that choice.
    M().Sesiones[s].aula = IdIndeterminado;
    M().Asignaturas[0].AULA[0].asignar("A*");
    aulas.respuestas.push_back(TRespuestaAula{false, "", true});
    EXPECT_EQ(Analizar(s, 4), AnalisisCancelado);
    EXPECT_EQ(Lineas().size(), 1u);
    // Cancelling is a verdict of its own: the report is not marked impossible.
    EXPECT_EQ(informe.Imposible, 0);
    EXPECT_EQ(CualquierAula(), -1);
}

TEST_F(AnalisisPrueba, TextoLibre) {
    Prof(0, "P0");
    Grupo(1, "G1");
    // A forbidden cell gives a warning line for a free text, yet the verdict stays possible.
    M().Profes[0].CUAD[4] = 'x';
    TTextoCelda& otro = M().TextosCelda[5];
    otro.hora = 4;
    otro.prof = 0;
    otro.grupo = 1;
    // Same slot and group but no teacher set: it does not clash with the teacher's text, so no
    // line mentions it.
    TTextoCelda& ajeno = M().TextosCelda[6];
    ajeno.hora = 4;
    ajeno.grupo = 1;
    // Session -1 means a free text when TextoFicha is filled in; without one it is reported as an
    // unknown session.
    FichaSesion().SesionFicha = -1;
    FichaSesion().TextoFicha.hora = 0;
    FichaSesion().TextoFicha.prof = 0;
    EXPECT_EQ(AnalizarFicha(4), AnalisisPosible);
    EXPECT_EQ(Lineas(), (std::vector<std::string>{
                            "Celda prohibida para el profesor  P0",
                            "Se eliminar\xE1 un texto del prof: P0 grupo: G1 y aula: . dia: 1 hora: 3.0"}));
    ASSERT_EQ(Cambios().size(), 1u);
    // The change records the text being removed, from slot 4 to none, not the one being placed.
    EXPECT_TRUE(Igual(Cambios()[0], TCambio{AnilloTextoLibre, -1, 4}));
    EXPECT_EQ(aviso, 1);
}

TEST_F(AnalisisPrueba, LasLineasSeCortan) {
    TInformeCambios i;
    // Five messages beyond the limit, their letters varying with k so that a kept message shows
    // which one it was: number 99 is all "v", as 99 % 26 = 21. The surplus is dropped without
    // overwriting the first ones, and 150 characters are cut to 99.
    for (int k = 0; k < MaxMensajesCambios + 5; ++k)
        AnadeMensajeCambios(i, std::string(150, static_cast<char>('a' + k % 26)));
    EXPECT_EQ(i.NumMensajes, MaxMensajesCambios);
    EXPECT_EQ(std::string(i.Mensajes[0].str()), std::string(99, 'a'));
    EXPECT_EQ(std::string(i.Mensajes[99].str()), std::string(99, static_cast<char>('a' + 99 % 26)));
}

}  // namespace
}  // namespace medranto

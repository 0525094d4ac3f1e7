/*
 * Runs ComprobarColocacion on small timetables and reads back its results: a packed value, split
 * into flags and a count of displaced rings, and the rings themselves in `lista`. A case sets up
 * occupants, maps, cuts, buildings or limits, then asks about a session not yet placed. The check
 * takes no ring out of the grids, but it writes to the list and can choose a provisional teacher
 * for the session. Entries already in the list are counted, so once a check has listed rings, the
 * list must be emptied before the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "comun/edicion_prueba.h"
#include "editing/comprobar_colocacion.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// The session tested and the slot where its ring's block would start.
struct Prueba {
    int sesion;
    int hora;
};

class ComprobarColocacionPrueba : public PruebaEdicion {
protected:
    // Line 0 joins G0, P0 and A0; lines 1.. join G<i>, P<i>, A<i>.
    void SetUp() override {
        PruebaEdicion::SetUp();
        for (int i = 0; i < 4; ++i) LineaCompleta(i);
    }
    // A session of line `linea` with these resources, placed at `hora`.
    int Ocupante(int linea, int hora, int32_t grupo, int32_t prof, int32_t aula) {
        // The resources go onto the line before Colocada makes a session of it, and they stay
        // there. Callers therefore use lines other than 0, whose G0, P0 and A0 the tested session
        // relies on.
        TAsignatura& a = m().Asignaturas[linea];
        a.IdGrupo = grupo;
        a.IdProf = prof;
        a.IdAula = aula;
        return Colocada(linea, hora);
    }
    int Fijar(int s) {
        // Replaces the flags of this one member; a longer ring needs one call per member.
        m().Sesiones[s].flags = SesionFija;
        return s;
    }
    int Comprobar(const Prueba& p) { return ComprobarColocacion(p.sesion, p.hora, lista); }
    void PlanConCandidato(int32_t prof) {
        TAsigProf& plan = m().AsigProfs[0];
        // Emptied first, so that `prof` is the one candidate of this row.
        plan.profs.fill(IdVacio);
        plan.profs[0] = prof;
        plan.NGR[0] = 5;
        m().NumAsigProf = 1;
    }
};

TEST_F(ComprobarColocacionPrueba, CadaFlagConUnCasoQueLoPoneYOtroQueNo) {
    struct Caso {
        const char* nombre;
        std::function<Prueba()> preparar;
        int flags;
        int desplazadas;
    };
    // The lambdas keep this reference while SetUp runs again for each case, so the model has to be
    // reset in place, not replaced by another object.
    TModelo& m = M();
    const Caso casos[] = {
        {"misma asignatura el mismo dia",
         [&] {
             Colocada(0, 0);
             return Prueba{Sesion(0), 6};
         },
         MismaAsigDia, 0},
        {"misma asignatura otro dia",
         [&] {
             Colocada(0, 12);
             return Prueba{Sesion(0), 6};
         },
         0, 0},
        {"dos sesiones de tipo B",
         [&] {
             // Type 'B' makes the difference from the first case: the same two slots of the same
             // day, and no MismaAsigDia.
             m.Asignaturas[0].TIPO = 'B';
             Colocada(0, 0);
             return Prueba{Sesion(0), 6};
         },
         0, 0},
        {"bloque de dos periodos en el ultimo periodo",
         [&] { return Prueba{CrearAnillo(0, 2, 2), 10}; }, ParteNoCabe, 0},
        {"un periodo en el ultimo periodo", [&] { return Prueba{Sesion(0), 10}; }, 0, 0},
        {"una sesion fija en la celda del grupo, tras otra ya apuntada",
         [&] {
             // The block covers 4..7, so the free ring at 4 is met before the fixed one at 6. The
             // refusal brings the reported count back to 0, although a ring had been listed.
             Ocupante(1, 4, 0, 1, 1);
             Fijar(Ocupante(2, 6, 0, 2, 2));
             return Prueba{CrearAnillo(0, 2, 2), 4};
         },
         DesplazaFija, 0},
        {"una sesion libre en la celda del grupo",
         [&] {
             Ocupante(1, 4, 0, 1, 1);
             return Prueba{Sesion(0), 4};
         },
         0, 1},
        {"una sesion retenida en la celda del profesor",
         [&] {
             // A held session blocks like a fixed one and raises the same flag.
             m.Sesiones[Ocupante(1, 4, 1, 0, 1)].flags = SesionRetenida;
             return Prueba{Sesion(0), 4};
         },
         DesplazaFija, 0},
        {"maximo diario 0", [&] {
             m.Profes[0].MAXHDIA = 0;
             return Prueba{Sesion(0), 4};
         },
         MaximoProfDia, 0},
        {"maximo diario 1 con la sesion que sale del profesor",
         [&] {
             m.Profes[0].MAXHDIA = 1;
             // The teacher's one session of the day gives up slot 4 to the new one: 1 - 1 + 1 = 1,
             // within the limit of 1.
             Ocupante(1, 4, 1, 0, 1);
             return Prueba{Sesion(0), 4};
         },
         0, 1},
        {"tipo G no cuenta para el maximo",
         [&] {
             m.Profes[0].MAXHDIA = 0;
             m.Asignaturas[0].TIPO = 'G';
             // For type 'G' neither the limit of 0 nor this other session of the line on the same
             // day raises a flag.
             Colocada(0, 0);
             return Prueba{Sesion(0), 4};
         },
         0, 0},
        {"sobre el corte del periodo 3",
         [&] {
             // Cuts are given in periods and slots in half-slots: period 3 starts at half-slot 6,
             // inside the block 4..7. The next case starts right on 6 and crosses nothing.
             m.Corte[0] = 3;
             return Prueba{CrearAnillo(0, 2, 2), 4};
         },
         SobreCorte, 0},
        {"empieza en el corte",
         [&] {
             m.Corte[0] = 3;
             return Prueba{CrearAnillo(0, 2, 2), 6};
         },
         0, 0},
        {"cortes sin orden: el dia no tiene partes",
         [&] {
             // Period 2 starts at half-slot 4, inside the block 2..5, so SobreCorte would be
             // raised if this cut counted.
             m.Corte[1] = 2;
             return Prueba{CrearAnillo(0, 2, 2), 2};
         },
         0, 0},
        {"el grupo cambia de edificio",
         [&] {
             m.Sesiones[Ocupante(1, 2, 0, 1, 1)].edificio = 'C';
             const int s = Sesion(0);
             m.Sesiones[s].edificio = 'B';
             return Prueba{s, 4};
         },
         EdificioGrupo, 0},
        {"el profesor cambia de edificio despues",
         [&] {
             // The neighbour comes after the session, at 6 against 4..5, so the check has to look
             // at both sides of the block.
             m.Sesiones[Ocupante(1, 6, 1, 0, 1)].edificio = 'C';
             const int s = Sesion(0);
             m.Sesiones[s].edificio = 'B';
             return Prueba{s, 4};
         },
         EdificioProf, 0},
        {"el profesor sigue en el mismo edificio",
         [&] {
             m.Sesiones[Ocupante(1, 6, 1, 0, 1)].edificio = 'B';
             const int s = Sesion(0);
             m.Sesiones[s].edificio = 'B';
             return Prueba{s, 4};
         },
         0, 0},
        {"el profesor tiene otro edificio en la parte del dia",
         [&] {
             m.Asignaturas[0].EDIFICIO = 'B';
             // Slots 0 and 8 do not touch, so the flag comes from comparing buildings across the
             // part of the day, not between neighbours.
             m.Sesiones[Ocupante(1, 0, 1, 0, 1)].edificio = 'C';
             return Prueba{Sesion(0), 8};
         },
         EdificioProf, 0},
        {"profesor indeterminado sin candidatos",
         [&] {
             const int s = Sesion(0);
             m.Sesiones[s].prof = IdIndeterminado;
             return Prueba{s, 4};
         },
         SinProfesor, 0},
        {"profesor indeterminado sin candidatos, con medias horas",
         [&] {
             m.usarMediasHoras = 1;
             // Two parts of one half-slot each, at 4 and 5. Both members lose their teacher, so
             // that no part brings one in.
             const int s = CrearAnillo(0, 2, 1);
             m.Sesiones[s].prof = m.Sesiones[s + 1].prof = IdIndeterminado;
             return Prueba{s, 4};
         },
         SinProfesor, 0},
        {"profesor indeterminado con un candidato del plan",
         [&] {
             PlanConCandidato(2);
             const int s = Sesion(0);
             m.Sesiones[s].prof = IdIndeterminado;
             return Prueba{s, 4};
         },
         0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // SetUp must also leave `lista` empty, because an entry from the case before would add to
        // the count expected here.
        SetUp();
        const int r = Comprobar(c.preparar());
        EXPECT_EQ(FlagsColocacion(r), c.flags);
        EXPECT_EQ(DesplazadasColocacion(r), c.desplazadas);
        TearDown();
    }
}

TEST_F(ComprobarColocacionPrueba, ElProfesorProvisionalEsElQueSeComprueba) {
    PlanConCandidato(2);
    Ocupante(1, 4, 1, 2, 1);  // teacher 2 busy at the slot
    const int s = Sesion(0);
    m().Sesiones[s].prof = IdIndeterminado;
    m().Sesiones[s].lineaPlan = 0;
    // Chosen after the scan of its only position, and then scanned too.
    const int r = Comprobar({s, 4});
    EXPECT_EQ(m().Sesiones[s].profElegido, 2);
    EXPECT_EQ(FlagsColocacion(r), 0);
    EXPECT_EQ(DesplazadasColocacion(r), 1);
}

TEST_F(ComprobarColocacionPrueba, UnOcupanteEncontradoDosVecesSeApuntaUnaVez) {
    // In the group's and the teacher's grid, at both periods of the block.
    const int otro = CrearAnillo(1, 2, 2);
    // The ring was made with the line's former group and teacher, so line and members are both
    // changed, and before PonerAnillo fills the grids. Two grids times two periods give four
    // meetings, but one entry.
    m().Asignaturas[1].IdGrupo = 0;
    m().Asignaturas[1].IdProf = 0;
    for (int i : {otro, otro + 1}) {
        m().Sesiones[i].grupo = 0;
        m().Sesiones[i].prof = 0;
    }
    PonerAnillo(otro, 4);
    const int r = Comprobar({CrearAnillo(0, 2, 2), 4});
    EXPECT_EQ(DesplazadasColocacion(r), 1);
    EXPECT_EQ(lista[0], otro);
}

TEST_F(ComprobarColocacionPrueba, UnAnilloYaApuntadoNoCortaLaBusquedaDelProfesor) {
    // Teacher 0 at slot 4: the group's session in band 0 (met first, and
    // already listed from the group's grid) and another one in band 1.
    const int delGrupo = Ocupante(1, 4, 0, 0, 1);
    const int otraBanda = Sesion(2);
    m().Sesiones[otraBanda].prof = 0;
    m().Sesiones[otraBanda].banda = 1;
    PonerAnillo(otraBanda, 4);
    const int r = Comprobar({Sesion(0), 4});
    EXPECT_EQ(DesplazadasColocacion(r), 2);
    EXPECT_EQ(lista[0], delGrupo);
    EXPECT_EQ(lista[1], otraBanda);
}

TEST_F(ComprobarColocacionPrueba, AulaLlenaSinBandas) {
    struct CasoAula {
        const char* nombre;
        bool primeraFija, segundaFija;
        int flags;
        int apuntada;  // 0: the single occupant, 1: the ring of two; -1 none
    } casos[] = {
        {"la del anillo mas corto sale", false, false, 0, 0},
        {"una fija: sale la otra", true, false, 0, 1},
        {"las dos fijas", true, true, DesplazaFija, -1},
    };
    for (const CasoAula& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        m().Aulas[0].CUAD.fill('2');
        const int sola = Ocupante(1, 4, 1, 1, 0);
        // A ring of two: a member in room 0 and one elsewhere.
        const int anillo = Sesion(2);
        Sesion(3);
        m().Sesiones[anillo].aula = 0;
        Enlazar(anillo, anillo + 1);
        PonerAnillo(anillo, 4);
        if (c.primeraFija) Fijar(sola);
        if (c.segundaFija) {
            Fijar(anillo);
            Fijar(anillo + 1);
        }
        const int r = Comprobar({Sesion(0), 4});
        EXPECT_EQ(FlagsColocacion(r), c.flags);
        if (c.apuntada >= 0) {
            EXPECT_EQ(DesplazadasColocacion(r), 1);
            // Either member may stand for the ring in the list, so membership is compared and not
            // the session number.
            EXPECT_TRUE(EstaEnAnillo(lista[0], c.apuntada == 0 ? sola : anillo));
        }
        TearDown();
    }
}

TEST_F(ComprobarColocacionPrueba, CapacidadCeroYAulasConBandas) {
    struct CasoZ {
        const char* nombre;
        int bandas;
        int celdaZ;
        int flags;
    } casos[] = {
        {"z en un medio periodo posterior, sin bandas", 0, 6, DesplazaFija},
        {"z en un medio periodo posterior, con bandas", 1, 6, DesplazaFija},
        {"z en el primer medio periodo cuenta como 1", 0, 4, 0},
        {"z en el primer medio periodo, con bandas", 1, 4, 0},
    };
    for (const CasoZ& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        m().usarBandas = c.bandas;
        // No session is placed, so a DesplazaFija here comes from the 'z' alone. The block covers
        // 4..7: at 6 the 'z' refuses it, while at 4, its first half-slot, it still leaves room for
        // one session.
        m().Aulas[0].CUAD[c.celdaZ] = 'z';
        EXPECT_EQ(FlagsColocacion(Comprobar({CrearAnillo(0, 2, 2), 4})), c.flags);
        TearDown();
    }
}

TEST_F(ComprobarColocacionPrueba, ConBandasUnaFijaQueTendriaQueSalirDetiene) {
    m().usarBandas = 1;
    m().Aulas[0].CUAD.fill('2');
    const int libre = Ocupante(1, 4, 1, 1, 0);
    const int fija = Ocupante(2, 4, 2, 2, 0);
    EXPECT_EQ(FlagsColocacion(Comprobar({Sesion(0), 4})), 0);
    // With bands both occupants are listed, where without them one was enough for the same '2'.
    EXPECT_EQ(NumDesplazadas(lista), 2);
    EXPECT_EQ(lista[0], libre);
    Fijar(fija);
    // The first check left both occupants in the room, so the second meets them again; its list
    // has to start empty.
    lista.fill(-1);
    EXPECT_EQ(FlagsColocacion(Comprobar({Sesion(0), 4})), DesplazaFija);
}

TEST_F(ComprobarColocacionPrueba, AlFinalDeLaSemanaNoSeLeeMasAlla) {
    // The days past the week carry 'z' in the room's map.
    std::fill(m().Aulas[0].CUAD.begin() + m().mediasSemana(), m().Aulas[0].CUAD.end(), 'z');
    const int ultimo = m().mediasSemana() - 2;
    // The block would run two half-slots past the week, onto the 'z' cells. ParteNoCabe on its own
    // shows that they were not read.
    const int r = Comprobar({CrearAnillo(0, 2, 2), ultimo});
    EXPECT_EQ(FlagsColocacion(r), ParteNoCabe);
    EXPECT_EQ(FlagsColocacion(Comprobar({Sesion(0), ultimo})), 0);
    // Here the start itself is already outside the week, and a single period does not fit either.
    EXPECT_EQ(FlagsColocacion(Comprobar({Sesion(0), m().mediasSemana()})), ParteNoCabe);
}

TEST_F(ComprobarColocacionPrueba, LaListaLlenaNoSeLeeMasAllaDeSusEntradas) {
    // With every entry taken there is no -1 left to end the list, so counting has to stop at
    // MaxDesplazar, even with one more ring to displace.
    for (int i = 0; i < MaxDesplazar; ++i) lista[i] = 100 + i;
    Ocupante(1, 4, 0, 1, 1);
    const int r = Comprobar({Sesion(0), 4});
    EXPECT_EQ(DesplazadasColocacion(r), MaxDesplazar);
}

}  // namespace
}  // namespace medranto

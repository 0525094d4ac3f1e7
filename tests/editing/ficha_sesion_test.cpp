/*
 * Tests the single shared session record that FichaSesion() returns, from which the editors read
 * and into which they type. One path loads a session or a free text into the record and checks the
 * texts derived from it, together with the status line. The other goes the opposite way: names are
 * typed into the record, resolved to ids and matched against the session table, and the match is
 * loaded back. Because the record is global, a reference to it stays current across calls, and
 * each search sees whatever was typed last. The last test covers the table of free cell texts.
 */
#include <gtest/gtest.h>

#include "comun/edicion_prueba.h"
#include "editing/busqueda_nombres.h"
#include "editing/ficha_sesion.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class FichaSesionPrueba : public PruebaEdicion {
protected:
    // Types the names of a session into the record, as the editors do.
    void Teclear(const char* asig, const char* grup, const char* prof, const char* aula, const char* dur = "",
                 const char* tipo = "") {
        // All six texts are overwritten, so an omitted duration or type becomes empty instead of
        // keeping the value of an earlier call.
        TFichaSesion& f = FichaSesion();
        f.TextoAsig.asignar(asig);
        f.TextoGrup.asignar(grup);
        f.TextoProf.asignar(prof);
        f.TextoAula.asignar(aula);
        f.TextoDuracion.asignar(dur);
        f.TextoTipo.asignar(tipo);
    }
};

TEST_F(FichaSesionPrueba, PosicionYDuracionDeLaSesionCargada) {
    // Hours count half-hour slots, twelve to a day: 12 + 5 is day 2, slot 5, which is period 3 and
    // its second half, hence "3.5". The literals are split after \xED because the following "a" is
    // a hex digit and would be read as part of the escape.
    struct Caso {
        const char* nombre;
        int medias;  // usarMediasHoras
        int partes;
        int hora;    // -1: left unplaced
        const char* posicion;
        const char* duracion;
    } casos[] = {
        {"primera media hora", 0, 1, 0, "D\xED" "a: 1, Hora: 1.0", "1"},
        {"segunda mitad del periodo 3 del martes", 1, 1, 12 + 5, "D\xED" "a: 2, Hora: 3.5", "0\xBD"},
        {"sin colocar", 0, 2, -1, "Sin colocar", "2"},
        {"tres medias horas", 1, 3, 2, "D\xED" "a: 1, Hora: 2.0", "1\xBD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each row needs a fresh model, and the framework calls SetUp and TearDown only once per
        // test, so the loop calls them itself.
        SetUp();
        m().usarMediasHoras = c.medias;
        LineaCompleta(0);
        // A part lasts one half-hour slot with half hours in use and two without: three parts give
        // 1½ in the first case, two parts give 2 in the second.
        const int s = CrearAnillo(0, c.partes, c.medias ? 1 : 2);
        if (c.hora >= 0) PonerAnillo(s, c.hora);
        SeleccionarSesion(s);
        const TFichaSesion& f = FichaSesion();
        EXPECT_STREQ(f.MensajePosicion.str(), c.posicion);
        EXPECT_STREQ(f.TextoDuracion.str(), c.duracion);
        EXPECT_EQ(f.PosicionFicha, c.hora);
        EXPECT_EQ(f.SesionFicha, s);
        TearDown();
    }
}

TEST_F(FichaSesionPrueba, TextosDeLaSesionYDescripcionEnLaLineaDeEstado) {
    LineaCompleta(0);
    Grupo(5, "G5");
    m().Asignaturas[0].AULA[0].asignar("LAB*");
    m().Asignaturas[0].TIPO = 'B';
    const int s = Sesion(0);
    // The teacher is undetermined but has a chosen one, so the record shows P0 and "*" apart. The
    // room has no chosen one, so only the line's pattern LAB* appears. The reassigned group
    // follows the line's own in brackets.
    TSesion& q = m().Sesiones[s];
    q.prof = IdIndeterminado;
    q.profElegido = 0;
    q.aula = IdIndeterminado;
    q.grupoReasig = 5;
    SeleccionarSesion(s);
    const TFichaSesion& f = FichaSesion();
    EXPECT_STREQ(f.TextoProf.str(), "P0");
    EXPECT_STREQ(f.TextoProfIndet.str(), "*");
    EXPECT_STREQ(f.TextoAula.str(), "");
    EXPECT_STREQ(f.TextoAulaIndet.str(), "LAB*");
    ASSERT_FALSE(estado.textos.empty());
    EXPECT_EQ(estado.textos.back(), "2:Asig: MAT  Grup: G0(G5)  Prof: P0  Aula:   Ses: 1  Tipo: B (Sin colocar)");
    EXPECT_EQ(DescripcionPanelFicha(), "MAT G0(G5) P0   1  B  \nSin colocar");

    // No session: the texts are emptied, the session index and the free text copy kept apart.
    m().TextosCelda[0].hora = 3;
    SeleccionarTextoLibre(0);
    EXPECT_EQ(f.SesionFicha, -1);
    SeleccionarSesion(-1);
    EXPECT_STREQ(f.TextoAsig.str(), "");
    EXPECT_EQ(f.PosicionFicha, -1);
    EXPECT_EQ(f.TextoFicha.hora, -1);
    EXPECT_EQ(estado.textos.back(), "2:");
}

TEST_F(FichaSesionPrueba, BuscarPorNombresPrefiereLaSinColocar) {
    LineaCompleta(0);
    const int colocada = Colocada(0, 0);
    const int libre = Sesion(0);
    const int otra = Colocada(0, 4);
    Teclear("MAT", "G0", "P0", "A0", "1");
    // The placed session comes first in the table, yet a search from 0 returns the unplaced one.
    // The later starts below return placed sessions although that one is still free.
    EXPECT_EQ(BuscarSesionPorNombres(0), libre);
    EXPECT_EQ(FichaSesion().SesionFicha, libre);
    // From a later start: the first match at or after it, round the table.
    EXPECT_EQ(BuscarSesionPorNombres(otra), otra);
    EXPECT_EQ(BuscarSesionPorNombres(otra + 1), colocada);
    // A duration or type that no session has finds nothing.
    Teclear("MAT", "G0", "", "", "2");
    EXPECT_EQ(BuscarSesionPorNombres(0), -1);
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto, "Esta sesi\xF3n no existe en los datos");
    EXPECT_EQ(mensajes.mostrados[0].flags, MsgAviso);
    EXPECT_STREQ(FichaSesion().MensajePosicion.str(), "Sesi\xF3n desconocida");
}

TEST_F(FichaSesionPrueba, NombresDesconocidosSeAnuncianConSuTexto) {
    LineaCompleta(0);
    Sesion(0);
    // Each row spoils one name and keeps the others valid, so the message can only come from that
    // field.
    struct Caso {
        const char *asig, *grup, *prof, *aula, *mensaje;
    } casos[] = {
        {"", "G0", "P0", "A0", "Se debe escribir un nombre de asignatura."},
        {"FIS", "G0", "P0", "A0", "Asignatura desconocida."},
        {"MAT", "G9", "P0", "A0", "Grupo desconocido."},
        {"MAT", "G0", "P9", "A0", "Profesor desconocido."},
        {"MAT", "G0", "P0", "A9", "Aula desconocida."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        mensajes.mostrados.clear();
        Teclear(c.asig, c.grup, c.prof, c.aula);
        TNombresSesion n{};
        EXPECT_EQ(LeerNombresSesion(n), 1);
        EXPECT_EQ(BuscarSesionPorNombres(0), -1);
        // Two boxes, because the direct reading reports the error once and the search, which reads
        // the names again, reports it a second time.
        ASSERT_EQ(mensajes.mostrados.size(), 2u);
        for (const auto& box : mensajes.mostrados) {
            EXPECT_EQ(box.texto, c.mensaje);
            EXPECT_EQ(box.flags, MsgError);
        }
    }
    // Unlike the subject, the group may be left empty, and a teacher pattern reads as undetermined
    // instead of unknown.
    Teclear("MAT", "", "P*", "");
    TNombresSesion n{};
    ASSERT_EQ(LeerNombresSesion(n), 0);
    EXPECT_EQ(n.grupo, IdVacio);
    EXPECT_EQ(n.prof, IdIndeterminado);
}

TEST_F(FichaSesionPrueba, ProfesorIndeterminadoSoloConCandidatoDelPlan) {
    LineaCompleta(0);
    Prof(1, "P1");
    // The plan row admits teacher 1 alone. The session with teacher 0 chosen stands first in the
    // table, so finding the second one shows that the candidate list decides.
    m().AsigProfs[0].profs.fill(IdVacio);
    m().AsigProfs[0].profs[0] = 1;
    m().NumAsigProf = 1;
    const int ajena = Sesion(0);
    const int candidata = Sesion(0);
    for (int s : {ajena, candidata}) {
        m().Sesiones[s].prof = IdIndeterminado;
        m().Sesiones[s].lineaPlan = 0;
    }
    m().Sesiones[ajena].profElegido = 0;
    m().Sesiones[candidata].profElegido = 1;
    Teclear("MAT", "G0", "P*", "");
    EXPECT_EQ(BuscarSesionPorNombres(0), candidata);
}

TEST_F(FichaSesionPrueba, LaAulaTecleadaPasaALaSesionEncontrada) {
    LineaCompleta(0);
    Aula(1, "LAB1");
    m().Asignaturas[0].AULA[0].asignar("LAB*");
    const int s = Sesion(0);
    m().Sesiones[s].aula = IdIndeterminado;
    Teclear("MAT", "G0", "P0", "LAB1");
    ASSERT_EQ(BuscarSesionPorNombres(0), s);
    // The search also writes to the model: the typed room becomes the chosen room of the session
    // found.
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 1);
    // A pattern names no room: the session is left without a chosen one.
    Teclear("MAT", "G0", "P0", "LAB*");
    ASSERT_EQ(BuscarSesionPorNombres(0), s);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, IdVacio);
}

TEST_F(FichaSesionPrueba, SiguienteSesionIgualDaLaVueltaALaTabla) {
    LineaCompleta(0);
    LineaCompleta(1, "FIS");
    const int a = Colocada(0, 14);
    const int sola = Sesion(1);
    const int b = Sesion(0);
    // The session of the other line lies between the two and is skipped; from the last one the
    // walk wraps to the first, and a session without a equal returns itself.
    EXPECT_EQ(SiguienteSesionIgual(a), b);
    EXPECT_STREQ(FichaSesion().MensajePosicion.str(), "Sin colocar");
    EXPECT_EQ(SiguienteSesionIgual(b), a);
    // Slot 14 is 12 + 2, so day 2, period 2. This text has a plain "i", unlike the one
    // SeleccionarSesion writes.
    EXPECT_STREQ(FichaSesion().MensajePosicion.str(), "Dia: 2, Hora: 2.0");
    EXPECT_EQ(SiguienteSesionIgual(sola), sola);
    EXPECT_EQ(FichaSesion().SesionFicha, sola);
}

TEST_F(FichaSesionPrueba, TextosLibres) {
    Prof(0, "P0");
    Grupo(0, "G0");
    TTextoCelda& t = m().TextosCelda[2];
    // Day and slot are passed separately and counted from zero, so slot 15 is looked up as day 1,
    // slot 3.
    t.hora = 12 + 3;
    t.prof = 0;
    t.textos[0].asignar("Guardia");
    EXPECT_EQ(TextoLibreEnCelda(1, 3, TipoRecurso::Prof, 0), 2);
    // Found by its owner only: not from the group's timetable.
    EXPECT_EQ(TextoLibreEnCelda(1, 3, TipoRecurso::Grup, 0), -1);
    EXPECT_EQ(TextoLibreEnCelda(1, 4, TipoRecurso::Prof, 0), -1);

    for (int i = 0; i < MaxTextosCelda; ++i) {
        m().TextosCelda[i].hora = 0;
        m().TextosCelda[i].textos[0].asignar("x");
    }
    EXPECT_EQ(ReservarTextoLibre(), -1);
    // Only the text is cleared and the hour stays 0, so the entry counts as free by its empty
    // text. Reserving it then wipes the leftover hour and teacher.
    m().TextosCelda[7].textos[0].limpiar();
    m().TextosCelda[7].prof = 3;
    ASSERT_EQ(ReservarTextoLibre(), 7);
    EXPECT_EQ(m().TextosCelda[7].hora, -1);
    EXPECT_EQ(m().TextosCelda[7].prof, IdVacio);
}

}  // namespace
}  // namespace medranto

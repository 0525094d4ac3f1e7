#include <gtest/gtest.h>

#include "comun/edicion_prueba.h"
#include "editing/deshacer.h"
#include "editing/info_sesion.h"
#include "editing/ordenes_panel.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

class OrdenesPanelPrueba : public PruebaEdicion {
protected:
    // A placed block of `partes` one-hour parts of line 0 at `hora`.
    int BloqueColocado(int partes, int hora) {
        LineaCompleta(0);
        const int s = CrearAnillo(0, partes, 2);
        for (int k = 0; k < partes; ++k) m().Sesiones[s + k].bloque = 3;
        PonerAnillo(s, hora);
        return s;
    }
    std::vector<TSesion> Sesiones() { return {m().Sesiones.begin(), m().Sesiones.begin() + m().UltimaSesion + 1}; }
    // Every cell of the first two teachers, groups and rooms.
    std::vector<int32_t> Rejillas() {
        std::vector<int32_t> v;
        for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula})
            for (int r = 0; r < 2; ++r) {
                const TRejilla& g = m().recursos(tipo)[r].rejilla;
                v.insert(v.end(), g.celdas, g.celdas + g.capas * NumMediasHoras);
            }
        return v;
    }
    std::vector<int> Anillo(int s) {
        std::vector<int> v;
        RecorrerAnillo(s, [&](int x) {
            v.push_back(x);
            return true;
        });
        return v;
    }
};

TEST_F(OrdenesPanelPrueba, DisgregarYAgregarUnBloqueDeTresHoras) {
    const int s = BloqueColocado(3, 2);
    const std::vector<TSesion> antes(m().Sesiones.begin() + s, m().Sesiones.begin() + s + 3);
    DisgregarSesion(s + 1);
    for (int k = 0; k < 3; ++k) {
        const TSesion& q = m().Sesiones[s + k];
        EXPECT_EQ(q.siguiente, s + k);
        EXPECT_EQ(q.parte, 0);
        EXPECT_EQ(q.numPartes, 1);
        EXPECT_EQ(q.separada, 1);
        EXPECT_EQ(q.hora, 2 + 2 * k);
        EXPECT_EQ(M().Profes[0].rejilla.celda(0, 2 + 2 * k), s + k);
        EXPECT_EQ(TextoDuracionPanel(s + k), "Sesi\xF3n actual disgregada - Duraci\xF3n : 1");
    }
    // Every unplaced part of a split block is listed.
    QuitarAnillo(s + 2);
    EXPECT_EQ(SesionesSinColocar(TipoRecurso::Prof, 0), std::vector<int32_t>{s + 2});
    PonerAnillo(s + 2, 6);

    ASSERT_TRUE(AgregarSesion(s + 2));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(m().Sesiones[s + k], antes[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(Anillo(s + 1).size(), 3u);
    EXPECT_TRUE(mensajes.mostrados.empty());
}

TEST_F(OrdenesPanelPrueba, AgregarRechazaPartesNoContiguas) {
    struct Caso {
        const char* nombre;
        int inicio;   // slot of the block before splitting
        int movida;   // slot the last part is moved to; -1 taken out
        bool agrega;
    } casos[] = {
        {"partes seguidas", 0, -2, true},
        {"una parte movida", 0, 8, false},
        {"una parte sin colocar", 0, -1, false},
        {"del final de un dia al principio del siguiente", 10, -2, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        mensajes.mostrados.clear();
        const int s = BloqueColocado(2, c.inicio);
        DisgregarSesion(s);
        if (c.movida != -2) {
            QuitarAnillo(s + 1);
            if (c.movida >= 0) PonerAnillo(s + 1, c.movida);
        }
        const std::vector<TSesion> antes(m().Sesiones.begin() + s, m().Sesiones.begin() + s + 2);
        EXPECT_EQ(AgregarSesion(s), c.agrega);
        if (!c.agrega) {
            ASSERT_EQ(mensajes.mostrados.size(), 1u);
            EXPECT_EQ(mensajes.mostrados[0].texto, "No se puede agregar porque las sesiones no son contiguas");
            EXPECT_EQ(mensajes.mostrados[0].titulo, "Advertencia");
            for (int k = 0; k < 2; ++k) EXPECT_EQ(m().Sesiones[s + k], antes[static_cast<std::size_t>(k)]);
        } else {
            EXPECT_EQ(Anillo(s).size(), 2u);
        }
        TearDown();
    }
}

TEST_F(OrdenesPanelPrueba, ConexionNoSeDisgrega) {
    const int s = BloqueColocado(2, 0);
    m().Sesiones[s].ncon = 4;
    m().Sesiones[s + 1].ncon = 4;
    m().SolucionModificada = 0;
    DisgregarSesion(s);
    EXPECT_EQ(Anillo(s).size(), 2u);
    EXPECT_EQ(m().SolucionModificada, 1);
}

TEST_F(OrdenesPanelPrueba, ReasignacionConPreguntas) {
    const int s = BloqueColocado(2, 0);
    LineaCompleta(1);
    LineaCompleta(2);
    const int otra = Sesion(1);  // a member of the same ring with teacher 1
    TSesion& o = m().Sesiones[otra];
    m().Sesiones[s + 1].siguiente = otra;
    o.siguiente = s;
    o.grupoReasig = 2;

    // Teacher 1 asked about (its member), "No": nothing written, later steps skipped.
    m().Sesiones[s].aulaReasig = 2;
    mensajes.respuestas = {IdNo};
    EXPECT_FALSE(AplicarReasignacion(s, {"P1", "G1", "", 0}));
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              "El profesor reasignado tiene MAT del grupo G2 en esa misma sesi\xF3n. \n \xBF" "Efectuar el cambio?.");
    EXPECT_EQ(mensajes.mostrados[0].titulo, "Advertencia");
    EXPECT_EQ(m().Sesiones[s].profReasig, IdVacio);
    EXPECT_EQ(m().Sesiones[s].aulaReasig, 2);  // the room step never ran

    // "Yes": the whole block gets the teacher; group 1 is the member's own
    // group: asked; an empty room lookup clears only the shown room.
    mensajes.mostrados.clear();
    m().Sesiones[s + 1].aulaReasig = 2;
    mensajes.respuestas = {IdSi, IdSi};
    EXPECT_TRUE(AplicarReasignacion(s, {"P1", "G1", "", 1}));
    EXPECT_EQ(mensajes.mostrados.size(), 2u);
    for (int k : {s, s + 1}) {
        EXPECT_EQ(m().Sesiones[k].profReasig, 1);
        EXPECT_EQ(m().Sesiones[k].grupoReasig, 1);
        EXPECT_EQ(m().Sesiones[k].banda, 1);
    }
    EXPECT_EQ(o.profReasig, IdVacio);
    EXPECT_EQ(m().Sesiones[s].aulaReasig, IdVacio);
    EXPECT_EQ(m().Sesiones[s + 1].aulaReasig, 2);

    // Emptied teacher lookup: the block's teacher reassignment cleared, no question.
    mensajes.mostrados.clear();
    EXPECT_TRUE(AplicarReasignacion(s, {"", "G1", "", 1}));
    EXPECT_EQ(m().Sesiones[s + 1].profReasig, IdVacio);
    EXPECT_EQ(m().SolucionModificada, 1);
}

// A "No" to the room question stops there: the teacher and group
// reassignments written before it stay, the shown session's room is cleared.
TEST_F(OrdenesPanelPrueba, NoAlAulaGuardaProfesorYGrupo) {
    const int s = BloqueColocado(2, 0);
    LineaCompleta(1);
    LineaCompleta(2);
    const int otra = Sesion(1);  // same ring, same connection column, room A1
    m().Sesiones[s + 1].siguiente = otra;
    m().Sesiones[otra].siguiente = s;
    m().Sesiones[s].aulaReasig = 2;
    mensajes.respuestas = {IdNo};
    EXPECT_FALSE(AplicarReasignacion(s, {"P2", "G2", "A1", 0}));
    ASSERT_EQ(mensajes.mostrados.size(), 1u);
    EXPECT_EQ(mensajes.mostrados[0].texto,
              "El aula reasignada tiene MAT del profesor P1 grupo G1 en esa misma sesi\xF3n. \n \xBF" "Efectuar el cambio?.");
    for (int k : {s, s + 1}) {
        EXPECT_EQ(m().Sesiones[k].profReasig, 2) << k;
        EXPECT_EQ(m().Sesiones[k].grupoReasig, 2) << k;
    }
    EXPECT_EQ(m().Sesiones[s].aulaReasig, IdVacio);
    EXPECT_EQ(m().Sesiones[otra].aulaReasig, IdVacio);
    EXPECT_EQ(m().SolucionModificada, 1);
}

TEST_F(OrdenesPanelPrueba, ReponerConReasignacionRechazadoDevuelveTodo) {
    const int s = BloqueColocado(2, 0);
    LineaCompleta(1);
    Colocada(1, 14);  // teacher 1 busy on day 2, period 2
    m().Sesiones[s + 1].aulaReasig = 0;
    VaciarRegistroDeshacer();
    const std::vector<TSesion> antes(m().Sesiones.begin() + s, m().Sesiones.begin() + s + 2);

    // The changes dialog refuses (no port): every member as it was.
    EXPECT_EQ(ReponerReasignada(s + 1, {"P1", "", "", 1}, 1, 2, {TipoRecurso::Prof, 0, 1}),
              PuertoCambiosManual::CambiosRechazados);
    for (int k = 0; k < 2; ++k) {
        const TSesion& q = m().Sesiones[s + k];
        EXPECT_EQ(q.profReasig, antes[static_cast<std::size_t>(k)].profReasig);
        EXPECT_EQ(q.aulaReasig, antes[static_cast<std::size_t>(k)].aulaReasig);
        EXPECT_EQ(q.banda, antes[static_cast<std::size_t>(k)].banda);
        EXPECT_EQ(q.hora, antes[static_cast<std::size_t>(k)].hora);
        EXPECT_EQ(M().Profes[0].rejilla.celda(0, q.hora), s + k);
    }

    // A free cell takes it without the dialog, the whole block reassigned.
    EXPECT_EQ(ReponerReasignada(s, {"P1", "", "", 0}, 2, 0, {TipoRecurso::Prof, 0, 1}), 0);
    EXPECT_EQ(m().Sesiones[s].hora, 24);
    EXPECT_EQ(m().Sesiones[s + 1].profReasig, 1);
    EXPECT_EQ(M().Profes[1].rejilla.celda(0, 26), s + 1);
    EXPECT_EQ(ReponerReasignada(Sesion(0), {}, 0, 0, {}), -1);  // unplaced: nothing
}

// A refused placing also gives back what the placing itself wrote: a fixed
// block stays fixed, and a block whose room was chosen among candidates
// keeps that room, in its cells. It came back unfixed, with the room chosen
// for the refused cells or none.
TEST_F(OrdenesPanelPrueba, ReponerRechazadoDevuelveMarcasYAulaElegida) {
    const int s = BloqueColocado(2, 0);
    LineaCompleta(1);
    Colocada(1, 14);  // teacher 1 busy on day 2, period 2
    for (int k = 0; k < 2; ++k) {
        m().Sesiones[s + k].flags = SesionFija;
        m().Sesiones[s + k].aula = IdIndeterminado;  // its room (0) chosen, as for a line whose room is open
        m().Sesiones[s + k].aulaElegida = 0;
    }
    const std::vector<TSesion> antes = Sesiones();
    EXPECT_EQ(ReponerReasignada(s + 1, {"P1", "", "", 0}, 1, 2, {TipoRecurso::Prof, 0, 1}),
              PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(Sesiones(), antes);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(M().Aulas[0].rejilla.celda(0, 2 * k), s + k);
}

// The panel's placing with a new teacher is one undo step: undo puts the
// block back at its former cells under its former teacher, redo at the new
// ones under the new teacher.
TEST_F(OrdenesPanelPrueba, ReponerConReasignacionSeDeshaceYSeRehace) {
    const int s = BloqueColocado(2, 4);
    LineaCompleta(1);
    VaciarRegistroDeshacer();
    ASSERT_EQ(ReponerReasignada(s, {"P1", "", "", 0}, 2, 0, {TipoRecurso::Prof, 0, 1}), 0);
    ASSERT_EQ(m().Sesiones[s].hora, 24);
    ASSERT_TRUE(PuedeDeshacer());
    Deshacer();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m().Sesiones[s + k].hora, 4 + 2 * k);
        EXPECT_EQ(m().Sesiones[s + k].profReasig, IdVacio);
        EXPECT_EQ(M().Profes[0].rejilla.celda(0, 4 + 2 * k), s + k);
        EXPECT_EQ(M().Profes[1].rejilla.celda(0, 4 + 2 * k), CeldaLibre);
        EXPECT_EQ(M().Profes[1].rejilla.celda(0, 24 + 2 * k), CeldaLibre);
    }
    Rehacer();
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m().Sesiones[s + k].hora, 24 + 2 * k);
        EXPECT_EQ(m().Sesiones[s + k].profReasig, 1);
        EXPECT_EQ(M().Profes[1].rejilla.celda(0, 24 + 2 * k), s + k);
        EXPECT_EQ(M().Profes[0].rejilla.celda(0, 4 + 2 * k), CeldaLibre);
    }
}

// The changes dialog answering "&Poner".
class CambiosAceptadosSiempre : public PuertoCambiosManual {
public:
    int MuestraCambios(const TInformeCambios&) override { return CambiosAceptados; }
};

// Given another teacher, group or room (and band) at its own cells, the
// block pushes out the session of that resource there. Undo gives back
// both sessions and every grid as they were before; redo as they were after.
TEST_F(OrdenesPanelPrueba, DeshacerUnaReasignacionDevuelveLaSesionQueDesplazo) {
    struct Caso {
        const char* nombre;
        ReasignacionTecleada tecleada;
        TipoRecurso tipo;
    } casos[] = {
        {"profesor", {"P1", "", "", 0}, TipoRecurso::Prof},
        {"grupo", {"", "G1", "", 0}, TipoRecurso::Grup},
        {"aula", {"", "", "A1", 0}, TipoRecurso::Aula},
        {"profesor y banda", {"P1", "", "", 1}, TipoRecurso::Prof},
    };
    CambiosAceptadosSiempre aceptar;
    Puerto<PuertoCambiosManual>::Instalacion conDialogo(aceptar);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        const int s = BloqueColocado(2, 4);
        LineaCompleta(1);
        const int otra = Colocada(1, 6);  // teacher 1, group 1, room 1 in the block's second period
        VaciarRegistroDeshacer();
        const std::vector<TSesion> antes = Sesiones();
        const std::vector<int32_t> rejillasAntes = Rejillas();

        ASSERT_EQ(ReponerReasignada(s, c.tecleada, 0, 4, {TipoRecurso::Prof, 0, 1}), CambiosAceptados);
        ASSERT_FALSE(m().Sesiones[otra].colocada());
        const std::vector<TSesion> despues = Sesiones();
        const std::vector<int32_t> rejillasDespues = Rejillas();
        ASSERT_EQ(m().recursos(c.tipo)[1].rejilla.celda(c.tecleada.banda, 6), s + 1);

        Deshacer();
        EXPECT_EQ(Sesiones(), antes);
        EXPECT_EQ(Rejillas(), rejillasAntes);
        Rehacer();
        EXPECT_EQ(Sesiones(), despues);
        EXPECT_EQ(Rejillas(), rejillasDespues);
    }
}

// A refused placing leaves no undo step behind: what it wrote is not
// recorded, and the next step undoes only itself.
TEST_F(OrdenesPanelPrueba, ReponerRechazadoNoDejaPasoDeDeshacer) {
    const int s = BloqueColocado(2, 4);
    LineaCompleta(1);
    Colocada(1, 6);
    VaciarRegistroDeshacer();
    ASSERT_EQ(ReponerReasignada(s, {"P1", "", "", 0}, 0, 4, {TipoRecurso::Prof, 0, 1}),
              PuertoCambiosManual::CambiosRechazados);
    EXPECT_FALSE(PuedeDeshacer());
    QuitarSesionMostrada(s, 1);
    Deshacer();
    EXPECT_FALSE(PuedeDeshacer());
    EXPECT_EQ(m().Sesiones[s].profReasig, IdVacio);
    EXPECT_EQ(M().Profes[0].rejilla.celda(0, 4), s);
}

TEST_F(OrdenesPanelPrueba, QuitarLaSesionMostradaSeDeshace) {
    const int s = BloqueColocado(2, 4);
    VaciarRegistroDeshacer();
    QuitarSesionMostrada(s + 1, 1);
    EXPECT_FALSE(m().Sesiones[s].colocada());
    EXPECT_FALSE(m().Sesiones[s + 1].colocada());
    EXPECT_EQ(M().Profes[0].rejilla.celda(0, 4), CeldaLibre);
    ASSERT_TRUE(PuedeDeshacer());
    Deshacer();
    EXPECT_EQ(m().Sesiones[s].hora, 4);
    EXPECT_EQ(m().Sesiones[s + 1].hora, 6);
}

TEST_F(OrdenesPanelPrueba, LineasDeTextoLibreAcotadas) {
    TTextoCelda t;
    t.textos[4].data()[25] = 1;  // band 1
    const std::string largo(40, 'x');
    for (int l = 0; l < 5; ++l) EscribirLineaTexto(t, l, largo.c_str());
    for (int l = 0; l < 4; ++l) EXPECT_EQ(std::string(t.textos[static_cast<std::size_t>(l)].str()), std::string(25, 'x'));
    EXPECT_EQ(std::string(t.textos[4].str()), std::string(24, 'x'));
    EXPECT_EQ(t.textos[4].data()[25], 1);
    EscribirLineaTexto(t, 4, "");
    EXPECT_EQ(t.textos[4].data()[25], 1);
    EscribirLineaTexto(t, 5, "fuera");  // no such line: nothing written
}

// Typed lines go into the shown text; a line that differs from the stored
// text drops it; empty lines change nothing.
TEST_F(OrdenesPanelPrueba, LineasTecleadasAlTextoMostrado) {
    TMarcasEdicion& e = m().Edicion;
    TTextoCelda& mostrado = m().TextosCelda[3];
    mostrado.textos[2].asignar("queda");
    TTextoCelda& copiado = m().TextosCelda[5];
    copiado.textos[0].asignar("Guardia");
    e.TextoMostrado = 3;
    e.TextoCopiado = 5;

    GuardarLineasTexto({"Guardia", "", "", "", ""});
    EXPECT_EQ(e.TextoCopiado, 5);
    EXPECT_STREQ(mostrado.textos[0].str(), "Guardia");
    EXPECT_STREQ(mostrado.textos[2].str(), "queda");

    GuardarLineasTexto({"Guardia", "Patio", "", "", std::string(30, 'y')});
    EXPECT_EQ(e.TextoCopiado, -1);
    EXPECT_STREQ(mostrado.textos[1].str(), "Patio");
    EXPECT_EQ(std::string(mostrado.textos[4].str()), std::string(24, 'y'));
    EXPECT_STREQ(copiado.textos[1].str(), "");

    e.TextoMostrado = -1;  // nothing shown: nothing written
    GuardarLineasTexto({"Otra", "", "", "", ""});
    EXPECT_STREQ(mostrado.textos[0].str(), "Guardia");
}

// A line typed into a text placed in the timetable changes the solution,
// so that leaving the program asks to save it; the same line typed again,
// or a line of a text not placed, does not.
TEST_F(OrdenesPanelPrueba, UnaLineaTecleadaCambiaLaSolucion) {
    const struct {
        int16_t hora;
        const char* antes;
        const char* tecleada;
        bool cambiada;
    } casos[] = {
        {4, "Reunion", "Reunion dpto", true},
        {4, "Reunion", "Reunion", false},
        {-1, "Reunion", "Reunion dpto", false},
    };
    for (const auto& c : casos) {
        TTextoCelda& t = m().TextosCelda[3];
        t.hora = c.hora;
        t.textos[0].asignar(c.antes);
        m().Edicion.TextoMostrado = 3;
        m().SolucionModificada = 0;
        TeclearLineaTexto(0, c.tecleada);
        EXPECT_STREQ(t.textos[0].str(), c.tecleada);
        EXPECT_EQ(m().SolucionModificada != 0, c.cambiada) << c.hora << " " << c.tecleada;
    }
}

// The free text of a cell of the open teacher is freed; another teacher's
// text at the same slot and an empty cell are left alone.
TEST_F(OrdenesPanelPrueba, QuitarTextoDeLaCelda) {
    LineaCompleta(0);
    LineaCompleta(1);
    const int hora = 1 * MediasPorDia() + 2;
    for (auto [t, prof] : {std::pair{7, 0}, std::pair{8, 1}}) {
        TTextoCelda& x = m().TextosCelda[static_cast<std::size_t>(t)];
        x.hora = static_cast<int16_t>(hora);
        x.prof = prof;
        x.textos[0].asignar("Guardia");
    }
    EXPECT_EQ(QuitarTextoDeCelda(1, 2, TipoRecurso::Prof, 0), 7);
    EXPECT_EQ(m().TextosCelda[7].hora, -1);
    EXPECT_EQ(m().TextosCelda[7].prof, IdVacio);
    EXPECT_STREQ(m().TextosCelda[7].textos[0].str(), "");
    EXPECT_EQ(m().TextosCelda[8].hora, hora);
    EXPECT_EQ(QuitarTextoDeCelda(1, 2, TipoRecurso::Prof, 0), -1);
    EXPECT_EQ(QuitarTextoDeCelda(0, 0, TipoRecurso::Prof, 1), -1);
}

}  // namespace
}  // namespace medranto

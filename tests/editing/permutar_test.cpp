#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "comun/edicion_prueba.h"
#include "editing/deshacer.h"
#include "editing/edicion_manual.h"
#include "editing/lista_permutar.h"
#include "editing/ordenes_panel.h"
#include "editing/permutar.h"
#include "generation/combinaciones.h"
#include "model/colocacion.h"

namespace medranto {
namespace {

// The changes dialog: answers from a script (accepting once it runs out)
// and counts how often it was shown.
class DialogoCambios : public PuertoCambiosManual {
public:
    std::deque<int> respuestas;
    int vistas = 0;
    int MuestraCambios(const TInformeCambios&) override {
        ++vistas;
        if (respuestas.empty()) return CambiosAceptados;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
};

// Days and periods as the user counts them (from 1) to a slot of the week
// of 5 days x 6 periods.
constexpr int Celda(int dia, int periodo) { return (dia - 1) * 12 + (periodo - 1) * 2; }

class PermutarPrueba : public PruebaEdicion {
protected:
    void SetUp() override {
        PruebaEdicion::SetUp();
        Puerto<PuertoCambiosManual>::Instalar(&dialogo);
        VaciarListaPermutar();
        LimpiaCambios(1);
    }
    void TearDown() override {
        Puerto<PuertoCambiosManual>::Instalar(nullptr);
        VaciarListaPermutar();
        PruebaEdicion::TearDown();
    }

    static int Hora(int s) { return M().Sesiones[s].hora; }
    static int Flags(int s) { return M().Sesiones[s].flags; }
    static int ProfDe(int s) { return M().Sesiones[s].prof; }
    // The session a teacher's grid holds at a slot (layer of band 0).
    static int EnProf(int p, int hora) { return M().Profes[p].rejilla.celda(0, hora); }
    int Fija(int linea, int hora) {
        const int s = Colocada(linea, hora);
        M().Sesiones[s].flags = SesionFija;
        return s;
    }
    void Marcar(std::initializer_list<int> sesiones) {
        for (int s : sesiones) ASSERT_EQ(MarcarPermutar(s, Hora(s)), ResultadoMarca::Anadida);
    }
    int Permuta() {
        LimpiaCambios(1);
        return Permutar();
    }
    TDatosIntercambio DiasHoras(int dia1, int hora1, int dia2, int hora2, const char* prof = "*") {
        TDatosIntercambio d;
        d.Dia1 = dia1;
        d.Hora1 = hora1;
        d.Dia2 = dia2;
        d.Hora2 = hora2;
        d.TextoProfI.asignar(prof);
        d.TextoGrupI.asignar("*");
        d.TextoAulaI.asignar("*");
        return d;
    }
    static TDatosIntercambio Profesores(const char* a1, const char* g1, const char* p1, const char* a2, const char* g2,
                                        const char* p2) {
        TDatosIntercambio d;
        d.TextoAsig1.asignar(a1);
        d.TextoGrup1.asignar(g1);
        d.TextoProf1.asignar(p1);
        d.TextoAsig2.asignar(a2);
        d.TextoGrup2.asignar(g2);
        d.TextoProf2.asignar(p2);
        return d;
    }

    DialogoCambios dialogo;
};

// A, B, C marked at a, b, c rotate: A to b, B to c, C to a; the list is
// emptied. Two entries swap.
TEST_F(PermutarPrueba, RotaLasSesionesListadas) {
    for (int i = 0; i < 3; ++i) LineaCompleta(i);
    const int a = Colocada(0, Celda(1, 1)), b = Colocada(1, Celda(2, 3)), c = Colocada(2, Celda(5, 6));
    Marcar({a, b, c});
    EXPECT_NE(Permuta(), PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(Hora(a), Celda(2, 3));
    EXPECT_EQ(Hora(b), Celda(5, 6));
    EXPECT_EQ(Hora(c), Celda(1, 1));
    EXPECT_EQ(EnProf(0, Celda(2, 3)), a);
    EXPECT_EQ(EnProf(2, Celda(1, 1)), c);
    EXPECT_EQ(EnProf(0, Celda(1, 1)), CeldaLibre);
    EXPECT_EQ(EntradasPermutar(), 0);

    Marcar({a, b});
    EXPECT_NE(Permuta(), PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(Hora(a), Celda(5, 6));
    EXPECT_EQ(Hora(b), Celda(2, 3));
}

// Marking a listed ring again (any member of it) removes its entry and the
// later ones move up; a tenth mark does nothing; one entry permutes nothing
// but marks the solution changed.
TEST_F(PermutarPrueba, MarcasDeLaLista) {
    LineaCompleta(0);
    const int bloque = CrearAnillo(0, 2, 2);
    PonerAnillo(bloque, Celda(1, 1));
    std::vector<int> otras;
    for (int k = 0; k < 9; ++k) otras.push_back(Colocada(0, Celda(2 + k / 6, 1 + k % 6)));
    Marcar({otras[0], bloque, otras[1]});
    EXPECT_EQ(MarcarPermutar(bloque + 1, Celda(1, 2)), ResultadoMarca::Quitada);
    EXPECT_EQ(EntradasPermutar(), 2);
    EXPECT_EQ(ListaPermutar[2].sesion, otras[1]);
    EXPECT_EQ(ListaPermutar[3].sesion, -1);
    for (int k = 2; k < 9; ++k) EXPECT_EQ(MarcarPermutar(otras[k], Hora(otras[k])), ResultadoMarca::Anadida);
    EXPECT_EQ(EntradasPermutar(), 9);
    EXPECT_EQ(MarcarPermutar(bloque, Celda(1, 1)), ResultadoMarca::Completa);
    EXPECT_EQ(EntradasPermutar(), 9);
    EXPECT_EQ(NumeroPermutar(bloque), 0);
    EXPECT_EQ(MarcarPermutar(-1, 0), ResultadoMarca::SinSesion);

    VaciarListaPermutar();
    Marcar({otras[0]});
    M().SolucionModificada = 0;
    EXPECT_EQ(Permuta(), SinOperacion);
    EXPECT_EQ(M().SolucionModificada, 1);
    EXPECT_EQ(Hora(otras[0]), Celda(2, 1));
    EXPECT_EQ(dialogo.vistas, 0);
    EXPECT_EQ(EntradasPermutar(), 1);
}

// Nothing to permute (no listed session, or only one) is said, not passed
// over in silence.
TEST_F(PermutarPrueba, SinNadaQuePermutarLoDice) {
    LineaCompleta(0);
    const int s = Colocada(0, Celda(2, 1));
    for (int listadas : {0, 1}) {
        SCOPED_TRACE(listadas);
        VaciarListaPermutar();
        if (listadas) Marcar({s});
        mensajes.mostrados.clear();
        EXPECT_EQ(Permuta(), SinOperacion);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, "No hay sesiones que permutar: marque al menos dos con \"Marcar\".");
    }
}

// A refused or declined permutation puts every listed ring and every ring
// an earlier entry displaced back where it was, with its fixed and marked
// flags, and keeps the list.
TEST_F(PermutarPrueba, PermutacionRechazadaLoDevuelveTodo) {
    struct Caso {
        const char* nombre;
        bool fijaEnC;
        std::deque<int> respuestas;
    } casos[] = {
        {"refused: a fixed session in the way", true, {}},
        {"declined in the dialog", false, {PuertoCambiosManual::CambiosRechazados}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        for (int i = 0; i < 6; ++i) LineaCompleta(i);
        dialogo.vistas = 0;
        Linea(6, 0, 4, 4);  // group of A, in A's way at b
        Linea(7, 1, 5, 5);  // group of B, fixed at c
        const int a = Colocada(0, Celda(1, 1)), b = Colocada(1, Celda(2, 2)), cc = Colocada(2, Celda(3, 3));
        M().Sesiones[a].flags = SesionFija;
        M().Sesiones[b].flags = SesionMarcada;
        const int e = Colocada(6, Celda(2, 2));
        M().Sesiones[e].flags = SesionMarcada;
        const int d = c.fijaEnC ? Fija(7, Celda(3, 3)) : -1;
        dialogo.respuestas = c.respuestas;
        Marcar({a, b, cc});
        EXPECT_EQ(Permuta(), PuertoCambiosManual::CambiosRechazados);
        EXPECT_EQ(Hora(a), Celda(1, 1));
        EXPECT_EQ(Hora(b), Celda(2, 2));
        EXPECT_EQ(Hora(cc), Celda(3, 3));
        EXPECT_EQ(Hora(e), Celda(2, 2));
        EXPECT_EQ(EnProf(0, Celda(1, 1)), a);
        EXPECT_EQ(EnProf(4, Celda(2, 2)), e);
        EXPECT_EQ(EnProf(0, Celda(2, 2)), CeldaLibre);
        EXPECT_EQ(Flags(a), SesionFija);
        EXPECT_EQ(Flags(b), SesionMarcada);
        EXPECT_EQ(Flags(e), SesionMarcada);
        if (d >= 0) {
            EXPECT_EQ(Flags(d), SesionFija);
        }
        EXPECT_EQ(EntradasPermutar(), 3);
        TearDown();
    }
}

// Permuting, swapping positions and splitting or joining a block move or
// re-form rings that no undo step records: the steps recorded before them
// are forgotten, for undo would put back rings that are no longer where and
// what those steps say (a block split after its move came back in pieces,
// and the lesson it had pushed out stayed unplaced). A declined
// permutation changes nothing and forgets nothing.
TEST_F(PermutarPrueba, LoQueNoSeAnotaOlvidaLosPasosAnotados) {
    const struct {
        const char* nombre;
        bool separado;
        int respuesta;
        std::function<void(int, int, int)> orden;
        bool olvida;
    } casos[] = {
        {"permute", false, CambiosAceptados, [this](int a, int b, int) { Marcar({a, b}); Permuta(); }, true},
        {"permute declined", false, PuertoCambiosManual::CambiosRechazados, [this](int a, int b, int) { Marcar({a, b}); Permuta(); },
         false},
        {"swap", false, CambiosAceptados, [this](int, int, int) { IntercambiarDiasHoras(DiasHoras(0, 0, 1, 1, "P0")); }, true},
        {"split", false, CambiosAceptados, [](int, int, int bloque) { DisgregarSesion(bloque); }, true},
        {"join", true, CambiosAceptados, [](int, int, int bloque) { AgregarSesion(bloque); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        for (int i = 0; i < 4; ++i) LineaCompleta(i);
        Linea(6, 0, 4, 4);  // group of a, in a's way at b
        const int a = Colocada(0, Celda(1, 1)), b = Colocada(1, Celda(2, 2)), otra = Colocada(3, Celda(5, 1));
        Colocada(6, Celda(2, 2));
        const int bloque = CrearAnillo(2, 2, 2);
        for (int k = 0; k < 2; ++k) M().Sesiones[bloque + k].bloque = 3;
        PonerAnillo(bloque, Celda(4, 1));
        if (c.separado) DisgregarSesion(bloque);
        VaciarRegistroDeshacer();
        QuitarSesionMostrada(otra, 1);
        ASSERT_TRUE(PuedeDeshacer());
        dialogo.respuestas = {c.respuesta};
        c.orden(a, b, bloque);
        EXPECT_EQ(PuedeDeshacer(), !c.olvida);
        TearDown();
    }
}

// An accepted permutation leaves the rings in its way unplaced, as the
// dialog showed them.
TEST_F(PermutarPrueba, PermutacionAceptadaDesplazaLoMostrado) {
    for (int i = 0; i < 2; ++i) LineaCompleta(i);
    Linea(6, 0, 4, 4);
    const int a = Colocada(0, Celda(1, 1)), b = Colocada(1, Celda(2, 2)), e = Colocada(6, Celda(2, 2));
    Marcar({a, b});
    EXPECT_EQ(Permuta(), CambiosAceptados);
    EXPECT_EQ(dialogo.vistas, 1);
    EXPECT_EQ(Hora(a), Celda(2, 2));
    EXPECT_EQ(Hora(b), Celda(1, 1));
    EXPECT_FALSE(M().Sesiones[e].colocada());
    EXPECT_EQ(EnProf(4, Celda(2, 2)), CeldaLibre);
}

// A move that would displace more rings than a displacement list holds (a
// whole day of half-hour parts of two lines taught together, each part
// meeting another ring in each group, teacher and room) is refused, never
// written past the list, and every ring comes back.
TEST_F(PermutarPrueba, DesplazarDemasiadasSeRechaza) {
    M().usarMediasHoras = 1;
    for (int i = 0; i < 18; ++i) {
        Prof(i, ("P" + std::to_string(i)).c_str());
        Grupo(i, ("G" + std::to_string(i)).c_str());
        Aula(i, ("A" + std::to_string(i)).c_str());
    }
    Linea(0, 0, 0, 0);
    Linea(1, 3, 3, 3);
    for (int k = 0; k < 2; ++k) {  // in the way of each line: its group, teacher and room
        const int propio = 3 * k, u = 6 + 6 * k;
        Linea(2 + 3 * k, propio, u, u + 1);
        Linea(3 + 3 * k, u + 2, propio, u + 3);
        Linea(4 + 3 * k, u + 4, u + 5, propio);
    }
    const int bloque = SiguienteSesion();
    for (int parte = 0; parte < 12; ++parte)
        for (int l = 0; l < 2; ++l) {
            const int s = CrearSesion(l, 1, 0, parte);
            M().Sesiones[s].numPartes = 12;
        }
    Enlazar(bloque, bloque + 23);
    PonerAnillo(bloque, Celda(1, 1));
    ASSERT_EQ(Hora(bloque + 23), Celda(1, 1) + 11);
    std::vector<int> enMedio;
    for (int h = 0; h < 12; ++h)
        for (int l = 2; l < 8; ++l) enMedio.push_back(Colocada(l, Celda(2, 1) + h, 1));
    ASSERT_GT(enMedio.size(), static_cast<std::size_t>(MaxDesplazar));
    Marcar({bloque, enMedio.front()});
    EXPECT_EQ(Permuta(), PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(Hora(bloque), Celda(1, 1));
    EXPECT_EQ(Hora(bloque + 23), Celda(1, 1) + 11);
    for (std::size_t k = 0; k < enMedio.size(); ++k) EXPECT_EQ(Hora(enMedio[k]), Celda(2, 1) + static_cast<int>(k / 6)) << k;
    EXPECT_EQ(EntradasPermutar(), 2);
}

// Positions of one teacher swap: either half of the period leaves for the
// first half of the other one; day 0 on both sides swaps the periods on
// every day; hour 0 on both sides swaps whole days. Other teachers stay.
TEST_F(PermutarPrueba, IntercambioDeDiasYHoras) {
    struct Caso {
        const char* nombre;
        int medias;  // half hours in use
        int dia1, hora1, dia2, hora2;
        std::vector<std::pair<int, int>> antesDespues;  // teacher P0's sessions
    } casos[] = {
        {"day 2 period 3 with day 4 period 1", 0, 1, 2, 3, 0,
         {{Celda(2, 3), Celda(4, 1)}, {Celda(4, 1), Celda(2, 3)}, {Celda(2, 4), Celda(2, 4)}}},
        {"second half of the period", 1, 1, 2, 3, 0, {{Celda(2, 3) + 1, Celda(4, 1)}, {Celda(4, 1), Celda(2, 3)}}},
        {"periods 2 and 5 of every day", 0, -1, 1, -1, 4,
         {{Celda(1, 2), Celda(1, 5)}, {Celda(4, 5), Celda(4, 2)}, {Celda(2, 2), Celda(2, 5)}, {Celda(3, 1), Celda(3, 1)}}},
        {"days 1 and 3 whole", 0, 0, -1, 2, -1, {{Celda(1, 2), Celda(3, 2)}, {Celda(3, 6), Celda(1, 6)}, {Celda(2, 1), Celda(2, 1)}}},
        {"only one position holds sessions", 0, 0, 0, 4, 5, {{Celda(1, 1), Celda(5, 6)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SetUp();
        M().usarMediasHoras = c.medias;
        LineaCompleta(0);
        LineaCompleta(1);
        std::vector<int> propias;
        for (auto [antes, despues] : c.antesDespues) propias.push_back(Colocada(0, antes, c.medias ? 1 : 2));
        const int ajena = Colocada(1, c.antesDespues[0].first, c.medias ? 1 : 2);
        EXPECT_NE(IntercambiarDiasHoras(DiasHoras(c.dia1, c.hora1, c.dia2, c.hora2, "P0")), SinOperacion);
        for (std::size_t k = 0; k < propias.size(); ++k) EXPECT_EQ(Hora(propias[k]), c.antesDespues[k].second) << k;
        EXPECT_EQ(Hora(ajena), c.antesDespues[0].first);
        TearDown();
    }
}

// The swap of one teacher's periods moves that teacher's lessons only: a
// lesson without a teacher at the same cell (another group's, as the lines
// of the subgroups of a whole-class lesson have) stays, unless the pattern
// takes every teacher.
TEST_F(PermutarPrueba, IntercambioDeUnProfesorDejaLasClasesSinProfesor) {
    for (const char* patron : {"P0", "*"}) {
        SCOPED_TRACE(patron);
        SetUp();
        LineaCompleta(0);
        LineaCompleta(1);
        M().Asignaturas[1].IdProf = IdVacio;
        const int propia = Colocada(0, Celda(1, 2));
        const int sinProfesor = Sesion(1);
        M().Sesiones[sinProfesor].prof = IdVacio;
        PonerAnillo(sinProfesor, Celda(1, 2));
        EXPECT_NE(IntercambiarDiasHoras(DiasHoras(0, 1, 2, 2, patron)), SinOperacion);
        EXPECT_EQ(Hora(propia), Celda(3, 3));
        EXPECT_EQ(Hora(sinProfesor), std::string(patron) == "*" ? Celda(3, 3) : Celda(1, 2));
        TearDown();
    }
}

// Two rings of one position that would land on each other (either half of
// a period goes to the first half of the other) refuse the swap, and both
// come back: neither is left out of the grids, nor written over the other.
TEST_F(PermutarPrueba, IntercambioQueSuperponeAnillosSeRechaza) {
    M().usarMediasHoras = 1;
    LineaCompleta(0);
    LineaCompleta(1);
    M().Asignaturas[1].IdProf = 0;
    const int primera = Colocada(0, Celda(2, 3), 1), segunda = Colocada(1, Celda(2, 3) + 1, 1);
    dialogo.respuestas = {CambiosAceptados};
    EXPECT_EQ(IntercambiarDiasHoras(DiasHoras(1, 2, 3, 0, "P0")), PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(Hora(primera), Celda(2, 3));
    EXPECT_EQ(Hora(segunda), Celda(2, 3) + 1);
    EXPECT_EQ(EnProf(0, Celda(2, 3)), primera);
    EXPECT_EQ(EnProf(0, Celda(2, 3) + 1), segunda);
    EXPECT_EQ(EnProf(0, Celda(4, 1)), CeldaLibre);
}

// Invalid or empty positions change nothing and show nothing.
TEST_F(PermutarPrueba, IntercambioSinEfecto) {
    LineaCompleta(0);
    const int s = Colocada(0, Celda(2, 3));
    const struct {
        const char* nombre;
        int dia1, hora1, dia2, hora2;
    } casos[] = {
        {"same position", 1, 2, 1, 2},   {"day past the week", 1, 2, 5, 0},   {"period past the day", 1, 2, 3, 6},
        {"every day on one side", -1, 2, 3, 0}, {"every period on one side", 1, -1, 3, 0}, {"no session at either", 0, 0, 4, 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(IntercambiarDiasHoras(DiasHoras(c.dia1, c.hora1, c.dia2, c.hora2)), SinOperacion);
        EXPECT_EQ(Hora(s), Celda(2, 3));
    }
    EXPECT_EQ(dialogo.vistas, 0);
}

// A refused or declined swap whose position holds the second part of a
// block puts the whole block back, its first part and flags included.
TEST_F(PermutarPrueba, IntercambioRechazadoDevuelveElBloque) {
    for (bool rechazado : {true, false}) {
        SCOPED_TRACE(rechazado ? "refused" : "declined");
        SetUp();
        dialogo.vistas = 0;
        LineaCompleta(0);
        Linea(1, 0, 1, 1);  // another teacher of the block's group
        const int bloque = CrearAnillo(0, 2, 2);
        PonerAnillo(bloque, Celda(2, 2));
        M().Sesiones[bloque].flags = M().Sesiones[bloque + 1].flags = SesionMarcada;
        // In the block's way at its new start: a fixed session of its group,
        // or another session of its teacher that the user declines to move.
        if (rechazado) Fija(1, Celda(4, 2));
        else dialogo.respuestas = {PuertoCambiosManual::CambiosRechazados};
        const int otra = rechazado ? -1 : Colocada(0, Celda(4, 2));
        EXPECT_EQ(IntercambiarDiasHoras(DiasHoras(1, 2, 3, 2, "P0")), PuertoCambiosManual::CambiosRechazados);
        EXPECT_EQ(dialogo.vistas, 1);
        EXPECT_EQ(Hora(bloque), Celda(2, 2));
        EXPECT_EQ(Hora(bloque + 1), Celda(2, 3));
        EXPECT_EQ(EnProf(0, Celda(2, 2)), bloque);
        EXPECT_EQ(EnProf(0, Celda(2, 3)), bloque + 1);
        EXPECT_EQ(Flags(bloque), SesionMarcada);
        if (otra >= 0) {
            EXPECT_EQ(Hora(otra), Celda(4, 2));
            EXPECT_EQ(EnProf(0, Celda(4, 2)), otra);
        }
        TearDown();
    }
}

// The teachers of two lines swap for their placed and unplaced sessions and
// in the lines; a connection partner in the ring keeps its teacher.
TEST_F(PermutarPrueba, IntercambioDeProfesores) {
    LineaCompleta(0, "MAT");
    LineaCompleta(1, "LEN");
    LineaCompleta(2, "MUS");
    const int colocada = Colocada(0, Celda(1, 1));
    const int sinColocar = Sesion(0);
    const int miembro = Sesion(0), socio = Sesion(2);
    Enlazar(miembro, socio);
    PonerAnillo(miembro, Celda(2, 1));
    const int otra = Colocada(1, Celda(3, 1));
    EXPECT_NE(IntercambiarProfesores(Profesores("MAT", "G0", "P0", "LEN", "G1", "P1")), SinOperacion);
    EXPECT_TRUE(mensajes.mostrados.empty());
    for (int s : {colocada, sinColocar, miembro}) EXPECT_EQ(ProfDe(s), 1) << s;
    EXPECT_EQ(ProfDe(socio), 2);
    EXPECT_EQ(ProfDe(otra), 0);
    EXPECT_EQ(Hora(colocada), Celda(1, 1));
    EXPECT_FALSE(M().Sesiones[sinColocar].colocada());
    EXPECT_EQ(Hora(socio), Celda(2, 1));
    EXPECT_EQ(EnProf(1, Celda(1, 1)), colocada);
    EXPECT_EQ(EnProf(0, Celda(3, 1)), otra);
    EXPECT_EQ(EnProf(2, Celda(2, 1)), socio);
    EXPECT_EQ(EnProf(0, Celda(1, 1)), CeldaLibre);
    EXPECT_EQ(M().Asignaturas[0].IdProf, 1);
    EXPECT_STREQ(M().Asignaturas[0].PROF.str(), "P1");
    EXPECT_EQ(M().Asignaturas[1].IdProf, 0);
    EXPECT_STREQ(M().Asignaturas[1].PROF.str(), "P0");
    EXPECT_EQ(M().Asignaturas[2].IdProf, 2);
}

// What the teacher swap refuses, with its message, changing nothing.
TEST_F(PermutarPrueba, IntercambioDeProfesoresRechazado) {
    LineaCompleta(0, "MAT");
    LineaCompleta(1, "LEN");
    LineaCompleta(2, "MUS");
    const int s0 = Colocada(0, Celda(1, 1)), s1 = Colocada(1, Celda(2, 1));
    const struct {
        const char* nombre;
        TDatosIntercambio datos;
        const char* mensaje;
    } casos[] = {
        {"same teacher", Profesores("MAT", "G0", "P0", "LEN", "G1", "P0"), "El profesor es el mismo."},
        {"empty field", Profesores("MAT", "", "P0", "LEN", "G1", "P1"), "Datos incompletos"},
        {"first line without sessions", Profesores("MAT", "G0", "P1", "LEN", "G1", "P0"),
         "La primera asignatura, no existe o no tiene profesor fijo"},
        {"second line without sessions", Profesores("MAT", "G0", "P0", "LEN", "G2", "P1"),
         "La segunda asignatura, no existe o no tiene profesor fijo"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes.mostrados.clear();
        EXPECT_EQ(IntercambiarProfesores(c.datos), SinOperacion);
        ASSERT_EQ(mensajes.mostrados.size(), 1u);
        EXPECT_EQ(mensajes.mostrados[0].texto, c.mensaje);
        EXPECT_EQ(mensajes.mostrados[0].flags & MsgError, MsgError);
        EXPECT_EQ(ProfDe(s0), 0);
        EXPECT_EQ(ProfDe(s1), 1);
    }
    // A fixed session of the new teacher in the way: everything back.
    Linea(3, 2, 1, 2);
    const int fija = Fija(3, Celda(1, 1));
    M().Sesiones[s0].flags = SesionMarcada;
    EXPECT_EQ(IntercambiarProfesores(Profesores("MAT", "G0", "P0", "LEN", "G1", "P1")), PuertoCambiosManual::CambiosRechazados);
    EXPECT_EQ(ProfDe(s0), 0);
    EXPECT_EQ(ProfDe(s1), 1);
    EXPECT_EQ(Flags(s0), SesionMarcada);
    EXPECT_EQ(EnProf(0, Celda(1, 1)), s0);
    EXPECT_EQ(EnProf(1, Celda(1, 1)), fija);
    EXPECT_EQ(EnProf(1, Celda(2, 1)), s1);
    EXPECT_EQ(M().Asignaturas[0].IdProf, 0);
}

}  // namespace
}  // namespace medranto

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "comun/motor_prueba.h"
#include "generation/busqueda.h"
#include "generation/datos_listos.h"
#include "model/guarda.h"

namespace medranto {
namespace {

// Records the evaluations and can ask for a stop after the n-th one.
class TrazaParada : public TrazaBusqueda {
public:
    int pararTras = -1;
    int evaluaciones = 0;
    void Busqueda(int) override {}
    void Evaluacion(int, int, int) override {
        if (++evaluaciones == pararTras) PedirParada();
    }
    void Colocacion(int, int) override {}
};

class PruebaBusqueda : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        c().UsarCombinaciones = 0;
        Ejecucion().ModoPoner = 1;
        Grupo(0);
        Prof(0);
        Prof(1);
        Aula(0);
        // Group 0 is free at the first two periods of Monday only; teacher 0
        // at the first one only.
        Libres(m().Grupos[0].CUAD, {0, 2});
        Libres(m().Profes[0].CUAD, {0});
        Linea(0, 0, 0, IdVacio);
        Linea(1, 0, 1, IdVacio);
    }
    // A root array with the ring of s, as the placement driver builds it.
    int Buscar(int s, int profundidad) {
        raiz = std::make_unique<TNodos>();
        (*raiz)[0].Sesion = s;
        RaizBusqueda = raiz.get();
        ProfundidadActual = profundidad;
        const int r = BusquedaRecursiva(*raiz, profundidad, 0, 0, 0, 0);
        LiberarArbol(*raiz);
        RaizBusqueda = nullptr;
        return r;
    }
    std::unique_ptr<TNodos> raiz;
};

// The holds of a search are released on the rings it held, also on a ring
// whose kept flags gave a hold back, and on every session the first time in
// a run; fixed and marked bits stay.
TEST_F(PruebaBusqueda, LasRetencionesSeSueltanSinTocarFijasNiMarcadas) {
    const int a = CrearAnillo(0, 2, 2), b = CrearAnillo(1, 2, 2), c = Sesion(0);
    auto retenida = [&](int x) { return (m().Sesiones[x].flags & SesionRetenida) != 0; };
    m().Sesiones[b].flags = SesionFija | SesionRetenida;  // left before the run
    m().Sesiones[c].flags = SesionMarcada;
    const DatosListos listos;
    SoltarRetenidas(true);
    EXPECT_EQ(m().Sesiones[b].flags, SesionFija);
    RetenerAnillo(a);
    GuardarEleccionesAnillo(a);
    RetenerAnillo(c);
    ASSERT_TRUE(retenida(a + 1) && retenida(c));
    SoltarRetenidas(false);
    EXPECT_FALSE(retenida(a) || retenida(a + 1) || retenida(c));
    EXPECT_EQ(m().Sesiones[c].flags, SesionMarcada);
    RecuperarEleccionesAnillo(a);  // the kept hold comes back with the flags
    ASSERT_TRUE(retenida(a + 1));
    SoltarRetenidas(false);
    EXPECT_FALSE(retenida(a) || retenida(a + 1));
    EXPECT_EQ(m().Sesiones[b].flags, SesionFija);
}

// Above the last depth a node judges all its candidates before it searches
// under any. Group 0 is free at periods 0 to 3 (slots 0, 2, 4, 6), A's map
// obliges it to slot 0, where it displaces B from the group and C from its
// teacher; at slot 2 it displaces D alone. The root tries slot 2 first, and
// D moves to its free slot 6; B and C stay.
TEST_F(PruebaBusqueda, LaRaizPruebaPrimeroLoQueDesplazaMenosAnillos) {
    Grupo(1);
    Prof(3);
    Libres(m().Grupos[0].CUAD, {0, 2, 4, 6});
    Libres(m().Profes[0].CUAD, {0, 2, 8});
    Libres(m().Profes[1].CUAD, {0, 4});
    Libres(m().Profes[3].CUAD, {2, 6});
    m().Asignaturas[0].CUAD[0] = m().Asignaturas[0].CUAD[1] = 'o';
    Linea(2, 1, 0, IdVacio);
    Linea(3, 0, 3, IdVacio);
    const int b = Colocada(1, 0), cc = Colocada(2, 0), d = Colocada(3, 2);
    const int a = Sesion(0);
    EXPECT_EQ(Buscar(a, 1), 1);
    EXPECT_EQ(m().Sesiones[a].hora, 2);
    EXPECT_EQ(m().Sesiones[d].hora, 6);
    EXPECT_EQ(m().Sesiones[b].hora, 0);
    EXPECT_EQ(m().Sesiones[cc].hora, 0);
}

// A displaced ring takes a free slot of its list before one that displaces
// others, wherever the free one stands: B, displaced by A from slot 0, is
// obliged to slot 2, where D stands, and goes to the free slot 4 instead;
// D is not moved.
TEST_F(PruebaBusqueda, UnAnilloDesplazadoTomaUnHuecoLibreAntesDeDesplazar) {
    Prof(3);
    Libres(m().Grupos[0].CUAD, {0, 2, 4, 6});
    Libres(m().Profes[1].CUAD, {0, 2, 4});
    Libres(m().Profes[3].CUAD, {2, 6});
    m().Asignaturas[1].CUAD[2] = m().Asignaturas[1].CUAD[3] = 'o';
    Linea(3, 0, 3, IdVacio);
    const int b = Colocada(1, 0), d = Colocada(3, 2);
    const int a = Sesion(0);
    EXPECT_EQ(Buscar(a, 2), 1);
    EXPECT_EQ(m().Sesiones[a].hora, 0);
    EXPECT_EQ(m().Sesiones[b].hora, 4);
    EXPECT_EQ(m().Sesiones[d].hora, 2);
}

TEST_F(PruebaBusqueda, UnaProfundidadMasMueveElAnilloQueEstorba) {
    const int b = Colocada(1, 0);
    m().Sesiones[b].flags = SesionMarcada;
    const int a = Sesion(0);
    const Instantanea antes;
    EXPECT_EQ(Buscar(a, 0), 0);  // depth 0 accepts no displacement
    EXPECT_TRUE(Instantanea() == antes);
    EXPECT_EQ(Buscar(a, 1), 1);
    EXPECT_EQ(m().Sesiones[a].hora, 0);
    EXPECT_EQ(m().Sesiones[b].hora, 2);  // its other free slot
    EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 0), a);
    EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 2), b);
    EXPECT_EQ(m().Sesiones[a].flags & SesionRetenida, SesionRetenida);
    EXPECT_EQ(m().Sesiones[b].flags, SesionRetenida | SesionMarcada);  // moved, still marked
}

TEST_F(PruebaBusqueda, UnaRamaFallidaDejaTodoComoEstaba) {
    // The displaced ring is marked and has an undetermined room chosen
    // earlier; at its other slot its teacher is taken by a ring of another
    // group, which depth 1 does not allow to move: the branch fails.
    Aula(1);
    Grupo(1);
    Linea(2, 1, 1, IdVacio);
    const int c2 = Colocada(2, 2);
    const int b = Sesion(1);
    TSesion& sb = m().Sesiones[b];
    sb.aula = IdIndeterminado;
    sb.aulaElegida = 1;
    sb.profElegido = 0;
    PonerAnillo(b, 0);
    sb.flags = SesionMarcada;
    ASSERT_EQ(m().Aulas[1].rejilla.celda(0, 0), b);
    const int a = Sesion(0);
    const Instantanea antes;
    EXPECT_EQ(Buscar(a, 1), 0);
    EXPECT_TRUE(Instantanea() == antes);
    EXPECT_EQ(sb.flags, SesionMarcada);
    EXPECT_EQ(sb.aulaElegida, 1);
    EXPECT_EQ(m().Sesiones[c2].hora, 2);
}

// Within a run, a branch whose first displaced ring can go nowhere else is
// judged before anything moves: its other slot is held by another ring, or
// will be by the ring that displaces it. The branch fails as it would,
// charged as it would (that slot judged at sight), and the room the
// displaced ring shares keeps its layers in their order. When that slot
// stays free the ring moves there.
TEST_F(PruebaBusqueda, UnaRamaSinSitioNoMueveNadaNiLasCapasDeUnAula) {
    struct Caso {
        const char* nombre;
        bool otroEnSuHueco;
        int32_t profQueEntra;  // teacher of a second member of the ring put in, one period later
        int resultado;
    };
    const Caso casos[] = {
        {"otro anillo en su hueco", true, IdVacio, 0},
        {"el que entra toma su profesor", false, 1, 0},
        {"su hueco sigue libre", false, 2, 1},
    };
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Caso& k = casos[i];
        SCOPED_TRACE(k.nombre);
        if (i > 0) {
            TearDown();
            SetUp();
        }
        Grupo(1);
        Grupo(2);
        Prof(2);
        TRecurso& aula = Aula(0);
        aula.CUAD[0] = aula.CUAD[1] = '2';
        Linea(2, 0, 1, 0);
        Linea(3, 1, IdVacio, 0);
        Linea(4, 0, IdVacio, IdVacio);
        Linea(5, 2, k.profQueEntra, IdVacio);
        const int y = Colocada(2, 0), z = Colocada(3, 0);
        if (k.otroEnSuHueco) Colocada(4, 2);  // the group's other free slot
        ASSERT_EQ(aula.rejilla.celda(0, 0), y);
        ASSERT_EQ(aula.rejilla.celda(1, 0), z);
        const int x = Sesion(0);
        if (k.profQueEntra != IdVacio) {
            CrearSesion(5, 2, 1);
            Enlazar(x, x + 1);
        }
        const DatosListos listos;
        const Instantanea antes;
        TrazaParada traza;
        Puerto<TrazaBusqueda>::Instalar(&traza);
        EXPECT_EQ(Buscar(BuscarCabezaDeAnillo(x), 1), k.resultado);
        Puerto<TrazaBusqueda>::Instalar(nullptr);
        // x at slot 0, judged with the root's other candidates and then
        // searched, and y at slot 2.
        EXPECT_EQ(traza.evaluaciones, 3);
        if (k.resultado == 1) {
            EXPECT_EQ(m().Sesiones[y].hora, 2);
            continue;
        }
        EXPECT_TRUE(Instantanea() == antes);
        EXPECT_EQ(aula.rejilla.celda(0, 0), y);
        EXPECT_EQ(aula.rejilla.celda(1, 0), z);
    }
}

TEST_F(PruebaBusqueda, UnAnilloDesplazadoVuelveASuInicioAunqueSuCabezaVayaDesplazada) {
    // B's only member sits one step after its ring's start: its slot is
    // not the start to put it back at.
    m().Grupos[0].CUAD.fill('.');
    Libres(m().Profes[0].CUAD, {2});
    Libres(m().Profes[1].CUAD, {0, 2});
    const int b = Sesion(1);
    m().Sesiones[b].desplazamiento = 1;
    PonerAnillo(b, 0);
    ASSERT_EQ(m().Sesiones[b].hora, 2);
    ASSERT_EQ(InicioAnillo(b), 0);
    const int a = Sesion(0);
    const Instantanea antes;
    EXPECT_EQ(Buscar(a, 1), 0);  // B has nowhere else to go
    EXPECT_TRUE(Instantanea() == antes);
    EXPECT_EQ(m().Sesiones[b].hora, 2);
}

// A line that chooses between two laboratories is tried first at slot 0
// (obligatory there), where its group is taken; that evaluation chooses L1.
// At slot 2, its group's other free slot, L1 is taken and L2 free: the room
// is chosen again there, so depth 0 places it without displacing anything.
TEST_F(PruebaBusqueda, CadaPosicionEligeSuAula) {
    Grupo(1);
    Aula(1, "L1");
    Aula(2, "L2");
    TAsignatura& laboratorio = Linea(2, 0, IdVacio, IdIndeterminado);
    laboratorio.AULA[0].asignar("L1");
    laboratorio.AULA[1].asignar("L2");
    laboratorio.CUAD[0] = laboratorio.CUAD[1] = 'o';
    Linea(3, 1, IdVacio, 1);
    Linea(4, 0, IdVacio, IdVacio);
    Colocada(4, 0);
    Colocada(3, 2);
    const int s = Sesion(2);
    TrazaParada traza;
    for (int combinaciones : {0, 1}) {
        SCOPED_TRACE(combinaciones);
        c().UsarCombinaciones = static_cast<uint8_t>(combinaciones);
        m().Sesiones[s].aulaElegida = IdVacio;
        traza.evaluaciones = 0;
        Puerto<TrazaBusqueda>::Instalar(&traza);
        const int r = Buscar(s, 0);
        EXPECT_EQ(traza.evaluaciones, 2);
        if (combinaciones == 1) {
            // The combinations method records what it finds and keeps the
            // rooms its evaluations chose.
            EXPECT_EQ(r, 0);
            EXPECT_EQ(m().Sesiones[s].aulaElegida, 1);
            continue;
        }
        EXPECT_EQ(r, 1);
        EXPECT_EQ(m().Sesiones[s].hora, 2);
        EXPECT_EQ(m().Sesiones[s].aulaElegida, 2);
        EXPECT_EQ(m().Aulas[2].rejilla.celda(0, 2), s);
        QuitarAnillo(s);
    }
}

// Above the last depth a position searched is judged again when the ring
// chooses a room: judging the node's other candidates chose theirs. The
// line of two laboratories finds its group taken at both of its slots; at
// slot 0 (obligatory) it displaces the ring there, which has room at slot 4,
// and takes the free laboratory at slot 0, L2.
TEST_F(PruebaBusqueda, UnaPosicionBuscadaEligeSuAulaAunqueSeJuzgaraAntes) {
    Libres(m().Grupos[0].CUAD, {0, 2, 4});
    Libres(m().Profes[1].CUAD, {0, 4});
    Aula(1, "L1");
    Aula(2, "L2");
    Libres(Prof(2).CUAD, {0, 2});
    TAsignatura& laboratorio = Linea(2, 0, 2, IdIndeterminado);
    laboratorio.AULA[0].asignar("L1");
    laboratorio.AULA[1].asignar("L2");
    laboratorio.CUAD[0] = laboratorio.CUAD[1] = 'o';
    Linea(3, 1, IdVacio, 1);
    Grupo(1);
    Colocada(3, 0);  // L1 taken at slot 0
    const int b = Colocada(1, 0);
    Linea(4, 0, IdVacio, IdVacio);
    Colocada(4, 2);
    const int s = Sesion(2);
    m().Sesiones[s].aulaElegida = IdVacio;
    EXPECT_EQ(Buscar(s, 1), 1);
    EXPECT_EQ(m().Sesiones[s].hora, 0);
    EXPECT_EQ(m().Sesiones[b].hora, 4);
    EXPECT_EQ(m().Sesiones[s].aulaElegida, 2);
    EXPECT_EQ(m().Aulas[2].rejilla.celda(0, 0), s);
}

TEST_F(PruebaBusqueda, UnAnilloNoVuelveDeDondeSalio) {
    // B may only stand at slot 0, where A has to go.
    Libres(m().Profes[1].CUAD, {0});
    const int b = Colocada(1, 0);
    const int a = Sesion(0);
    EXPECT_EQ(Buscar(a, 3), 0);
    EXPECT_EQ(m().Sesiones[b].hora, 0);
    EXPECT_FALSE(m().Sesiones[a].colocada());
}

// Counts the evaluations of one session at one slot.
class TrazaDeUna : public TrazaBusqueda {
public:
    TrazaDeUna(int sesion, int posicion) : sesion_(sesion), posicion_(posicion) {}
    int veces = 0;
    void Busqueda(int) override {}
    void Evaluacion(int sesion, int posicion, int) override { veces += sesion == sesion_ && posicion == posicion_; }
    void Colocacion(int, int) override {}

private:
    int sesion_, posicion_;
};

// A displaced ring that failed twice in the branch of a candidate of the
// root is refused there at once; the next candidate of the root judges it
// afresh, unless it shares the failures of the first: every candidate of
// the search does, the candidates of one day do (the layout:
// PruebaMotor::FallosEnUnaRama).
TEST_F(PruebaBusqueda, UnAnilloQueFallaDosVecesEnUnaRamaSeRechazaHastaLaSiguiente) {
    struct Caso {
        const char* nombre;
        AmbitoFallos ambito;
        int otraDeA;
        int evaluacionesDeC;  // twice under B; under E unless refused
    };
    const Caso casos[] = {{"cada candidato", AmbitoFallos::Candidato, 24, 3},
                          {"toda la busqueda", AmbitoFallos::Busqueda, 24, 2},
                          {"el dia, otro dia", AmbitoFallos::Dia, 24, 3},
                          {"el dia, el mismo dia", AmbitoFallos::Dia, 8, 2},
                          {"cada candidato, el mismo dia", AmbitoFallos::Candidato, 8, 3}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        const RamaConFallos r = FallosEnUnaRama(true, caso.otraDeA);
        TrazaDeUna traza(r.c, 12);
        Puerto<TrazaBusqueda>::Instalar(&traza);
        const ConservarValor presupuesto(Presupuesto);
        Presupuesto.ambito = caso.ambito;
        Presupuesto.pasada = NuevaPasadaDeFallos();
        EXPECT_EQ(Buscar(r.a, 3), 1);
        Puerto<TrazaBusqueda>::Instalar(nullptr);
        EXPECT_EQ(traza.veces, caso.evaluacionesDeC);
        EXPECT_TRUE(Presupuesto.rechazo);
        EXPECT_EQ(m().Sesiones[r.a].hora, caso.otraDeA);
        EXPECT_EQ(m().Sesiones[r.e].hora, caso.otraDeA + 2);
        EXPECT_EQ(m().Sesiones[r.b].hora, 0);
        EXPECT_EQ(m().Sesiones[r.c].hora, 2);
    }
}

// Within a pass of the placement driver each candidate of the root takes
// up, at the next search, the failures its branch noted: C, which failed
// twice under A at slot 0 and once under A at 24, is refused under 0 at
// once and judged once more under 24 (the layout: PruebaMotor::FallosEnUnaRama
// with no free place for E). A new pass judges it as the first search did.
TEST_F(PruebaBusqueda, UnCandidatoDeLaRaizRecuerdaSusFallosEnLaPasada) {
    struct Caso {
        bool mismaPasada;
        int evaluacionesDeC;
    };
    for (const Caso caso : {Caso{true, 1}, Caso{false, 3}}) {
        SCOPED_TRACE(caso.mismaPasada);
        SetUp();
        const RamaConFallos r = FallosEnUnaRama(false);
        const ConservarValor presupuesto(Presupuesto);
        const uint64_t pasada = NuevaPasadaDeFallos();
        Presupuesto.pasada = pasada;
        EXPECT_EQ(Buscar(r.a, 3), 0);
        TrazaDeUna traza(r.c, 12);
        Puerto<TrazaBusqueda>::Instalar(&traza);
        Presupuesto.pasada = caso.mismaPasada ? pasada : NuevaPasadaDeFallos();
        EXPECT_EQ(Buscar(r.a, 3), 0);
        Puerto<TrazaBusqueda>::Instalar(nullptr);
        EXPECT_EQ(traza.veces, caso.evaluacionesDeC);
        EXPECT_FALSE(m().Sesiones[r.a].colocada());
        EXPECT_EQ(m().Sesiones[r.b].hora, 0);
        EXPECT_EQ(m().Sesiones[r.c].hora, 2);
        EXPECT_EQ(m().Sesiones[r.e].hora, 24);
    }
}

// A candidate of the root searched through with no displaced ring refused
// under it cannot place the ring at that depth, whatever failures a later
// pass shares: the search lists it among the clean ones, and the next pass,
// given them as searched through, passes over it. Under A at 0 C is refused
// on B's third slot, under 24 nothing is (the layout:
// PruebaMotor::FallosEnUnaRama with no free place for E).
TEST_F(PruebaBusqueda, UnCandidatoRecorridoSinRechazosNoSeBuscaEnLaPasadaSiguiente) {
    const RamaConFallos r = FallosEnUnaRama(false);
    const Instantanea antes;
    const ConservarValor presupuesto(Presupuesto);
    PosicionesCandidatas recorridas, limpias;
    Presupuesto.pasada = NuevaPasadaDeFallos();
    Presupuesto.recorridas = &recorridas;
    Presupuesto.limpias = &limpias;
    EXPECT_EQ(Buscar(r.a, 3), 0);
    EXPECT_TRUE(recorridas.tiene(0));
    EXPECT_TRUE(recorridas.tiene(24));
    EXPECT_FALSE(limpias.tiene(0));
    EXPECT_TRUE(limpias.tiene(24));

    PosicionesCandidatas siguiente = limpias;
    TrazaDeUna traza(r.c, 12);
    Puerto<TrazaBusqueda>::Instalar(&traza);
    Presupuesto = PresupuestoBusqueda{};
    Presupuesto.pasada = NuevaPasadaDeFallos();
    Presupuesto.recorridas = &siguiente;
    EXPECT_EQ(Buscar(r.a, 3), 0);
    Puerto<TrazaBusqueda>::Instalar(nullptr);
    EXPECT_EQ(traza.veces, 2);  // under 0 only, twice before it is refused
    EXPECT_TRUE(Instantanea() == antes);
}

// A candidate of the root cut short by its allowance is taken up again in
// the same pass with a larger one. The nodes open when it was cut short
// failed for want of allowance, not of room, and note nothing: after two
// searches cut short under A at 24 while E was open, E is not refused there,
// and the third search moves it to 26 (the layout: PruebaMotor::FallosEnUnaRama).
TEST_F(PruebaBusqueda, UnaRamaCortadaPorElPresupuestoNoAnotaFallos) {
    const RamaConFallos r = FallosEnUnaRama(true);
    const ConservarValor presupuesto(Presupuesto);
    const uint64_t pasada = NuevaPasadaDeFallos();
    for (int64_t porCandidato : {1, 1, 0}) {
        SCOPED_TRACE(porCandidato);
        Presupuesto = PresupuestoBusqueda{porCandidato};
        Presupuesto.pasada = pasada;
        const int esperado = porCandidato == 0 ? 1 : 0;
        EXPECT_EQ(Buscar(r.a, 3), esperado);
        EXPECT_EQ(Presupuesto.abandonada, porCandidato != 0);
    }
    EXPECT_EQ(m().Sesiones[r.a].hora, 24);
    EXPECT_EQ(m().Sesiones[r.e].hora, 26);
}

TEST_F(PruebaBusqueda, UnaParadaTerminaLaBusquedaTrasUnaEvaluacion) {
    m().Grupos[0].CUAD.fill('.');
    m().Profes[0].CUAD.fill('.');
    // Every candidate of A is taken by a ring that cannot move.
    for (int h = 0; h < m().mediasSemana(); h += 2) m().Sesiones[Colocada(1, h)].flags = SesionFija;
    const int a = Sesion(0);
    TrazaParada traza;
    traza.pararTras = 1;
    Puerto<TrazaBusqueda>::Instalar(&traza);
    EXPECT_EQ(Buscar(a, 2), 0);
    EXPECT_EQ(traza.evaluaciones, 1);
    // The next search finds the stop and marks the loop position.
    EXPECT_EQ(Buscar(a, 2), 0);
    EXPECT_EQ(e().PosicionBucle, PosicionAbandonada);
    EXPECT_EQ(traza.evaluaciones, 1);
}

TEST_F(PruebaBusqueda, LasCombinacionesDejanLasRejillasIntactas) {
    c().UsarCombinaciones = 1;
    c().MaxCombiBusqueda = 200;
    const int b = Colocada(1, 0);
    const int a = Sesion(0);
    const Instantanea antes;
    EXPECT_EQ(Buscar(a, 1), 0);
    EXPECT_TRUE(Instantanea() == antes);
    ASSERT_EQ(NumCombinaciones(), 1);
    const TListaCambios& l = m().ListasCambios[0];
    ASSERT_EQ(l.numCambios, 2);  // A to slot 0, then B from 0 to 2
    EXPECT_EQ(l.cambios[0].anillo, a);
    EXPECT_EQ(l.cambios[0].horaNueva, 0);
    EXPECT_EQ(l.cambios[1].anillo, b);
    EXPECT_EQ(l.cambios[1].horaNueva, 2);
    EXPECT_EQ(l.cambios[1].horaVieja, 0);
}

TEST_F(PruebaBusqueda, UnArbolDeMasDeQuinientosMovimientosNoSeAnota) {
    // 20 nodes with 20 children each with 2 children: 1220 moves.
    TNodos nodos;
    for (auto& n : nodos) {
        n.Sesion = 0;
        n.Hijos = std::make_unique<TNodos>();
        for (auto& h : *n.Hijos) {
            h.Sesion = 0;
            h.Hijos = std::make_unique<TNodos>();
            (*h.Hijos)[0].Sesion = (*h.Hijos)[1].Sesion = 0;
        }
    }
    Sesion(0);
    EXPECT_EQ(AnotarCombinacion(nodos), 0);
    EXPECT_EQ(NumCombinaciones(), 0);
    LiberarArbol(nodos);
    EXPECT_EQ(nodos[0].Hijos, nullptr);
}

}  // namespace
}  // namespace medranto

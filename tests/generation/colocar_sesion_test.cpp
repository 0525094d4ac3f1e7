#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "comun/motor_prueba.h"
#include "comun/puertos_prueba.h"
#include "generation/busqueda.h"
#include "generation/colocar_sesion.h"
#include "generation/expulsion.h"
#include "generation/medidas_solucion.h"
#include "model/guarda.h"

namespace medranto {
namespace {

// The levels of every root search, in the order they were run.
struct Paso {
    int ponder, alter, contig, prefer, minimo, profundidad;
    bool operator==(const Paso&) const = default;
};

class TrazaRaices : public TrazaBusqueda {
public:
    std::vector<Paso> pasos;
    void Busqueda(int profundidad) override {
        if (profundidad != ProfundidadActual) return;
        const auto& n = Ejecucion().NivelesMostrados;
        pasos.push_back({n[MostPonder], n[MostAlter], n[MostContig], n[MostPrefer], NivelMinimoActual, profundidad});
    }
    void Evaluacion(int, int, int) override {}
    void Colocacion(int, int) override {}
};

class PruebaColocar : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        c().UsarCombinaciones = 0;
        c().Potencia = 1;
        e().ModoPoner = 1;
        Grupo(0);
        Prof(0);
        Prof(1);
        Aula(0);
        Linea(0, 0, 0, 0);
        Linea(1, 0, 1, 0);
        Puerto<TrazaBusqueda>::Instalar(&traza);
    }
    TrazaRaices traza;
    // Line 2 of group 0, its teacher undetermined, taken from plan row 0
    // whose only teacher (2) teaches one group.
    TAsigProf& LineaDelPlan() {
        Prof(2);
        TAsigProf& plan = m().AsigProfs[0];
        plan.id = 0;
        plan.profs.fill(IdVacio);
        plan.profs[0] = 2;
        plan.NGR[0] = 1;
        m().NumAsigProf = 1;
        Linea(2, 0, IdIndeterminado, 0).IdProf = IdIndeterminado;
        return plan;
    }
    // The chains' layout: A (line 0, teacher 0) can only stand at slot 0,
    // where B (line 1) stands; line 2 has teacher 2. Depth 0 only, so the
    // search displaces nothing and only a chain can place a ring whose
    // slots are taken.
    void Cadena() {
        Prof(2);
        Linea(2, 0, 2, 0);
        Libres(m().Profes[0].CUAD, {0});
    }
};

TEST_F(PruebaColocar, OrdenDeRelajacionConTodasLasFamilias) {
    // Group and teacher share no free cell: no candidate anywhere, yet each
    // has free cells, so every search runs and fails.
    m().Grupos[0].CUAD.fill('z');
    m().Grupos[0].CUAD[0] = m().Grupos[0].CUAD[1] = '.';
    m().Profes[0].CUAD.fill('z');
    m().Profes[0].CUAD[2] = m().Profes[0].CUAD[3] = '.';
    for (Familia f : {Familia::Prohibiciones, Familia::Preferencias, Familia::Contiguidad, Familia::Alternancia,
                      Familia::Ponderacion})
        AplicarOpcion(f, 1);
    c().MinSesProf = 1;
    c().Potencia = 2;
    const int s = Sesion(0);
    EXPECT_EQ(ColocarSesion(s, -1), 0);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    std::vector<Paso> esperados;
    for (int p = 1; p >= 0; --p)
        for (int a = 2; a >= 0; --a)
            for (int k = 2; k >= 0; --k)
                for (int r = 1; r >= 0; --r)
                    for (int n = 1; n >= 0; --n)
                        for (int i = 0; i < 2; ++i) esperados.push_back({p, a, k, r, n, i});
    // Placing, the depths are gone through once more at the loosest levels.
    for (int i = 0; i < 2; ++i) esperados.push_back({0, 0, 0, 0, 0, i});
    EXPECT_EQ(traza.pasos.size(), 146u);
    EXPECT_TRUE(traza.pasos == esperados);
    EXPECT_EQ(e().TextoPotencia.Leer(), "2");
    EXPECT_EQ(e().NumSinColocar, 1);
}

// A ring with no room anywhere: placing goes through the depths twice;
// moving, a review pass and a stopped run go through them once or not again.
TEST_F(PruebaColocar, SoloAlColocarSeVuelveAProbarUnAnilloSinSitio) {
    struct Caso {
        const char* nombre;
        int modoPoner, repaso;
        bool parar;
        std::vector<int> profundidades;
    };
    const Caso casos[] = {
        {"colocar", 1, 0, false, {0, 1, 0, 1}},
        {"mover", 0, 0, false, {0, 1}},
        {"repaso", 1, 1, false, {0, 1}},
        {"parada", 1, 0, true, {0, 1}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        SetUp();
        traza.pasos.clear();
        c().Potencia = 2;
        m().Grupos[0].CUAD.fill('z');
        m().Grupos[0].CUAD[0] = m().Grupos[0].CUAD[1] = '.';
        m().Profes[0].CUAD.fill('z');
        m().Profes[0].CUAD[2] = m().Profes[0].CUAD[3] = '.';
        e().ModoPoner = caso.modoPoner;
        e().PasadaRepaso = caso.repaso;
        const int s = Sesion(0);
        if (caso.parar) {
            // The stop comes while the last depth of the first round runs.
            struct Parar : TrazaRaices {
                void Busqueda(int profundidad) override {
                    TrazaRaices::Busqueda(profundidad);
                    if (profundidad == 1) Ejecucion().EstadoGeneracion.Cambiar(GenEnMarcha, GenParada);
                }
            };
            static Parar parar;
            parar.pasos.clear();
            Puerto<TrazaBusqueda>::Instalar(&parar);
            EXPECT_EQ(ColocarConRelajacion(s, -1), 1);  // the run was stopped: abandoned, not failed
            traza.pasos = parar.pasos;
            Puerto<TrazaBusqueda>::Instalar(&traza);
        } else {
            EXPECT_EQ(ColocarConRelajacion(s, -1), 0);
        }
        std::vector<int> profundidades;
        for (const Paso& p : traza.pasos) profundidades.push_back(p.profundidad);
        EXPECT_EQ(profundidades, caso.profundidades);
        EXPECT_FALSE(m().Sesiones[s].colocada());
        e().PasadaRepaso = 0;
        TearDown();
    }
}

TEST_F(PruebaColocar, ConLasFamiliasFijasHayUnaSolaBusqueda) {
    const int s = Sesion(0);
    EXPECT_EQ(ColocarSesion(s, -1), 1);
    EXPECT_EQ(traza.pasos.size(), 1u);
    EXPECT_TRUE(m().Sesiones[s].colocada());
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
    EXPECT_EQ(e().NumSinColocar, 0);
}

// Ring a's teacher is free at Monday's first period only, where b stands;
// b may go to the second, third or fourth period (tried in that order), the
// first two held by fixed sessions. Depth 1 needs four evaluations: with an
// allowance of two per candidate of the root that search is cut short. The
// quick pass leaves it there; the day pass searches both depths again, and
// depth 1 a second time with a larger allowance (depth 0, searched through,
// is not searched again). Without a limit depth 1 is searched once.
TEST_F(PruebaColocar, UnaProfundidadCortadaSeBuscaDeNuevoConMasMargen) {
    for (const int64_t inicial : {int64_t{2}, int64_t{0}}) {
        SCOPED_TRACE(inicial);
        SetUp();
        traza.pasos.clear();
        const ConservarValor ajuste(AjustePresupuesto, TAjustePresupuesto{inicial, 2});
        c().Potencia = 2;
        Prof(2);
        Linea(2, 0, 2, IdVacio);
        m().Grupos[0].CUAD.fill('z');
        for (int h = 0; h < 8; ++h) m().Grupos[0].CUAD[h] = m().Asignaturas[1].CUAD[h] = 'o';
        m().Profes[0].CUAD.fill('z');
        m().Profes[0].CUAD[0] = m().Profes[0].CUAD[1] = '.';
        const int b = Colocada(1, 0);
        std::vector<int> fijas;
        for (int h : {2, 4}) {
            fijas.push_back(Colocada(2, h));
            m().Sesiones[fijas.back()].flags = SesionFija;
        }
        const int a = Sesion(0);
        EXPECT_EQ(ColocarSesion(a, -1), 1);
        std::vector<int> profundidades;
        for (const Paso& p : traza.pasos) profundidades.push_back(p.profundidad);
        EXPECT_EQ(profundidades, inicial > 0 ? std::vector<int>({0, 1, 0, 1, 1}) : std::vector<int>({0, 1}));
        EXPECT_EQ(m().Sesiones[a].hora, 0);
        EXPECT_EQ(m().Sesiones[b].hora, 6);
        EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 6), b);
        for (int i = 0; i < 2; ++i) EXPECT_EQ(m().Grupos[0].rejilla.celda(0, 2 + 2 * i), fijas[i]);
        EXPECT_EQ(e().NumSinColocar, 0);
        TearDown();
    }
}

// Every evaluation of one session at one slot.
class TrazaEvaluaciones : public TrazaRaices {
public:
    int sesion = -1, hora = -1, veces = 0;
    void Evaluacion(int s, int c, int) override { veces += s == sesion && c == hora ? 1 : 0; }
};

// Ring a's teacher is free at Monday's first two periods. At the first
// stands b, whose teacher has no other free period: that candidate of the
// root is searched through at depth 1 with one evaluation. At the second
// stands c, which finds room at the fourth period after the third and the
// fourth, held by fixed sessions: with an allowance of two per candidate of
// the root it is cut short, the quick pass leaves it to the day pass, and
// that pass searches it again with more. The first candidate is not searched
// again at depth 1.
TEST_F(PruebaColocar, UnaPasadaNoVuelveABuscarLoQueYaRecorrio) {
    const ConservarValor ajuste(AjustePresupuesto, TAjustePresupuesto{2, 2});
    TrazaEvaluaciones evaluaciones;
    Puerto<TrazaBusqueda>::Instalar(&evaluaciones);
    c().Potencia = 2;
    Prof(2);
    Prof(3);
    Linea(2, 0, 2, IdVacio);
    Linea(3, 0, 3, IdVacio);
    m().Profes[0].CUAD.fill('z');
    m().Profes[1].CUAD.fill('z');
    m().Profes[2].CUAD.fill('z');
    for (int h = 0; h < 4; ++h) m().Profes[0].CUAD[h] = '.';
    m().Profes[1].CUAD[0] = m().Profes[1].CUAD[1] = '.';
    for (int h = 2; h < 10; ++h) {
        m().Profes[2].CUAD[h] = '.';
        m().Asignaturas[2].CUAD[h] = 'o';  // c tries the periods in order
    }
    const int b = Colocada(1, 0);
    const int cc = Colocada(2, 2);
    for (int h : {4, 6}) m().Sesiones[Colocada(3, h)].flags = SesionFija;
    const int a = Sesion(0);
    evaluaciones.sesion = a;
    evaluaciones.hora = 0;
    EXPECT_EQ(ColocarSesion(a, -1), 1);
    // At depth 0 of each pass, judged at sight, and twice at depth 1 of the
    // quick pass: judged with the root's other candidates to order them,
    // then searched.
    EXPECT_EQ(evaluaciones.veces, 4);
    std::vector<int> profundidades;
    for (const Paso& p : evaluaciones.pasos) profundidades.push_back(p.profundidad);
    EXPECT_EQ(profundidades, std::vector<int>({0, 1, 0, 1, 1}));
    EXPECT_EQ(m().Sesiones[a].hora, 2);
    EXPECT_EQ(m().Sesiones[b].hora, 0);
    EXPECT_EQ(m().Sesiones[cc].hora, 8);
    EXPECT_EQ(e().NumSinColocar, 0);
}

// The layout of the search's test of a ring refused in a branch
// (PruebaMotor::FallosEnUnaRama). When E's second slot holds D, which has a
// free slot, depth 2 places A, E and D at once. When E has no second slot, the
// quick pass refuses C at depth 3 under the second candidate after its two
// failures under the first, places nothing, and the depths are searched again
// twice: with the candidates of one day sharing their failures, then with each
// candidate of the root remembering only its own. Each of them refuses C under
// B's third slot, after its failures at the first two. A pass that refused
// nothing is not run again.
TEST_F(PruebaColocar, SoloUnaPasadaQueRechazoAnillosSeBuscaDeNuevo) {
    struct Caso {
        bool segundaDeE;
        std::vector<int> profundidades;
    };
    for (const Caso& caso : {Caso{true, {0, 1, 2}}, Caso{false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}}}) {
        SCOPED_TRACE(caso.segundaDeE);
        SetUp();
        traza.pasos.clear();
        e().ModoPoner = 0;  // no second round at the loosest levels
        c().Potencia = 4;
        const int a = FallosEnUnaRama(caso.segundaDeE).a;
        EXPECT_EQ(ColocarConRelajacion(a, -1), caso.segundaDeE ? 1 : 0);
        std::vector<int> profundidades;
        for (const Paso& p : traza.pasos) profundidades.push_back(p.profundidad);
        EXPECT_EQ(profundidades, caso.profundidades);
        EXPECT_EQ(m().Sesiones[a].colocada(), caso.segundaDeE);
        TearDown();
    }
}

TEST_F(PruebaColocar, UnRecursoSinHuecoFallaSinBuscar) {
    struct Caso {
        const char* nombre;
        char letraProf;    // the teacher's map
        int ocupaAula;     // the room's one layer taken everywhere
        int respetar;      // RespetarProhib
        int estado;
    };
    const Caso casos[] = {
        {"profesor con huecos", '.', 0, 0, GenEnMarcha},
        {"profesor todo prohibido absoluto", 'z', 0, 0, GenParada},
        {"prohibido, respetando prohibiciones", 'x', 0, 1, GenParada},
        {"prohibido, sin respetarlas", 'x', 0, 0, GenEnMarcha},
        {"aula llena toda la semana", '.', 1, 0, GenParada},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        traza.pasos.clear();
        m().Profes[0].CUAD.fill(k.letraProf);
        c().RespetarProhib = static_cast<uint8_t>(k.respetar);
        if (k.ocupaAula)
            for (int h = 0; h < m().mediasSemana(); ++h) m().Aulas[0].rejilla.celda(0, h) = 7;
        const int s = Sesion(0);
        ColocarSesion(s, -1);
        EXPECT_EQ(e().EstadoGeneracion, k.estado);
        if (k.estado == GenParada) {
            EXPECT_TRUE(traza.pasos.empty());
        }
        for (int h = 0; h < m().mediasSemana(); ++h) m().Aulas[0].rejilla.celda(0, h) = CeldaLibre;
        TearDown();
    }
}

TEST_F(PruebaColocar, UnaSesionSinRecursosSeSalta) {
    Linea(2, IdVacio, IdVacio, IdVacio);
    EXPECT_EQ(ColocarSesion(Sesion(2), -1), 0);
    EXPECT_EQ(e().EstadoGeneracion, GenSaltar);
}

TEST_F(PruebaColocar, CombinacionesOrdenadasYElegidas) {
    c().UsarCombinaciones = 1;
    c().MaxCombiBusqueda = 200;
    c().Potencia = 1;
    // Teacher 0 is free at the first three periods of Monday only.
    m().Profes[0].CUAD.fill('z');
    for (int h = 0; h < 6; ++h) m().Profes[0].CUAD[h] = '.';
    struct Caso {
        int mostrar;
        std::vector<int> respuestas;
        int resultado;
        bool colocada;
    };
    const Caso casos[] = {
        {0, {}, 1, true},                         // the best one applied
        {1, {RespuestaPoner(2)}, 1, true},        // the one picked applied
        {1, {CambiosNoPoner}, 0, false},
        {1, {CambiosAlto}, 0, false},
        {1, {RespuestaPoner(7)}, 0, false},       // no such combination
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mostrar);
        SetUp();
        m().Profes[0].CUAD.fill('z');
        for (int h = 0; h < 6; ++h) m().Profes[0].CUAD[h] = '.';
        c().UsarCombinaciones = 1;
        c().MaxCombiBusqueda = 200;
        c().MostrarCambios = static_cast<uint8_t>(k.mostrar);
        AnfitrionGuion anfitrion;
        for (int r : k.respuestas) anfitrion.respuestasCambio.push_back(r);
        Puerto<AnfitrionGeneracion>::Instalar(&anfitrion);
        const int s = Sesion(0);
        EXPECT_EQ(ElegirColocacion(s, -1), k.resultado);
        ASSERT_EQ(NumCombinaciones(), 3);
        for (int n = 1; n < 3; ++n)
            EXPECT_LE(m().ListasCambios[n - 1].estadisticas[EstValoracion],
                      m().ListasCambios[n].estadisticas[EstValoracion]);
        EXPECT_EQ(m().Sesiones[s].colocada(), k.colocada);
        if (k.respuestas.size() == 1 && k.respuestas[0] == RespuestaPoner(2)) {
            EXPECT_EQ(m().Sesiones[s].hora, m().ListasCambios[2].cambios[0].horaNueva);
        }
        EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Parar), k.respuestas == std::vector<int>{CambiosAlto} ? 1 : 0);
        Puerto<AnfitrionGeneracion>::Instalar(nullptr);
        TearDown();
    }
}

// "&Alto" in the changes dialog stops the run at that session even before
// the interface has carried out the stop; a further attempt at the session
// (the final one of a teacher assignment) offers nothing again.
TEST_F(PruebaColocar, AltoDetieneLaGeneracionEnEsaSesion) {
    m().Profes[0].CUAD.fill('z');
    for (int h = 0; h < 6; ++h) m().Profes[0].CUAD[h] = '.';
    c().UsarCombinaciones = 1;
    c().MaxCombiBusqueda = 200;
    c().MostrarCambios = 1;
    AnfitrionGuion anfitrion;
    anfitrion.pararDiferido = true;
    anfitrion.respuestasCambio = {CambiosAlto, RespuestaPoner(0)};
    Puerto<AnfitrionGeneracion>::Instalar(&anfitrion);
    const auto sinAnfitrion = AlSalir([] { Puerto<AnfitrionGeneracion>::Instalar(nullptr); });
    const int s = Sesion(0);
    EXPECT_EQ(ColocarSesion(s, -1), 0);
    EXPECT_EQ(e().PararGeneracion, 1);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(ElegirColocacion(s, -1), 0);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::ElegirCambio), 1);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Parar), 1);
    EXPECT_FALSE(m().Sesiones[s].colocada());
}

TEST_F(PruebaColocar, AlMoverSoloSeAplicaUnaCombinacionMejor) {
    // One session alone in the week: every slot is worth the same, so no
    // combination is better than where it stood.
    c().UsarCombinaciones = 1;
    c().MaxCombiBusqueda = 200;
    e().ModoPoner = 0;
    const int s = Colocada(0, 0);
    EvaluarSolucion();
    const int vieja = InicioAnillo(s);
    QuitarAnillo(s);
    EXPECT_EQ(ColocarSesion(s, vieja), 1);
    EXPECT_GT(NumCombinaciones(), 0);
    EXPECT_EQ(m().ListasCambios[0].estadisticas[EstValoracion], m().listaEstadoActual().estadisticas[EstValoracion]);
    EXPECT_FALSE(m().Sesiones[s].colocada());
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
}

TEST_F(PruebaColocar, PasosDeAnilloEnLaTabla) {
    // Rings [0], [1..3], [4]: each member links to the one below, the lowest
    // to the highest.
    for (int i = 0; i < 5; ++i) Sesion(0);
    Enlazar(1, 3);
    const std::array<std::array<int, 2>, 6> anterior{{{0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, 3}, {-5, -5}}};
    for (const auto& [n, r] : anterior) EXPECT_EQ(AnilloAnterior(n), r) << n;
    EXPECT_EQ(SiguienteTrasAnillo(-3), -3);
    EXPECT_EQ(SiguienteTrasAnillo(0), 1);
    EXPECT_EQ(AnilloAnterior(SiguienteTrasAnillo(0)), 0);
    EXPECT_EQ(AnilloAnterior(SiguienteTrasAnillo(3)), 3);
    EXPECT_LE(SiguienteTrasAnillo(4), 5);  // never past the table
}

TEST_F(PruebaColocar, ContarNoColocadasCuentaUnBloqueUnaVez) {
    CrearAnillo(0, 3, 2);  // a block of three parts
    Sesion(1);
    Colocada(1, 10);
    Sesion(IdVacio);
    ContarNoColocadas();
    EXPECT_EQ(e().NumSinColocar, 2);
}

TEST_F(PruebaColocar, ProfesorIndeterminadoTomadoDelPlan) {
    Prof(2);
    TAsigProf& plan = m().AsigProfs[0];
    plan.id = 0;
    plan.profs = {2, 1, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio, IdVacio};
    plan.NGR = {1, 1};
    m().NumAsigProf = 1;
    TAsignatura& a = Linea(2, 0, IdIndeterminado, 0);
    a.IdProf = IdIndeterminado;
    Sesion(1);  // the ring at index 0 ends the walk down the table
    const int s1 = Sesion(2), s2 = Sesion(2);
    m().Sesiones[s1].lineaPlan = m().Sesiones[s2].lineaPlan = 0;
    e().PosicionBucle = s2;
    EXPECT_EQ(ColocarSesion(s2, -1), 1);
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
    // Both sessions of the line placed with the first teacher of the plan.
    for (int s : {s1, s2}) {
        EXPECT_TRUE(m().Sesiones[s].colocada());
        EXPECT_EQ(m().Sesiones[s].profElegido, 2);
    }
    EXPECT_EQ(plan.asignados[0], 1);
    EXPECT_EQ(plan.asignados[1], 0);
    EXPECT_EQ(AsignarProfesIndeterminados(s2, 1), 0);  // no further variants
}

// A line taught by a teacher of the plan, placed by combinations: each of
// its rings is placed by a combination of its own. The second ring used to
// be offered the first one's combinations again, which put the first ring
// back where it stood and reported the second as placed.
TEST_F(PruebaColocar, LineaDelPlanPorCombinacionesColocaCadaAnillo) {
    LineaDelPlan();
    c().UsarCombinaciones = 1;
    c().MaxCombiBusqueda = 200;
    c().MostrarCambios = 1;
    AnfitrionGuion anfitrion;
    anfitrion.respuestasCambio = {RespuestaPoner(0), RespuestaPoner(0)};
    Puerto<AnfitrionGeneracion>::Instalar(&anfitrion);
    const auto sinAnfitrion = AlSalir([] { Puerto<AnfitrionGeneracion>::Instalar(nullptr); });
    Sesion(1);
    const int s1 = Sesion(2), s2 = Sesion(2);
    m().Sesiones[s1].lineaPlan = m().Sesiones[s2].lineaPlan = 0;
    EXPECT_EQ(ColocarSesion(s2, -1), 1);
    ASSERT_TRUE(m().Sesiones[s1].colocada());
    ASSERT_TRUE(m().Sesiones[s2].colocada());
    EXPECT_NE(m().Sesiones[s1].hora, m().Sesiones[s2].hora);
    for (int s : {s1, s2})
        for (int h : {0, 1}) EXPECT_EQ(m().Grupos[0].rejilla.celda(0, m().Sesiones[s].hora + h), s);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::ElegirCambio), 2);  // one choice per ring
    EXPECT_EQ(e().NumSinColocar, 1);  // the session of line 1
}

TEST_F(PruebaColocar, IntentoQueExploraSeDeshaceYElFinalConservaLoColocado) {
    TAsigProf& plan = LineaDelPlan();
    // The group has room for two of the line's three sessions.
    m().Grupos[0].CUAD.fill('z');
    for (int h : {0, 1, 12, 13}) m().Grupos[0].CUAD[h] = '.';  // Monday and Tuesday
    Sesion(1);
    const int s1 = Sesion(2), s2 = Sesion(2), s3 = Sesion(2);
    for (int s : {s1, s2, s3}) m().Sesiones[s].lineaPlan = 0;
    EXPECT_EQ(ColocarSesion(s3, -1), 0);
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(e().PosicionBucle, s1);
    EXPECT_TRUE(m().Sesiones[s3].colocada());
    EXPECT_TRUE(m().Sesiones[s2].colocada());
    EXPECT_FALSE(m().Sesiones[s1].colocada());
    EXPECT_EQ(plan.asignados[0], 1);  // the exploring attempt gave its count back
    EXPECT_EQ(e().NumSinColocar, 2);   // s1 and the session of line 1
}

// B goes to its other free slot, or C, which holds it, goes to its own in
// turn; a chain never hands the ring that displaced a ring back to it; a
// marked ring keeps its mark; a fixed ring is never displaced; a review
// pass and a moving run make no chain. When a ring of the chain finds no
// place, every session is back as it stood, chosen room and flags included.
TEST_F(PruebaColocar, UnaCadenaColocaElAnilloOloDejaTodoComoEstaba) {
    struct Caso {
        const char* nombre;
        std::initializer_list<int> libresB;  // besides slot 0
        bool conC;                           // C at slot 2, free at slot 4
        uint8_t flagsB;
        int modoPoner, repaso;
        int horaB;  // -1: nothing placed, everything as it stood
    };
    const Caso casos[] = {
        {"B a su otro hueco", {2}, false, 0, 1, 0, 2},
        {"C a su otro hueco", {2}, true, 0, 1, 0, 2},
        {"B sin otro hueco", {}, false, 0, 1, 0, -1},
        {"B marcada", {2}, false, SesionMarcada, 1, 0, 2},
        {"B fija", {2}, false, SesionFija, 1, 0, -1},
        {"pasada de repaso", {2}, false, 0, 1, 1, -1},
        {"mover", {2}, false, 0, 0, 0, -1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        SetUp();
        Cadena();
        TCuadrante& libres = m().Profes[1].CUAD;
        Libres(libres, {0});
        for (int h : k.libresB) libres[h] = libres[h + 1] = '.';
        Libres(m().Profes[2].CUAD, {2, 4});
        e().ModoPoner = k.modoPoner;
        e().PasadaRepaso = k.repaso;
        const int b = Colocada(1, 0);
        m().Sesiones[b].flags = k.flagsB;
        const int cc = k.conC ? Colocada(2, 2) : -1;
        const int a = Sesion(0);
        const Instantanea antes;
        EXPECT_EQ(ColocarConRelajacion(a, -1), k.horaB >= 0 ? 1 : 0);
        EXPECT_FALSE(EnCadena());
        if (k.horaB < 0) {
            EXPECT_TRUE(Instantanea() == antes);
        } else {
            EXPECT_EQ(m().Sesiones[a].hora, 0);
            EXPECT_EQ(m().Sesiones[b].hora, k.horaB);
            EXPECT_EQ(m().Sesiones[b].flags & (SesionFija | SesionMarcada), k.flagsB);
            if (cc >= 0) {
                EXPECT_EQ(m().Sesiones[cc].hora, 4);
            }
            EXPECT_EQ(m().Profes[1].rejilla.celda(0, 0), CeldaLibre);
        }
        e().PasadaRepaso = 0;
        TearDown();
    }
}

// A ring that chooses between two laboratories judges each position of the
// chain with no room chosen, as the search does: the room its first
// position chose does not follow it to the next. A is obliged to slot 2,
// where it would displace D and E, neither of which has another slot, and
// L1 is free; at slot 0 it displaces B, which has room at slot 4, and L1 is
// held there by a fixed ring. The chain takes slot 0 with L2.
TEST_F(PruebaColocar, CadaPosicionDeUnaCadenaEligeSuAula) {
    Cadena();
    Libres(m().Profes[0].CUAD, {0, 2});
    Libres(m().Profes[1].CUAD, {0, 4});
    Aula(1, "L1");
    Aula(2, "L2");
    TAsignatura& laboratorio = Linea(0, 0, 0, IdIndeterminado);
    laboratorio.AULA[0].asignar("L1");
    laboratorio.AULA[1].asignar("L2");
    laboratorio.CUAD[2] = laboratorio.CUAD[3] = 'o';
    Grupo(1);
    Grupo(2);
    for (int p = 3; p <= 5; ++p) Prof(p);
    Libres(m().Grupos[1].CUAD, {2});
    Libres(m().Profes[3].CUAD, {2});
    Linea(3, 0, 3, IdVacio);
    Linea(4, 1, 0, IdVacio);
    Linea(5, 2, 5, 1);
    const int b = Colocada(1, 0);
    Colocada(3, 2);
    Colocada(4, 2);
    m().Sesiones[Colocada(5, 0)].flags = SesionFija;
    const int a = Sesion(0);
    EXPECT_EQ(ColocarConRelajacion(a, -1), 1);
    EXPECT_EQ(m().Sesiones[a].hora, 0);
    EXPECT_EQ(m().Sesiones[a].aulaElegida, 2);
    EXPECT_EQ(m().Aulas[2].rejilla.celda(0, 0), a);
    EXPECT_EQ(m().Sesiones[b].hora, 4);
}

// Each ring of a chain that finds no place by the search displaces one more
// ring, up to MaxEslabones rings; one more than that and the chain gives up
// with everything back where it stood. Line l + 1 stands at slot 2l and is
// free at 2l + 2 as well, which line l + 2 holds; the last line's second
// slot is free.
TEST_F(PruebaColocar, UnaCadenaNoPasaDeSuLargo) {
    for (const int largo : {2, MaxEslabones, MaxEslabones + 1}) {
        SCOPED_TRACE(largo);
        SetUp();
        Cadena();
        for (int l = 1; l <= largo; ++l) {
            if (l > 2) {
                Prof(l);
                Linea(l, 0, l, IdVacio);
            }
            Libres(m().Profes[l].CUAD, {2 * (l - 1), 2 * l});
        }
        std::vector<int> anillos;
        for (int l = 1; l <= largo; ++l) anillos.push_back(Colocada(l, 2 * (l - 1)));
        const int a = Sesion(0);
        const Instantanea antes;
        const bool cabe = largo <= MaxEslabones;
        EXPECT_EQ(ColocarConRelajacion(a, -1), cabe ? 1 : 0);
        if (!cabe) {
            EXPECT_TRUE(Instantanea() == antes);
            TearDown();
            continue;
        }
        EXPECT_EQ(m().Sesiones[a].hora, 0);
        for (int l = 1; l <= largo; ++l) EXPECT_EQ(m().Sesiones[anillos[l - 1]].hora, 2 * l);
        TearDown();
    }
}

}  // namespace
}  // namespace medranto

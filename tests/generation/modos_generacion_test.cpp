#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "comun/centro_prueba.h"
#include "comun/generacion_prueba.h"
#include "comun/puertos_prueba.h"
#include "generation/busqueda.h"
#include "generation/colocar_sesion.h"
#include "generation/hilo_coloca.h"
#include "generation/medidas_solucion.h"
#include "generation/modos_generacion.h"
#include "model/anillos.h"
#include "model/codigos.h"
#include "model/colocacion.h"
#include "model/utilidades.h"

namespace medranto {
namespace {

// Root searches per session outside the review passes, the powers of the
// placing review passes that searched each session, the cycle of the first
// search, and a stop asked for at the first search of a given cycle.
class TrazaModos : public TrazaBusqueda {
public:
    std::map<int, int> raices;
    std::map<int, std::set<int>> potenciasPasadas;
    int cicloParada = -1;
    int primerCiclo = -1;
    std::vector<int> potenciasRepaso;
    void Busqueda(int profundidad) override {
        const TEjecucionGeneracion& e = Ejecucion();
        if (primerCiclo < 0) primerCiclo = e.CicloActual;
        if (profundidad == ProfundidadActual && RaizBusqueda && e.PasadaRepaso == 0) ++raices[(*RaizBusqueda)[0].Sesion];
        if (profundidad == ProfundidadActual && RaizBusqueda && e.PasadaRepaso == 1)
            potenciasPasadas[(*RaizBusqueda)[0].Sesion].insert(CondicionesGeneracion().Potencia);
        if (e.PasadaRepaso == 2) potenciasRepaso.push_back(CondicionesGeneracion().Potencia);
        if (e.CicloActual == cicloParada) {
            cicloParada = -1;
            PedirParada();
        }
    }
    void Evaluacion(int, int, int) override {}
    void Colocacion(int, int) override {}
};

// Holds the worker at a search call, so the test thread can make its
// requests at a known point of the run: `Armar` names the session to hold
// at, `EsperarRetenida` waits until the worker is held there, `Soltar` lets
// it go on (after arming the next hold, if any).
class TrazaCita : public TrazaModos {
public:
    void Busqueda(int profundidad) override {
        TrazaModos::Busqueda(profundidad);
        std::unique_lock<std::mutex> l(m_);
        if (!cuando_ || !cuando_(Ejecucion().SesionEnCurso)) return;
        cuando_ = nullptr;
        retenida_ = Ejecucion().SesionEnCurso;
        cv_.notify_all();
        cv_.wait(l, [&] { return retenida_ < 0; });
    }
    void Armar(std::function<bool(int)> cuando) {
        std::lock_guard<std::mutex> g(m_);
        cuando_ = std::move(cuando);
    }
    // The session held at; -1 when the worker did not get there in time.
    int EsperarRetenida() {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait_for(l, std::chrono::seconds(60), [&] { return retenida_ >= 0; });
        return retenida_;
    }
    void Soltar() {
        std::lock_guard<std::mutex> g(m_);
        retenida_ = -1;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    std::function<bool(int)> cuando_;
    int retenida_ = -1;
};

// Grid cells and slots, to compare two runs.
struct Solucion {
    std::vector<int32_t> profes, grupos, aulas, horas;
    Solucion() {
        const TModelo& m = M();
        profes.assign(m.celdasProfes.begin(), m.celdasProfes.end());
        grupos.assign(m.celdasGrupos.begin(), m.celdasGrupos.end());
        aulas.assign(m.celdasAulas.begin(), m.celdasAulas.end());
        for (int i = 0; i <= m.UltimaSesion; ++i) horas.push_back(m.Sesiones[i].hora);
    }
    bool operator==(const Solucion&) const = default;
};

class PruebaModos : public PruebaGeneracion {
protected:
    void SetUp() override {
        PruebaGeneracion::SetUp();
        ConstruirCentro(CentroEscolar());
        TValoresCondiciones v = ValoresActuales();
        v.tipo = GenRapidaSinCond;
        c().TipoGeneracion = GenRapidaSinCond;
        AplicarValores(v);
        c().TiempoSesion = 0;
        Puerto<AnfitrionGeneracion>::Instalar(&anfitrion);
        Puerto<TrazaBusqueda>::Instalar(&traza);
    }
    void TearDown() override {
        PruebaGeneracion::TearDown();
        LiberarTrabajoAsig();
    }

    // A fresh run of the mode on the worker thread, seeded.
    void Lanzar(Modo modo, uint32_t semilla = 7) {
        SembrarAzar(semilla);
        PrepararLanzamiento(modo);
        PrepararDialogo();
        e().InicioGeneracion = e().InicioSesion = Ahora();
        Correr();
    }
    void Correr() {
        HiloColoca hilo;
        hilo.Arrancar();
        hilo.Esperar();
    }
    void Reanudar() {
        PrepararReanudacion();
        Correr();
    }

    // A line no slot suits: its group is free only where its teacher is not.
    int LineaImposible() {
        const int g = m().NumGrupos, p = m().NumProfes;
        TRecurso& grupo = centro::Libre(TipoRecurso::Grup, g, "GX");
        TRecurso& prof = centro::Libre(TipoRecurso::Prof, p, "PX");
        prof.MAXHDIA = 6;
        grupo.CUAD.fill('z');
        grupo.CUAD[0] = grupo.CUAD[1] = '.';
        prof.CUAD.fill('z');
        prof.CUAD[2] = prof.CUAD[3] = '.';
        return centro::NuevaLinea(g, p, IdVacio, 1);
    }

    // What an independent reading of the grids and the table finds wrong.
    static std::vector<std::string> Faltas() {
        std::vector<std::string> f;
        TModelo& m = M();
        const int medias = m.mediasDia(), semana = m.mediasSemana();
        auto mal = [&](const std::string& t, int x) { f.push_back(t + " " + std::to_string(x)); };
        for (int x = 0; x <= m.UltimaSesion; ++x) {
            const TSesion& s = m.Sesiones[x];
            if (!EsSesionReal(s) || !s.colocada()) continue;
            if (s.hora < 0 || s.hora + s.duracion > semana || s.hora / medias != (s.hora + s.duracion - 1) / medias)
                mal("fuera del dia", x);
            const int32_t g = GrupEfectivo(s), p = ProfEfectivo(s), a = AulaEfectiva(s);
            if (s.aula == IdIndeterminado && a == IdVacio) mal("sin aula", x);
            for (int h = s.hora; h < s.hora + s.duracion && h < semana; ++h) {
                if (g != IdVacio && m.Grupos[g].rejilla.celda(0, h) != x) mal("grupo", x);
                if (p != IdVacio && m.Profes[p].rejilla.celda(0, h) != x) mal("profesor", x);
                bool enAula = a == IdVacio;
                for (int n = 0; a != IdVacio && n < NumCapasAula; ++n) enAula |= m.Aulas[a].rejilla.celda(n, h) == x;
                if (!enAula) mal("aula", x);
            }
            // Members of a ring sit at their offsets from one start.
            const int inicio = InicioAnillo(x);
            RecorrerAnillo(x, [&](int y) {
                if (EsSesionReal(m.Sesiones[y]) && InicioAnillo(y) != inicio) mal("anillo", x);
                return true;
            });
        }
        auto celdas = [&](TipoRecurso tipo, int n, int capas) {
            for (int r = 0; r < n; ++r)
                for (int h = 0; h < semana; ++h) {
                    int usadas = 0;
                    for (int k = 0; k < capas; ++k) {
                        const int32_t x = m.recursos(tipo)[r].rejilla.celda(k, h);
                        if (x == CeldaLibre) continue;
                        ++usadas;
                        const TSesion& s = m.Sesiones[x];
                        if (x > m.UltimaSesion || !s.colocada() || h < s.hora || h >= s.hora + s.duracion)
                            mal("celda", r * 1000 + h);
                    }
                    if (tipo == TipoRecurso::Aula && usadas > CapacidadAula(m.Aulas[r].CUAD, h, 1))
                        mal("capacidad", r * 1000 + h);
                }
        };
        celdas(TipoRecurso::Grup, m.NumGrupos, 1);
        celdas(TipoRecurso::Prof, m.NumProfes, 1);
        celdas(TipoRecurso::Aula, m.NumAulas, NumCapasAula);
        return f;
    }

    AnfitrionGuion anfitrion;
    TrazaCita traza;
};

TEST_F(PruebaModos, PonerTodasColocaTodoSinChoquesYEsRepetible) {
    for (int combinaciones : {0, 1}) {
        SCOPED_TRACE(combinaciones);
        SetUp();
        const int finales = anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar);
        c().UsarCombinaciones = combinaciones;
        Lanzar(Modo::PonerTodas);
        EXPECT_EQ(e().NumSinColocar, 0);
        EXPECT_EQ(Faltas(), std::vector<std::string>{});
        EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), finales + 1);
        EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Mensaje), 0);
        EXPECT_EQ(e().VerBSalir, 1);
        const Solucion primera;
        TearDown();
        SetUp();
        c().UsarCombinaciones = combinaciones;
        Lanzar(Modo::PonerTodas);
        EXPECT_TRUE(Solucion() == primera);
        TearDown();
    }
}

// The search is deterministic for a seed: a school, a generation type and a
// seed give one timetable, whose fingerprint is fixed here. A change that
// makes the search faster must keep it.
TEST_F(PruebaModos, UnaSemillaDaSiempreElMismoHorario) {
    struct Caso {
        bool grande;
        int tipo;
        uint32_t semilla;
        uint64_t huella;
    };
    const Caso casos[] = {
        {false, GenRapidaSinCond, 7, 0x1b209ae1e1dc1499},
        {false, GenAvanzada, 3, 0xff065b15dbdbabb5},
        {false, GenConvencional, 11, 0x933b0219c992d71b},
        {true, GenRapidaSinCond, 5, 0x0c595f072f291b37},
        {true, GenConvencional, 2, 0x72d2ffa5f43fe553},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::to_string(k.grande) + " " + std::to_string(k.tipo) + " " + std::to_string(k.semilla));
        SetUp();
        if (k.grande) {
            VaciarModelo();
            BorrarSolucion(1);
            ConstruirCentro(CentroGrande());
        }
        TValoresCondiciones v = ValoresActuales();
        v.tipo = k.tipo;
        c().TipoGeneracion = k.tipo;
        AplicarValores(v);
        c().TiempoSesion = 0;
        Lanzar(Modo::PonerTodas, k.semilla);
        EXPECT_EQ(e().NumSinColocar, 0);
        EXPECT_EQ(Faltas(), std::vector<std::string>{});
        EXPECT_EQ(HuellaSolucion(), k.huella) << std::hex << HuellaSolucion();
        TearDown();
    }
}

TEST_F(PruebaModos, UnCentroGrandeQuedaCompletoSinChoques) {
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(CentroGrande());
    ASSERT_GT(m().UltimaSesion, 1100);
    Lanzar(Modo::PonerTodas);
    EXPECT_EQ(e().NumSinColocar, 0);
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

TEST_F(PruebaModos, LasPasadasDeRepasoDevuelvenLosAjustes) {
    c().Potencia = 4;
    c().NivelIniContig = 0;
    c().NivelFinContig = 0;
    c().UsarCombinaciones = 0;
    Lanzar(Modo::PonerTodas);
    EXPECT_EQ(c().Potencia, 4);
    EXPECT_EQ(c().NivelIniContig, 0);
    EXPECT_EQ(c().NivelFinContig, 0);
    EXPECT_EQ(c().UsarCombinaciones, 0);
    EXPECT_EQ(e().ModoGeneracion, Modo::PonerTodas);
    EXPECT_EQ(e().PasadaRepaso, 0);
    for (int p : traza.potenciasRepaso) EXPECT_EQ(p, 1);
}

// Each placing review pass, of power 1, 2 and 3, tries the ring that is
// still unplaced again, the one that failed last in the pass before too.
TEST_F(PruebaModos, CadaPasadaDeRepasoVuelveAProbarLoQueQuedaSinColocar) {
    const int s = CrearSesion(LineaImposible(), 2);
    Lanzar(Modo::PonerTodas);
    EXPECT_EQ(e().NumSinColocar, 1);
    EXPECT_EQ(traza.potenciasPasadas[s], (std::set<int>{1, 2, 3}));
}

TEST_F(PruebaModos, UnaSesionImposibleParaLaGeneracionConTiempoDeParada) {
    const int linea = LineaImposible();
    const int s = CrearSesion(linea, 2);
    c().TiempoParada = 30;
    Lanzar(Modo::PonerTodas);
    char descripcion[TamDescripcion];
    EXPECT_EQ(e().TextoAviso.Leer(), std::string("*\n* NO PUEDO COLOCAR *\n*  ") + DescribirSesion(s, descripcion) +
                                         " *\n*");
    EXPECT_EQ(e().PosicionGuardada, s);
    EXPECT_EQ(e().PosicionBucle, AnilloAnterior(s));
    EXPECT_EQ(e().VerBGenerar, 1);
    EXPECT_EQ(e().VerBParar, 0);
    EXPECT_NE(e().MomentoParada.load(), Reloj::duration::zero());
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 0);
    const int busquedas = traza.raices[s];
    EXPECT_GT(busquedas, 0);
    // The resumed run goes on below that ring without trying it again.
    Reanudar();
    EXPECT_EQ(traza.raices[s], busquedas);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
    EXPECT_EQ(e().NumSinColocar, 1);
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

TEST_F(PruebaModos, SinTiempoDeParadaSigueYSaltaElAnilloIgual) {
    const int linea = LineaImposible();
    const int primera = CrearSesion(linea, 2), segunda = CrearSesion(linea, 2);
    Lanzar(Modo::PonerTodas);
    EXPECT_TRUE(e().TextoAviso.Vacio());
    EXPECT_GT(traza.raices[segunda], 0);  // the top one is tried first
    EXPECT_EQ(traza.raices[primera], 0);
    EXPECT_EQ(e().NumSinColocar, 2);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
}

TEST_F(PruebaModos, OptimizarContinuaEnElCicloDondeParo) {
    Lanzar(Modo::PonerTodas);
    ASSERT_EQ(e().NumSinColocar, 0);
    c().UsarCombinaciones = 1;
    c().Potencia = 2;
    c().NumCiclos = 5;
    traza.cicloParada = 3;
    Lanzar(Modo::Optimizar);
    EXPECT_EQ(e().CicloGuardado, 3);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);  // the first run's
    traza.primerCiclo = -1;
    Reanudar();
    EXPECT_EQ(traza.primerCiclo, 3);
    EXPECT_EQ(e().CicloActual, 5);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 2);
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

TEST_F(PruebaModos, LasSesionesFijasNoSeMuevenEnNingunModo) {
    Lanzar(Modo::PonerTodas);
    ASSERT_EQ(e().NumSinColocar, 0);
    std::map<int, int32_t> fijas;
    for (int x = 0; x <= m().UltimaSesion; ++x) {
        TSesion& s = m().Sesiones[x];
        s.flags = x % 3 == 0 ? SesionFija | SesionMarcada : SesionMarcada;
        if (x % 3 == 0) fijas[x] = s.hora;
    }
    c().UsarCombinaciones = 1;
    c().Potencia = 2;
    c().NumCiclos = 2;
    m().Edicion.SesionMostrada = 0;  // a fixed one
    for (Modo modo : {Modo::MoverNoCondic, Modo::MoverMarcadas, Modo::MoverActual, Modo::Optimizar,
                      Modo::PonerNoColocadas}) {
        SCOPED_TRACE(TextoModo(modo));
        Lanzar(modo);
        for (const auto& [x, hora] : fijas) {
            EXPECT_EQ(m().Sesiones[x].hora, hora) << x;
            EXPECT_TRUE(m().Sesiones[x].fija()) << x;
        }
        EXPECT_EQ(Faltas(), std::vector<std::string>{});
    }
}

TEST_F(PruebaModos, ModosDeUnaSesionSinSesion) {
    struct Caso {
        Modo modo;
        int sesion;  // -1: none; -2: the first placed session
        const char* texto;
    };
    const Caso casos[] = {
        {Modo::MoverActual, -1, "No hay sesi\xF3n editada"},
        {Modo::PonerEditada, -1, "No hay sesi\xF3n editada"},
        {Modo::MoverEditada, 0, "La sesi\xF3n editada no est\xE1 colocada"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(TextoModo(k.modo));
        SetUp();
        m().Edicion.SesionMostrada = k.sesion;
        m().Edicion.SesionCopiada = k.sesion;
        const std::size_t antes = anfitrion.Registros().size();
        Lanzar(k.modo);
        const auto todos = anfitrion.Registros();
        const std::vector<AnfitrionGuion::Registro> r(todos.begin() + static_cast<long>(antes), todos.end());
        ASSERT_EQ(r.size(), 3u);  // the timer stopped, the message, the stop
        EXPECT_EQ(r[0].pedido, AnfitrionGuion::Pedido::DetenerReloj);
        EXPECT_EQ(r[2].pedido, AnfitrionGuion::Pedido::Parar);
        for (const auto& x : r)
            if (x.pedido == AnfitrionGuion::Pedido::Mensaje) {
                EXPECT_EQ(x.texto, k.texto);
            }
        TearDown();
    }
}

TEST_F(PruebaModos, PonerEditadaColocaLaPrimeraSinColocarDeSuLinea) {
    Lanzar(Modo::PonerTodas);
    // Two sessions of line 3 taken out again; the edited one is placed.
    std::vector<int> deLinea;
    for (int x = 0; x <= m().UltimaSesion; ++x)
        if (m().Sesiones[x].asignatura == 3) deLinea.push_back(x);
    ASSERT_GE(deLinea.size(), 3u);
    QuitarAnillo(deLinea[1]);
    QuitarAnillo(deLinea[2]);
    m().Edicion.SesionCopiada = deLinea[0];
    Lanzar(Modo::PonerEditada);
    EXPECT_TRUE(m().Sesiones[deLinea[1]].colocada());
    EXPECT_FALSE(m().Sesiones[deLinea[2]].colocada());
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

TEST_F(PruebaModos, PonerDesplazadasSoloTomaLasListadas) {
    Lanzar(Modo::PonerTodas);
    const int a = 5, b = 9;
    QuitarAnillo(a);
    QuitarAnillo(b);
    auto& lista = ListaDesplazadas();
    const int finales = anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar);
    Lanzar(Modo::PonerDesplazadas);  // an empty list: nothing, not even the end
    EXPECT_FALSE(m().Sesiones[a].colocada());
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), finales);
    lista[0] = a;
    Lanzar(Modo::PonerDesplazadas);
    lista.fill(-1);
    EXPECT_TRUE(m().Sesiones[a].colocada());
    EXPECT_FALSE(m().Sesiones[b].colocada());
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), finales + 1);
    EXPECT_EQ(e().NumSinColocar, 1);
}

// The searches hold the rings they place only while they search: however
// a run ends (every session placed, the sessions a move pushed out placed
// with the moved ones kept, stopped, terminated), no session keeps the hold
// bit, which a save would otherwise write into the file.
TEST_F(PruebaModos, NingunaSesionQuedaRetenidaAlAcabarUnaGeneracion) {
    const auto retenidas = [this] {
        std::vector<int> v;
        for (int x = 0; x <= m().UltimaSesion; ++x)
            if (m().Sesiones[x].flags & SesionRetenida) v.push_back(x);
        return v;
    };
    const auto arrancar = [](Modo modo) {
        SembrarAzar(7);
        PrepararLanzamiento(modo);
        PrepararDialogo();
    };
    // Stopped or terminated inside the search of the tenth session taken.
    const auto cortar = [&](bool terminar) {
        int tomadas = 0;
        traza.Armar([&](int s) { return s >= 0 && ++tomadas == 10; });
        arrancar(Modo::PonerTodas);
        HiloColoca hilo;
        hilo.Arrancar();
        ASSERT_GE(traza.EsperarRetenida(), 0);
        if (terminar) hilo.PedirTerminar();
        else PedirParada();
        traza.Soltar();
        hilo.Esperar();
    };
    const std::pair<const char*, std::function<void()>> finales[] = {
        {"todas colocadas", [&] { Lanzar(Modo::PonerTodas); }},
        {"desplazadas colocadas", [&] {
             Lanzar(Modo::PonerTodas);
             // A hand move that kept ring 12 and pushed rings 5 and 9 out.
             QuitarAnillo(5);
             QuitarAnillo(9);
             ListaDesplazadas()[0] = 5;
             ListaDesplazadas()[1] = 9;
             ListaPuestas()[0] = 12;
             Lanzar(Modo::PonerDesplazadas);
             ListaDesplazadas().fill(-1);
             ListaPuestas().fill(-1);
         }},
        {"parada", [&] { cortar(false); }},
        {"terminada", [&] { cortar(true); }},
    };
    for (const auto& [nombre, correr] : finales) {
        SCOPED_TRACE(nombre);
        SetUp();
        correr();
        EXPECT_EQ(retenidas(), std::vector<int>{});
        TearDown();
    }
}

TEST_F(PruebaModos, PonerAsigMarcadasSoloTomaLasLineasMarcadas) {
    Lanzar(Modo::PonerTodas);
    std::vector<int> marcadas, otras;
    for (int x = 0; x <= m().UltimaSesion; ++x) {
        const int32_t l = m().Sesiones[x].asignatura;
        if (l != 3 && l != 4) continue;
        QuitarAnillo(x);
        (l == 3 ? marcadas : otras).push_back(x);
    }
    m().Asignaturas[3].MARCA = 1;
    Lanzar(Modo::PonerAsigMarcadas);
    for (int x : marcadas) EXPECT_TRUE(m().Sesiones[x].colocada()) << x;
    for (int x : otras) EXPECT_FALSE(m().Sesiones[x].colocada()) << x;
    EXPECT_EQ(e().NumSinColocar, static_cast<int>(otras.size()));
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

TEST_F(PruebaModos, UnHiloConTerminacionPedidaNoHaceNada) {
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    HiloColoca hilo;
    hilo.PedirTerminar();
    hilo.Arrancar();
    hilo.Esperar();
    EXPECT_TRUE(hilo.Terminado());
    EXPECT_TRUE(anfitrion.Registros().empty());
    for (int x = 0; x <= m().UltimaSesion; ++x) EXPECT_FALSE(m().Sesiones[x].colocada());
}

TEST_F(PruebaModos, LimitesDeTiempo) {
    using std::chrono::seconds;
    const auto ahora = Ahora();
    c().TiempoSesion = 1;
    e().InicioSesion = ahora - seconds(2);
    EXPECT_FALSE(VigilarTiempos(ahora));
    EXPECT_EQ(e().EstadoGeneracion, GenSaltar);
    // A run stopped at a failure one second into it resumes after TiempoParada.
    c().TiempoSesion = 0;
    c().TiempoParada = 3;
    e().InicioGeneracion = ahora - seconds(5);
    e().MomentoParada = seconds(1);
    EXPECT_TRUE(VigilarTiempos(ahora));
    EXPECT_EQ(e().EstadoGeneracion, GenParada);
    EXPECT_EQ(e().MomentoParada.load(), Reloj::duration::zero());
    e().PosicionGuardada = 17;
    e().PararGeneracion = 1;
    PrepararReanudacion();
    EXPECT_EQ(e().PosicionBucle, 17);
    EXPECT_EQ(e().PararGeneracion, 0);
    EXPECT_EQ(e().VerBParar, 1);
}

TEST_F(PruebaModos, SaltarLaSesionEnCurso) {
    // A skip asked for during the first attempt leaves that session (and
    // the rings equal to it, passed over while it is unplaced) and the run
    // goes on with the others; even with a stop time it is no failure.
    class TrazaSalto : public TrazaBusqueda {
    public:
        int saltada = -1;
        void Busqueda(int) override {
            if (saltada < 0) {
                saltada = Ejecucion().SesionEnCurso;
                PedirSalto();
            }
        }
        void Evaluacion(int, int, int) override {}
        void Colocacion(int, int) override {}
    } salto;
    Puerto<TrazaBusqueda>::Instalar(&salto);
    c().UsarCombinaciones = 0;
    c().TiempoParada = 30;
    SembrarAzar(3);
    PrepararLanzamiento(Modo::PonerNoColocadas);
    PrepararDialogo();
    Correr();
    ASSERT_GE(salto.saltada, 0);
    EXPECT_FALSE(m().Sesiones[salto.saltada].colocada());
    EXPECT_GE(e().NumSinColocar, 1);
    for (int x = 0; x <= m().UltimaSesion; ++x) {
        if (!m().Sesiones[x].colocada()) {
            EXPECT_EQ(AnillosEquivalentes(x, salto.saltada), 1) << x;
        }
    }
    EXPECT_TRUE(e().TextoAviso.Vacio());
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

// The interface thread's requests reach a worker running the real search:
// a skip, then a stop, each asked while the worker is inside the search of
// a session, and "&Generar" resuming where the run stopped.
TEST_F(PruebaModos, UnaGeneracionConSaltoParadaYReanudacion) {
    const int arriba = m().UltimaSesion;
    traza.Armar([&](int s) { return s >= 0 && s < arriba; });
    SembrarAzar(7);
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    HiloColoca hilo;
    hilo.Arrancar();
    const int saltada = traza.EsperarRetenida();
    ASSERT_GE(saltada, 0);
    PedirSalto();
    traza.Armar([&](int s) { return s >= 0 && s < saltada - 4; });
    traza.Soltar();
    const int parada = traza.EsperarRetenida();
    ASSERT_GE(parada, 0);
    PedirParada();
    traza.Soltar();
    hilo.Esperar();

    EXPECT_FALSE(m().Sesiones[saltada].colocada());
    EXPECT_EQ(e().EstadoGeneracion.Leer(), GenParada);
    EXPECT_EQ(e().PararGeneracion, 1);
    EXPECT_EQ(e().PosicionGuardada, parada);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 0);
    const std::map<int, int> antes = traza.raices;

    PrepararReanudacion();
    hilo.Arrancar();
    hilo.Esperar();
    // Resumed below the stop: no session above it searched again outside the review passes.
    for (const auto& [sesion, veces] : traza.raices) {
        const int previas = antes.count(sesion) ? antes.at(sesion) : 0;
        EXPECT_TRUE(sesion <= parada || veces == previas) << sesion;
    }
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
    EXPECT_EQ(e().NumSinColocar, 0);
    EXPECT_EQ(Faltas(), std::vector<std::string>{});
}

// A skip asked while the worker is inside the failing search of a session
// that would stop the run stays a skip: the run goes on to its end.
TEST_F(PruebaModos, UnSaltoPedidoMientrasFallaLaColocacionSigueSiendoSalto) {
    const int s = CrearSesion(LineaImposible(), 2);
    c().TiempoParada = 30;
    traza.Armar([&](int enCurso) { return enCurso == s; });
    SembrarAzar(7);
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    HiloColoca hilo;
    hilo.Arrancar();
    ASSERT_EQ(traza.EsperarRetenida(), s);
    PedirSalto();
    traza.Soltar();
    hilo.Esperar();
    EXPECT_FALSE(m().Sesiones[s].colocada());
    EXPECT_TRUE(e().TextoAviso.Vacio());
    EXPECT_EQ(e().MomentoParada.load(), Reloj::duration::zero());
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
    EXPECT_EQ(e().NumSinColocar, 1);
}

// Terminating a worker inside the search unwinds it: the session in hand is
// the last one taken and the run does not reach its end.
TEST_F(PruebaModos, TerminarUnHiloEnMarchaDeshaceLaBusqueda) {
    const int arriba = m().UltimaSesion;
    traza.Armar([&](int s) { return s >= 0 && s < arriba - 2; });
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    HiloColoca hilo;
    hilo.Arrancar();
    const int retenida = traza.EsperarRetenida();
    ASSERT_GE(retenida, 0);
    hilo.PedirTerminar();
    traza.Soltar();
    hilo.Esperar();
    EXPECT_EQ(e().SesionEnCurso, retenida);
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 0);
    int sinColocar = 0;
    for (int x = 0; x < retenida; ++x) sinColocar += m().Sesiones[x].colocada() ? 0 : 1;
    EXPECT_EQ(sinColocar, retenida);
    // The next launch runs again, as "&Generar" starts it.
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    Reanudar();
    EXPECT_EQ(anfitrion.Contar(AnfitrionGuion::Pedido::Finalizar), 1);
}

}  // namespace
}  // namespace medranto

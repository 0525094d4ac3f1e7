// Hand edits at random on a solved real school (a secondary school of 52
// teachers, 1581 sessions, whole-class lessons as connections of the
// subgroups' lines): drags, cuts, pastes, swaps, permutations, fixing,
// marking, and the session panel's placing with new reassignments and its
// removal, the changes dialog answering at random, with undo and redo in
// between, from a fixed seed. After every step the occupancy grids agree
// with the session table, every ring is placed or listed as unplaced, the
// hour counts follow, and what a step applied is exactly what its dialog
// showed. Runs of only the steps recorded for undo come back to the start
// when undone and to their end when redone, reassignments included.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "app/abrir_horario.h"
#include "comun/coherencia_horario.h"
#include "app/salvar_horario.h"
#include "comun/datos_prueba.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/horario_prueba.h"
#include "editing/deshacer.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"
#include "editing/ordenes_panel.h"
#include "editing/ordenes_rejilla.h"
#include "editing/permutar.h"
#include "editing/seleccion_aula.h"
#include "generation/combinaciones.h"
#include "generation/eleccion_aula.h"
#include "generation/medidas_solucion.h"
#include "model/horas_recurso.h"
#include "model/utilidades.h"
#include "solution/almacen/disposicion_rejilla.h"
#include "solution/almacen/informes_sesiones.h"

namespace medranto {
namespace {

// The changes dialog answering "&Poner" or "&No poner" at random.
class DialogoAlAzar : public PuertoCambiosManual {
public:
    explicit DialogoAlAzar(std::mt19937& azar) : azar_(azar) {}
    int MuestraCambios(const TInformeCambios&) override {
        return std::bernoulli_distribution(0.7)(azar_) ? CambiosAceptados : CambiosRechazados;
    }

private:
    std::mt19937& azar_;
};

class EdicionAleatoria : public PruebaHorario {
protected:
    void SetUp() override {
        PruebaHorario::SetUp();
        const std::string ruta = Archivo("instituto.dat");
        ASSERT_TRUE(DescomprimirDatosPrueba("instituto_hu_resuelto.dat", ruta));
        ASSERT_EQ(AbrirHorario(*dm, ruta), 1);
        Puerto<PuertoCambiosManual>::Instalar(&dialogo);
        Puerto<PuertoSeleccionAula>::Instalar(&aulas);
        FichaSesion() = TFichaSesion{};
        M().Edicion = TMarcasEdicion{};
        VaciarListaPermutar();
        ASSERT_GT(M().NumProfes, 40);
        Comprobar("the file as opened");
    }
    void TearDown() override {
        Puerto<PuertoCambiosManual>::Instalar(nullptr);
        Puerto<PuertoSeleccionAula>::Instalar(nullptr);
        PruebaHorario::TearDown();
    }

    int Al(int n) { return std::uniform_int_distribution<int>(0, n - 1)(azar); }
    static TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }
    static DestinoEdicion Destino(int p) { return {TipoRecurso::Prof, p, VistaProfe}; }

    // A placed real session of a random teacher's timetable, -1 when the
    // teacher has none.
    int SesionColocada(int& prof) {
        prof = Al(M().NumProfes);
        std::vector<int> suyas;
        for (int c = 0; c < MediasUsadas(); ++c)
            if (const int s = M().Profes[static_cast<std::size_t>(prof)].rejilla.celda(0, c); SesionValida(s)) suyas.push_back(s);
        return suyas.empty() ? -1 : suyas[static_cast<std::size_t>(Al(static_cast<int>(suyas.size())))];
    }
    void CeldaAlAzar(int& dia, int& media) {
        dia = Al(M().nDias);
        media = 2 * Al(M().nHoras);
    }
    static int Dia(int hora) { return hora / MediasPorDia(); }
    static int Media(int hora) { return hora % MediasPorDia(); }

    // What every step leaves true.
    void Comprobar(const std::string& paso) {
        for (const std::string& f : FaltasDeOcupacion()) ADD_FAILURE() << paso << ": " << f;
        // Every unplaced ring is listed among the unplaced sessions.
        std::map<int, bool> listados;
        for (int s : SesionesDeInforme(Informe::NoColocadas)) listados[coherencia::IdAnillo(s)] = true;
        for (const auto& [anillo, hora] : PosicionesDeAnillos())
            if (hora < 0 && !listados[anillo]) ADD_FAILURE() << paso << ": unplaced ring " << anillo << " is not listed";
        // The placed hours counted for each teacher are the cells the table
        // gives it (two members of one ring at one cell count once).
        std::vector<std::set<int>> celdas(static_cast<std::size_t>(M().NumProfes));
        for (int s = 0; s <= UltimaSesionValida(); ++s)
            if (const TSesion& x = Ses(s); EsSesionReal(x) && x.colocada() && ProfEfectivo(x) < M().NumProfes)
                for (int c = x.hora; c < x.hora + x.duracion; ++c) celdas[static_cast<std::size_t>(ProfEfectivo(x))].insert(x.banda * NumMediasHoras + c);
        for (int p = 0; p < M().NumProfes; ++p) {
            HorasRecurso h;
            ASSERT_TRUE(ContarHorasRecurso(TipoRecurso::Prof, p, h));
            if (h.colocadas != static_cast<int>(celdas[static_cast<std::size_t>(p)].size()))
                ADD_FAILURE() << paso << ": teacher " << p << " counts " << h.colocadas << " placed half-slots, the table " << celdas[static_cast<std::size_t>(p)].size();
        }
    }

    // A step decided by the changes dialog: refused, nothing moved;
    // applied, the rings moved exactly as its moves said.
    void ComoMostro(const std::string& paso, const std::map<int, int>& antes, int respuesta) {
        if (respuesta == PuertoCambiosManual::CambiosRechazados || respuesta == SinOperacion || respuesta == 1) {
            if (PosicionesDeAnillos() != antes) ADD_FAILURE() << paso << ": refused, yet rings moved";
            return;
        }
        for (const std::string& f : FaltasFrenteALista(antes)) ADD_FAILURE() << paso << ": " << f;
    }

    // The steps recorded for undo.
    std::string Arrastrar() {
        int p = 0, dia = 0, media = 0;
        const int s = SesionColocada(p);
        if (s < 0) return "drag of nothing";
        CeldaAlAzar(dia, media);
        const auto antes = PosicionesDeAnillos();
        const int r = SoltarArrastre({p, Dia(Ses(s).hora), Media(Ses(s).hora), s}, dia, media, Ses(s).banda, Destino(p));
        ComoMostro("drag", antes, r);
        return "drag";
    }
    std::string Cortar() {
        int p = 0, dia = 0, media = 0;
        const int s = SesionColocada(p);
        if (s >= 0 && Al(4) > 0) dia = Dia(Ses(s).hora), media = Media(Ses(s).hora);
        else CeldaAlAzar(dia, media);
        CortarCelda(Destino(p), dia, media, 0);
        return "cut";
    }
    std::string Pegar() {
        int dia = 0, media = 0;
        CeldaAlAzar(dia, media);
        const int p = Al(M().NumProfes);
        const auto antes = PosicionesDeAnillos();
        ComoMostro("paste", antes, PegarCopiada(Destino(p), dia, media));
        return "paste";
    }
    // A teacher without lessons, added for one reassignment: the ring finds
    // its new cells free.
    int ProfesorLibre() {
        const int q = M().NumProfes;
        TRecurso& r = M().Profes[static_cast<std::size_t>(q)];
        r.id = q;
        r.ABREV.asignar(("LIBRE" + std::to_string(q)).c_str());
        r.CUAD.fill('.');
        ++M().NumProfes;
        return q;
    }

    // The panel's "Poner" with a new teacher for the shown session (or one
    // added for it).
    std::string PonerReasignada(bool profesorNuevo) {
        int p = 0, dia = 0, media = 0;
        const int s = SesionColocada(p);
        if (s < 0) return "panel place of nothing";
        const int q = profesorNuevo ? ProfesorLibre() : Al(M().NumProfes);
        if (q == p) return "panel place skipped";
        CeldaAlAzar(dia, media);
        ReasignacionTecleada r;
        r.prof = M().Profes[static_cast<std::size_t>(q)].ABREV.str();
        r.banda = Ses(s).banda;
        const auto antes = PosicionesDeAnillos();
        ComoMostro("panel place", antes, ReponerReasignada(s, r, dia, media, Destino(p)));
        return "panel place";
    }
    std::string QuitarPanel() {
        int p = 0;
        const int s = SesionColocada(p);
        if (s >= 0) QuitarSesionMostrada(s, VistaProfe);
        return "panel removal";
    }

    // The steps not recorded.
    std::string Intercambiar() {
        TDatosIntercambio d;
        const bool todos = Al(5) == 0;
        d.Dia1 = todos ? -1 : Al(M().nDias);
        d.Dia2 = todos ? -1 : Al(M().nDias);
        d.Hora1 = Al(M().nHoras);
        d.Hora2 = Al(M().nHoras);
        d.TextoProfI.asignar(todos ? "*" : M().Profes[static_cast<std::size_t>(Al(M().NumProfes))].ABREV.str());
        d.TextoGrupI.asignar("*");
        d.TextoAulaI.asignar("*");
        EvaluarSolucion();
        LimpiaCambios(1);
        const auto antes = PosicionesDeAnillos();
        ComoMostro("swap", antes, IntercambiarDiasHoras(d));
        return "swap";
    }
    std::string PermutarAlAzar() {
        VaciarListaPermutar();
        for (int k = 2 + Al(2); k > 0; --k) {
            int p = 0;
            if (const int s = SesionColocada(p); s >= 0) MarcarPermutar(s, InicioDeBloque(s, Ses(s).hora));
        }
        EvaluarSolucion();
        LimpiaCambios(1);
        const auto antes = PosicionesDeAnillos();
        ComoMostro("permute", antes, Permutar());
        return "permute";
    }
    std::string FijarOMarcar() {
        int p = 0;
        const int s = SesionColocada(p);
        if (s < 0) return "fix of nothing";
        (Al(2) ? FijarSesion : MarcarSesion)(TipoRecurso::Prof, p, Dia(Ses(s).hora), Media(Ses(s).hora), Ses(s).banda);
        return "fix or mark";
    }

    // The teacher, group and room reassigned and the band of every session.
    static std::vector<std::array<int32_t, 4>> Reasignaciones() {
        std::vector<std::array<int32_t, 4>> v;
        for (int s = 0; s <= UltimaSesionValida(); ++s)
            v.push_back({Ses(s).profReasig, Ses(s).grupoReasig, Ses(s).aulaReasig, Ses(s).banda});
        return v;
    }

    std::mt19937 azar{20261213};
    DialogoAlAzar dialogo{azar};
    SeleccionAulaGuion aulas;
};

// A few hundred steps of every kind, checked after each.
TEST_F(EdicionAleatoria, CadaPasoDejaElHorarioCoherente) {
    for (int paso = 0; paso < 300; ++paso) {
        std::string que;
        switch (Al(11)) {
            case 0: que = Arrastrar(); break;
            case 1: que = Cortar(); break;
            case 2: que = Pegar(); break;
            case 3: que = Intercambiar(); break;
            case 4: que = PermutarAlAzar(); break;
            case 5: que = FijarOMarcar(); break;
            case 6: que = PonerReasignada(false); break;
            case 7: que = QuitarPanel(); break;
            case 8: Deshacer(), que = "undo"; break;
            case 9: Rehacer(), que = "redo"; break;
            default: que = Arrastrar(); break;
        }
        Comprobar("step " + std::to_string(paso) + " (" + que + ")");
        if (HasFailure()) return;
    }
}

// Only steps recorded for undo: undoing them all gives the starting
// timetable back, redoing them all the final one.
TEST_F(EdicionAleatoria, DeshacerYRehacerTodoVuelveAlPrincipioYAlFinal) {
    const auto inicio = PosicionesDeAnillos();
    const auto reasignadasInicio = Reasignaciones();
    for (int paso = 0; paso < 150; ++paso) {
        std::string que;
        switch (Al(6)) {
            case 0: que = Arrastrar(); break;
            case 1: que = Cortar(); break;
            case 2: que = Pegar(); break;
            case 3: que = PonerReasignada(true); break;
            case 4: que = PonerReasignada(false); break;
            default: que = QuitarPanel(); break;
        }
        Comprobar("step " + std::to_string(paso) + " (" + que + ")");
        if (HasFailure()) return;
    }
    const auto final = PosicionesDeAnillos();
    const auto reasignadasFinal = Reasignaciones();
    ASSERT_NE(final, inicio);
    for (int n = 0; PuedeDeshacer(); ++n) {
        Deshacer();
        Comprobar("undo " + std::to_string(n));
        if (HasFailure()) return;
    }
    EXPECT_TRUE(PosicionesDeAnillos() == inicio);
    EXPECT_TRUE(Reasignaciones() == reasignadasInicio);
    for (int n = 0; PuedeRehacer(); ++n) {
        Rehacer();
        Comprobar("redo " + std::to_string(n));
        if (HasFailure()) return;
    }
    EXPECT_TRUE(PosicionesDeAnillos() == final);
    EXPECT_TRUE(Reasignaciones() == reasignadasFinal);
}

// Teacher P1's session at Monday 3 given teacher P5 in the session panel,
// placed again on its cell, where it pushes out P5's own lesson. Undo gives
// back the timetable as it was before: a file saved then holds the same
// rows as one saved before the move; redo gives back the one after it.
TEST_F(EdicionAleatoria, DeshacerUnaReasignacionQueDesplazoDevuelveElArchivo) {
    const int p1 = BuscarRecursoPorAbrev(TipoRecurso::Prof, "P1", -1), p5 = BuscarRecursoPorAbrev(TipoRecurso::Prof, "P5", -1);
    ASSERT_TRUE(RecursoEnUso(TipoRecurso::Prof, p1) && RecursoEnUso(TipoRecurso::Prof, p5));
    const int hora = 2 * 2;  // Monday, third period
    const int s = M().Profes[static_cast<std::size_t>(p1)].rejilla.celda(0, hora);
    const int suya = M().Profes[static_cast<std::size_t>(p5)].rejilla.celda(0, hora);
    ASSERT_TRUE(SesionValida(s) && SesionValida(suya));
    const auto guardar = [this](const std::string& nombre) {
        const std::string ruta = Archivo(nombre);
        EXPECT_EQ(SalvarHorario(*dm, ruta), 1);
        return FilasDelArchivo(ruta);
    };
    const auto antes = guardar("antes.dat");
    VaciarRegistroDeshacer();
    struct Aceptar : PuertoCambiosManual {
        int MuestraCambios(const TInformeCambios&) override { return CambiosAceptados; }
    } aceptar;
    Puerto<PuertoCambiosManual>::Instalacion conDialogo(aceptar);
    ReasignacionTecleada r;
    r.prof = "P5";
    r.banda = Ses(s).banda;
    ASSERT_EQ(ReponerReasignada(s, r, 0, hora, Destino(p1)), CambiosAceptados);
    ASSERT_EQ(ProfEfectivo(Ses(s)), p5);
    ASSERT_FALSE(Ses(suya).colocada());
    const auto despues = guardar("despues.dat");

    Deshacer();
    Comprobar("undo");
    EXPECT_EQ(ProfEfectivo(Ses(s)), p1);
    EXPECT_EQ(Ses(suya).hora, hora);
    EXPECT_TRUE(guardar("deshecho.dat") == antes);
    Rehacer();
    Comprobar("redo");
    EXPECT_TRUE(guardar("rehecho.dat") == despues);
}

// A lesson whose room is chosen among candidates, fixed, dragged to a cell
// of its teacher where that room is taken and another is free; then marked
// and cut; then fixed and removed from the session panel. Each move undone
// gives back the file exactly as saved before it, and redone the file saved
// after it. Undo used to put the ring back without its fixed or marked flag
// and with the room chosen at its new cell (none after a cut): where that
// room was taken at the old cell the lesson stayed unplaced.
TEST_F(EdicionAleatoria, DeshacerDevuelveLasMarcasYElAulaElegida) {
    const auto libre = [](TipoRecurso tipo, int r, int h) {
        const TRejilla& rejilla = M().recursos(tipo)[static_cast<std::size_t>(r)].rejilla;
        return rejilla.celda(0, h) == CeldaLibre && rejilla.celda(0, h + 1) == CeldaLibre;
    };
    int s = -1, destino = -1;
    for (int x = 0; x <= UltimaSesionValida() && s < 0; ++x) {
        const TSesion& q = Ses(x);
        if (!EsSesionReal(q) || !q.colocada() || q.aula != IdIndeterminado || q.siguiente != x || q.numPartes != 1 ||
            !RecursoEnUso(TipoRecurso::Prof, q.prof) || !RecursoEnUso(TipoRecurso::Aula, q.aulaElegida))
            continue;
        TListaAulas candidatas;
        for (int h = 0; h < MediasUsadas() && s < 0; h += 2)
            if (h != q.hora && libre(TipoRecurso::Prof, q.prof, h) && libre(TipoRecurso::Grup, q.grupo, h) &&
                !libre(TipoRecurso::Aula, q.aulaElegida, h) && AulasCandidatas(x, h, 2, candidatas, 2) > 0)
                s = x, destino = h;
    }
    ASSERT_GE(s, 0);
    const int p = Ses(s).prof, dia = Dia(Ses(s).hora), media = Media(Ses(s).hora), aula = Ses(s).aulaElegida;
    const auto guardar = [this](const std::string& nombre) {
        const std::string ruta = Archivo(nombre);
        EXPECT_EQ(SalvarHorario(*dm, ruta), 1);
        return FilasDelArchivo(ruta);
    };
    struct Aceptar : PuertoCambiosManual {
        int MuestraCambios(const TInformeCambios&) override { return CambiosAceptados; }
    } aceptar;
    Puerto<PuertoCambiosManual>::Instalacion conDialogo(aceptar);
    using Orden = void (*)(TipoRecurso, int, int, int, int);
    const struct {
        const char* nombre;
        Orden marcar;
        std::function<void()> mover;
    } casos[] = {
        {"drag", FijarSesion, [&] { SoltarArrastre({p, dia, media, s}, Dia(destino), Media(destino), 0, Destino(p)); }},
        {"cut", MarcarSesion, [&] { CortarCelda(Destino(p), dia, media, 0); }},
        {"panel removal", FijarSesion, [&] { QuitarSesionMostrada(s, VistaProfe); }},
    };
    for (const auto& c : casos) {
        VaciarRegistroDeshacer();
        c.marcar(TipoRecurso::Prof, p, dia, media, 0);
        ASSERT_NE(Ses(s).flags, 0) << c.nombre;
        const auto antes = guardar("antes.dat");
        c.mover();
        ASSERT_NE(Ses(s).hora, dia * MediasPorDia() + media) << c.nombre;
        const auto despues = guardar("despues.dat");
        Deshacer();
        Comprobar(std::string(c.nombre) + " undone");
        EXPECT_EQ(Ses(s).hora, dia * MediasPorDia() + media) << c.nombre;
        EXPECT_EQ(Ses(s).aulaElegida, aula) << c.nombre;
        EXPECT_TRUE(guardar("deshecho.dat") == antes) << c.nombre;
        Rehacer();
        Comprobar(std::string(c.nombre) + " redone");
        EXPECT_TRUE(guardar("rehecho.dat") == despues) << c.nombre;
        Deshacer();
    }
}

}  // namespace
}  // namespace medranto

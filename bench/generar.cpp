// Generation runner: builds a school in code ("escuela": 5 x 6, 6 groups;
// "grande": 5 x 7, 36 groups, about 1200 sessions) or opens a timetable
// file and prepares its session table as the program does for the mode
// (from nothing for "PonerTodas", around the file's solution for any
// other), then runs the mode on the worker
// thread with a fixed seed and prints the sessions placed and unplaced
// (one description line for each one left unplaced), the nine statistics,
// the fingerprint of the timetable and the time of each part of the run:
// open, prepare, generate, save.
//
//   generar [escuela|grande|FILE] [MODE] [SEED] [TYPE] [OUTPUT]
//
// TYPE is the generation type 1..4 as the conditions dialog applies it
// (default 2, the quick test without conditions). With OUTPUT the result
// is saved there as a timetable file.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/regeneracion_horario.h"
#include "app/salvar_horario.h"
#include "comun/centro_prueba.h"
#include "comun/horas_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/tablas_entrada_prueba.h"
#include "generation/busqueda.h"
#include "generation/colocar_sesion.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "generation/medidas_solucion.h"
#include "generation/puertos_motor.h"
#include "generation/regenerar.h"
#include "model/apila.h"
#include "model/avisos_generacion.h"
#include "model/destino_errores.h"
#include "model/errores_entrada.h"
#include "model/guarda.h"
#include "model/asignaclav.h"
#include "model/horas_banda.h"
#include "model/numerar.h"
#include "model/utilidades.h"

using namespace medranto;

namespace {

// The checks before the session table is built, for a program without the
// data frame: the subject lines numbered in model order.
class ValidacionSinTablas : public PuertoValidacion {
public:
    bool RenumerarAsig(std::vector<int32_t>& filas) override {
        filas.resize(static_cast<std::size_t>(std::max(M().NumAsig, 0)));
        for (std::size_t i = 0; i < filas.size(); ++i) filas[i] = static_cast<int32_t>(i + 1);
        return true;
    }
};

DestinoErroresMemoria errores;

// The message and the error rows the preparation wrote.
bool Fallo(const char* texto) {
    std::fprintf(stderr, "%s\n", texto);
    for (const auto& f : errores.filas) std::fprintf(stderr, "  %s %d: %s\n", f.tabla.c_str(), f.linea, f.texto.c_str());
    return false;
}

// The data module on fresh working databases of a program folder of this
// run alone: runs side by side, and the program itself, never share them.
TDataMod* Modulo() {
    static CarpetaProgramaPrivada carpeta;
    static std::unique_ptr<TDataMod> dm;
    if (carpeta.ruta().empty()) return nullptr;
    if (!dm) {
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        if (!RenovarBasesTrabajo(*dm)) return nullptr;
    }
    return dm.get();
}

// Seconds since `desde`, and `desde` moved to now.
double Parcial(Reloj::time_point& desde) {
    const Reloj::time_point ahora = Reloj::now();
    const double s = std::chrono::duration<double>(ahora - desde).count();
    desde = ahora;
    return s;
}

struct Tiempos {
    double abrir = 0, preparar = 0, generar = 0, salvar = 0;
};
Tiempos tiempos;

// Numbers the lines and builds the session table. A run from the menu asks
// whether to make the checks, and the default answer makes them: they give
// the load terms of the lines' priority, so the order, and the search, are
// the program's. Warnings stop a run from the menu; the user may go on
// without the checks, and so does the runner, saying so.
bool PrepararSesiones() {
    M().PreguntarComprobaciones = 1;
    if (Numerar() && Apila()) return true;
    if (!SoloAvisos) return false;
    std::fprintf(stderr, "las comprobaciones dieron avisos: se sigue sin ellas\n");
    errores.filas.clear();
    M().PreguntarComprobaciones = 0;
    return Numerar() && Apila();
}

// "PonerTodas" from the menu: the solution cleared, the keys assigned and
// the session table built anew.
bool PrepararDesdeNada() {
    BorrarSolucion(1);
    ClavesPendientes = 1;
    if (!AsignaClav()) return Fallo("claves con errores");
    return PrepararSesiones() || Fallo("no se pudo preparar la tabla de sesiones");
}

// Any other mode from the menu works on the solution in memory: the session
// table is rebuilt from the data keeping every session where it was, without
// automatic reorganisation.
bool RegenerarGuardada() {
    if (!M().HaySolucion || M().NumAsig <= 0) return Fallo("el archivo no tiene solucion");
    static RegeneracionHorario regeneracion;
    Puerto<PuertoRegeneracion>::Instalar(&regeneracion);
    const ConservarValor automatica(ReorganizacionAutomatica, uint8_t{0});
    return Regenerar() == 1 || Fallo("no se pudo regenerar la solucion");
}

// Opens a timetable file and builds its session table as a run of `modo`
// from the menu does.
bool CargarArchivo(const std::string& ruta, Modo modo) {
    Reloj::time_point desde = Reloj::now();
    TDataMod* dm = Modulo();
    if (!dm) return Fallo("no se pudo preparar la base de trabajo");
    if (!AbrirHorario(*dm, ruta)) return Fallo("no se pudo abrir el archivo");
    tiempos.abrir = Parcial(desde);
    Puerto<DestinoErrores>::Instalar(&errores);
    static ValidacionSinTablas validacion;
    Puerto<PuertoValidacion>::Instalar(&validacion);
    if (!(modo == Modo::PonerTodas ? PrepararDesdeNada() : RegenerarGuardada())) return false;
    tiempos.preparar = Parcial(desde);
    return true;
}

bool Preparar(const std::string& problema, Modo modo) {
    if (!CrearModelo()) return false;  // empty, with the solution cleared
    if (problema == "escuela") ConstruirCentro(CentroEscolar());
    else if (problema == "grande") ConstruirCentro(CentroGrande());
    else return CargarArchivo(problema, modo);
    return true;
}

// Saves the result; a school built in code first gets its input tables.
bool Salvar(const std::string& problema, const std::string& salida) {
    TDataMod* dm = Modulo();
    if (!dm) return false;
    if (problema == "escuela" || problema == "grande") {
        BandasPorDefecto();
        HorasDeClaseValidas();
        RotulosPorDefecto();
        EscribirTablasEntrada(*dm);
    }
    Horario().ArchivoActual = salida;
    return SalvarHorario(*dm, salida) == 1;
}

int Colocadas() {
    int n = 0;
    for (int i = 0; i <= M().UltimaSesion; ++i) {
        const TSesion& s = M().Sesiones[i];
        n += s.asignatura >= 0 && s.asignatura < MaxAsig && s.colocada() && s.parte <= 0 ? 1 : 0;
    }
    return n;
}

// The mode on the worker thread, resumed whenever a time limit stops it.
// The worker's end wakes the wait at once; the time limits are checked
// every 5 ms while it runs.
void Generar() {
    TEjecucionGeneracion& e = Ejecucion();
    Reloj::time_point desde = Reloj::now();
    e.InicioGeneracion = desde;
    e.InicioSesion = desde;
    std::mutex m;
    std::condition_variable fin;
    HiloColoca hilo;  // destroyed first: its notice uses `m` and `fin`
    hilo.AlTerminar([&] {
        const std::lock_guard<std::mutex> g(m);
        fin.notify_one();
    });
    hilo.Arrancar();
    std::unique_lock<std::mutex> espera(m);
    while (!fin.wait_for(espera, std::chrono::milliseconds(5), [&] { return hilo.Terminado(); })) {
        if (!VigilarTiempos(Reloj::now())) continue;
        espera.unlock();  // the ending worker takes `m` for its notice
        hilo.Esperar();
        PrepararReanudacion();
        hilo.Arrancar();
        espera.lock();
    }
    espera.unlock();
    hilo.Esperar();
    hilo.AlTerminar(nullptr);
    tiempos.generar = Parcial(desde);
}

}  // namespace

namespace {

// MEDRANTO_PRESUPUESTO="INICIAL[,FACTOR]" sets the search's allowance per
// root candidate and its growth, to compare settings on the real schools.
void AjustarPresupuesto() {
    const char* texto = std::getenv("MEDRANTO_PRESUPUESTO");
    if (!texto || !*texto) return;
    char* resto = nullptr;
    AjustePresupuesto.inicial = std::strtoll(texto, &resto, 10);
    if (resto && *resto == ',') AjustePresupuesto.factor = std::strtoll(resto + 1, nullptr, 10);
    std::fprintf(stderr, "presupuesto %lld, factor %lld\n", static_cast<long long>(AjustePresupuesto.inicial),
                 static_cast<long long>(AjustePresupuesto.factor));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string problema = argc > 1 ? argv[1] : "escuela";
    const Modo modo = ModoDeTexto(argc > 2 ? argv[2] : "PonerTodas");
    const uint32_t semilla = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
    if (modo == Modo::Ninguno || !Preparar(problema, modo)) {
        std::fprintf(stderr, "uso: generar [escuela|grande|ARCHIVO] [MODO] [SEMILLA] [TIPO] [SALIDA]\n");
        return 1;
    }
    TValoresCondiciones valores = ValoresActuales();
    valores.tipo = argc > 4 ? std::atoi(argv[4]) : GenRapidaSinCond;
    CondicionesGeneracion().TipoGeneracion = PrepararTipoMostrado(valores.tipo);
    AplicarValores(valores);
    AjustarPresupuesto();
    SembrarAzar(semilla);
    PrepararLanzamiento(modo);
    PrepararDialogo();
    TrazaContadora traza;
    Puerto<TrazaBusqueda>::Instalar(&traza);
    Generar();
    ContarNoColocadas();
    Estadisticas est;
    MedirSolucion(est);
    std::printf("problema %s, modo %s, semilla %u, tipo %d, combinaciones %d\n", problema.c_str(), TextoModo(modo),
                semilla, static_cast<int>(CondicionesGeneracion().TipoGeneracion),
                static_cast<int>(CondicionesGeneracion().UsarCombinaciones));
    std::printf("sesiones colocadas %d, sin colocar %d\n", Colocadas(), static_cast<int>(Ejecucion().NumSinColocar));
    std::fputs(ListaSinColocar().c_str(), stdout);
    const char* nombres[] = {"huecos", "no deseadas", "prohibidas", "condiciones", "bajo minimo",
                             "ponderacion", "alternancia", "valoracion", "reserva"};
    for (int k = 0; k < NumEstadisticas; ++k) std::printf("  %-12s %g\n", nombres[k], static_cast<double>(est[k]));
    std::printf("busquedas %lld, evaluaciones %lld\n", static_cast<long long>(traza.busquedas),
                static_cast<long long>(traza.evaluaciones));
    std::printf("huella %016llx\n", static_cast<unsigned long long>(HuellaSolucion()));
    Puerto<TrazaBusqueda>::Instalar(nullptr);
    if (argc > 5) {
        Reloj::time_point desde = Reloj::now();
        if (!Salvar(problema, argv[5])) {
            std::fprintf(stderr, "no se pudo salvar %s\n", argv[5]);
            return 1;
        }
        tiempos.salvar = Parcial(desde);
    }
    std::printf("tiempo abrir %.3f s, preparar %.3f s, generar %.3f s, salvar %.3f s\n", tiempos.abrir,
                tiempos.preparar, tiempos.generar, tiempos.salvar);
    std::printf("tiempo %.3f s\n", tiempos.generar);
    return 0;
}

/*
 * Finds, starts, watches and ends the outside programs, and handles the flag through which a
 * converter reports that it has finished. A start resolves the name to a path, spawns the program
 * and keeps its pid; later checks and waits go through one reaping helper, whose result is
 * remembered so that a reaped pid is neither waited for nor signalled again. A converter run needs
 * the flag set to 0 before the program starts, because the waiting loop takes any non-zero value
 * as the end, even one left by an earlier run.
 */
#include "exchange/convertidores.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/carpeta_programa.h"
#include "model/archivo_ini.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

extern char** environ;

namespace medranto {

namespace fs = std::filesystem;

namespace {

constexpr const char* SeccionTransformadores = "Transformadores";
constexpr const char* ClaveTransformado = "Transformado";

bool Ejecutable(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::string SinExe(const std::string& nombre) {
    // The ending is cut only when something stands before it: "SQLiteDBase.exe" gives
    // "SQLiteDBase", while ".exe" alone (4 characters) and "X.Exe" stay whole.
    const std::size_t n = nombre.size();
    if (n > 4 && (nombre.compare(n - 4, 4, ".exe") == 0 || nombre.compare(n - 4, 4, ".EXE") == 0))
        return nombre.substr(0, n - 4);
    return nombre;
}

// Reaps the child; true when it has ended.
bool Recoger(pid_t pid, bool bloquear) {
    int estado = 0;
    for (;;) {
        // With WNOHANG a result of 0 means that the child still runs; a blocking wait interrupted
        // by a signal (EINTR) goes round again.
        const pid_t r = ::waitpid(pid, &estado, bloquear ? 0 : WNOHANG);
        if (r == pid) return true;
        if (r == 0) return false;
        if (errno != EINTR) return true;  // not our child any more
    }
}

}  // namespace

std::string BuscarProgramaExterno(const std::string& nombre) {
    const std::string base = SinExe(nombre);
    // Only a plain file name is looked up: a slash in it ends the search at once.
    if (base.empty() || base.find('/') != std::string::npos) return {};
    const fs::path enPrograma = fs::path(CarpetaProgramaUsuario()) / base;
    if (Ejecutable(enPrograma)) return enPrograma.string();
    const char* ruta = std::getenv("PATH");
    std::string camino = ruta ? ruta : "";
    std::size_t desde = 0;
    // The last folder has no colon after it, so its end is the end of the text, and the step past
    // it ends the loop: "/a:/b" (5 characters) is cut at 0 and 3, then `desde` is 6. Empty entries
    // are skipped.
    while (desde <= camino.size()) {
        std::size_t hasta = camino.find(':', desde);
        if (hasta == std::string::npos) hasta = camino.size();
        const std::string carpeta = camino.substr(desde, hasta - desde);
        if (!carpeta.empty() && Ejecutable(fs::path(carpeta) / base)) return (fs::path(carpeta) / base).string();
        desde = hasta + 1;
    }
    return {};
}

std::string TextoManejador(const void* ventana) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%p", ventana);
    return texto;
}

bool ProcesoExterno::Iniciar(const std::string& nombre, const std::vector<std::string>& argumentos,
                             const std::string& carpeta) {
    if (pid_ > 0 && !terminado_) Recoger(pid_, false);  // released: it runs on by itself
    pid_ = -1;
    terminado_ = false;
    const std::string ruta = BuscarProgramaExterno(nombre);
    if (ruta.empty()) return false;
    // The argument pointers lead into these strings, so the vector must be complete before they
    // are taken and must live until the spawn returns. The first entry is the program's own path.
    std::vector<std::string> textos{ruta};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    for (std::string& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    ::posix_spawn_file_actions_init(&acciones);
    // The folder changes in the child only; this process keeps its current folder, on which the
    // path of the flag's file depends.
    if (!carpeta.empty()) ::posix_spawn_file_actions_addchdir_np(&acciones, carpeta.c_str());
    pid_t pid = -1;
    const int r = ::posix_spawn(&pid, ruta.c_str(), &acciones, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&acciones);
    if (r != 0) return false;
    pid_ = pid;
    return true;
}

bool ProcesoExterno::EnMarcha() {
    if (pid_ <= 0 || terminado_) return false;
    // This check also reaps the child once it has ended; from then on the system may give the pid
    // to another process, so `terminado_` must keep it from being used.
    terminado_ = Recoger(pid_, false);
    return !terminado_;
}

void ProcesoExterno::Esperar() {
    if (pid_ > 0 && !terminado_) terminado_ = Recoger(pid_, true);
}

void ProcesoExterno::Terminar() {
    if (pid_ > 0 && !terminado_) {
        ::kill(pid_, SIGTERM);
        // SIGTERM gets two seconds, looked at every 10 ms; then SIGKILL, which a program cannot
        // catch or ignore, makes the blocking wait after it end.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!Recoger(pid_, false)) {
            if (std::chrono::steady_clock::now() > limite) {
                ::kill(pid_, SIGKILL);
                Recoger(pid_, true);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    pid_ = -1;
    terminado_ = false;
}

void AvisarProgramaAusente(const std::string& nombre) {
    const std::string texto = FormatoTraducido(
        "SFaltaProgramaExterno", "No se encuentra el programa externo %s (en la carpeta del programa ni en el PATH).",
        SinExe(nombre).c_str());
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

bool EjecutarSQLiteDBase(ModoSQLiteDBase modo, const std::string& rutaBase, const void* ventana) {
    ProcesoExterno proceso;
    if (!proceso.Iniciar(ProgramaSQLiteDBase,
                         {std::to_string(static_cast<int>(modo)), rutaBase, "importar", TextoManejador(ventana)}))
        return false;
    // The destructor terminates a process that still runs, so the tool must be waited for before
    // `proceso` goes out of scope. Its exit status is not looked at.
    proceso.Esperar();
    return true;
}

std::string RutaIniTransformadores() {
    std::error_code ec;
    // The path is worked out anew on each call, so the current folder must not change between
    // writing the flag and reading it.
    return (fs::current_path(ec) / "medranto.ini").string();
}

void EscribirTransformado(int valor) {
    ArchivoIni(RutaIniTransformadores()).Escribir(SeccionTransformadores, ClaveTransformado, std::to_string(valor));
}

int LeerTransformado() {
    const ArchivoIni ini(RutaIniTransformadores());
    const std::string texto = ini.Leer(SeccionTransformadores, ClaveTransformado, "0");
    char* fin = nullptr;
    const long v = std::strtol(texto.c_str(), &fin, 10);
    // A text without a number, or a value beyond 2147483647 either way, counts as 0, that is, not
    // finished yet.
    if (fin == texto.c_str() || v < -2147483647L || v > 2147483647L) return 0;
    return static_cast<int>(v);
}

FinEspera EsperarTransformador(ProcesoExterno& proceso, const std::function<void()>& procesarEventos,
                               const bool& parar) {
    FinEspera fin = FinEspera::Parado;
    for (;;) {
        procesarEventos();
        if (parar) break;
        // The process must be looked at before the flag is read: a converter that sets the flag
        // and exits between the two steps is still found as Terminado, while the opposite order
        // could report SinTerminar for it.
        const bool seguia = !proceso.Iniciado() || proceso.EnMarcha();
        if (LeerTransformado() != 0) {
            fin = FinEspera::Terminado;
            break;
        }
        if (!seguia) {
            fin = FinEspera::SinTerminar;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    proceso.Terminar();
    return fin;
}

}  // namespace medranto

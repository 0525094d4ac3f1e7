// The outside programs of the exchange with school-management programs: the
// converters ("TransQuilda" and a target's name), the sibling program of the
// school's old management system and the database tool "SQLiteDBase". A
// program named "X.exe" is "X" in the program folder, else on the PATH. The
// converters report that they have finished through the key "Transformado"
// of section "Transformadores" of "medranto.ini" in the current folder.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace medranto {

inline constexpr const char* ProgramaSQLiteDBase = "SQLiteDBase.exe";
// Modes of the database tool: after the management layout is written, before
// an import, after the own layout is written.
enum class ModoSQLiteDBase { TrasGestion = 1, AntesDeImportar = 2, TrasPropia = 3 };

// Path of the outside program "X.exe" (or "X"), empty when it is nowhere.
std::string BuscarProgramaExterno(const std::string& nombre);

// A window handle as the outside programs receive it (C format "%p").
std::string TextoManejador(const void* ventana);

// One running outside program. Ending the object terminates it.
class ProcesoExterno {
public:
    ProcesoExterno() = default;
    ~ProcesoExterno() { Terminar(); }
    ProcesoExterno(const ProcesoExterno&) = delete;
    ProcesoExterno& operator=(const ProcesoExterno&) = delete;

    // Starts the program with the arguments in `carpeta` (empty: the current
    // folder). A process started before is released, not terminated. False,
    // holding none, when the program is missing or cannot be started.
    [[nodiscard]] bool Iniciar(const std::string& nombre, const std::vector<std::string>& argumentos,
                               const std::string& carpeta = {});
    bool Iniciado() const { return pid_ > 0; }
    // True while the process started last is still running.
    bool EnMarcha();
    // Waits until the process has ended.
    void Esperar();
    // Terminates the process (when it still runs) and forgets it.
    void Terminar();

private:
    pid_t pid_ = -1;
    bool terminado_ = false;  // reaped already
};

// Shows "the outside program X cannot be found" in a message box.
void AvisarProgramaAusente(const std::string& nombre);

// Runs "SQLiteDBase" on a database file (arguments: the mode, the path, the
// word "importar" and the calling window's handle) in the current folder and
// waits until it has ended. False when the tool is missing or cannot start.
[[nodiscard]] bool EjecutarSQLiteDBase(ModoSQLiteDBase modo, const std::string& rutaBase, const void* ventana);

// The completion flag of the converters.
std::string RutaIniTransformadores();
void EscribirTransformado(int valor);
int LeerTransformado();  // 0 when the file or the key is missing

enum class FinEspera { Terminado, Parado, SinTerminar };

// Waits for a converter: `procesarEventos` runs on every pass (it keeps the
// windows live and may set `parar`); the wait ends when `parar` is set
// (Parado), when the flag turns non-zero (Terminado), or when the process
// has ended without setting it (SinTerminar). A wait without a process ends
// only by the flag or by `parar`. The process is terminated at the end.
FinEspera EsperarTransformador(ProcesoExterno& proceso, const std::function<void()>& procesarEventos,
                               const bool& parar);

}  // namespace medranto

// Saved states (numbered full copies of the timetable beside it, extension
// ".Q01" to ".Q99") and the automatic backup's clock and file.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace medranto {

class TDataMod;

constexpr int MaxEstados = 99;

struct EstadoGuardado {
    int numero;
    std::string ruta;
    std::time_t fecha;
};

// The file of state n of the timetable at `archivo` (UTF-8 paths).
std::string RutaEstado(const std::string& archivo, int n);
// The states beside the timetable: the files of its name and an extension
// ".Qnn", both in any case; one per number, in the order of the numbers.
// Where several files carry one number (names that differ only in case),
// the one listed is the file named as `RutaEstado` writes it, or else the
// first of them in byte order ("AJENO.Q05" before "ajeno.q05"); the others
// are listed once it is deleted.
std::vector<EstadoGuardado> EstadosGuardados(const std::string& archivo);
// The file listed for state n, "" when none is.
std::string ArchivoEstado(const std::string& archivo, int n);
// The lowest unused number from 1 to 99, 0 when all are used, or -1 when
// the folder cannot be listed (which numbers are used is then unknown).
int SiguienteEstado(const std::string& archivo);
// Deletes the file listed for state n, or every state file (each one of
// every number) with n = -1.
void BorrarEstados(const std::string& archivo, int n);
// The line listed for a state: "03   2024-05-06  17:42:10".
std::string LineaEstado(const EstadoGuardado& e);

// Writes the next state of the current timetable; 1 when written, 0 when the
// limit was reached or the folder could not be listed (each with its
// message) or the save failed.
int SalvarEstadoActual(TDataMod& dm);

// The backup clock: at most one check a second, a backup when a timetable
// is loaded and more than the interval has passed since the last one.
class RelojAutoSalvar {
public:
    explicit RelojAutoSalvar(int64_t ahora) : comprobado_(ahora), respaldado_(ahora) {}
    // True when a backup is due now (the clock then restarts).
    bool Debido(int64_t ahora, bool horarioCargado, double intervaloMinutos);

private:
    int64_t comprobado_;
    int64_t respaldado_;
};

// The backup file: the current folder, the backup name and ".DAT".
std::string RutaRespaldo();

}  // namespace medranto

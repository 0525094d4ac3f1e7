// The report tables over the current solution, in the work database: the
// eight lists of sessions that share a property (unplaced, placed, fixed,
// marked, reassigned, and placed against a prohibition, a preference or the
// day alternation of their subject), and the three tables computed from the
// occupancy grids (free periods of teachers and of rooms, teachers'
// information). Each fill empties its table and writes it again, numbered
// in `NUM`, which is the table's order after the fill.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "model/modelo.h"
#include "platform/db/tabla.h"

namespace medranto {

class TDataMod;

enum class Informe {
    NoColocadas, Colocadas, Fijas, Marcadas, Reasignadas, NoProhib, NoPrefer, NoAlter,  // lists of sessions
    InfoProf, ProfDisp, AulasDisp,
    Ninguno
};
constexpr int NumInformesSesiones = 8;
constexpr int NumInformes = 11;

// The key of a report ("sincolocar", "colocadas", "fijas", "marcadas",
// "libres", "noprohib", "nopref", "noalter", "infoprof", "profdisp",
// "aulasdisp"); Ninguno for any other text.
const char* ClaveInforme(Informe i);
Informe InformeDeClave(std::string_view clave);
bool EsListaSesiones(Informe i);

// The data module's table component of a report (none for Ninguno).
Tabla* TablaInforme(TDataMod& dm, Informe i);

// Set while any report table is being filled: the reports' row-change
// handlers do nothing meanwhile.
extern bool RellenandoInforme;

// Whether session s gets a row in list `i` (deleted sessions and later
// parts of a listed block aside).
bool EntraEnInforme(Informe i, int s);
// The sessions of list `i`, in increasing index: deleted sessions never, a
// later part of a block only when no session of its line is the block's
// first part.
std::vector<int> SesionesDeInforme(Informe i);

// Texts of a row: the duration in hours ("3.0", empty for none) and the day
// and period of a slot ("Martes (3.5)", "......." when unplaced).
std::string DuracionInforme(const TSesion& s);
std::string DiaHoraInforme(int32_t hora);

// One row of a report table: field names with their values.
using FilaInforme = std::vector<std::pair<std::string, Valor>>;

// The rows written into one report table by one fill. The insert of each
// set of field names is prepared once and run again for every row that
// has the same fields: preparing it anew for each of the five thousand rows
// of a large school's placed sessions took most of the fill.
class FilasInforme {
public:
    FilasInforme(BaseDatos& bd, std::string tabla) : bd_(bd), tabla_(std::move(tabla)) {}
    void Insertar(const FilaInforme& fila);

private:
    BaseDatos& bd_;
    std::string tabla_;
    std::map<std::string, Sentencia> inserciones_;
};

// Empties a report table with its controls disabled and RellenandoInforme
// set, lets `escribir` insert the rows into the closed table in one
// transaction, and leaves it open in NUM order. Returns escribir's count.
int RellenarTablaInforme(TDataMod& dm, Tabla& t, const std::function<int(FilasInforme&)>& escribir);

// Appends the row of session s numbered n + 1 to a list table (open or closed).
void AnadirFilaInforme(FilasInforme& filas, int s, int n);

// Empties list `i` and writes its rows; the table is left open in NUM order.
// Returns the number of rows.
int RellenarInformeSesiones(TDataMod& dm, Informe i);

}  // namespace medranto

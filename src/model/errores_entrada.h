// Input checks: every fault of the input tables becomes a row of the error
// table (TABLA, LINEA, ITEM, TEXTO) through the error sink. One check per
// table: subject names, concert types, subject lines, the teachers' subject
// plan, groups, teachers, rooms and the bell schedules. Each writes a
// header row first and then one row per fault; none stops part-way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <span>
#include <vector>

#include "model/modelo.h"
#include "model/puerto.h"

namespace medranto {

// Set by every fault row with a line number (and by each band fault).
extern int ErroresEncontrados;
// Set by every row of table "ASIG" other than its header.
extern int ErroresEnAsig;
// Set while the faults listed are only the warnings of the checks before a
// run: the run may be asked again, the question of the checks answered No.
// Cleared with the list and by every fault row written after them.
extern int SoloAvisos;

// Row number (1-based position in the table's index order) of each record,
// 0 for none; rebuilt by each check before it reports.
extern std::array<int32_t, MaxNomAsig> FilaNomAsig;
extern std::array<int32_t, MaxGrupos> FilaGrup;
extern std::array<int32_t, MaxProfes> FilaProf;
extern std::array<int32_t, MaxAulas> FilaAula;
extern std::array<int32_t, MaxAsigProf> FilaAsigProf;

enum class TablaEntrada { NomAsg, Asig, AsigProf, Prof, Grup, Aula };

// What the checks need of the data module and the data-entry frame. The
// base class stands for a program without them: the checks run, the tables
// are taken in model order and no frame is touched.
class PuertoComprobaciones {
public:
    virtual ~PuertoComprobaciones() = default;
    // The checks run only while this holds (false while the frames close).
    virtual bool Activas() { return true; }
    // A check starts walking the tables (true) or ends (false).
    virtual void Comprobando(bool /*activo*/) {}
    // The ID of every row of the input table in its index order, as the
    // data frame lists it; none when the table is not open.
    virtual std::optional<std::vector<int32_t>> IdsEnOrden(TablaEntrada /*tabla*/) { return std::nullopt; }
    // After the subject lines were checked: with faults the frame drops its
    // filter and shows the subject-line tab, else it offers the filter.
    virtual void FiltroTrasComprobarAsig(bool /*hayErrores*/) {}
    // The plan tab of the data frame is shown when hidden.
    virtual void MostrarPestanaPlan() {}
};

// Appends a row and raises the flags. A row with a line number also keeps
// the record it names (see RegistroDeFalta).
void AnotarError(const char* texto, const char* tabla, int linea, int item);

// The record (index in its model array, which is the ID of its table row)
// of the fault rows of table `tabla` ("NOMASG", "ASIG", "ASIGPROF",
// "PROFES", "GRUPOS", "AULAS", "CONCIERTO") on line `linea`, as numbered
// when the row was written; -1 when none was kept. A row's line is its
// position in the order the check walked the table, which later sorts do
// not keep: the record is what a jump to the fault must look for.
int32_t RegistroDeFalta(const std::string& tabla, int linea);
// Keeps `registro` as the record of the fault rows of `tabla` on `linea`,
// for rows written without AnotarError (the warnings before a run) or by a
// check that numbers its lines in its own way (the lines of one department,
// numbered within it).
void RecordarRegistroDeFalta(const std::string& tabla, int linea, int32_t registro);
// Forgets the records kept (the list of faults was emptied).
void OlvidarFaltas();
// The message of `clave` translated, its "%d" placeholders filled with the
// values in order (unused values are ignored), written as a row.
void AnotarMensaje(const char* tabla, int linea, int item, const char* clave, const char* defecto, int a, int b = 0,
                   int c = 0);

void ComprobarNomAsig();
void ComprobarConciertos();
void ComprobarAsig();
// kind "Grup", "Prof" or "Aula" (any case); index -1 for every record.
// 1 when faults were found or the kind is unknown, else 0.
int ComprobarRecursos(const char* tipo, int indice);
void ComprobarMarcosHorarios();

// Shared by the checks of the subject lines and of the plan.
namespace comprobacion {

bool Activas();
// Sets the running mark for the life of the object.
class Marca {
public:
    Marca();
    ~Marca();
    Marca(const Marca&) = delete;
    Marca& operator=(const Marca&) = delete;
};
// Numbers the records of a table: each listed row whose id is below the
// capacity takes the next number, then the records in use (0 .. enUso - 1)
// the table did not list follow in model order, so that every fault keeps
// a line. `libre(i)` tells a free record.
void NumerarFilas(const std::optional<std::vector<int32_t>>& ids, std::span<int32_t> filas, int enUso,
                  const std::function<bool(int)>& libre);
std::optional<std::vector<int32_t>> IdsEnOrden(TablaEntrada tabla);
// Header row: the translated header (and the suffix) with LINEA and ITEM -1.
void Cabecera(const char* clave, const char* defecto, const char* tabla, const char* sufijo = "");
// Row whose message has no placeholder, written as translated.
void AnotarTexto(const char* tabla, int linea, int item, const char* clave, const char* defecto);
// The group with exactly this abbreviation; none for an unknown one or a wildcard.
const TRecurso* GrupoPorAbrev(const char* abrev);
// First plan line in use of the subject and the group's level and course; -1 for none.
int BuscarLineaPlan(const char* asig, const TRecurso& grupo);
// LINEA of the rows of subject line i (its position in table Asig).
int LineaDeAsig(int i);

}  // namespace comprobacion

}  // namespace medranto

// Export of teachers to the sibling service: the XML file of the marked
// teachers with their subject lines and of every placed session, and the
// requests that ask for the centre's id and for the import. Values are
// escaped for XML and for the query string.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace medranto {
class BaseDatos;
}

namespace medranto::fendaralis {

inline constexpr const char* ScriptId = "/ctq21/vqactiv.php?idcentrozp=";
inline constexpr const char* ScriptImporta = "/ctq21/vqexporta.php?idcentrovq=";
constexpr std::size_t MaxId = 43;     // "fiexport" + id stays within 51 characters
constexpr int MaxCurso = 40;          // keeps a teacher's header short
inline constexpr const char* ClaveInicial = "70869";

// A row of the teachers' table, in the table's order.
struct Profe {
    std::string abrev, nombre, depart;
    bool marcado = true;
};
// A subject line of the subject lines' table, in the table's order.
struct LineaAsig {
    std::string prof, grup, asig;
};

// The rows of the tables "Prof" and "Asig" of the working database, in
// the tables' own order (8-bit texts), every teacher marked.
std::vector<Profe> LeerProfes(BaseDatos& bd);
std::vector<LineaAsig> LeerLineas(BaseDatos& bd);

// The centre's id from the lookup reply: trimmed, 1 to MaxId letters,
// digits, '-' or '_'. Empty with `error` set for any other reply (an
// error page never becomes a file name).
std::string IdDeRespuesta(std::string_view respuesta, std::string& error);

// "fiexport" + id + ".xml".
std::string NombreArchivo(const std::string& id);

// The import request's path.
std::string RutaImportar(const std::string& id, const std::string& curso, bool borrar);

// The whole file (one line, 8-bit text) from the teachers, the subject
// lines and the model's sessions; `exportados` gets the number of teachers
// written. `separador` is the decimal separator of the user's settings.
std::string GenerarXml(const std::vector<Profe>& profes, const std::vector<LineaAsig>& lineas,
                       const std::string& curso, char separador, int& exportados);

// XML text with '&', '<', '>' and '"' as references.
std::string EscaparXml(std::string_view texto);

}  // namespace medranto::fendaralis

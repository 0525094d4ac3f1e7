// The cloud store of timetables on the maker's server: the listing its
// script returns, the names under which timetables are stored, and the zip
// archive of a timetable file with its settings file. Replies and archives
// come from the network and are read as hostile input: nothing is read
// beyond them, and extraction writes only the two files of the timetable
// asked for, into the store's folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace medranto::nube {

constexpr int MaxArchivos = 20;
constexpr std::size_t MaxNombre = 100;  // keeps the request path within bounds
constexpr std::size_t MaxArchivo = 64u << 20;  // a download or an archive entry

// The scripts of the store (each prefix ends with its first parameter's name).
inline constexpr const char* ScriptLista = "/ctq21/nube/lista_nube.php?cod_centro=";
inline constexpr const char* ScriptSube = "/ctq21/nube/sube.php?cod_centro=";
inline constexpr const char* ScriptBaja = "/ctq21/nube/baja.php?cod_centro=";
inline constexpr const char* ScriptBorra = "/ctq21/nube/borra.php?cod_centro=";

// Path of a request: the script prefix with the escaped centre code, and
// "&fichero=" with the escaped archive name when one is given.
std::string RutaPeticion(const char* script, const std::string& idCentro, const std::string& archivo = {});

struct Entrada {
    std::string nombre;  // the stored file's name without folder and extension
    std::string fecha;   // 19 characters, as the server wrote them
};

struct Lista {
    std::vector<Entrada> entradas;  // at most MaxArchivos
    int cuenta = 0;                 // records read + 1: above MaxArchivos the store is full
    bool malformada = false;        // a record too short for its fields
};

// Reads the listing: 10 bytes of heading, then records of a 19-character
// date, 5 bytes, the path up to "<br", and 3 more characters; a byte below
// '0' (bytes from 128 up included) or the end where a record would start
// ends the list, and so does text without a further "<br"; a record too
// short for its fields ends it too, marked as malformed.
Lista LeerLista(std::string_view respuesta);

// The listing count of the last listing of this program run (0 before any).
int& CuentaLista();

// The name under which a typed name is stored: accents dropped, lower
// case, '_' for blanks, without folder and extension. Empty with `error`
// set when nothing is left or it holds characters other than letters,
// digits, '_', '-' and '.' or is longer than MaxNombre.
std::string NombreParaGuardar(std::string_view tecleado, std::string& error);
// The name of a stored timetable picked from the list (folder and
// extension dropped, otherwise unchanged); the same checks.
std::string NombreElegido(std::string_view texto, std::string& error);

// Files of the store: folder + name + ".dat", ".cfg" (settings beside the
// timetable as the program writes them) and ".zip".
std::string RutaHorario(const std::string& carpeta, const std::string& nombre);
std::string RutaAjustes(const std::string& carpeta, const std::string& nombre);
std::string RutaZip(const std::string& carpeta, const std::string& nombre);

// Writes the archive of `nombre` in `carpeta` anew: entries nombre + ".dat"
// and nombre + ".cfg" (the settings when the file exists), deflated.
bool CrearZip(const std::string& carpeta, const std::string& nombre, std::string& error);

// Takes the timetable `nombre` out of the archive bytes into `carpeta`:
// only the entries nombre + ".dat" and nombre + ".cfg" (any case, no
// folder) are written, each through a temporary file, each at most
// MaxArchivo bytes; other entries are left in the archive. False with
// `error` when the archive is damaged or holds no timetable file.
bool ExtraerZip(std::string_view bytes, const std::string& carpeta, const std::string& nombre, std::string& error);

// The local files of `nombre` (timetable and settings) kept aside while a
// download replaces them: `ApartarAnteriores` copies them (".anterior"),
// `ReponerAnteriores` puts the copies back when what came cannot be opened
// (a file that was not there before is removed), `DescartarAnteriores`
// drops them once it opened. False when a copy cannot be made: nothing may
// then replace the local files.
[[nodiscard]] bool ApartarAnteriores(const std::string& carpeta, const std::string& nombre);
void ReponerAnteriores(const std::string& carpeta, const std::string& nombre);
void DescartarAnteriores(const std::string& carpeta, const std::string& nombre);

}  // namespace medranto::nube

// Opening a timetable file: the kind told by its first bytes, the working
// copy, the capacity test with the upgrade of older files, the checks of
// version and settings, and the load. Paths are UTF-8 file names.
#pragma once

#include <string>

#include "model/puerto.h"

namespace medranto {

class BaseDatos;
class TDataMod;

// The reader of old-format timetable files (header "QUILDA-V" and a
// version letter). Until one is installed, such files are refused with
// "Imposible abrir archivo.".
class LectorArchivoAntiguo {
public:
    virtual ~LectorArchivoAntiguo() = default;
    // 1 after the model was emptied and filled; 0 after its own message.
    virtual int LeerArchivoAntiguo(const std::string& ruta);
};

// Opens `ruta` by its kind. A timetable database is copied over the working
// copy, tested (damaged pages, capacity, version, settings) and loaded;
// then keys are resolved, the file becomes the current file and
// `DatosModificados` is set (the next New, Open or close asks to save). 1
// on success. On failure, a database error included, a message was shown
// ("Imposible abrir archivo.", "Este archivo no cabe en la memoria.",
// "Archivo incompatible.") and the model, the settings, the marks, the
// current file and the working databases are as before the call. The
// caller closes the windows first.
[[nodiscard]] int AbrirHorario(TDataMod& dm, const std::string& ruta);

// Closes the working and work databases and copies `ruta` over the working
// copy. 1 on success, 0 when the copy failed (the working copy unchanged).
[[nodiscard]] int CopiarABaseTrabajo(TDataMod& dm, const std::string& ruta);

// The tests the opening makes of a timetable database, on a connected
// database (the working copy, or the merge's copies of chosen files): pages
// intact; no triggers; rows within the model's capacities (subject names,
// teachers, groups, rooms, subject lines, free cell texts); every table and
// column the load reads; CONFIG with its row, a compatible version, 1 to 7
// days, 1 to 20 periods and cuts within the day. 1 when they pass; 0 after
// the message ("Imposible abrir archivo.", "Archivo incompatible: tiene
// disparadores...", "Este archivo no cabe en la memoria.", "Archivo
// incompatible."). Teachers, rooms and subject lines of older files gain
// their column BANDAH.
[[nodiscard]] int ComprobarBaseHorario(BaseDatos& bd);

}  // namespace medranto

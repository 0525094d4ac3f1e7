// Marks and names of the open timetable, shared by the shell's commands.
#pragma once

#include <cstdint>
#include <string>

namespace medranto {

struct EstadoHorario {
    bool DatosModificados = false;   // asked about before New, Open and closing
    bool AjustesModificados = false;  // a layout or the page changed: the save writes them beside the file
    bool HorarioCargado = false;     // a timetable is loaded (the backup runs only then)
    bool ComprobacionesActivas = true;
    bool GeneracionEnCurso = false;  // the generation dialog exists (no automatic backup then)
    int32_t SesionesAlDia = 0;       // the session table matches the data
    std::string ArchivoActual;       // path of the open timetable ("anonimo.dat" when new)
    std::string ArchivoAntiguo;      // the old-format file opened last (never written)
};

EstadoHorario& Horario();

// True while the current file is an old-format file: it is read, never
// written, so saving it asks for a new name.
bool ActualEsAntiguo();

// The file the open timetable is saved as and beside which its saved
// states go: the current file, or while that is an old-format one, the
// first name beside it that names no file yet ("NAME-2.DAT", ...).
std::string ArchivoPropio();

// Parts of a path: folder (with its trailing separator), name without
// extension, extension with its point.
struct PartesRuta {
    std::string carpeta, nombre, extension;
};
PartesRuta DividirRuta(const std::string& ruta);

}  // namespace medranto

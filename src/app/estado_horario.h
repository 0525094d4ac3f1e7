// Marks and names of the open timetable, shared by the shell's commands.
#pragma once

#include <cstdint>
#include <string>

namespace medranto {

struct EstadoHorario {
    bool DatosModificados = false;   // asked about before New, Open and closing
    bool HorarioCargado = false;     // a timetable is loaded (the backup runs only then)
    bool ComprobacionesActivas = true;
    bool GeneracionEnCurso = false;  // the generation dialog exists (no automatic backup then)
    int32_t SesionesAlDia = 0;       // the session table matches the data
    std::string ArchivoActual;       // path of the open timetable ("anonimo.dat" when new)
};

EstadoHorario& Horario();

// Parts of a path: folder (with its trailing separator), name without
// extension, extension with its point.
struct PartesRuta {
    std::string carpeta, nombre, extension;
};
PartesRuta DividirRuta(const std::string& ruta);

}  // namespace medranto

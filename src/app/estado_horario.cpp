/*
 * Keeps the single EstadoHorario that callers share and derives file paths from the ones it holds.
 */
#include "app/estado_horario.h"

#include "app/nombres_archivo.h"

namespace medranto {

EstadoHorario& Horario() {
    static EstadoHorario estado;
    return estado;
}

bool ActualEsAntiguo() {
    const EstadoHorario& h = Horario();
    return !h.ArchivoAntiguo.empty() && h.ArchivoAntiguo == h.ArchivoActual;
}

std::string ArchivoPropio() {
    if (!ActualEsAntiguo()) return Horario().ArchivoActual;
    const PartesRuta p = DividirRuta(Horario().ArchivoActual);
    // A bare file name has an empty folder, so "." stands for it.
    return RutaLibre(p.carpeta.empty() ? "." : p.carpeta, p.nombre, p.extension);
}

PartesRuta DividirRuta(const std::string& ruta) {
    PartesRuta p;
    const std::size_t barra = ruta.find_last_of("/\\");
    // The folder keeps its trailing separator, so joining the three parts gives the path back.
    p.carpeta = barra == std::string::npos ? "" : ruta.substr(0, barra + 1);
    std::string archivo = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    const std::size_t punto = archivo.rfind('.');
    // A leading dot belongs to the name: ".cfg" has no extension, while "a.b.cfg" gives "a.b" and
    // ".cfg".
    if (punto != std::string::npos && punto > 0) {
        p.extension = archivo.substr(punto);
        archivo.resize(punto);
    }
    p.nombre = archivo;
    return p;
}

}  // namespace medranto

#include "app/rotulos.h"

#include <filesystem>
#include <strings.h>
#include <utility>

#include "app/nombres_archivo.h"
#include "model/codificacion.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

// The file of the folder that is `nombre` in any case: the language dialog
// lists "frances.idi" as the language "frances", which had then read and
// written "frances.IDI", a file that is not there. `nombre` itself when it
// is present or nothing matches; else the match that differs from it least
// (same name before the extension), then the first in byte order.
std::string NombreEnCualquierCaso(const std::string& carpeta, const std::string& nombre) {
    std::error_code ec;
    if (fs::exists(fs::path(carpeta) / nombre, ec)) return nombre;
    const std::string raiz = nombre.substr(0, nombre.rfind('.'));
    std::pair<bool, std::string> mejor{true, {}};
    for (fs::directory_iterator e(carpeta, ec); !ec && e != fs::directory_iterator(); e.increment(ec)) {
        const std::string hallado = e->path().filename().string();
        if (strcasecmp(hallado.c_str(), nombre.c_str()) != 0) continue;
        const std::pair<bool, std::string> clave{hallado.rfind(raiz, 0) != 0, hallado};
        if (mejor.second.empty() || clave < mejor) mejor = clave;
    }
    return mejor.second.empty() ? nombre : mejor.second;
}

}  // namespace

const ClaveTexto ClavesRotulos[NumRotulos] = {
    {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"}, {"SHorario", "Horario"}};

std::string RutaArchivoIdioma(const char* extension) {
    const std::string carpeta = Utf8DesdeAnsi(CarpetaPrograma.str());
    return carpeta + "/" +
           NombreEnCualquierCaso(carpeta, NombreArchivoSeguro(Utf8DesdeAnsi(NombreIdioma.str()) + extension));
}

void TraducirNombresDias() {
    for (int d = 0; d < MaxDias; ++d)
        Traducir(ClavesDias[d].clave, ClavesDias[d].defecto, NombresDias[d].data(), NombresDias[d].capacidad);
}

void TraducirRotulos() {
    for (int i = 0; i < NumRotulos; ++i)
        Traducir(ClavesRotulos[i].clave, ClavesRotulos[i].defecto, RotulosImpresos[i].data(),
                 RotulosImpresos[i].capacidad);
}

}  // namespace medranto

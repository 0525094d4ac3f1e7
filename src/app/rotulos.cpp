#include "app/rotulos.h"

#include "app/nombres_archivo.h"
#include "model/codificacion.h"
#include "model/traduccion.h"

namespace medranto {

const ClaveTexto ClavesRotulos[NumRotulos] = {
    {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"}, {"SHorario", "Horario"}};

std::string RutaArchivoIdioma(const char* extension) {
    return Utf8DesdeAnsi(CarpetaPrograma.str()) + "/" + NombreArchivoSeguro(Utf8DesdeAnsi(NombreIdioma.str()) + extension);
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

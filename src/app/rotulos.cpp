#include "app/rotulos.h"

#include "model/traduccion.h"

namespace medranto {

const ClaveTexto ClavesRotulos[NumRotulos] = {
    {"SProfe", "Profesor"}, {"SGrupo", "Grupo"}, {"SAula", "Aula"}, {"SHorario", "Horario"}};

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

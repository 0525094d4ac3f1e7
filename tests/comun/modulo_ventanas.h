// For window tests: the data module of the program folder with the ports
// the program installs at start (message boxes answered from a script,
// fault rows into the work database, the module's validation), removed
// again when the object goes.
#pragma once

#include "app/comprobaciones_almacen.h"
#include "app/modulo.h"
#include "comun/puertos_prueba.h"
#include "model/destino_errores.h"
#include "model/mensajes.h"

namespace medranto {

class ModuloConPuertos {
public:
    ModuloConPuertos() {
        DataMod = &dm;
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<DestinoErrores>::Instalar(&errores);
        Puerto<PuertoValidacion>::Instalar(&validacion);
    }
    ~ModuloConPuertos() {
        Puerto<PuertoValidacion>::Instalar(nullptr);
        Puerto<DestinoErrores>::Instalar(nullptr);
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
    }
    ModuloConPuertos(const ModuloConPuertos&) = delete;
    ModuloConPuertos& operator=(const ModuloConPuertos&) = delete;

    TDataMod dm;
    PuertoMensajesGuion mensajes;
    DestinoErroresTabla errores{dm.TablaErrores};
    PuertoValidacionModulo validacion{dm};
};

}  // namespace medranto

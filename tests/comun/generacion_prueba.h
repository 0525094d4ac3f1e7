// Test fixture for the generation engine: the model as PruebaModelo leaves
// it, the settings and the run state at their initial values, and the
// engine's ports back at their defaults after each test.
#pragma once

#include "comun/modelo_prueba.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/puertos_motor.h"

namespace medranto {

class PruebaGeneracion : public PruebaModelo {
protected:
    void SetUp() override {
        PruebaModelo::SetUp();
        CondicionesGeneracion() = TCondicionesGeneracion{};
        Ejecucion() = TEjecucionGeneracion{};
    }
    void TearDown() override {
        Puerto<PuertoAzar>::Instalar(nullptr);
        Puerto<PuertoIncidencias>::Instalar(nullptr);
        Puerto<AnfitrionGeneracion>::Instalar(nullptr);
        Puerto<TrazaBusqueda>::Instalar(nullptr);
    }
    TCondicionesGeneracion& c() { return CondicionesGeneracion(); }
    TEjecucionGeneracion& e() { return Ejecucion(); }
};

}  // namespace medranto

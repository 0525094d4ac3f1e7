// The incidence rows of a generation run kept in table Inciden of the work
// database (NASIG, TEXTO), written by the worker thread through a cursor of
// its own that is opened for each request and closed after it. A database
// fault (the work database closed, the table missing) never reaches the
// worker: the row is then not written and the run goes on.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "generation/puertos_motor.h"
#include "platform/db/tabla.h"

namespace medranto {

class IncidenciasEnTabla : public PuertoIncidencias {
public:
    explicit IncidenciasEnTabla(BaseDatos& baseTemporal);
    bool Existe(int32_t nasig) override;
    void Agregar(int32_t nasig, const std::string& texto) override;  // texto in 8-bit text
    void Vaciar() override;

private:
    std::mutex m_;
    Tabla tabla_;
};

}  // namespace medranto

/*
 * Holds the process-wide search work arrays on the heap, created on first use and reset by
 * assignment.
 */
#include "model/trabajo_busqueda.h"

#include <memory>

namespace medranto {

TTrabajoBusqueda& TrabajoBusqueda() {
    static const std::unique_ptr<TTrabajoBusqueda> trabajo = std::make_unique<TTrabajoBusqueda>();
    return *trabajo;
}

void ReiniciarTrabajoBusqueda() { TrabajoBusqueda() = TTrabajoBusqueda{}; }

}  // namespace medranto

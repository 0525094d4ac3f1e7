#include <gtest/gtest.h>

#include <stdexcept>

#include "comun/puerto_estado_prueba.h"
#include "model/guarda.h"
#include "model/puerto.h"
#include "model/puerto_estado.h"

namespace medranto {
namespace {

// Every save/restore pair is undone on the way out, whether the scope ends
// normally, by an early return or by an exception.
TEST(Guardas, DeshacenAlSalirPorCualquierCamino) {
    PuertoEstadoGrabado estado;
    Puerto<PuertoEstado>::Instalacion conEstado(estado);
    int bandera = 3, acciones = 0;
    const auto trabajo = [&](bool lanzar) {
        const CursorOcupadoEnAmbito ocupado;
        const ConservarValor conservar(bandera, 9);
        const AlSalir fin([&] { ++acciones; });
        EXPECT_EQ(bandera, 9);
        if (lanzar) throw std::runtime_error("fallo");
    };
    trabajo(false);
    EXPECT_THROW(trabajo(true), std::runtime_error);
    EXPECT_EQ(bandera, 3);
    EXPECT_EQ(acciones, 2);
    EXPECT_EQ(estado.cursores, (std::vector<bool>{true, false, true, false}));
    {
        ConservarValor sinCambio(bandera);
        bandera = 5;
    }
    EXPECT_EQ(bandera, 3);
}

}  // namespace
}  // namespace medranto

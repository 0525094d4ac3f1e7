#include "generation/tiempo_trabajo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "comun/generacion_prueba.h"
#include "generation/condiciones.h"
#include "generation/hilo_coloca.h"

namespace medranto {
namespace {

using namespace std::chrono_literals;

class TiempoTrabajo : public PruebaGeneracion {
protected:
    void TearDown() override {
        TerminarTrabajo();
        PruebaGeneracion::TearDown();
    }
};

// Computes on this thread until the worker's count reaches `hasta`.
void Calcular(std::chrono::nanoseconds hasta) {
    const auto limite = Reloj::now() + 30s;
    volatile uint64_t x = 0;
    while (TrabajoSesion().value_or(0ns) < hasta && Reloj::now() < limite)
        for (int i = 0; i < 100000; ++i) x = x + static_cast<uint64_t>(i);
}

// Waiting does not count, computing does, a new session counts from zero,
// and once the worker ends there is nothing to count.
TEST_F(TiempoTrabajo, CuentaSoloElCalculoDelHilo) {
    EXPECT_FALSE(TrabajoSesion().has_value());
    EmpezarTrabajo();
    const auto inicio = Reloj::now();
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(TrabajoSesion().has_value());
    EXPECT_LT(*TrabajoSesion(), 100ms);
    Calcular(200ms);
    EXPECT_GE(*TrabajoSesion(), 200ms);
    EXPECT_GE(Reloj::now() - inicio, 500ms);
    MarcarSesionTrabajo();
    EXPECT_LT(*TrabajoSesion(), 100ms);
    TerminarTrabajo();
    EXPECT_FALSE(TrabajoSesion().has_value());
}

// The per-session limit: a session started long ago by the clock is not cut
// while the worker has computed little (a machine busy with other programs);
// it is cut once the worker's own computing passes the limit. Without a
// worker the clock tells.
TEST_F(TiempoTrabajo, ElLimiteDeSesionCuentaElCalculo) {
    c().TiempoSesion = 1;
    const auto ahora = Ahora();
    e().InicioSesion = ahora - 5s;
    EXPECT_TRUE(TiempoSesionAgotado(ahora));
    EmpezarTrabajo();
    EXPECT_FALSE(TiempoSesionAgotado(ahora));
    EXPECT_FALSE(VigilarTiempos(ahora));
    EXPECT_EQ(e().EstadoGeneracion, GenEnMarcha);
    Calcular(1100ms);
    EXPECT_TRUE(TiempoSesionAgotado(Ahora()));
    TerminarTrabajo();
    e().InicioSesion = Ahora();
    EXPECT_FALSE(TiempoSesionAgotado(Ahora()));
}

}  // namespace
}  // namespace medranto

// Links the engine library alone and exercises the model's life cycle.
#include "model/modelo.h"

int main() {
    if (medranto::CrearModelo() != 1) return 1;
    const bool ok = medranto::ObtenerSesion(medranto::MaxSesiones - 1) != nullptr &&
                    medranto::ObtenerSesion(medranto::MaxSesiones) == nullptr;
    medranto::LiberarModelo();
    return ok ? 0 : 1;
}

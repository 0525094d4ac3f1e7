/*
 * Stores the incidences of a generation run as table rows. Each request takes the mutex, runs its
 * work through EnBaseDatos and, when it needs the cursor, opens it for that request alone.
 */
#include "app/incidencias_tabla.h"

#include "platform/db/en_base_datos.h"

namespace medranto {

namespace {

// Keeps the cursor open for one request.
class Abierta {
public:
    explicit Abierta(Tabla& t) : t_(t) { t_.Abrir(); }
    ~Abierta() { t_.Cerrar(); }
    Abierta(const Abierta&) = delete;
    Abierta& operator=(const Abierta&) = delete;

private:
    Tabla& t_;
};

}  // namespace

IncidenciasEnTabla::IncidenciasEnTabla(BaseDatos& baseTemporal) : tabla_(baseTemporal, "Inciden", "NASIG") {}

bool IncidenciasEnTabla::Existe(int32_t nasig) {
    std::lock_guard<std::mutex> g(m_);
    return EnBaseDatos([&] {
        // Destroyed when the lambda ends, by return or by exception, so the cursor is closed while
        // the mutex is still held and the next request finds it closed.
        Abierta abierta(tabla_);
        return tabla_.BuscarClave({Valor::Entero(nasig)});
    });
}

void IncidenciasEnTabla::Agregar(int32_t nasig, const std::string& texto) {
    std::lock_guard<std::mutex> g(m_);
    // A failed write is reported; the run goes on without the row.
    (void)EnBaseDatos([&] {
        Abierta abierta(tabla_);
        if (!tabla_.Anadir()) return false;
        tabla_.Campo("NASIG").Asignar(nasig);
        tabla_.Campo("TEXTO").AsignarTexto(texto);
        return tabla_.Grabar();
    });
}

void IncidenciasEnTabla::Vaciar() {
    // The table is emptied through its database, so no cursor is opened here.
    std::lock_guard<std::mutex> g(m_);
    (void)EnBaseDatos([&] { tabla_.base().VaciarTabla(tabla_.NombreTabla()); });
}

}  // namespace medranto

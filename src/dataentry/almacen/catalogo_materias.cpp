/*
 * Opens the subject catalogue as a database and table pair that is either complete or absent: a
 * missing file, table or field ends with both pointers null.
 */
#include "dataentry/almacen/catalogo_materias.h"

#include <filesystem>

#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"

namespace medranto {

CatalogoMaterias::CatalogoMaterias() = default;

CatalogoMaterias::~CatalogoMaterias() { Cerrar(); }

bool CatalogoMaterias::Abrir(const std::string& ruta) {
    Cerrar();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ruta, ec)) return false;
    try {
        base_ = std::make_unique<BaseDatos>(ruta);
        base_->Conectar();
        tabla_ = std::make_unique<Tabla>(*base_, "MatIB", "ABREV");
        tabla_->Abrir();
        for (const char* campo : {"ABREV", "NOMBRE", "NIVEL", "CURSO"})
            if (!tabla_->TieneCampo(campo)) throw ErrorBaseDatos(std::string("MatIB sin ") + campo);
    } catch (const ErrorBaseDatos&) {
        // Drops whatever was opened before the error, so the return below yields false.
        Cerrar();
    }
    return tabla_ != nullptr;
}

void CatalogoMaterias::Cerrar() {
    // The table was built on the database object, so it goes first.
    tabla_.reset();
    if (base_) base_->Desconectar();
    base_.reset();
}

}  // namespace medranto

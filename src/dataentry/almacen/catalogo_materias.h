// The optional subject catalogue of the program folder (QTEMP/MATIB.DB,
// table MatIB keyed by ABREV), from which the subject-name lookups of the
// data frame offer the subjects of a level and course.
#pragma once

#include <memory>
#include <string>

namespace medranto {

class BaseDatos;
class Tabla;

class CatalogoMaterias {
public:
    CatalogoMaterias();
    ~CatalogoMaterias();
    CatalogoMaterias(const CatalogoMaterias&) = delete;
    CatalogoMaterias& operator=(const CatalogoMaterias&) = delete;

    // Opens the catalogue file at `ruta` when it is there and its table
    // opens with the fields the lookups read (ABREV, NOMBRE, NIVEL,
    // CURSO); otherwise the catalogue stays closed. True when open.
    bool Abrir(const std::string& ruta);
    void Cerrar();
    // The open table, or null.
    Tabla* tabla() const { return tabla_.get(); }

private:
    std::unique_ptr<BaseDatos> base_;
    std::unique_ptr<Tabla> tabla_;
};

}  // namespace medranto

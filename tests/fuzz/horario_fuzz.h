// The timetable targets: the data module on the working databases of the
// fuzz program folder, and an open followed by a save of what opened.
#pragma once

#include <memory>
#include <string>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "entorno_fuzz.h"

namespace medranto {

inline TDataMod& ModuloFuzz() {
    static std::unique_ptr<TDataMod> dm = [] {
        auto nuevo = std::make_unique<TDataMod>();
        if (RenovarBasesTrabajo(*nuevo) != 1) std::abort();
        return nuevo;
    }();
    return *dm;
}

// Opens the file as the program does and saves what opened under another name.
inline void AbrirYSalvar(const std::string& ruta) {
    TDataMod& dm = ModuloFuzz();
    try {
        if (AbrirHorario(dm, ruta) == 1) (void)SalvarHorario(dm, "salida.dat");  // a refused save is no fault here
    } catch (const ErrorBaseDatos&) {
        // A damaged page found past the checks: the open's own guard answers it.
    }
}

}  // namespace medranto

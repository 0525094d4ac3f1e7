// The timetable targets: the data module on the working databases of the
// fuzz program folder, and an open followed by a save of what opened.
#pragma once

#include <memory>
#include <string>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/conf_gen.h"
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

// What the conditions dialog reads of an open timetable: every saved
// generation configuration of either type, loaded into the settings.
inline void LeerConfiguracionesGuardadas(Tabla& t) {
    for (int tipo : {1, 4}) {
        ListarConfiguraciones(t, tipo);
        for (t.Primero(); t.Activa() && !t.Eof(); t.Siguiente()) (void)LeerConfGen(t);
    }
    t.Cerrar();
}

// Opens the file as the program does, reads its saved generation
// configurations and saves what opened under another name.
inline void AbrirYSalvar(const std::string& ruta) {
    TDataMod& dm = ModuloFuzz();
    try {
        if (AbrirHorario(dm, ruta) != 1) return;
        LeerConfiguracionesGuardadas(dm.TablaConfGen);
        (void)SalvarHorario(dm, "salida.dat");  // a refused save is no fault here
    } catch (const ErrorBaseDatos&) {
        // A damaged page found past the checks: the open's own guard answers it.
    }
}

}  // namespace medranto

// The timetable targets: the data module on the working databases of the
// fuzz program folder, and an open followed by a save of what opened.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// The rows of the tables of subject names, teachers, groups, rooms and
// subject lines of a timetable file (the undetermined teacher's and room's
// rows, their reserved ID with the abbreviation "*", are the program's own);
// none when the file cannot be read so.
inline std::vector<int64_t> FilasDeEntrada(const std::string& ruta) {
    std::vector<int64_t> filas;
    const std::string propia = " WHERE NOT (ID IS 29998 AND ABREV IS '*')";
    try {
        Conexion c(ruta, true);
        for (const std::string& consulta :
             {std::string("NomAsg"), "Prof" + propia, std::string("Grup"), "Aula" + propia, std::string("Asig")})
            filas.push_back(c.Consultar("SELECT count(*) FROM " + consulta).ComoEntero());
    } catch (const ErrorBaseDatos&) {
        filas.clear();
    }
    return filas;
}

// Opens the file as the program does, reads its saved generation
// configurations and saves what opened under another name. A save that
// succeeds never writes fewer rows of those tables than the file held.
inline void AbrirYSalvar(const std::string& ruta) {
    TDataMod& dm = ModuloFuzz();
    const std::vector<int64_t> antes = FilasDeEntrada(ruta);
    try {
        if (AbrirHorario(dm, ruta) != 1) return;
        LeerConfiguracionesGuardadas(dm.TablaConfGen);
        if (SalvarHorario(dm, "salida.dat") != 1) return;  // a refused save is no fault here
    } catch (const ErrorBaseDatos&) {
        return;  // a damaged page found past the checks: the open's own guard answers it
    }
    const std::vector<int64_t> despues = FilasDeEntrada("salida.dat");
    for (std::size_t i = 0; i < antes.size(); ++i)
        if (despues.size() != antes.size() || despues[i] < antes[i]) std::abort();
}

}  // namespace medranto

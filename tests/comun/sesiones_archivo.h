// For tests: the sessions a timetable file holds, read straight from its
// table SOL, without opening it in the program.
#pragma once

#include <sqlite3.h>

#include <span>
#include <string>
#include <vector>

#include "model/modelo.h"
#include "model/registros_binarios.h"

namespace medranto {

inline std::vector<TSesion> SesionesDelArchivo(const std::string& ruta) {
    std::vector<TSesion> r;
    sqlite3* bd = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &bd, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* consulta = nullptr;
        sqlite3_prepare_v2(bd, "SELECT sesion FROM SOL ORDER BY top", -1, &consulta, nullptr);
        while (consulta && sqlite3_step(consulta) == SQLITE_ROW) {
            const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(consulta, 0));
            if (bytes && sqlite3_column_bytes(consulta, 0) == static_cast<int>(TamanoSesion))
                r.push_back(DecodificarSesion(std::span<const uint8_t, TamanoSesion>(bytes, TamanoSesion)));
        }
        sqlite3_finalize(consulta);
    }
    sqlite3_close(bd);
    return r;
}

}  // namespace medranto

// Valid bell schedules for tests and data tools: in both bands, row r is
// period r / 2 from 08:00, the half rows at :30.
#pragma once

#include <cstdio>

#include "model/horas_banda.h"

namespace medranto {

inline void HorasDeClaseValidas() {
    for (auto& banda : HorasBanda)
        for (int r = 0; r < MaxMediasDia; ++r) {
            char hora[8];
            std::snprintf(hora, sizeof hora, "%02d:%s", 8 + r / 2, r % 2 ? "30" : "00");
            banda[r].HORA.asignar(hora);
            banda[r].DURA.asignar(r % 2 ? "30" : "60");
        }
}

}  // namespace medranto

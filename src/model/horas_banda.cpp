#include "model/horas_banda.h"

#include <cstdio>

namespace medranto {

std::array<TBandaHoras, NumBandas> HorasBanda;
std::array<std::array<TTextosDia, MaxDias>, NumBandas> TextosDiasHoras;

namespace {

// Schedule 1 starts its periods on the hour, schedule 2 half an hour later.
constexpr const char* kFormatoHora[NumBandas][2] = {{"%02d:00", "%02d:30"}, {"%02d:30", "%02d:45"}};

template <std::size_t N>
void Formatear(Texto<N>& destino, const char* formato, int a, int b = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, formato, a, b);
    destino.asignar(buf);
}

}  // namespace

void BandasPorDefecto() {
    for (int b = 0; b < NumBandas; ++b) {
        for (int r = 0; r < MaxMediasDia; ++r) {
            const int p = r / 2;
            const bool media = r % 2 != 0;
            THoraBanda& fila = HorasBanda[b][r];
            fila = THoraBanda{};
            Formatear(fila.N, media ? "%d\xBD" : "%d", p + 1);
            Formatear(fila.HORA, kFormatoHora[b][media], p);
            fila.DURA.asignar(media ? "30" : "60");
            fila.LargoHORA = static_cast<uint8_t>(fila.HORA.largo());
            fila.LargoDURA = static_cast<uint8_t>(fila.DURA.largo());
            for (int d = 0; d < MaxDias; ++d)
                Formatear(TextosDiasHoras[b][d][r], media ? "%d-%d\xBD" : "%d-%d", d + 1, p + 1);
        }
    }
}

}  // namespace medranto

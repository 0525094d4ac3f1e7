/*
 * Keeps the bell schedules as texts and derives their minutes from them. LeerHora and LeerDuracion
 * turn a row's texts into minutes and tidy the texts on the way; the public functions apply them
 * to every row, to a copy of one row, or to the rows being moved. The overlap table compares those
 * minutes, so NormalizarHorasBanda and MarcarBandasEnUso must have run before
 * ConstruirSolapeBandas, and again after the texts or the groups' bands change.
 */
#include "model/horas_banda.h"

#include <algorithm>
#include <cstdio>

#include "model/destino_errores.h"
#include "model/traduccion.h"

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

constexpr int kDuracionPorDefecto = 55;
// Once the value reaches this, further digits are read but not added, so it stays below 1000000
// and cannot overflow.
constexpr int kTopeNumero = 100000;

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// "HH:MM": blanks at the digit positions read as '0', the separator is ':';
// "H:MM", as the bell grid takes it, is the same time with one digit less.
// The text is normalised only when every digit position holds a digit.
bool LeerHora(THoraBanda& h) {
    constexpr int kPosiciones[4] = {0, 1, 3, 4};
    char forma[5];
    const std::size_t largo = h.HORA.largo();
    // "9:05" is read as if a '0' stood before it, giving "09:05" and 545 minutes.
    const std::size_t falta = largo == 4 && h.HORA[1] == ':' ? 1 : 0;
    // Positions past the end of the text become 0, which is no digit, so a text that is too short
    // is invalid.
    for (std::size_t i = 0; i < 5; ++i) forma[i] = i < falta ? '0' : i - falta < largo ? h.HORA[i - falta] : 0;
    bool valido = true;
    int digitos[4];
    for (int k = 0; k < 4; ++k) {
        char& c = forma[kPosiciones[k]];
        if (c == ' ') c = '0';
        valido = valido && EsDigito(c);
        digitos[k] = EsDigito(c) ? c - '0' : 0;
    }
    forma[2] = ':';
    h.MinutoInicio = (digitos[0] * 10 + digitos[1]) * 60 + digitos[2] * 10 + digitos[3];
    if (valido) {
        for (int i = 0; i < 5; ++i) h.HORA[i] = forma[i];
        if (falta) h.LargoHORA = static_cast<uint8_t>(h.HORA.largo());
    }
    return valido;
}

// A whole number between optional blanks; `valido` is false for anything else.
int LeerEntero(const char* t, bool& valido) {
    while (*t == ' ') ++t;
    int valor = 0;
    int digitos = 0;
    for (; EsDigito(*t); ++t, ++digitos)
        if (valor < kTopeNumero) valor = valor * 10 + (*t - '0');
    while (*t == ' ') ++t;
    valido = digitos > 0 && *t == 0;
    return valor;
}

// An empty or zero duration becomes "55" in the text too and is valid; an unreadable one keeps its
// text, is taken as 55 minutes and gives false.
bool LeerDuracion(THoraBanda& h) {
    if (h.DURA.vacio()) h.DURA.asignar("55");
    bool valido = false;
    h.MinutosDuracion = LeerEntero(h.DURA.str(), valido);
    if (valido && h.MinutosDuracion == 0) h.DURA.asignar("55");
    if (!valido || h.MinutosDuracion == 0) h.MinutosDuracion = kDuracionPorDefecto;
    return valido;
}

bool FilaEnUso(int fila) {
    const TModelo& m = M();
    return fila < 2 * m.nHoras && (m.usarMediasHoras || fila % 2 == 0);
}

// The text in BufMensaje is the printf format, so a translation must keep two integers, period and
// then band. Without half-hours row 4 is named period 3; with them, 5.
void AnotarHoraErronea(int banda, int fila) {
    const int paso = M().usarMediasHoras ? 1 : 2;
    Traducir("SErrHoraMarco", "Hora o duraci\xF3n no v\xE1lida en la hora %d del marco %d");
    char texto[TamBufMensaje];
    std::snprintf(texto, sizeof texto, BufMensaje.data(), fila / paso + 1, banda);
    AnotarFilaError("MARCOSHORARIOS", -1, -1, texto);
}

}  // namespace

// The row comes by value because LeerDuracion may rewrite its text; the caller's row stays as it
// was.
int DuracionFila(THoraBanda fila) {
    LeerDuracion(fila);
    return fila.MinutosDuracion;
}

int InicioFila(THoraBanda fila) {
    LeerHora(fila);
    return fila.MinutoInicio;
}

void RetrasarFilas(TBandaHoras& filas, int desde, int minutos) {
    for (int r = std::max(desde, 0); r < MaxMediasDia; ++r) {
        THoraBanda& h = filas[static_cast<std::size_t>(r)];
        if (!LeerHora(h)) continue;
        h.MinutoInicio += minutos;
        // Times run on past midnight: 23:50 moved by 20 minutes becomes 24:10. The remainder by
        // 100 keeps the hour to two digits.
        Formatear(h.HORA, "%02d:%02d", h.MinutoInicio / 60 % 100, h.MinutoInicio % 60);
        h.LargoHORA = static_cast<uint8_t>(h.HORA.largo());
    }
}

void BandasPorDefecto() {
    for (int b = 0; b < NumBandas; ++b) {
        for (int r = 0; r < MaxMediasDia; ++r) {
            const int p = r / 2;
            const bool media = r % 2 != 0;
            THoraBanda& fila = HorasBanda[b][r];
            // Row 5 is the second half of period 3: it starts at 02:30 in band 0 and at 02:45 in
            // band 1, for 30 minutes. The minute fields stay 0 until the rows are normalised.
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

int NormalizarHorasBanda() {
    int erroneas = 0;
    for (int b = 0; b < NumBandas; ++b) {
        for (int r = 0; r < MaxMediasDia; ++r) {
            THoraBanda& h = HorasBanda[b][r];
            // Both texts are read before either result is tested, so the minutes are set even in a
            // faulty or unused row.
            const bool horaBien = LeerHora(h);
            const bool duraBien = LeerDuracion(h);
            if ((!horaBien || !duraBien) && FilaEnUso(r)) {
                AnotarHoraErronea(b, r);
                ++erroneas;
            }
        }
    }
    return erroneas;
}

void MarcarBandasEnUso() {
    TModelo& m = M();
    m.BandasEnUso.fill(0);
    if (!m.usarBandas) {
        m.BandasEnUso[0] = 1;
        return;
    }
    for (int g = 0; g < m.NumGrupos && g < MaxGrupos; ++g) {
        const int32_t banda = m.Grupos[g].BANDAH;
        if (banda >= 0 && banda < NumBandas) m.BandasEnUso[banda] = 1;
    }
}

void ConstruirSolapeBandas() {
    TModelo& m = M();
    m.SolapeBandas.fill(0);
    const int paso = m.usarMediasHoras ? 1 : 2;
    for (int a = 0; a < NumBandas; ++a) {
        for (int b = 0; b < NumBandas; ++b) {
            if (!m.BandasEnUso[a] || !m.BandasEnUso[b]) continue;
            for (int x = 0; x < MaxMediasDia; x += paso) {
                const THoraBanda& ha = HorasBanda[a][x];
                const int a0 = ha.MinutoInicio, a1 = a0 + ha.MinutosDuracion;
                for (int y = 0; y < MaxMediasDia; y += paso) {
                    const THoraBanda& hb = HorasBanda[b][y];
                    const int b0 = hb.MinutoInicio, b1 = b0 + hb.MinutosDuracion;
                    // The ends are exclusive: 480 to 535 does not overlap a period that starts at
                    // 535. Without half-hours the odd rows are skipped and stay 0.
                    Solape(a, b, x, y) = a0 < b1 && b0 < a1 ? 1 : 0;
                }
            }
        }
    }
}

}  // namespace medranto

// Measures over the model: the parts of the day, class loads, weighted
// hours, gaps and unwanted cells of a timetable, and the day alternation.
#pragma once

#include <array>
#include <cstdint>

#include "model/codigos.h"
#include "model/modelo.h"

namespace medranto {

// The parts of the day: a count and ten boundaries in half-slots of the day.
constexpr int MaxLimitesDia = 10;
struct TIntervalosDia {
    int32_t cuenta = 1;
    std::array<int32_t, MaxLimitesDia> limites{0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};
extern TIntervalosDia IntervalosDia;

// Derives IntervalosDia from Corte1..Corte6 (after loading or changing the cuts).
void CalcularIntervalosDia();
// Count of parts, bounded to what the boundaries can hold.
int NumPartesDia();
// Half-slots of part j of the day, clamped to the day; the last part ends
// with the day.
Tramo ParteDelDia(int j);

int CalcularCarga(int tipo, int32_t id);  // 1 group, 2 teacher, 3 room
int CalcularCargaGrupo(int32_t g);
int CalcularCargaProf(int32_t p);
int CalcularCargaAula(int32_t a);
int CalcularHorasPonderadas(int32_t g, int carga);
float CalcularHorasAsigGrupo(const char* asig, const char* nivel, const char* curso);

// Gaps, prohibited and unwanted half-slots of a resource's timetable (layer 0).
void ContarHuecos(TipoRecurso tipo, int indice, int& huecos, int& prohibidas, int& noDeseadas);

int ComprobarAlternancia(int s, int hora, int modo);

}  // namespace medranto

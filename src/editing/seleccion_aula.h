// The room choice of a manual placement for a session whose room is still
// to be chosen: a free provisional room is kept, otherwise the user picks
// one of the candidate rooms or lets the system take any of them. The
// question goes through a port: the program asks it in a dialog, tests
// answer it from a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/puerto.h"

namespace medranto {

// What the dialog shows: why a room is asked for, the candidates in words,
// the candidates' abbreviations (none: only "Cancelar" is offered) and the
// initial state of "Cualquiera de las disponibles.".
struct TPreguntaAula {
    std::string motivo;
    std::string disponibles;
    std::vector<std::string> aulas;
    bool cualquiera = true;
};

// The user's answer: OK or not, the room picked (8-bit, blanks trimmed by
// the engine) and the state of "Cualquiera de las disponibles.".
struct TRespuestaAula {
    bool aceptada = false;
    std::string aula;
    bool cualquiera = true;
};

// OK with the box as shown: the first candidate, or cancel when there is
// no room.
TRespuestaAula RespuestaPorDefecto(const TPreguntaAula& pregunta);

// The base class stands for a program without windows: it answers as
// RespuestaPorDefecto.
class PuertoSeleccionAula {
public:
    virtual ~PuertoSeleccionAula() = default;
    virtual TRespuestaAula Preguntar(const TPreguntaAula& pregunta) { return RespuestaPorDefecto(pregunta); }
};

// The answer to "Cualquiera de las disponibles." in the analysis under
// way: -1 not asked yet, 0 the user picks rooms, 1 any candidate.
int& CualquierAula();

// Layer 0 of the room is free over [inicio, inicio + largo) within the
// day of its start: a provisional room there is kept without a question.
bool AulaLibreEnTramo(int32_t aula, int inicio, int largo);

enum class EleccionAula { Cancelada, Mantenida, Ocupada, Ninguna };

// The room choice for session s (room undetermined, not reassigned) over
// [inicio, inicio + largo); writes the provisional room of s and of the
// ring's members taught by the same teacher.
EleccionAula ElegirAulaColocacion(int s, int inicio, int largo);

}  // namespace medranto

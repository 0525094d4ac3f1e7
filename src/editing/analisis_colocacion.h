// The analysis of a manual placement before it is carried out: the session
// of the edit record with its whole ring (or the free cell text held there)
// tested at a slot, one text line per finding for the changes dialog, the
// proposed moves in ListaActual and the rings to displace.
#pragma once

#include <array>
#include <string>

#include "generation/evaluacion_posicion.h"
#include "model/texto.h"

namespace medranto {

constexpr int MaxMensajesCambios = 100;
constexpr int32_t AnilloTextoLibre = 20000;  // ring of a move that deletes a free cell text

// The findings as the changes dialog shows them.
struct TInformeCambios {
    int Imposible = 0;
    std::array<Texto<100>, MaxMensajesCambios> Mensajes;
    int NumMensajes = 0;
};

// Appends a line (at most 99 characters); nothing once 100 lines are held.
void AnadeMensajeCambios(TInformeCambios& informe, const std::string& texto);

enum ResultadoAnalisis : int { AnalisisPosible = 0, AnalisisImposible = 1, AnalisisCancelado = 2 };

// The ring of the edit record's session (or its free cell text) with its
// block starting at `hora` (-1: no slot). The caller empties ListaActual
// and fills the list with -1 first; `aviso` is set to 1 by any warning
// line and never cleared.
void AnalizaColocacion(TInformeCambios& informe, int hora, int& resultado, int& aviso, TListaDesplazar& lista);

}  // namespace medranto

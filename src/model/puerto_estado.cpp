/*
 * Forwards status text and cursor changes to the port in force at each call.
 */
#include "model/puerto_estado.h"

namespace medranto {

void MostrarEstado(int panel, const char* texto) { Puerto<PuertoEstado>::Actual().Texto(panel, texto); }

void CursorOcupado(bool activo) { Puerto<PuertoEstado>::Actual().Ocupado(activo); }

}  // namespace medranto

// Test and bench tool: one of the built-in schools written as a timetable
// file with its input tables, through the save of the program.
#pragma once

#include <string>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "comun/centro_prueba.h"
#include "comun/horas_prueba.h"
#include "comun/tablas_entrada_prueba.h"

namespace medranto {

// Builds the school in the model (emptied first) and saves it at `ruta`
// from the working database of `dm`. 1 when saved.
inline int EscribirCentro(TDataMod& dm, const TCentro& centro, const std::string& ruta) {
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(centro);
    BandasPorDefecto();
    RotulosPorDefecto();
    HorasDeClaseValidas();
    EscribirTablasEntrada(dm);
    Horario().ArchivoActual = ruta;
    return SalvarHorario(dm, ruta);
}

}  // namespace medranto

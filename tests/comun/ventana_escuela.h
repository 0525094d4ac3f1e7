// For window tests that need grids with more rows than they show: the main
// window with the school of CentroEscolar() (40 lines, 40 subject names)
// written as a timetable file and opened.
#pragma once

#include <QtTest>
#include <memory>
#include <string>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"

namespace medranto {

// The main window shown at 1300 x 850 on "escuela.dat" of the program
// folder, written from the school first; false at the first step that
// fails or when a frame is missing.
inline bool AbrirEscuela(EntornoTemporal& entorno, TDataMod& dm, std::unique_ptr<TMainForm>& ventana) {
    ventana = std::make_unique<TMainForm>();
    ventana->resize(1300, 850);
    ventana->show();
    if (!QTest::qWaitForWindowExposed(ventana.get())) return false;
    const std::string ruta = (entorno.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
    return EscribirCentro(dm, CentroEscolar(), ruta) == 1 && ventana->AbrirArchivo(ruta) && ventana->marcoDatos() &&
           ventana->marcoSoluc();
}

}  // namespace medranto

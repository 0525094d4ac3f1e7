#include "editing/ventanas/cambios_ventana.h"

#include <QApplication>

#include "generation/ventanas/eleccion_cambios.h"

namespace medranto {

int CambiosManualVentana::MuestraCambios(const TInformeCambios& informe) {
    QWidget* activa = QApplication::activeWindow();
    // A state saved while the dialog waits is the timetable as the user sees
    // it, with the rings the operation has taken out still in their cells.
    const auto salvarEstado = [this] {
        if (salvarEstado_) ConSesionesAlEmpezar(salvarEstado_);
    };
    TFormVerCambios dialogo(activa ? activa : principal_.data(), salvarEstado);
    if (traducir_) traducir_(&dialogo);
    dialogo.Preparar(1, &informe, 0);
    return dialogo.Mostrar();
}

}  // namespace medranto

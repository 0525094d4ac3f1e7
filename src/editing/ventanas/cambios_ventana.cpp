#include "editing/ventanas/cambios_ventana.h"

#include <QApplication>

#include "generation/ventanas/eleccion_cambios.h"

namespace medranto {

int CambiosManualVentana::MuestraCambios(const TInformeCambios& informe) {
    QWidget* activa = QApplication::activeWindow();
    TFormVerCambios dialogo(activa ? activa : principal_.data(), salvarEstado_);
    if (traducir_) traducir_(&dialogo);
    dialogo.Preparar(1, &informe, 0);
    return dialogo.Mostrar();
}

}  // namespace medranto

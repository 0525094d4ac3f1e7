// The data frame's find command: one find window, owned by the main
// window, titled with the active column of the grid in use.
#include "app/rotulos.h"
#include "dataentry/form_buscar.h"
#include "dataentry/marco_datos.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"

namespace medranto {

void TMarcoDatos::MBuscarClick() {
    if (!buscar_) buscar_ = new TFormBuscar(window(), [this] { return GridActual; });
    TraducirVentana(buscar_, RutaArchivoIdioma());
    buscar_->show();
    TituloBuscar();
}

TFormBuscar* TMarcoDatos::formBuscar() const { return buscar_; }

void TMarcoDatos::TituloBuscar() {
    if (!buscar_ || !buscar_->isVisible() || !GridActual) return;
    const int c = GridActual->modelo().ColumnaDeCampo(GridActual->CampoActivo());
    QString titulo = c < 0 ? QString() : GridActual->modelo().columna(c).titulo;
    buscar_->setWindowTitle(QDesdeAnsi(Traducir("SBuscar", "Buscar")) + QLatin1Char(' ') +
                            titulo.replace(QLatin1Char('~'), QLatin1Char(' ')));
}

}  // namespace medranto

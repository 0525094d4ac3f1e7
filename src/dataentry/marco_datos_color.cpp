// The data frame's side of the subject-name colour panel: docked while the
// subject-names tab shows, painted from the current subject name's row, and
// its button's colours posted into that row (which carries them into the
// model), after which the current solution frame repaints.
#include <QLayout>

#include "app/modulo.h"
#include "app/rotulos.h"
#include "dataentry/marco_datos.h"
#include "platform/ui/traduccion_ventanas.h"
#include "printing/color_nom_asg.h"

namespace medranto {

TFormColorNomAsg* TMarcoDatos::panelColorNomAsg() const { return colorNomAsg_; }

void TMarcoDatos::CrearPanelColorNomAsg() {
    // Under the grid until a main window docks it.
    colorNomAsg_ = new TFormColorNomAsg(pagina_[TabNomAsg]);
    pagina_[TabNomAsg]->layout()->addWidget(colorNomAsg_);
    TraducirVentana(colorNomAsg_, RutaArchivoIdioma());
    colorNomAsg_->TablaActiva = [this] { return PaginaActiva() == TabNomAsg ? TablaActual : nullptr; };
    colorNomAsg_->TrasGrabar = [this] {
        if (RefrescarSolucion) RefrescarSolucion();
    };
}

void TMarcoDatos::MostrarPanelColorNomAsg() {
    if (!creado_) return;
    if (PaginaActiva() != TabNomAsg) {
        if (colorNomAsg_) colorNomAsg_->hide();
        return;
    }
    if (!colorNomAsg_) CrearPanelColorNomAsg();
    const bool suelto = colorNomAsg_->parentWidget() == pagina_[TabNomAsg];
    if (MostrarEnPanel && (suelto || colorNomAsg_->isHidden()))
        MostrarEnPanel(colorNomAsg_);  // the other side panels hide
    else
        colorNomAsg_->show();
    colorNomAsg_->MostrarFila(DataMod->TablaNomAsg);
}

}  // namespace medranto

/*
 * Shows the current row's fill, pattern and letter colour as a sample and lets the user change
 * them. MostrarFila carries a row into the sample; a click on the button carries the row into a
 * dialog, then the accepted choice back into the sample and the row.
 */
#include "printing/color_nom_asg.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "app/rotulos.h"
#include "app/ventanas/form_color.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"

namespace medranto {

TFormColorNomAsg::TFormColorNomAsg(QWidget* padre) : QFrame(padre) {
    setObjectName(QStringLiteral("FormColorNomAsg"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setMinimumSize(129, 201);
    FondoVentanaColor(this);
    auto* color = new QPushButton(QStringLiteral("Color"), this);
    color->setObjectName(QStringLiteral("BColorAsig"));
    muestras_ = new PanelMuestras(this);
    muestras_->muestra->Fijar(Qt::white, Qt::DiagCrossPattern, Qt::black);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(color);
    capa->addWidget(muestras_);
    capa->addStretch(1);
    connect(color, &QPushButton::clicked, this, &TFormColorNomAsg::BColorAsigClick);
}

void TFormColorNomAsg::MostrarFila(Tabla& t) {
    if (!t.Activa() || t.Vacia()) return;
    // The sample's present colours are read before Pintar replaces them, as they stand in for a
    // colour text that gives none. The style has no such fallback.
    const int32_t fondo = ValorDeQColor(muestras_->muestra->Fondo());
    const int32_t letra = ValorDeQColor(muestras_->muestra->Letra());
    muestras_->Pintar(ColorDeTexto(t.Campo("COLORFONDO").ComoTexto(), fondo), t.Campo("ESTILOFOND").ComoEntero(),
                      ColorDeTexto(t.Campo("COLORFUENT").ComoTexto(), letra));
}

void TFormColorNomAsg::BColorAsigClick() {
    // TablaActiva may be unset; the click then does nothing, as with a closed or empty table.
    Tabla* t = TablaActiva ? TablaActiva() : nullptr;
    if (!t || !t->Activa() || t->Vacia()) return;
    TFormColor dialogo(this);
    TraducirVentana(&dialogo, RutaArchivoIdioma());
    dialogo.setWindowTitle(QDesdeAnsi(Traducir("SColorAsigHor", "Color de la asignatura en el horario")));
    LeerColoresFila(dialogo, *t);
    if (dialogo.exec() != 1) return;
    muestras_->Pintar(dialogo.ColorFondo, dialogo.EstiloFondo, dialogo.ColorLetra);
    // TrasGrabar runs after a successful store, and may be left unset.
    if (GrabarColoresFila(dialogo, *t) && TrasGrabar) TrasGrabar();
}

}  // namespace medranto

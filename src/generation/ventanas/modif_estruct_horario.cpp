/*
 * Offers two panels, one for hours and one for days, each with a list of positions and buttons to
 * insert or delete there. Both panels come from the same builder and their buttons lead to Operar,
 * which asks for the change, marks the timetable as modified if it was made, and ends the dialog.
 * The lists are filled once from the model's counts, so a further change needs a new dialog.
 */
#include "generation/ventanas/modif_estruct_horario.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/estado_horario.h"
#include "model/modelo.h"
#include "platform/ui/texto_qt.h"
#include "solution/panel_sesion.h"

namespace medranto {

namespace {

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromLatin1(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Buttons in a QDialog are auto-default otherwise, and Enter in a list could then trigger an
    // insertion or a deletion.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFormModifEstructHorario::TFormModifEstructHorario(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormModifEstructHorario"));
    setWindowTitle(QStringLiteral("Modificar la estructura del horario"));
    auto* capa = new QVBoxLayout(this);
    // The literal is split after \xED because a hex escape would also swallow the "a" that
    // follows.
    auto* texto = new QLabel(QDesdeAnsi("Puede cambiar  el n\xFAmero de d\xED" "as y de horas, pero tenga en cuenta que "
                                        "algunas sesiones pueden ser  quitadas. Es conveniente guardar el archivo antes "
                                        "de ejecutar esta acci\xF3n"),
                             this);
    texto->setObjectName(QStringLiteral("LTexto"));
    texto->setWordWrap(true);
    capa->addWidget(texto);
    const TModelo& m = M();
    // One position more than there are hours: with 6 hours the list runs from 1 to 7, and 7 lies
    // after the last.
    capa->addWidget(Panel("PanelHoras", "Hora:", "CBHora", m.nHoras + 1, cbHora_, CambioEstructura::InsertarHora,
                          CambioEstructura::EliminarHora));
    capa->addWidget(Panel("PanelDias", "Dia:", "CBDia", m.nDias + 1, cbDia_, CambioEstructura::InsertarDia,
                          CambioEstructura::EliminarDia));
    auto* cancelar = Boton(this, "BCancelar", "Cancelar");
    connect(cancelar, &QPushButton::clicked, this, [this] { done(ResultadoCancel); });
    capa->addWidget(cancelar, 0, Qt::AlignRight);
}

// `lista` refers to the member pointer of the caller, which is set here before the buttons are
// connected.
QWidget* TFormModifEstructHorario::Panel(const char* nombre, const char* rotulo, const char* combo, int cuenta,
                                         QComboBox*& lista, CambioEstructura insertar, CambioEstructura eliminar) {
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QString::fromLatin1(nombre));
    auto* capa = new QHBoxLayout(panel);
    lista = new QComboBox(panel);
    lista->setObjectName(QString::fromLatin1(combo));
    for (int i = 1; i <= cuenta; ++i) lista->addItem(QString::number(i));
    auto* etiqueta = new QLabel(QString::fromLatin1(rotulo), panel);
    etiqueta->setObjectName(QString::fromLatin1(rotulo[0] == 'H' ? "LHora" : "LDia"));
    etiqueta->setBuddy(lista);
    const bool horas = insertar == CambioEstructura::InsertarHora;
    auto* bInsertar = Boton(panel, horas ? "BInsertarHora" : "BInsertarDia", "Insertar ");
    auto* bEliminar = Boton(panel, horas ? "BEliminarHora" : "BEliminarDia", "Eliminar");
    // Capturing `lista` by value copies the pointer to the combo, so the lambda does not depend on
    // the reference parameter.
    connect(bInsertar, &QPushButton::clicked, this, [this, insertar, lista] { Operar(insertar, lista); });
    connect(bEliminar, &QPushButton::clicked, this, [this, eliminar, lista] { Operar(eliminar, lista); });
    capa->addWidget(etiqueta);
    capa->addWidget(lista);
    capa->addWidget(bInsertar);
    capa->addWidget(bEliminar);
    capa->addStretch(1);
    return panel;
}

void TFormModifEstructHorario::Operar(CambioEstructura cambio, const QComboBox* lista) {
    if (cambio == CambioEstructura::InsertarHora) CrearFormInfoSesion();  // at hand for the blocks the new hour splits
    // The position is passed counting from 0: the entry "3" gives 2.
    if (ModificarEstructura(cambio, lista->currentIndex()) == ResultadoEstructura::Hecho)
        Horario().DatosModificados = true;
    done(ResultadoOK);
}

}  // namespace medranto

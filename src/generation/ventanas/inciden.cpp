/*
 * Shows the rows of the incidences table in a modal, read-only dialog and passes print requests to
 * the installed print port. MostrarIncidencias drives it: it opens the table, builds the window
 * only when there are rows, and closes the table once the window is gone. The window is reachable
 * through a global pointer from the end of its constructor until its destructor.
 */
#include "generation/ventanas/inciden.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/modulo.h"
#include "app/puerto_impresion.h"
#include "app/ventanas/main_form.h"
#include "platform/grid/modelo_tabla.h"

namespace medranto {

TFormIncidencias* FormIncidencias = nullptr;

TFormIncidencias::TFormIncidencias(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormIncidencias"));
    setWindowTitle(QStringLiteral("Incidencias en la generación"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* texto = new QLabel(QStringLiteral("Durante la generación se han producido algunas incidencias"), panel);
    texto->setObjectName(QStringLiteral("LDurante"));
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), panel);
    imprimir->setObjectName(QStringLiteral("BImprimir"));
    auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), panel);
    cerrar->setObjectName(QStringLiteral("BCerrar"));
    cerrar->setDefault(true);
    connect(imprimir, &QPushButton::clicked, this, &TFormIncidencias::BImprimirClick);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
    auto* capaPanel = new QHBoxLayout(panel);
    capaPanel->setContentsMargins(0, 0, 0, 0);
    capaPanel->addWidget(texto, 1);
    capaPanel->addWidget(imprimir);
    capaPanel->addWidget(cerrar);

    wwDBGrid1_ = new QTableView(this);
    wwDBGrid1_->setObjectName(QStringLiteral("wwDBGrid1"));
    modelo_ = new ModeloTabla(DataMod->TablaIncidencias, {{"TEXTO", QStringLiteral("Advertencias"), 80, true}}, this);
    modelo_->Mostrar(wwDBGrid1_);
    wwDBGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1_->setWordWrap(true);
    wwDBGrid1_->setShowGrid(true);
    wwDBGrid1_->horizontalHeader()->setStretchLastSection(true);
    // Together with word wrap this lets a row grow to the height of a long warning.
    wwDBGrid1_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QPalette negro = wwDBGrid1_->palette();
    // Without a colour group, setColor changes all groups, so the text stays black in an inactive
    // window too.
    negro.setColor(QPalette::Text, Qt::black);
    wwDBGrid1_->setPalette(negro);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(panel);
    capa->addWidget(wwDBGrid1_, 1);
    resize(760, 420);
    FormIncidencias = this;
}

TFormIncidencias::~TFormIncidencias() {
    // The test keeps the pointer intact if another window has taken it over meanwhile.
    if (FormIncidencias == this) FormIncidencias = nullptr;
}

void TFormIncidencias::BImprimirClick() {
    Puerto<PuertoImpresion>::Actual().ImprimirListas();
}

bool MostrarIncidencias(TMainForm& principal) {
    Tabla& tabla = DataMod->TablaIncidencias;
    // Must come before the test for rows, and the table stays open while the dialog runs.
    tabla.Abrir();
    const bool hay = !tabla.Vacia();
    if (hay) {
        // A local of this block, so the window is destroyed before the table is closed below.
        TFormIncidencias ventana(&principal);
        principal.TraducirFormulario(&ventana);
        ventana.exec();
    }
    tabla.Cerrar();
    return hay;
}

}  // namespace medranto

#include "generation/ventanas/eleccion_cambios.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "generation/puertos_motor.h"
#include "model/modelo.h"

namespace medranto {

namespace {

QString Linea(int i) {
    const TListaCambios& l = M().ListasCambios[static_cast<std::size_t>(i)];
    return QStringLiteral("%1.  Valoraci\u00f3n: %2   (%3 cambios)")
        .arg(i + 1)
        .arg(static_cast<double>(l.estadisticas[EstValoracion]), 0, 'f', 2)
        .arg(l.numCambios);
}

}  // namespace

TFormEleccionCambios::TFormEleccionCambios(QWidget* padre, int num) : QDialog(padre), respuesta_(CambiosNoPoner) {
    setObjectName(QStringLiteral("FormVerCambios"));
    setWindowTitle(QStringLiteral("Cambios"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("Combinaciones encontradas:"), this));
    lista_ = new QListWidget(this);
    lista_->setObjectName(QStringLiteral("ListaCombinaciones"));
    for (int i = 0; i < std::clamp(num, 0, MaxCambios); ++i) lista_->addItem(Linea(i));
    if (lista_->count() > 0) lista_->setCurrentRow(0);
    capa->addWidget(lista_);
    auto* botones = new QDialogButtonBox(this);
    const auto anadir = [&](const char* nombre, const QString& texto, auto accion) {
        QPushButton* b = botones->addButton(texto, QDialogButtonBox::ActionRole);
        b->setObjectName(QString::fromLatin1(nombre));
        connect(b, &QPushButton::clicked, this, accion);
    };
    anadir("BPoner", QStringLiteral("&Poner"), [this] {
        if (lista_->currentRow() < 0) return;
        respuesta_ = RespuestaPoner(lista_->currentRow());
        accept();
    });
    anadir("BNoPoner", QStringLiteral("&No poner"), [this] { reject(); });
    anadir("BAlto", QStringLiteral("&Alto"), [this] {
        respuesta_ = CambiosAlto;
        reject();
    });
    capa->addWidget(botones);
}

int ElegirCambioEnVentana(QWidget* padre, int num) {
    TFormEleccionCambios dialogo(padre, num);
    dialogo.exec();
    return dialogo.respuesta();
}

}  // namespace medranto

/*
 * Builds the small dialog that edits the backup's file name and interval, and checks the name when
 * the user confirms. The dialog stores no settings itself: callers reach both editors through the
 * accessors. Cancelling skips the check.
 */
#include "app/ventanas/respaldo.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/archivos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

TFormRespaldo::TFormRespaldo(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormRespaldo"));
    setWindowTitle(QStringLiteral("Copia de seguridad"));
    archivo_ = new QLineEdit(this);
    archivo_->setObjectName(QStringLiteral("EdArchivo"));
    archivo_->setMaxLength(255);
    intervalo_ = new QSpinBox(this);
    intervalo_->setObjectName(QStringLiteral("SpinIntervalo"));
    // Minutes, from 1 to 100; the spin box keeps typed values inside this range, so accept()
    // checks only the name.
    intervalo_->setRange(1, 100);
    intervalo_->setValue(10);
    auto* lArchivo = new QLabel(QStringLiteral("Nombre del archivo:"), this);
    lArchivo->setObjectName(QStringLiteral("LNomberArchivo"));
    auto* lIntervalo = new QLabel(QStringLiteral("Intervalo (minutos):"), this);
    lIntervalo->setObjectName(QStringLiteral("LIntervalo"));
    auto* filas = new QFormLayout;
    filas->addRow(lArchivo, archivo_);
    filas->addRow(lIntervalo, intervalo_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BCancelar"));
    // accept() is virtual, so this connection to the base class's slot still runs the override
    // below and its name check.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ok);
    botones->addWidget(cancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(filas);
    capa->addLayout(botones);
}

void TFormRespaldo::accept() {
    // Only a bare file name reaches QDialog::accept(), which closes the dialog. Otherwise the
    // message is shown and focus returns to the name box, with the typed text kept for correction.
    if (NombreArchivoSimple(AnsiDesdeQ(archivo_->text()))) return QDialog::accept();
    const std::string texto = Traducir("SNombreRespaldoMal",
                                       "El nombre de la copia de seguridad es un nombre de archivo: no puede estar "
                                       "vac\xEDo ni contener '/', '\\' ni '..'.");
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    archivo_->setFocus();
}

}  // namespace medranto

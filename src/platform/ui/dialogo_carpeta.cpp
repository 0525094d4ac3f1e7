/*
 * Runs Qt's own folder dialog modally and returns the chosen path.
 */
#include "platform/ui/dialogo_carpeta.h"

#include <QFileDialog>

namespace medranto {

QString ElegirCarpeta(QWidget* padre, const QString& aviso, const QString& inicio) {
    QFileDialog dialogo(padre, aviso, inicio);
    dialogo.setObjectName(QStringLiteral("DialogoCarpeta"));
    dialogo.setFileMode(QFileDialog::Directory);
    // The native dialog is turned off so that the object name and button label set here apply to
    // the window shown.
    dialogo.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("Aceptar"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().first();
}

}  // namespace medranto

#include "platform/report/guardar_como.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QStringList>
#include <QToolBar>

#include "model/mensajes.h"
#include "platform/report/exportar_informe.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

void GuardarComo(QWidget* padre, InformeBandas& informe) {
    QStringList filtros;
    for (const FormatoGuardar& f : FormatosGuardar()) filtros << f.filtro;
    QFileDialog dialogo(padre, QStringLiteral("Guardar como"));
    dialogo.setObjectName(QStringLiteral("DialogoGuardarComo"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(filtros);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    const FormatoGuardar& formato = FormatosGuardar()[static_cast<std::size_t>(
        std::max<qsizetype>(0, filtros.indexOf(dialogo.selectedNameFilter())))];
    QString ruta = dialogo.selectedFiles().constFirst();
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QLatin1Char('.') + formato.extension;
    if (!GuardarInforme(informe, formato.formato, ruta))
        MostrarMensaje(AnsiDesdeQ(QStringLiteral("No se pudo guardar el informe en %1.").arg(ruta)).c_str(),
                       "Guardar como", MsgError);
}

}  // namespace

void AnadirGuardarComo(QPrintPreviewDialog& vista, InformeBandas& informe) {
    auto* accion = new QAction(QStringLiteral("Guardar como..."), &vista);
    accion->setObjectName(QStringLiteral("GuardarComo"));
    QObject::connect(accion, &QAction::triggered, &vista, [&vista, &informe] { GuardarComo(&vista, informe); });
    if (auto* barra = vista.findChild<QToolBar*>()) barra->addAction(accion);
    else vista.addAction(accion);
}

}  // namespace medranto

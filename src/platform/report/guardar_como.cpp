/*
 * Adds a save action to the print preview and runs it. When triggered, GuardarComo asks for a name
 * and a filter, settles the format from both and hands the report to GuardarInforme, showing a
 * message if that fails. The filter texts of FormatosGuardar serve twice: the dialog shows them,
 * and the extensions a typed name is matched against are parsed out of them.
 */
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

// The extensions a format's filter names, "(*.html *.htm)" giving "html"
// and "htm".
QStringList ExtensionesDe(const FormatoGuardar& f) {
    // The last parentheses are taken, so a description may hold some of its own. A filter without
    // them gives an empty list and matches no name.
    const qsizetype abre = f.filtro.lastIndexOf(QLatin1Char('('));
    const qsizetype cierra = f.filtro.lastIndexOf(QLatin1Char(')'));
    QStringList r;
    if (abre < 0 || cierra < abre) return r;
    for (const QString& patron : f.filtro.mid(abre + 1, cierra - abre - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (patron.startsWith(QStringLiteral("*."))) r << patron.mid(2);
    return r;
}

// The format of the file `ruta`: the one its extension names, in any case
// ("horarios.pdf" is a PDF file whatever filter is shown), else the one of
// the filter chosen.
const FormatoGuardar& FormatoDe(const QString& ruta, const FormatoGuardar& elegido) {
    // Just the part after the last dot counts: "horarios.2.HTM" gives "HTM", which matches "htm".
    // A suffix no format lists, as in "horarios.v2", falls back to the chosen filter and the name
    // stays as typed.
    const QString extension = QFileInfo(ruta).suffix();
    for (const FormatoGuardar& f : FormatosGuardar())
        if (ExtensionesDe(f).contains(extension, Qt::CaseInsensitive)) return f;
    return elegido;
}

void GuardarComo(QWidget* padre, InformeBandas& informe) {
    QStringList filtros;
    for (const FormatoGuardar& f : FormatosGuardar()) filtros << f.filtro;
    QFileDialog dialogo(padre, QStringLiteral("Guardar como"));
    dialogo.setObjectName(QStringLiteral("DialogoGuardarComo"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setNameFilters(filtros);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    // The position in `filtros` is the position in FormatosGuardar, as both were filled in the
    // same order. A filter text that is not found gives -1, taken as the first format.
    const FormatoGuardar& filtrado = FormatosGuardar()[static_cast<std::size_t>(
        std::max<qsizetype>(0, filtros.indexOf(dialogo.selectedNameFilter())))];
    QString ruta = dialogo.selectedFiles().constFirst();
    if (QFileInfo(ruta).suffix().isEmpty()) ruta += QLatin1Char('.') + filtrado.extension;
    const FormatoGuardar& formato = FormatoDe(ruta, filtrado);
    if (!GuardarInforme(informe, formato.formato, ruta))
        MostrarMensaje(AnsiDesdeQ(QStringLiteral("No se pudo guardar el informe en %1.").arg(ruta)).c_str(),
                       "Guardar como", MsgError);
}

}  // namespace

// The dialog owns the action, and the handler keeps a reference to `informe`, which must therefore
// outlive the dialog. A preview without a tool bar gets the action on the dialog itself.
void AnadirGuardarComo(QPrintPreviewDialog& vista, InformeBandas& informe) {
    auto* accion = new QAction(QStringLiteral("Guardar como..."), &vista);
    accion->setObjectName(QStringLiteral("GuardarComo"));
    QObject::connect(accion, &QAction::triggered, &vista, [&vista, &informe] { GuardarComo(&vista, informe); });
    if (auto* barra = vista.findChild<QToolBar*>()) barra->addAction(accion);
    else vista.addAction(accion);
}

}  // namespace medranto

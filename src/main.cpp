#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScopeGuard>
#include <cstdlib>
#include <exception>

#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "platform/ui/estado_qt.h"
#include "platform/ui/mensajes_qt.h"

namespace {

// Shows an exception that escapes an event handler in the application's
// standard exception box instead of ending the program.
class Aplicacion : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override {
        try {
            return QApplication::notify(receptor, evento);
        } catch (const std::exception& e) {
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            QMessageBox::critical(activeWindow(), applicationName(), QString());
        }
        return false;
    }
};

// The resources installed with the program: $MEDRANTO_RECURSOS, else the
// share folder beside the executable, else the source tree it was built from.
QString CarpetaRecursos() {
    if (const char* env = std::getenv("MEDRANTO_RECURSOS")) return QString::fromLocal8Bit(env);
    const QString instalada = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/medranto");
    return QDir(instalada).exists() ? instalada : QStringLiteral(MEDRANTO_RECURSOS);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace medranto;
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("medranto"));
    PuertoMensajesQt mensajes;
    Puerto<PuertoMensajes>::Instalacion conMensajes(mensajes);

    PrepararCarpetaPrograma();
    SembrarRecursos(CarpetaRecursos().toStdString());
    QDir::setCurrent(QString::fromStdString(CarpetaProgramaUsuario()));

    TDataMod modulo;
    DataMod = &modulo;
    const auto sinModulo = qScopeGuard([] { DataMod = nullptr; });
    DestinoErroresTabla errores(modulo.TablaErrores);
    PuertoComprobacionesModulo comprobaciones(modulo);
    PuertoValidacionModulo validacion(modulo);
    IncidenciasEnTabla incidencias(modulo.FDConnectionTemp);
    Puerto<DestinoErrores>::Instalacion conErrores(errores);
    Puerto<PuertoComprobaciones>::Instalacion conComprobaciones(comprobaciones);
    Puerto<PuertoValidacion>::Instalacion conValidacion(validacion);
    Puerto<PuertoIncidencias>::Instalacion conIncidencias(incidencias);
    TMainForm ventana;
    PuertoEstadoQt estado({ventana.panelEstado(0), ventana.panelEstado(1), ventana.panelEstado(2)});
    Puerto<PuertoEstado>::Instalacion conEstado(estado);
    ventana.showMaximized();
    return QApplication::exec();
}

/*
 * Starts the program and keeps it running until the window closes. It takes the lock on the user's
 * program folder before preparing and seeding that folder, then creates the data module, the
 * objects behind the model's ports and the main window. The order in main matters: later objects
 * are built from earlier ones, and on exit they are destroyed in reverse.
 */
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScopeGuard>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/candado_carpeta.h"
#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "exchange/bd_intercambio.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/ui/estado_qt.h"
#include "platform/ui/mensajes_qt.h"
#include "platform/ui/traducciones_qt.h"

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
            // A thrown object that is not a std::exception carries no known text, so the box has
            // only its title.
            QMessageBox::critical(activeWindow(), applicationName(), QString());
        }
        return false;
    }
};

// The resources installed with the program: $MEDRANTO_RECURSOS, else the
// share folder beside the executable, else the source tree it was built from.
QString CarpetaRecursos() {
    // The variable wins as soon as it is set, even to a folder that does not exist; only the
    // installed path is tested.
    if (const char* env = std::getenv("MEDRANTO_RECURSOS")) return QString::fromLocal8Bit(env);
    const QString instalada = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/medranto");
    return QDir(instalada).exists() ? instalada : QStringLiteral(MEDRANTO_RECURSOS);
}

// A second copy of the program on the same program folder would renew the
// working databases under the first one: it says so and ends instead.
bool TomarCarpetaPrograma(medranto::CandadoCarpeta& candado) {
    const std::string carpeta = medranto::CarpetaProgramaUsuario();
    if (candado.Tomar(carpeta)) return true;
    char texto[medranto::TamBufMensaje];
    // A long folder path is cut to the buffer's size instead of overrunning it.
    std::snprintf(texto, sizeof texto,
                  medranto::Traducir("SProgramaEnMarcha",
                                     "El programa ya est\xE1 en marcha con la carpeta %s.\n"
                                     "Siga en la ventana abierta, o ci\xE9rrela antes de volver a abrir el programa.")
                      .c_str(),
                  medranto::AnsiDesdeUtf8(carpeta).c_str());
    // The message is composed in the ANSI code page; stderr gets it converted to UTF-8.
    std::fprintf(stderr, "%s\n", medranto::Utf8DesdeAnsi(texto).c_str());
    medranto::MostrarMensaje(texto, medranto::Traducir("SAtencion", "Atenci\xF3n").c_str(), medranto::MsgError);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace medranto;
    Aplicacion app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("medranto"));
    PuertoMensajesQt mensajes;
    // Message port and translations come before the lock, whose refusal already shows a translated
    // message.
    Puerto<PuertoMensajes>::Instalacion conMensajes(mensajes);
    InstalarTraduccionesQt(app);

    CandadoCarpeta candado;
    // Leaving here keeps a second copy away from the preparation steps below, which change the
    // folder.
    if (!TomarCarpetaPrograma(candado)) return 1;
    PrepararCarpetaPrograma();
    SembrarPlantillasIntercambio();
    SembrarRecursos(CarpetaRecursos().toStdString());
    QDir::setCurrent(QString::fromStdString(CarpetaProgramaUsuario()));

    TDataMod modulo;
    DataMod = &modulo;
    // Declared after modulo, so it clears the global pointer while the module is still alive.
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
    // Needs the window's three panels, so it follows the window and is destroyed before it.
    PuertoEstadoQt estado({ventana.panelEstado(0), ventana.panelEstado(1), ventana.panelEstado(2)});
    Puerto<PuertoEstado>::Instalacion conEstado(estado);
    ventana.showMaximized();
    return QApplication::exec();
}

#include "generation/ventanas/lanzar.h"

#include <QEventLoop>
#include <QLabel>
#include <utility>

#include "app/comprobaciones_almacen.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "generation/puertos_motor.h"
#include "generation/ventanas/anfitrion_qt.h"
#include "generation/ventanas/asistente_generar.h"
#include "generation/ventanas/generar.h"
#include "generation/ventanas/generar_condi.h"
#include "generation/ventanas/inciden.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

// The conditions dialog before a run; false when it was left with "&Salir".
bool PedirCondiciones(TMainForm& principal) {
    TFormGenerarCondi condiciones(&principal);
    principal.TraducirFormulario(&condiciones);
    QLabel* sinLimite2 = condiciones.findChild<QLabel*>(QStringLiteral("LSinLimite2"));
    if (QLabel* sinLimite3 = condiciones.findChild<QLabel*>(QStringLiteral("LSinLimite3")); sinLimite2 && sinLimite3)
        sinLimite3->setText(sinLimite2->text());
    return condiciones.exec() != QDialog::Rejected;
}

// The progress dialog, modal, with the run host handing the worker's requests to it.
void MostrarProgreso(TMainForm& principal, HiloColoca& hilo) {
    TFormGenerar dialogo(principal, hilo);
    principal.TraducirFormulario(&dialogo);
    if (DataMod) {
        DataMod->TablaIncidencias.Abrir();
        DataMod->VaciarTabla(DataMod->TablaIncidencias);
        DataMod->TablaIncidencias.Cerrar();
    }
    Puerto<PuertoIncidencias>::Actual().Vaciar();
    AnfitrionQt anfitrion(dialogo);
    Puerto<AnfitrionGeneracion>::Instalacion conAnfitrion(anfitrion);
    // Its own loop rather than exec(): hiding the dialog for the changes
    // dialog must not end it.
    QEventLoop bucle;
    QObject::connect(&dialogo, &QDialog::finished, &bucle, &QEventLoop::quit);
    dialogo.setWindowModality(Qt::ApplicationModal);
    dialogo.show();
    bucle.exec();
    dialogo.hide();
    hilo.PedirTerminar();
    dialogo.EsperarHilo();
}

}  // namespace

void LanzarGeneracion(TMainForm& principal, const char* modo) {
    if (M().NumAsig <= 0) {
        const std::string texto = Traducir("SNoHayAsig", "No hay asignaturas para colocar.");
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
        return;
    }
    // The input is checked before any dialog opens; faults end the request
    // with their list shown under the data frame.
    if (TMarcoDatos* marco = principal.marcoDatos()) {
        if (marco->ValidarDatos()) return;
    } else if (DataMod && ValidarEntrada(*DataMod)) {
        return;
    }
    if (DataMod) ModeloATablaAsig(*DataMod);
    IniciarAzar();
    PrepararLanzamiento(ModoDeTexto(modo));
    if (!PedirCondiciones(principal)) return;
    {
        HiloColoca hilo;
        MostrarProgreso(principal, hilo);
    }
    if (ErroresEncontrados == 0 && principal.marcosEnUso() == 0) principal.CrearMarcoSoluc();
    if (DataMod) MostrarIncidencias(principal);
}

}  // namespace medranto

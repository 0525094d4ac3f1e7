#include "exchange/ventanas/abrir_solucion_antigua.h"

#include <QFileDialog>
#include <strings.h>
#include <vector>

#include "app/archivos.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/ventanas/main_form.h"
#include "exchange/antiguos/archivo_antiguo.h"
#include "exchange/antiguos/solucion_antigua.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Files of the old format up to 'G' carry no solution of their own.
bool SinSolucionPropia() {
    std::vector<uint8_t> inicio;
    if (!LeerInicioArchivo(Horario().ArchivoActual, 6, inicio) || inicio.size() < 6 ||
        strncasecmp(reinterpret_cast<const char*>(inicio.data()), "QUILDA", 6) != 0)
        return false;
    const char letra = VersionArchivo.largo() > 8 ? VersionArchivo[8] : 0;
    return letra <= antiguo::UltimaLetraSinSolucion;
}

}  // namespace

void MAbrirSolClick(TMainForm& v) {
    v.CerrarMarcosSoluc();
    if (!DataMod) return;
    const QString nombre = QString::fromStdString(DividirRuta(Horario().ArchivoActual).nombre);
    const QString patron = nombre + QStringLiteral(".R??");
    const QString filtro =
        QDesdeAnsi(Traducir("SArchiSoluc", "Archivos de soluciones de Quilda")) + QStringLiteral(" (%1)").arg(patron);
    const QString elegido =
        QFileDialog::getOpenFileName(&v, QString(), QDesdeAnsi(CarpetaDatos.str()), filtro);
    if (elegido.isEmpty()) return;
    const std::string ruta = elegido.toStdString();
    if (!SolucionElegidaValida(ruta, Horario().ArchivoActual)) return;
    if (LeerSolucionAntigua(*DataMod, ruta)) v.CrearMarcoSoluc();
}

void MostrarSolucionAbierta(TMainForm& v) {
    if (SinSolucionPropia()) MAbrirSolClick(v);
    else v.CrearMarcoSoluc();
    if (!M().HaySolucion && NuevaSolucion() == 1) v.CrearMarcoSoluc();
}

}  // namespace medranto

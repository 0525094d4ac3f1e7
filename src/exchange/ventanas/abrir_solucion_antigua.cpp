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

// The dialog's pattern of the solution files of `nombre`. The dialog takes
// a pattern only of plain characters: a blank cuts it in two, an accented
// letter makes it read the whole filter text as patterns, and a bracket or
// a wildcard does not match itself; in each case the file sought would not
// be listed. Every other character stands for any one character (the name
// of the file chosen is checked after).
QString PatronSoluciones(QString nombre) {
    for (QChar& c : nombre) {
        const bool simple = (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.' ||
                            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!simple) c = u'?';
    }
    return nombre + QStringLiteral(".R??");
}

}  // namespace

void MAbrirSolClick(TMainForm& v) {
    v.CerrarMarcosSoluc();
    if (!DataMod) return;
    const QString patron = PatronSoluciones(QString::fromStdString(DividirRuta(Horario().ArchivoActual).nombre));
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

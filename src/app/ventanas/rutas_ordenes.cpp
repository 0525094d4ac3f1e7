#include "app/ventanas/rutas_ordenes.h"

#include <QAction>
#include <QToolButton>

#include "app/ventanas/main_form.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr const char* kPendiente = "pendiente";

}  // namespace

bool PuedeEjecutar(const TMainForm& v, Regla regla) {
    switch (regla) {
        case Regla::Siempre: return true;
        case Regla::Datos: return v.marcoDatos() && v.paneles().datos.visible();
        case Regla::MarcoDatos: return v.marcoDatos() != nullptr;
        case Regla::Soluc: return v.marcoSoluc() != nullptr;
        case Regla::Menu:
        case Regla::Pendiente: return false;
    }
    return false;
}

void Encaminar(TMainForm& v, const QString& nombre, Regla regla, Orden orden, const char* argumento) {
    if (!orden || !PuedeEjecutar(v, regla)) return;
    if (!Puerto<PuertoOrdenes>::Actual().Ejecutar(nombre, argumento)) return;
    orden(v, argumento);
}

QString TextoPendiente() { return QDesdeAnsi(Traducir("SNoDisponibleAun", "No disponible todav\xED" "a")); }

void MarcarPendiente(QObject* objeto, const QString& pista) {
    objeto->setProperty(kPendiente, true);
    QString base = pista;
    while (base.endsWith(QLatin1Char('.'))) base.chop(1);
    const QString texto = (base.isEmpty() ? QString() : base + QStringLiteral(". ")) + TextoPendiente();
    if (auto* a = qobject_cast<QAction*>(objeto)) {
        a->setEnabled(false);
        a->setStatusTip(texto);
        a->setToolTip(texto);
    } else if (auto* b = qobject_cast<QToolButton*>(objeto)) {
        b->setEnabled(false);
        b->setToolTip(texto);
        b->setStatusTip(texto);
    }
}

bool EsPendiente(const QObject* objeto) { return objeto && objeto->property(kPendiente).toBool(); }

}  // namespace medranto

#include "platform/ui/traduccion_ventanas.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include "model/archivo_ini.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// Sets the caption of one object of a translated kind from its key. Speed
// buttons (tool buttons) and every other kind keep their texts.
void TraducirObjeto(QObject* o, const ArchivoIni& ini, const std::string& seccion) {
    const auto valor = ini.Buscar(seccion, AnsiDesdeQ(o->objectName()));
    if (!valor) return;
    const QString texto = QDesdeAnsi(*valor);
    if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(texto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o); b && !qobject_cast<QToolButton*>(o)) {
        b->setText(texto);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        g->setTitle(texto);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(texto);
    }
}

// Tab pages take their caption from the key of the page's name.
void TraducirPestanas(QTabWidget* tabs, const ArchivoIni& ini, const std::string& seccion) {
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* pagina = tabs->widget(i);
        if (pagina->objectName().isEmpty()) continue;
        if (auto valor = ini.Buscar(seccion, AnsiDesdeQ(pagina->objectName()))) tabs->setTabText(i, QDesdeAnsi(*valor));
    }
}

}  // namespace

std::string SeccionDeVentana(const std::string& nombre) {
    if (nombre == "MainForm") return "Menu";
    std::string s = nombre.substr(0, nombre.find('_'));
    if (s.rfind("Form", 0) == 0) s.erase(0, 4);
    if (s.rfind("Marco", 0) == 0) s.erase(0, 5);
    s = s.substr(0, 50);
    return s == "Soluc" ? "Soluciones" : s;
}

void TraducirVentana(QWidget* ventana, const std::string& rutaIdioma) {
    const std::string nombre = AnsiDesdeQ(ventana->objectName());
    if (nombre.empty()) return;
    const ArchivoIni ini(rutaIdioma);
    const std::string seccion = SeccionDeVentana(nombre);
    if (auto titulo = ini.Buscar(seccion, nombre)) ventana->setWindowTitle(QDesdeAnsi(*titulo));
    const QList<QObject*> hijos = ventana->findChildren<QObject*>();
    for (auto it = hijos.rbegin(); it != hijos.rend(); ++it) {
        if ((*it)->objectName().isEmpty()) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(*it)) TraducirPestanas(tabs, ini, seccion);
        TraducirObjeto(*it, ini, seccion);
    }
}

}  // namespace medranto

#include "platform/ui/traduccion_ventanas.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "model/archivo_ini.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The texts a window was built with, kept on the object the first time a
// translation replaces them: a language file without the key gives them
// back, instead of leaving the text of the language used before.
constexpr const char* kTextoPropio = "medrantoTextoPropio";
constexpr const char* kTextoTraducido = "medrantoTextoTraducido";
constexpr const char* kSeccionTraducida = "medrantoSeccionTraducida";

// The text for `actual` from the file's `valor` in `seccion`; with no key,
// the object's own text when what it shows is still the translation put
// there last from that same section. A window translated as a whole walks
// the frames and dialogs inside it too, which take their texts from
// sections of their own: the main window's pass (at each activation, and
// in the language dialog) had turned them back to Spanish.
std::optional<QString> TextoNuevo(QObject* o, const char* nombre, const QString& actual,
                                  const std::optional<std::string>& valor, const std::string& seccion) {
    const QByteArray propio = QByteArray(kTextoPropio) + nombre;
    const QByteArray traducido = QByteArray(kTextoTraducido) + nombre;
    const QByteArray deSeccion = QByteArray(kSeccionTraducida) + nombre;
    const QString estaSeccion = QDesdeAnsi(seccion);
    if (!valor) {
        const QVariant original = o->property(propio.constData());
        if (!original.isValid() || o->property(traducido.constData()).toString() != actual ||
            o->property(deSeccion.constData()).toString().compare(estaSeccion, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        o->setProperty(traducido.constData(), QVariant());
        return original.toString();
    }
    if (!o->property(propio.constData()).isValid()) o->setProperty(propio.constData(), actual);
    const QString texto = QDesdeAnsi(*valor);
    o->setProperty(traducido.constData(), texto);
    o->setProperty(deSeccion.constData(), estaSeccion);
    return texto;
}

// Sets the caption of one object of a translated kind from its key. Speed
// buttons (tool buttons) and every other kind keep their texts.
void TraducirObjeto(QObject* o, const ArchivoIni& ini, const std::string& seccion) {
    const auto valor = ini.Buscar(seccion, AnsiDesdeQ(o->objectName()));
    if (auto* l = qobject_cast<QLabel*>(o)) {
        if (const auto texto = TextoNuevo(o, "", l->text(), valor, seccion)) l->setText(*texto);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o); b && !qobject_cast<QToolButton*>(o)) {
        if (const auto texto = TextoNuevo(o, "", b->text(), valor, seccion)) b->setText(*texto);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        if (const auto texto = TextoNuevo(o, "", g->title(), valor, seccion)) g->setTitle(*texto);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        if (const auto texto = TextoNuevo(o, "", a->text(), valor, seccion)) a->setText(*texto);
    }
}

// Tab pages take their caption from the key of the page's name.
void TraducirPestanas(QTabWidget* tabs, const ArchivoIni& ini, const std::string& seccion) {
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* pagina = tabs->widget(i);
        if (pagina->objectName().isEmpty()) continue;
        const auto valor = ini.Buscar(seccion, AnsiDesdeQ(pagina->objectName()));
        if (const auto texto = TextoNuevo(pagina, "Pestana", tabs->tabText(i), valor, seccion)) tabs->setTabText(i, *texto);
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
    if (const auto titulo = TextoNuevo(ventana, "Titulo", ventana->windowTitle(), ini.Buscar(seccion, nombre), seccion))
        ventana->setWindowTitle(*titulo);
    const QList<QObject*> hijos = ventana->findChildren<QObject*>();
    for (auto it = hijos.rbegin(); it != hijos.rend(); ++it) {
        if ((*it)->objectName().isEmpty()) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(*it)) TraducirPestanas(tabs, ini, seccion);
        TraducirObjeto(*it, ini, seccion);
    }
}

}  // namespace medranto

/*
 * Sets the default locale first, then loads the qtbase catalogue from Qt's own translations
 * folder.
 */
#include "platform/ui/traducciones_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace medranto {

bool InstalarTraduccionesQt(QCoreApplication& aplicacion) {
    const QLocale espanol(QLocale::Spanish, QLocale::Spain);
    QLocale::setDefault(espanol);
    auto* traductor = new QTranslator(&aplicacion);
    if (!traductor->load(espanol, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The Spanish locale set above stays in force.
        delete traductor;
        return false;
    }
    // Its parent, the application, keeps the translator alive.
    return QCoreApplication::installTranslator(traductor);
}

}  // namespace medranto

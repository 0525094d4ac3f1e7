/*
 * Reads the style sheets of a folder once and applies them to the whole application by list index.
 */
#include "app/ventanas/estilos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>

namespace medranto {

Estilos::Estilos(const QString& carpeta) {
    const QDir dir(carpeta);
    for (const QString& archivo : dir.entryList({QStringLiteral("*.vsf")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(archivo));
        if (!f.open(QIODevice::ReadOnly)) continue;  // an unreadable style is skipped
        // Both lists grow together, after the file has opened, so a skipped file shifts neither
        // against the other.
        nombres_ << QFileInfo(archivo).completeBaseName();
        hojas_ << QString::fromUtf8(f.readAll());
    }
}

QStringList Estilos::nombres() const {
    QString propio = QApplication::style()->name();  // the platform's look, named in lower case by Qt
    if (!propio.isEmpty()) propio[0] = propio[0].toUpper();
    return QStringList{propio} + nombres_;
}

bool Estilos::Aplicar(int indice) const {
    if (indice < 0 || indice > numArchivos()) return false;
    // With two files the valid indexes are 0 to 2, and 2 takes `hojas_[1]`. The empty sheet of
    // index 0 removes the one applied before.
    qApp->setStyleSheet(indice == 0 ? QString() : hojas_[indice - 1]);
    return true;
}

}  // namespace medranto

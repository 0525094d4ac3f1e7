#include "platform/ui/mensajes_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// The window a box answers to: the topmost modal dialog (a progress dialog
// waiting for the answer may not be the active window), else the active one.
QWidget* Dueno() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

int MostrarEnInterfaz(const QString& texto, const QString& titulo, int flags) {
    QWidget* dueno = Dueno();
    QMessageBox caja(dueno);
    caja.setWindowModality(Qt::ApplicationModal);
    if (dueno && dueno->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) caja.setWindowFlag(Qt::WindowStaysOnTopHint);
    caja.setWindowTitle(titulo);
    caja.setText(texto);
    switch (flags & 0xF0) {
        case 16: caja.setIcon(QMessageBox::Critical); break;
        case 32: caja.setIcon(QMessageBox::Question); break;
        case 48: caja.setIcon(QMessageBox::Warning); break;
        case 64: caja.setIcon(QMessageBox::Information); break;
        default: break;
    }
    QMessageBox::StandardButtons botones;
    switch (flags & 0x0F) {
        case 1: botones = QMessageBox::Ok | QMessageBox::Cancel; break;
        case 3: botones = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case 4: botones = QMessageBox::Yes | QMessageBox::No; break;
        default: botones = QMessageBox::Ok; break;
    }
    caja.setStandardButtons(botones);
    // The answers take their first letter, with or without Alt, as a user
    // of message boxes expects; Enter and Escape keep their roles.
    const std::pair<QMessageBox::StandardButton, QString> textos[] = {
        {QMessageBox::Yes, QStringLiteral("&S\u00ed")}, {QMessageBox::No, QStringLiteral("&No")},
        {QMessageBox::Cancel, QStringLiteral("&Cancelar")}, {QMessageBox::Ok, QStringLiteral("Aceptar")}};
    for (const auto& [boton, rotulo] : textos)
        if (QAbstractButton* b = caja.button(boton)) b->setText(rotulo);
    switch (caja.exec()) {
        case QMessageBox::Cancel: return IdCancelar;
        case QMessageBox::Yes: return IdSi;
        case QMessageBox::No: return IdNo;
        case QMessageBox::Ok: return IdAceptar;
        default: return (flags & 0x0F) == 4 ? IdNo : IdCancelar;  // closed with Escape
    }
}

}  // namespace

int PuertoMensajesQt::Mostrar(const char* texto, const char* titulo, int flags) {
    const QString t = QDesdeAnsi(texto), c = QDesdeAnsi(titulo);
    if (QThread::currentThread() == qApp->thread()) return MostrarEnInterfaz(t, c, flags);
    int respuesta = IdCancelar;
    QMetaObject::invokeMethod(qApp, [&] { respuesta = MostrarEnInterfaz(t, c, flags); },
                              Qt::BlockingQueuedConnection);
    return respuesta;
}

}  // namespace medranto

#include <QApplication>

#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "platform/ui/mensajes_qt.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("medranto"));
    medranto::PuertoMensajesQt mensajes;
    medranto::InstalarPuertoMensajes(&mensajes);
    medranto::TMainForm ventana;
    ventana.show();
    int r = QApplication::exec();
    medranto::InstalarPuertoMensajes(nullptr);
    return r;
}

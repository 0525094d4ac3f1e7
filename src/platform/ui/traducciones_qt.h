// Qt's own texts (file dialogs, standard buttons, input boxes, context
// menus of edits) in Spanish, from the catalogue installed with Qt.
#pragma once

class QCoreApplication;

namespace medranto {

// Installs the Spanish catalogue of Qt in the application; false when it is
// not installed on this system (Qt's texts then stay in English).
bool InstalarTraduccionesQt(QCoreApplication& aplicacion);

}  // namespace medranto

// Qt's own texts (file dialogs, standard buttons, input boxes, context
// menus of edits) in Spanish, from the catalogue installed with Qt; dates
// and numbers in the Spanish way.
#pragma once

class QCoreApplication;

namespace medranto {

// Makes Spanish (Spain) the default locale of dates and numbers, whatever
// the system's, and installs the Spanish catalogue of Qt in the
// application; false when the catalogue is not installed on this system
// (Qt's texts then stay in English).
bool InstalarTraduccionesQt(QCoreApplication& aplicacion);

}  // namespace medranto

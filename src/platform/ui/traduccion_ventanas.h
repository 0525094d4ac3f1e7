// Translation of a window right after its creation: its caption and the
// captions of its labels, buttons, check and radio boxes, group boxes, tab
// pages and menu items, looked up by object name in the window's section
// of the language file.
#pragma once

#include <string>

class QWidget;

namespace medranto {

// Section of a window: its name cut before the first "_", without a leading
// "Form" and then "Marco", at most 50 characters; "Soluc" becomes
// "Soluciones" and the main window's section is "Menu".
std::string SeccionDeVentana(const std::string& nombre);

// Translates the window from the language file at `rutaIdioma`. A text
// whose key the file lacks (every text, when there is no file) goes back
// to the one the window was built with while it still shows an earlier
// translation: changing to a language file with fewer keys leaves no text
// of the language used before.
void TraducirVentana(QWidget* ventana, const std::string& rutaIdioma);

}  // namespace medranto

// Modal windows above the windows that stay on top. The floating solution
// frames stay on top of the main window; a question, a message or a dialog
// opened from the main window would open behind them, and the program would
// seem to hang waiting for an answer no one can see. While some other
// window of the program stays on top, a modal window that opens is put on
// top as well.
#pragma once

class QObject;

namespace medranto {

// Watches the windows that open, for as long as `dueno` lives.
void MantenerModalesEncima(QObject& dueno);

}  // namespace medranto

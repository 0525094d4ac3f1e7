// The folder dialog of the program: a modal dialog "DialogoCarpeta" that
// shows folders only and lets the user make a new one.
#pragma once

#include <QString>

class QWidget;

namespace medranto {

// The folder chosen, empty when the dialog was cancelled. `inicio` is the
// folder shown first (the current folder when empty).
QString ElegirCarpeta(QWidget* padre, const QString& aviso, const QString& inicio);

}  // namespace medranto

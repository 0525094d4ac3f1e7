#include "app/ventanas/main_form.h"

#include <QApplication>
#include <QFont>
#include <QMenuBar>
#include <QStatusBar>

#include "model/modelo.h"
#include "model/traduccion.h"

namespace medranto {

const QString TituloAplicacion = QStringLiteral("Medranto. Generador de horarios ");

TMainForm::TMainForm(QWidget* padre) : QMainWindow(padre) {
    setObjectName(QStringLiteral("MainForm"));
    FormCreate();
    setWindowTitle(TituloAplicacion);
    resize(1024, 700);
}

TMainForm::~TMainForm() { FormDestroy(); }

void TMainForm::FormCreate() {
    menuBar()->setFont(QFont(QStringLiteral("Ms Sans Serif"), 10));
    modeloCreado_ = CrearModelo() == 1;
    if (!modeloCreado_) return;
    TraducirTitulos();
    statusBar()->showMessage(QString());
}

void TMainForm::FormDestroy() {
    if (modeloCreado_) LiberarModelo();
    ArchivoIdioma.reset();
}

}  // namespace medranto

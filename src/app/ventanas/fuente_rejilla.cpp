#include "app/ventanas/fuente_rejilla.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/estado_programa.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "platform/ui/texto_qt.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

constexpr const char* kRejillasDatos[] = {"DBGridNomAsg",     "DBGridAsigProf", "DBGridAsigGrup",
                                          "DBGridAsigAula",   "DBGridAsig",     "DBGridAsigDeProf",
                                          "DBGridConex",      "DBGridAsigDepart", "DBGridProfesDepart"};
constexpr const char* kRejillasInformes[] = {"DBGridSinColocar", "DBGridColocadas", "DBGridFijas",   "DBGridMarcadas",
                                             "DBGridReasig",     "DBGridNoProhib",  "DBGridNoPref",  "DBGridNoAlter",
                                             "DBGridInfoProf",   "DBGridProfDisp",  "DBGridAulasDisp"};

template <std::size_t N>
void PonerFuente(QWidget* marco, const char* const (&nombres)[N], const QFont& f) {
    for (const char* nombre : nombres)
        for (QWidget* w : marco->findChildren<QWidget*>(QString::fromLatin1(nombre))) w->setFont(f);
}

}  // namespace

QFont FuenteRejillaActual() {
    QFont f = QApplication::font();
    if (*FuenteRejilla.Nombre.str()) f.setFamily(QDesdeAnsi(FuenteRejilla.Nombre.str()));
    if (FuenteRejilla.Tamano > 0) f.setPointSize(FuenteRejilla.Tamano);
    return f;
}

void MostrarFuenteEnCajas(TMainForm& v) {
    const PanelesHerramientas& p = v.paneles();
    const QSignalBlocker nombre(p.fuente), tamano(p.tamanoFuente);
    const QFont f = FuenteRejillaActual();
    p.fuente->setCurrentFont(f);
    p.tamanoFuente->setCurrentText(QString::number(f.pointSize()));
}

void AplicarFuenteRejilla(TMainForm& v) {
    const QFont f = FuenteRejillaActual();
    if (TMarcoDatos* datos = v.marcoDatos()) {
        PonerFuente(datos, kRejillasDatos, f);
        if (QPlainTextEdit* memo = datos->memoComent()) memo->setFont(f);
    }
    if (TMarcoSoluc* soluc = v.marcoSoluc()) PonerFuente(soluc, kRejillasInformes, f);
}

void MFuenteClick(TMainForm& v) {
    bool aceptado = false;
    const QFont elegida = QFontDialog::getFont(&aceptado, FuenteRejillaActual(), &v);
    if (aceptado) {
        FuenteRejilla.Nombre.asignar(AnsiDesdeQ(elegida.family()).c_str());
        if (elegida.pointSize() > 0) FuenteRejilla.Tamano = elegida.pointSize();
    }
    MostrarFuenteEnCajas(v);
    AplicarFuenteRejilla(v);
}

void OvcFontComboBoxChange(TMainForm& v) {
    FuenteRejilla.Nombre.asignar(AnsiDesdeQ(v.paneles().fuente->currentFont().family()).c_str());
    AplicarFuenteRejilla(v);
}

void OvcComboSizeFontBoxChange(TMainForm& v) {
    bool numero = false;
    const int tamano = v.paneles().tamanoFuente->currentText().trimmed().toInt(&numero);
    if (numero && tamano > 0) FuenteRejilla.Tamano = tamano;
    AplicarFuenteRejilla(v);
}

void ConectarFuenteRejilla(TMainForm& v) {
    const PanelesHerramientas& p = v.paneles();
    QObject::connect(p.fuente, &QFontComboBox::currentFontChanged, &v, [&v] { OvcFontComboBoxChange(v); });
    QObject::connect(p.tamanoFuente, &QComboBox::textActivated, &v, [&v] { OvcComboSizeFontBoxChange(v); });
    QObject::connect(p.tamanoFuente->lineEdit(), &QLineEdit::editingFinished, &v, [&v] { OvcComboSizeFontBoxChange(v); });
}

}  // namespace medranto

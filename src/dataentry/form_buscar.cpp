#include "dataentry/form_buscar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/db/tabla.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLineEdit* Caja(QGridLayout* rejilla, int fila, const char* etiqueta, const char* nombre, const char* nombreCaja) {
    auto* l = new QLabel(QString::fromUtf8(etiqueta));
    l->setObjectName(QString::fromLatin1(nombre));
    auto* caja = new QLineEdit;
    caja->setObjectName(QString::fromLatin1(nombreCaja));
    rejilla->addWidget(l, fila, 0);
    rejilla->addWidget(caja, fila, 1);
    return caja;
}

QPushButton* Boton(const char* texto, const char* nombre) {
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

TFormBuscar::TFormBuscar(QWidget* padre, std::function<RejillaDatos*()> rejilla)
    : QDialog(padre, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      rejilla_(std::move(rejilla)) {
    setObjectName(QStringLiteral("FormBuscar"));
    setWindowTitle(QStringLiteral("Buscar"));
    setModal(false);
    auto* cajas = new QGridLayout;
    textoBuscar_ = Caja(cajas, 0, "Buscar:", "LBuscar", "TextoBuscar");
    textoReemplazar_ = Caja(cajas, 1, "Reemplazar:", "LReemplazar", "TextoReemplazar");
    mayoMin_ = new QCheckBox(QStringLiteral("May\u00FAsculas o min\u00FAsculas"));
    mayoMin_->setObjectName(QStringLiteral("CBMayoMin"));
    mayoMin_->setChecked(true);
    palabraCompleta_ = new QCheckBox(QStringLiteral("Palabra completa"));
    palabraCompleta_->setObjectName(QStringLiteral("CBPalabraCompleta"));
    auto* direccion = new QGroupBox(QStringLiteral("Direcci\u00F3n"));
    direccion->setObjectName(QStringLiteral("RBDireccion"));
    arriba_ = new QRadioButton(QStringLiteral("\u2191\u2191"));
    abajo_ = new QRadioButton(QStringLiteral("\u2193\u2193"));
    arriba_->setChecked(true);
    auto* columnas = new QHBoxLayout(direccion);
    columnas->addWidget(arriba_);
    columnas->addWidget(abajo_);
    QPushButton* busca = Boton("&Buscar", "BBusca");
    busca->setDefault(true);
    connect(busca, &QPushButton::clicked, this, &TFormBuscar::BBuscaClick);
    auto* botones = new QHBoxLayout;
    botones->addWidget(busca);
    botones->addWidget(Boton("&Reemplazar", "BReemplazar"));
    botones->addWidget(Boton("Reemplazar &todo", "BReemplazaTodo"));
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cajas);
    todo->addWidget(mayoMin_);
    todo->addWidget(palabraCompleta_);
    todo->addWidget(direccion);
    todo->addLayout(botones);
}

// With "Mayúsculas o minúsculas" ticked the case makes no difference; with
// "Palabra completa" the whole field must equal the text.
bool TFormBuscar::Coincide(const QString& campo, const QString& buscado) const {
    const Qt::CaseSensitivity caso = mayoMin_->isChecked() ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (palabraCompleta_->isChecked()) return campo.compare(buscado, caso) == 0;
    return campo.contains(buscado, caso);
}

bool TFormBuscar::BuscarSiguiente() {
    RejillaDatos* r = rejilla_ ? rejilla_() : nullptr;
    const QString buscado = textoBuscar_->text();
    if (!r || buscado.isEmpty()) return false;
    const std::string campo = r->CampoActivo();
    Tabla& t = r->tabla();
    if (campo.empty() || !t.Activa() || t.Vacia()) return false;
    const int64_t origen = t.Marcador();
    const bool bajando = abajo_->isChecked();
    t.DesactivarControles();
    bool hallado = false;
    while (!hallado && t.MoverPor(bajando ? 1 : -1) != 0)
        hallado = Coincide(QDesdeAnsi(t.Campo(campo).ComoTexto()), buscado);
    if (!hallado) t.IrAMarcador(origen);
    t.ActivarControles();
    return hallado;
}

void TFormBuscar::BBuscaClick() {
    if (!BuscarSiguiente()) QApplication::beep();
}

}  // namespace medranto

#include "app/ventanas/idioma.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/rotulos.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/validador_ansi.h"

namespace medranto {

namespace {

// The edits in the order their texts are stored: timetable, teacher, group, room.
constexpr int kOrdenRotulos[4] = {RotuloHorario, RotuloProfesor, RotuloGrupo, RotuloAula};
constexpr const char* kEdicionesRotulos[4] = {"EdHorario", "EdProf", "EdGrup", "EdAula"};

// The most characters a field of 20 bytes keeps: an edit takes no more,
// so nothing typed is cut when it is stored.
constexpr int kLargoRotulo = 19;

QLineEdit* NuevaEdicion(QWidget* padre, QFormLayout* filas, const QString& nombre, const char* etiqueta) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    AcotarEdicionAnsi(*e, kLargoRotulo);
    auto* l = new QLabel(QDesdeAnsi(etiqueta), padre);
    l->setObjectName(QStringLiteral("L") + nombre);
    filas->addRow(l, e);
    return e;
}

void Guardar(QLineEdit* e, Texto<21>& campo, const ClaveTexto& clave) {
    char buf[kLargoRotulo + 1];
    const std::u16string texto = e->text().toStdU16String();
    ConvertirAAnsiN(buf, texto.c_str(), kLargoRotulo + 1);
    campo.asignar(buf);
    if (ArchivoIdioma) ArchivoIdioma->Escribir("Otros", clave.clave, campo.str());
}

}  // namespace

TFormCambioIdioma::TFormCambioIdioma(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormCambioIdioma"));
    setWindowTitle(QStringLiteral("Cambio de idioma"));
    auto* filas = new QFormLayout;
    for (int i = 0; i < 4; ++i)
        rotulos_[i] = NuevaEdicion(this, filas, QString::fromLatin1(kEdicionesRotulos[i]),
                                   ClavesRotulos[kOrdenRotulos[i]].defecto);
    for (int d = 0; d < MaxDias; ++d)
        dias_[d] = NuevaEdicion(this, filas, QStringLiteral("EDia%1").arg(d + 1), ClavesDias[d].defecto);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormCambioIdioma::BOKClick);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(filas);
    capa->addWidget(ok, 0, Qt::AlignRight);
    FormCreate();
}

QLineEdit* TFormCambioIdioma::edicion(const QString& nombre) const { return findChild<QLineEdit*>(nombre); }

void TFormCambioIdioma::FormCreate() {
    TraducirRotulos();
    TraducirNombresDias();
    for (int i = 0; i < 4; ++i) rotulos_[i]->setText(QDesdeAnsi(RotulosImpresos[kOrdenRotulos[i]].str()));
    for (int d = 0; d < MaxDias; ++d) dias_[d]->setText(QDesdeAnsi(NombresDias[d].str()));
}

void TFormCambioIdioma::BOKClick() {
    for (int i = 0; i < 4; ++i) Guardar(rotulos_[i], RotulosImpresos[kOrdenRotulos[i]], ClavesRotulos[kOrdenRotulos[i]]);
    for (int d = 0; d < MaxDias; ++d) Guardar(dias_[d], NombresDias[d], ClavesDias[d]);
    accept();
}

void TFormCambioIdioma::reject() {
    RotulosImpresos = rotulosAntes_;
    NombresDias = diasAntes_;
    QDialog::reject();
}

}  // namespace medranto

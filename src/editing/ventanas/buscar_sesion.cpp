#include "editing/ventanas/buscar_sesion.h"

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLabel* Rotulo(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new QLabel(QDesdeAnsi(texto), padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

std::string Cortado(const QString& texto, int largo) { return AnsiDesdeQ(texto.left(largo)); }

}  // namespace

TFormBuscarSesion::TFormBuscarSesion(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormBuscarSesion"));
    setWindowTitle(QStringLiteral("Buscar sesion"));
    setModal(true);
    auto* capa = new QFormLayout(this);
    capa->addRow(Rotulo(this, "LBuscar", "Buscar una sesi\xF3n con las siguientes caracter\xEDsticas:"));
    asig_ = new QComboBox(this);
    asig_->setObjectName(QStringLiteral("wwDBLookupComboDlgNomAsg"));
    asig_->setEditable(true);
    for (int i = 0; i < std::min(M().NumNomAsig, MaxNomAsig); ++i)
        if (M().NomAsigs[static_cast<std::size_t>(i)].ABREV.str()[0]) asig_->addItem(QDesdeAnsi(M().NomAsigs[static_cast<std::size_t>(i)].ABREV.str()));
    asig_->setCurrentText(QString());
    capa->addRow(Rotulo(this, "LAsig", "Asig:"), asig_);
    prof_ = Lista("wwDBLookupComboDlgProfes", TipoRecurso::Prof);
    capa->addRow(Rotulo(this, "LProf", "Prof:"), prof_);
    grup_ = Lista("wwDBLookupComboDlgGrupos", TipoRecurso::Grup);
    capa->addRow(Rotulo(this, "LGrup", "Grupo:"), grup_);
    aula_ = Lista("wwDBLookupComboDlgAulas", TipoRecurso::Aula);
    capa->addRow(Rotulo(this, "LAula", "Aula:"), aula_);
    sesion_ = new QLineEdit(this);
    sesion_->setObjectName(QStringLiteral("EdSesion"));
    capa->addRow(Rotulo(this, "LSesion", "Sesi\xF3n:"), sesion_);
    tipo_ = new QComboBox(this);
    tipo_->setObjectName(QStringLiteral("wwDBComboBoxTipo"));
    tipo_->setEditable(true);
    tipo_->addItems({QStringLiteral("G"), QStringLiteral("B")});
    tipo_->setCurrentText(QString());
    capa->addRow(Rotulo(this, "LTipo", "Tipo:"), tipo_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BOK"));
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botones->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BCancelar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    capa->addRow(botones);
}

QComboBox* TFormBuscarSesion::Lista(const char* nombre, TipoRecurso tipo) {
    auto* c = new QComboBox(this);
    c->setObjectName(QLatin1String(nombre));
    c->setEditable(true);
    for (int i = 0; i < std::min(M().numRecursos(tipo), MaxProfes); ++i)
        if (const char* abrev = M().recursos(tipo)[static_cast<std::size_t>(i)].ABREV.str(); abrev[0])
            c->addItem(QDesdeAnsi(abrev));
    c->setCurrentText(QString());
    return c;
}

NombresBusqueda TFormBuscarSesion::Nombres() const {
    return {Cortado(asig_->currentText(), 10), Cortado(prof_->currentText(), 10), Cortado(grup_->currentText(), 10),
            Cortado(aula_->currentText(), 10), Cortado(sesion_->text(), 4)};
}

}  // namespace medranto

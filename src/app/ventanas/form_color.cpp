#include "app/ventanas/form_color.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace medranto {

QColor QColorDeValor(int32_t valor) { return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF); }

int32_t ValorDeQColor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

Qt::BrushStyle EstiloPincel(int estilo) {
    static constexpr std::array<Qt::BrushStyle, NumEstilosPincel> estilos = {
        Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,  Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    return estilo >= 0 && estilo < NumEstilosPincel ? estilos[static_cast<std::size_t>(estilo)] : Qt::SolidPattern;
}

TFormColor::TFormColor(QWidget* propietario) : QDialog(propietario) {
    setObjectName(QStringLiteral("FormColor"));
    bFondo_ = new QPushButton(QStringLiteral("Fondo"), this);
    bFondo_->setObjectName(QStringLiteral("BColorFondo"));
    bFuente_ = new QPushButton(QStringLiteral("Texto"), this);
    bFuente_->setObjectName(QStringLiteral("BColorFuente"));
    cbEstilo_ = new QComboBox(this);
    cbEstilo_->setObjectName(QStringLiteral("CBEstilo"));
    cbEstilo_->addItems({QString::fromUtf8("Sólido"), QStringLiteral("Limpio"), QStringLiteral("Horizontal"),
                         QStringLiteral("Vertical"), QStringLiteral("Diagonal"), QStringLiteral("Diagonal inversa"),
                         QStringLiteral("Cruz"), QStringLiteral("Cruz diagonal")});
    muestra_ = new QLabel(QStringLiteral("Texto"), this);
    muestra_->setObjectName(QStringLiteral("LabelMuestra"));
    muestra_->setAlignment(Qt::AlignCenter);
    muestra_->setMinimumSize(160, 48);
    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BOK"));
    botones->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BCancelar"));
    auto* forma = new QFormLayout;
    forma->addRow(QStringLiteral("Color de fondo"), bFondo_);
    forma->addRow(QStringLiteral("Color del texto"), bFuente_);
    forma->addRow(QStringLiteral("Trama (impresión)"), cbEstilo_);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(forma);
    capa->addWidget(muestra_);
    capa->addWidget(botones);
    connect(bFondo_, &QPushButton::clicked, this, [this] { ElegirColor(ColorFondo); });
    connect(bFuente_, &QPushButton::clicked, this, [this] { ElegirColor(ColorFuente); });
    connect(cbEstilo_, &QComboBox::currentIndexChanged, this, [this](int i) { Estilo = i; });
    connect(botones, &QDialogButtonBox::accepted, this, [this] { done(1); });
    connect(botones, &QDialogButtonBox::rejected, this, [this] { done(2); });
}

int TFormColor::exec() {
    cbEstilo_->setCurrentIndex(Estilo >= 0 && Estilo < NumEstilosPincel ? Estilo : 0);
    MostrarMuestra();
    const int r = QDialog::exec();
    return r == 1 ? 1 : 2;
}

void TFormColor::ElegirColor(int32_t& valor) {
    const QColor c = QColorDialog::getColor(QColorDeValor(valor), this, windowTitle());
    if (!c.isValid()) return;
    valor = ValorDeQColor(c);
    MostrarMuestra();
}

void TFormColor::MostrarMuestra() {
    muestra_->setStyleSheet(QStringLiteral("background-color: %1; color: %2; border: 1px solid #808080;")
                                .arg(QColorDeValor(ColorFondo).name(), QColorDeValor(ColorFuente).name()));
}

}  // namespace medranto

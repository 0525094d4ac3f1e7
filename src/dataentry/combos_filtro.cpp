// The five filter combos above the subject lines of the "Asignaturas" tab:
// subject, teacher, group, room and connection, each listing what may be
// chosen; their texts survive every refill.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "app/modulo.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "platform/db/tabla.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

struct DefCombo {
    const char* nombre;
    const char* etiqueta;
};

// The position here is also the index in combosFiltro_ and in the lists of RellenarCombosFiltro,
// so all three must keep the same order.
constexpr std::array<DefCombo, 5> kCombos = {{
    {"CBAsigFiltro", "Asig:"},
    {"CBProfFiltro", "Prof:"},
    {"CBGrupFiltro", "Grupo:"},
    {"CBAulaFiltro", "Aula:"},
    {"CBConexFiltro", "Conex:"},
}};

// An empty item, then the abbreviations of a list in its order.
QStringList Abreviaturas(Tabla& t) {
    QStringList elementos{QString()};
    if (!t.Activa()) t.Abrir();
    // The walk moves the table's own current row, so the row is remembered and the controls are
    // held off until it is back. A bookmark of 0 means there is no row to return to.
    const int64_t fila = t.Marcador();
    t.DesactivarControles();
    for (t.Primero(); !t.Eof(); t.Siguiente()) elementos << QString::fromStdString(t.Campo("ABREV").ComoUtf8());
    if (fila) t.IrAMarcador(fila);
    t.ActivarControles();
    return elementos;
}

// An empty item, then every connection that has members, as 001 to 999.
QStringList ConexionesConMiembros() {
    QStringList elementos{QString()};
    // Entry 0 is never offered, and MaxConex itself is excluded. Connection 7 appears as "007".
    for (int n = 1; n < MaxConex; ++n)
        if (!M().Conexiones[static_cast<std::size_t>(n)].Miembros.empty())
            elementos << QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    return elementos;
}

}  // namespace

QWidget* TMarcoDatos::ConstruirPanelFiltro(QWidget* padre) {
    auto* panel = new QWidget(padre);
    panel->setObjectName(QStringLiteral("Panel6"));
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(2, 0, 2, 0);
    capa->addWidget(new QLabel(QStringLiteral("Filtro-->"), panel));
    for (std::size_t i = 0; i < kCombos.size(); ++i) {
        auto* etiqueta = new QLabel(QString::fromLatin1(kCombos[i].etiqueta), panel);
        auto* combo = new QComboBox(panel);
        combo->setObjectName(QString::fromLatin1(kCombos[i].nombre));
        combo->setEditable(true);
        // Text typed by the user is not added to the items, which stay as RellenarCombosFiltro
        // left them.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(8);
        etiqueta->setBuddy(combo);
        capa->addWidget(etiqueta);
        capa->addWidget(combo);
        combosFiltro_[i] = combo;
    }
    capa->addStretch(1);
    return panel;
}

void TMarcoDatos::RellenarCombosFiltro() {
    TDataMod& dm = *DataMod;
    const std::array<QStringList, 5> listas = {Abreviaturas(dm.TablaNomAsgList), Abreviaturas(dm.TablaProfList),
                                               Abreviaturas(dm.TablaGrupList), Abreviaturas(dm.TablaAulaList),
                                               ConexionesConMiembros()};
    // A null entry is passed over, but the five lists have already been read by then.
    for (std::size_t i = 0; i < combosFiltro_.size(); ++i) {
        QComboBox* combo = combosFiltro_[i];
        if (!combo) continue;
        // The text is taken first because clear() also empties the edit field of an editable
        // combo.
        const QString texto = combo->currentText();
        // Holds back the combo's signals until the end of this turn of the loop, so that emptying
        // and refilling do not look like a choice by the user.
        const QSignalBlocker callado(combo);
        combo->clear();
        combo->addItems(listas[i]);
        // An editable combo accepts text that is not among its items, so an abbreviation that has
        // left the list stays written.
        combo->setCurrentText(texto);
    }
}

}  // namespace medranto

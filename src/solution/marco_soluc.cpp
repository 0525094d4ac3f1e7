#include "solution/marco_soluc.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "model/modelo.h"

namespace medranto {

TMarcoSoluc::TMarcoSoluc(int ranura, QWidget* padre) : QWidget(padre), ranura_(ranura) {
    setObjectName(QStringLiteral("MarcoSoluc_%1").arg(ranura));
    setWindowTitle(QStringLiteral("Soluciones"));
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl"));
    for (const char* nombre : {"TabProfe", "TabGrupo", "TabAula"}) {
        auto* tabla = new QTableWidget(tabs);
        tabla->setObjectName(QString::fromLatin1(nombre));
        tabs->addTab(tabla, QString::fromLatin1(nombre + 3));
    }
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(tabs);
}

void TMarcoSoluc::RefrescaSoluc() {
    auto* tabs = findChild<QTabWidget*>(QStringLiteral("PageControl"));
    const TModelo& m = M();
    for (int i = 0; i < tabs->count(); ++i) {
        auto* tabla = static_cast<QTableWidget*>(tabs->widget(i));
        tabla->setColumnCount(m.nDias);
        tabla->setRowCount(m.nHoras);
        tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
}

void TMarcoSoluc::closeEvent(QCloseEvent* e) {
    emit cerrado(ranura_);
    QWidget::closeEvent(e);
}

}  // namespace medranto

#include "solution/marco_soluc.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/estado_programa.h"
#include "model/anillos.h"
#include "model/modelo.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

constexpr TipoRecurso kTipos[3] = {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};
constexpr const char* kPestanas[3][2] = {{"TabProfe", "Prof."}, {"TabGrupo", "Grupo"}, {"TabAula", "Aula"}};

int32_t RecursoDe(const TSesion& s, TipoRecurso tipo) {
    switch (tipo) {
        case TipoRecurso::Prof: return ProfEfectivo(s);
        case TipoRecurso::Grup: return GrupEfectivo(s);
        default: return AulaEfectiva(s);
    }
}

QString Abrev(TipoRecurso tipo, int32_t id) {
    const TModelo& m = M();
    if (id < 0 || id >= m.numRecursos(tipo) || id >= 1000) return {};
    return QDesdeAnsi(const_cast<TModelo&>(m).recursos(tipo)[id].ABREV.str());
}

// Text of a session in the timetable of a resource of kind `tipo`: the
// subject, then the other two resources.
QString TextoSesion(const TSesion& s, TipoRecurso tipo) {
    const TModelo& m = M();
    QString texto = s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig ? QDesdeAnsi(m.NomAsigs[s.nomAsig].ABREV.str()) : QString();
    QStringList otros;
    for (TipoRecurso t : kTipos)
        if (t != tipo) otros << Abrev(t, RecursoDe(s, t));
    otros.removeAll(QString());
    return otros.isEmpty() ? texto : texto + QLatin1Char('\n') + otros.join(QLatin1Char(' '));
}

// The colour of the subject (stored blue in the high byte), white when none.
QColor ColorAsignatura(int32_t nomAsig) {
    const TModelo& m = M();
    if (nomAsig < 0 || nomAsig >= m.NumNomAsig || m.NomAsigs[nomAsig].COLORFONDO == 0) return QColor(Qt::white);
    const int32_t c = m.NomAsigs[nomAsig].COLORFONDO;
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Black on a light cell, white on a dark one.
QColor TextoLegibleSobre(const QColor& fondo) { return fondo.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white); }

}  // namespace

TMarcoSoluc::TMarcoSoluc(int ranura, QWidget* padre) : QWidget(padre), ranura_(ranura) {
    setObjectName(QStringLiteral("MarcoSoluc_%1").arg(ranura));
    setWindowTitle(QStringLiteral("Soluciones"));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    for (int v = 0; v < 3; ++v) {
        auto* pagina = new QWidget(paginas_);
        pagina->setObjectName(QString::fromLatin1(kPestanas[v][0]));
        Vista& vista = vistas_[static_cast<std::size_t>(v)];
        vista.selector = new QComboBox(pagina);
        vista.selector->setMinimumWidth(240);
        vista.rejilla = new QTableWidget(pagina);
        vista.rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vista.rejilla->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        vista.rejilla->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        auto* capa = new QVBoxLayout(pagina);
        capa->setContentsMargins(2, 2, 2, 2);
        capa->addWidget(vista.selector, 0, Qt::AlignLeft);
        capa->addWidget(vista.rejilla);
        paginas_->addTab(pagina, QString::fromLatin1(kPestanas[v][1]));
        connect(vista.selector, &QComboBox::currentIndexChanged, this, [this, v] { Dibujar(v); });
    }
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(paginas_);
}

void TMarcoSoluc::RefrescaSoluc() {
    TModelo& m = M();
    for (int v = 0; v < 3; ++v) {
        QComboBox* selector = vistas_[static_cast<std::size_t>(v)].selector;
        const int elegido = selector->currentData().isValid() ? selector->currentData().toInt() : -1;
        const QSignalBlocker bloqueo(selector);
        selector->clear();
        auto& recursos = m.recursos(kTipos[v]);
        for (int i = 0; i < std::min(m.numRecursos(kTipos[v]), 1000); ++i) {
            if (recursos[i].id == IdVacio) continue;
            const QString nombre = QDesdeAnsi(kTipos[v] == TipoRecurso::Grup ? recursos[i].DESCRIP.str() : recursos[i].NOMBRE.str());
            selector->addItem(QDesdeAnsi(recursos[i].ABREV.str()) + (nombre.isEmpty() ? QString() : QStringLiteral("  ") + nombre), i);
        }
        const int fila = selector->findData(elegido);
        selector->setCurrentIndex(fila >= 0 ? fila : 0);
        Dibujar(v);
    }
}

void TMarcoSoluc::Dibujar(int v) {
    const TModelo& m = M();
    const Vista& vista = vistas_[static_cast<std::size_t>(v)];
    QTableWidget* rejilla = vista.rejilla;
    const int dias = std::clamp(m.nDias, 1, MaxDias), horas = std::clamp(m.nHoras, 1, MaxHoras);
    rejilla->clear();
    rejilla->setColumnCount(dias);
    rejilla->setRowCount(horas);
    for (int d = 0; d < dias; ++d) {
        rejilla->setHorizontalHeaderItem(d, new QTableWidgetItem(QDesdeAnsi(NombreDia(d))));
    }
    for (int h = 0; h < horas; ++h) rejilla->setVerticalHeaderItem(h, new QTableWidgetItem(QString::number(h + 1)));
    if (!m.HaySolucion || !vista.selector->currentData().isValid()) return;
    const int32_t id = vista.selector->currentData().toInt();
    for (int s = 0; s <= m.UltimaSesion && s < MaxSesiones; ++s) {
        const TSesion& sesion = m.Sesiones[s];
        if (sesion.asignatura == IdVacio || sesion.hora < 0 || RecursoDe(sesion, kTipos[v]) != id) continue;
        const int fin = sesion.hora + std::max<int>(sesion.duracion, 1);
        for (int media = sesion.hora; media < fin && media < dias * 2 * horas; ++media) {
            const int dia = media / (2 * horas), hora = (media % (2 * horas)) / 2;
            if (rejilla->item(hora, dia)) continue;
            auto* celda = new QTableWidgetItem(TextoSesion(sesion, kTipos[v]));
            celda->setTextAlignment(Qt::AlignCenter);
            const QColor fondo = ColorAsignatura(sesion.nomAsig);
            celda->setBackground(fondo);
            celda->setForeground(TextoLegibleSobre(fondo));  // the style's text colour may be light
            if (sesion.fija()) celda->setFont(QFont(celda->font().family(), -1, QFont::Bold));
            rejilla->setItem(hora, dia, celda);
        }
    }
}

void TMarcoSoluc::closeEvent(QCloseEvent* e) {
    emit cerrado(ranura_);
    QWidget::closeEvent(e);
}

}  // namespace medranto

#include "solution/rejilla_soluc.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>

namespace medranto {

// Counts and head texts only: the cells are painted by the frame.
class ModeloRejillaSoluc : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void Fijar(std::vector<QString> columnas, std::vector<QString> filas) {
        beginResetModel();
        columnas_ = std::move(columnas);
        filas_ = std::move(filas);
        endResetModel();
    }
    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : static_cast<int>(filas_.size()); }
    int columnCount(const QModelIndex& padre = {}) const override {
        return padre.isValid() ? 0 : static_cast<int>(columnas_.size());
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
        if (rol != Qt::DisplayRole || seccion < 0) return {};
        const auto& textos = o == Qt::Horizontal ? columnas_ : filas_;
        return static_cast<std::size_t>(seccion) < textos.size() ? textos[static_cast<std::size_t>(seccion)] : QString();
    }

private:
    std::vector<QString> columnas_, filas_;
};

// A head painted by the grid's owner: its sections are the cells of row 0
// (across) or column 0 (down).
class CabeceraSoluc : public QHeaderView {
public:
    CabeceraSoluc(Qt::Orientation o, RejillaSoluc* rejilla) : QHeaderView(o, rejilla), rejilla_(rejilla) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(viewport());
        p.fillRect(viewport()->rect(), QColor(240, 240, 240));
        if (!rejilla_->PintarCelda || count() == 0) return;
        const int primera = std::max(0, visualIndexAt(0));
        int ultima = visualIndexAt(orientation() == Qt::Horizontal ? viewport()->width() - 1 : viewport()->height() - 1);
        if (ultima < 0) ultima = count() - 1;
        for (int i = primera; i <= ultima; ++i) {
            const int pos = sectionViewportPosition(i), largo = sectionSize(i);
            const bool horizontal = orientation() == Qt::Horizontal;
            const QRect r = horizontal ? QRect(pos, 0, largo, height()) : QRect(0, pos, width(), largo);
            rejilla_->PintarCelda(p, r, horizontal ? i + 1 : 0, horizontal ? 0 : i + 1);
        }
    }

private:
    RejillaSoluc* rejilla_;
};

RejillaSoluc::RejillaSoluc(QWidget* padre) : QTableView(padre), modelo_(new ModeloRejillaSoluc(this)) {
    setHorizontalHeader(new CabeceraSoluc(Qt::Horizontal, this));
    setVerticalHeader(new CabeceraSoluc(Qt::Vertical, this));
    setModel(modelo_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setWordWrap(true);
    for (QHeaderView* cabecera : {horizontalHeader(), verticalHeader()}) {
        cabecera->setSectionResizeMode(QHeaderView::Fixed);
        cabecera->setMinimumSectionSize(0);
        cabecera->setDefaultAlignment(Qt::AlignCenter);
    }
}

int RejillaSoluc::PrimeraFila() const { return std::max(0, rowAt(0)) + 1; }
int RejillaSoluc::PrimeraColumna() const { return std::max(0, columnAt(0)) + 1; }

int RejillaSoluc::AltoVisible() const {
    return std::max(0, verticalHeader()->length() - verticalHeader()->sectionPosition(PrimeraFila() - 1));
}
int RejillaSoluc::AnchoVisible() const {
    return std::max(0, horizontalHeader()->length() - horizontalHeader()->sectionPosition(PrimeraColumna() - 1));
}

// The cells are asked for in order on one painter; the owner draws whole
// columns or rows from their first visible cell.
void RejillaSoluc::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!PintarCelda || model()->rowCount() == 0 || model()->columnCount() == 0) return;
    const int fila0 = PrimeraFila() - 1, col0 = PrimeraColumna() - 1;
    int fila1 = rowAt(viewport()->height() - 1), col1 = columnAt(viewport()->width() - 1);
    if (fila1 < 0) fila1 = model()->rowCount() - 1;
    if (col1 < 0) col1 = model()->columnCount() - 1;
    for (int f = fila0; f <= fila1; ++f)
        for (int c = col0; c <= col1; ++c)
            PintarCelda(p, QRect(columnViewportPosition(c), rowViewportPosition(f), columnWidth(c), rowHeight(f)), c + 1, f + 1);
    if (!marca_.isEmpty()) p.fillRect(marca_, Qt::black);
}

void RejillaSoluc::MarcarArrastre(const QRect& marca) {
    if (marca == marca_) return;
    const QRect antes = marca_;
    marca_ = marca;
    viewport()->update(antes.adjusted(-2, -2, 2, 2));
    viewport()->update(marca_.adjusted(-2, -2, 2, 2));
}

// A scroll draws everything again from the new first row and column.
void RejillaSoluc::scrollContentsBy(int dx, int dy) {
    marca_ = {};
    QTableView::scrollContentsBy(dx, dy);
    Repintar();
}

void RejillaSoluc::SinDesplazar(const std::function<void()>& accion) {
    const bool desplazar = hasAutoScroll();
    setAutoScroll(false);
    accion();
    setAutoScroll(desplazar);
}

void RejillaSoluc::FijarActualSinDesplazar(const QModelIndex& indice) {
    SinDesplazar([&] { setCurrentIndex(indice); });
}

// A press scrolls nothing, neither at once nor while the button is held
// still: a drag drops on the cell the mouse is let go over, and a scroll
// under a still mouse would make a press let go where it was a move to the
// cell beside. The current cell comes into view when the button is let go.
void RejillaSoluc::mousePressEvent(QMouseEvent* e) {
    SinDesplazar([&] { QTableView::mousePressEvent(e); });
}

void RejillaSoluc::mouseReleaseEvent(QMouseEvent* e) {
    QTableView::mouseReleaseEvent(e);
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

void RejillaSoluc::Repintar() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

void RejillaSoluc::Disponer(const DisposicionRejilla& d, std::vector<QString> columnas, std::vector<QString> filas) {
    disposicion_ = d;
    columnas.resize(static_cast<std::size_t>(std::max(0, d.numColumnas - 1)));
    filas.resize(static_cast<std::size_t>(std::max(0, d.numFilas - 1)));
    // Laying the grid out again resets its model: the current cell stays
    // where the new layout still has it, instead of falling back to the
    // first cell when the grid next takes the focus.
    const QModelIndex actual = currentIndex();
    modelo_->Fijar(std::move(columnas), std::move(filas));
    if (actual.isValid() && actual.row() < modelo_->rowCount() && actual.column() < modelo_->columnCount())
        selectionModel()->setCurrentIndex(modelo_->index(actual.row(), actual.column()), QItemSelectionModel::NoUpdate);
    for (int c = 1; c < d.numColumnas; ++c) horizontalHeader()->resizeSection(c - 1, d.anchoColumna[static_cast<std::size_t>(c)]);
    for (int f = 1; f < d.numFilas; ++f) verticalHeader()->resizeSection(f - 1, d.altoFila[static_cast<std::size_t>(f)]);
    horizontalHeader()->setFixedHeight(d.altoFila.empty() ? 0 : d.altoFila[0]);
    const int cabecera = d.anchoColumna.empty() ? 0 : d.anchoColumna[0];
    verticalHeader()->setVisible(cabecera > 0);
    verticalHeader()->setFixedWidth(cabecera);
    Repintar();
}

}  // namespace medranto

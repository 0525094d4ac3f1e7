#include "platform/grid/rejilla_datos.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "platform/db/tabla.h"
#include "platform/grid/textos_dialogos.h"

namespace medranto {

namespace {

// A character typed, not a command.
bool Tecleado(const QKeyEvent& e) {
    return !e.text().isEmpty() && e.text().at(0).isPrint() &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

RejillaDatos::RejillaDatos(Tabla& tabla, std::vector<ColumnaDatos> columnas, QWidget* padre) : SinVuelta(padre) {
    modelo_ = new ModeloRejilla(tabla, std::move(columnas), this);
    delegado_ = new DelegadoRejilla(*modelo_, this);
    setModel(modelo_);
    setItemDelegate(delegado_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAlternatingRowColors(true);
    setWordWrap(false);
    AjustarAltoFilas();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(16);  // the row indicator
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    modelo_->FijarSeleccion([this](int64_t m) { return EstaSeleccionada(m); });
    connect(modelo_, &ModeloRejilla::filaCursorCambiada, this, &RejillaDatos::SeguirCursor);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &RejillaDatos::AplicarAnchos);
    connect(modelo_, &QAbstractItemModel::modelReset, this, &RejillaDatos::AplicarOcultos);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (AlPulsarTitulo && c >= 0 && c < modelo_->columnCount()) AlPulsarTitulo(modelo_->columna(c).campo);
    });
    connect(qApp, &QApplication::focusChanged, this, &RejillaDatos::FocoCambiado);
    aviso_ = tabla.Suscribir([this](Tabla&, int campo) {
        if (campo >= 0) anadida_ = 0;
    });
    AplicarAnchos();
    SeguirCursor(modelo_->FilaCursor());
}

RejillaDatos::~RejillaDatos() {
    disconnect(qApp, nullptr, this, nullptr);
    tabla().Desuscribir(aviso_);
}

void RejillaDatos::AplicarAnchos() {
    const QFontMetrics medida(font());
    const QFontMetrics titulos(horizontalHeader()->font());
    // A column of n characters shows n digits whole: in many fonts a digit
    // is wider than the average character.
    const int caracter = std::max(medida.averageCharWidth(), medida.horizontalAdvance(QLatin1Char('0')));
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const ColumnaDatos& col = modelo_->columna(c);
        int ancho = caracter * col.anchoCaracteres + 10;
        for (const QString& linea : col.titulo.split(QLatin1Char('~')))
            ancho = std::max(ancho, titulos.horizontalAdvance(linea) + 14);
        setColumnWidth(c, ancho);
    }
    ColocarColumnaFija();
}

void RejillaDatos::FijarTitulo(const std::string& campo, const QString& titulo) {
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c < 0) return;
    modelo_->FijarTitulo(c, titulo);
    AplicarAnchos();
}

void RejillaDatos::FijarBusqueda(const std::string& campo, std::shared_ptr<DefBusqueda> def) {
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c >= 0) modelo_->FijarBusqueda(c, std::move(def));
}

// The view forgets its hidden columns when the rows are reset; the grid
// keeps them by field and hides them again.
void RejillaDatos::OcultarCampo(const std::string& campo, bool oculto) {
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c < 0) return;
    std::erase(ocultos_, campo);
    if (oculto) ocultos_.push_back(campo);
    setColumnHidden(c, oculto);
}

bool RejillaDatos::CampoOculto(const std::string& campo) const {
    return std::find(ocultos_.begin(), ocultos_.end(), campo) != ocultos_.end();
}

void RejillaDatos::AplicarOcultos() {
    for (const std::string& campo : ocultos_) setColumnHidden(modelo_->ColumnaDeCampo(campo), true);
}

void RejillaDatos::FijarSoloLectura(const std::string& campo, bool soloLectura) {
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c >= 0) modelo_->FijarSoloLectura(c, soloLectura);
}

// A second view over the first columns, laid over the grid's left edge, that
// stays in place while the grid scrolls sideways. Its cells are no cells to
// type in: they are read-only, the cursor keys pass them by and a click on
// them goes to the row.
void RejillaDatos::FijarColumnasFijas(int columnas) {
    fijas_ = std::clamp(columnas, 0, modelo_->columnCount());
    for (int c = 0; c < fijas_; ++c) modelo_->FijarSoloLectura(c, true);
    if (fijas_ == 0) {
        delete fija_;  // and its delegate
        fija_ = nullptr;
        delegadoFija_ = nullptr;
        return;
    }
    if (fija_) {
        for (int c = 0; c < modelo_->columnCount(); ++c) fija_->setColumnHidden(c, c >= fijas_);
        ColocarColumnaFija();
        SeguirCursor(modelo_->FilaCursor());
        return;
    }
    setHorizontalScrollMode(ScrollPerPixel);  // a column can then stand clear of the fixed ones
    fija_ = new QTableView(this);
    fija_->setObjectName(objectName() + QStringLiteral("Fija"));
    fija_->setModel(modelo_);
    delegadoFija_ = new DelegadoRejilla(*modelo_, fija_);
    delegadoFija_->FijarFiltroTecla(filtroTecla_);
    delegadoFija_->FijarIntroAvanza(introAvanza_);
    fija_->setItemDelegate(delegadoFija_);
    fija_->setSelectionModel(selectionModel());
    fija_->setSelectionMode(QAbstractItemView::NoSelection);
    fija_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fija_->setFocusPolicy(Qt::NoFocus);
    fija_->viewport()->installEventFilter(this);
    fija_->verticalHeader()->hide();
    fija_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fija_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    fija_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fija_->setAlternatingRowColors(true);
    fija_->setFrameShape(QFrame::NoFrame);
    for (int c = fijas_; c < modelo_->columnCount(); ++c) fija_->setColumnHidden(c, true);
    connect(fija_->horizontalHeader(), &QHeaderView::sectionClicked, horizontalHeader(), &QHeaderView::sectionClicked);
    connect(fija_->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, fija_->verticalScrollBar(), &QScrollBar::setValue);
    // A row added at the end scrolls the grid down before the fixed view
    // has room for it: that view takes the grid's place once it has.
    connect(fija_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { fija_->verticalScrollBar()->setValue(verticalScrollBar()->value()); });
    connect(modelo_, &QAbstractItemModel::modelReset, fija_, [this] {
        for (int c = fijas_; c < modelo_->columnCount(); ++c) fija_->setColumnHidden(c, true);
    });
    viewport()->stackUnder(fija_);
    ColocarColumnaFija();
    fija_->show();
    SeguirCursor(modelo_->FilaCursor());  // a cursor in a column now fixed moves off it
}

void RejillaDatos::ColocarColumnaFija() {
    if (!fija_) return;
    int ancho = 0;
    for (int c = 0; c < fijas_; ++c) {
        fija_->setColumnWidth(c, columnWidth(c));
        if (!isColumnHidden(c)) ancho += columnWidth(c);
    }
    fija_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fija_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fija_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), ancho,
                       viewport()->height() + horizontalHeader()->height());
}

// A row holds one line of the grid's font.
void RejillaDatos::AjustarAltoFilas() {
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    ColocarColumnaFija();
}

void RejillaDatos::changeEvent(QEvent* e) {
    QTableView::changeEvent(e);
    if (e->type() != QEvent::FontChange) return;
    AjustarAltoFilas();
    AplicarAnchos();
}

// Every change of the grid's layout (size, font, titles) lays the fixed
// columns out again, so their titles and rows stay level with the grid's.
void RejillaDatos::updateGeometries() {
    QTableView::updateGeometries();
    ColocarColumnaFija();
}

// Column `c`, or the first free one when `c` is a fixed column.
int RejillaDatos::FueraDeLasFijas(int c) const {
    const int libre = PrimeraColumnaLibre();
    return c < fijas_ && libre >= 0 ? libre : c;
}

// The first column after the fixed ones that shows (-1 when none does).
int RejillaDatos::PrimeraColumnaLibre() const {
    for (int c = fijas_; c < modelo_->columnCount(); ++c)
        if (!isColumnHidden(c)) return c;
    return -1;
}

QModelIndex RejillaDatos::moveCursor(CursorAction accion, Qt::KeyboardModifiers teclas) {
    const QModelIndex actual = currentIndex();
    const QModelIndex destino = SinVuelta::moveCursor(accion, teclas);
    const int libre = PrimeraColumnaLibre();
    if (!fija_ || !destino.isValid() || destino.column() >= fijas_ || libre < 0) return destino;
    // Shift+Tab from the first free cell goes on to the row above, as it
    // would from the first column.
    if (accion == MovePrevious && actual.column() == libre && actual.row() > 0) {
        int ultima = modelo_->columnCount() - 1;
        while (ultima > libre && isColumnHidden(ultima)) --ultima;
        return modelo_->index(actual.row() - 1, ultima);
    }
    return modelo_->index(destino.row(), libre);
}

// A press on the fixed columns acts on their row, in the column the grid was in.
bool RejillaDatos::eventFilter(QObject* objeto, QEvent* e) {
    const bool pulsacion = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
    if (!fija_ || objeto != fija_->viewport() || !pulsacion) return QTableView::eventFilter(objeto, e);
    const auto* raton = static_cast<QMouseEvent*>(e);
    const int fila = fija_->rowAt(raton->position().toPoint().y());
    const int libre = PrimeraColumnaLibre();
    if (fila < 0 || libre < 0 || e->type() == QEvent::MouseButtonDblClick) return true;
    setFocus(Qt::MouseFocusReason);
    setCurrentIndex(modelo_->index(fila, std::max(columna_, libre)));
    TrasPulsar(raton->button(), raton->modifiers(), viewport()->mapFromGlobal(raton->globalPosition().toPoint()));
    return true;
}

void RejillaDatos::scrollTo(const QModelIndex& indice, ScrollHint pista) {
    if (fija_ && indice.column() < fijas_) return;  // the fixed columns never scroll the grid sideways
    QTableView::scrollTo(indice, pista);
    // A cell scrolled into view is not left under the fixed columns.
    const int tapado = fija_ ? fija_->width() - visualRect(indice).left() : 0;
    if (tapado > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - tapado);
}

std::string RejillaDatos::CampoActivo() const {
    const int c = currentIndex().column();
    return c >= 0 && c < modelo_->columnCount() ? modelo_->columna(c).campo : std::string();
}

bool RejillaDatos::CampoActivoEditable() const {
    const int c = currentIndex().column();
    return c >= 0 && c < modelo_->columnCount() && !modelo_->columna(c).soloLectura;
}

void RejillaDatos::FijarCampoActivo(const std::string& campo) {
    const int c = modelo_->ColumnaDeCampo(campo);
    if (c < 0) return;
    const int fila = std::max(currentIndex().row(), modelo_->FilaCursor());
    if (fila >= 0) setCurrentIndex(modelo_->index(fila, c));
}

// The grid's cursor follows the table's row, in its column; never in a
// fixed column, which takes no typing: what the user types first would go
// nowhere.
void RejillaDatos::SeguirCursor(int fila) {
    if (fila < 0 || fila >= modelo_->rowCount()) return;
    const int c = FueraDeLasFijas(currentIndex().isValid() ? currentIndex().column() : columna_);
    siguiendo_ = true;
    if (currentIndex().row() != fila || currentIndex().column() != c) {
        selectionModel()->setCurrentIndex(modelo_->index(fila, c), QItemSelectionModel::NoUpdate);
        QTableView::scrollTo(modelo_->index(fila, c));
    }
    siguiendo_ = false;
}

void RejillaDatos::currentChanged(const QModelIndex& actual, const QModelIndex& anterior) {
    QTableView::currentChanged(actual, anterior);  // commits an open cell editor first
    modelo_->FijarCeldaActual(actual);
    if (actual.isValid()) columna_ = actual.column();
    if (siguiendo_ || !actual.isValid()) return;
    if (actual.row() != anterior.row() && actual.row() != modelo_->FilaCursor() && !modelo_->Situar(actual.row()))
        SeguirCursor(modelo_->FilaCursor());  // the cursor stayed: so does the grid
    if (AlCambiarCelda) AlCambiarCelda();
}

void RejillaDatos::keyPressEvent(QKeyEvent* e) {
    if (TabConControl(*e)) return e->ignore();  // not the next cell: the controls around take it
    if (AlPulsarTecla && AlPulsarTecla(e)) return;
    Tabla& t = tabla();
    if (!t.Activa()) return QTableView::keyPressEvent(e);
    if (e->key() == Qt::Key_Escape && state() != EditingState && t.EnEdicion()) {
        t.Cancelar();
        return;
    }
    const bool alta = e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier;
    const bool baja = e->key() == Qt::Key_Delete && e->modifiers() == Qt::ControlModifier;
    if ((alta || baja) && !altasYBajas_) return;
    if (alta) {
        CerrarEditor();
        t.Insertar();
        return;
    }
    if (baja) return BorrarFilaActual();
    if (introAvanza_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (state() != EditingState) setCurrentIndex(moveCursor(MoveNext, Qt::NoModifier));
        return e->accept();
    }
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier && EnLaUltimaCelda(*this)) {
        PasarDeLaUltimaCelda();
        return e->accept();
    }
    // Shift+Tab from the first cell stays there: the focus would go on to
    // a widget that shows none.
    if (e->key() == Qt::Key_Backtab && EnLaPrimeraCelda(*this, PrimeraColumna())) return e->accept();
    const bool ultima = currentIndex().row() == modelo_->rowCount() - 1 || modelo_->rowCount() == 0;
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::NoModifier && ultima) {
        AnadirAlFinal();
        return;
    }
    if (modelo_->rowCount() == 0 && Tecleado(*e)) EmpezarPrimeraFila();
    QTableView::keyPressEvent(e);  // a key typed on a cell opens its editor with it
}

// Typing into a grid with no rows starts one, in the column clicked last.
void RejillaDatos::EmpezarPrimeraFila() {
    if (!AnadirAlFinal()) return;
    const int libre = PrimeraColumnaLibre();
    const int columna = columna_ >= libre && !isColumnHidden(columna_) ? columna_ : libre;
    if (columna >= 0) setCurrentIndex(modelo_->index(modelo_->FilaCursor(), columna));
}

// Down on the last row appends one, unless it is a row just appended and
// left untouched. True when a row was appended.
bool RejillaDatos::AnadirAlFinal() {
    if (!altasYBajas_) return false;
    CerrarEditor();  // what the open cell holds counts as typed
    Tabla& t = tabla();
    const bool intacta = (anadida_ && anadida_ == t.Marcador()) || (t.Estado() == EstadoTabla::Insercion && !t.Modificado());
    if (intacta || !t.Anadir()) return false;
    anadida_ = t.Marcador();
    return true;
}

// Tab from the grid's last cell goes on to the first cell of a row appended
// as Down appends it; with none appended the cursor stays.
void RejillaDatos::PasarDeLaUltimaCelda() {
    if (!AnadirAlFinal()) return;
    const int fila = modelo_->FilaCursor();
    const int libre = PrimeraColumnaLibre();
    if (fila >= 0 && libre >= 0) setCurrentIndex(modelo_->index(fila, libre));
}

// Tab or Return in the last cell's editor: the text is committed, and Tab
// goes on as from the grid; Return stays.
void RejillaDatos::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint pista) {
    if (pista != QAbstractItemDelegate::EditNextItem || !EnLaUltimaCelda(*this))
        return QTableView::closeEditor(editor, pista);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!delegado_->CerrandoConIntro()) PasarDeLaUltimaCelda();
}

void RejillaDatos::FijarIntroAvanza(bool si) {
    introAvanza_ = si;
    for (DelegadoRejilla* d : {delegado_, delegadoFija_})
        if (d) d->FijarIntroAvanza(si);
}

void RejillaDatos::FijarFiltroTecla(DelegadoRejilla::FiltroTecla f) {
    filtroTecla_ = std::move(f);
    for (DelegadoRejilla* d : {delegado_, delegadoFija_})
        if (d) d->FijarFiltroTecla(filtroTecla_);
}

// The open cell editor gives its text to the row and closes before a row
// is added: the rows are laid out again then, and an editor that kept the
// focus would hand it on to another cell, moving the cursor off the new row.
void RejillaDatos::CerrarEditor() {
    if (state() != EditingState) return;
    QWidget* editor = QApplication::focusWidget();
    while (editor && editor->parentWidget() != viewport()) editor = editor->parentWidget();
    const QPointer<QWidget> abierto(editor);
    if (abierto && abierto->isVisible()) commitData(abierto);
    if (abierto && abierto->isVisible()) closeEditor(abierto, QAbstractItemDelegate::NoHint);  // unless the rows were laid out again
}

// A new row not yet posted goes at once; a posted one after the question.
void RejillaDatos::BorrarFilaActual() {
    Tabla& t = tabla();
    if (t.Estado() == EstadoTabla::Insercion) return t.Cancelar();
    if (t.Vacia() || !ConfirmarBorrado()) return;
    t.Borrar();
}

void RejillaDatos::keyReleaseEvent(QKeyEvent* e) {
    QTableView::keyReleaseEvent(e);
    if (AlSoltarTecla) AlSoltarTecla(e);
}

void RejillaDatos::mousePressEvent(QMouseEvent* e) {
    const QPoint punto = e->position().toPoint();
    const int c = columnAt(punto.x());
    // With no rows, the column clicked is where typing will start the first.
    if (modelo_->rowCount() == 0 && c >= 0) columna_ = c;
    QTableView::mousePressEvent(e);  // moves the row
    // Below the rows, with the cursor on the last one, the click takes that
    // row's cell of its column: a detail grid entered empty takes a row on
    // entry, and the user's click falls below it.
    const int ultima = modelo_->rowCount() - 1;
    if (c >= 0 && c >= PrimeraColumnaLibre() && !indexAt(punto).isValid() && ultima >= 0 && modelo_->FilaCursor() == ultima)
        setCurrentIndex(modelo_->index(ultima, c));
    TrasPulsar(e->button(), e->modifiers(), punto);
}

void RejillaDatos::TrasPulsar(Qt::MouseButton boton, Qt::KeyboardModifiers teclas, QPoint posicion) {
    if (boton == Qt::LeftButton && seleccionActiva_) Seleccionar(teclas);
    if (AlPulsarRaton) AlPulsarRaton(boton, teclas, posicion);
}

// ---- Selection ----

void RejillaDatos::FijarSeleccionActiva(bool activa) {
    seleccionActiva_ = activa;
    if (!activa) LimpiarSeleccion();
}

bool RejillaDatos::EstaSeleccionada(int64_t marcador) const {
    return std::find(seleccion_.begin(), seleccion_.end(), marcador) != seleccion_.end();
}

void RejillaDatos::LimpiarSeleccion() {
    if (seleccion_.empty()) return;
    seleccion_.clear();
    viewport()->update();
}

void RejillaDatos::Seleccionar(Qt::KeyboardModifiers teclas) {
    const int64_t actual = modelo_->MarcadorDe(modelo_->FilaCursor());
    if (teclas & Qt::ControlModifier) {
        if (!actual) return;
        auto it = std::find(seleccion_.begin(), seleccion_.end(), actual);
        if (it == seleccion_.end())
            seleccion_.push_back(actual);
        else
            seleccion_.erase(it);
    } else if (teclas & Qt::ShiftModifier) {
        SeleccionarRango(actual);
    } else {
        seleccion_.clear();
    }
    viewport()->update();
}

int RejillaDatos::NumeroDe(int fila) const {
    const int campo = tabla().IndiceCampo("N");
    const int64_t marca = modelo_->MarcadorDe(fila);
    if (campo < 0 || !marca) return 0;
    return static_cast<int>(tabla().FilaEn(tabla().PosicionDeMarcador(marca))[static_cast<std::size_t>(campo)].ComoEntero());
}

// From the first selected row forward up to the first row whose N reaches
// the clicked row's N, or from the last selected row backward down to it.
void RejillaDatos::SeleccionarRango(int64_t actual) {
    if (seleccion_.empty() || !actual) return;
    std::vector<int> filas;
    for (int64_t m : seleccion_) filas.push_back(modelo_->FilaDeMarcador(m));
    std::sort(filas.begin(), filas.end());
    filas.erase(std::remove(filas.begin(), filas.end(), -1), filas.end());
    if (filas.empty()) return;
    std::vector<int64_t> ordenada;
    for (int f : filas) ordenada.push_back(modelo_->MarcadorDe(f));
    seleccion_ = ordenada;
    const int n = NumeroDe(modelo_->FilaDeMarcador(actual));
    auto anadir = [this](int f) {
        const int64_t m = modelo_->MarcadorDe(f);
        if (m && !EstaSeleccionada(m)) seleccion_.push_back(m);
    };
    if (NumeroDe(filas.front()) <= n) {
        for (int f = filas.front(); f < modelo_->rowCount(); ++f) {
            anadir(f);
            if (NumeroDe(f) >= n) break;
        }
    } else if (NumeroDe(filas.back()) >= n) {
        for (int f = filas.back(); f >= 0; --f) {
            anadir(f);
            if (NumeroDe(f) <= n) break;
        }
    }
}

// ---- Focus ----

void RejillaDatos::FocoCambiado(QWidget* antes, QWidget* ahora) {
    auto dentro = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    const bool estaba = dentro(antes), esta = dentro(ahora);
    if (!estaba && esta && AlEntrar) AlEntrar();
    if (estaba && !esta && AlSalir) AlSalir();
}

}  // namespace medranto

/*
 * Shows one connection of the global model and edits its matrix. The grid turns mouse and key
 * events into rows and columns for the panel, the panel changes the matrix through the model
 * functions, and the grid repaints straight from that matrix without keeping a copy. Indices
 * differ between the two: grid row = level + 2 and grid column = matrix column + 1. The current
 * connection may have no matrix, so handlers look it up again with ConexionConMatriz. The shared
 * flag EstadoNivelesConex.Preparada is cleared after a new arrangement, which makes the search by
 * level prepare itself again before its next use.
 */
#include "editors/distri_conex.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/estado_horario.h"
#include "app/ventanas/form_color.h"
#include "generation/regenerar.h"
#include "model/asignaclav.h"
#include "model/colocacion.h"
#include "model/distribucion_conex.h"
#include "model/distribucion_nivel.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

const QColor kGris(128, 128, 128);

QString Traducido(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto) {
    auto* boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    return boton;
}

// The heading of a level row: the NIVELCON of its first line (the row's
// number from 1 when that line has none); empty for an empty row.
QString RotuloNivel(const TConexion& con, int nivel) {
    for (int c = 0; c < con.NCol; ++c) {
        const TCeldaConex& celda = Celda(con, nivel, c);
        // Empty cells are passed over first, since only a real cell has a subject number that may
        // index Asignaturas.
        if (!CeldaReal(celda)) continue;
        const int16_t n = M().Asignaturas[static_cast<std::size_t>(celda.Asignatura)].NIVELCON;
        // A NIVELCON outside 1 to 20 counts as none: row index 2 is headed 3 when the value is 0,
        // but 7 when the value is 7.
        return QString::number(n >= 1 && n <= 20 ? n : nivel + 1);
    }
    return {};
}

// Every change the panel makes to a connection is saved with the timetable:
// closing it or opening another one asks to save first.
void MarcarModificado() { Horario().DatosModificados = true; }

}  // namespace

TFormDistriConex::TFormDistriConex(QWidget* propietario) : QWidget(propietario), conexActual_(IdVacio) {
    setObjectName(QStringLiteral("FormDistriConex"));
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    panel1_ = new QWidget(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    auto* arriba = new QVBoxLayout(panel1_);
    arriba->setContentsMargins(2, 2, 2, 2);
    auto* fila1 = new QHBoxLayout;
    QPushButton* color = Boton(panel1_, "BColorConex", Traducido("SColor", "Color"));
    auto* lDistribucion = new QLabel(Traducido("SDistribucionSes", "Distribuci\xF3n de las sesiones "), panel1_);
    lDistribucion->setObjectName(QStringLiteral("LDistribucion"));
    QPushButton* actualizar = Boton(panel1_, "BActDistribSes", Traducido("SActDistribSes", "Actualizar/Primera/Quitar"));
    fila1->addWidget(color);
    fila1->addWidget(lDistribucion);
    fila1->addWidget(actualizar);
    fila1->addStretch();
    auto* fila2 = new QHBoxLayout;
    QPushButton* otra = Boton(panel1_, "BOtra", Traducido("SOtraCombinacion", "Otra combinaci\xF3n"));
    QPushButton* otra2 = Boton(panel1_, "BOtra2", Traducido("SOtraCombinacionNivel", "Otra combinaci\xF3n por nivel"));
    cbFijar_ = new QCheckBox(Traducido("SFijar", "Fijar"), panel1_);
    cbFijar_->setObjectName(QStringLiteral("CBFijarConex"));
    lDiaHora_ = new QLabel(panel1_);
    lDiaHora_->setObjectName(QStringLiteral("LDiaHora"));
    // The element type is spelled out because the four pointers have different classes, from which
    // no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{otra, otra2, cbFijar_, lDiaHora_}) fila2->addWidget(w);
    fila2->addStretch();
    arriba->addLayout(fila1);
    arriba->addLayout(fila2);
    capa->addWidget(panel1_);
    auto* panel6 = new QWidget(this);
    panel6->setObjectName(QStringLiteral("Panel6"));
    auto* abajo = new QVBoxLayout(panel6);
    abajo->setContentsMargins(2, 2, 2, 2);
    grid_ = new RejillaConex(*this, panel6);
    abajo->addWidget(grid_);
    abajo->addStretch();
    capa->addWidget(panel6, 1);
    connect(color, &QPushButton::clicked, this, &TFormDistriConex::BColorConexClick);
    connect(actualizar, &QPushButton::clicked, this, &TFormDistriConex::BActDistribSesClick);
    connect(otra, &QPushButton::clicked, this, &TFormDistriConex::BOtraClick);
    connect(otra2, &QPushButton::clicked, this, &TFormDistriConex::BOtra2Click);
    // Uses clicked and not toggled, so the setChecked calls in MostrarConexion and in the handler
    // itself do not trigger the handler.
    connect(cbFijar_, &QCheckBox::clicked, this, &TFormDistriConex::CBFijarConexClick);
}

// Flex has three values in this panel: 0 for a connection that is not flexible, 1 for a flexible
// one and 2 for a flexible one that is fixed. Both 1 and 2 count here.
bool TFormDistriConex::Flexible() const {
    const TConexion* con = ConexionConMatriz(conexActual_);
    return con && con->Flex > 0;
}

// Makes n the current connection and drops any drag begun on the previous one. A number that is no
// connection only hides the panel. A flexible connection gets its level search prepared for the
// selected level, and any other has its placed sessions marked, in both cases before the grid is
// resized and repainted.
void TFormDistriConex::MostrarConexion(int n) {
    conexActual_ = n;
    arrastre_ = {};
    if (!EsConexion(n)) return AjustarRejilla();
    const TConexion* con = ConexionConMatriz(n);
    if (con && con->Flex > 0)
        PrepararBusquedaNivel(n, nivelSel_);
    else
        MarcarColocadasConex(n);
    cbFijar_->setChecked(con && con->Flex == 2);
    lDiaHora_->clear();
    AjustarRejilla();
}

void TFormDistriConex::AjustarRejilla() {
    const TConexion* con = ConexionConMatriz(conexActual_);
    const bool vacia = !con || con->NFil == 0 || con->NCol == 0;
    grid_->setVisible(!vacia);
    panel1_->setVisible(!vacia);
    if (vacia) return;
    // One column more for the headings, and another one past the used columns when the connection
    // is flexible; two rows more for the positions and the block strip. With 12 used columns, 3
    // levels and Flex 1 the grid gets 14 columns and 5 rows.
    grid_->Dimensionar(ColumnasUsadasConex(conexActual_) + 1 + (con->Flex > 0 ? 1 : 0), con->NFil + 2);
    grid_->update();
}

void TFormDistriConex::MostrarDiaHora() {
    lDiaHora_->setText(QDesdeAnsi(TextoDiaHoraConex(conexActual_, grid_->filaActual() - 2, grid_->columnaActual() - 1)));
}

// Takes a grid row but a matrix column, as mousePressEvent passes them. A press on the two header
// rows selects level 0. The run under the pointer is remembered in arrastre_ until Soltado, and a
// Columna of 0 or more means that one was taken.
void TFormDistriConex::Pulsado(int fila, int columna) {
    const TConexion* con = ConexionConMatriz(conexActual_);
    arrastre_ = {};
    if (!con || con->NFil <= 0) return;
    nivelSel_ = std::clamp(fila - 2, 0, con->NFil - 1);
    arrastre_ = TomarRunConex(conexActual_, nivelSel_, columna);
    if (arrastre_.Columna >= 0) grid_->setCursor(Qt::ClosedHandCursor);
}

// The cursor is restored before the early return, so it cannot stay a closed hand. The timetable
// is marked as modified only when the drop reports a change. The grid is measured again because
// the used columns may differ now, and the day and hour come last because resizing can move the
// current cell.
void TFormDistriConex::Soltado(int columna) {
    grid_->unsetCursor();
    if (!EsConexion(conexActual_)) return;
    if (SoltarRunConex(conexActual_, arrastre_, columna)) MarcarModificado();
    arrastre_ = {};
    AjustarRejilla();
    MostrarDiaHora();
}

void TFormDistriConex::TeclaEn(int fila) {
    nivelSel_ = fila - 2;
    MostrarDiaHora();
    grid_->update();
}

// The first arrangement again; placed sessions of the connection are taken
// out first, when the user agrees.
void TFormDistriConex::BActDistribSesClick() {
    TConexion* con = ConexionConMatriz(conexActual_);
    if (!con) return;
    // The sessions are collected before any is taken out, so the loop does not walk the matrix
    // while removals may be changing it.
    std::vector<int> colocadas;
    for (int fila = 0; fila < con->NFil; ++fila)
        for (int c = 0; c < con->NCol; ++c) {
            const TCeldaConex& celda = Celda(*con, fila, c);
            if (celda.HoraSesion >= 0 && celda.Sesion >= 0) colocadas.push_back(celda.Sesion);
        }
    if (!colocadas.empty()) {
        const std::string pregunta =
            Traducir("SHaySesColocEnConex", "Hay sesiones colocadas en esta conexi\xF3n. Para efectuar esta acci\xF3n "
                                            "hay que quitarlas. \xBF" "Continuar?");
        const std::string titulo = Traducir("SAdvertencia", "Advertencia");
        // Any answer but Yes leaves before the first change, so sessions and arrangement stay as
        // they were.
        if (MostrarMensaje(pregunta.c_str(), titulo.c_str(), MsgSiNoAviso) != IdSi) return;
        // The same session can be listed for several cells, so each is checked again and skipped
        // if it is no longer placed when its turn comes.
        for (int s : colocadas)
            if (M().Sesiones[static_cast<std::size_t>(s)].colocada()) QuitarAnillo(s);
    }
    // The rebuild takes its request from these globals, so they must be set before AsignaClav.
    // ConexARehacer stays set through Regenerar and is emptied right after, so that no later
    // rebuild finds this connection still requested.
    GiroNivel.fill(0);
    ConexARehacer = conexActual_;
    ClavesPendientes = 1;
    AsignaClav();
    (void)Regenerar();  // a refused rebuild reports itself
    ConexARehacer = IdVacio;
    MarcarModificado();
    MostrarConexion(conexActual_);
    if (TrasActualizar) TrasActualizar();
    // Cleared last, after MostrarConexion may have prepared the search, so the next BOtra2Click
    // prepares it afresh.
    EstadoNivelesConex.Preparada = false;
}

// A fixed connection (Flex 2) is left alone. When no other arrangement is found, nothing is marked
// as modified and the turns in GiroNivel go back to zero.
void TFormDistriConex::BOtraClick() {
    const TConexion* con = ConexionConMatriz(conexActual_);
    if (!con || con->Flex == 2) return;
    if (OtraDistribucionConex(conexActual_)) {
        MarcarModificado();
        grid_->update();
    } else
        GiroNivel.fill(0);
    EstadoNivelesConex.Preparada = false;
}

void TFormDistriConex::BOtra2Click() {
    if (!ConexionConMatriz(conexActual_)) return;
    // MostrarConexion is what prepares the search by level of a flexible connection, so it has to
    // run before OtraCombinacionNivel whenever the flag is down.
    if (!EstadoNivelesConex.Preparada) MostrarConexion(conexActual_);
    if (!OtraCombinacionNivel(conexActual_, nivelSel_)) return;
    MarcarModificado();
    grid_->update();
}

// Qt has already toggled the box when this runs, so it must be unticked again if the connection
// cannot be fixed. Otherwise the box decides between Flex 2 and 1, and only a real change marks
// the timetable as modified.
void TFormDistriConex::CBFijarConexClick() {
    TConexion* con = ConexionConMatriz(conexActual_);
    if (!con || con->Flex == 0) {
        cbFijar_->setChecked(false);
        return;
    }
    const int32_t flex = cbFijar_->isChecked() ? 2 : 1;
    if (flex != con->Flex) MarcarModificado();
    con->Flex = flex;
}

void TFormDistriConex::BColorConexClick() {
    // The row's colours; a colour text that is no number keeps the connection's own.
    int32_t fondo = 0, estilo = 0, fuente = 0;
    if (EsConexion(conexActual_)) {
        const TConexion& con = M().Conexiones[static_cast<std::size_t>(conexActual_)];
        fondo = con.ColorFondo;
        fuente = con.ColorFuente;
    }
    // The callback receives the connection's own colours by reference and may replace them.
    // Without a callback, or if it returns false, no dialog is opened.
    if (!ColoresDeTabla || !ColoresDeTabla(fondo, estilo, fuente)) return;
    TFormColor dialogo(this);
    dialogo.setWindowTitle(Traducido("SColorConexHor", "Color de la conexi\xF3n en el horario"));
    dialogo.ColorFondo = fondo;
    dialogo.EstiloFondo = estilo;
    dialogo.ColorLetra = fuente;
    // Any result but 1 leaves both the table row and the connection untouched.
    if (dialogo.exec() != 1) return;
    MarcarModificado();
    if (GrabarColores) GrabarColores(dialogo.ColorFondo, dialogo.EstiloFondo, dialogo.ColorLetra);
    // The table row is written even when no connection is current; only the model copy needs a
    // valid index.
    if (!EsConexion(conexActual_)) return;
    TConexion& con = M().Conexiones[static_cast<std::size_t>(conexActual_)];
    con.ColorFondo = dialogo.ColorFondo;
    con.EstiloFondo = dialogo.EstiloFondo;
    con.ColorFuente = dialogo.ColorLetra;
}

// ---- The draw grid ----

RejillaConex::RejillaConex(TFormDistriConex& panel, QWidget* padre) : QWidget(padre), panel_(panel) {
    setObjectName(QStringLiteral("DGConex"));
    setFocusPolicy(Qt::StrongFocus);
    QFont letra = font();
    // Sized in pixels, like the cells, so the text keeps its proportion to the 14-pixel rows on
    // any screen resolution.
    letra.setPixelSize(9);
    setFont(letra);
}

// Keeps the current cell inside the new size: on going from 5 rows to 4, row 4 becomes row 3. The
// inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
void RejillaConex::Dimensionar(int columnas, int filas) {
    columnas_ = columnas;
    filas_ = filas;
    fila_ = std::clamp(fila_, 0, std::max(0, filas - 1));
    columna_ = std::clamp(columna_, 0, std::max(0, columnas - 1));
    setFixedSize(sizeHint());
}

// Measures up to the last cell plus its closing line. For 14 columns and 5 rows the last cell ends
// at x 239 and y 68, which gives 242 by 71 pixels.
QSize RejillaConex::sizeHint() const {
    if (columnas_ == 0 || filas_ == 0) return {0, 0};
    const QRect ultima = RectCelda(filas_ - 1, columnas_ - 1);
    return {ultima.right() + kLinea + 1, ultima.bottom() + kLinea + 1};
}

QString RejillaConex::TextoPosicion(int columna, int usadas) {
    return columna >= 1 && columna <= usadas + 2 ? QStringLiteral("%1").arg(columna, 2) : QString();
}

// Column 0 is wider than the others, and row 1 is a strip only 3 pixels high, so both are special
// cases. Columns 0, 1 and 2 start at x 2, 34 and 50; rows 0, 1, 2 and 3 start at y 2, 18, 23 and
// 39. ColumnaEn repeats the horizontal sums, so the two must change together.
QRect RejillaConex::RectCelda(int fila, int columna) const {
    const int x = columna == 0 ? kLinea : kCabecera + 2 * kLinea + (columna - 1) * (kAncho + kLinea);
    const int ancho = columna == 0 ? kCabecera : kAncho;
    const int y = fila == 0   ? kLinea
                  : fila == 1 ? 2 * kLinea + kAncho
                              : 3 * kLinea + kAncho + 3 + (fila - 2) * (kAncho + kLinea);
    return {x, y, ancho, fila == 1 ? 3 : kAncho};
}

// Each row owns the line below it: y 17 is still row 0, and 18 to 22 is the strip. A point below
// the grid counts as the last row.
int RejillaConex::FilaEn(int y) const {
    for (int f = 0; f < filas_; ++f)
        if (y < RectCelda(f, 0).bottom() + kLinea + 1) return f;
    return filas_ - 1;
}

void RejillaConex::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The whole area is filled first, and the gaps left between the cells then show as the grid
    // lines.
    p.fillRect(rect(), palette().color(QPalette::Mid));
    if (!EsConexion(panel_.conexActual_)) return;
    for (int f = 0; f < filas_; ++f)
        for (int c = 0; c < columnas_; ++c) PintarCelda(p, f, c);
}

void RejillaConex::PintarCelda(QPainter& p, int fila, int columna) {
    const TConexion* con = ConexionConMatriz(panel_.conexActual_);
    QRect r = RectCelda(fila, columna);
    QColor fondo = Qt::white, letra = Qt::black;
    QString texto;
    const int usadas = ColumnasUsadasConex(panel_.conexActual_);
    const int nivel = fila - 2, c = columna - 1;
    if (fila == 0) {
        const bool impar = columna % 2 == 1;
        fondo = impar ? kGris : QColor(Qt::white);
        letra = impar ? QColor(Qt::white) : kGris;
        texto = TextoPosicion(columna, usadas);
    } else if (fila == 1) {
        fondo = kGris;
        if (columna >= 1 && con && c < con->NCol) {
            // The strip reads Paso from the matrix row after the last level, where 255 stands for
            // no block. Odd blocks are white and even ones black, so neighbours with consecutive
            // numbers can be told apart.
            const uint8_t bloque = Celda(*con, con->NFil, c).Paso;
            fondo = bloque == 255 ? kGris : bloque % 2 ? QColor(Qt::white) : QColor(Qt::black);
            // When the next column belongs to the same block, the cell also covers the line
            // between them, and the block looks like one bar.
            if (c + 1 < con->NCol && Celda(*con, con->NFil, c + 1).Paso == bloque) r.setRight(r.right() + kLinea);
        }
    } else if (columna == 0) {
        const bool impar = fila % 2 == 1;
        fondo = impar ? kGris : QColor(Qt::white);
        letra = panel_.Flexible() && nivel == panel_.nivelSel_ ? QColor(255, 0, 0) : impar ? QColor(Qt::white) : kGris;
        if (con && nivel < con->NFil) texto = RotuloNivel(*con, nivel);
    } else if (con && nivel < con->NFil && c < con->NCol) {
        const TCeldaConex& celda = Celda(*con, nivel, c);
        if (CeldaReal(celda)) {
            const int32_t id = M().Asignaturas[static_cast<std::size_t>(celda.Asignatura)].IdNomAsig;
            if (id >= 0 && id < MaxNomAsig) {
                const TNomAsig& nombre = M().NomAsigs[static_cast<std::size_t>(id)];
                const ColoresNombre colores = ColoresDeNombre(nombre);
                fondo = QColorDeValor(colores.fondo);
                letra = QColorDeValor(colores.letra);
                texto = QDesdeAnsi(nombre.ABREV.str());
            }
            // Parts of one session are joined in the same way: of 3 parts, 0 and 1 run over the
            // line to their right and 2 does not.
            if (celda.Parte < celda.NumPartes - 1) r.setRight(r.right() + kLinea);
        }
        if (panel_.Flexible() && fila == fila_ && columna == columna_) std::swap(fondo, letra);
        p.fillRect(r, fondo);
        p.setPen(letra);
        p.drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texto);
        // In a connection that is not flexible, a session that also has an nconflex gets no placed
        // mark. The range of Sesion is tested before it is used as an index.
        const bool propiaDeFlexible = con->Flex == 0 && celda.Sesion >= 0 && celda.Sesion < MaxSesiones &&
                                      M().Sesiones[static_cast<std::size_t>(celda.Sesion)].nconflex != IdVacio;
        // The mark is a red line in the middle of a 3-pixel white band, drawn after the text so
        // that it stays visible on any background.
        if (celda.HoraSesion >= 0 && !propiaDeFlexible) {
            p.fillRect(QRect(r.left(), r.top(), r.width(), 3), Qt::white);
            p.setPen(QColor(255, 0, 0));
            p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        }
        return;
    }
    // Paints the two header rows, the level headings and the cells beyond the matrix, which stay
    // white and empty.
    p.fillRect(r, fondo);
    p.setPen(letra);
    p.drawText(r.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texto);
}

void RejillaConex::mousePressEvent(QMouseEvent* e) {
    const QPoint punto = e->position().toPoint();
    fila_ = FilaEn(punto.y());
    // ColumnaEn gives a matrix column, so 1 is added for the grid: x 50 is matrix column 1 and
    // grid column 2. Pulsado below gets the matrix column without this clamp.
    columna_ = std::clamp(ColumnaEn(punto.x()) + 1, 0, std::max(0, columnas_ - 1));
    setFocus();
    panel_.Pulsado(fila_, ColumnaEn(punto.x()));
    update();
}

// Qt sends the release to the widget that got the press, so x may lie outside the grid here.
void RejillaConex::mouseReleaseEvent(QMouseEvent* e) { panel_.Soltado(ColumnaEn(e->position().toPoint().x())); }

void RejillaConex::keyPressEvent(QKeyEvent* e) {
    const int antes = fila_;
    if (e->key() == Qt::Key_Up) fila_ = std::max(0, fila_ - 1);
    if (e->key() == Qt::Key_Down) fila_ = std::min(filas_ - 1, fila_ + 1);
    if (e->key() == Qt::Key_Left) columna_ = std::max(0, columna_ - 1);
    if (e->key() == Qt::Key_Right) columna_ = std::min(columnas_ - 1, columna_ + 1);
    // A key that did not move the cell goes to the base class, so the parent may use it; this
    // includes Up on the first row and Down on the last.
    if (fila_ == antes && e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) QWidget::keyPressEvent(e);
    // The level follows at once, so the repaint marks the right heading; the day and hour text
    // waits for keyReleaseEvent.
    panel_.nivelSel_ = fila_ - 2;
    update();
}

void RejillaConex::keyReleaseEvent(QKeyEvent*) { panel_.TeclaEn(fila_); }

}  // namespace medranto

/*
 * Shows and edits the session or the free text of one timetable cell in a modal dialog with two
 * pages. Control comes in through EditarCeldaActual, which resolves the grid's current cell, and
 * EditarSesion, which puts the session and text numbers in M().Edicion and runs the dialog;
 * showing it fills the pages through MostrarSesion. The session on display is sesion_, while the
 * labels are read from the shared record FichaSesion(), which is refilled by the selection made
 * from Edicion.SesionCopiada. A handler that steps to another session therefore updates both
 * sesion_ and that mark before it calls MostrarFichaSesion. The two tables at the foot show the
 * subject lines of the session and how its sessions are spread.
 */
#include "solution/editar_sesion_ventana.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/rotulos.h"
#include "app/ventanas/form_color.h"
#include "editing/busqueda_nombres.h"
#include "editing/edicion_manual.h"
#include "editing/editar_sesion.h"
#include "editing/ficha_sesion.h"
#include "editing/info_sesion.h"
#include "editing/ordenes_panel.h"
#include "editing/textos_edicion.h"
#include "editing/ventanas/buscar_sesion.h"
#include "model/anillos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/validador_ansi.h"
#include "platform/ui/traduccion_ventanas.h"
#include "solution/edicion_soluc.h"
#include "solution/intercambiar.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// The index is not checked, so a caller must first know that it is valid, through SesionValida or
// a test against -1.
TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

// Negative ids and those from IdIndeterminado upwards name no single resource; Abrev turns them
// into an empty text instead of looking them up.
bool Real(int32_t id) { return id >= 0 && id < IdIndeterminado; }

QString Abrev(TipoRecurso tipo, int32_t id) { return Real(id) ? QDesdeAnsi(AbrevRecurso(tipo, id)) : QString(); }

// The defaults in this file are 8-bit literals (such as \xF3), so the result goes through
// QDesdeAnsi whether it was translated or not.
QString T(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// Trimming makes a combo that holds just spaces count as empty.
std::string Ansi(const QComboBox* c) { return AnsiDesdeQ(c->currentText().trimmed()); }

// This order fixes what index 0, 1 and 2 mean in reasig_, recursosTexto_ and the arrays of names
// and ids that are walked beside them; reordering it means reordering those too.
constexpr TipoRecurso kTipos[] = {TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};

// The columns of the subject-line grid: title key, default and field.
struct Columna {
    const char* clave;
    const char* titulo;
};
// The entries stand in the same order as the values Celdas returns, so a column is added or moved
// in both. A '~' marks a line break in the heading and is replaced when the headings are set.
constexpr Columna kColumnas[] = {
    {"SAsig", "Asig."},   {"SGrupo", "Grupo"},      {"SProf", "Prof."},      {"SAula", "Aula"},
    {"SEdif", "Edif"},    {"SNalum", "N\xBA~Alum"}, {"SNHor", "N\xBA~Hor"},  {"SSesiones", "Sesiones"},
    {"STipo", "Tipo"},    {"SConex", "Conex"},      {"SSesiones", "Sesiones~Conexi\xF3n"},
    {"SConex", "Conex~Flex"}, {"SNivel", "Nivel~Con Flex"},
};
// Zero-based position of the flexible connection in kColumnas; LlenarLineas also relies on the
// level column coming right after it.
constexpr int kColConexFlex = 11;

// IdVacio means no number and shows as a blank cell, not as a figure.
std::string Numero(int16_t n) { return n == IdVacio ? std::string() : std::to_string(n); }

// The one-character fields pass through c_str() so that a zero character gives an empty string;
// without it the cell would hold a string of length one with a null in it.
std::vector<std::string> Celdas(const TAsignatura& a) {
    return {a.ASIG.str(), a.GRUP.str(), a.PROF.str(), a.AULA[0].str(), std::string(1, a.EDIFICIO).c_str(),
            std::to_string(a.NALUM), a.NHORAS.str(), a.SESI.str(), std::string(1, a.TIPO).c_str(), Numero(a.NCON),
            a.SESICON.str(), Numero(a.NCONFLEX), Numero(a.NIVELCON)};
}

// White stands for a line that does not exist or whose subject name id lies outside 0 to
// MaxNomAsig - 1, so the array is not read out of range.
QColor ColorNombre(int32_t linea) {
    const TAsignatura* a = ObtenerAsig(linea);
    if (!a || a->IdNomAsig < 0 || a->IdNomAsig >= MaxNomAsig) return Qt::white;
    return QColorDeValor(M().NomAsigs[static_cast<std::size_t>(a->IdNomAsig)].COLORFONDO);
}

// A cell of the distribution grid: its colour with a gap of 2 pixels to
// the right and below, none to the right when it is joined to the next.
class CeldaDistribucion : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class is not called, so no text, selection or focus mark is drawn. PintarConex
    // leaves the colour in UserRole and the joined flag in UserRole + 1. A cell 11 pixels wide is
    // painted 9 wide, or the full 11 when joined, which makes joined neighbours look like one bar.
    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& i) const override {
        const QRect r = opcion.rect.adjusted(0, 0, i.data(Qt::UserRole + 1).toBool() ? 0 : -2, -2);
        p->fillRect(r, i.data(Qt::UserRole).value<QColor>());
    }
};

}  // namespace

TFormEditarSesion1::TFormEditarSesion1(const CeldaEditor& celda, QWidget* padre) : QDialog(padre), celda_(celda) {
    setObjectName(QStringLiteral("FormEditarSesion1"));
    setWindowTitle(QStringLiteral("Editar"));
    paginas_ = new QTabWidget(this);
    // The session page must be added first: the rest of the class addresses the pages by index, 0
    // for the session and 1 for the free text.
    paginas_->addTab(PaginaSesion(), T("SSesion", "Sesi\xF3n"));
    paginas_->addTab(PaginaTexto(), T("STextoLibre", "Texto libre"));
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(paginas_);
    resize(720, 600);
    // A free-text page not filled yet (the cell had no text) gets its entry
    // and the view's resource when the user turns to it, so that what is
    // typed there has a cell to go to.
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int p) {
        // Once a text entry is marked, turning the pages does not refill it, so lines already
        // typed survive a look at the other page. The visibility test keeps a page change before
        // the dialog is shown from reserving an entry.
        if (p == 1 && M().Edicion.TextoCopiado < 0 && isVisible()) MostrarTextoLibre();
    });
}

// Gives null for an unknown name, and the callers use the result unchecked, so the object names
// set in PaginaSesion have to match the ones asked for here.
QLabel* TFormEditarSesion1::etiqueta(const char* nombre) const { return findChild<QLabel*>(QLatin1String(nombre)); }
QPushButton* TFormEditarSesion1::boton(const char* nombre) const { return findChild<QPushButton*>(QLatin1String(nombre)); }

// The button starts as a child of the dialog; the caller must put it in a page's layout, which
// moves it to that page.
QPushButton* TFormEditarSesion1::Boton(const char* nombre, const char* texto, void (TFormEditarSesion1::*accion)()) {
    auto* b = new QPushButton(QDesdeAnsi(texto), this);
    b->setObjectName(QLatin1String(nombre));
    connect(b, &QPushButton::clicked, this, accion);
    return b;
}

// Grid rows: 0 to 5 the captions with their values, 6 to 9 the reassignment, 10 and 11 the
// messages, 12 the subject lines, 13 and 14 the distribution. The buttons take column 4 beside
// rows 0 to 11.
QWidget* TFormEditarSesion1::PaginaSesion() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabSesion"));
    auto* g = new QGridLayout(p);
    const struct {
        const char* titulo;
        const char* nombreTitulo;
        const char* valor;
    } filas[] = {{"Asig:", "LAsig", "labNomAsg"}, {"Prof:", "LProf", "labProf"},       {"Grupo:", "LGrupo", "labGrup"},
                 {"Aula:", "LAula", "labAula"},   {"Sesi\xF3n:", "LSesion", "labSesion"}, {"Tipo:", "LTipo", "labTipo"}};
    int fila = 0;
    for (const auto& f : filas) {
        auto* titulo = new QLabel(QDesdeAnsi(f.titulo), p);
        titulo->setObjectName(QLatin1String(f.nombreTitulo));
        auto* valor = new QLabel(p);
        valor->setObjectName(QLatin1String(f.valor));
        valor->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        g->addWidget(titulo, fila, 0);
        g->addWidget(valor, fila++, 1);
    }
    for (const char* n : {"labProfVar", "labAulaVar", "labses", "labdh"}) {
        auto* l = new QLabel(p);
        l->setObjectName(QLatin1String(n));
        // The fourth letter of the name chooses the place: 'P' and 'A' go to column 2 beside the
        // professor (row 1) and the room (row 3), 's' to row 10 and the remaining 'd' to row 11.
        // Renaming a label, or reordering the captions above, can therefore misplace it.
        if (n[3] == 'P' || n[3] == 'A') g->addWidget(l, n[3] == 'P' ? 1 : 3, 2);
        else g->addWidget(l, n[3] == 's' ? 10 : 11, 0, 1, 4);
    }
    auto* reasignar = new QLabel(QStringLiteral("Reasignar a:"), p);
    reasignar->setObjectName(QStringLiteral("LReasignar"));
    g->addWidget(reasignar, 6, 0);
    const char* nombres[] = {"wwDBLookupComboDlgProfesLib", "wwDBLookupComboDlgGruposLib", "wwDBLookupComboDlgAulasLib"};
    for (int k = 0; k < 3; ++k) {
        reasig_[k] = ListaEditable(nombres[k], p, DeRecursos(kTipos[k]));
        g->addWidget(reasig_[k], 7 + k, 0, 1, 2);
    }
    auto* botones = new QVBoxLayout;
    botones->addWidget(Boton("BOtraSesion", "&Otra\nSesi\xF3n", &TFormEditarSesion1::BOtraSesionClick));
    botones->addWidget(Boton("BLimpiar", "&Limpiar\nSesi\xF3n", &TFormEditarSesion1::BLimpiarClick));
    botones->addWidget(Boton("BBuscaSesion", "&Buscar\nSesi\xF3n", &TFormEditarSesion1::BOtraAsigClick));
    botones->addWidget(Boton("BDisgregar", "&Disgregar\nSesi\xF3nes", &TFormEditarSesion1::BDisgregarClick));
    botones->addWidget(Boton("BCerrar", "&Cerrar", &TFormEditarSesion1::BCerrarClick));
    botones->addStretch();
    g->addLayout(botones, 0, 4, 12, 1);
    lineas_ = new QTableWidget(0, static_cast<int>(std::size(kColumnas)), p);
    lineas_->setObjectName(QStringLiteral("DBGridAsig"));
    lineas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lineas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lineas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lineas_->verticalHeader()->hide();
    QStringList titulos;
    for (const Columna& c : kColumnas) titulos << T(c.clave, c.titulo).replace(QLatin1Char('~'), QLatin1Char('\n'));
    lineas_->setHorizontalHeaderLabels(titulos);
    lineas_->setMinimumHeight(110);
    // The previous row is -1 when the table had no current cell, as on the first fill, so that
    // first selection is not taken for a choice by the user.
    connect(lineas_, &QTableWidget::currentCellChanged, this, [this](int, int, int antes, int) {
        if (antes >= 0) FilaAsigCambiada();
    });
    g->addWidget(lineas_, 12, 0, 1, 5);
    auto* distribucion = new QLabel(QStringLiteral("Distribuci\u00F3n de las sesiones"), p);
    distribucion->setObjectName(QStringLiteral("LDistribucion"));
    g->addWidget(distribucion, 13, 0, 1, 5);
    conex_ = new QTableWidget(p);
    conex_->setObjectName(QStringLiteral("DGConex"));
    conex_->horizontalHeader()->hide();
    conex_->verticalHeader()->hide();
    // The minimum sizes are lowered because a style's own minimum may exceed the 11-pixel cells
    // and the 5-pixel strip row that PintarConex sets.
    conex_->horizontalHeader()->setMinimumSectionSize(9);
    conex_->verticalHeader()->setMinimumSectionSize(3);
    conex_->horizontalHeader()->setDefaultSectionSize(11);
    conex_->verticalHeader()->setDefaultSectionSize(11);
    conex_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    conex_->setSelectionMode(QAbstractItemView::NoSelection);
    conex_->setShowGrid(false);
    // A view does not take ownership of its delegate, so the table is also made its parent and
    // deletes it.
    conex_->setItemDelegate(new CeldaDistribucion(conex_));
    g->addWidget(conex_, 14, 0, 1, 5);
    return p;
}

QWidget* TFormEditarSesion1::PaginaTexto() {
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("TabTextoLibre"));
    auto* g = new QGridLayout(p);
    // Offers the lines already used in any free text, without blanks or repeats and sorted; a line
    // used in three cells is listed once.
    const auto textosUsados = [](QComboBox* c) {
        QStringList vistos;
        for (const TTextoCelda& t : M().TextosCelda)
            for (const auto& l : t.textos)
                if (!l.vacio() && !vistos.contains(QDesdeAnsi(l.str()))) vistos << QDesdeAnsi(l.str());
        vistos.sort();
        c->addItems(vistos);
    };
    for (int i = 0; i < 5; ++i) {
        g->addWidget(new QLabel(QString::number(i + 1), p), i, 0);
        textos_[static_cast<std::size_t>(i)] =
            ListaEditable(("wwDBLookupComboDlgTexto" + std::to_string(i + 1)).c_str(), p, textosUsados);
        // Typing stops at the line's room (25 characters, the fifth 24) and
        // refuses a character that 8-bit text cannot hold.
        AcotarEdicionAnsi(*textos_[static_cast<std::size_t>(i)]->lineEdit(), LargoLineaTexto(i));
        g->addWidget(textos_[static_cast<std::size_t>(i)], i, 1, 1, 2);
    }
    g->addWidget(new QLabel(QStringLiteral("Poner estos textos en:"), p), 5, 0, 1, 3);
    const struct {
        const char* etiqueta;
        const char* titulo;
        const char* nombre;
    } recursos[] = {{"LProfesor", "Profesor:", "wwDBLookupComboDlgProfesTexto"},
                    {"LGrupo2", "Grupo:", "wwDBLookupComboDlgGruposTexto"},
                    {"LAula2", "Aula:", "wwDBLookupComboDlgAulasTexto"}};
    for (int k = 0; k < 3; ++k) {
        auto* l = new QLabel(QLatin1String(recursos[k].titulo), p);
        l->setObjectName(QLatin1String(recursos[k].etiqueta));
        g->addWidget(l, 6 + k, 0);
        recursosTexto_[k] = ListaEditable(recursos[k].nombre, p, DeRecursos(kTipos[k]));
        g->addWidget(recursosTexto_[k], 6 + k, 1, 1, 2);
    }
    QPushButton* ok = Boton("BOKTextos", "&OK", &TFormEditarSesion1::BOKTextosClick);
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), p);
    cancelar->setObjectName(QStringLiteral("BCancelarTextos"));
    // Leaves without reaching GuardarTextoLibre, so what was typed in the boxes is dropped.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    g->addWidget(ok, 9, 1);
    g->addWidget(cancelar, 9, 2);
    g->setRowStretch(10, 1);
    return p;
}

// The pages are filled here and not in the constructor, so EditarSesion has already run the
// translation over the window when the session's data goes into the labels.
void TFormEditarSesion1::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    MostrarSesion();
}

// A valid session always opens the session page, even when the cell also has a text, whose page is
// then filled as well. Without a session the text page opens, with a newly reserved entry if the
// cell had no text either.
void TFormEditarSesion1::MostrarSesion() {
    const TMarcasEdicion& marcas = M().Edicion;
    // While this is set, FilaAsigCambiada ignores row changes, so that refilling the table cannot
    // switch the session being shown.
    llenando_ = true;
    sesion_ = SesionValida(marcas.SesionCopiada) ? marcas.SesionCopiada : -1;
    const bool conTexto = marcas.TextoMostrado >= 0 || marcas.TextoCopiado >= 0;
    if (conTexto) MostrarTextoLibre();
    if (sesion_ >= 0) {
        TFichaSesion& f = FichaSesion();
        // The old texts are wiped before MostrarFichaSesion selects the session, so nothing of the
        // previously shown one can linger in the record.
        for (auto* t : {&f.TextoAsig, &f.TextoGrup, &f.TextoProf, &f.TextoAula, &f.TextoDuracion, &f.TextoTipo}) t->limpiar();
        f.MensajePosicion.limpiar();
        MostrarFichaSesion();
    }
    paginas_->setCurrentIndex(sesion_ < 0 && conTexto ? 1 : 0);
    if (sesion_ < 0) {
        lineas_->setRowCount(0);
        paginas_->setCurrentIndex(1);
        if (!conTexto) MostrarTextoLibre();
        textos_[0]->setFocus();
        return;
    }
    PrepararRejillaConex(sesion_);
    // BLimpiarClick hides both tables, so they have to be shown again when a session is back.
    lineas_->show();
    conex_->show();
    LlenarLineas(LineasDeSesion(sesion_, conexMostrada_));
    PintarConex();
    llenando_ = false;
}

// Makes current the row that agrees with the record. The rows are walked from last to first, so
// the topmost match wins: with matches in rows 1 and 3, row 1 is chosen. With no match it is the
// last row, and with no lines there is no current row. The line ids index Asignaturas directly and
// must be valid.
void TFormEditarSesion1::LlenarLineas(const std::vector<int32_t>& lineas) {
    lineas_->setRowCount(static_cast<int>(lineas.size()));
    const TFichaSesion& f = FichaSesion();
    int actual = static_cast<int>(lineas.size()) - 1;
    for (int r = static_cast<int>(lineas.size()) - 1; r >= 0; --r) {
        const TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(lineas[static_cast<std::size_t>(r)])];
        const std::vector<std::string> celdas = Celdas(a);
        for (int c = 0; c < static_cast<int>(celdas.size()); ++c) {
            auto* item = new QTableWidgetItem(QDesdeAnsi(celdas[static_cast<std::size_t>(c)]));
            item->setForeground(Qt::black);
            lineas_->setItem(r, c, item);
        }
        // The first cell carries the id of its subject line, from which FilaAsigCambiada finds the
        // session when the user picks the row.
        lineas_->item(r, 0)->setData(Qt::UserRole, lineas[static_cast<std::size_t>(r)]);
        if (a.IdNomAsig >= 0 && a.IdNomAsig < MaxNomAsig) {
            const ColoresNombre colores = ColoresDeNombre(M().NomAsigs[static_cast<std::size_t>(a.IdNomAsig)]);
            lineas_->item(r, 0)->setBackground(QColorDeValor(colores.fondo));
            lineas_->item(r, 0)->setForeground(QColorDeValor(colores.letra));
        }
        // Column 9 is the fixed connection and the other the flexible one. Numbers outside 1 to
        // MaxConex - 1 have no connection colour and keep the plain background.
        for (auto [col, n] : {std::pair{9, a.NCON}, std::pair{kColConexFlex, a.NCONFLEX}})
            if (n >= 1 && n < MaxConex) lineas_->item(r, col)->setBackground(QColorDeValor(ColorConex(n)));
        // An asterisk in the line's professor or room matches whatever the record shows; otherwise
        // the texts must be equal. Subject and group get no such allowance below.
        const bool prof = std::string(a.PROF.str()).find('*') != std::string::npos || a.PROF == f.TextoProf;
        const bool aula = std::string(a.AULA[0].str()).find('*') != std::string::npos || a.AULA[0] == f.TextoAula;
        if (a.ASIG == f.TextoAsig && a.GRUP == f.TextoGrup && prof && aula) actual = r;
    }
    for (int c : {kColConexFlex, kColConexFlex + 1}) lineas_->setColumnHidden(c, !M().usarConexFlex);
    if (actual >= 0) lineas_->setCurrentCell(actual, 0);
    lineas_->resizeColumnsToContents();
}

// Each cell one colour: the subject colour of the line's sessions (or of
// the connection cell's line), the block strip of a connection on top. A
// unit joined to the next one (a part before the last of its session, or
// a strip column of the same block as the next) covers the gap between.
void TFormEditarSesion1::PintarConex() {
    // Removes the items but keeps the row and column counts, so without a session an empty grid is
    // left.
    conex_->clear();
    if (sesion_ < 0) return;
    const FormaRejillaConex forma = PrepararRejillaConex(sesion_);
    conex_->setRowCount(forma.filas);
    conex_->setColumnCount(forma.columnas);
    // The table owns the items it is given and deletes the one it replaces. The two roles are the
    // ones CeldaDistribucion paints from.
    const auto pintar = [this](int f, int c, const QColor& color, bool unida) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::UserRole, color);
        item->setData(Qt::UserRole + 1, unida);
        conex_->setItem(f, c, item);
    };
    const int32_t linea = Ses(sesion_).asignatura;
    // Without a connection there is one row with a column per session of the line. In a session of
    // three parts, parts 0 and 1 are joined to the next column and part 2 keeps its gap; columns
    // beyond the list stay unjoined.
    if (forma.conex == IdVacio || forma.conex < 1) {
        const std::vector<int32_t> sesiones = SesionesDeLinea(linea);
        for (int c = 0; c < forma.columnas; ++c) {
            const bool unida = c < static_cast<int>(sesiones.size()) &&
                               Ses(sesiones[static_cast<std::size_t>(c)]).parte < Ses(sesiones[static_cast<std::size_t>(c)]).numPartes - 1;
            pintar(0, c, ColorNombre(linea), unida);
        }
        return;
    }
    // The first grid row is the strip, so grid row f shows connection row f - 1, and the strip's
    // data is read from connection row nfil. With 4 grid rows nfil is 3: grid rows 1 to 3 read
    // rows 0 to 2, and the strip reads row 3.
    const int nfil = forma.filas - 1;
    conex_->setRowHeight(0, 5);
    for (int c = 0; c < forma.columnas; ++c) {
        const TCeldaConex* bloque = ObtenerCeldaConex(forma.conex, nfil, c);
        const TCeldaConex* siguiente = ObtenerCeldaConex(forma.conex, nfil, c + 1);
        // Odd and even steps alternate white and black so that consecutive blocks stand apart; a
        // missing cell or step 255 is grey. Past the last column a null cell counts as not joined.
        pintar(0, c, !bloque || bloque->Paso == 255 ? QColor(128, 128, 128) : bloque->Paso % 2 ? Qt::white : Qt::black,
               bloque && siguiente && bloque->Paso == siguiente->Paso);
        for (int f = 1; f <= nfil; ++f) {
            const TCeldaConex* x = ObtenerCeldaConex(forma.conex, f - 1, c);
            pintar(f, c, x && x->Asignatura != IdVacio ? ColorNombre(x->Asignatura) : QColor(Qt::white),
                   x && x->Parte < x->NumPartes - 1);
        }
    }
}

// The selection goes by the marks in Edicion, a session before a text, while the reassignment
// boxes and the split button go by sesion_.
void TFormEditarSesion1::MostrarFichaSesion() {
    const TMarcasEdicion& marcas = M().Edicion;
    if (marcas.SesionCopiada >= 0) SeleccionarSesion(marcas.SesionCopiada);
    else if (marcas.TextoCopiado >= 0) SeleccionarTextoLibre(marcas.TextoCopiado);
    const TFichaSesion& f = FichaSesion();
    const bool hay = SesionValida(sesion_);
    const auto texto = [this](const char* n, const char* t) { etiqueta(n)->setText(QDesdeAnsi(t)); };
    texto("labNomAsg", f.TextoAsig.str());
    texto("labProf", f.TextoProf.str());
    texto("labGrup", f.TextoGrup.str());
    texto("labAula", f.TextoAula.str());
    texto("labSesion", f.TextoDuracion.str());
    texto("labTipo", f.TextoTipo.str());
    texto("labdh", f.MensajePosicion.str());
    texto("labProfVar", f.TextoProfIndet.str());
    texto("labAulaVar", f.TextoAulaIndet.str());
    const int32_t reasignados[] = {hay ? Ses(sesion_).profReasig : IdVacio, hay ? Ses(sesion_).grupoReasig : IdVacio,
                                   hay ? Ses(sesion_).aulaReasig : IdVacio};
    for (int k = 0; k < 3; ++k) {
        reasig_[k]->setCurrentText(Abrev(kTipos[k], reasignados[k]));
        // A placed session shows its reassignment but cannot have it changed; the boxes open just
        // for one that is not placed.
        reasig_[k]->setEnabled(hay && !Ses(sesion_).colocada());
    }
    etiqueta("labses")->setText(hay ? QDesdeAnsi(TextoDuracionPanel(sesion_)) : QString());
    if (!hay) etiqueta("labdh")->clear();
    // Splitting needs a session of several parts that belongs to no flexible connection.
    boton("BDisgregar")->setEnabled(hay && Ses(sesion_).numPartes > 1 && Ses(sesion_).nconflex == IdVacio);
}

void TFormEditarSesion1::MostrarTextoLibre() {
    TMarcasEdicion& marcas = M().Edicion;
    // A mark still at -1 after this means that all the entries are taken; the message is then
    // shown and the boxes are left as they were.
    if (marcas.TextoCopiado == -1) marcas.TextoCopiado = ReservarTextoLibre();
    if (marcas.TextoCopiado == -1) {
        MostrarMensaje(FormatoTraducido("SLimTextLib", "Se ha alcanzado el l\xEDmite de textos libres disponible (%d)", MaxTextosCelda).c_str(),
                       TituloAtencion.data(), MsgError);
        return;
    }
    if (marcas.TextoCopiado < 0 || marcas.TextoCopiado >= MaxTextosCelda) return;
    SeleccionarTextoLibre(marcas.TextoCopiado);
    const TTextoCelda& t = M().TextosCelda[static_cast<std::size_t>(marcas.TextoCopiado)];
    for (int i = 0; i < 5; ++i) textos_[static_cast<std::size_t>(i)]->setCurrentText(QDesdeAnsi(t.textos[static_cast<std::size_t>(i)].str()));
    const int32_t ids[] = {t.prof, t.grupo, t.aula};
    for (int k = 0; k < 3; ++k) recursosTexto_[k]->setCurrentText(Abrev(kTipos[k], ids[k]));
    // The resource of the view replaces the text's own in the box of its kind, so a text opened
    // from a group's timetable is offered for that group. The other two boxes keep what the text
    // holds.
    if (RecursoEnUso(celda_.recursos, celda_.recurso))
        recursoTexto(celda_.recursos)->setCurrentText(Abrev(celda_.recursos, celda_.recurso));
}

// Has to run before sesion_ changes or MostrarFichaSesion rewrites the boxes, since they still
// hold what was typed for the session on display.
void TFormEditarSesion1::AplicarReasignacion() {
    ReasignarEnEditor(sesion_, Ansi(reasig_[0]), Ansi(reasig_[1]), Ansi(reasig_[2]), AnsiDesdeQ(etiqueta("labTipo")->text()));
}

void TFormEditarSesion1::BCerrarClick() {
    AplicarReasignacion();
    // A negative answer keeps the session as it was.
    if (const int s = CerrarEditorSesion(sesion_); s >= 0) sesion_ = s;
    done(QDialog::Rejected);
}

void TFormEditarSesion1::BOtraSesionClick() {
    AplicarReasignacion();
    const TFichaSesion& f = FichaSesion();
    if (f.TextoAsig.vacio() && f.TextoGrup.vacio() && f.TextoProf.vacio() && f.TextoAula.vacio()) return;
    // The search gets 0 instead of -1 when no session is shown.
    const int hallada = BuscarSesionPorNombres(std::max(sesion_, 0));
    if (hallada < 0 && sesion_ < 0) return;  // no session shown, none with the names: none to step on from
    if (hallada >= 0) sesion_ = hallada;
    // The step starts from the session just found, not from the one shown before; when there is no
    // further equal one, the found session stays.
    if (const int siguiente = SiguienteSesionIgual(sesion_); siguiente >= 0) sesion_ = siguiente;
    M().Edicion.SesionCopiada = sesion_;
    MostrarFichaSesion();
}

void TFormEditarSesion1::BOtraAsigClick() {
    TFormBuscarSesion buscar(this);
    TraducirVentana(&buscar, RutaArchivoIdioma());
    if (buscar.exec() != QDialog::Accepted) return;
    // The record takes the names and length; its type stays.
    const NombresBusqueda n = buscar.Nombres();
    TFichaSesion& ficha = FichaSesion();
    ficha.TextoAsig.asignar(n.asig.c_str());
    ficha.TextoProf.asignar(n.prof.c_str());
    ficha.TextoGrup.asignar(n.grup.c_str());
    ficha.TextoAula.asignar(n.aula.c_str());
    ficha.TextoDuracion.asignar(n.duracion.c_str());
    // sesion_ is still the old session here and the boxes still hold its reassignment, so this
    // must come before the search moves on.
    AplicarReasignacion();
    const TFichaSesion& f = FichaSesion();
    if (f.TextoAsig.vacio() && f.TextoGrup.vacio() && f.TextoProf.vacio() && f.TextoAula.vacio()) return;
    // The session found is the one shown, not a partner of its ring (of
    // another line in a connection); none found leaves the shown one.
    if (const int hallada = BuscarSesionPorNombres(std::max(sesion_, 0)); hallada >= 0) sesion_ = hallada;
    // With no valid session the mark becomes -1, and MostrarSesion then opens the text page.
    M().Edicion.SesionCopiada = SesionValida(sesion_) ? sesion_ : -1;
    MostrarSesion();
}

void TFormEditarSesion1::BLimpiarClick() {
    TFichaSesion& f = FichaSesion();
    f.SesionFicha = -1;
    sesion_ = -1;
    for (auto* t : {&f.TextoAula, &f.TextoProf, &f.TextoGrup, &f.TextoAsig, &f.TextoProfIndet, &f.TextoAulaIndet}) t->limpiar();
    MostrarFichaSesion();
    lineas_->hide();
    conex_->hide();
}

void TFormEditarSesion1::BDisgregarClick() {
    if (sesion_ < 0) return;
    // The joins in the distribution are drawn from each session's part number and part count, so
    // the grid is repainted after the split; the record follows because its length text and the
    // split button depend on them too.
    DisgregarEnEditor(sesion_);
    PintarConex();
    MostrarFichaSesion();
}

void TFormEditarSesion1::FilaAsigCambiada() {
    if (llenando_) return;
    // The signal arrives after the current cell has moved, so this is already the new row; with no
    // current row the item is null and nothing changes.
    const QTableWidgetItem* item = lineas_->item(lineas_->currentRow(), 0);
    if (!item) return;
    sesion_ = -1;
    // The mark is set along with sesion_ because the call below selects by it. The table itself is
    // not refilled, so the user's row stays current.
    if (const int s = SesionDeLinea(item->data(Qt::UserRole).toInt()); s >= 0) sesion_ = M().Edicion.SesionCopiada = s;
    MostrarFichaSesion();
}

void TFormEditarSesion1::BOKTextosClick() {
    TMarcasEdicion& marcas = M().Edicion;
    std::array<std::string, 5> lineas;
    // The five lines are taken as typed, with their spaces, while the resource names below are
    // trimmed by Ansi.
    for (int i = 0; i < 5; ++i) lineas[static_cast<std::size_t>(i)] = AnsiDesdeQ(textos_[static_cast<std::size_t>(i)]->currentText());
    const std::array<std::string, 3> recursos = {Ansi(recursosTexto_[0]), Ansi(recursosTexto_[1]), Ansi(recursosTexto_[2])};
    // Day and half-slot are packed into one position: with 20 half-slots a day, day 2 and
    // half-slot 5 give 45.
    const int j = GuardarTextoLibre(marcas.TextoCopiado, celda_.dia * MediasPorDia() + celda_.media, lineas, recursos);
    // A negative result leaves the mark untouched, and the dialog closes all the same.
    if (j >= 0) {
        marcas.TextoCopiado = j;
        MostrarTextoLibre();
    }
    done(QDialog::Accepted);
}

// The marks must be set before exec(), since showing the dialog reads them; -1 in either means
// that the cell has none. They are not restored afterwards, and the dialog's result is not used,
// so the caller must refresh however it was closed.
void EditarSesion(QWidget* dueno, const CeldaEditor& celda, int s, int t) {
    TMarcasEdicion& marcas = M().Edicion;
    marcas.SesionCopiada = s;
    marcas.TextoCopiado = t;
    TFormEditarSesion1 editor(celda, dueno);
    TraducirVentana(&editor, RutaArchivoIdioma());
    editor.exec();
}

void EditarCeldaActual(TMarcoSoluc& marco) {
    int dia = 0, media = 0, entidad = -1;
    if (!marco.edicion()->CeldaActual(dia, media, entidad)) return;
    // Looks in the band of the last mouse-down or drop, which is what tells apart sessions in
    // different layers of the same cell.
    int s = SesionEnCelda(marco.recursos(), entidad, dia, media, CeldaActualCompartida().banda);
    const int copiada = M().Edicion.SesionCopiada;
    // On a cell without a session, a copied session that is still unplaced is edited instead; one
    // already placed elsewhere is not, and the editor then opens without a session.
    if (s < 0 && SesionValida(copiada) && !Ses(copiada).colocada()) s = copiada;
    EditarSesion(&marco, {marco.recursos(), marco.recursoActual(), dia, media}, s,
                 TextoLibreEnCelda(dia, media, marco.recursos(), entidad));
    marco.RefrescaSoluc();
    emit marco.editado();
}

}  // namespace medranto

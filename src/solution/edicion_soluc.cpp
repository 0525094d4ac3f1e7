/*
 * Turns mouse, keyboard and menu input on the timetable grids into a current cell and into hand
 * edits of sessions and free texts. Events reach eventFilter, and CeldaDeRaton or
 * TomarCeldaDeRejilla writes the cell they mean into the frame's TModeloCelda and into the cell
 * shared by the views. Commands read it back through CeldaActual, hand the work to the editing
 * functions and then refresh the frame. A drag runs from mouse-down, which records the origin, to
 * mouse-up, which drops there. After an edit the refresh has to come before the panel is filled,
 * because it changes the shown session.
 */
#include "solution/edicion_soluc.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

#include "editing/edicion_manual.h"
#include "editing/ficha_sesion.h"
#include "editing/ordenes_rejilla.h"
#include "model/anillos.h"
#include "model/errores_entrada.h"
#include "solution/dibujo_comun.h"
#include "solution/editar_sesion_ventana.h"
#include "solution/informes_soluc.h"
#include "solution/intercambiar.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"
#include "solution/selec_clip.h"

namespace medranto {

namespace {

TSesion& Ses(int s) { return M().Sesiones[static_cast<std::size_t>(s)]; }

struct Item {
    const char* nombre;
    const char* texto;
    QKeySequence atajo;
    bool conSolucion;  // enabled only with a solution and no input faults
};

// A half-slot along the time axis contains `x` (pixels from the first
// visible half-slot).
bool Contiene(const DisposicionRejilla& d, int banda, int i, int desp, int x) {
    if (i < 0 || i >= NumMediasHoras) return false;
    const int p = d.posMediaHora[static_cast<std::size_t>(banda)][static_cast<std::size_t>(i)];
    // The interval is half open, so neighbouring half-slots never both claim a pixel. With p 120,
    // height 30 and desp 40 it takes x from 80 to 109. A negative p is a half-slot without a place
    // in this band.
    return p >= 0 && p - desp <= x && x < p + d.altoMediaHora[static_cast<std::size_t>(banda)][static_cast<std::size_t>(i)] - desp;
}

// The clock position drawn at the viewport's edge along the time axis:
// the frame draws a day column (an entity's row) from the top (left) of its
// first shown cell, which lies above (before) the edge when the grid is
// scrolled to its end and that cell is partly hidden.
int Desplazamiento(const RejillaSoluc* rejilla, bool unica) {
    const DisposicionRejilla& d = rejilla->disposicion();
    if (unica) {
        const int fila = rejilla->PrimeraFila();
        // PrimeraFila counts the head as row 0, the view's own rows do not, hence fila - 1. A
        // partly hidden first row has a negative viewport position, which adds to the offset:
        // position 200 with the row at -15 gives 215.
        return d.posMediaHora[0][static_cast<std::size_t>(d.MediaDeFila(fila))] - rejilla->rowViewportPosition(fila - 1);
    }
    const int columna = rejilla->PrimeraColumna();
    return d.posMediaHora[0][static_cast<std::size_t>((columna - 1) * d.paso)] -
           rejilla->columnViewportPosition(columna - 1);
}

int BandaDeGrupo(int g) {
    // The group is checked to be in use before it serves as an index; for a group not in use the
    // answer is band 0.
    return M().usarBandas && RecursoEnUso(TipoRecurso::Grup, g) && M().Grupos[static_cast<std::size_t>(g)].BANDAH == 1 ? 1 : 0;
}

int BandaDeTextoEn(int dia, int media, TipoRecurso tipo, int e) {
    const int t = TextoLibreEnCelda(dia, media, tipo, e);
    return t >= 0 ? BandaTexto(M().TextosCelda[static_cast<std::size_t>(t)]) : -1;
}

}  // namespace

// One cell for the whole program, handed out by reference: what a mouse or key handler assigns
// here is what the commands read afterwards, whichever grid is shown.
CeldaCompartida& CeldaActualCompartida() {
    static CeldaCompartida celda;
    return celda;
}

EdicionSoluc::EdicionSoluc(TMarcoSoluc& marco) : QObject(&marco), marco_(marco) {
    menu_ = new QMenu(&marco);
    menu_->setObjectName(QStringLiteral("PopupMenuSol"));
    // The object names are a contract with PopupMenuSolPopup, which looks the actions up by them
    // and uses the result without a null check. Renaming one means changing it there too.
    connect(Accion("MCopiar", "C&opiar", QKeySequence(Qt::CTRL | Qt::Key_C)), &QAction::triggered, this, &EdicionSoluc::MCopiarClick);
    connect(Accion("MQuitar", "&Cortar (Quitar)", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this, &EdicionSoluc::MQuitarClick);
    connect(Accion("MPoner", "&Pegar (Poner)", QKeySequence(Qt::CTRL | Qt::Key_V)), &QAction::triggered, this, &EdicionSoluc::MPonerClick);
    // The fixing and marking commands differ only in the function they pass to Fijar, which finds
    // the cell and refreshes.
    connect(Accion("MFijar", "&Fijar", QKeySequence(Qt::CTRL | Qt::Key_F)), &QAction::triggered, this, [this] { Fijar(FijarSesion); });
    connect(Accion("MFijarTodo", "Fijar &todo", QKeySequence(Qt::CTRL | Qt::Key_T)), &QAction::triggered, this, [this] { Fijar(FijarTodo); });
    connect(Accion("MFijarHorario", "Fijar &horario", QKeySequence(Qt::CTRL | Qt::Key_H)), &QAction::triggered, this,
            [this] { Fijar(FijarHorario); });
    connect(Accion("MMarcar", "&Marcar", QKeySequence(Qt::CTRL | Qt::Key_M)), &QAction::triggered, this, [this] { Fijar(MarcarSesion); });
    connect(Accion("MMarcarTodo", "Marcar t&odo", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this,
            [this] { Fijar(MarcarTodo); });
    connect(Accion("MPermutar", "Perm&utar", QKeySequence(Qt::CTRL | Qt::Key_U)), &QAction::triggered, this,
            &EdicionSoluc::MPermutarClick);
    connect(Accion("MIntercambiar", "&Intercambiar", QKeySequence(Qt::CTRL | Qt::Key_I)), &QAction::triggered, this,
            &EdicionSoluc::MIntercambiarClick);
    connect(Accion("MEditar", "&Editar", {}), &QAction::triggered, this, &EdicionSoluc::MEditarClick);
    connect(Accion("MConfigurarcelda", "Conf. &celda", QKeySequence(Qt::CTRL | Qt::Key_D)), &QAction::triggered, this,
            [this] { marco_.ConfigurarCelda(); });
    connect(Accion("MMoverGenerar", "Mover (&Generar)", QKeySequence(Qt::CTRL | Qt::Key_G)), &QAction::triggered, this,
            &EdicionSoluc::MMoverGenerarClick);
    connect(Accion("MAsistenteMoverGenerar2", "&Asistente (Generar)", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
            [this] { emit marco_.generar(QStringLiteral("Asistente")); });
    connect(Accion("MCopiaClip", "Copiar al &portapapeles", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            [this] { CopiarAlPortapapeles(marco_); });
}

QAction* AccionDeMenu(QMenu& menu, const char* nombre, const char* texto, const QKeySequence& atajo) {
    QAction* a = menu.addAction(QString::fromLatin1(texto));
    a->setObjectName(QString::fromLatin1(nombre));
    a->setShortcut(atajo);
    // With this context the shortcut belongs to the menu the action was added to, so it does not
    // fire while a grid has the focus; there AtajoDeMenu compares the keys itself.
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return a;
}

void EdicionSoluc::Conectar(RejillaSoluc* rejilla, int vista) {
    // Two filters are needed: mouse events arrive at the viewport, key events at the grid.
    // eventFilter takes each kind from its own source only.
    rejilla->viewport()->installEventFilter(this);
    // Without tracking, Qt would send moves only while a button is held, and the marker under the
    // mouse would not follow.
    rejilla->viewport()->setMouseTracking(true);
    rejilla->installEventFilter(this);
    // eventFilter compares this number with the frame's view, so that a grid other than the shown
    // one is ignored.
    rejilla->setProperty("vista", vista);
    rejilla->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rejilla, &QWidget::customContextMenuRequested, this, [this, rejilla](const QPoint& p) {
        // The actions are enabled or disabled just before the menu opens, since nothing here
        // updates them when the solution changes.
        PopupMenuSolPopup();
        menu_->exec(rejilla->viewport()->mapToGlobal(p));
    });
}

bool AtajoDeMenu(QMenu& menu, QEvent* e, const std::function<void()>& alAbrir) {
    // A key combination comes twice. Accepting the ShortcutOverride makes Qt deliver it as an
    // ordinary KeyPress to this widget instead of firing a shortcut elsewhere, and the action runs
    // only on that KeyPress, so once.
    if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
    const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
    for (QAction* a : menu.actions())
        if (!a->shortcut().isEmpty() && a->shortcut() == tecla) {
            e->accept();
            if (e->type() == QEvent::KeyPress) {
                // Brings the enabled states up to date first, because a shortcut can be pressed
                // without the menu ever having been opened.
                alAbrir();
                if (a->isEnabled()) a->trigger();
            }
            // Also true when the action is disabled: the key is used up and does not go on to the
            // grid.
            return true;
        }
    return false;
}

bool EdicionPermitida() { return M().HaySolucion && ErroresEncontrados == 0; }

void EdicionSoluc::PopupMenuSolPopup() {
    const bool activo = EdicionPermitida();
    // Copying, the assistant and the clipboard command are not in this list and stay enabled
    // without a solution. Each name must exist in the menu, as the pointer is used directly.
    for (const char* n : {"MQuitar", "MPoner", "MFijar", "MFijarTodo", "MFijarHorario", "MMarcar", "MMarcarTodo", "MPermutar",
                          "MIntercambiar", "MEditar", "MConfigurarcelda", "MMoverGenerar"})
        menu_->findChild<QAction*>(QString::fromLatin1(n))->setEnabled(activo);
}

bool EdicionSoluc::eventFilter(QObject* objeto, QEvent* e) {
    auto* rejilla = qobject_cast<RejillaSoluc*>(objeto);
    // The watched object is either the grid or its viewport, whose parent is the grid.
    if (!rejilla && objeto->parent()) rejilla = qobject_cast<RejillaSoluc*>(objeto->parent());
    if (!rejilla || rejilla->property("vista").toInt() != marco_.tipoVista()) return false;
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (objeto == rejilla->viewport()) DrawGridMouseDown(rejilla, static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        case QEvent::MouseMove:
            if (objeto == rejilla->viewport()) DrawGridMouseMove(rejilla, static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        case QEvent::MouseButtonRelease:
            if (objeto == rejilla->viewport()) DrawGridMouseUp(rejilla, static_cast<QMouseEvent*>(e)->position().toPoint());
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (objeto != rejilla) break;
            if (AtajoDeMenu(*menu_, e, [this] { PopupMenuSolPopup(); })) {
                // Remembers which key ran a command. After Ctrl+X the release of X would otherwise
                // count as a cell move when Ctrl was let go first, because the modifier is gone by
                // then.
                if (e->type() == QEvent::KeyPress) teclaDeAtajo_ = static_cast<QKeyEvent*>(e)->key();
                return true;
            }
            if (e->type() == QEvent::KeyPress) teclaDeAtajo_ = 0;
            break;
        case QEvent::KeyRelease: {
            // Letting go of a command's keys, in either order, is no move
            // to another cell: the panel keeps what the command showed.
            auto* tecla = static_cast<QKeyEvent*>(e);
            if (objeto != rejilla) break;
            if (tecla->key() == teclaDeAtajo_) {
                teclaDeAtajo_ = 0;
                break;
            }
            // Releases with Ctrl still held, and that of Ctrl itself, are not cell moves either.
            if (!(tecla->modifiers() & Qt::ControlModifier) && tecla->key() != Qt::Key_Control)
                DrawGridKeyUp(rejilla, tecla->key());
            break;
        }
        default: break;
    }
    // The event goes on to the grid after being handled here; only menu shortcuts are stopped.
    return false;
}

// The band of a mouse-down: the only band whose box is ticked, else either;
// a group's own band.
int EdicionSoluc::BandaDeRaton() const {
    const TipoRecurso tipo = marco_.recursos();
    if (tipo == TipoRecurso::Grup) return BandaDeGrupo(marco_.recursoActual());
    const bool cero = marco_.cajaBanda(tipo, 0)->isChecked(), uno = marco_.cajaBanda(tipo, 1)->isChecked();
    // With both boxes ticked, or neither, the result is -1 and CeldaDeRaton tries the bands in
    // turn.
    return cero && !uno ? 0 : uno && !cero ? 1 : -1;
}

// Finds the cell under a point and writes it into modelo; banda -1 leaves the band open. In the
// all-entity views it also changes the frame's current entity, which a caller that only looks has
// to restore. On false, modelo may already be partly changed.
bool EdicionSoluc::CeldaDeRaton(RejillaSoluc* rejilla, TModeloCelda& modelo, int banda, QPoint punto) {
    const int col = rejilla->columnAt(punto.x()), fila = rejilla->rowAt(punto.y());
    if (col < 0 || fila < 0) return false;
    const DisposicionRejilla& d = rejilla->disposicion();
    const TipoRecurso tipo = marco_.recursos();
    const bool unica = VistaUnica(marco_.tipoVista());
    int e = marco_.recursoActual();
    if (!unica) {
        const auto& lista = marco_.listaEntidades();
        if (fila >= static_cast<int>(lista.size())) return false;
        // The list gives the entity of each shown row; the limit keeps the number within the
        // entities that exist.
        e = std::min<int>(lista[static_cast<std::size_t>(fila)], M().numRecursos(tipo) - 1);
        marco_.FijarRecursoActual(e);
    }
    modelo.RecursoSeleccionado = e;
    modelo.DiaActual = unica ? col : 0;
    modelo.MediaHoraActual = modelo.BandaActual = 0;
    // The candidate cells along the time axis: (day, half-slot, table index).
    struct Candidata {
        int dia, media, indice;
    };
    std::vector<Candidata> candidatas;
    const int desp = Desplazamiento(rejilla, unica);
    int pos = 0;
    if (unica) {
        // In the single-entity view time runs down and the day is the column, so the table index
        // is the half-slot itself. In the other views time runs across the week, and the index is
        // (c - 1) * paso.
        pos = punto.y();
        for (int h = 2 * (d.horaDesde - 1); h < 2 * (d.horaDesde - 1 + d.numPeriodosVista); h += d.paso) candidatas.push_back({col, h, h});
    } else {
        pos = punto.x();
        for (int c = rejilla->PrimeraColumna(); c < d.numColumnas; ++c) {
            int dia = 0;
            const int h = d.MediaDeColumna(c, dia);
            candidatas.push_back({dia, h, (c - 1) * d.paso});
        }
    }
    int sesion = -1;
    bool hallada = false;
    const auto tomar = [&](const Candidata& c, int b, int s) {
        modelo.DiaActual = c.dia;
        modelo.MediaHoraActual = c.media;
        modelo.BandaActual = b;
        sesion = s;
        hallada = true;
    };
    // With a fixed band the loop runs once; with -1 it goes from band 0 upwards and ends at the
    // first hit.
    for (int b = banda < 0 ? 0 : banda; b <= (banda < 0 ? NumBandas - 1 : banda) && !hallada; ++b)
        for (const Candidata& c : candidatas) {
            if (!Contiene(d, b, c.indice, desp, pos)) continue;
            const int s = SesionEnCelda(tipo, e, c.dia, c.media, b);
            // With the band open, an empty half-slot is no hit. Where band 0 is empty and band 1
            // has a session at that point, b = 0 is passed over and b = 1 is taken.
            if (banda >= 0 || s >= 0 || BandaDeTextoEn(c.dia, c.media, tipo, e) == b) {
                tomar(c, b, s);
                break;
            }
        }
    if (!hallada) {
        // Nothing stands under the point, so the empty half-slot is taken instead, in the group's
        // own band or in band 0.
        const int b = tipo == TipoRecurso::Grup ? BandaDeGrupo(e) : 0;
        for (const Candidata& c : candidatas)
            if (Contiene(d, b, c.indice, desp, pos)) {
                tomar(c, b, -1);
                break;
            }
    }
    if (!RecursoEnUso(tipo, marco_.recursoActual())) return false;
    // Set last, so a point on an entity not in use leaves the earlier selected session in modelo.
    modelo.SesionSeleccionada = sesion;
    return true;
}

// Combines the grid's current index with the shared cell into the cell a command acts on. It fails
// on tabs after TabAulas, for an entity not in use and outside the visible hours or days. Then
// media is left as it was, but dia and entidad may have been written.
bool EdicionSoluc::CeldaActual(int& dia, int& media, int& entidad) const {
    if (marco_.PestanaActiva() > TMarcoSoluc::TabAulas) return false;
    const RejillaSoluc* rejilla = marco_.rejilla(marco_.tipoVista());
    const DisposicionRejilla& d = rejilla->disposicion();
    const QModelIndex actual = rejilla->currentIndex();
    // An invalid index has row and column -1 and is read as the first cell.
    const int col = std::max(0, actual.column()) + 1, fila = std::max(0, actual.row()) + 1;
    const TModelo& m = M();
    const int medias = m.usarMediasHoras + 1;
    int t = 0;
    if (VistaUnica(marco_.tipoVista())) {
        // The time comes from the shared cell and not from the grid's row, because cells are drawn
        // at clock positions and the row under the mouse need not be the half-slot that was hit.
        t = CeldaActualCompartida().media / d.paso;
        dia = col - 1;
        entidad = marco_.recursoActual();
    } else {
        // Columns per day. With whole periods, 8 of them visible and horaDesde 2, column 11 gives
        // day 10 / 8 = 1 and t = 10 % 8 + 1 = 3, hence media 3 * 2 = 6.
        const int w = std::max(1, medias * d.numPeriodosVista);
        dia = (col - 1) / w;
        t = (col - 1) % w + (d.horaDesde - 1) * medias;
        const auto& lista = marco_.listaEntidades();
        entidad = fila - 1 < static_cast<int>(lista.size()) ? lista[static_cast<std::size_t>(fila - 1)] : -1;
    }
    const int hasta = d.horaDesde - 1 + d.numPeriodosVista;
    // Here t counts grid steps. In the same example hasta is 9 and t may be 1 to 8; with half
    // periods the range is 2 to 17.
    if (!RecursoEnUso(marco_.recursos(), entidad) || t < (d.horaDesde - 1) * medias || t > (hasta - 1) * medias + m.usarMediasHoras ||
        dia < 0 || dia >= m.nDias)
        return false;
    media = t * d.paso;
    return true;
}

// Looks in the band of the shared cell, so that has to be set before the call.
int EdicionSoluc::SesionCelda(int dia, int media, int entidad) const {
    return SesionEnCelda(marco_.recursos(), entidad, dia, media, CeldaActualCompartida().banda);
}

void EdicionSoluc::DrawGridMouseDown(RejillaSoluc* rejilla, QPoint punto) {
    TModeloCelda& modelo = marco_.modeloActual();
    if (!CeldaDeRaton(rejilla, modelo, BandaDeRaton(), punto)) {
        arrastrando_ = false;
        return;
    }
    // CeldaActual below reads both the grid's index and the shared cell, so both are set before it
    // is called.
    rejilla->FijarActualSinDesplazar(rejilla->indexAt(punto));
    CeldaActualCompartida() = {modelo.DiaActual, modelo.MediaHoraActual, modelo.BandaActual};
    if (!CeldaActual(diaOrigen_, mediaOrigen_, recursoOrigen_)) return;
    sesionArrastrada_ = SesionCelda(diaOrigen_, mediaOrigen_, recursoOrigen_);
    marco_.RefrescaSoluc();
    // Comes after the refresh, which may make another session the shown one.
    M().Edicion.SesionMostrada = sesionArrastrada_;
    textoArrastrado_ = TextoLibreEnCelda(diaOrigen_, mediaOrigen_, marco_.recursos(), recursoOrigen_);
    rejilla->viewport()->setCursor(Qt::DragMoveCursor);
    // A drag starts on an empty cell too; DrawGridMouseUp then finds neither session nor text and
    // changes nothing.
    arrastrando_ = true;
    marco_.MostrarInfoSesion(sesionArrastrada_, textoArrastrado_);
}

// The marker of the cell under the mouse, on a copy of the layout so that
// the current cell stays; none over a cell whose content is of the other
// band, nor (all-entity views) over a later part of a block.
void EdicionSoluc::DrawGridMouseMove(RejillaSoluc* rejilla, QPoint punto) {
    TModeloCelda copia = marco_.modeloActual();
    const int recurso = marco_.recursoActual();
    const TipoRecurso tipo = marco_.recursos();
    // The move looks only in the band of the cell last taken, or in the group's own, and not in
    // whichever band has content.
    const int banda = tipo == TipoRecurso::Grup ? BandaDeGrupo(recurso) : CeldaActualCompartida().banda;
    QRect marca;
    if (CeldaDeRaton(rejilla, copia, banda, punto)) {
        const int d = copia.DiaActual, h = copia.MediaHoraActual, e = copia.BandaActual, entidad = copia.RecursoSeleccionado;
        const int s = SesionEnCelda(tipo, entidad, d, h, e);
        const int texto = BandaDeTextoEn(d, h, tipo, entidad);
        // The band of what stands in the cell: that of its session, else of its free text, else
        // the band looked in.
        const int f = s >= 0 ? Ses(s).banda : texto >= 0 ? texto : e;
        const DisposicionRejilla& dis = rejilla->disposicion();
        const bool unica = VistaUnica(marco_.tipoVista());
        const int i = unica ? h : dis.Indice(d, h);
        if (e == f && f >= 0 && f < NumBandas && i >= 0 && i < NumMediasHoras && (unica || s < 0 || Ses(s).parte == 0)) {
            const int pos = dis.posMediaHora[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] -
                            Desplazamiento(rejilla, unica);
            if (unica) {
                marca = QRect(rejilla->columnViewportPosition(d) + 6, pos + 5, 3, 6);
            } else {
                marca = QRect(pos + 6, rejilla->rowViewportPosition(rejilla->rowAt(punto.y())) + 5, 3, 6);
            }
            // The marker's corner is looked up as if it were the mouse. If it lies outside the
            // grid or in a cell of another band, no marker is shown.
            TModeloCelda otra = marco_.modeloActual();
            if (marca.top() < 0 || !CeldaDeRaton(rejilla, otra, banda, marca.topLeft()) || otra.BandaActual != f) marca = {};
        }
    }
    // Undoes the change of entity that CeldaDeRaton makes in the all-entity views; without it,
    // merely moving the mouse would select other rows.
    marco_.FijarRecursoActual(recurso);
    rejilla->MarcarArrastre(marca);
}

void EdicionSoluc::DrawGridMouseUp(RejillaSoluc* rejilla, QPoint punto) {
    rejilla->viewport()->unsetCursor();
    if (!arrastrando_) return;
    // Cleared before the checks, so that a drop that ends early does not leave a drag running.
    arrastrando_ = false;
    TModeloCelda& modelo = marco_.modeloActual();
    rejilla->MarcarArrastre({});
    // The drop is sought in the band taken at mouse-down, so a dragged session stays in its band.
    if (!CeldaDeRaton(rejilla, modelo, CeldaActualCompartida().banda, punto)) return;
    rejilla->setCurrentIndex(rejilla->indexAt(punto));
    CeldaActualCompartida() = {modelo.DiaActual, modelo.MediaHoraActual, modelo.BandaActual};
    int dia = 0, media = 0, entidad = -1;
    if (!CeldaActual(dia, media, entidad)) return;
    // A release at the day and half-slot of the origin is a plain click, and without a session or
    // text there is nothing to drop.
    if ((dia == diaOrigen_ && media == mediaOrigen_) || (sesionArrastrada_ < 0 && textoArrastrado_ < 0)) return;
    const int r = SoltarArrastre({recursoOrigen_, diaOrigen_, mediaOrigen_, sesionArrastrada_}, dia, media, CeldaActualCompartida().banda,
                                 {marco_.recursos(), marco_.recursoActual(), marco_.tipoVista()});
    // The change needs a run to place what it pushed out, so the run is asked for before the
    // refresh.
    if (r == CambiosGenerar) emit marco_.generar(QStringLiteral("PonerDesplazadas"));
    Editado();
    // The refresh in Editado also follows a rejected drop, but only an accepted one puts the
    // session in hand back in the panel.
    if (r != PuertoCambiosManual::CambiosRechazados) MostrarEnMano();
}

void EdicionSoluc::DrawGridKeyUp(RejillaSoluc* rejilla, int tecla) {
    if (tecla != Qt::Key_F9) TomarCeldaDeRejilla(rejilla);
}

// Keyboard counterpart of CeldaDeRaton: the cell follows from the grid's index by even steps,
// without clock positions.
void EdicionSoluc::TomarCeldaDeRejilla(RejillaSoluc* rejilla) {
    const QModelIndex actual = rejilla->currentIndex();
    const int c = std::max(0, actual.column()), r = std::max(0, actual.row());
    const DisposicionRejilla& d = rejilla->disposicion();
    TModeloCelda& modelo = marco_.modeloActual();
    if (VistaUnica(marco_.tipoVista())) {
        modelo.DiaActual = c;
        // With horaDesde 2 and paso 2, row 3 is half-slot 2 + 6 = 8.
        modelo.MediaHoraActual = 2 * (d.horaDesde - 1) + r * d.paso;
        modelo.RecursoSeleccionado = marco_.recursoActual();
    } else {
        const int w = std::max(1, (M().usarMediasHoras + 1) * d.numPeriodosVista);
        // Column c counts from 0 here: with 8 columns a day, c 10 is day 1, third column.
        modelo.DiaActual = c / w;
        modelo.MediaHoraActual = 2 * (d.horaDesde - 1) + (c % w) * d.paso;
        const auto& lista = marco_.listaEntidades();
        if (r >= static_cast<int>(lista.size())) return;
        modelo.RecursoSeleccionado = lista[static_cast<std::size_t>(r)];
        marco_.FijarRecursoActual(modelo.RecursoSeleccionado);
    }
    if (!RecursoEnUso(marco_.recursos(), marco_.recursoActual())) return;
    // The commands act on the cell the keys moved to, the one drawn as current.
    CeldaCompartida& celda = CeldaActualCompartida();
    // Day and half-slot change but the band stays, so moving with the keys keeps to the band last
    // clicked.
    celda.dia = modelo.DiaActual;
    celda.media = modelo.MediaHoraActual;
    modelo.SesionSeleccionada = SesionEnCelda(marco_.recursos(), modelo.RecursoSeleccionado, modelo.DiaActual, modelo.MediaHoraActual,
                                              celda.banda);
    // The refresh precedes MostrarInfoSesion, so that the panel ends up with the session of this
    // cell.
    marco_.RefrescaSoluc();
    textoArrastrado_ = TextoLibreEnCelda(modelo.DiaActual, modelo.MediaHoraActual, marco_.recursos(), modelo.RecursoSeleccionado);
    marco_.MostrarInfoSesion(modelo.SesionSeleccionada, textoArrastrado_);
}

void EdicionSoluc::MostrarCeldaActual() {
    int dia = 0, media = 0, e = -1;
    if (CeldaActual(dia, media, e)) marco_.MostrarInfoSesion(SesionCelda(dia, media, e), TextoLibreEnCelda(dia, media, marco_.recursos(), e));
}

void EdicionSoluc::MCopiarClick() {
    int dia = 0, media = 0, e = -1;
    if (!CeldaActual(dia, media, e)) return;
    TMarcasEdicion& marcas = M().Edicion;
    // Both marks are written each time, so copying an empty cell clears what was copied before.
    marcas.SesionCopiada = SesionCelda(dia, media, e);
    marcas.TextoCopiado = TextoLibreEnCelda(dia, media, marco_.recursos(), e);
    // When the cell holds both, the session is selected and the text only copied.
    if (marcas.SesionCopiada >= 0) SeleccionarSesion(marcas.SesionCopiada);
    else if (marcas.TextoCopiado >= 0) SeleccionarTextoLibre(marcas.TextoCopiado);
    marco_.RefrescaSoluc();
}

// Cutting takes the session of the current cell (the session the last
// refresh showed is another entity's choice, not the user's).
void EdicionSoluc::MQuitarClick() {
    int dia = 0, media = 0, e = -1;
    if (!CeldaActual(dia, media, e)) return;
    CortarCelda({marco_.recursos(), e, marco_.tipoVista()}, dia, media, CeldaActualCompartida().banda);
    Editado();
    // Has to follow Editado, whose refresh would otherwise replace the session shown.
    MostrarEnMano();
}

void EdicionSoluc::MPonerClick() {
    CeldaActualCompartida().dia = marco_.modeloActual().DiaActual;
    int dia = 0, media = 0, e = -1;
    if (!CeldaActual(dia, media, e)) return;
    const int r = PegarCopiada({marco_.recursos(), e, marco_.tipoVista()}, dia, media);
    // A rejected paste leaves without refresh or signal, unlike a rejected drop.
    if (r == PuertoCambiosManual::CambiosRechazados) return;
    if (r == CambiosGenerar) emit marco_.generar(QStringLiteral("PonerDesplazadas"));
    Editado();
    MostrarEnMano();
}

// Runs one fixing or marking function on the current cell and its band. It refreshes but does not
// emit editado, unlike cutting, pasting and dropping.
void EdicionSoluc::Fijar(void (*operacion)(TipoRecurso, int, int, int, int)) {
    int dia = 0, media = 0, e = -1;
    if (!CeldaActual(dia, media, e)) return;
    operacion(marco_.recursos(), e, dia, media, CeldaActualCompartida().banda);
    marco_.RefrescaSoluc();
}

// On a report of placed sessions the run moves the session of the current
// row; on a timetable the one the clicked cell made the shown one.
void EdicionSoluc::MMoverGenerarClick() {
    TMarcasEdicion& marcas = M().Edicion;
    const PaginasInformes* informes = marco_.informes();
    // The report of sessions not placed gives -1 like a missing report page, so the timetable's
    // current cell decides.
    const int fila = informes && informes->Mostrado() != Informe::NoColocadas ? informes->SesionDeFila() : -1;
    if (fila >= 0) {
        marcas.SesionCopiada = marcas.SesionMostrada = fila;
    } else {
        int dia = 0, media = 0, e = -1;
        if (!CeldaActual(dia, media, e)) return;
        // Only a room takes the copied session from the cell here; for teachers and groups that
        // mark stays as it was.
        if (marco_.recursos() == TipoRecurso::Aula) marcas.SesionCopiada = SesionCelda(dia, media, e);
    }
    if (marcas.SesionMostrada < 0) return;
    // The selection is made before the signal, so that the run finds it in place.
    SeleccionarSesion(marcas.SesionMostrada);
    emit marco_.generar(QStringLiteral("MoverActual"));
}

void EdicionSoluc::MPermutarClick() { PermutarEnMarco(marco_); }
void EdicionSoluc::MIntercambiarClick() { IntercambiarEnMarco(marco_); }
void EdicionSoluc::MEditarClick() { EditarCeldaActual(marco_); }

void EdicionSoluc::Editado() {
    // Listeners of editado are told only after the frame shows the new state.
    marco_.RefrescaSoluc();
    emit marco_.editado();
}

// The refresh after a hand edit makes the entity's last session the shown
// one; the session in hand (cut, pasted or dropped) is shown again instead,
// in the panel too, so that what the panel shows is what its buttons and
// a move by generation act on.
void EdicionSoluc::MostrarEnMano() {
    marco_.MostrarInfoSesion(M().Edicion.SesionCopiada, M().Edicion.TextoMostrado);
}

}  // namespace medranto

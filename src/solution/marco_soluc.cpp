/*
 * Builds and runs one solution frame: ten tabs, the first six holding timetable grids, the rest
 * reports and comments. A tab change goes through PageControlChange, which picks the view's type,
 * layout and cell, lays out its grid and lets FilaCambiada turn the navigation table's current row
 * into the entity shown; RefrescaSoluc then repaints, recounts the hours and signals the panel.
 * Views are numbered from 1, so a grid tab's view is its index plus one, and views 4 to 6 repeat
 * the types of 1 to 3 with one row per entity. The cell layouts, the shown session and the shared
 * cell live outside the frame and are common to the open frames, while the entity list and
 * navigation tables are its own. Focus and activation events lead to PageControlEnter or
 * FormActivate, with flags that keep them from nesting.
 */
#include "solution/marco_soluc.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/rotulos.h"
#include "solution/almacen/texto_horas.h"
#include "generation/regenerar.h"
#include "model/anillos.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/horas_recurso.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traduccion_ventanas.h"
#include "printing/conf_celda.h"
#include "solution/comentarios_soluc.h"
#include "solution/dibujo_horario.h"
#include "solution/edicion_soluc.h"
#include "solution/dibujo_horarios.h"
#include "solution/informes_soluc.h"
#include "solution/menus_informes.h"
#include "solution/rejilla_soluc.h"
#include "solution/selec_clip.h"

namespace medranto {

namespace {

struct DatosPestana {
    const char* nombre;
    const char* titulo;
    QColor color;
};

// Views 1 to 6 stand on tabs 0 to 5, so a table indexed by view is read at `vista - 1`.
constexpr int NumVistas = 6;
// The rows follow the order of the Pestana values: the constructor adds the pages in this order
// and PestanaActiva casts the current index straight to that enum. A row moved here without its
// enum value would show one page and act on another.
const DatosPestana kPestanas[TMarcoSoluc::NumPestanas] = {
    {"TabProfe", "Prof.", QColor(200, 255, 200)},      {"TabGrupo", "Grupo", QColor(200, 255, 255)},
    {"TabAula", "Aula", QColor(230, 200, 255)},        {"TabProfes", "Profes.", QColor(200, 255, 200)},
    {"TabGrupos", "Grupos", QColor(200, 255, 255)},    {"TabAulas", "Aulas", QColor(230, 200, 255)},
    {"TabSinColocar", "Sin colocar", QColor(255, 230, 200)}, {"TabColocadas", "Colocadas", QColor(200, 230, 255)},
    {"TabOtros", "Otros informes", QColor(200, 255, 230)},   {"TabComent", "Comentarios", QColor(200, 200, 255)},
};
const char* const kRejillas[NumVistas] = {"DrawGridProf",   "DrawGridGrup",   "DrawGridAula",
                                          "DrawGridProfes", "DrawGridGrupos", "DrawGridAulas"};
// This order must agree with the numeric values of TipoRecurso, because Tipo() turns a type into
// the index of kTablas, kSufijos and kPistas, while TipoDeVista goes the other way through this
// array.
constexpr std::array<TipoRecurso, 3> kTipos{TipoRecurso::Prof, TipoRecurso::Grup, TipoRecurso::Aula};
const char* const kTablas[3] = {"Prof", "Grup", "Aula"};
const char* const kSufijos[3] = {"Prof", "Grup", "Aula"};

// Hints of the navigator buttons, by kind: first, back 10, prior, next,
// forward 10, last, set mark, go to mark, search.
const char* const kPistas[3][9] = {
    {"Primer profesor", "Retroceder 10 profesores", "Profesor anterior", "Profesor siguiente", "Avanzar 10 profesores",
     "\xDAltimo profesor", "Marcar profesor", "Ir a profesor marcado", "Buscar profesor"},
    {"Primer grupo", "Retroceder 10 grupos", "Grupo anterior", "Grupos siguiente", "Avanzar 10 grupos",
     "\xDAltimo grupo", "Marcar grupo", "Ir a grupo marcado", "Buscar grupo"},
    {"Primer aula", "Retroceder 10 aulas", "Aula anterior", "Aula siguiente", "Avanzar 10 aulas",
     "\xDAlatima aula", "Marcar aula", "Ir a aula marcada", "Buscar aula"},
};

// View 5 gives (5 - 1) % 3 = 1, the group type, the same as view 2. The view must be at least 1: 0
// would give a negative index.
TipoRecurso TipoDeVista(int vista) { return kTipos[static_cast<std::size_t>((vista - 1) % 3)]; }
int Tipo(TipoRecurso t) { return static_cast<int>(t); }

// Tells whether `e` is the index of a resource in use: inside the list, below the cap of 1000 and
// not an empty slot. The range tests come first so that the list is not read out of bounds;
// negative values, used here for "no entity", fail at once.
bool EntidadValida(TipoRecurso tipo, int e) {
    TModelo& m = M();
    return e >= 0 && e < std::min(m.numRecursos(tipo), 1000) && m.recursos(tipo)[static_cast<std::size_t>(e)].id != IdVacio;
}

Tabla& TablaDeDatos(TDataMod& dm, TipoRecurso tipo) {
    return tipo == TipoRecurso::Prof ? dm.TablaProf : tipo == TipoRecurso::Grup ? dm.TablaGrup : dm.TablaAula;
}

// Does no check of its own, so the caller must have the index from EntidadValida, from
// listaEntidades_ or from a loop bounded by numRecursos.
const TRecurso& Recurso(TipoRecurso tipo, int e) { return M().recursos(tipo)[static_cast<std::size_t>(e)]; }

// Takes over just the family and the size of the layout's text font; an empty name or a size of 0
// keeps that part of `base`.
QFont FuenteDeModelo(const TModeloCelda& modelo, const QFont& base) {
    QFont f = base;
    if (const auto& fuente = modelo.Fuentes[FuenteTextos]) {
        if (!fuente->Nombre.vacio()) f.setFamily(QDesdeAnsi(fuente->Nombre.str()));
        if (fuente->Tamano > 0) f.setPointSize(fuente->Tamano);
    }
    return f;
}

// An index that is not valid gives a null string instead of reading past the list, which lets
// TextoSesion pass in a resource that was never set and drop the result afterwards.
QString Abrev(TipoRecurso tipo, int32_t id) { return EntidadValida(tipo, id) ? QDesdeAnsi(Recurso(tipo, id).ABREV.str()) : QString(); }

// The subject of a session and the resources of the other two kinds.
QString TextoSesion(const TSesion& s, TipoRecurso tipo, bool corto) {
    const TModelo& m = M();
    QString texto = s.nomAsig >= 0 && s.nomAsig < m.NumNomAsig ? QDesdeAnsi(m.NomAsigs[static_cast<std::size_t>(s.nomAsig)].ABREV.str()) : QString();
    if (corto) return texto;
    // A reassigned resource wins over the session's own, and that one over the chosen one; a value
    // counts as set when it is below IdIndeterminado. A group has no chosen value to fall back on.
    // The last choice is taken untested, since Abrev gives an empty text for an index out of
    // range.
    const int32_t prof = s.profReasig < IdIndeterminado ? s.profReasig : s.prof < IdIndeterminado ? s.prof : s.profElegido;
    const int32_t grupo = s.grupoReasig < IdIndeterminado ? s.grupoReasig : s.grupo;
    const int32_t aula = s.aulaReasig < IdIndeterminado ? s.aulaReasig : s.aula < IdIndeterminado ? s.aula : s.aulaElegida;
    QStringList otros;
    if (tipo != TipoRecurso::Grup) otros << Abrev(TipoRecurso::Grup, grupo);
    if (tipo != TipoRecurso::Prof) otros << Abrev(TipoRecurso::Prof, prof);
    if (tipo != TipoRecurso::Aula) otros << Abrev(TipoRecurso::Aula, aula);
    // Empty abbreviations are removed before joining, otherwise a session without a room, for
    // example, would leave a stray space in its text.
    otros.removeAll(QString());
    return otros.isEmpty() ? texto : texto + QLatin1Char(' ') + otros.join(QLatin1Char(' '));
}

// The page control with the painted tab strip.
class PaginasColor : public QTabWidget {
public:
    // Qt requires the tab bar to be replaced before the first tab is added, which doing it in the
    // constructor guarantees.
    explicit PaginasColor(QWidget* padre) : QTabWidget(padre) { setTabBar(new PestanasColor(this)); }
};

}  // namespace

// A tab index outside the table, such as the -1 of a tab control without a current page, gives
// white instead of reading beyond kPestanas.
QColor PestanasColor::Color(int pestana) {
    return pestana >= 0 && pestana < TMarcoSoluc::NumPestanas ? kPestanas[pestana].color : QColor(Qt::white);
}

// Draws the whole strip itself without calling QTabBar, so the selected tab is told apart just by
// what is done here: its full colour and bold text.
void PestanasColor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
        // Top and bottom both move down by 3, so the shape keeps its height and its lower rounded
        // corners fall beyond the tab's edge: a tab from 0 to 24 is drawn from 3 to 27. The sides
        // come in by 1 to leave a gap between neighbours.
        const QRect r = tabRect(i).adjusted(1, 3, -1, 3);
        p.setPen(Color(i));
        p.setBrush(i == currentIndex() ? Color(i) : Color(i).lighter(106));
        p.drawRoundedRect(r, 4, 4);
        QFont f = font();
        f.setBold(i == currentIndex());
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, tabText(i));
    }
}

// Builds the pages first, then what hangs on the grids, and connects the tab and focus signals
// last. PageControlChange does nothing until creado_ is set, so it first runs in full from the
// last line, when the members it uses are ready.
TMarcoSoluc::TMarcoSoluc(int ranura, QWidget* padre) : QWidget(padre), ranura_(ranura) {
    setObjectName(QStringLiteral("MarcoSoluc_%1").arg(ranura));
    setWindowTitle(QStringLiteral("Soluciones"));
    paginas_ = new PaginasColor(this);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    for (int i = 0; i < NumPestanas; ++i) {
        // The first three pages come with their navigator and grid already made, and the next
        // three get a bare grid below. The remaining pages stay empty here, to be filled by the
        // comments and report objects.
        QWidget* pagina = i < TabProfes ? ConstruirPaginaUnica(i + 1) : new QWidget(paginas_);
        pagina->setObjectName(QString::fromLatin1(kPestanas[i].nombre));
        if (i >= TabProfes && i <= TabAulas) {
            auto* rejilla = new RejillaSoluc(pagina);
            rejillas_[static_cast<std::size_t>(i)] = rejilla;
            auto* capa = new QVBoxLayout(pagina);
            capa->setContentsMargins(0, 0, 0, 0);
            capa->addWidget(rejilla);
        }
        paginas_->addTab(pagina, QString::fromLatin1(kPestanas[i].titulo));
    }
    // The names, colours and painters wait for this second loop because the six grids now exist,
    // whichever way each was built. The painter captures the view by value, so each grid asks
    // PintarCelda for its own view.
    for (int v = 1; v <= NumVistas; ++v) {
        RejillaSoluc* r = rejilla(v);
        r->setObjectName(QString::fromLatin1(kRejillas[v - 1]));
        r->setStyleSheet(QStringLiteral("QTableView { background: %1; }").arg(VistaUnica(v) ? "rgb(240,240,240)" : "rgb(255,255,245)"));
        r->PintarCelda = [this, v](QPainter& p, const QRect& rc, int c, int f) { PintarCelda(v, p, rc, c, f); };
    }
    edicion_ = new EdicionSoluc(*this);
    for (int v = 1; v <= NumVistas; ++v) edicion_->Conectar(rejilla(v), v);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(paginas_);
    auto* copia = new QAction(QStringLiteral("Copiar al &portapapeles"), this);
    copia->setObjectName(QStringLiteral("MCopiaClip"));
    copia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    copia->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(copia);
    connect(copia, &QAction::triggered, this, [this] { CopiarAlPortapapeles(*this); });
    comentarios_ = new ComentariosSoluc(paginas_->widget(TabComent));
    // Without an open temporary connection informes_ stays null and the report tabs stay empty,
    // which is why its uses elsewhere in the frame are guarded by a test.
    if (DataMod && DataMod->FDConnectionTemp.Conectada()) {
        informes_ = new PaginasInformes(paginas_->widget(TabSinColocar), paginas_->widget(TabColocadas),
                                        paginas_->widget(TabOtros));
        connect(informes_, &PaginasInformes::sesionElegida, this, [this](int s) { MostrarInfoSesion(s, -1); });
        connect(informes_->otros(), &QTabWidget::currentChanged, this, &TMarcoSoluc::EmitirPestana);
        new MenusInformes(*this);
    }

    // Just the single-entity grids are laid out now; the all-entity ones need listaEntidades_,
    // which PageControlChange fills when such a tab is shown.
    for (int v : {VistaGrupo, VistaAula, VistaProfe}) PrepararRejilla(v);
    modeloActual_ = &ModeloCelda(HorarioProfe, ModeloElegido[0]);
    drawGridActual_ = rejilla(VistaProfe);
    if (Tabla* t = tablaNavegacion(TipoRecurso::Prof)) t->Primero();
    // These two fields belong to the model and not to the frame, so making another frame also
    // clears the session that an open one was showing or had copied.
    M().Edicion.SesionMostrada = -1;
    M().Edicion.SesionCopiada = -1;
    MostrarBandas();
    connect(paginas_, &QTabWidget::currentChanged, this, &TMarcoSoluc::PageControlChange);
    connect(qApp, &QApplication::focusChanged, this, &TMarcoSoluc::FocoCambiado);
    creado_ = true;
    PageControlChange();
}

TMarcoSoluc::~TMarcoSoluc() {
    // Deleting the pages can move the focus, and the handler of focusChanged must not run on a
    // frame that is being taken apart.
    disconnect(qApp, nullptr, this, nullptr);
    // The subscribed callbacks hold `this`, so they are withdrawn while the tables still exist.
    for (Navegacion& n : nav_)
        if (n.tabla) n.tabla->Desuscribir(n.aviso);
    // Left to Qt, the pages would be deleted by the QWidget destructor, which runs after the
    // members, and with them the tables owned by nav_, are gone.
    delete paginas_;  // the navigators go before their tables
}

// Makes the page of a single-entity view: a header in the tab's colour with the navigator, and the
// grid taking the remaining height. `vista` must be 1 to 3, and the grid is stored at `vista - 1`
// for the rest of the frame to find.
QWidget* TMarcoSoluc::ConstruirPaginaUnica(int vista) {
    auto* pagina = new QWidget(paginas_);
    auto* cabecera = new QWidget(pagina);
    cabecera->setObjectName(QStringLiteral("Panel4"));
    cabecera->setAutoFillBackground(true);
    QPalette paleta = cabecera->palette();
    paleta.setColor(QPalette::Window, kPestanas[vista - 1].color);
    cabecera->setPalette(paleta);
    ConstruirNavegacion(TipoDeVista(vista), cabecera);
    auto* r = new RejillaSoluc(pagina);
    rejillas_[static_cast<std::size_t>(vista - 1)] = r;
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->addWidget(cabecera);
    capa->addWidget(r, 1);
    return pagina;
}

// Fills nav(tipo) once per type. What is not made stays null: the table and buttons when the data
// connection is closed, and the band boxes and their label for groups, so code using those must
// test for them or leave groups out.
void TMarcoSoluc::ConstruirNavegacion(TipoRecurso tipo, QWidget* cabecera) {
    Navegacion& n = nav(tipo);
    const int k = Tipo(tipo);
    const QString sufijo = QString::fromLatin1(kSufijos[k]);
    auto* capa = new QHBoxLayout(cabecera);
    capa->setContentsMargins(4, 2, 4, 2);
    n.abrev = new QLabel(cabecera);
    n.abrev->setObjectName(QStringLiteral("DBTAbrev") + sufijo);
    n.nombre = new QLabel(cabecera);
    n.nombre->setObjectName(tipo == TipoRecurso::Grup ? QStringLiteral("DBTGrupo") : QStringLiteral("DBT") + sufijo);
    for (QLabel* l : {n.abrev, n.nombre}) {
        l->setStyleSheet(QStringLiteral("color: blue; font: bold 10pt \"Arial\";"));
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMM")));
        capa->addWidget(l);
    }
    if (DataMod && DataMod->FDConnection.Conectada()) {
        // The frame has a table object of its own over the common connection, so moving through
        // its entities does not move the current row of the data module's tables.
        n.tabla = std::make_unique<Tabla>(DataMod->FDConnection, kTablas[k], "ABREV");
        n.tabla->Abrir();
        n.navegador = new NavegadorDatos(*n.tabla,
                                         {BotonNavegador::Primero, BotonNavegador::Menos10, BotonNavegador::Anterior,
                                          BotonNavegador::Siguiente, BotonNavegador::Mas10, BotonNavegador::Ultimo},
                                         cabecera);
        n.navegador->setObjectName(QStringLiteral("wwDBNavigator") + sufijo);
        // The cast relies on the first six BotonNavegador values running in the order of the
        // hints; hints 6 to 8 go to the three extra buttons below.
        for (int b = 0; b < 6; ++b) n.navegador->boton(static_cast<BotonNavegador>(b))->setToolTip(QString::fromLatin1(kPistas[k][b]));
        capa->addWidget(n.navegador);
        const char* textos[NumBotonesExtra] = {"\u2691", "\u21B5", "?"};
        const char* nombres[NumBotonesExtra] = {"BMarcar", "BIrAMarca", "BBuscar"};
        for (int b = 0; b < NumBotonesExtra; ++b) {
            auto* boton = new QToolButton(cabecera);
            boton->setObjectName(QString::fromLatin1(nombres[b]) + sufijo);
            boton->setText(QString::fromUtf8(textos[b]));
            boton->setToolTip(QString::fromLatin1(kPistas[k][6 + b]));
            n.extras[static_cast<std::size_t>(b)] = boton;
            capa->addWidget(boton);
        }
        // The mark is kept per resource type and in memory only. Until it is set it counts as
        // false, and the button that returns to it does nothing.
        connect(n.extras[BotonMarcar], &QToolButton::clicked, this, [this, tipo] { nav(tipo).marca = nav(tipo).tabla->Marcador(); });
        connect(n.extras[BotonIrAMarca], &QToolButton::clicked, this, [this, tipo] {
            if (nav(tipo).marca) nav(tipo).tabla->IrAMarcador(nav(tipo).marca);
        });
        connect(n.extras[BotonBuscar], &QToolButton::clicked, this, [this, tipo] { Buscar(tipo); });
        // A negative field number is taken as a change of row; notices about a single field are
        // ignored, as they do not change the entity shown.
        n.aviso = n.tabla->Suscribir([this, tipo](Tabla&, int campo) {
            if (campo < 0) FilaCambiada(tipo);
        });
    }
    capa->addStretch(1);
    if (tipo == TipoRecurso::Grup) return;
    n.verMarcos = new QLabel(QStringLiteral("Ver Marcos:"), cabecera);
    n.verMarcos->setObjectName(tipo == TipoRecurso::Prof ? QStringLiteral("LVerMarcosProfe") : QStringLiteral("LVerMarcosAula"));
    capa->addWidget(n.verMarcos);
    for (int b = 0; b < NumBandas; ++b) {
        auto* caja = new QCheckBox(QString::number(b), cabecera);
        caja->setObjectName(QStringLiteral("CBVerMarco%1").arg(b) + sufijo);
        caja->setChecked(true);
        n.bandas[static_cast<std::size_t>(b)] = caja;
        capa->addWidget(caja);
        // `clicked` comes just from the user, so the setChecked calls here and in CBVerMarcosClick
        // do not start the handler again.
        connect(caja, &QCheckBox::clicked, this, [this, tipo] { CBVerMarcosClick(tipo); });
    }
}

TMarcoSoluc::Pestana TMarcoSoluc::PestanaActiva() const { return static_cast<Pestana>(paginas_->currentIndex()); }

// Band boxes: shown only with bands, on the single teacher and room tabs.
void TMarcoSoluc::MostrarBandas() {
    // Hiding a box does not change its check: SesionesEn and PintarCelda still read it in the
    // all-entity views, so a band switched off on the single teacher tab is also left out of the
    // view of all teachers.
    const Pestana activa = PestanaActiva();
    for (TipoRecurso tipo : {TipoRecurso::Prof, TipoRecurso::Aula}) {
        const bool ver = M().usarBandas && activa == (tipo == TipoRecurso::Prof ? TabProfe : TabAula);
        Navegacion& n = nav(tipo);
        n.verMarcos->setVisible(ver);
        for (QCheckBox* c : n.bandas) c->setVisible(ver);
    }
}

// At least one band stays on, since with none the grid would have nothing to show. With box 0 off,
// unchecking box 1 turns 0 back on; unchecking 0 while 1 is off puts 0 back at once.
void TMarcoSoluc::CBVerMarcosClick(TipoRecurso tipo) {
    Navegacion& n = nav(tipo);
    if (!n.bandas[0]->isChecked() && !n.bandas[1]->isChecked()) n.bandas[0]->setChecked(true);
    RefrescaSoluc();
}

// Computes the layout of a view from its cell layout, font and number of entities, then the header
// texts to match. For an all-entity view listaEntidades_ must already hold the list of that view's
// type, since it gives both the row count and the row headers.
void TMarcoSoluc::PrepararRejilla(int vista) {
    RejillaSoluc* r = rejilla(vista);
    TModeloCelda& modelo = ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
    const QFont fuente = FuenteDeModelo(modelo, font());
    r->setFont(fuente);
    const QFontMetrics metricas(fuente);
    const AnchoTexto ancho = [&metricas](std::string_view t) {
        return metricas.horizontalAdvance(QDesdeAnsi(std::string(t)));
    };
    // The qualified name is needed: inside the class, the method of the same name hides the free
    // function.
    const DisposicionRejilla d = medranto::PrepararRejilla(vista, modelo, static_cast<int>(listaEntidades_.size()),
                                                           QFontInfo(fuente).pixelSize(), ancho);
    std::vector<QString> columnas, filas;
    const TipoRecurso tipo = TipoDeVista(vista);
    if (VistaUnica(vista)) {
        // Row and column 0 of the layout are the headers, so the texts start at 1 and column `c`
        // stands for day `c - 1`.
        for (int c = 1; c < d.numColumnas; ++c) columnas.push_back(QDesdeAnsi(NombreDia(c - 1)));
        for (int f = 1; f < d.numFilas; ++f) {
            const int h = d.MediaDeFila(f);
            filas.push_back(d.bandas[1] ? TextoPeriodo(0, h) + QStringLiteral("  ") + TextoPeriodo(1, h) : TextoPeriodo(0, h));
        }
    } else {
        for (int c = 1; c < d.numColumnas; ++c) {
            int dia = 0;
            const int h = d.MediaDeColumna(c, dia);
            const QString n = QDesdeAnsi(HorasBanda[0][static_cast<std::size_t>(h)].N.str());
            // The day's short name goes above the first period shown of each day, whose half-slot
            // is 2 * (horaDesde - 1): with horaDesde 3, that is half-slot 4. The other columns
            // carry the period alone.
            columnas.push_back(h == 2 * (d.horaDesde - 1) ? QDesdeAnsi(NombreDia(dia)).left(3) + QLatin1Char('\n') + n : n);
        }
        for (int32_t e : listaEntidades_) {
            const TRecurso& rec = Recurso(tipo, e);
            filas.push_back(QDesdeAnsi(rec.ABREV.str()) +
                            (tipo == TipoRecurso::Prof ? QStringLiteral(" ") + QDesdeAnsi(rec.NOMBRE.str()) : QString()));
        }
    }
    r->Disponer(d, std::move(columnas), std::move(filas));
}

void TMarcoSoluc::ConfigurarCelda() {
    if (tipoVista_ < VistaProfe || tipoVista_ > VistaAulas) return;
    modeloActual_ = &ModeloCelda(tipoVista_, ModeloElegido[static_cast<std::size_t>(tipoVista_ - 1)]);
    {
        // The inner block destroys the dialog before the grids are laid out again below.
        TFormConfCelda dialogo(*this);
        TraducirVentana(&dialogo, RutaArchivoIdioma());
        dialogo.exec();
    }
    const int vista = tipoVista_;
    // The cell layouts are shared, so each frame that has this same view as its current one is
    // laid out again, not just the one that opened the dialog.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* marco = qobject_cast<TMarcoSoluc*>(w); marco && marco->tipoVista_ == vista) marco->RedisponerVista();
}

// The layout pointer is taken anew first, because the choice in ModeloElegido may have changed;
// the grid is then measured with it before anything is repainted.
void TMarcoSoluc::RedisponerVista() {
    modeloActual_ = &ModeloCelda(tipoVista_, ModeloElegido[static_cast<std::size_t>(tipoVista_ - 1)]);
    PrepararRejilla(tipoVista_);
    RefrescaSoluc();
}

// Collects the valid entities in the table's current sort order, which becomes the row order of
// the all-entity grids. A missing or closed table leaves the list empty.
void TMarcoSoluc::ConstruirListaEntidades(TipoRecurso tipo) {
    listaEntidades_.clear();
    Tabla* t = tablaNavegacion(tipo);
    if (!t || !t->Activa()) return;
    // The walk uses the navigator's own table, so its row is remembered here and restored before
    // the controls are enabled again; otherwise opening an all-entity tab would lose the entity
    // chosen.
    const int64_t marca = t->Marcador();
    t->DesactivarControles();
    for (t->Primero(); !t->Eof(); t->Siguiente()) {
        // The row abbreviated "*" of teachers and rooms is no entity to show; FilaCambiada steps
        // over it too.
        if (tipo != TipoRecurso::Grup && t->Campo("ABREV").ComoTexto() == "*") continue;
        const int32_t id = t->Campo("ID").ComoEntero();
        if (id >= 0 && id < 1000 && EntidadValida(tipo, id)) listaEntidades_.push_back(id);
    }
    if (marca) t->IrAMarcador(marca);
    t->ActivarControles();
}

// Makes the current tab the active view. The order counts: the list comes before the layout that
// is sized by it, the layout before the current cell, and tipoVista_ before FilaCambiada, which
// compares it to decide whether the row concerns this view.
void TMarcoSoluc::PageControlChange() {
    if (!creado_) return;
    paginas_->setFocus();
    const Pestana activa = PestanaActiva();
    if (activa <= TabAulas) {
        const int vista = activa + 1;
        const TipoRecurso tipo = TipoDeVista(vista);
        if (!VistaUnica(vista)) ConstruirListaEntidades(tipo);
        recursos_ = tipo;
        // The index may come from a view of another type with more entities, so it is brought into
        // range before anything reads it.
        if (recursoActual_ >= M().numRecursos(tipo)) recursoActual_ = 0;
        modeloActual_ = &ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
        drawGridActual_ = rejilla(vista);
        tipoVista_ = vista;
        PrepararRejilla(vista);
        const int primera = CeldaDelModelo(vista);
        // The grid commands take the band, and on a one-entity view the
        // half-slot, of the shared cell: that of the cell this view frames,
        // not of the last click on another view.
        CeldaActualCompartida() = {modeloActual_->DiaActual, modeloActual_->MediaHoraActual, modeloActual_->BandaActual};
        FilaCambiada(tipo);  // the shown entity follows the table's current row
        if (primera) {
            RejillaSoluc* r = rejilla(vista);
            // When the stored cell could not be used, the editor takes over the grid's first cell;
            // when the cell came from the layout, it just has to be shown.
            if (primera == CeldaPrimera) edicion_->TomarCeldaDeRejilla(r);
            else edicion_->MostrarCeldaActual();
            // In view, once the panel showing its session has taken its room
            // (a frame being made is laid out with the window it goes into).
            if (r->isVisible()) {
                QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                r->scrollTo(r->currentIndex());
            }
        }
    } else {
        // On the other tabs tipoVista_, recursos_ and drawGridActual_ keep the values of the last
        // grid view, and the comments page uses that view's entity.
        RefrescaSoluc();
        if (informes_) informes_->PaginaMostrada(paginas_->currentWidget());
        if (activa == TabComent) comentarios_->Mostrar(recursos_, recursoActual_);
    }
    MostrarBandas();
    EmitirPestana();
}

void TMarcoSoluc::EmitirPestana() {
    const Pestana activa = PestanaActiva();
    emit pestanaElegida(activa <= TabAulas, activa == TabComent);
}

// Tells whether the side panel is wanted: not on the comments tab nor on two of the subpages of
// the other reports. Without report pages there is no subpage to ask, and the answer is yes.
bool TMarcoSoluc::PanelDeseado() const {
    const Pestana activa = PestanaActiva();
    if (activa == TabComent) return false;
    if (activa != TabOtros || !informes_) return true;
    const int sub = informes_->otros()->currentIndex();
    return sub != PaginasInformes::TabProfDisp && sub != PaginasInformes::TabInfHorProf;
}

// Runs on each row notice of a navigation table and from PageControlChange. It updates that type's
// labels in any case, but the frame's entity just when the view shown is of the same type; the
// refresh at the end happens either way.
void TMarcoSoluc::FilaCambiada(TipoRecurso tipo) {
    Tabla* t = tablaNavegacion(tipo);
    if (t && t->Activa() && !t->Vacia()) {
        // From a "*" row it tries the next row, and goes back one when that is the end or another
        // "*". If the row did change, the nested call has already done the work. A table holding
        // just the "*" row stays on it.
        if (tipo != TipoRecurso::Grup && t->NumeroRegistros() > 1 && t->Campo("ABREV").ComoTexto() == "*") {
            const int64_t antes = t->IdFila();
            t->Siguiente();
            if (t->Eof() || t->Campo("ABREV").ComoTexto() == "*") t->Anterior();
            if (t->IdFila() != antes) return;  // the move told this handler again
        }
        const std::string abrev = t->Campo("ABREV").ComoTexto();
        Navegacion& n = nav(tipo);
        n.abrev->setText(QDesdeAnsi(abrev));
        n.nombre->setText(QDesdeAnsi(t->Campo(tipo == TipoRecurso::Grup ? "GRUPO" : "NOMBRE").ComoTexto()));
        // The two views of a type are its number plus 1 and plus 4: for rooms, number 2, views 3
        // and 6.
        if (tipoVista_ == static_cast<int>(tipo) + 1 || tipoVista_ == static_cast<int>(tipo) + 4) {
            TModelo& m = M();
            recursos_ = tipo;
            // The model's entity is found by abbreviation, not by row position, because the
            // table's order depends on its index. Entity 0 stands when none matches.
            recursoActual_ = 0;
            for (int i = 0; i < std::min(m.numRecursos(tipo), 1000); ++i)
                if (abrev == Recurso(tipo, i).ABREV.str()) {
                    recursoActual_ = i;
                    break;
                }
            if (!VistaUnica(tipoVista_)) AcordarFilaActual(n);
        }
    }
    RefrescaSoluc();
}

// In the all-entity views the entity shown is that of the current cell's
// row, which the panel's texts, counts and editor act on. The navigator's
// entity, when it changed since the view last took it (another one chosen
// on the single view, or through the data frame), takes the current cell to
// its row; otherwise the current cell stays where the user left it. The
// navigator still on the first entity, where the frame put it, is no
// choice: the cell the view's layout kept stays. A grid without a current
// cell yet is left as it was.
void TMarcoSoluc::AcordarFilaActual(Navegacion& n) {
    // Say the list is {4, 7, 2}. If the navigator moved from 4 to 7, the current cell goes to row
    // 1 in the same column and 7 stays the entity. If the navigator did not move and the current
    // cell is in row 2, the entity becomes 2.
    RejillaSoluc* r = rejilla(tipoVista_);
    const QModelIndex actual = r->currentIndex();
    const int elegida = recursoActual_;
    const auto i = std::find(listaEntidades_.begin(), listaEntidades_.end(), elegida);
    if (n.entidadVista < 0 && i == listaEntidades_.begin()) n.entidadVista = elegida;
    if (actual.isValid() && actual.row() < static_cast<int>(listaEntidades_.size())) {
        if (elegida == n.entidadVista) {
            recursoActual_ = listaEntidades_[static_cast<std::size_t>(actual.row())];
        } else if (i != listaEntidades_.end()) {
            r->setCurrentIndex(r->model()->index(static_cast<int>(i - listaEntidades_.begin()), actual.column()));
            if (modeloActual_) modeloActual_->RecursoSeleccionado = elegida;
        }
    }
    // The navigator's entity is stored, not recursoActual_, which may now be that of the current
    // row: the next call has to detect a move of the navigator, not of the cell.
    n.entidadVista = elegida;
}

// A grid without a current cell yet (a frame just made, a timetable just
// opened) takes the cell its layout frames, kept in the settings file, or
// else its first cell: the keys, the commands and the panel start from the
// cell drawn as current, not from the first cell the grid would take with
// the focus. Which of them it took, or none.
int TMarcoSoluc::CeldaDelModelo(int vista) {
    RejillaSoluc* r = rejilla(vista);
    if (r->currentIndex().isValid() || r->model()->rowCount() == 0 || r->model()->columnCount() == 0) return CeldaNinguna;
    const TModeloCelda& modelo = ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
    const DisposicionRejilla& d = r->disposicion();
    // Converts the stored half-slot into a step of the grid: with horaDesde 2, a step of 2 and
    // half-slot 6, desde is 2 and paso is (6 - 2) / 2 = 2.
    const int desde = 2 * (d.horaDesde - 1), paso = (modelo.MediaHoraActual - desde) / d.paso;
    int fila = -1, columna = -1;
    if (VistaUnica(vista)) {
        fila = paso;
        columna = modelo.DiaActual;
    } else if (const auto i = std::find(listaEntidades_.begin(), listaEntidades_.end(), modelo.RecursoSeleccionado);
               i != listaEntidades_.end() && modelo.MediaHoraActual - desde < 2 * d.numPeriodosVista) {
        fila = static_cast<int>(i - listaEntidades_.begin());
        // Each day takes 2 * numPeriodosVista / d.paso columns: with 6 periods and a step of 2
        // that is 6, so day 1 at step 2 is column 8. The condition above rejects a half-slot past
        // the periods shown, which would land in the next day.
        columna = modelo.DiaActual * std::max(1, 2 * d.numPeriodosVista / d.paso) + paso;
    }
    const QModelIndex celda = r->model()->index(fila, columna);
    // The half-slot is compared directly because integer division rounds towards zero: half-slot 1
    // with desde 2 and a step of 2 would give step 0 and pass as a good cell. An entity not in the
    // list leaves row -1, which makes the index invalid.
    if (modelo.MediaHoraActual < desde || modelo.DiaActual >= M().nDias || !celda.isValid()) {
        r->setCurrentIndex(r->model()->index(0, 0));
        return CeldaPrimera;
    }
    r->setCurrentIndex(celda);
    return CeldaDelDiseno;
}

void TMarcoSoluc::RepintarRejillas() {
    for (RejillaSoluc* r : rejillas_) r->Repintar();
}

// The hour texts, and with them the shown session, are settled before `refrescado` goes out, so
// its receivers read the new state. The report pages are filled last, for the page in view.
void TMarcoSoluc::RefrescaSoluc() {
    RepintarRejillas();
    EscribirTextoHoras();
    emit refrescado();
    if (informes_) informes_->RellenarVisible(paginas_->currentWidget());
}

namespace {

// Session `i` is one of entity `e`'s own (its teacher, group or room, not
// a chosen one); with `mostrada`, also one shown in the entity's grid under
// a reassigned or chosen one.
bool SesionDeEntidad(int i, TipoRecurso tipo, int e, bool mostrada) {
    if (!SesionValida(i)) return false;
    const TSesion& s = M().Sesiones[static_cast<std::size_t>(i)];
    // Groups, teachers and rooms are compared by the session's own field first; RecursoEfectivo is
    // asked just when the caller also accepts reassigned or chosen resources. Empty sessions,
    // without a subject, belong to no one.
    const int32_t propio = tipo == TipoRecurso::Prof ? s.prof : tipo == TipoRecurso::Grup ? s.grupo : s.aula;
    return s.asignatura != IdVacio && (propio == e || (mostrada && RecursoEfectivo(s, tipo) == e));
}

}  // namespace

// The counts of the entity shown; the single views make its last session
// the shown one, unless the shown one is already the entity's.
void TMarcoSoluc::EscribirTextoHoras() {
    // The text is cleared first, so the report tabs, an entity that is not valid, or a tab whose
    // type is not yet that of recursos_ end up with no text instead of the previous entity's.
    textoHoras_.clear();
    if (PestanaActiva() > TabAulas || TipoDeVista(PestanaActiva() + 1) != recursos_) return;
    const int e = recursoActual_;
    if (!EntidadValida(recursos_, e)) return;
    HorasRecurso horas;
    ContarHorasRecurso(recursos_, e, horas);
    const int reasignadas = ContarReasignadas(recursos_, e);
    TModelo& m = M();
    // The panel's buttons act on its session: one of the entity that the
    // user chose stays shown, so that a refresh (a tab shown again, a move,
    // an undo) never puts another session under "&Quitar" than the one the
    // grid still frames.
    if (VistaUnica(tipoVista_) && !SesionDeEntidad(m.Edicion.SesionMostrada, recursos_, e, true))
        for (int i = std::min(m.UltimaSesion, MaxSesiones - 1); i >= 0; --i)
            if (SesionDeEntidad(i, recursos_, e, false)) {
                m.Edicion.SesionMostrada = i;
                break;
            }
    const TRecurso& r = Recurso(recursos_, e);
    textoHoras_ = TextoHorasRecurso(tipoVista_, recursos_ == TipoRecurso::Prof ? r.NOMBRE.str() : r.ABREV.str(), horas, reasignadas);
}

// The sessions of entity `e` at half-slots media .. media + paso - 1 of
// `dia`, each once, in the layers of the bands shown.
std::vector<int32_t> TMarcoSoluc::SesionesEn(TipoRecurso tipo, int e, int dia, int media, int paso) const {
    // An entity that is not valid or has no cells gives an empty list. The result runs by
    // half-slot and then by layer, and TextoCelda writes its lines in that order.
    std::vector<int32_t> sesiones;
    if (!EntidadValida(tipo, e)) return sesiones;
    const TModelo& m = M();
    const TRejilla& rejilla = Recurso(tipo, e).rejilla;
    if (!rejilla.celdas) return sesiones;
    // Groups have no band boxes, so both bands count as shown; reading their null pointers here
    // would crash.
    const auto& bandas = tipo == TipoRecurso::Grup ? std::array<bool, NumBandas>{true, true}
                                                   : std::array<bool, NumBandas>{nav(tipo).bandas[0]->isChecked(),
                                                                                 nav(tipo).bandas[1]->isChecked()};
    const int capas = std::min<int>(rejilla.capas, tipo == TipoRecurso::Aula ? NumCapasAula : NumBandas);
    // The second limit stops at the end of the day, so a step that does not fit whole cannot run
    // into the next day's cells.
    for (int j = media; j < media + paso && j < 2 * m.nHoras; ++j)
        for (int y = 0; y < capas; ++y) {
            // The days follow one another in a layer: with 8 periods a day, half-slot 3 of day 1
            // is cell 1 * 16 + 3 = 19.
            const int32_t s = rejilla.celda(y, dia * 2 * m.nHoras + j);
            if (s < 0 || s > m.UltimaSesion || s >= MaxSesiones) continue;
            // For teachers and groups the layer number is the band. A room's layers are not bands,
            // so the band is read from the session itself.
            const int banda = tipo == TipoRecurso::Aula ? m.Sesiones[static_cast<std::size_t>(s)].banda : y;
            if (banda < 0 || banda >= NumBandas || !bandas[static_cast<std::size_t>(banda)]) continue;
            // A session lasting several half-slots, or present in several layers, is found more
            // than once and kept at its first place.
            if (std::find(sesiones.begin(), sesiones.end(), s) == sesiones.end()) sesiones.push_back(s);
        }
    return sesiones;
}

// Translates a grid cell, headers counted, into entity, day and half-slot. In an all-entity view
// the column gives both day and half-slot, and the row gives the entity. A row past the list, or a
// single view of another type than the frame's entity, uses -1, for which SesionesEn returns
// nothing.
std::vector<int32_t> TMarcoSoluc::SesionesCelda(int vista, int col, int fila) const {
    const DisposicionRejilla& d = rejilla(vista)->disposicion();
    const TipoRecurso tipo = TipoDeVista(vista);
    int dia = col - 1, media = 0, entidad = recursoActual_;
    if (VistaUnica(vista)) {
        media = d.MediaDeFila(fila);
        if (recursos_ != tipo) entidad = -1;
    } else {
        media = d.MediaDeColumna(col, dia);
        entidad = fila - 1 < static_cast<int>(listaEntidades_.size()) ? listaEntidades_[static_cast<std::size_t>(fila - 1)] : -1;
    }
    return SesionesEn(tipo, entidad, dia, media, d.paso);
}

// Puts one session per line; the all-entity views, with their narrow cells, get the subject alone.
QString TMarcoSoluc::TextoCelda(int vista, int col, int fila) const {
    QStringList lineas;
    for (int32_t s : SesionesCelda(vista, col, fila))
        lineas << TextoSesion(M().Sesiones[static_cast<std::size_t>(s)], TipoDeVista(vista), !VistaUnica(vista));
    return lineas.join(QLatin1Char('\n'));
}

// The grid of the view shown is drawn from the frame's view state; the
// grids of the other views wait until they are shown.
void TMarcoSoluc::PintarCelda(int vista, QPainter& p, const QRect& r, int col, int fila) const {
    if (vista != tipoVista_) return;
    const TipoRecurso tipo = TipoDeVista(vista);
    const RejillaSoluc* grid = rejilla(vista);
    EstadoRejilla e;
    e.vista.tipoVista = vista;
    e.vista.recursos = tipo;
    // With the frame on an entity of another type, -1 says that there is none, so that its index
    // is not taken for one of this type.
    e.vista.recursoActual = recursos_ == tipo ? recursoActual_ : -1;
    e.vista.listaEntidades = &listaEntidades_;
    e.vista.modelo = &ModeloCelda(vista, ModeloElegido[static_cast<std::size_t>(vista - 1)]);
    e.disposicion = &grid->disposicion();
    if (tipo != TipoRecurso::Grup) e.cajas = {nav(tipo).bandas[0]->isChecked(), nav(tipo).bandas[1]->isChecked()};
    e.primeraFila = grid->PrimeraFila();
    e.primeraColumna = grid->PrimeraColumna();
    if (VistaUnica(vista)) {
        // Periods run downwards in the single views and across in the all-entity ones, so the
        // visible length is the height in one case and the width in the other.
        e.largoVisible = grid->AltoVisible();
        DibujarCeldaHorario(p, e, col, fila, r);
    } else {
        e.largoVisible = grid->AnchoVisible();
        DibujarCeldaHorarios(p, e, col, fila, r);
    }
}

void TMarcoSoluc::Buscar(TipoRecurso tipo) {
    Tabla* t = tablaNavegacion(tipo);
    if (!t) return;
    const int k = Tipo(tipo);
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("wwSearchDialog") + QString::fromLatin1(kSufijos[k]));
    dialogo.setWindowTitle(QString::fromLatin1(kPistas[k][8]));
    // Pairs each table field with its translated label. The combo box is filled in the same order,
    // so its current index picks the field to search.
    std::vector<std::pair<const char*, std::string>> campos = {{"ABREV", Traducir("SAbrev", "Abrev")}};
    if (tipo == TipoRecurso::Grup)
        for (auto [campo, clave, defecto] : {std::tuple{"NIVEL", "SNivel", "Nivel"}, {"CURSO", "SCurso", "Curso"},
                                             {"GRUPO", "SGrupo", "Grupo"}, {"TURNO", "STurno", "Turno"}})
            campos.emplace_back(campo, Traducir(clave, defecto));
    else
        campos.emplace_back("NOMBRE", Traducir("SNombre", "Nombre"));
    auto* campo = new QComboBox(&dialogo);
    campo->setObjectName(QStringLiteral("CampoBusqueda"));
    for (const auto& c : campos) campo->addItem(QDesdeAnsi(c.second));
    auto* texto = new QLineEdit(&dialogo);
    texto->setObjectName(QStringLiteral("TextoBusqueda"));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    auto* capa = new QFormLayout(&dialogo);
    capa->addRow(campo);
    capa->addRow(texto);
    capa->addRow(botones);
    if (dialogo.exec() != QDialog::Accepted) return;
    // The table is put in abbreviation order whichever field is searched. The row found reaches
    // the rest of the frame through the table's notice and FilaCambiada, so nothing else is done
    // here.
    t->FijarCamposIndice("ABREV");
    t->Localizar({campos[static_cast<std::size_t>(campo->currentIndex())].first}, {TextoAnsi(AnsiDesdeQ(texto->text()))},
                 OpcionesLocalizar{true, true});
}

// Returns true when a regeneration was run, even one that failed. It needs the automatic option
// on, a timetable loaded and sessions out of date.
bool TMarcoSoluc::RegenerarSiHaceFalta() {
    if (!ReorganizacionAutomatica || Horario().SesionesAlDia || !Horario().HorarioCargado) return false;
    (void)Regenerar();  // a failure is reported there and leaves the table as it was
    return true;
}

// Regenerates before telling the others and before rebuilding the view, so that both work on the
// current sessions.
void TMarcoSoluc::FormActivate() {
    RegenerarSiHaceFalta();
    emit activado(ranura_);
    PageControlChange();
}

// Runs when the focus enters the frame from elsewhere. Data errors stop it before anything is
// regenerated or redrawn, and just the signal goes out.
void TMarcoSoluc::PageControlEnter() {
    if (ErroresEncontrados > 0) {
        emit erroresDeDatos();
        return;
    }
    for (TipoRecurso tipo : kTipos) {
        Tabla* t = tablaNavegacion(tipo);
        const Tabla* datos = DataMod ? &TablaDeDatos(*DataMod, tipo) : nullptr;
        // Brings the navigation tables to the sort order of the data module's, so the navigator
        // steps through entities as they are listed there. Equal orders are left alone.
        if (t && datos && t->CamposIndice() != datos->CamposIndice()) t->FijarCamposIndice(datos->CamposIndice());
    }
    // This call comes before FormActivate, which would also regenerate but without emitting
    // `regenerado`.
    if (RegenerarSiHaceFalta()) emit regenerado();
    FormActivate();
    // PageControlChange, called through FormActivate, gave the focus to the page control; it goes
    // on to the grid here so that the keys act on its cells.
    if (PestanaActiva() <= TabAulas && drawGridActual_->isEnabled()) drawGridActual_->setFocus();
    if (informes_) informes_->Entrar();
}

// The state is stored before the signal, so that a receiver reading the model finds the same
// session and text it is told about.
void TMarcoSoluc::MostrarInfoSesion(int sesion, int texto) {
    M().Edicion.TextoMostrado = texto;
    M().Edicion.SesionMostrada = sesion;
    emit sesionMostrada(sesion, texto);
}

// The window coming back to the front, a dialog or another window closing,
// or the menu bar left after a command chosen with the keyboard, hands the
// focus back to the widget that had it: no entry into the frame (a click
// that brought the window to the front has already chosen its cell by then).
bool TMarcoSoluc::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) {
        volviendo_ = true;
        // The flag lasts until control returns to the event loop: long enough for the focus change
        // that comes with the activation, but not for a later entry by the user.
        QTimer::singleShot(0, this, [this] { volviendo_ = false; });
    }
    return QWidget::event(e);
}

// The menu bar hands the focus back to the widget that had it before: an
// entry into the frame only when that widget was outside it.
void TMarcoSoluc::FocoCambiado(QWidget* antes, QWidget* ahora) {
    // This is noted before the tests below, which return at once when the focus goes to a menu bar
    // outside the frame.
    if (qobject_cast<QMenuBar*>(ahora)) dentroAntesDelMenu_ = antes && isAncestorOf(antes);
    if (entrando_ || !ahora || !isAncestorOf(ahora) || (antes && isAncestorOf(antes))) return;
    const bool desdeMenu = qobject_cast<QMenuBar*>(antes) != nullptr;
    // With a previous widget, a change between windows or a return from the menu bar to the frame
    // it was opened from is no entry. Without one, the focus comes from outside the program or
    // from nowhere, and volviendo_ decides.
    if (antes ? antes->window() != ahora->window() || (desdeMenu && dentroAntesDelMenu_) : volviendo_) return;
    // PageControlEnter moves the focus itself, and those moves would come back here as new entries
    // without this flag.
    entrando_ = true;
    PageControlEnter();
    entrando_ = false;
}

void TMarcoSoluc::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // Applies when the frame is a window of its own. The event is sent on losing activation too,
    // hence the isActiveWindow test. It calls FormActivate alone, without the error check and sort
    // order of PageControlEnter.
    if (e->type() == QEvent::ActivationChange && isWindow() && isActiveWindow() && !entrando_) {
        entrando_ = true;
        FormActivate();
        entrando_ = false;
    }
}

void TMarcoSoluc::closeEvent(QCloseEvent* e) {
    // The slot number tells the receiver which frame is closing, and it goes out before the base
    // class handles the event, while the frame still exists.
    emit cerrado(ranura_);
    QWidget::closeEvent(e);
}

}  // namespace medranto

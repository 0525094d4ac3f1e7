/*
 * Runs the dialog that creates a group from a template and shows the groups already made. Choosing
 * a template fills the level/course combo; from there, or from the text boxes, the handlers set
 * `grupoDestino_` and `nivelCursoDestino_`, and CargarListas has `alta_` load the electives on the
 * left and the group's subjects on the right. The arrow buttons move subjects between both lists
 * through `alta_`, and BCrearGrupoClick hands it the boxes' values to write the group. Setting a
 * box or combo from code fires the same handlers as typing, so the order of assignments matters.
 * `filaGrupos_` remembers the group row last taken up, so that repeated row signals do not reload
 * it.
 */
#include "editors/anadir_grupo.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/almacen/alta_grupo.h"
#include "app/modulo.h"
#include "app/plantillas.h"
#include "editors/anadir_recursos.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/db/en_base_datos.h"
#include "platform/db/tabla.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

QLabel* Etiqueta(const char* nombre, const QString& texto, QWidget* padre) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// `ancho` counts average characters, and 16 pixels are added for the frame and margins: with an
// average width of 7 pixels, a box of 3 is at most 3 * 7 + 16 = 37 pixels wide. This limits only
// the size on screen; the number of characters is limited by setMaxLength in ConstruirCabecera.
QLineEdit* Caja(const char* nombre, int ancho, QWidget* padre) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaximumWidth(e->fontMetrics().averageCharWidth() * ancho + 16);
    return e;
}

// setColor without a colour group changes the active, inactive and disabled groups alike, so the
// text stays black when the window loses the focus.
void TextoNegro(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

}  // namespace

// The order counts: `alta_` and the open `grupos_` must exist before Construir, which binds grids
// and navigators to them, and the combos can be filled only after it, because their handlers write
// to widgets of every panel.
TFormAnadirGrupo::TFormAnadirGrupo(QWidget* padre, TDataMod& dm) : QDialog(padre), dm_(dm) {
    alta_ = std::make_unique<AltaGrupo>(dm_);
    grupos_ = std::make_unique<Tabla>(dm_.FDConnection, "Grup", "N");
    // Runs before a row of `grupos_` is deleted. BorrarGrupo has to succeed first; when it fails,
    // Abortar is called instead of letting the deletion go on alone.
    grupos_->AntesDeBorrar = [this](Tabla& t) {
        ConfirmarBorrado(t);
        if (!EnBaseDatos([&] { alta_->BorrarGrupo(t); })) Abortar();
    };
    grupos_->Abrir();
    Construir();
    TraducirTitulos();
    // A new timetable's lone group "10" gives way to the groups made here.
    grupos_->Primero();
    // Both conditions are needed: a "10" among other groups stays, and so does a lone group of
    // another name. The row is deleted through `dm_.TablaGrup`, which does not carry the hook set
    // above on `grupos_`, and `grupos_` is then refreshed because it is a separate cursor.
    if (grupos_->NumeroRegistros() == 1 && grupos_->Campo("ABREV").ComoTexto() == "10") {
        if (!dm_.TablaGrup.Activa()) dm_.TablaGrup.Abrir();
        if (dm_.TablaGrup.Localizar({"ABREV"}, {TextoAnsi("10")})) (void)dm_.TablaGrup.Borrar();
        grupos_->Refrescar();
    }
    const std::vector<std::string> lista = ListarPlantillas();
    for (const std::string& nombre : lista) cbPlantillas_->addItem(QString::fromStdString(nombre));
    const QString elegida = QString::fromStdString(PlantillaPreseleccionada(lista));
    // findText gives -1 when the preselected name is not in the list, which leaves the combo
    // without a choice.
    cbPlantillas_->setCurrentIndex(cbPlantillas_->findText(elegida));
    // Called by hand because setCurrentIndex sends no signal when the index is already the wanted
    // one, as happens when the preselected template is the first: adding the first item to an
    // empty combo selects it.
    cbPlantillasChange();
    // The handlers above have already loaded lists for the proposed group; they are emptied so
    // that the dialog opens with none, and the table is redrawn to match.
    alta_->VaciarListas();
    MostrarOptativas();
    // Marks the current row as already taken up, so a row signal for it does not fill the boxes.
    filaGrupos_ = grupos_->Marcador();
}

// Without this, QWidget's own destructor would delete the children only after the members
// `grupos_` and `alta_` were gone. Only direct children are listed, since each deletes its own
// descendants; a list that included those would delete them twice.
TFormAnadirGrupo::~TFormAnadirGrupo() {
    grupos_->AntesDeBorrar = nullptr;
    // The grids and navigators go before the cursor they watch.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TFormAnadirGrupo::Construir() {
    setObjectName(QStringLiteral("FormAnadirGrupo"));
    setWindowTitle(QString::fromUtf8("A\u00F1adir grupo"));
    auto* capa = new QVBoxLayout(this);
    auto* explica = Etiqueta(
        "LExplica",
        QString::fromUtf8("1-Seleccione plantilla y Nivel/Curso      2-Escriba turno(opcional) grupo y abrev. Se "
                          "mostrar\u00E1n las asig optativas a la izquierda y las comunes a la derecha. Ahora puede "
                          "a\u00F1adir las asig. optativas. 3-Pulse crear grupo"),
        this);
    explica->setWordWrap(true);
    capa->addWidget(explica);
    capa->addWidget(ConstruirCabecera());
    auto* centro = new QHBoxLayout;
    centro->addWidget(ConstruirListas(), 3);
    centro->addWidget(ConstruirGrupos(), 2);
    capa->addLayout(centro, 1);
    auto* botones = new QHBoxLayout;
    auto* crear = new QPushButton(QStringLiteral("3 - Crear grupo"), this);
    crear->setObjectName(QStringLiteral("BCrearGrupo"));
    auto* salir = new QPushButton(QStringLiteral("&Salir"), this);
    salir->setObjectName(QStringLiteral("BSalir"));
    botones->addWidget(crear);
    botones->addStretch(1);
    botones->addWidget(salir);
    capa->addLayout(botones);
    connect(crear, &QPushButton::clicked, this, [this] { BCrearGrupoClick(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    resize(1100, 620);
}

// The connections are made here, before the other panels exist, so nothing may change these
// widgets until Construir has ended. EdTurno has no connection: its text is read when the
// abbreviation is proposed and when the group is created.
QWidget* TFormAnadirGrupo::ConstruirCabecera() {
    auto* cabecera = new QWidget(this);
    auto* rejilla = new QGridLayout(cabecera);
    rejilla->setContentsMargins(0, 0, 0, 0);
    cbPlantillas_ = new QComboBox(cabecera);
    cbPlantillas_->setObjectName(QStringLiteral("cbPlantillas"));
    cbPlantillas_->setEditable(true);
    cbPlantillas_->setInsertPolicy(QComboBox::NoInsert);
    cbPlantillas_->setMinimumWidth(200);
    nivCur_ = new QComboBox(cabecera);
    nivCur_->setObjectName(QStringLiteral("wwDBLookupComboNivCur"));
    nivCur_->setMinimumWidth(nivCur_->fontMetrics().averageCharWidth() * 16 + 24);
    lnivelcur_ = Etiqueta("lnivelcur", QStringLiteral("----"), cabecera);
    QFont negrita = lnivelcur_->font();
    negrita.setBold(true);
    lnivelcur_->setFont(negrita);
    // No longer than the columns and the model keep them.
    edTurno_ = Caja("EdTurno", 3, cabecera);
    edTurno_->setMaxLength(1);
    edGrupo_ = Caja("EdGrupo", 3, cabecera);
    edGrupo_->setMaxLength(1);
    edAbrev_ = Caja("EdAbrev", 12, cabecera);
    edAbrev_->setMaxLength(10);
    rejilla->addWidget(Etiqueta("LPlantillaActual", QStringLiteral("Plantilla actual:"), cabecera), 0, 0);
    rejilla->addWidget(cbPlantillas_, 0, 1);
    rejilla->addWidget(Etiqueta("LNivelCurso", QStringLiteral("Nivel/Curso:"), cabecera), 0, 2);
    rejilla->addWidget(nivCur_, 0, 3);
    rejilla->addWidget(lnivelcur_, 0, 4);
    rejilla->addWidget(Etiqueta("LTurno", QStringLiteral("Turno:"), cabecera), 1, 0);
    rejilla->addWidget(edTurno_, 1, 1);
    rejilla->addWidget(Etiqueta("LGrupo", QStringLiteral("Grupo:"), cabecera), 1, 2);
    rejilla->addWidget(edGrupo_, 1, 3);
    rejilla->addWidget(Etiqueta("LAbrev", QStringLiteral("Abreviatura:"), cabecera), 1, 4);
    rejilla->addWidget(edAbrev_, 1, 5);
    rejilla->setColumnStretch(6, 1);
    // The combo is editable, so this runs at each keystroke, with half-typed names too.
    connect(cbPlantillas_, &QComboBox::currentTextChanged, this, [this] { cbPlantillasChange(); });
    connect(nivCur_, &QComboBox::currentIndexChanged, this, [this] { wwDBLookupComboNivCurChange(); });
    connect(edGrupo_, &QLineEdit::textChanged, this, [this] { EdGrupoChange(); });
    connect(edAbrev_, &QLineEdit::textChanged, this, [this] { EdAbrevChange(); });
    return cabecera;
}

QWidget* TFormAnadirGrupo::ConstruirListas() {
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(Etiqueta("LOptativas", QStringLiteral("Optativas"), panel));
    // The table has a fixed number of rows, MaxOptativas; MostrarOptativas rewrites them all
    // instead of adding or removing rows.
    sgOptativas_ = new QTableWidget(MaxOptativas, 2, panel);
    sgOptativas_->setObjectName(QStringLiteral("SGOptativas"));
    sgOptativas_->horizontalHeader()->hide();
    sgOptativas_->verticalHeader()->hide();
    sgOptativas_->verticalHeader()->setMinimumSectionSize(16);
    sgOptativas_->verticalHeader()->setDefaultSectionSize(16);
    sgOptativas_->setColumnWidth(0, 40);
    sgOptativas_->setColumnWidth(1, 180);
    sgOptativas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgOptativas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgOptativas_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgOptativas_->setMinimumWidth(240);
    TextoNegro(sgOptativas_);
    izquierda->addWidget(sgOptativas_, 1);
    capa->addLayout(izquierda);
    auto* flechas = new QVBoxLayout;
    flechas->addStretch(1);
    const std::pair<const char*, const char*> botones[] = {{"SBDer", ">"}, {"SBDerTodo", ">>"}, {"SBIzq", "<"}, {"SIzqTodo", "<<"}};
    for (const auto& [nombre, texto] : botones) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QString::fromLatin1(texto));
        b->setMinimumWidth(36);
        flechas->addWidget(b);
        // Copied to a std::string so that the comparisons in the handler are by text; with the
        // plain pointer they would compare addresses. The names here and in the handler must stay
        // equal, or a button does nothing.
        const std::string n = nombre;
        connect(b, &QToolButton::clicked, this, [this, n] {
            if (n == "SBDer") SBDerClick();
            if (n == "SBDerTodo") SBDerTodoClick();
            if (n == "SBIzq") SBIzqClick();
            if (n == "SIzqTodo") SIzqTodoClick();
        });
    }
    flechas->addStretch(1);
    capa->addLayout(flechas);
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(Etiqueta("LAsigGrupo", QStringLiteral("Asignaturas del grupo"), panel));
    auto* nav = new NavegadorDatos(alta_->Lista(),
                                   {BotonNavegador::Primero, BotonNavegador::Anterior, BotonNavegador::Siguiente,
                                    BotonNavegador::Ultimo, BotonNavegador::Insertar, BotonNavegador::Borrar},
                                   panel);
    nav->setObjectName(QStringLiteral("wwDBNavigator1"));
    derecha->addWidget(nav, 0, Qt::AlignLeft);
    gridAsig_ = new RejillaDatos(alta_->Lista(),
                                 {{"ASIG", QStringLiteral("Asig."), 10},
                                  {"PROF", QStringLiteral("Prof."), 10},
                                  {"NHORAS", QString::fromUtf8("N\u00BA~Hor"), 7},
                                  {"SESI", QStringLiteral("Sesiones"), 20}},
                                 panel);
    gridAsig_->setObjectName(QStringLiteral("DBGridAsigGrup"));
    gridAsig_->FijarSeleccionActiva(false);
    // Applies to every column, as the field name is ignored: a typed 3" becomes 3½.
    gridAsig_->FijarFiltroTecla([](const std::string&, QString& texto) {
        texto.replace(QLatin1Char('"'), QChar(0xBD));  // hours and patterns as in the subject lines
        return true;
    });
    TextoNegro(gridAsig_);
    derecha->addWidget(gridAsig_, 1);
    capa->addLayout(derecha, 1);
    return panel;
}

QWidget* TFormAnadirGrupo::ConstruirGrupos() {
    auto* panel = new QWidget(this);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Etiqueta("LGruposCreados", QStringLiteral("Grupos creados"), panel));
    // Unlike the navigator of the subjects, this one has no Insertar button: in this dialog a new
    // group comes from BCrearGrupoClick.
    navGrupos_ = new NavegadorDatos(*grupos_,
                                    {BotonNavegador::Primero, BotonNavegador::Anterior, BotonNavegador::Siguiente,
                                     BotonNavegador::Ultimo, BotonNavegador::Borrar},
                                    panel);
    navGrupos_->setObjectName(QStringLiteral("wwDBNavigator2"));
    capa->addWidget(navGrupos_, 0, Qt::AlignLeft);
    gridGrupos_ = new RejillaDatos(*grupos_,
                                   {{"ABREV", QStringLiteral("Abrev"), 10, true},
                                    {"TURNO", QStringLiteral("T"), 1, true},
                                    {"NIVEL", QStringLiteral("Nivel"), 5, true},
                                    {"CURSO", QStringLiteral("Curso"), 3, true},
                                    {"GRUPO", QStringLiteral("Grupo"), 1, true}},
                                   panel);
    gridGrupos_->setObjectName(QStringLiteral("wwDBGridGrupos"));
    gridGrupos_->FijarSeleccionActiva(false);
    TextoNegro(gridGrupos_);
    capa->addWidget(gridGrupos_, 1);
    connect(gridGrupos_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { wwDBGridGruposRowChanged(); });
    // A click chooses the group under it even when it is the current row already.
    gridGrupos_->AlPulsarRaton = [this](Qt::MouseButton boton, Qt::KeyboardModifiers, QPoint) {
        if (boton != Qt::LeftButton) return;
        filaGrupos_ = 0;
        wwDBGridGruposRowChanged();
    };
    return panel;
}

// Replaces the titles given when the grids were built, so it must run after Construir. The default
// texts are 8-bit, hence "\xBA" here where the grid's own title uses UTF-8; TURNO keeps its title
// "T".
void TFormAnadirGrupo::TraducirTitulos() {
    const std::pair<const char*, ClaveTexto> lista[] = {{"ASIG", {"SAsig", "Asig."}},
                                                        {"PROF", {"SProf", "Prof."}},
                                                        {"NHORAS", {"SNHor", "N\xBA~Hor"}},
                                                        {"SESI", {"SSesiones", "Sesiones"}}};
    for (const auto& [campo, clave] : lista) gridAsig_->FijarTitulo(campo, QDesdeAnsi(Traducir(clave.clave, clave.defecto)));
    const std::pair<const char*, ClaveTexto> grupos[] = {{"ABREV", {"SAbrev", "Abrev"}},
                                                         {"NIVEL", {"SNivel", "Nivel"}},
                                                         {"CURSO", {"SCurso", "Curso"}},
                                                         {"GRUPO", {"SGrupo", "Grupo"}}};
    for (const auto& [campo, clave] : grupos) gridGrupos_->FijarTitulo(campo, QDesdeAnsi(Traducir(clave.clave, clave.defecto)));
}

// Each item of the combo carries the pair {level, course} as its data. With nothing selected the
// data is an empty list and value() gives an empty string, so Nivel, Curso and NivelCursoElegido
// return empty texts instead of failing.
std::string TFormAnadirGrupo::Nivel() const { return AnsiDesdeQ(nivCur_->currentData().toStringList().value(0)); }
std::string TFormAnadirGrupo::Curso() const { return AnsiDesdeQ(nivCur_->currentData().toStringList().value(1)); }
std::string TFormAnadirGrupo::NivelCursoElegido() const { return Nivel() + Curso(); }

// Reads `grupoDestino_` and `nivelCursoDestino_`, which the caller must have set. When loading
// fails the lists are emptied, so that subjects of the previous group do not remain under the new
// one.
void TFormAnadirGrupo::CargarListas() {
    if (!EnBaseDatos([&] { alta_->CargarListas(grupoDestino_, nivelCursoDestino_); })) alta_->VaciarListas();
    MostrarOptativas();
}

// Optativas() is indexed without a check, so it must hold at least MaxOptativas entries. setItem
// deletes the item it replaces, so nothing piles up.
void TFormAnadirGrupo::MostrarOptativas() {
    const auto& lista = alta_->Optativas();
    for (int f = 0; f < MaxOptativas; ++f) {
        const Optativa& o = lista[static_cast<std::size_t>(f)];
        sgOptativas_->setItem(f, 0, new QTableWidgetItem(QDesdeAnsi(o.abrev)));
        sgOptativas_->setItem(f, 1, new QTableWidgetItem(QDesdeAnsi(o.nombre)));
    }
    // Gives SBDerClick a row to work on from the start; a row the user has chosen is kept.
    if (sgOptativas_->currentRow() < 0) sgOptativas_->setCurrentCell(0, 0);
}

void TFormAnadirGrupo::cbPlantillasChange() {
    (void)alta_->ElegirPlantilla(cbPlantillas_->currentText().toStdString());
    {
        // Clearing and refilling would fire wwDBLookupComboNivCurChange with a half-built list.
        // The block ends with the inner braces, and the handler is then called once below, also
        // when the index has not changed.
        const QSignalBlocker bloqueo(nivCur_);
        nivCur_->clear();
        for (const NivelCurso& n : alta_->Niveles())
            nivCur_->addItem(QDesdeAnsi(n.nivcur), QStringList{QDesdeAnsi(n.nivel), QDesdeAnsi(n.curso)});
        nivCur_->setCurrentIndex(nivCur_->count() > 0 ? 0 : -1);
    }
    MostrarOptativas();
    wwDBLookupComboNivCurChange();
}

void TFormAnadirGrupo::wwDBLookupComboNivCurChange() {
    lnivelcur_->setText(QDesdeAnsi(Nivel() + " " + Curso()));
    EdGrupoChange();
}

// Writes a proposed abbreviation over whatever was typed in the box; a change of template or
// level/course arrives here too.
void TFormAnadirGrupo::EdGrupoChange() {
    edAbrev_->setText(QDesdeAnsi(PropuestaAbrev(AnsiDesdeQ(edTurno_->text()), Nivel(), Curso())));
    // Read back from the box because setText cuts the proposal to 10 characters. The reload below
    // is needed even though setText can fire EdAbrevChange: with an unchanged proposal there is no
    // signal, yet the level or course may be new.
    grupoDestino_ = AnsiDesdeQ(edAbrev_->text());
    nivelCursoDestino_ = NivelCursoElegido();
    CargarListas();
}

void TFormAnadirGrupo::EdAbrevChange() {
    grupoDestino_ = AnsiDesdeQ(edAbrev_->text());
    nivelCursoDestino_ = NivelCursoElegido();
    CargarListas();
}

// Does nothing when the table is closed or empty, or when the row is the one in `filaGrupos_`.
void TFormAnadirGrupo::wwDBGridGruposRowChanged() {
    if (!grupos_->Activa() || grupos_->Vacia() || grupos_->Marcador() == filaGrupos_) return;
    filaGrupos_ = grupos_->Marcador();
    grupoDestino_ = grupos_->Campo("ABREV").ComoTexto();
    nivelCursoDestino_ = grupos_->Campo("NIVEL").ComoTexto() + grupos_->Campo("CURSO").ComoTexto();
    CargarListas();
    // The three texts are taken before any box is written, since writing them runs handlers that
    // reload the lists. The abbreviation goes last: a change in `edGrupo_` puts a proposal in
    // `edAbrev_`, and the group's own abbreviation has to replace it.
    const QString turno = QDesdeAnsi(grupos_->Campo("TURNO").ComoTexto());
    const QString grupo = QDesdeAnsi(grupos_->Campo("GRUPO").ComoTexto());
    const QString abrev = QDesdeAnsi(grupos_->Campo("ABREV").ComoTexto());
    edTurno_->setText(turno);
    edGrupo_->setText(grupo);
    edAbrev_->setText(abrev);
}

// Only the electives are redrawn by hand in the four arrow handlers, because the table on the left
// is a plain copy, while the grid on the right is bound to the list of `alta_`.
void TFormAnadirGrupo::SBDerClick() {
    const int fila = sgOptativas_->currentRow();
    if (!EnBaseDatos([&] { return alta_->PasarAlGrupo(fila); })) return;
    MostrarOptativas();
}

void TFormAnadirGrupo::SBDerTodoClick() {
    if (EnBaseDatos([&] { alta_->PasarTodoAlGrupo(); })) MostrarOptativas();
}

void TFormAnadirGrupo::SBIzqClick() {
    if (EnBaseDatos([&] { return alta_->DevolverAOptativas(); })) MostrarOptativas();
}

void TFormAnadirGrupo::SIzqTodoClick() {
    if (EnBaseDatos([&] { alta_->DevolverTodo(); })) MostrarOptativas();
}

void TFormAnadirGrupo::BCrearGrupoClick() {
    // The values go in by position: abbreviation, shift, group, level, course. All are strings, so
    // two swapped ones would still compile. They are copied before the table moves, because a row
    // change can rewrite the boxes.
    const DatosGrupo g{AnsiDesdeQ(edAbrev_->text()), AnsiDesdeQ(edTurno_->text()), AnsiDesdeQ(edGrupo_->text()), Nivel(),
                       Curso()};
    int sinEscribir = 0;
    const bool hecho = EnBaseDatos([&] { sinEscribir = alta_->CrearGrupo(g).sinEscribir; });
    // Done after a failure too, so the grid shows what the table really holds.
    grupos_->Refrescar();
    // Moves to the new group and records its marker, so that a later signal for this row does not
    // reload it.
    if (grupos_->Localizar({"ABREV"}, {TextoAnsi(g.abrev)})) filaGrupos_ = grupos_->Marcador();
    // The warning is only for a group that was created with some rows left out: with `sinEscribir`
    // at 3, the default text says that 3 were not written.
    if (!hecho || sinEscribir == 0) return;
    const std::string texto =
        FormatoTraducido("SFilasSinEscribir", "No caben m\xE1s filas: %d no se han escrito.", sinEscribir);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
}

}  // namespace medranto

/*
 * Runs a two-step dialog in which the user picks a data source, then builds a new timetable from
 * that source's exchange database. The row number ties it together: it is the index in `kFilas`,
 * the radio button's id, the wizard's `Tag()` and the argument of the helpers that choose paths
 * and import routines. A row with a program starts it and waits inside `AccionPaso2` while window
 * events go on being handled. The completion flag is set to 0 at step 1 and read again once the
 * wizard has closed. All the work on the working databases runs inside the callback given to
 * `ReemplazarHorario`, where returning false abandons the import.
 */
#include "exchange/ventanas/asistente_importar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "exchange/bd_intercambio.h"
#include "exchange/importar_datos.h"
#include "exchange/importar_grupos.h"
#include "generation/ventanas/paragen.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

constexpr const char* Seccion = "AsistenteImportarDatos";
constexpr const char* CarpetaGravelux = "gravelux";

// One row of the list: its text (UTF-8), the language-file key that
// translates it (none: a fixed name), and the program its step 2 starts
// (none: the wizard closes at once).
struct FilaAsistente {
    const char* texto;
    const char* clave;
    const char* programa;
};

// The position in this table is the row number, so it must agree with `FilaImportacion`: "IES
// 2000" stands at 6 (`FilaGravelux`) and "SecreFacil" at 20. A row inserted in the middle shifts
// those after it, and the enum and `NumFilasImportacion` have to move with it.
constexpr FilaAsistente kFilas[NumFilasImportacion] = {
    {"Archivos de intercambio Medranto", "RBInterMedranto", nullptr},
    {"Archivos de intercambio Medranto (2001 y anteriores)", "RBInterMedranto2001", nullptr},
    {"Organizador de grupos", "RBOrgGrupos", nullptr},
    {"Belto", nullptr, nullptr},
    {"Delphos", nullptr, "TransQuildaDelphos.exe"},
    {"Gescen", nullptr, "TransQuildaValencia.exe"},
    {"IES 2000", nullptr, "Gravelux.exe"},
    {"Saga", nullptr, "TransQuildaSaga.exe"},
    {"Sauce", nullptr, "TransQuildaSauce.exe"},
    {"Séneca", nullptr, "TransQuildaSeneca.exe"},
    {"Sice", nullptr, "TransQuildaSice.exe"},
    {"Rayuela", nullptr, "TransQuildaRayuela.exe"},
    {"DAE", nullptr, "TransQuildaDAE.exe"},
    {"GestIB Web", nullptr, "TransQuildaIB.exe"},
    {"Yedra", nullptr, "TransQuildaYedra.exe"},
    {"Itaca", nullptr, "TransQuildaItaca.exe"},
    {"Pincel-Ekade", nullptr, "TransQuildaPeKade.exe"},
    {"Racima", nullptr, "TransQuildaRacima.exe"},
    {"Xade", nullptr, "TransQuildaXadeCSV.exe"},
    {"Alborán", nullptr, "TransQuildaAlboran.exe"},
    {"SecreFacil", nullptr, nullptr},
    {"Gescola", nullptr, "TransQuildaGescola.exe"},
    {"Gestión Aula", nullptr, "TransQuildaGestAula.exe"},
    {"SIGAD", nullptr, "TransQuildaSIGAD.exe"},
    {"Planificación (SAFA A.)", nullptr, "TransQuildaPlanif.exe"},
    {"Raíces", nullptr, "TransQuildaRaices.exe"},
};

// A fixed name goes straight from UTF-8 to Qt, while a keyed one comes back from the translation
// as 8-bit text. The three keyed texts are plain ASCII, so they read the same in both encodings.
QString TextoFila(const FilaAsistente& f) {
    if (!f.clave) return QString::fromUtf8(f.texto);
    char texto[TamBufMensaje];
    TraducirEnSeccion(Seccion, f.clave, f.texto, texto, sizeof texto);
    return QDesdeAnsi(texto);
}

QFont Arial(int pixeles, bool negrita = false) {
    QFont letra(QStringLiteral("Arial"));
    letra.setPixelSize(pixeles);
    letra.setBold(negrita);
    return letra;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // A push button inside a dialog is auto-default unless told otherwise, and Enter would then
    // click one of them.
    b->setAutoDefault(false);
    return b;
}

// What the converters of other rows may have left of an earlier import.
void BorrarRestosConversion() {
    for (const char* nombre : {"MATIB.DBF", "MATIB.MDX", "MATIB.DB"}) {
        // The overload with an error code does not throw: a file that is not there is no error,
        // and one that cannot be removed is passed over.
        std::error_code ec;
        fs::remove(fs::path(EnCarpetaPrograma(CarpetaTemporalIntercambio)) / nombre, ec);
    }
}

}  // namespace

TFormAsistenteImportarDatos::TFormAsistenteImportarDatos(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormAsistenteImportarDatos"));
    setWindowTitle(QStringLiteral("Asistente para importar datos"));
    // Without a frame there is no title bar, which is why the panel carries its own title label
    // and its own Cerrar button.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    panel->setStyleSheet(QStringLiteral("#Panel1 { background-color: rgb(240, 240, 240); }"));
    texto_ = new QLabel(QString::fromUtf8("Antes de efectuar este proceso, es necesario que exporte desde su programa de gestión."),
                        panel);
    texto_->setObjectName(QStringLiteral("LTexto11"));
    texto_->setFont(Arial(16));
    texto_->setStyleSheet(QStringLiteral("color: black;"));
    auto* grupo = new QGroupBox(QString::fromUtf8("Seleccione su programa de gestión de centros"), panel);
    grupo->setObjectName(QStringLiteral("RadioGroup1"));
    grupo->setFont(Arial(16));
    radioGroup_ = grupo;
    filas_ = new QButtonGroup(this);
    auto* rejilla = new QGridLayout(grupo);
    const int mitad = (NumFilasImportacion + 1) / 2;
    for (int i = 0; i < NumFilasImportacion; ++i) {
        auto* rb = new QRadioButton(TextoFila(kFilas[i]), grupo);
        rb->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        // The id is the row number, so `checkedId()` can index `kFilas` directly.
        filas_->addButton(rb, i);
        rejilla->addWidget(rb, i % mitad, i / mitad);
    }
    // One button is checked from the start; with none checked, `checkedId()` would be -1.
    filas_->button(0)->setChecked(true);
    anterior_ = Boton(panel, "BAnterior", "&Anterior");
    siguiente_ = Boton(panel, "BSiguiente", "&Siguiente");
    auto* titulo = new QLabel(QStringLiteral("Asistente para importar datos"), panel);
    titulo->setObjectName(QStringLiteral("LTitulo"));
    titulo->setFont(Arial(13, true));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    auto* ayuda = Boton(panel, "BAyuda", "A&yuda");
    ayuda->setWhatsThis(QStringLiteral("10048"));
    auto* cerrar = Boton(panel, "BCerrar", "Cerrar");
    connect(siguiente_, &QPushButton::clicked, this, [this] { BSiguienteClick(); });
    connect(anterior_, &QPushButton::clicked, this, [this] { BAnteriorClick(); });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(anterior_);
    abajo->addWidget(siguiente_);
    abajo->addWidget(titulo, 1);
    abajo->addWidget(ayuda);
    abajo->addWidget(cerrar);
    auto* capaPanel = new QVBoxLayout(panel);
    capaPanel->addWidget(texto_);
    capaPanel->addWidget(grupo, 1);
    capaPanel->addLayout(abajo);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(panel);
    resize(966, 524);
    // Has to follow `resize`, because `rect()` gives half the dialog's own size: for 966 x 524 its
    // centre is (482, 261), which is taken from the centre of the parent.
    if (padre) move(padre->geometry().center() - rect().center());
    // Comes last because it uses the widgets created above.
    MostrarPaso();
}

// Both steps share one window: everything belonging to step 1 is hidden first and shown again only
// there. At step 2 the call may not return until the converter's wait has ended.
void TFormAsistenteImportarDatos::MostrarPaso() {
    radioGroup_->hide();
    texto_->hide();
    anterior_->setVisible(paso_ != 1);
    siguiente_->setVisible(paso_ != 2);
    if (paso_ == 1) {
        radioGroup_->show();
        texto_->show();
        // Clears what an earlier converter reported. Otherwise `ConConversionTerminada` could take
        // that old value for the end of the one about to run.
        EscribirTransformado(0);
        return;
    }
    AccionPaso2();
}

void TFormAsistenteImportarDatos::AccionPaso2() {
    const int fila = filas_->checkedId();
    // Set before anything is started, because `reject` looks at it while the wait is running to
    // tell row 6 from the others.
    tag_ = fila;
    if (fila != FilaIntercambio) BorrarRestosConversion();
    // The test keeps -1 (no button checked) from indexing the table; such a row ends the step like
    // one without a program.
    const char* programa = fila >= 0 ? kFilas[fila].programa : nullptr;
    if (!programa) return Concluir();
    const std::string carpeta = fila == FilaGravelux ? EnCarpetaPrograma(CarpetaGravelux) : std::string();
    // A failed start only brings a message. The wait below begins in either case, and the user can
    // leave it with Anterior or Cerrar.
    if (!LanzarTransformador(programa, carpeta)) AvisarProgramaAusente(programa);
    // Handles events for up to 20 ms at a time, which lets the clicks on Anterior and Cerrar
    // arrive during the wait. It also means that Anterior followed by Siguiente enters this method
    // again on top of the wait still running; `parar_` is shared by all of them.
    const auto procesar = [] { QApplication::processEvents(QEventLoop::AllEvents, 20); };
    FinEspera fin = EsperarTransformador(proceso_, procesar, parar_);
    // A converter that ended without reporting: the wait goes on until the
    // flag turns or the wizard is closed.
    if (fin == FinEspera::SinTerminar) fin = EsperarTransformador(proceso_, procesar, parar_);
    // Any other result leaves the wizard alone, for instance when `reject` has already closed it.
    if (fin == FinEspera::Terminado) Concluir();
}

// A wait that Anterior left running underneath (for the converter of the
// row chosen before) ends as the wizard closes: it would otherwise keep the
// wizard, hidden, from ever returning, and the import from going on.
void TFormAsistenteImportarDatos::Concluir() {
    parar_ = true;
    accept();
}

int TFormAsistenteImportarDatos::LanzarTransformador(const char* programa, const std::string& carpeta) {
    return proceso_.Iniciar(programa, {"exportar", TextoManejador(reinterpret_cast<const void*>(winId()))}, carpeta) ? 1
                                                                                                                     : 0;
}

void TFormAsistenteImportarDatos::BSiguienteClick() {
    if (paso_ >= 2) return;
    // Changed before `MostrarPaso`, since the clicks handled during the wait inside that call test
    // `paso_`.
    paso_ = 2;
    MostrarPaso();
}

void TFormAsistenteImportarDatos::BAnteriorClick() {
    if (paso_ <= 1) return;
    // The converter is told to end before `MostrarPaso` writes the flag 0 again. `parar_` is left
    // as it is, because the wizard stays open and may wait for another converter.
    proceso_.Terminar();
    paso_ = 1;
    MostrarPaso();
}

// The -1 makes the menu command give up the import. Row 6 keeps its number, and as
// `ConConversionTerminada` does not ask that row for the flag, the import goes on after Cerrar.
// `parar_` is set before the dialog closes, so that a wait still on the stack can end.
void TFormAsistenteImportarDatos::reject() {
    if (tag_ != FilaGravelux) tag_ = -1;
    proceso_.Terminar();
    parar_ = true;
    QDialog::reject();
}

namespace {

void Aviso(const std::string& texto) { MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError); }

int ParametrosGenerales(TMainForm& v) {
    return MostrarParaGen(&v, [&v](QWidget* dialogo) { v.TraducirFormulario(dialogo); });
}

// The exchange database of a row: the one handed to the database tool and
// the one the import reads.
std::string EntregadaA(int fila) {
    // Only row 1 uses two different files: the tool is given `ArchivoImportacionHerramienta` and
    // the import reads `BaseIntercambio::Antigua`. For the other rows this path and that of
    // `LeidaDe` are the same.
    return fila == FilaIntercambioAntiguo ? EnCarpetaPrograma(ArchivoImportacionHerramienta)
                                          : RutaIntercambio(BaseIntercambio::Gestion);
}
std::string LeidaDe(int fila) {
    return fila == FilaIntercambioAntiguo ? RutaIntercambio(BaseIntercambio::Antigua)
                                          : RutaIntercambio(BaseIntercambio::Gestion);
}

// The import routine of the row; false when its file is missing (said).
bool ImportarFila(TMainForm& v, int fila) {
    BaseDatos& trabajo = DataMod->FDConnection;
    const std::string ruta = LeidaDe(fila);
    int leido = 0;
    if (fila == FilaIntercambioAntiguo || fila == FilaOrganizador) {
        // Rows 1 and 2 ask for the general parameters before reading; the other rows ask
        // afterwards, and only when something was read.
        ParametrosGenerales(v);
        MostrarEstado(0, Traducir("SImportando", "Importando").c_str());
        CursorOcupadoEnAmbito ocupado;
        leido = fila == FilaOrganizador ? ImportarDatosGrupos(trabajo, ruta) : ImportarDatosGestionM10(trabajo, ruta);
    } else {
        MostrarEstado(0, Traducir("SImportando", "Importando").c_str());
        bool dosMarcos = false;
        {
            // The inner block ends the busy cursor before the notice and the parameters dialog
            // wait for the user.
            CursorOcupadoEnAmbito ocupado;
            leido = ImportarDatosGestion(trabajo, ruta, dosMarcos);
        }
        if (leido && dosMarcos)
            Aviso(Traducir("SDosMarcos", "Sus datos importados pertenecen a 2 marcos horarios distintos. Indique para "
                                         "cada Grupo el marco al que pertenece."));
        if (leido) ParametrosGenerales(v);
    }
    MostrarEstado(0, "");
    if (!leido)
        Aviso(FormatoTraducido("SImpSinArchivo", "No se encuentra el archivo de intercambio %s.",
                               AnsiDesdeUtf8(ruta).c_str()));
    // Only 1 counts as success. 0 has just brought the missing-file message; any other value is
    // refused without it.
    return leido == 1;
}

// A converter row imports only once its converter has reported that it finished.
bool ConConversionTerminada(int fila) {
    // Rows 0 to 3, 6 and 20 pass without looking at the flag. Row 4, for example, passes only if
    // its converter left 1 or more.
    const bool propia = fila <= FilaBelto || fila == FilaGravelux || fila == FilaSecreFacil;
    return propia || LeerTransformado() >= 1;
}

}  // namespace

void MImportardatosClick(TMainForm& v, const char*) {
    if (!v.PreguntarSalvar() || !DataMod) return;
    // The callback returns false at each point where the import cannot go on, and true only once
    // the new timetable is complete. The changes to the main window wait until after it, so an
    // abandoned import does not reach them.
    const bool importado = v.ReemplazarHorario([&v] {
        if (!RenovarBasesTrabajo(*DataMod)) return false;
        LeerCarpetaDatos();
        Horario().ArchivoActual = RutaNuevoHorario();
        PrepararNuevoHorario();
        int fila = -1;
        {
            // The block destroys the wizard before the import starts; only the chosen row outlives
            // it.
            TFormAsistenteImportarDatos asistente(&v);
            v.TraducirFormulario(&asistente);
            asistente.exec();
            fila = asistente.Tag();
        }
        // Covers the -1 of a closed wizard and keeps the helpers below to rows that exist.
        if (fila < 0 || fila >= NumFilasImportacion) return false;
        // Without the database tool the import reads what the exchange file holds.
        static_cast<void>(EjecutarSQLiteDBase(ModoSQLiteDBase::AntesDeImportar, EntregadaA(fila), &v));
        if (!ConConversionTerminada(fila)) return false;
        M().NoNuevosNomasgProfGrupAula = 1;
        if (!ImportarFila(v, fila)) return false;
        BorrarSolucion(1);
        MarcasNuevoHorario();
        return true;
    });
    if (!importado) return;
    v.MostrarMarcoDatos(1);
    Horario().DatosModificados = true;
    v.PonerTitulo();
    AnchoPanelInfo = 500;
    v.Layout(1);
    if (NuevaSolucion() == 1) v.CrearMarcoSoluc();
    // The data frame may be missing, so it is tested before it takes the focus.
    if (v.marcoDatos()) v.marcoDatos()->setFocus();
}

}  // namespace medranto

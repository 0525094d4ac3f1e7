/*
 * Runs an export wizard with two states held in paso_. Siguiente moves to step 2, where
 * MostrarPaso goes straight into EjecutarAccion, which looks the checked row up in the Filas table
 * and acts on it. For an outside program the code stays inside that click and pumps events until
 * the wait ends, so the Anterior and Cerrar handlers run nested in it and share proceso_ and
 * parada_ with it. A failed action leaves the dialog open at step 2, and Anterior leads back to
 * the list.
 */
#include "exchange/ventanas/asistente_exportar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <array>
#include <filesystem>

#include "app/carpeta_programa.h"
#include "exchange/bd_intercambio.h"
#include "exchange/exportar_csv.h"
#include "model/codificacion.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// What step 2 does for a row. EjecutarAccion has one case per value and no default, so a new value
// needs its own case there or the step does nothing.
enum class Accion { Mensaje, Convertidor, Hermano, CSV };

struct FilaExportar {
    const char* texto;  // 8-bit text
    Accion accion;
    const char* programa;
};

// The position in this table is the row number used all through the dialog: button id, index in
// EjecutarAccion and case label in TextoFila. Inserting or moving a row means adjusting NumFilas,
// FilaCSV and the cases 0, 1 and 27 as well. With fewer entries than NumFilas the remaining ones
// would have a null texto. The last name but two is split into two literals because a hexadecimal
// escape takes in the hex digits after it, and c and e are such digits.
constexpr std::array<FilaExportar, TFormAsistenteExportar::NumFilas> Filas = {{
    {"Archivos de intercambio Medranto", Accion::Mensaje, ""},
    {"Archivos de intercambio Medranto (2001 y anteriores)", Accion::Mensaje, ""},
    {"Belto", Accion::Mensaje, ""},
    {"Delphos", Accion::Convertidor, "TransQuildaDelphos.exe"},
    {"Gescen", Accion::Convertidor, "TransQuildaValencia.exe"},
    {"IES 2000", Accion::Hermano, "Gravelux.exe"},
    {"Saga", Accion::Convertidor, "TransQuildaSaga.exe"},
    {"Sauce", Accion::Convertidor, "TransQuildaSauce.exe"},
    {"S\xE9neca", Accion::Convertidor, "TransQuildaSeneca.exe"},
    {"Sice", Accion::Convertidor, "TransQuildaSice.exe"},
    {"Rayuela", Accion::Convertidor, "TransQuildaRayuela.exe"},
    {"DAE", Accion::Convertidor, "TransQuildaDAE.exe"},
    {"GestIB Web", Accion::Convertidor, "TransQuildaIB.exe"},
    {"Educa", Accion::Convertidor, "TransQuildaEduca.exe"},
    {"Yedra", Accion::Convertidor, "TransQuildaYedra.exe"},
    {"SGD", Accion::Mensaje, ""},
    {"Itaca", Accion::Convertidor, "TransQuildaItaca.exe"},
    {"Pincel-Ekade", Accion::Convertidor, "TransQuildaPeKade.exe"},
    {"Racima", Accion::Convertidor, "TransQuildaRacima.exe"},
    {"Xade", Accion::Convertidor, "TransQuildaXadeCSV.exe"},
    {"Albor\xE1n", Accion::Convertidor, "TransQuildaAlboran.exe"},
    {"SecreFacil", Accion::Mensaje, ""},
    {"Gescola", Accion::Convertidor, "TransQuildaGescola.exe"},
    {"Gesti\xF3n Aula", Accion::Convertidor, "TransQuildaGestAula.exe"},
    {"SIGAD", Accion::Convertidor, "TransQuildaSIGAD.exe"},
    {"Planificaci\xF3n (SAFA A.)", Accion::Convertidor, "TransQuildaPlanif.exe"},
    {"Ra\xED" "ces", Accion::Convertidor, "TransQuildaRaices.exe"},
    {"Archivo XML", Accion::Convertidor, "TransQuildaXML.exe"},
    {"Archivo CSV(;)", Accion::CSV, ""},
}};

// The folder of the sibling program, under the program folder.
constexpr const char* CarpetaHermano = "gravelux";

std::string EnSeccion(const char* seccion, const char* clave, const char* defecto) {
    std::array<char, TamBufMensaje> texto{};
    return TraducirEnSeccion(seccion, clave, defecto, texto.data(), texto.size());
}

// A row's text: rows 0, 1 and 27 from the language file, the CSV row made
// from the XML row's text.
std::string TextoFila(int fila) {
    const char* defecto = Filas[static_cast<std::size_t>(fila)].texto;
    switch (fila) {
        case 0: return EnSeccion("AsistenteExportar", "RBInterMedranto", defecto);
        case 1: return EnSeccion("AsistenteImportarDatos", "RBInterMedranto2001", defecto);
        case 27: return EnSeccion("AsistenteExportar", "RBArchiXML", defecto);
        case TFormAsistenteExportar::FilaCSV: {
            const std::string xml = TextoFila(27);
            // Cuts the last three characters, so "Archivo XML" becomes "Archivo " and then
            // "Archivo CSV(;)". A translated text has to end in those three letters for this to
            // read well; one shorter than three is dropped whole, which keeps the subtraction from
            // wrapping below zero.
            return xml.substr(0, xml.size() >= 3 ? xml.size() - 3 : 0) + "CSV(;)";
        }
        default: return defecto;
    }
}

QPushButton* Boton(const char* nombre, const QString& texto, QWidget* padre) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

}  // namespace

TFormAsistenteExportar::TFormAsistenteExportar(QWidget* padre) : QDialog(padre) {
    Construir();
    MostrarPaso();
}

TFormAsistenteExportar::~TFormAsistenteExportar() = default;

void TFormAsistenteExportar::Construir() {
    setObjectName(QStringLiteral("FormAsistenteExportar"));
    setWindowTitle(QStringLiteral("Asistente para exportar"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setProperty("ContextoAyuda", 10050);
    resize(922, 491);
    if (const QScreen* pantalla = QApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette paleta = panel->palette();
    paleta.setColor(QPalette::Window, QColor(240, 240, 240));
    panel->setPalette(paleta);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(0, 0, 0, 0);
    exterior->addWidget(panel);
    auto* columna = new QVBoxLayout(panel);

    lTexto11_ = new QLabel(QStringLiteral("Despu\u00e9s de efectuar este proceso, es necesario que importe desde su programa de gesti\u00f3n."), panel);
    lTexto11_->setObjectName(QStringLiteral("LTexto11"));
    lTexto11_->setFont(QFont(QStringLiteral("Arial"), -1));
    QFont fuente = lTexto11_->font();
    fuente.setPixelSize(16);
    lTexto11_->setFont(fuente);
    lTexto11_->setWordWrap(true);
    columna->addWidget(lTexto11_);

    radioGroup1_ = new QGroupBox(QStringLiteral("Seleccione su programa de gesti\u00f3n de centros"), panel);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    QFont fuenteFilas = radioGroup1_->font();
    fuenteFilas.setPixelSize(16);
    radioGroup1_->setFont(fuenteFilas);
    auto* rejilla = new QGridLayout(radioGroup1_);
    filas_ = new QButtonGroup(this);
    // Rounded up so that an odd count puts the extra row in the left column: 29 rows give 15, so
    // row 14 ends the left column and row 15 starts the right one.
    const int porColumna = (NumFilas + 1) / 2;
    for (int i = 0; i < NumFilas; ++i) {
        auto* rb = new QRadioButton(QDesdeAnsi(TextoFila(i)), radioGroup1_);
        rb->setObjectName(QStringLiteral("Fila%1").arg(i));
        // The id is the table index, which lets FilaElegida return checkedId() as it is.
        filas_->addButton(rb, i);
        rejilla->addWidget(rb, i % porColumna, i / porColumna);
    }
    columna->addWidget(radioGroup1_, 1);

    auto* abajo = new QHBoxLayout;
    bAnterior_ = Boton("BAnterior", QStringLiteral("&Anterior"), panel);
    bSiguiente_ = Boton("BSiguiente", QStringLiteral("&Siguiente"), panel);
    auto* titulo = new QLabel(QStringLiteral("Asistente para exportar "), panel);
    titulo->setObjectName(QStringLiteral("LTitulo"));
    QFont negrita(QStringLiteral("Arial"));
    negrita.setPixelSize(13);
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    auto* ayuda = Boton("BAyuda", QStringLiteral("A&yuda"), panel);
    auto* cerrar = Boton("BCerrar", QStringLiteral("&Cerrar"), panel);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one of them.
    for (QPushButton* b : {bAnterior_, bSiguiente_, ayuda, cerrar}) b->setAutoDefault(false);
    abajo->addWidget(bAnterior_);
    abajo->addWidget(bSiguiente_);
    abajo->addWidget(titulo, 1);
    abajo->addWidget(ayuda);
    abajo->addWidget(cerrar);
    columna->addLayout(abajo);

    connect(bSiguiente_, &QPushButton::clicked, this, [this] { BSiguienteClick(); });
    connect(bAnterior_, &QPushButton::clicked, this, [this] { BAnteriorClick(); });
    connect(cerrar, &QPushButton::clicked, this, [this] { BCerrarClick(); });
}

int TFormAsistenteExportar::FilaElegida() const { return filas_->checkedId(); }

// Brings the window in line with paso_. Step 2 has no widgets of its own: its work starts from
// here, so another call while paso_ is 2 would run the chosen action again.
void TFormAsistenteExportar::MostrarPaso() {
    radioGroup1_->hide();
    lTexto11_->hide();
    bAnterior_->setVisible(paso_ != 1);
    bSiguiente_->setVisible(paso_ != 2);
    if (paso_ == 1) {
        radioGroup1_->show();
        lTexto11_->show();
        EscribirTransformado(0);
        return;
    }
    EjecutarAccion();
}

void TFormAsistenteExportar::BSiguienteClick() {
    if (paso_ >= 2) return;
    paso_ = 2;
    MostrarPaso();
}

void TFormAsistenteExportar::BAnteriorClick() {
    if (paso_ <= 1) return;
    // The program is stopped before the list comes back. During a wait this click arrives from
    // inside processEvents, and the interrupted wait goes on once the handler returns.
    proceso_.Terminar();
    paso_ = 1;
    MostrarPaso();
}

void TFormAsistenteExportar::BCerrarClick() {
    proceso_.Terminar();
    // The wait is given this flag, and the code after it reads the flag to leave out the warning
    // about an unfinished conversion. Nothing sets it back to false, so it stays set for the life
    // of the dialog.
    parada_ = true;
    reject();
}

void TFormAsistenteExportar::ProcesoTerminado(const std::string& detalle) {
    std::string texto = Traducir("SProcesoFin", "Proceso terminado");
    if (!detalle.empty()) texto += "\n" + detalle;
    MostrarMensaje(texto.c_str(), TituloInformacion.data(), MsgInfo);
    accept();
}

void TFormAsistenteExportar::EjecutarAccion() {
    const int fila = FilaElegida();
    if (fila < 0) {  // nothing chosen: only Anterior or Cerrar end the wait
        EsperarTransformador({});
        return;
    }
    const FilaExportar& f = Filas[static_cast<std::size_t>(fila)];
    switch (f.accion) {
        case Accion::Mensaje: ProcesoTerminado(); return;
        case Accion::CSV:  // the user is told where the files are
            // On false ExportarCSV has already shown the reason, so nothing is added. The folder
            // is converted because the messages are 8-bit text; the converted string is a
            // temporary that lives until the statement ends, which keeps its c_str() valid during
            // the formatting.
            if (ExportarCSV())
                ProcesoTerminado(FormatoTraducido("SArchivosEnCarpeta", "Los archivos est\xE1n en la carpeta %s.",
                                                  AnsiDesdeUtf8(EnCarpetaPrograma(CarpetaExportacion)).c_str()));
            return;
        case Accion::Convertidor:
            // The wait begins only after a successful start; on 0 the user has already had a
            // message.
            if (LanzarTransformador(f.programa)) EsperarTransformador(f.programa);
            return;
        case Accion::Hermano:
            if (LanzarTransformador(f.programa, EnCarpetaPrograma(CarpetaHermano))) EsperarTransformador(f.programa);
            return;
    }
}

int TFormAsistenteExportar::LanzarTransformador(const std::string& programa, const std::string& carpeta) {
    std::error_code ec;
    // The error_code form does not throw, so a folder that cannot be examined counts as missing.
    // An empty name skips the test.
    if (!carpeta.empty() && !std::filesystem::is_directory(carpeta, ec)) {
        const std::string texto = FormatoTraducido("SFaltaCarpetaPrograma", "No existe la carpeta %s del programa %s.",
                                                   AnsiDesdeUtf8(carpeta).c_str(), programa.c_str());
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
        return 0;
    }
    const std::string ventana = TextoManejador(reinterpret_cast<const void*>(winId()));
    if (!proceso_.Iniciar(programa, {"importar", ventana}, carpeta)) {
        AvisarProgramaAusente(programa);
        return 0;
    }
    return 1;
}

void TFormAsistenteExportar::EsperarTransformador(const std::string& programa) {
    // The medranto:: prefix is needed because this member has the same name and would be found
    // first. The lambda handles pending events for up to 20 ms a call, which lets the window
    // repaint and the Anterior and Cerrar clicks arrive during the wait.
    const FinEspera fin = medranto::EsperarTransformador(
        proceso_, [] { QApplication::processEvents(QEventLoop::AllEvents, 20); }, parada_);
    // Success closes the wizard without a message, unlike ProcesoTerminado. A program that ended
    // early gives a warning and the dialog stays open, except after Cerrar.
    if (fin == FinEspera::Terminado) {
        accept();
    } else if (fin == FinEspera::SinTerminar && !parada_) {
        const std::string texto =
            FormatoTraducido("STransformadorSinTerminar", "El programa %s ha terminado sin completar la conversi\xF3n.",
                             programa.c_str());
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    }
}

bool TFormAsistenteExportar::ExportarCSV() {
    std::string fallo;
    std::string texto;
    // On failure fallo names what was at fault, and the result decides how it is read: the
    // database and file cases convert it from UTF-8 as a path, the table case uses it unchanged.
    // Those three cases share the message after the switch.
    switch (medranto::ExportarCSV(fallo)) {
        case ResultadoCSV::Escrito: return true;
        case ResultadoCSV::SinBase:
            texto = FormatoTraducido("SSinBaseIntercambio", "No existe la base de intercambio %s.", AnsiDesdeUtf8(fallo).c_str());
            break;
        case ResultadoCSV::ErrorTabla:
            texto = FormatoTraducido("SSinTablaIntercambio", "La base de intercambio no tiene la tabla %s.", fallo.c_str());
            break;
        case ResultadoCSV::ErrorArchivo:
            texto = FormatoTraducido("SNoSeEscribeArchivo", "No se puede escribir el archivo %s.", AnsiDesdeUtf8(fallo).c_str());
            break;
    }
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso);
    return false;
}

}  // namespace medranto

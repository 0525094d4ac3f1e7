/*
 * Runs the dialog that saves the open timetable to the cloud store, opens one from it or deletes
 * one. MostrarNube creates it, has Iniciar connect and list the store, then shows it; tag_ decides
 * whether OK saves or opens. Both directions pass through a zip in the local "nube" folder, FTP
 * and a script request on one shared connection: saving uploads before the request, opening
 * downloads after it. After an open, the caller loads the file and must report the result to
 * TerminarApertura, which settles the local files set aside.
 */
#include "exchange/ventanas/nube_dlg.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/carpeta_programa.h"
#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "exchange/nube.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

constexpr int Columnas = 3;
// Pixel widths of the number, name and date columns.
constexpr int AnchoColumna[Columnas] = {27, 398, 138};

std::string CarpetaNube() { return EnCarpetaPrograma("nube"); }

QString Tr(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// The file's bytes, or nothing when it cannot be read or is larger than the limit.
std::optional<std::string> LeerArchivo(const std::string& ruta) {
    // With an error code a missing file gives no exception. The size is checked first, so a file
    // over the limit is never loaded.
    std::error_code ec;
    const auto tam = fs::file_size(ruta, ec);
    if (ec || tam > nube::MaxArchivo) return std::nullopt;
    std::ifstream f(ruta, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that could not be opened has failed without reaching its end, so it gives nothing
    // instead of passing for an empty file.
    if (!f.good() && !f.eof()) return std::nullopt;
    return bytes;
}

}  // namespace

// Only builds the widgets. Connecting is left to Iniciar, so the caller can translate the form and
// set its title first.
TFormNube::TFormNube(QWidget* padre, int tag, Salvar salvar) : QDialog(padre), tag_(tag), salvar_(std::move(salvar)) {
    Construir();
}

void TFormNube::Construir() {
    setObjectName(QStringLiteral("FormNube"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    sg_ = new QTableWidget(nube::MaxArchivos, Columnas, this);
    sg_->setObjectName(QStringLiteral("SG"));
    sg_->verticalHeader()->hide();
    sg_->verticalHeader()->setDefaultSectionSize(20);
    sg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_->setSelectionMode(QAbstractItemView::SingleSelection);
    int ancho = 0;
    for (int c = 0; c < Columnas; ++c) {
        sg_->setColumnWidth(c, AnchoColumna[c]);
        ancho += AnchoColumna[c];
    }
    // The columns add up to 27 + 398 + 138 = 563, so the grid is at least 567 pixels wide; the
    // extra row of height is for the header.
    sg_->setMinimumSize(ancho + 4, 20 * (nube::MaxArchivos + 1) + 4);
    connect(sg_, &QTableWidget::cellClicked, this, [this] { SGClick(); });
    auto* etiqueta = new QLabel(QStringLiteral("Nombre:"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    edNombre_ = new QLineEdit(this);
    edNombre_->setObjectName(QStringLiteral("EdNombre"));
    // A name can be typed only when saving; when opening, it is picked by clicking a row.
    edNombre_->setEnabled(tag_ == 1);
    bBorrar_ = new QPushButton(QStringLiteral("Borrar archivo"), this);
    bBorrar_->setObjectName(QStringLiteral("BBorrar"));
    bOK_ = new QPushButton(QStringLiteral("OK"), this);
    bOK_->setObjectName(QStringLiteral("BOK"));
    auto* bCancel = new QPushButton(QStringLiteral("Cancelar"), this);
    bCancel->setObjectName(QStringLiteral("BCancel"));
    connect(bBorrar_, &QPushButton::clicked, this, [this] { BBorrarClick(); });
    connect(bOK_, &QPushButton::clicked, this, [this] { BOKClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* fila = new QHBoxLayout;
    fila->addWidget(etiqueta);
    fila->addWidget(edNombre_, 1);
    fila->addWidget(bBorrar_);
    fila->addWidget(bOK_);
    fila->addWidget(bCancel);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(sg_);
    todo->addLayout(fila);
    // The window keeps the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFormNube::Fallo(const std::string& texto) {
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
    return false;
}

// Needs idCentro_ and an open connection, both set up by Iniciar. A caller that wants the reply
// reads it from conexion_ afterwards.
bool TFormNube::Pedir(const char* script, const std::string& archivo) {
    if (conexion_.PeticionServidor(nube::RutaPeticion(script, idCentro_, archivo))) return true;
    return Fallo(conexion_.Error());
}

void TFormNube::Iniciar(const std::string& archivoActual) {
    idCentro_ = IdCentro();
    // An address the client refuses is said as an unreachable server is:
    // an empty grid alone would look like an empty store.
    if (!conexion_.Abrir() || !conexion_.PeticionServidor(nube::RutaPeticion(nube::ScriptLista, idCentro_))) {
        // The dialog is still shown after this, but with OK and delete hidden only Cancel is left,
        // so no command can run without a connection.
        Fallo(Traducir("SNoConectaNube", "No se puede conectar con la nube") + "\n" + conexion_.Error());
        bOK_->hide();
        bBorrar_->hide();
        return;
    }
    edNombre_->setText(QString::fromStdString(DividirRuta(archivoActual).nombre));  // a file-system name
    QCoreApplication::processEvents();
    MostrarListaNube(conexion_.Respuesta());
}

// Also used to refresh after a deletion. Clearing the contents keeps the headers and the number of
// rows, so rows past the end of the list stay blank.
void TFormNube::MostrarListaNube(std::string_view respuesta) {
    sg_->clearContents();
    sg_->setHorizontalHeaderLabels({QString::fromUtf8("N\u00BA"), Tr("SHorario", "Horario"), Tr("SFecha", "Fecha")});
    const nube::Lista lista = nube::LeerLista(respuesta);
    for (int i = 0; i < static_cast<int>(lista.entradas.size()); ++i) {
        const nube::Entrada& e = lista.entradas[static_cast<std::size_t>(i)];
        sg_->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        sg_->setItem(i, 1, new QTableWidgetItem(QDesdeAnsi(e.nombre)));
        sg_->setItem(i, 2, new QTableWidgetItem(QDesdeAnsi(e.fecha)));
    }
    // This is the count SalvarEnNube tests, so it must follow every new listing.
    nube::CuentaLista() = lista.cuenta;
    bOK_->setVisible(true);
    // The entries that could be read are already in the grid; the user is told that the list is
    // not whole.
    if (lista.malformada) Fallo("La lista de la nube recibida del servidor est\xE1 incompleta");
}

// A blank row has no item, and clicking it empties the name box.
void TFormNube::SGClick() {
    const QTableWidgetItem* celda = sg_->item(sg_->currentRow(), 1);
    edNombre_->setText(celda ? celda->text() : QString());
}

// A command that was not done leaves the dialog open for another try.
void TFormNube::BOKClick() {
    QCoreApplication::processEvents();
    const bool hecho = tag_ == 1 ? SalvarEnNube() : AbrirDeNube();
    if (hecho) accept();
}

// Each step feeds the next: the timetable is written locally, packed, uploaded, and only then is
// the server told the archive's name.
bool TFormNube::SalvarEnNube() {
    if (nube::CuentaLista() > nube::MaxArchivos) {
        const QString texto = Tr("SMaxArchivosNube", "El n\xFAmero m\xE1ximo de archivos es 20.");
        setWindowTitle(texto);
        Fallo(AnsiDesdeQ(texto));
        // With OK hidden, saving cannot be tried again until a new listing shows the button.
        bOK_->hide();
        return false;
    }
    const std::string sinAcentos = QuitarAcentos(AnsiDesdeQ(edNombre_->text()));
    // The name goes back into the box so the user sees the form in which it will be used.
    edNombre_->setText(QDesdeAnsi(sinAcentos));
    if (sinAcentos.empty()) return false;
    std::string error;
    const std::string nombre = nube::NombreParaGuardar(sinAcentos, error);
    if (nombre.empty()) return Fallo(error);
    const std::string carpeta = CarpetaNube();
    std::error_code ec;
    // An error here is not looked at; if the folder is missing, writing the timetable into it
    // fails next.
    fs::create_directories(carpeta, ec);
    // No message is shown from here when the callback fails.
    if (!salvar_(nube::RutaHorario(carpeta, nombre))) return false;
    if (!nube::CrearZip(carpeta, nombre, error)) return Fallo(error);
    const std::string archivo = nombre + ".zip";
    if (const red::Resultado r = red::SubirFtp(FtpNube(), "", archivo, nube::RutaZip(carpeta, nombre)); !r)
        return Fallo(r.error);
    return Pedir(nube::ScriptSube, archivo);
}

// The reverse of saving: the server is asked for the archive, which is then fetched by FTP,
// removed from there and unpacked. Nothing is loaded here; that is left to the caller.
bool TFormNube::AbrirDeNube() {
    if (edNombre_->text().isEmpty()) return false;
    std::string error;
    const std::string nombre = nube::NombreElegido(AnsiDesdeQ(edNombre_->text()), error);
    if (nombre.empty()) return Fallo(error);
    const std::string archivo = nombre + ".zip";
    if (!Pedir(nube::ScriptBaja, archivo)) return false;
    const std::string carpeta = CarpetaNube();
    const std::string zip = nube::RutaZip(carpeta, nombre);
    std::error_code ec;
    fs::create_directories(carpeta, ec);
    // Takes away the archive of an earlier download, so that it cannot be mistaken for the new
    // one. A missing file is no error.
    fs::remove(zip, ec);
    if (const red::Resultado r = red::BajarFtp(FtpNube(), archivo, zip, nube::MaxArchivo); !r) return Fallo(r.error);
    // A failure to remove the remote copy is told but does not stop the opening, since the
    // download is already complete.
    if (const red::Resultado r = red::BorrarFtp(FtpNube(), archivo); !r) Fallo(r.error);
    const std::optional<std::string> bytes = LeerArchivo(zip);
    if (!bytes) return Fallo("No se puede leer el archivo " + zip);
    // The local files of that name may be the open timetable's own: they
    // stay aside until what came has been opened.
    if (!nube::ApartarAnteriores(carpeta, nombre)) return Fallo("No se puede escribir en la carpeta " + carpeta);
    if (!nube::ExtraerZip(*bytes, carpeta, nombre, error)) {
        nube::DescartarAnteriores(carpeta, nombre);
        return Fallo(error);
    }
    // Set only once the archive was unpacked: a non-empty path tells MostrarNube that there is a
    // file to open, and the name tells TerminarApertura which files to settle.
    bajado_ = nube::RutaHorario(carpeta, nombre);
    nombreBajado_ = nombre;
    return true;
}

// Without an unpacked timetable there is nothing to settle, and the call does nothing.
void TFormNube::TerminarApertura(bool abierto) {
    if (nombreBajado_.empty()) return;
    if (abierto) nube::DescartarAnteriores(CarpetaNube(), nombreBajado_);
    else nube::ReponerAnteriores(CarpetaNube(), nombreBajado_);
}

void TFormNube::BBorrarClick() {
    if (edNombre_->text().isEmpty()) return;
    const std::string pregunta = Traducir("SEstaSeguro", "\xBF" "Esta usted seguro?.");
    if (MostrarMensaje(pregunta.c_str(), TituloAdvertencia.data(), MsgSiNo) != IdSi) return;
    std::string error;
    const std::string nombre = nube::NombreElegido(AnsiDesdeQ(edNombre_->text()), error);
    if (nombre.empty()) {
        Fallo(error);
        return;
    }
    // The second request fetches the list as it stands after the deletion, which also renews the
    // stored count.
    if (!Pedir(nube::ScriptBorra, nombre + ".zip") || !Pedir(nube::ScriptLista)) return;
    MostrarListaNube(conexion_.Respuesta());
    // The dialog closes as accepted but with bajado_ still empty, which is how MostrarNube knows
    // there is nothing to open.
    accept();
}

namespace {

void MostrarNube(TMainForm& v, int tag) {
    // The settings are written only after the timetable copy succeeded, and both must succeed for
    // the save to go on.
    TFormNube dialogo(&v, tag, [](const std::string& ruta) {
        return DataMod && SalvarCopia(*DataMod, ruta) == 1 && SalvarConfiguracion(AjustesHorario, ruta);
    });
    v.TraducirFormulario(&dialogo);
    dialogo.setWindowTitle(tag == 1 ? Tr("SSalvarEnNube", "Salvar horario en la nube")
                                    : Tr("SAbrirDesdeNube", "Abrir horario desde la nube"));
    dialogo.Iniciar(Horario().ArchivoActual);
    // Accepting also ends a save or a deletion; both leave the path empty and stop here.
    if (dialogo.exec() != QDialog::Accepted || dialogo.HorarioBajado().empty()) return;
    // The dialog must still exist at this point: it knows which files were set aside and puts them
    // back if the timetable did not open.
    dialogo.TerminarApertura(v.AbrirArchivo(dialogo.HorarioBajado()));
}

}  // namespace

void MSalvarhorarioenlanubeClick(TMainForm& v, const char*) { MostrarNube(v, 1); }

// Opening replaces the timetable in use, so the dialog appears only if PreguntarSalvar lets the
// command go on.
void MAbrirhorariodesdelanubeClick(TMainForm& v, const char*) {
    if (v.PreguntarSalvar()) MostrarNube(v, 2);
}

}  // namespace medranto

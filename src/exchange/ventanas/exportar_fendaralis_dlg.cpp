/*
 * Lets the user mark teachers in a grid and sends them to Fendaralis. The teachers are read once,
 * into profes_, which holds the marks; the grid is only a picture of it, drawn again after each
 * change. Exportar then works through fixed steps: get the centre's id from the server, write an
 * XML file named after it, upload that file by FTP and ask the server to import it. The first step
 * that fails shows its message and ends the run with the dialog still open.
 */
#include "exchange/ventanas/exportar_fendaralis_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <span>

#include "app/archivos.h"
#include "app/carpeta_programa.h"
#include "app/nombres_archivo.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "exchange/servidor.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

// In display order: the header labels in Construir are matched to these by position, and
// NumColumnas must stay last to give the count.
enum Columna { ColNum, ColCheck, ColAbrev, ColNombre, ColDepart, NumColumnas };

QString Tr(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

// The parent owns the button, so nothing here deletes it.
QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// Returns false so that a failed step can show its message and leave Exportar in one statement.
bool Fallo(const std::string& texto) {
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
    return false;
}

}  // namespace

// The database is kept by reference and read again at export, so it must outlive the dialog.
// Construir has to run before Llenar, which writes into the grid it creates.
TFormExportarFendaralis::TFormExportarFendaralis(QWidget* padre, BaseDatos& bd)
    : QDialog(padre), bd_(bd), profes_(fendaralis::LeerProfes(bd)) {
    Construir();
    Llenar();
}

void TFormExportarFendaralis::Construir() {
    setObjectName(QStringLiteral("FormExportarFendaralis"));
    setWindowTitle(QStringLiteral("Exportar profesores a Fendaralis"));
    auto* marcar = Boton(this, "BMarcarTodos", "Marcar todos");
    auto* desmarcar = Boton(this, "BDesmarcarTodos", "Desmarcar todos");
    connect(marcar, &QPushButton::clicked, this, [this] { BMarcarTodosClick(); });
    connect(desmarcar, &QPushButton::clicked, this, [this] { BDesmarcarTodosClick(); });
    grid_ = new QTableWidget(0, NumColumnas, this);
    grid_->setObjectName(QStringLiteral("gridProfes"));
    grid_->verticalHeader()->hide();
    grid_->setAlternatingRowColors(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setStyleSheet(QStringLiteral("QTableWidget { background: #d3d3d3; alternate-background-color: white; color: black; }"));
    // This heading is taken from the translations of another section, "SelecImprimir", through a
    // local buffer that is read a few lines below.
    char depart[64];
    TraducirEnSeccion("SelecImprimir", "BDepartamento", "Dapartamento:", depart, sizeof depart);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Num"), Tr("SMarca", "Marca"), Tr("SAbrev", "Abrev"),
                                      Tr("SNombre", "Nombre"),
                                      QDesdeAnsi(depart)});
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(ColNum, 40);
    grid_->setColumnWidth(ColCheck, 50);
    grid_->setColumnWidth(ColNombre, 300);
    auto* curso = new QLabel(QStringLiteral("Curso:"), this);
    edCurso_ = new QLineEdit(QStringLiteral("2018"), this);
    edCurso_->setObjectName(QStringLiteral("EdCurso"));
    edCurso_->setMaxLength(fendaralis::MaxCurso);
    cbBorrar_ = new QCheckBox(QString::fromUtf8("Borrar contenido antig\u00FCo"), this);
    cbBorrar_->setObjectName(QStringLiteral("CBBorrarAntiguo"));
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(edCurso_), static_cast<QWidget*>(cbBorrar_)}) {
        QFont f = w->font();
        f.setBold(true);
        w->setFont(f);
    }
    auto* exportar = Boton(this, "BExportar", "Exportar");
    exportar->setDefault(true);
    auto* cancelar = Boton(this, "BCancelar", "Cancelar");
    connect(exportar, &QPushButton::clicked, this, [this] { BExportarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A click in another column leaves the marks alone.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        if (columna == ColCheck) CambiarMarca(fila);
    });
    // Space on a row does what a click on its mark does.
    auto* espacio = new QShortcut(QKeySequence(Qt::Key_Space), grid_, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut works only while the grid itself has the focus, so a space can still be typed
    // in the course box. With no current row, currentRow() is -1, which CambiarMarca ignores.
    connect(espacio, &QShortcut::activated, this, [this] { CambiarMarca(grid_->currentRow()); });
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marcar);
    arriba->addWidget(desmarcar);
    arriba->addStretch(1);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(curso);
    abajo->addWidget(edCurso_);
    abajo->addWidget(cbBorrar_);
    abajo->addStretch(1);
    abajo->addWidget(exportar);
    abajo->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(grid_, 1);
    todo->addLayout(abajo);
    resize(720, 480);
}

// Puts new items in every cell; the table deletes the ones they replace. Grid row r always shows
// profes_[r], and CambiarMarca relies on that, so sorting the grid alone would toggle the wrong
// teacher.
void TFormExportarFendaralis::Llenar() {
    grid_->setRowCount(static_cast<int>(profes_.size()));
    for (int r = 0; r < static_cast<int>(profes_.size()); ++r) {
        const fendaralis::Profe& p = profes_[static_cast<std::size_t>(r)];
        auto* marca = new QTableWidgetItem;
        // Enabled but not user-checkable: Qt does not flip the box by itself, and the mark changes
        // only through profes_.
        marca->setFlags(Qt::ItemIsEnabled);
        marca->setCheckState(p.marcado ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(r, ColNum, new QTableWidgetItem(QString::number(r + 1)));
        grid_->setItem(r, ColCheck, marca);
        grid_->setItem(r, ColAbrev, new QTableWidgetItem(QDesdeAnsi(p.abrev)));
        grid_->setItem(r, ColNombre, new QTableWidgetItem(QDesdeAnsi(p.nombre)));
        grid_->setItem(r, ColDepart, new QTableWidgetItem(QDesdeAnsi(p.depart)));
    }
}

// Flips the mark in profes_ and redraws. Rows outside the list, such as -1 when nothing is
// current, are ignored.
void TFormExportarFendaralis::CambiarMarca(int fila) {
    if (fila < 0 || fila >= static_cast<int>(profes_.size())) return;
    profes_[static_cast<std::size_t>(fila)].marcado = !profes_[static_cast<std::size_t>(fila)].marcado;
    Llenar();
}

void TFormExportarFendaralis::Marcar(bool marca) {
    for (fendaralis::Profe& p : profes_) p.marcado = marca;
    Llenar();
}

// After a failure the marks and the course stay as they were, so the user can try again.
void TFormExportarFendaralis::BExportarClick() {
    exportado_ = Exportar();
    if (exportado_) accept();
}

// The order matters: the id names the file and goes into the import request, and the file must be
// uploaded before its import is asked for.
bool TFormExportarFendaralis::Exportar() {
    ConexionServidor conexion;
    // The request is sent only when the connection opened; either failure is told from the same
    // Error().
    if (!conexion.Abrir() || !conexion.PeticionServidor(fendaralis::ScriptId + red::EscaparUrl(IdCentro())))
        return Fallo(conexion.Error());
    std::string error;
    // An empty id stands for a reply that gave none; the reason is then in error.
    const std::string id = fendaralis::IdDeRespuesta(conexion.Respuesta(), error);
    if (id.empty()) return Fallo(error);
    const std::string archivo = fendaralis::NombreArchivo(id);
    // Only the local name goes through NombreArchivoSeguro; the upload below uses the name as
    // built from the id.
    const std::string ruta = EnCarpetaPrograma(NombreArchivoSeguro(archivo));
    const std::string curso = AnsiDesdeQ(edCurso_->text());
    int exportados = 0;
    {
        // The enclosing block limits the busy cursor to making and writing the file, so it is gone
        // before the upload starts.
        const CursorOcupadoEnAmbito ocupado;
        // The decimal mark of the application's locale, a comma in Spanish for instance, is handed
        // to the XML writer.
        const char separador = QLocale().decimalPoint().at(0).toLatin1();
        const std::string xml =
            fendaralis::GenerarXml(profes_, fendaralis::LeerLineas(bd_), curso, separador, exportados);
        // A view of the text's own bytes, with no copy; xml must live until the file is written.
        const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(xml.data()), xml.size());
        if (!EscribirArchivoSeguro(ruta, bytes)) return Fallo("No se puede escribir el archivo " + ruta);
    }
    if (const red::Resultado r = red::SubirFtp(FtpFendaralis(), "html", archivo, ruta); !r) return Fallo(r.error);
    if (!conexion.PeticionServidor(fendaralis::RutaImportar(id, curso, cbBorrar_->isChecked())))
        return Fallo(conexion.Error());
    // The server's reply completes the sentence. It is trimmed and cut, so a reply of 2000
    // characters shows its first 500.
    const std::string texto = "Se han enviado " + std::to_string(exportados) + " profesores.\nSe han modificado " +
                              Recortar(conexion.Respuesta()).substr(0, 500);
    MostrarMensaje(texto.c_str(), TituloInformacion.data(), MsgInfo);
    return true;
}

// Without a data module there is no database to read, and the command does nothing. The form is
// translated after construction, once its widgets exist.
void MExportaraFendaralisClick(TMainForm& v, const char*) {
    if (!DataMod) return;
    TFormExportarFendaralis dialogo(&v, DataMod->FDConnection);
    v.TraducirFormulario(&dialogo);
    dialogo.exec();
}

}  // namespace medranto

/*
 * Lets the user mark teachers, write a message and edit the mail settings, then sends the prepared
 * mail to the marked teachers or to the administration. The constructor builds the three pages,
 * fills them from `M().Correo` and lists the teachers; row f of the grid stands for `filas_[f]`,
 * which holds the marks. Both send buttons prepare their recipients and meet in `Enviar`, which
 * writes the mail file and then starts the outside Gmail sender or sends by SMTP. Closing the
 * dialog passes through `done`, which stores the settings. Texts are Unicode in the boxes and
 * 8-bit text in the settings and the mail.
 */
#include "exchange/ventanas/enviar_email.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/db/tabla.h"
#include "platform/ui/limite_texto.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/validador_ansi.h"
#include "printing/horario.h"

namespace medranto {

namespace {

// The values are the grid's column numbers, so the header labels in `PaginaProfes` must keep this
// order; `NumColumnas` gives the column count.
enum Columna { ColNum, ColMarca, ColNombre, ColDepart, ColEmail, NumColumnas };

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

// A box of the settings, kept as 8-bit text: it stops at its field's length
// and refuses a character that text cannot hold.
QLineEdit* Caja(QWidget* padre, const char* nombre, std::size_t largo) {
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    AcotarEdicionAnsi(*e, static_cast<int>(largo));
    return e;
}

QLabel* Rotulo(QWidget* padre, const char* texto) { return new QLabel(QString::fromUtf8(texto), padre); }

// The stored form of a box's text: every line followed by CR LF.
std::string TextoGuardado(const QString& texto) {
    // Splitting an empty text gives one empty line, which would be stored as a lone CR LF; an
    // empty box must stay empty.
    if (texto.isEmpty()) return {};
    std::string s;
    // "a" and "b" on two lines become "a\r\nb\r\n", 6 bytes: the last line gets its break too, and
    // `MostrarTexto` relies on that to restore the same text.
    for (const QString& linea : texto.split(QLatin1Char('\n'))) s += AnsiDesdeQ(linea) + "\r\n";
    return s;
}

std::string TextoGuardado(const QPlainTextEdit* memo) { return TextoGuardado(memo->toPlainText()); }

// The lines of the mail itself, without line breaks; an empty box gives no lines rather than one
// empty line.
std::vector<std::string> Lineas(const QPlainTextEdit* memo) {
    std::vector<std::string> lineas;
    const QString texto = memo->toPlainText();
    if (texto.isEmpty()) return lineas;
    for (const QString& linea : texto.split(QLatin1Char('\n'))) lineas.push_back(AnsiDesdeQ(linea));
    return lineas;
}

// A stored text shown without the blank line its final line break would add.
void MostrarTexto(QPlainTextEdit* memo, const std::string& ansi) {
    // "a\r\nb\r\n" splits into "a", "b" and "", and the last piece is dropped. Only one is
    // dropped, so a blank line the user left at the end survives: "a\r\n\r\n" is shown as "a" and
    // one empty line, and is stored again as it was.
    QStringList lineas = QDesdeAnsi(ansi).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    memo->setPlainText(lineas.join(QLatin1Char('\n')));
}

// A text box whose stored form must fit its field: an edit keeps what fits.
QPlainTextEdit* Memo(QWidget* padre, const char* nombre) {
    auto* memo = new QPlainTextEdit(padre);
    memo->setObjectName(QString::fromLatin1(nombre));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The limit is measured on the stored form, not on what is seen: "ab" counts as 4 because of
    // its CR LF, and each further line adds two bytes to its own text.
    new LimiteTexto(memo, MaxTextoEmail, [](const QString& t) { return TextoGuardado(t).size(); });
    return memo;
}

QString Titulo(const char* clave, const char* defecto) { return QDesdeAnsi(Traducir(clave, defecto)); }

}  // namespace

TFormEnviarEmail::TFormEnviarEmail(QWidget* padre, HacerPdf pdf) : QDialog(padre), pdf_(std::move(pdf)) {
    setObjectName(QStringLiteral("FormEnviarEmail"));
    setWindowTitle(QStringLiteral("Enviar emails"));
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl"));
    paginas_->addTab(PaginaProfes(), QStringLiteral("Email a profesores"));
    paginas_->addTab(PaginaAdmin(), QString::fromUtf8("Email a la administración"));
    paginas_->addTab(PaginaConfig(), QString::fromUtf8("Configuración"));
    (new QVBoxLayout(this))->addWidget(paginas_);
    resize(760, 560);
    // The pages have to exist by now: this fills the boxes they created, and `LeerProfesores` adds
    // rows to their grid.
    CargarAjustes();
    LeerProfesores();
}

QWidget* TFormEnviarEmail::PaginaProfes() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TSEmailProfes"));
    auto* marcar = Boton(p, "BMarcaTodos", "Marcar todos");
    auto* desmarcar = Boton(p, "BDesmarcaTodos", "Desmarcar todos");
    connect(marcar, &QPushButton::clicked, this, &TFormEnviarEmail::BMarcaTodosClick);
    connect(desmarcar, &QPushButton::clicked, this, &TFormEnviarEmail::BDesmarcaTodosClick);
    rejilla_ = new QTableWidget(0, NumColumnas, p);
    rejilla_->setObjectName(QStringLiteral("wwDBGridProfes"));
    rejilla_->setHorizontalHeaderLabels({Titulo("SNum", "NUM"), Titulo("SMarca", "Marca"), Titulo("SNombre", "Nombre"),
                                         Titulo("SDepartamento", "Departamento"), Titulo("SEmail", "Email")});
    // Cells are not edited in place; a mark changes through `CeldaPulsada`, and the addresses are
    // only shown.
    rejilla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rejilla_->setSelectionMode(QAbstractItemView::SingleSelection);
    rejilla_->setAlternatingRowColors(true);
    rejilla_->setStyleSheet(
        QStringLiteral("QTableWidget { background: #D3D3D3; alternate-background-color: white; color: black; }"));
    rejilla_->verticalHeader()->hide();
    rejilla_->horizontalHeader()->setStretchLastSection(true);
    connect(rejilla_, &QTableWidget::cellClicked, this, &TFormEnviarEmail::CeldaPulsada);
    // Space on a row does what a click on its mark does.
    auto* espacio = new QShortcut(QKeySequence(Qt::Key_Space), rejilla_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(espacio, &QShortcut::activated, this, [this] { CeldaPulsada(rejilla_->currentRow(), ColMarca); });
    edTituloProfes_ = Caja(p, "EdTituloEmailProfes", MaxCampoEmail);
    memoProfes_ = Memo(p, "MemoTextoEmailProfes");
    auto* enviar = Boton(p, "BEnviarProfes", "Enviar");
    auto* cancelar = Boton(p, "BCancelarProfes", "Cancelar");
    enviar->setDefault(true);
    // `accept` follows whatever the outcome of the sending; messages are shown by `Enviar` before
    // the dialog closes.
    connect(enviar, &QPushButton::clicked, this, [this] {
        BEnviarProfesClick();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QGridLayout(p);
    auto* arriba = new QHBoxLayout;
    arriba->addWidget(marcar);
    arriba->addWidget(desmarcar);
    arriba->addStretch();
    l->addLayout(arriba, 0, 0, 1, 2);
    l->addWidget(rejilla_, 1, 0, 1, 2);
    l->addWidget(Rotulo(p, "Asunto:"), 2, 0);
    l->addWidget(edTituloProfes_, 2, 1);
    l->addWidget(Rotulo(p, "Texto"), 3, 0, Qt::AlignTop);
    l->addWidget(memoProfes_, 3, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(enviar);
    abajo->addWidget(cancelar);
    l->addLayout(abajo, 4, 0, 1, 2);
    return p;
}

QWidget* TFormEnviarEmail::PaginaAdmin() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TSEmailAdmin"));
    edDireccionAdmin_ = Caja(p, "EdDireccionEmailAdmin", MaxCampoEmail);
    edTituloAdmin_ = Caja(p, "EdTituloEmailAdmin", MaxCampoEmail);
    memoAdmin_ = Memo(p, "MemoTextoEmailAdmin");
    auto* enviar = Boton(p, "BEnviarAdmin", "Enviar");
    auto* cancelar = Boton(p, "BCancelarAdmin", "Cancelar");
    connect(enviar, &QPushButton::clicked, this, [this] {
        BEnviarAdminClick();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QGridLayout(p);
    l->addWidget(Rotulo(p, "Dirección destinatario:"), 0, 0);
    l->addWidget(edDireccionAdmin_, 0, 1);
    l->addWidget(Rotulo(p, "Asunto:"), 1, 0);
    l->addWidget(edTituloAdmin_, 1, 1);
    l->addWidget(Rotulo(p, "Texto:"), 2, 0, Qt::AlignTop);
    l->addWidget(memoAdmin_, 2, 1);
    auto* abajo = new QHBoxLayout;
    abajo->addStretch();
    abajo->addWidget(enviar);
    abajo->addWidget(cancelar);
    l->addLayout(abajo, 3, 0, 1, 2);
    return p;
}

QWidget* TFormEnviarEmail::PaginaConfig() {
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("TSConfigEmail"));
    edDireccionCentro_ = Caja(p, "EdDireccionEmailCentro", MaxCampoEmail);
    edSmtp_ = Caja(p, "EdSMTPEmailCentro", MaxCampoEmail);
    edPuerto_ = Caja(p, "EdPuertoSMTPEmailCentro", MaxPuertoEmail);
    edUsuario_ = Caja(p, "EdUsuarioEmailCentro", MaxCampoEmail);
    edPassword_ = Caja(p, "EdPasswordEmailCentro", MaxPasswordEmail);
    edPassword_->setEchoMode(QLineEdit::Password);
    cbGmail_ = new QCheckBox(QStringLiteral("Es un servidor Gmail"), p);
    cbGmail_->setObjectName(QStringLiteral("CBGMail"));
    cbAutSegura_ = new QCheckBox(p);
    cbAutSegura_->setObjectName(QStringLiteral("CBAutSegura"));
    auto* rotuloAut = Rotulo(p, "El servidor requiere  autentificación segura");
    auto* l = new QGridLayout(p);
    int fila = 0;
    // Places five captioned boxes on rows 0 to 4 and leaves `fila` at 5 for the check boxes below.
    // The order here decides the row of each box.
    for (auto [texto, caja] : {std::pair{"Dirección remitente:", edDireccionCentro_}, std::pair{"SMTP:", edSmtp_},
                               std::pair{"Puerto SMTP:", edPuerto_}, std::pair{"Usuario:", edUsuario_},
                               std::pair{"Password:", edPassword_}}) {
        l->addWidget(Rotulo(p, texto), fila, 0);
        l->addWidget(caja, fila++, 1);
    }
    // Row 2 is the port's row, the third pair of the list above; the hint has to move if that
    // order changes.
    l->addWidget(Rotulo(p, "(Normalmente 25, 465, 587 o 110)"), 2, 2);
    l->addWidget(cbGmail_, fila++, 1);
    l->addWidget(cbAutSegura_, fila, 0);
    l->addWidget(rotuloAut, fila++, 1);
    l->setRowStretch(fila, 1);
    // Hidden, yet still loaded by `CargarAjustes` and read by `GuardarAjustes`, so the stored
    // setting keeps its value when the dialog is closed.
    cbAutSegura_->hide();
    rotuloAut->hide();
    return p;
}

// Needs an empty grid, as it has when the constructor calls it: only `filas_` is cleared here, and
// each record adds one entry to `filas_` and one row to the grid, which keeps their indexes equal.
// Without `DataMod` both stay empty.
void TFormEnviarEmail::LeerProfesores() {
    filas_.clear();
    if (DataMod) {
        Tabla profes(DataMod->FDConnection, "Prof", DataMod->TablaProf.CamposIndice());
        profes.Abrir();
        for (profes.Primero(); !profes.Eof(); profes.Siguiente()) {
            // Every teacher starts marked, with or without an address. `filas_` takes the 8-bit
            // texts used for the mail, while the grid cells below take the UTF-8 form of the same
            // fields.
            filas_.push_back({profes.Campo("ABREV").ComoTexto(), profes.Campo("EMAIL").ComoTexto(), true,
                              profes.Campo("NOMBRE").ComoTexto()});
            const int f = rejilla_->rowCount();
            rejilla_->insertRow(f);
            rejilla_->setItem(f, ColNum, new QTableWidgetItem(QString::number(f + 1)));
            // The empty item must exist, because `MostrarMarcas` sets the check state on what
            // `item()` returns, and that is null for a cell never filled.
            rejilla_->setItem(f, ColMarca, new QTableWidgetItem);
            rejilla_->setItem(f, ColNombre, new QTableWidgetItem(QString::fromStdString(profes.Campo("NOMBRE").ComoUtf8())));
            rejilla_->setItem(f, ColDepart, new QTableWidgetItem(QString::fromStdString(profes.Campo("DEPART").ComoUtf8())));
            rejilla_->setItem(f, ColEmail, new QTableWidgetItem(QString::fromStdString(profes.Campo("EMAIL").ComoUtf8())));
        }
    }
    MostrarMarcas();
}

// Writes the marks one way, from `filas_` to the grid. What a click did to the check box itself is
// overwritten, so the screen cannot drift from the list that is sent.
void TFormEnviarEmail::MostrarMarcas() {
    for (std::size_t f = 0; f < filas_.size(); ++f)
        rejilla_->item(static_cast<int>(f), ColMarca)->setCheckState(filas_[f].marcado ? Qt::Checked : Qt::Unchecked);
}

void TFormEnviarEmail::CeldaPulsada(int fila, int columna) {
    // Clicks on other columns change nothing, and the range test also takes care of the -1 that
    // the Space shortcut may pass.
    if (columna != ColMarca || fila < 0 || fila >= static_cast<int>(filas_.size())) return;
    filas_[fila].marcado = !filas_[fila].marcado;
    MostrarMarcas();
}

void TFormEnviarEmail::BMarcaTodosClick() {
    for (auto& f : filas_) f.marcado = true;
    MostrarMarcas();
}

void TFormEnviarEmail::BDesmarcaTodosClick() {
    for (auto& f : filas_) f.marcado = false;
    MostrarMarcas();
}

// The counterpart of `GuardarAjustes`: a setting added to one needs its line in the other, or
// closing the dialog would store it with its default value.
void TFormEnviarEmail::CargarAjustes() {
    const AjustesEmail a = LeerAjustesEmail(M().Correo);
    edTituloProfes_->setText(QDesdeAnsi(a.tituloProfes));
    edTituloAdmin_->setText(QDesdeAnsi(a.tituloAdmin));
    edDireccionAdmin_->setText(QDesdeAnsi(a.direccionAdmin));
    edDireccionCentro_->setText(QDesdeAnsi(a.direccionCentro));
    edSmtp_->setText(QDesdeAnsi(a.smtp));
    edUsuario_->setText(QDesdeAnsi(a.usuario));
    edPassword_->setText(QDesdeAnsi(a.password));
    edPuerto_->setText(QDesdeAnsi(a.puerto));
    cbAutSegura_->setChecked(a.autSegura);
    cbGmail_->setChecked(a.gmail);
    MostrarTexto(memoProfes_, a.textoProfes);
    MostrarTexto(memoAdmin_, a.textoAdmin);
}

// Starts from a fresh `AjustesEmail` and takes every value from the boxes, not from the settings
// loaded before, so a box emptied by the user is stored empty.
void TFormEnviarEmail::GuardarAjustes() {
    AjustesEmail a;
    a.tituloProfes = AnsiDesdeQ(edTituloProfes_->text());
    a.tituloAdmin = AnsiDesdeQ(edTituloAdmin_->text());
    a.direccionAdmin = AnsiDesdeQ(edDireccionAdmin_->text());
    a.direccionCentro = AnsiDesdeQ(edDireccionCentro_->text());
    a.smtp = AnsiDesdeQ(edSmtp_->text());
    a.puerto = AnsiDesdeQ(edPuerto_->text());
    a.autSegura = cbAutSegura_->isChecked();
    a.gmail = cbGmail_->isChecked();
    a.usuario = AnsiDesdeQ(edUsuario_->text());
    a.password = AnsiDesdeQ(edPassword_->text());
    a.textoProfes = TextoGuardado(memoProfes_);
    a.textoAdmin = TextoGuardado(memoAdmin_);
    GuardarAjustesEmail(a, M().Correo);
}

// `accept` and `reject` both end here, so what was typed is stored after Cancelar as well as after
// sending.
void TFormEnviarEmail::done(int resultado) {
    GuardarAjustes();
    QDialog::done(resultado);
}

// Reads the boxes as they are now, so a server or password just typed is used without closing the
// dialog first. The values are given by position: sender, SMTP server, user, password, port,
// subject and lines. The first six are all strings, so the compiler would not notice two of them
// exchanged.
CorreoSaliente TFormEnviarEmail::Saliente(const QLineEdit* asunto, const QPlainTextEdit* texto) const {
    return {AnsiDesdeQ(edDireccionCentro_->text()), AnsiDesdeQ(edSmtp_->text()), AnsiDesdeQ(edUsuario_->text()),
            AnsiDesdeQ(edPassword_->text()), AnsiDesdeQ(edPuerto_->text()), AnsiDesdeQ(asunto->text()), Lineas(texto)};
}

void TFormEnviarEmail::BEnviarProfesClick() {
    CursorOcupadoEnAmbito reloj;
    std::string faltas;
    // The whole list goes in, with its marks. `faltas` collects the text about those left out and
    // is shown only at the end of `Enviar`.
    const auto destinatarios = PrepararProfesores(filas_, pdf_, faltas);
    Enviar(DestinoCorreo::Profesores, Saliente(edTituloProfes_, memoProfes_), destinatarios, faltas);
}

void TFormEnviarEmail::BEnviarAdminClick() {
    const std::string direccion = AnsiDesdeQ(edDireccionAdmin_->text());
    // Tested before any PDF is prepared, so an address that fails leaves no mail file written.
    if (!EmailValido(direccion)) return;
    CursorOcupadoEnAmbito reloj;
    std::string faltas;
    const DestinatarioCorreo admin = PrepararAdministracion(direccion, pdf_, faltas);
    // A list of one, so that the administration's mail takes the same path as the teachers'.
    Enviar(DestinoCorreo::Administracion, Saliente(edTituloAdmin_, memoAdmin_), {admin}, faltas);
}

void TFormEnviarEmail::Enviar(DestinoCorreo destino, const CorreoSaliente& correo,
                              const std::vector<DestinatarioCorreo>& destinatarios, const std::string& faltas) {
    const std::string archivo = RutaArchivoCorreo();
    // Only the outside sender reads the password from the file: sending
    // from here leaves none behind on the disk.
    CorreoSaliente enArchivo = correo;
    if (!cbGmail_->isChecked()) enArchivo.password.clear();
    // The file is written for both ways of sending, and if that fails neither is tried.
    if (!EscribirArchivoCorreo(archivo, destino, enArchivo, destinatarios)) {
        const std::string texto = Traducir("SNoEscribeCorreo", "No se puede escribir el archivo de correo ") +
                                  AnsiDesdeUtf8(archivo);
        MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
        return;
    }
    if (cbGmail_->isChecked()) {
        // When the program cannot be started, the method ends here and the list of those left out
        // is not shown.
        if (!LanzarEnviarGmail(QStringLiteral("EnviarGmail"))) {
            const std::string texto = Traducir("SNoLanzaEnviarGmail", "No se pudo iniciar el programa EnviarGmail");
            MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
            return;
        }
    } else if (const std::string error = EnviarPorSmtp(correo, destinatarios); !error.empty()) {
        // An SMTP error does not end the method, so the notice below still follows. The SMTP
        // sending was given `correo`, which keeps the password that was cleared in `enArchivo`.
        MostrarMensaje(error.c_str(), "SMTP Error", MsgError);
    }
    // Who was left out, and why: the dialog closes after sending.
    if (!faltas.empty()) MostrarMensaje(faltas.c_str(), TituloAtencion.data(), MsgAviso);
}

// Returns 1 when the program was started, which says nothing about whether the mail went out, and
// 0 when it was not found or did not start.
int TFormEnviarEmail::LanzarEnviarGmail(const QString& programa) {
    const QString carpeta = QString::fromStdString(CarpetaProgramaUsuario());
    // Given a list of folders, `findExecutable` looks only there, so the copy in the program
    // folder goes before one on the system path, which the next line tries.
    QString ruta = QStandardPaths::findExecutable(programa, {carpeta});
    if (ruta.isEmpty()) ruta = QStandardPaths::findExecutable(programa);
    if (ruta.isEmpty()) return 0;
    const QString ventana = QString::asprintf("%p", reinterpret_cast<void*>(winId()));
    // Detached, so the sender goes on running after this dialog has closed. It starts in the
    // current folder, which need not be the one where it was found.
    return QProcess::startDetached(ruta, {QStringLiteral("importar"), ventana}, QDir::currentPath()) ? 1 : 0;
}

void MEnviarEmailClick(TMainForm& v, const char*) {
    // An address just typed into a teacher's record is the one listed.
    Puerto<PuertoMarcoDatos>::Actual().GrabarPendientes();
    // Created after the pending edits are written, since the constructor reads the teachers' table
    // at once.
    TFormEnviarEmail dialogo(&v, HorarioDeAPdf);
    v.TraducirFormulario(&dialogo);
    // Set after `TraducirFormulario`, so that this title is the one that remains.
    dialogo.setWindowTitle(QDesdeAnsi(Traducir("SEnviarEmail", "Enviar emails")));
    dialogo.exec();
}

}  // namespace medranto

/*
 * Combines two timetable files into one through a three-step wizard. Step 1 keeps the two chosen
 * paths in labels, step 2 copies each file into the program folder, opens the copy and works out
 * where each day starts, and step 3 merges over the two open connections and closes the dialog.
 * The starts and period counts travel from step 2 to step 3 in tiempos_, and the outcome travels
 * to the menu command in tag_. The command then opens the first copy as the current timetable,
 * which requires both connections to be closed by that time.
 */
#include "exchange/ventanas/asistente_fundir_horarios.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>
#include <strings.h>

#include "app/abrir_horario.h"
#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/parametros_generales.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "platform/db/base_datos.h"
#include "platform/db/en_base_datos.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

namespace {

const QString Titulo = QStringLiteral("Asistente para combinar horarios");
// Names of the working copies, indexed by timetable number less one. The first is also the file
// the command opens as the combined timetable.
constexpr const char* kCopias[] = {"quilda1.dat", "quilda2.dat"};

// altura is given as a negative number and its opposite is the pixel size: -11 gives 11 pixels. A
// value of 0 or more would hand QFont a size it does not accept.
QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto, int altura = -11, const char* color = "black") {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont letra(QStringLiteral("Arial"));
    letra.setBold(true);
    letra.setPixelSize(-altura);
    l->setFont(letra);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return l;
}

// The labels that show values start with "----".
QLabel* EtiquetaValor(QWidget* padre, const char* nombre) { return Etiqueta(padre, nombre, QStringLiteral("----"), -13, "navy"); }

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

QWidget* Panel(QWidget* padre, const char* nombre) {
    auto* p = new QWidget(padre);
    p->setObjectName(QString::fromLatin1(nombre));
    return p;
}

void Aviso(const std::string& texto) { MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError); }

// What the combined day could not hold, one line each, "" when nothing.
std::string TextoPerdidas(const PerdidasFusion& p) {
    if (p.ninguna()) return {};
    std::string texto = Traducir("SFundirPerdidas", "El horario combinado no guarda todo lo que ten\xED" "an los horarios:");
    // A count of zero adds no line, while cortes at 2 adds one that starts with "2 ". Several
    // literals are split after an accented letter because the next letter is a hex digit, which
    // the escape would otherwise take in.
    auto linea = [&](int n, const char* clave, const char* defecto) {
        if (n > 0) texto += "\n" + std::to_string(n) + " " + Traducir(clave, defecto);
    };
    linea(p.mediasHoras, "SFundirMediasHoras", "medias horas de disponibilidad fuera del d\xED" "a combinado");
    linea(p.cortes, "SFundirCortes", "cortes del d\xED" "a llevados al final del d\xED" "a combinado");
    linea(p.sesionesSinColocar, "SFundirSinColocar", "sesiones colocadas que quedan sin colocar");
    linea(p.filasOmitidas, "SFundirOmitidas", "filas del segundo horario fuera de la capacidad del programa");
    linea(p.condiciones, "SFundirCondiciones",
          "c\xF3" "digos de condiciones del segundo horario que no caben junto a los del primero");
    linea(p.textosCelda, "SFundirTextosCelda", "textos libres de celdas fuera del horario combinado");
    return texto;
}

}  // namespace

TFormAsistenteFundirHorarios::TFormAsistenteFundirHorarios(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FormAsistenteFundirHorarios"));
    setWindowTitle(Titulo);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setStyleSheet(QStringLiteral("QDialog { background-color: #f0f0f0; }"));
    ConstruirPanel1();
    ConstruirPanel2();
    ConstruirPanel3();
    auto* capa = new QVBoxLayout(this);
    // The three panels share the space above the buttons. MostrarPaso leaves one visible and a
    // hidden widget takes no room, so they appear in turn in the same place.
    for (QWidget* p : {panel1_, panel2_, panel3_}) capa->addWidget(p, 1);
    capa->addWidget(ConstruirPanel4());
    resize(530, 249);
    MostrarPaso();
}

TFormAsistenteFundirHorarios::~TFormAsistenteFundirHorarios() { CerrarConexiones(); }

void TFormAsistenteFundirHorarios::ConstruirPanel1() {
    panel1_ = Panel(this, "Panel1");
    auto* capa = new QGridLayout(panel1_);
    capa->addWidget(Etiqueta(panel1_, "LTexto11", QStringLiteral("Seleccione los horarios que quiere combinar")), 0, 0, 1, 2);
    QLabel* texto = Etiqueta(panel1_, "LTexto12",
                           QStringLiteral("Los horarios deben haber sido confeccionados con Medranto M6 o versiones "
                                          "posteriores. Si han sido realizados con alguna versión anterior,  pueden "
                                          "ser cargados y salvados de  nuevo con esta vesión."));
    texto->setWordWrap(true);
    capa->addWidget(texto, 1, 0, 1, 2);
    // These two labels are the only store of the chosen files: BHorarioClick writes the full path
    // into them and EntrarPaso2 reads it back, so their text must stay the plain path.
    lHorario11_ = Etiqueta(panel1_, "LHorario11", QString(), -13, "navy");
    lHorario12_ = Etiqueta(panel1_, "LHorario12", QString(), -13, "navy");
    QPushButton* b1 = Boton(panel1_, "BHorario1", "&Horario &1");
    QPushButton* b2 = Boton(panel1_, "BHorario2", "&Horario &2");
    connect(b1, &QPushButton::clicked, this, [this] { BHorarioClick(lHorario11_); });
    connect(b2, &QPushButton::clicked, this, [this] { BHorarioClick(lHorario12_); });
    capa->addWidget(b1, 2, 0);
    capa->addWidget(lHorario11_, 2, 1);
    capa->addWidget(b2, 3, 0);
    capa->addWidget(lHorario12_, 3, 1);
    capa->setColumnStretch(1, 1);
    capa->setRowStretch(4, 1);
}

void TFormAsistenteFundirHorarios::ConstruirPanel2() {
    panel2_ = Panel(this, "Panel2");
    auto* capa = new QGridLayout(panel2_);
    QLabel* aviso1 = Etiqueta(panel2_, "LTexto21",
                            QStringLiteral("Compruebe o modifique las horas de comienzo. Tenga en cuenta que se "
                                           "perderán  las horas por encima de la nº 20."),
                            -11, "maroon");
    QLabel* aviso2 = Etiqueta(panel2_, "LTexto22",
                            QStringLiteral("Si coinciden conexiones en los dos horarios, se cambiarán los números de "
                                           "las del segundo ."),
                            -11, "maroon");
    for (QLabel* l : {aviso1, aviso2}) l->setWordWrap(true);
    capa->addWidget(aviso1, 0, 0, 1, 5);
    capa->addWidget(aviso2, 1, 0, 1, 5);
    capa->addWidget(Etiqueta(panel2_, "LHorario", QStringLiteral("Horario")), 2, 0);
    capa->addWidget(Etiqueta(panel2_, "LHoras", QStringLiteral("Horas")), 2, 1);
    capa->addWidget(Etiqueta(panel2_, "LComienzo", QStringLiteral("Comienzo")), 2, 2);
    capa->addWidget(Etiqueta(panel2_, "LHorComb", QStringLiteral("Horario combinado")), 2, 3, 1, 2);
    capa->addWidget(Etiqueta(panel2_, "LComienzoHorComb", QStringLiteral("Comienzo")), 3, 3);
    capa->addWidget(Etiqueta(panel2_, "LFinalHorComb", QStringLiteral("Final")), 3, 4);
    lHorario21_ = EtiquetaValor(panel2_, "LHorario21");
    lHorario22_ = EtiquetaValor(panel2_, "LHorario22");
    lnHoras1_ = EtiquetaValor(panel2_, "LnHoras1");
    lnHoras2_ = EtiquetaValor(panel2_, "LnHoras2");
    lComHor_ = EtiquetaValor(panel2_, "LComHor");
    lFinHor_ = EtiquetaValor(panel2_, "LFinHor");
    edCom1_ = new QLineEdit(panel2_);
    edCom2_ = new QLineEdit(panel2_);
    edCom1_->setObjectName(QStringLiteral("EdCom1"));
    edCom2_->setObjectName(QStringLiteral("EdCom2"));
    for (QLineEdit* e : {edCom1_, edCom2_}) {
        e->setFixedWidth(40);
        connect(e, &QLineEdit::textChanged, this, &TFormAsistenteFundirHorarios::EdComChange);
    }
    capa->addWidget(lHorario21_, 3, 0);
    capa->addWidget(lnHoras1_, 3, 1);
    capa->addWidget(edCom1_, 3, 2);
    capa->addWidget(lHorario22_, 4, 0);
    capa->addWidget(lnHoras2_, 4, 1);
    capa->addWidget(edCom2_, 4, 2);
    capa->addWidget(lComHor_, 4, 3);
    capa->addWidget(lFinHor_, 4, 4);
    capa->setColumnStretch(0, 1);
    capa->setRowStretch(5, 1);
}

void TFormAsistenteFundirHorarios::ConstruirPanel3() {
    panel3_ = Panel(this, "Panel3");
    auto* capa = new QVBoxLayout(panel3_);
    lTexto3_ = Etiqueta(panel3_, "LTexto3", QStringLiteral("Combinando horarios"), -21, "maroon");
    lTexto3_->setAlignment(Qt::AlignCenter);
    capa->addWidget(lTexto3_);
}

QWidget* TFormAsistenteFundirHorarios::ConstruirPanel4() {
    QWidget* panel = Panel(this, "Panel4");
    QPushButton* anterior = Boton(panel, "BAnterior", "&Anterior");
    QPushButton* siguiente = Boton(panel, "BSiguiente", "&Siguiente");
    QPushButton* ayuda = Boton(panel, "BAyuda", "A&yuda");
    QPushButton* cerrar = Boton(panel, "BCerrar", "&Cerrar");
    QLabel* titulo = Etiqueta(panel, "LTitulo", Titulo, -13);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setWordWrap(true);
    connect(anterior, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BAnteriorClick);
    connect(siguiente, &QPushButton::clicked, this, &TFormAsistenteFundirHorarios::BSiguienteClick);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* capa = new QHBoxLayout(panel);
    capa->addWidget(anterior);
    capa->addWidget(siguiente);
    capa->addWidget(titulo, 1);
    capa->addWidget(ayuda);
    capa->addWidget(cerrar);
    return panel;
}

// The panel is switched before the step's work begins. That work runs on each arrival: going back
// to step 1 and forward again copies and opens both files anew and replaces typed starts with the
// default ones. Step 3 closes the dialog itself, whatever the outcome.
void TFormAsistenteFundirHorarios::MostrarPaso() {
    QWidget* const paneles[] = {panel1_, panel2_, panel3_};
    for (int p = 0; p < 3; ++p) paneles[p]->setVisible(p + 1 == paso_);
    if (paso_ == 2) EntrarPaso2();
    if (paso_ == 3) EntrarPaso3();
}

void TFormAsistenteFundirHorarios::BHorarioClick(QLabel* destino) {
    LeerCarpetaDatos();
    QFileDialog dialogo(this, QStringLiteral("Seleccionar archivo"), QDesdeAnsi(CarpetaDatos.str()),
                        QStringLiteral("Archivos Quilda (*.dat)"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("dat"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog leaves the earlier choice in place.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
    destino->setText(dialogo.selectedFiles().first());
}

void TFormAsistenteFundirHorarios::BAnteriorClick() {
    if (paso_ <= 1) return;
    --paso_;
    MostrarPaso();
}

void TFormAsistenteFundirHorarios::BSiguienteClick() {
    if (paso_ >= 3) return;
    ++paso_;
    MostrarPaso();
}

// Both copies are opened again; a failure closes the wizard once the step
// has finished (both files are tried, so two messages may show).
void TFormAsistenteFundirHorarios::EntrarPaso2() {
    lHorario21_->setText(QFileInfo(lHorario11_->text()).fileName());
    lHorario22_->setText(QFileInfo(lHorario12_->text()).fileName());
    // A start of 0 marks a timetable that did not open, and MostrarCombinado passes over it.
    tiempos_ = TiemposFusion{0, 0, 0, 0, 0};
    const bool abierto1 = AbrirHorario(lHorario11_->text().toStdString(), 1) == 1;
    if (abierto1) {
        // AbrirHorario leaves the period count in horasLeidas_, which the call for the second file
        // overwrites, so it is taken at once.
        tiempos_.horas1 = horasLeidas_;
        tiempos_.comienzo1 = 1;
    }
    const bool abierto2 = AbrirHorario(lHorario12_->text().toStdString(), 2) == 1;
    if (abierto2) {
        tiempos_.horas2 = horasLeidas_;
        // By default the second day follows the first: after 6 periods it starts at 7. If the
        // first file did not open, horas1 is 0 and the start is 1.
        tiempos_.comienzo2 = tiempos_.horas1 + 1;
    }
    lnHoras1_->setText(QString::number(tiempos_.horas1));
    lnHoras2_->setText(QString::number(tiempos_.horas2));
    {
        // Without the blockers the first setText would run EdComChange, which reads both fields,
        // and an old text still in edCom2 would replace the start just worked out for the second
        // timetable.
        const QSignalBlocker b1(edCom1_), b2(edCom2_);
        edCom1_->setText(QString::number(tiempos_.comienzo1));
        edCom2_->setText(QString::number(tiempos_.comienzo2));
    }
    MostrarCombinado();
    if (!abierto1 || !abierto2) QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
}

// A start period typed: a positive number is taken, 0 or less puts the
// previous start back, a text that is no number changes nothing.
void TFormAsistenteFundirHorarios::EdComChange() {
    // Both fields are read, whichever one changed. Replacing 7 by 12 passes through an empty text,
    // which is skipped, then 1 and then 12, and both numbers are taken as they are typed. A number
    // too large for int counts as no number.
    for (auto [edit, comienzo] : {std::pair{edCom1_, &tiempos_.comienzo1}, std::pair{edCom2_, &tiempos_.comienzo2}}) {
        bool numero = false;
        const int valor = edit->text().toInt(&numero);
        if (!numero) continue;
        if (valor > 0) {
            *comienzo = valor;
        } else {
            // Putting the old start back would otherwise call this slot again from inside itself.
            const QSignalBlocker bloqueo(edit);
            edit->setText(QString::number(*comienzo));
        }
    }
    MostrarCombinado();
}

// The first and the last period of the combined day.
void TFormAsistenteFundirHorarios::MostrarCombinado() {
    // finalCombinado holds one past the last period until the decrement: starts 1 and 7 with 6 and
    // 7 periods give 7, then 14, and 13 at the end. When the second day lies inside the first, say
    // start 3 with 2 periods, its 5 is not above 7 and the end is 6.
    const TiemposFusion& t = tiempos_;
    if (t.comienzo1 > 0) comienzoCombinado_ = t.comienzo1;
    if (t.comienzo2 > 0 && t.comienzo2 < comienzoCombinado_) comienzoCombinado_ = t.comienzo2;
    if (t.comienzo1 > 0) tiempos_.finalCombinado = t.comienzo1 + t.horas1;
    if (t.comienzo2 > 0 && t.comienzo2 + t.horas2 > tiempos_.finalCombinado) tiempos_.finalCombinado = t.comienzo2 + t.horas2;
    --tiempos_.finalCombinado;
    lComHor_->setText(QString::number(comienzoCombinado_));
    lFinHor_->setText(QString::number(tiempos_.finalCombinado));
}

// Returns 1 with connection n open on a working copy and the period count in horasLeidas_,
// otherwise 0. The user's file is only read and copied; the database opened here is the copy.
int TFormAsistenteFundirHorarios::AbrirHorario(const std::string& ruta, int n) {
    if (n != 1 && n != 2) return 0;
    const std::string texto = AnsiDesdeUtf8(ruta);
    std::vector<uint8_t> inicio;
    if (!LeerInicioArchivo(ruta, 20, inicio)) {
        Aviso(Traducir("SImposibleAbrir", "Imposible abrir archivo.") + " (" + texto + ")");
        return 0;
    }
    // The length test comes first so that the comparison does not run past the bytes of a short
    // file. SQLite database files begin with "SQLite format 3", so these five letters tell them
    // from other formats.
    if (inicio.size() < 5 || strncasecmp(reinterpret_cast<const char*>(inicio.data()), "SQLit", 5) != 0) {
        Aviso(Traducir("SArchivNoComp", "Archivo incompatible."));
        return 0;
    }
    std::unique_ptr<BaseDatos>& conexion = n == 1 ? conexion1_ : conexion2_;
    // A connection left from an earlier visit to step 2 is closed before its file is overwritten
    // by the new copy.
    conexion.reset();
    const std::string copia = EnCarpetaPrograma(kCopias[n - 1]);
    if (!CopiarArchivo(copia, ruta)) {
        Aviso(Traducir("SImposibleAbrir", "Imposible abrir archivo.") + " (" + texto + ")");
        return 0;
    }
    int comprobado = 0;
    auto base = std::make_unique<BaseDatos>(copia);
    // The period count is read only once the base has passed the check. Two outcomes are kept
    // apart: leido false means the database work failed and gets a message here, comprobado 0
    // means the base was read but not accepted.
    const bool leido = EnBaseDatos([&] {
        base->Conectar();
        comprobado = ComprobarBaseHorario(*base);
        if (comprobado) horasLeidas_ = static_cast<int>(base->Consultar("SELECT nHoras FROM CONFIG").ComoEntero());
    });
    if (!leido) Aviso(Traducir("SImposibleAbrir", "Imposible abrir archivo.") + " (" + texto + ")");
    if (!leido || !comprobado) return 0;
    // The member is set only on success, and FundirHorarios refuses to start while either one is
    // null. On the returns above, base is destroyed with the function.
    conexion = std::move(base);
    return 1;
}

// The panel painted before the work, which blocks the window.
void TFormAsistenteFundirHorarios::EntrarPaso3() {
    lTexto3_->repaint();
    // The command tests tag_ after exec() and ignores the dialog's own result, so this value
    // decides whether the combined timetable is opened.
    tag_ = FundirHorarios();
    if (tag_ == 1) accept();
    else reject();
}

int TFormAsistenteFundirHorarios::FundirHorarios() {
    if (!conexion1_ || !conexion2_) return 0;
    const CursorOcupadoEnAmbito reloj;
    InformeFusion informe;
    // The lambda fills informe by reference because the return value of EnBaseDatos only says
    // whether the work went through. The medranto:: prefix picks the free function over this
    // member of the same name.
    if (!EnBaseDatos([&] { informe = medranto::FundirHorarios(*conexion1_, *conexion2_, tiempos_); })) {
        Aviso(Traducir("SFundirFallo", "No se han podido combinar los horarios."));
        return 0;
    }
    if (!informe.hecha) {
        Aviso(Traducir("SFundirNoCabe", "El horario combinado no cabe en la memoria.") + " (" + informe.tablaLlena + ": " +
              std::to_string(informe.cuenta) + " > " + std::to_string(informe.capacidad) + ")");
        return 0;
    }
    // Losses do not undo the merge: the user is told of them and the result is still 1.
    if (const std::string perdidas = TextoPerdidas(informe.perdidas); !perdidas.empty())
        MostrarMensaje(perdidas.c_str(), TituloInformacion.data(), MsgAviso);
    return 1;
}

void TFormAsistenteFundirHorarios::CerrarConexiones() {
    conexion1_.reset();
    conexion2_.reset();
}

// The copies are closed so that the command can open "quilda1.dat".
void TFormAsistenteFundirHorarios::done(int resultado) {
    // accept() and reject() both end here, so the connections are closed before exec() returns.
    // Waiting for the destructor would be too late, since in the command the dialog object still
    // exists while the copy is being opened.
    CerrarConexiones();
    QDialog::done(resultado);
}

// Does nothing when PreguntarSalvar refuses or there is no DataMod. The lambda returns true only
// when the merge was done and its result opened; a closed wizard, a failed merge or a failed
// opening returns false.
void MAsistenteCombinarHorariosClick(TMainForm& v, const char*) {
    if (!v.PreguntarSalvar() || !DataMod) return;
    const bool combinado = v.ReemplazarHorario([&v] {
        if (!RenovarBasesTrabajo(*DataMod)) return false;
        TFormAsistenteFundirHorarios asistente(&v);
        v.TraducirFormulario(&asistente);
        asistente.exec();
        if (asistente.Tag() != 1) return false;
        {
            // The working copy opened is no file of the user's: the history and data folder stay as they were.
            const auto historia = qScopeGuard([recientes = ArchivosRecientes, reserva = ArchivoRecienteReserva,
                                               carpeta = CarpetaDatos] {
                ArchivosRecientes = recientes;
                ArchivoRecienteReserva = reserva;
                CarpetaDatos = carpeta;
            });
            if (medranto::AbrirHorario(*DataMod, EnCarpetaPrograma(kCopias[0])) != 1) return false;
        }
        // Set after the opening, so that this name is what stays in ArchivoActual whatever the
        // opening puts there.
        Horario().ArchivoActual = EnCarpetaPrograma("anonimo.dat");
        return true;
    });
    if (!combinado) return;
    v.MostrarMarcoDatos(0);
    v.CrearMarcoSoluc();
    v.Layout(1);
    v.ActualizarMenusHistoria();
    v.PonerTitulo();
    MParametrosGeneralesClick(v);
}

}  // namespace medranto

#include "app/ventanas/idioma2.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <algorithm>
#include <strings.h>

#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/rotulos.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/traduccion.h"
#include "platform/registry/registro.h"
#include "platform/ui/delegado_texto_ansi.h"
#include "platform/ui/texto_qt.h"
#include "solution/marco_soluc.h"

namespace medranto {

namespace {

// The section shown last, kept while the program runs.
QString gSeccionMostrada;

QLabel* Etiqueta(QWidget* padre, const char* nombre, const char* texto) {
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const char* texto) {
    auto* b = new QPushButton(QString::fromUtf8(texto), padre);
    b->setObjectName(QString::fromLatin1(nombre));
    return b;
}

using LineasSeccion = std::vector<std::pair<std::string, std::string>>;

// The lines of a section that the program reads: the first of each key (in
// any case). A key repeated further down is never read; shown, its text was
// written over the first one's on leaving the section, so the text typed
// into the first was lost and the one not in force took its place.
LineasSeccion LineasEnVigor(LineasSeccion lineas) {
    LineasSeccion enVigor;
    for (auto& l : lineas) {
        const auto misma = [&l](const auto& e) { return strcasecmp(e.first.c_str(), l.first.c_str()) == 0; };
        if (std::none_of(enVigor.begin(), enVigor.end(), misma)) enVigor.push_back(std::move(l));
    }
    return enVigor;
}

}  // namespace

TFormCambioIdioma2::TFormCambioIdioma2(TMainForm* principal) : QDialog(principal), principal_(principal) {
    setObjectName(QStringLiteral("FormCambioIdioma2"));
    setWindowTitle(QStringLiteral("Cambio de idioma"));
    rejilla_ = new QTableWidget(0, 2, this);
    rejilla_->setObjectName(QStringLiteral("ValueListEditor1"));
    rejilla_->setColumnHidden(0, true);  // keys are not shown
    rejilla_->horizontalHeader()->setStretchLastSection(true);
    rejilla_->verticalHeader()->hide();
    rejilla_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    rejilla_->setItemDelegateForColumn(1, new DelegadoTextoAnsi(rejilla_));
    idiomas_ = new QComboBox(this);
    idiomas_->setObjectName(QStringLiteral("ComboBoxIdiomas"));
    secciones_ = new QComboBox(this);
    secciones_->setObjectName(QStringLiteral("ComboBoxSecciones"));
    secciones_->setEditable(true);
    labIdioma_ = Etiqueta(this, "labIdioma", "");
    auto* recuperar = Boton(this, "BRecuperar", "&Recuperar línea");
    auto* salir = Boton(this, "BSalir", "&Salir");

    auto* capa = new QGridLayout(this);
    capa->addWidget(Etiqueta(this, "LIdiomaActual", "Idioma actual: "), 0, 0);
    capa->addWidget(labIdioma_, 0, 1);
    capa->addWidget(Etiqueta(this, "LParaCambiar", "Para cambiar a otro idioma, despliege la siguiente lista:"), 1, 0);
    capa->addWidget(idiomas_, 1, 1);
    capa->addWidget(Etiqueta(this, "LSelecSeccion", "Seleccione la seccion (pantalla) cuyos textos quiere cambiar:"), 2, 0);
    capa->addWidget(secciones_, 2, 1);
    capa->addWidget(rejilla_, 3, 0, 1, 2);
    capa->addWidget(recuperar, 4, 0, Qt::AlignLeft);
    capa->addWidget(salir, 4, 1, Qt::AlignRight);

    PonerTitulosRejilla();
    FormCreate();
    connect(secciones_, &QComboBox::textActivated, this, &TFormCambioIdioma2::ComboBoxSeccionesChange);
    connect(idiomas_, &QComboBox::textActivated, this, &TFormCambioIdioma2::ComboBoxIdiomasChange);
    connect(recuperar, &QPushButton::clicked, this, &TFormCambioIdioma2::BRecuperarClick);
    connect(salir, &QPushButton::clicked, this, &TFormCambioIdioma2::BSalirClick);
}

void TFormCambioIdioma2::PonerTitulosRejilla() {
    rejilla_->setHorizontalHeaderLabels({QDesdeAnsi(Traducir("SElemento", "Elemento", nullptr, 0)),
                                         QDesdeAnsi(Traducir("STexto", "Texto", nullptr, 0))});
}

void TFormCambioIdioma2::ListarSecciones() {
    secciones_->clear();
    for (const std::string& s : ArchivoIni(archivoEditado_).Secciones()) secciones_->addItem(QDesdeAnsi(s));
}

void TFormCambioIdioma2::FormCreate() {
    archivoEditado_ = RutaArchivoIdioma(".IDI");
    ListarSecciones();
    const QDir carpeta(QString::fromStdString(Utf8DesdeAnsi(CarpetaPrograma.str())));
    for (const QFileInfo& f : carpeta.entryInfoList({QStringLiteral("*.IDI")}, QDir::Files, QDir::Unsorted))
        idiomas_->addItem(f.completeBaseName());
    labIdioma_->setText(QDesdeAnsi(NombreIdioma.str()));
    idiomas_->setCurrentText(QDesdeAnsi(NombreIdioma.str()));
}

void TFormCambioIdioma2::AplicarTextos() {
    ArchivoIni archivo(archivoEditado_);
    const std::string seccion = AnsiDesdeQ(gSeccionMostrada);
    for (int r = 0; r < rejilla_->rowCount(); ++r) {
        const QTableWidgetItem* clave = rejilla_->item(r, 0);
        const QTableWidgetItem* texto = rejilla_->item(r, 1);
        if (!clave || clave->text().isEmpty()) continue;
        archivo.Escribir(seccion, AnsiDesdeQ(clave->text()), texto ? AnsiDesdeQ(texto->text()) : "");
    }
    if (ArchivoIdioma) ArchivoIdioma->Recargar();
    principal_->TraducirFormulario(this);
    PonerTitulosRejilla();
    principal_->TraducirFormulario(principal_);
    principal_->PonerTitulo();
    if (TMarcoDatos* marco = principal_->marcoDatos()) {
        principal_->TraducirFormulario(marco);
        marco->TraducirMarco();
    }
    if (M().HaySolucion && principal_->marcoSoluc()) principal_->TraducirFormulario(principal_->marcoSoluc());
    TraducirTitulos();
    TraducirNombresDias();
    TraducirRotulos();
}

void TFormCambioIdioma2::ComboBoxSeccionesChange() {
    AplicarTextos();
    rejilla_->setRowCount(0);
    gSeccionMostrada = secciones_->currentText();
    const auto filas = LineasEnVigor(ArchivoIni(archivoEditado_).LeerSeccion(AnsiDesdeQ(gSeccionMostrada)));
    rejilla_->setRowCount(static_cast<int>(filas.size()));
    for (int r = 0; r < rejilla_->rowCount(); ++r) {
        auto* clave = new QTableWidgetItem(QDesdeAnsi(filas[static_cast<std::size_t>(r)].first));
        clave->setFlags(Qt::ItemIsEnabled);
        rejilla_->setItem(r, 0, clave);
        auto* texto = new QTableWidgetItem(QDesdeAnsi(filas[static_cast<std::size_t>(r)].second));
        texto->setToolTip(clave->text());  // which element the text belongs to
        rejilla_->setItem(r, 1, texto);
    }
}

void TFormCambioIdioma2::ComboBoxIdiomasChange() {
    AplicarTextos();
    ArchivoIdioma.reset();
    rejilla_->setRowCount(0);
    const std::u16string nombre = idiomas_->currentText().toStdU16String();
    ConvertirAAnsiN(NombreIdioma.data(), nombre.c_str(), NombreIdioma.capacidad);
    labIdioma_->setText(QDesdeAnsi(NombreIdioma.str()));
    archivoEditado_ = RutaArchivoIdioma(".IDI");
    ArchivoIdioma = std::make_unique<ArchivoIni>(archivoEditado_);
    ListarSecciones();
    AplicarTextos();
}

void TFormCambioIdioma2::BRecuperarClick() {
    const int fila = rejilla_->currentRow();
    const QTableWidgetItem* clave = fila >= 0 ? rejilla_->item(fila, 0) : nullptr;
    if (!clave) return;
    const std::string valor =
        ArchivoIni(RutaArchivoIdioma(".INI")).Leer(AnsiDesdeQ(gSeccionMostrada), AnsiDesdeQ(clave->text()), "");
    rejilla_->setItem(fila, 1, new QTableWidgetItem(QDesdeAnsi(valor)));
}

void TFormCambioIdioma2::BSalirClick() {
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto normal = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        AplicarTextos();
        SalvarConfiguracion(AjustesPrograma);
        if (Horario().HorarioCargado) SalvarConfiguracion(AjustesHorario, ArchivoPropio());
        if (const auto clave = registro::ClaveIdiomaEstilo())
            registro::EscribirValor(*clave, "Idioma", NombreIdioma.str());
    }
    reject();
}

}  // namespace medranto

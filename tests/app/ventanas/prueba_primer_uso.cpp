// What a new user meets first: a new timetable (general parameters, day
// heads, the list of input faults, the teachers' columns), subject lines
// typed one after the other, the recent-files menu, Qt's own dialogs in
// Spanish and the backup settings.
#include <QtTest>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <fstream>
#include <functional>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "app/ventanas/planti.h"
#include "comun/archivo_centro.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/filas_archivo_prueba.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/ui/texto_qt.h"
#include "platform/ui/traducciones_qt.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

namespace {

// Runs `accion` on the next modal window once it shows, from the event loop
// of the command that opened it.
void EnLaProximaModal(std::function<void(QWidget*)> accion) {
    QTimer::singleShot(10, [accion = std::move(accion)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return EnLaProximaModal(std::move(accion));
        accion(modal);
    });
}

QPushButton* Boton(QWidget* w, const char* nombre) { return w->findChild<QPushButton*>(QString::fromLatin1(nombre)); }

QStringList TextosDeBotones(QWidget* w) {
    QStringList textos;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisible()) textos << b->text();
    return textos;
}

// The name box of a file dialog.
QLineEdit* NombreDelDialogo(QFileDialog* d) { return d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

// Types `texto` over what the next file dialog's name box holds, then Enter,
// with the focus in the box as the dialog shows.
void Teclear(const QString& texto) {
    EnLaProximaModal([texto](QWidget* dialogo) {
        QLineEdit* nombre = NombreDelDialogo(qobject_cast<QFileDialog*>(dialogo));
        dialogo->activateWindow();
        if (!QTest::qWaitFor([nombre] { return nombre->hasFocus(); })) {
            qobject_cast<QDialog*>(dialogo)->reject();
            QFAIL("the name box of the file dialog never took the focus");
        }
        QTest::keyClicks(nombre, texto);
        QTest::keyClick(nombre, Qt::Key_Return);
    });
}

// Hovers a menu item as the user's mouse does.
void Sobrevolar(QMenu* menu, QAction* item) {
    const QRect r = menu->actionGeometry(item);
    QTest::mouseMove(menu, r.center() - QPoint(r.width() / 4, 0));
    QTest::mouseMove(menu, r.center());
}

}  // namespace

class PruebaPrimerUso : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        InstalarTraduccionesQt(*QCoreApplication::instance());  // as the program does at start
        modulo_ = std::make_unique<ModuloConPuertos>();
        for (auto& e : ArchivosRecientes) e.limpiar();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }
    void init() { modulo_->mensajes = PuertoMensajesGuion{}; }

    // "Nuevo horario": the general parameters fit in the main window and show
    // the days as the week view does; with no fault the list of faults stays
    // hidden, and the teachers' titles are whole.
    void nuevoHorarioSinFallos() {
        QStringList diasParametros;
        int ancho = 0, anchoMinimo = 0;
        EnLaProximaModal([&](QWidget* dialogo) {
            ancho = dialogo->width();
            anchoMinimo = dialogo->minimumSizeHint().width();
            auto* dias = dialogo->findChild<QTableWidget*>(QStringLiteral("DBGridDiasHoras1"));
            for (int d = 0; d < dias->columnCount(); ++d) diasParametros << dias->horizontalHeaderItem(d)->text();
            QTest::mouseClick(Boton(dialogo, "BOK"), Qt::LeftButton);
        });
        ventana_->accion(QStringLiteral("MNuevosDatos"))->trigger();
        QVERIFY(ancho > 0);
        QVERIFY2(ancho <= ventana_->width() && anchoMinimo <= ventana_->width(),
                 qPrintable(QStringLiteral("%1 (%2) > %3").arg(ancho).arg(anchoMinimo).arg(ventana_->width())));

        QTableView* semana = ventana_->marcoSoluc()->rejilla(VistaProfe);
        QStringList diasSemana;
        for (int d = 0; d < semana->model()->columnCount(); ++d)
            diasSemana << semana->model()->headerData(d, Qt::Horizontal).toString();
        QCOMPARE(diasSemana, diasParametros.mid(0, diasSemana.size()));
        QCOMPARE(diasSemana.value(2), QStringLiteral("Mi\u00e9rcoles"));
        QCOMPARE(QDesdeAnsi(NombresDias[2].str()), diasSemana.value(2));

        TMarcoDatos* datos = ventana_->marcoDatos();
        QTableView* lista = datos->gridErrores();
        QVERIFY(lista->isHidden());
        AnotarError("Abreviatura repetida", "PROF", 0, 1);  // a fault
        datos->Refrescar();
        QVERIFY(!lista->isHidden());
        ErroresEncontrados = 0;

        QTableView* profes = datos->rejilla(TMarcoDatos::TabProfes);
        QHeaderView* titulos = profes->horizontalHeader();
        for (int c = 0; c < titulos->count(); ++c)
            QVERIFY2(titulos->sectionSize(c) >= titulos->sectionSizeHint(c),
                     qPrintable(profes->model()->headerData(c, Qt::Horizontal).toString()));
        Horario() = EstadoHorario{};
    }

    // Subject lines typed one after the other: Down on the last line while
    // its cell is still open keeps what was typed there and gives a new line,
    // current and ready for the next keys (the second round types into it).
    void lineasTecleadasUnaTrasOtra() {
        PulsarEnModal("BOK");
        FileNew(*ventana_);
        ventana_->activateWindow();  // back from the parameters dialog
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
        modulo_->mensajes.mostrados.clear();  // the new file's name
        TMarcoDatos& marco = *ventana_->marcoDatos();
        Mecanografo(marco).Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& r = *marco.rejilla(TMarcoDatos::TabAsig);
        for (const char* horas : {"4", "3"}) {
            const int ultima = r.modelo().rowCount() - 1;
            marco_prueba::Pulsar(r, ultima, "NHORAS");
            QTest::keyClick(&r, horas[0]);  // opens the cell
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QApplication::processEvents();
            const auto& mostrados = modulo_->mensajes.mostrados;
            QVERIFY2(mostrados.empty(), mostrados.empty() ? "" : mostrados.front().texto.c_str());
            QCOMPARE(r.modelo().rowCount(), ultima + 2);
            QCOMPARE(marco_prueba::Celda(r, ultima, "NHORAS"), QString::fromLatin1(horas));
            QCOMPARE(r.modelo().FilaCursor(), ultima + 1);
            QCOMPARE(marco_prueba::Celda(r, ultima + 1, "N"), QString::number(ultima + 2));
            QCOMPARE(marco_prueba::Celda(r, ultima + 1, "ASIG"), QStringLiteral("."));
        }
        Horario() = EstadoHorario{};
    }

    // "Historia" while no file was used is not offered; a file opened later
    // is listed and the submenu opens with it.
    void historiaListaElArchivoAbiertoDespuesDeVerlaVacia() {
        for (auto& e : ArchivosRecientes) e.limpiar();
        ventana_->ActualizarMenusHistoria();
        QMenu* archivos = ventana_->accion(QStringLiteral("MArchivos"))->menu();
        QAction* historia = ventana_->accion(QStringLiteral("MHistoria"));
        archivos->popup(ventana_->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(archivos));
        Sobrevolar(archivos, historia);
        QTest::qWait(200);
        QVERIFY(!historia->isEnabled());
        QVERIFY(!historia->menu()->isVisible());
        archivos->close();

        const std::string archivo = (entorno_.carpetaPrograma() + QStringLiteral("/Centro.dat")).toStdString();
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), archivo), 1);
        QVERIFY(ventana_->AbrirArchivo(archivo));
        archivos->popup(ventana_->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(archivos));
        Sobrevolar(archivos, historia);
        QTRY_VERIFY(historia->menu()->isVisible());
        QAction* primero = ventana_->accion(QStringLiteral("MHist1"));
        QCOMPARE(primero->text(), QString::fromStdString(archivo).toLower());
        QVERIFY(historia->menu()->actionGeometry(primero).height() > 0);
        QVERIFY(historia->menu()->height() > 0);
        archivos->close();
        Horario() = EstadoHorario{};
    }

    // Qt's own dialogs the program opens speak Spanish.
    void losDialogosDeQtHablanEspanol() {
        QStringList archivo, entrada;
        EnLaProximaModal([&](QWidget* dialogo) {
            archivo = TextosDeBotones(dialogo);
            qobject_cast<QDialog*>(dialogo)->reject();
        });
        QVERIFY(!ventana_->MSalvarDatosComoClick());
        QVERIFY2(archivo.contains(QStringLiteral("&Guardar")) && archivo.contains(QStringLiteral("Cancelar")),
                 qPrintable(archivo.join(QLatin1Char(','))));

        TMarcoPlanti plantillas(ventana_.get(), modulo_->dm);
        EnLaProximaModal([&](QWidget* dialogo) {
            entrada = TextosDeBotones(dialogo);
            qobject_cast<QDialog*>(dialogo)->reject();
        });
        QTest::mouseClick(Boton(&plantillas, "BCrearPlantilla"), Qt::LeftButton);
        QCOMPARE(entrada, (QStringList{"Aceptar", "Cancelar"}));
    }

    // "Salvar horario como" proposes the open file's name, in the data
    // folder, selected so that typing replaces it; cancelled, it writes
    // nothing. The file is opened from the menu and the copy's name typed
    // in the dialog: the copy holds every row the timetable's own save writes.
    void salvarComoProponeElArchivoAbierto() {
        const QString carpeta = entorno_.carpetaPrograma() + QStringLiteral("/Horarios");
        QVERIFY(QDir().mkpath(carpeta));
        const std::string archivo = (carpeta + QStringLiteral("/Centro.dat")).toStdString();
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), archivo), 1);
        ElegirEnDialogoArchivo(QString::fromStdString(archivo));
        ventana_->accion(QStringLiteral("MAbrirDatos"))->trigger();
        QTRY_COMPARE(Horario().ArchivoActual, archivo);
        ventana_->accion(QStringLiteral("MSalvarDatos"))->trigger();  // the rows as the program writes them
        const auto filas = FilasDelArchivo(archivo);
        const QStringList antes = QDir(carpeta).entryList(QDir::Files);
        QString propuesto, seleccionado, inicio;
        EnLaProximaModal([&](QWidget* dialogo) {
            auto* d = qobject_cast<QFileDialog*>(dialogo);
            propuesto = d->selectedFiles().value(0);
            seleccionado = NombreDelDialogo(d)->selectedText();
            inicio = d->directory().absolutePath();
            QTest::keyClick(NombreDelDialogo(d), Qt::Key_Escape);
        });
        ventana_->accion(QStringLiteral("MSalvarDatosComo"))->trigger();
        QCOMPARE(QFileInfo(propuesto).fileName(), QStringLiteral("Centro.dat"));
        QCOMPARE(seleccionado, QStringLiteral("Centro.dat"));
        QCOMPARE(inicio, QDir(QDesdeAnsi(CarpetaDatos.str())).absolutePath());
        QCOMPARE(QDir(carpeta).entryList(QDir::Files), antes);

        Teclear(QStringLiteral("Copia"));
        ventana_->accion(QStringLiteral("MSalvarDatosComo"))->trigger();
        const std::string copia = (carpeta + QStringLiteral("/Copia.DAT")).toStdString();
        QTRY_COMPARE(Horario().ArchivoActual, copia);
        QCOMPARE(FilasDelArchivo(copia), filas);
        QVERIFY(modulo_->mensajes.mostrados.empty());

        // A name typed with another extension is saved as ".DAT": a timetable
        // of that name is replaced only when the user answers yes.
        const std::string otra = (carpeta + QStringLiteral("/Otra.DAT")).toStdString();
        std::ofstream(otra) << "de otro";
        const std::string pregunta = "El archivo " + otra + " ya existe. \xBFReemplazarlo?";
        modulo_->mensajes.respuestas = {IdNo};
        Teclear(QStringLiteral("Otra.txt"));
        ventana_->accion(QStringLiteral("MSalvarDatosComo"))->trigger();
        QCOMPARE(Textos(modulo_->mensajes), std::vector<std::string>{pregunta});
        QCOMPARE(Horario().ArchivoActual, copia);
        QCOMPARE(QFileInfo(QString::fromStdString(otra)).size(), qint64{7});  // "de otro", untouched
        modulo_->mensajes.respuestas = {IdSi};
        Teclear(QStringLiteral("Otra.txt"));
        ventana_->accion(QStringLiteral("MSalvarDatosComo"))->trigger();
        QCOMPARE(Textos(modulo_->mensajes), (std::vector<std::string>{pregunta, pregunta}));
        QCOMPARE(Horario().ArchivoActual, otra);
        QCOMPARE(FilasDelArchivo(otra), filas);
        QVERIFY(!QFileInfo::exists(carpeta + QStringLiteral("/Otra.txt")));
        Horario() = EstadoHorario{};
    }

    // The backup name is a file name in the current folder: a name with a
    // separator or ".." is refused with a message and the dialog stays open.
    void elNombreDeLaCopiaDeSeguridadEsUnNombreDeArchivo_data() {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("aceptado");
        QTest::newRow("subida") << QStringLiteral("../../fuera") << false;
        QTest::newRow("barra") << QStringLiteral("copias/RESPALDO") << false;
        QTest::newRow("barra invertida") << QStringLiteral("a\\b") << false;
        QTest::newRow("dos puntos") << QStringLiteral("..") << false;
        QTest::newRow("vacio") << QString() << false;
        QTest::newRow("nombre") << QStringLiteral("COPIA 2") << true;
    }
    void elNombreDeLaCopiaDeSeguridadEsUnNombreDeArchivo() {
        QFETCH(QString, nombre);
        QFETCH(bool, aceptado);
        NombreRespaldo.asignar("RESPALDO");
        bool abiertoTrasOk = false;
        EnLaProximaModal([&](QWidget* dialogo) {
            auto* edicion = dialogo->findChild<QLineEdit*>(QStringLiteral("EdArchivo"));
            edicion->selectAll();
            QTest::keyClick(edicion, Qt::Key_Delete);
            QTest::keyClicks(edicion, nombre);
            QTest::mouseClick(Boton(dialogo, "BOK"), Qt::LeftButton);
            abiertoTrasOk = dialogo->isVisible();
            if (abiertoTrasOk) QTest::mouseClick(Boton(dialogo, "BCancelar"), Qt::LeftButton);
        });
        ventana_->accion(QStringLiteral("MCopiaSeguridad"))->trigger();
        QCOMPARE(abiertoTrasOk, !aceptado);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t{aceptado ? 0u : 1u});
        QCOMPARE(QDesdeAnsi(NombreRespaldo.str()), aceptado ? nombre : QStringLiteral("RESPALDO"));
    }
};

QTEST_MAIN(PruebaPrimerUso)
#include "prueba_primer_uso.moc"

// The export of teachers to the sibling service through the main window's
// command and the dialog's controls: the marked teachers go into the file,
// which is uploaded and whose import is asked for with the course and the
// delete choice; a reply that is no id, or a failed upload, is said and
// nothing further is sent.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/servidores_red.h"
#include "comun/sin_raton.h"
#include "exchange/ventanas/exportar_fendaralis_dlg.h"
#include "model/modelo.h"

using namespace medranto;
using namespace medranto::prueba;
namespace fs = std::filesystem;

namespace {

// Clicks the mark cell, column 1, of a row. visualRect gives viewport coordinates, so the click
// goes to the viewport and not to the table itself.
void PulsarMarca(QWidget* d, int fila) {
    auto* grid = Hijo<QTableWidget>(d, "gridProfes");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(fila, 1)).center());
}

// Binary mode keeps line endings as they are, so two files can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Cuenta(const std::string& texto, const std::string& parte) {
    int n = 0;
    for (std::size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

}  // namespace

// The main window and the open school are shared by the tests, while the servers and the recorded
// messages start afresh for each one. No test changes the model, so the tests do not depend on
// their order.
class PruebaExportarFendaralis : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::unique_ptr<ServidoresPrueba> servidores_;

    // The dialog handler has to be registered with EnModal before this call, because the checks
    // that follow it read what the handler stored.
    void Exportar() { ventana_->findChild<QAction*>(QStringLiteral("MExportaraFendaralis"))->trigger(); }
    // Cuts each recorded request at its first space, leaving path and query. A request without a
    // space is kept whole, since find then gives npos.
    std::vector<std::string> Scripts() const {
        std::vector<std::string> r;
        for (const std::string& p : servidores_->Peticiones()) r.push_back(p.substr(0, p.find(' ')));
        return r;
    }
    // Each message ends in "|", so one comparison checks the texts, their order and their number:
    // a single message "a" gives "a|".
    std::string Mensajes() const {
        std::string r;
        for (const auto& m : modulo_->mensajes.mostrados) r += m.texto + "|";
        return r;
    }

private slots:
    // The program folder and its resources come first, then the module, then the window, and only
    // then is the school written through the module's dm and opened in the window.
    void initTestCase() {
        PrepararCarpetaPrograma();
        SembrarRecursos(MEDRANTO_RECURSOS);
        QDir::setCurrent(QString::fromStdString(CarpetaProgramaUsuario()));
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        const std::string archivo = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), archivo), 1);
        QVERIFY(ventana_->AbrirArchivo(archivo));
        // The tests use grid row 1 and Profes[1], so at least two teachers are needed.
        QVERIFY(M().NumProfes > 1);
    }
    void init() {
        servidores_ = std::make_unique<ServidoresPrueba>(entorno_.carpetaPrograma().toStdString() + "/servidor");
        servidores_->Configurar();
        // Messages left by the opening of the school or by an earlier test would otherwise show up
        // in Mensajes().
        modulo_->mensajes.mostrados.clear();
    }
    void cleanup() {
        // The servers go before the folder they were created on is removed; init builds both
        // again.
        servidores_.reset();
        fs::remove_all(entorno_.carpetaPrograma().toStdString() + "/servidor");
    }
    void cleanupTestCase() {
        // The window is released before the module it was created after.
        ventana_.reset();
        modulo_.reset();
    }

    // Only the teacher marked again is sent; the file is uploaded into
    // "html" as written, and the import request carries id, course and "si".
    void exportaLosMarcadosYPideImportar() {
        // Both replies carry blanks and line ends on purpose: the file name and the request below
        // expect a bare "123", and the final message a bare "4 asignaturas".
        servidores_->Responder("vqactiv", " 123\n");
        servidores_->Responder("vqexporta", "  4 asignaturas\r\n");
        int filas = 0;
        // Set to true only inside the handler, so a dialog that never opened fails the check
        // instead of passing it by default.
        bool todos = false;
        EnModal<TFormExportarFendaralis>([&](TFormExportarFendaralis* d) {
            auto* grid = Hijo<QTableWidget>(d, "gridProfes");
            filas = grid->rowCount();
            todos = true;
            for (int r = 0; r < filas; ++r) todos = todos && grid->item(r, 1)->checkState() == Qt::Checked;
            // With every mark taken off first, the click on row 1 leaves exactly one teacher to
            // send.
            Clic(d, "BDesmarcarTodos");
            PulsarMarca(d, 1);
            auto* curso = Hijo<QLineEdit>(d, "EdCurso");
            QCOMPARE(curso->text(), QStringLiteral("2018"));
            // Selecting the text makes the typed year replace "2018" instead of being added to it.
            curso->selectAll();
            QTest::keyClicks(curso, QStringLiteral("2024"));
            QTest::mouseClick(Hijo<QAbstractButton>(d, "CBBorrarAntiguo"), Qt::LeftButton);
            Clic(d, "BExportar");
        });
        Exportar();
        QCOMPARE(filas, M().NumProfes);
        QVERIFY(todos);
        const fs::path local = EnCarpetaPrograma("fiexport123.xml");
        const std::string xml = Leer(local);
        // An empty result on both sides would compare equal; the count of "<profe>" on the next
        // line rules that out.
        QCOMPARE(Leer(fs::path(servidores_->areaFtp()) / "html" / "fiexport123.xml"), xml);
        QCOMPARE(Cuenta(xml, "<profe>"), 1);
        // Grid row 1 has to stand for Profes[1], so this also checks that rows and model indices
        // agree.
        QVERIFY(xml.find(std::string("<idprof>") + M().Profes[1].ABREV.str() + "</idprof><nombre>") != std::string::npos);
        QVERIFY(xml.find("<curso>2024</curso>") != std::string::npos);
        // Comparing the whole list fixes the order as well: the id is asked for first, and the 123
        // it returned goes into the second request.
        QCOMPARE(Scripts(), (std::vector<std::string>{"/ctq21/vqactiv.php?idcentrozp=",
                                                     "/ctq21/vqexporta.php?idcentrovq=123&curso=2024&borrar=si"}));
        QCOMPARE(Mensajes(), std::string("Se han enviado 1 profesores.\nSe han modificado 4 asignaturas|"));
    }

    // Without a mouse: Tab reaches the list, Down a teacher, Space takes his
    // mark off and puts it back; a click was the only way. Escape closes
    // the dialog without sending anything.
    void lasMarcasConElTeclado() {
        bool alcanzada = false;
        std::vector<Qt::CheckState> marcas;
        EnModal<TFormExportarFendaralis>([&](TFormExportarFendaralis* d) {
            auto* grid = Hijo<QTableWidget>(d, "gridProfes");
            alcanzada = TabularHasta(grid);
            QTest::keyClick(grid, Qt::Key_Home);
            QTest::keyClick(grid, Qt::Key_Down);
            for (int i = 0; i < 2; ++i) {
                QTest::keyClick(grid, Qt::Key_Space);
                // Rows 0 and 1 are noted after each Space. The first gives Checked, Unchecked and
                // the second Checked, Checked, which shows that only row 1 reacts.
                marcas.insert(marcas.end(), {grid->item(0, 1)->checkState(), grid->item(1, 1)->checkState()});
            }
            QTest::keyClick(grid, Qt::Key_Escape);
        });
        Exportar();
        QVERIFY(alcanzada);
        QCOMPARE(marcas, (std::vector<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked}));
        QVERIFY(servidores_->Peticiones().empty());
    }

    // An error page is no id: it names no file and nothing more is sent;
    // a failed upload sends no import request. The dialog stays open.
    void losFallosSeDicenYParan() {
        servidores_->Estado("vqactiv", 404);
        servidores_->Responder("vqactiv", "<html>404</html>");
        bool abierto = false;
        EnModal<TFormExportarFendaralis>([&](TFormExportarFendaralis* d) {
            Clic(d, "BExportar");
            // Read between the two clicks, because BCancelar closes the dialog anyway.
            abierto = d->isVisible();
            Clic(d, "BCancelar");
        });
        Exportar();
        QVERIFY(abierto);
        QCOMPARE(Scripts().size(), std::size_t{1});
        QVERIFY(Mensajes().find("error 404") != std::string::npos);

        // The 404 set above is kept in this file beside the upload area; removing it lets the
        // second half receive the id 77.
        fs::remove(servidores_->areaFtp() + "/../estado_vqactiv");
        servidores_->Responder("vqactiv", "77");
        // Without its "html" folder the server has nowhere to put the file, which makes the upload
        // fail.
        fs::remove_all(fs::path(servidores_->areaFtp()) / "html");
        modulo_->mensajes.mostrados.clear();
        EnModal<TFormExportarFendaralis>([&](TFormExportarFendaralis* d) {
            Clic(d, "BExportar");
            abierto = d->isVisible();
            Clic(d, "BCancelar");
        });
        Exportar();
        QVERIFY(abierto);
        // The servers were not restarted between the halves, so the list holds one id request from
        // each and no vqexporta.
        QCOMPARE(Scripts(), (std::vector<std::string>{"/ctq21/vqactiv.php?idcentrozp=", "/ctq21/vqactiv.php?idcentrozp="}));
        QVERIFY(Mensajes().find("No se puede subir") != std::string::npos);
        // The local file is written before the upload is tried and stays after the failure.
        QVERIFY(fs::exists(EnCarpetaPrograma("fiexport77.xml")));
    }
};

QTEST_MAIN(PruebaExportarFendaralis)
#include "prueba_exportar_fendaralis.moc"

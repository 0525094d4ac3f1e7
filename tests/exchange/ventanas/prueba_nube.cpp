// The cloud store through the main window's commands and the dialog's own
// controls: a save and an open of the stored copy bring back the same
// timetable; deleting asks first; the store keeps at most 20; an
// unreachable server and a damaged archive are said, never taken as done.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/servidores_red.h"
#include "exchange/nube.h"
#include "exchange/ventanas/nube_dlg.h"
#include "model/archivo_ini.h"
#include "model/modelo.h"

using namespace medranto;
using namespace medranto::prueba;
namespace fs = std::filesystem;

namespace {

// Clicks the name cell of a grid row.
void ElegirFila(QWidget* d, int fila) {
    auto* sg = Hijo<QTableWidget>(d, "SG");
    const QRect celda = sg->visualRect(sg->model()->index(fila, 1));
    QTest::mouseClick(sg->viewport(), Qt::LeftButton, {}, celda.center());
}

void Teclear(QWidget* d, const QString& texto) {
    auto* ed = Hijo<QLineEdit>(d, "EdNombre");
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Delete);
    QTest::keyClicks(ed, texto);
}

std::string LeerBytes(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

QStringList Nombres(QWidget* d) {
    QStringList r;
    auto* sg = Hijo<QTableWidget>(d, "SG");
    for (int i = 0; i < sg->rowCount() && sg->item(i, 1); ++i) r << sg->item(i, 1)->text();
    return r;
}

}  // namespace

class PruebaNube : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::unique_ptr<ServidoresPrueba> servidores_;
    std::string archivo_;

    PuertoMensajesGuion& mensajes() { return modulo_->mensajes; }
    void Orden(const char* nombre) { ventana_->findChild<QAction*>(QString::fromLatin1(nombre))->trigger(); }
    fs::path Area() const { return servidores_->areaFtp(); }
    void Guardados(int n) const {
        for (int i = 0; i < n; ++i) std::ofstream(Area() / ("h" + std::to_string(100 + i) + ".zip")) << "x";
    }
    bool Mostrado(const std::string& parte) const {
        for (const auto& m : modulo_->mensajes.mostrados)
            if (m.texto.find(parte) != std::string::npos) return true;
        return false;
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        SembrarRecursos(MEDRANTO_RECURSOS);
        QDir::setCurrent(QString::fromStdString(CarpetaProgramaUsuario()));
        modulo_ = std::make_unique<ModuloConPuertos>();
        ventana_ = std::make_unique<TMainForm>();
        ventana_->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana_.get()));
        archivo_ = (entorno_.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), archivo_), 1);
        QVERIFY(ventana_->AbrirArchivo(archivo_));
    }
    void init() {
        servidores_ = std::make_unique<ServidoresPrueba>(entorno_.carpetaPrograma().toStdString() + "/servidor");
        servidores_->Configurar();
        mensajes().mostrados.clear();
        mensajes().respuestas.clear();
    }
    void cleanup() {
        servidores_.reset();
        fs::remove_all(entorno_.carpetaPrograma().toStdString() + "/servidor");
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // The copy is stored under the typed name made safe; the open timetable
    // keeps its file and its changed marks; opening the copy brings the
    // same timetable back from the store's folder and takes it off the server.
    void salvarYAbrirDevuelvenElMismoHorario() {
        const std::vector<TSesion> sesiones(M().Sesiones.begin(), M().Sesiones.begin() + M().UltimaSesion + 1);
        const int profes = M().NumProfes;
        Horario().DatosModificados = true;
        QStringList listados;
        EnModal<TFormNube>([&](TFormNube* d) {
            listados = Nombres(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Salvar horario en la nube"));
            QCOMPARE(Hijo<QLineEdit>(d, "EdNombre")->text(), QStringLiteral("escuela"));
            Teclear(d, QStringLiteral("Copia Nube.DAT"));
            Clic(d, "BOK");
        });
        Orden("MSalvarhorarioenlanube");
        QVERIFY(listados.isEmpty());
        QVERIFY(fs::exists(Area() / "copia_nube.zip"));
        QCOMPARE(Horario().ArchivoActual, archivo_);
        QVERIFY(Horario().DatosModificados);
        const auto peticiones = servidores_->Peticiones();
        QCOMPARE(peticiones.size(), std::size_t{2});
        QVERIFY(peticiones[0].rfind("/ctq21/nube/lista_nube.php?cod_centro= ", 0) == 0);
        QVERIFY(peticiones[1].rfind("/ctq21/nube/sube.php?cod_centro=&fichero=copia_nube.zip ", 0) == 0);

        M().NumProfes = 0;  // what the open must bring back
        mensajes().respuestas = {IdNo};  // the changed timetable is not saved
        EnModal<TFormNube>([&](TFormNube* d) {
            listados = Nombres(d);
            QVERIFY(!Hijo<QLineEdit>(d, "EdNombre")->isEnabled());
            ElegirFila(d, 0);
            QCOMPARE(Hijo<QLineEdit>(d, "EdNombre")->text(), QStringLiteral("copia_nube"));
            Clic(d, "BOK");
        });
        Orden("MAbrirhorariodesdelanube");
        QCOMPARE(listados, QStringList{QStringLiteral("copia_nube")});
        QVERIFY(Mostrado("Archivo actual (escuela) ha sido modificado."));
        QCOMPARE(Horario().ArchivoActual, EnCarpetaPrograma("nube/copia_nube.dat"));
        QCOMPARE(M().NumProfes, profes);
        QVERIFY(std::equal(sesiones.begin(), sesiones.end(), M().Sesiones.begin()));
        QVERIFY(!fs::exists(Area() / "copia_nube.zip"));
        QVERIFY(servidores_->Peticiones().back().rfind("/ctq21/nube/baja.php?cod_centro=&fichero=copia_nube.zip ", 0) == 0);
        QVERIFY(!fs::exists(EnCarpetaPrograma("nube/copia_nube.dat.anterior")));
        QVERIFY(ventana_->AbrirArchivo(archivo_));
    }

    // A stored timetable that arrives whole but cannot be opened leaves the
    // open timetable and its own file in the store's folder as they were,
    // even when it bears that file's name.
    void horarioQueNoSeAbreNoReemplazaElPropio() {
        const std::string propio = EnCarpetaPrograma("nube/propio.dat");
        fs::create_directories(EnCarpetaPrograma("nube"));
        QCOMPARE(EscribirCentro(modulo_->dm, CentroEscolar(), propio), 1);
        QVERIFY(ventana_->AbrirArchivo(propio));
        Orden("MSalvarDatos");  // the work of the open timetable is in its file
        const std::string antes = LeerBytes(propio);
        const std::string fuera = EnCarpetaPrograma("fuera");
        fs::create_directories(fuera);
        std::ofstream(nube::RutaHorario(fuera, "propio")) << "no es un horario";
        std::string error;
        QVERIFY2(nube::CrearZip(fuera, "propio", error), error.c_str());
        fs::copy_file(nube::RutaZip(fuera, "propio"), Area() / "propio.zip");
        EnModal<TFormNube>([&](TFormNube* d) {
            ElegirFila(d, 0);
            Clic(d, "BOK");
        });
        Orden("MAbrirhorariodesdelanube");
        QVERIFY(Mostrado("Imposible abrir archivo."));
        QCOMPARE(Horario().ArchivoActual, propio);
        QVERIFY(LeerBytes(propio) == antes);
        QVERIFY(!fs::exists(propio + ".anterior"));
        fs::remove_all(fuera);
        QVERIFY(ventana_->AbrirArchivo(archivo_));
    }

    // Deleting asks first: No keeps the stored copy; Yes deletes it and
    // closes the dialog. An empty name asks nothing.
    void borrarPreguntaAntes() {
        Guardados(2);
        EnModal<TFormNube>([&](TFormNube* d) {
            Teclear(d, QString());
            Clic(d, "BBorrar");
            QVERIFY(mensajes().mostrados.empty());
            ElegirFila(d, 1);
            mensajes().respuestas = {IdNo};
            Clic(d, "BBorrar");
            QVERIFY(d->isVisible());
            QVERIFY(fs::exists(Area() / "h101.zip"));
            mensajes().respuestas = {IdSi};
            Clic(d, "BBorrar");
        });
        Orden("MSalvarhorarioenlanube");
        QCOMPARE(mensajes().mostrados.size(), std::size_t{2});
        QCOMPARE(mensajes().mostrados[1].texto, std::string("\xBF" "Esta usted seguro?."));
        QVERIFY(!fs::exists(Area() / "h101.zip"));
        QVERIFY(fs::exists(Area() / "h100.zip"));
    }

    // With 20 stored the save is refused and the dialog stays open without
    // its OK button; with 19 it is stored.
    void limiteDeVeinte() {
        Guardados(20);
        bool abierto = false, ok = true;
        EnModal<TFormNube>([&](TFormNube* d) {
            QCOMPARE(Nombres(d).size(), 20);
            Teclear(d, QStringLiteral("nuevo"));
            Clic(d, "BOK");
            abierto = d->isVisible();
            ok = Hijo<QPushButton>(d, "BOK")->isVisible();
            QCOMPARE(d->windowTitle(), QString::fromUtf8("El número máximo de archivos es 20."));
            Clic(d, "BCancel");
        });
        Orden("MSalvarhorarioenlanube");
        QVERIFY(abierto);
        QVERIFY(!ok);
        QVERIFY(Mostrado("El n\xFAmero m\xE1ximo de archivos es 20."));
        QVERIFY(!fs::exists(Area() / "nuevo.zip"));
        fs::remove(Area() / "h100.zip");
        EnModal<TFormNube>([&](TFormNube* d) {
            Teclear(d, QStringLiteral("nuevo"));
            Clic(d, "BOK");
        });
        Orden("MSalvarhorarioenlanube");
        QVERIFY(fs::exists(Area() / "nuevo.zip"));
    }

    // An unreachable server, or an address that is not a web one, is said
    // and leaves nothing to press but Cancel; a damaged archive is said and
    // opens nothing.
    void fallosQueSeDicen() {
        const std::pair<const char*, const char*> direcciones[] = {
            {"http://127.0.0.1:1", "No se puede conectar con el servidor"},
            {"127.0.0.1:1", "Direcci\xF3n de servidor no v\xE1lida: 127.0.0.1:1"},
        };
        for (const auto& [direccion, causa] : direcciones) {
            ArchivoIni(EnCarpetaPrograma("medranto.ini")).Escribir(SeccionServidor, ClaveServidorWeb, direccion);
            mensajes().mostrados.clear();
            bool botones = true;
            EnModal<TFormNube>([&](TFormNube* d) {
                botones = Hijo<QPushButton>(d, "BOK")->isVisible() || Hijo<QPushButton>(d, "BBorrar")->isVisible();
                QVERIFY(Nombres(d).isEmpty());
                Clic(d, "BCancel");
            });
            Orden("MAbrirhorariodesdelanube");
            QVERIFY2(!botones, direccion);
            QVERIFY2(Mostrado("No se puede conectar con la nube"), direccion);
            QVERIFY2(Mostrado(causa), direccion);
        }

        servidores_->Configurar();
        std::ofstream(Area() / "roto.zip") << "<html>no es un zip</html>";
        bool abierto = false;
        EnModal<TFormNube>([&](TFormNube* d) {
            ElegirFila(d, 0);
            Clic(d, "BOK");
            abierto = d->isVisible();
            Clic(d, "BCancel");
        });
        Orden("MAbrirhorariodesdelanube");
        QVERIFY(abierto);
        QVERIFY(Mostrado("da\xF1" "ado"));
        QCOMPARE(Horario().ArchivoActual, archivo_);
    }
};

QTEST_MAIN(PruebaNube)
#include "prueba_nube.moc"

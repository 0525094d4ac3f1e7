#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "comun/dialogos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/escuela_completa_prueba.h"
#include "comun/ficha_profesor_prueba.h"
#include "comun/programa_ventanas.h"
#include "comun/puertos_prueba.h"
#include "exchange/bd_intercambio.h"
#include "platform/db/base_datos.h"
#include "platform/db/tabla.h"
#include "exchange/convertidores.h"
#include "exchange/ventanas/asistente_exportar.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/mensajes.h"

using namespace medranto;
namespace fs = std::filesystem;

namespace {

void Elegir(QWidget* w, int fila) {
    auto* boton = Hijo<QRadioButton>(w, QStringLiteral("Fila%1").arg(fila).toLatin1().constData());
    QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(8, boton->height() / 2));  // on its mark
}

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// An executable shell script in the program folder, standing for an outside program.
void Script(const std::string& nombre, const std::string& cuerpo) {
    const std::string ruta = EnCarpetaPrograma(nombre);
    std::ofstream(ruta) << "#!/bin/sh\n" << cuerpo << "\n";
    fs::permissions(ruta, fs::perms::owner_all);
}

}  // namespace

class PruebaAsistenteExportar : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;
    std::unique_ptr<TDataMod> dm_;
    std::string centro_;

    // The school open in a window, with its solution frame: "Exportar" is on.
    void Abrir(TMainForm& ventana) {
        ventana.resize(1200, 800);
        ventana.show();
        QVERIFY(ventana.AbrirArchivo(centro_));
        QVERIFY(ventana.accion(QStringLiteral("MExportar"))->isEnabled());
        guion_.mostrados.clear();
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        SembrarPlantillasIntercambio();
        dm_ = std::make_unique<TDataMod>();
        DataMod = dm_.get();
        Puerto<PuertoMensajes>::Instalar(&guion_);
        centro_ = EnCarpetaPrograma("Centro.dat");
        QCOMPARE(RenovarBasesTrabajo(*dm_), 1);
        QVERIFY(CrearModelo() == 1);
        QVERIFY(GuardarEscuelaCompleta(*dm_, centro_));
        LiberarModelo();
    }
    void cleanupTestCase() {
        Puerto<PuertoMensajes>::Instalar(nullptr);
        DataMod = nullptr;
        dm_.reset();
    }
    void init() {
        guion_.mostrados.clear();
        guion_.respuestas.clear();
        for (const auto& e : fs::directory_iterator(CarpetaProgramaUsuario()))  // no converter left from another test
            if (e.path().filename().string().rfind("TransQuilda", 0) == 0) fs::remove(e.path());
        Script("SQLiteDBase", "echo \"$1 $2 $3\" >> herramienta.txt");
        fs::remove("herramienta.txt");
    }

    // From the menu: both exchange databases written, the database tool run
    // on each, then the wizard; the CSV row writes the files and closes.
    void delMenuALosArchivosCsv() {
        TMainForm ventana;
        Abrir(ventana);
        bool visto = false;
        EnModal<TFormAsistenteExportar>([&](TFormAsistenteExportar* w) {
            visto = true;
            QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(w->findChildren<QRadioButton*>().size(), TFormAsistenteExportar::NumFilas);
            QCOMPARE(Hijo<QRadioButton>(w, "Fila28")->text(), QStringLiteral("Archivo CSV(;)"));
            QCOMPARE(Hijo<QRadioButton>(w, "Fila8")->text(), QStringLiteral("Séneca"));
            QCOMPARE(w->FilaElegida(), -1);
            QVERIFY(!Hijo<QPushButton>(w, "BAnterior")->isVisible());
            QCOMPARE(LeerTransformado(), 0);
            Elegir(w, TFormAsistenteExportar::FilaCSV);
            Capturar(w, "asistente_exportar");
            Clic(w, "BSiguiente");
        });
        ventana.accion(QStringLiteral("MExportar"))->trigger();
        QVERIFY(visto);
        const std::string carpeta = AnsiDesdeUtf8(EnCarpetaPrograma("Export"));
        QCOMPARE(Textos(guion_), std::vector<std::string>{"Proceso terminado\nLos archivos est\xE1n en la carpeta " + carpeta + "."});
        const std::string propia = RutaIntercambio(BaseIntercambio::Propia), gestion = RutaIntercambio(BaseIntercambio::Gestion);
        QCOMPARE(Leer("herramienta.txt"), "3 " + propia + " importar\n1 " + gestion + " importar\n");
        const std::string soluc = Leer(EnCarpetaPrograma("Export/soluc.csv"));
        QVERIFY(soluc.rfind("ASIG;PROF;CODGRUPO;TURNO;NIVEL;CURSO;GRUPO;AULA;DIA;HORA;SESIONES;NALUM;MARCO;\r\n", 0) == 0);
        QVERIFY(std::count(soluc.begin(), soluc.end(), '\n') > 1);
        for (const char* archivo : {"NomAsg.csv", "Prof.csv", "Grup.csv", "Aula.csv", "Asig.csv", "Marcos.csv"})
            QVERIFY2(fs::exists(EnCarpetaPrograma(std::string("Export/") + archivo)), archivo);
    }

    // A name typed into the first teacher's record, the user going to the
    // menu without leaving it: the exchange databases and the CSV files
    // carry the new name, not the one it replaced.
    void loRecienTecleadoSeExporta() {
        TMainForm ventana;
        Abrir(ventana);
        const std::string abrev = TeclearEnPrimerProfesor(ventana, "wwDBEditNomProf", QStringLiteral("Nombre; nuevo"));
        QVERIFY(!abrev.empty());
        EnModal<TFormAsistenteExportar>([&](TFormAsistenteExportar* w) {
            Elegir(w, TFormAsistenteExportar::FilaCSV);
            Clic(w, "BSiguiente");
        });
        ventana.accion(QStringLiteral("MExportar"))->trigger();
        for (BaseIntercambio capa : {BaseIntercambio::Propia, BaseIntercambio::Gestion}) {
            BaseDatos bd(RutaIntercambio(capa));
            bd.Conectar();
            const char* tabla = capa == BaseIntercambio::Propia ? "PROF" : "proft";
            const Valor nombre = bd.Consultar(std::string("SELECT NOMBRE FROM ") + tabla + " WHERE ABREV = ?", {TextoAnsi(abrev)});
            QCOMPARE(nombre.ComoTextoUtf8(), std::string("Nombre; nuevo"));
        }
        const std::string prof = Leer(EnCarpetaPrograma("Export/Prof.csv"));
        QVERIFY2(prof.find(";" + abrev + ";\"Nombre; nuevo\";") != std::string::npos, prof.c_str());
    }

    // A converter row: the converter gets "importar" and the wizard's own
    // window handle, and once it sets the flag the wizard terminates it and
    // closes.
    void convertidorQueTermina() {
        Script("TransQuildaDelphos", "echo \"$@\" > convertidor.txt; echo $$ > pid.txt\n"
                                     "printf '[Transformadores]\\r\\nTransformado=1\\r\\n' > medranto.ini; sleep 30");
        TMainForm ventana;
        Abrir(ventana);
        QString manejador;
        EnModal<TFormAsistenteExportar>([&](TFormAsistenteExportar* w) {
            manejador = QString::fromStdString(TextoManejador(reinterpret_cast<const void*>(w->winId())));
            Elegir(w, 3);
            Clic(w, "BSiguiente");
        });
        ventana.accion(QStringLiteral("MExportar"))->trigger();
        QCOMPARE(Textos(guion_), std::vector<std::string>{});
        QCOMPARE(QString::fromStdString(Leer("convertidor.txt")), QStringLiteral("importar ") + manejador + QLatin1Char('\n'));
        QVERIFY(manejador != QString::fromStdString(TextoManejador(reinterpret_cast<const void*>(ventana.winId()))));
        QCOMPARE(LeerTransformado(), 1);  // not reset after the wait
        QVERIFY(::kill(std::stoi(Leer("pid.txt")), 0) != 0);
    }

    // Cerrar while a converter runs without finishing ends the wait at once
    // and terminates the converter; the window stays live during the wait.
    void cerrarDuranteLaEspera() {
        Script("TransQuildaSauce", "echo $$ > pid.txt; sleep 30");
        fs::remove("pid.txt");
        TMainForm ventana;
        Abrir(ventana);
        EnModal<TFormAsistenteExportar>([&](TFormAsistenteExportar* w) {
            Elegir(w, 7);
            QTimer::singleShot(300, w, [w] { Clic(w, "BCerrar"); });
            Clic(w, "BSiguiente");  // returns when the wait has ended
        });
        QElapsedTimer reloj;
        reloj.start();
        ventana.accion(QStringLiteral("MExportar"))->trigger();
        QVERIFY(reloj.elapsed() < 20000);
        QCOMPARE(Textos(guion_), std::vector<std::string>{});
        QCOMPARE(LeerTransformado(), 0);
        QVERIFY(::kill(std::stoi(Leer("pid.txt")), 0) != 0);
    }

    // Missing outside programs are reported, never awaited: without the
    // database tool the command says so once and goes on; a missing
    // converter leaves the wizard at step 2, from which Anterior and Cerrar
    // still work.
    void programasQueFaltan() {
        fs::remove(EnCarpetaPrograma("SQLiteDBase"));
        TMainForm ventana;
        Abrir(ventana);
        int paso = 0, pasoVuelta = 0;
        EnModal<TFormAsistenteExportar>([&](TFormAsistenteExportar* w) {
            Elegir(w, 6);
            Clic(w, "BSiguiente");
            paso = w->Paso();
            Clic(w, "BAnterior");
            pasoVuelta = w->Paso();
            Clic(w, "BCerrar");
        });
        ventana.accion(QStringLiteral("MExportar"))->trigger();
        QCOMPARE(paso, 2);
        QCOMPARE(pasoVuelta, 1);
        const auto textos = Textos(guion_);
        QCOMPARE(textos.size(), std::size_t(2));
        QVERIFY(textos[0].find("SQLiteDBase") != std::string::npos);
        QVERIFY(textos[1].find("No se encuentra el programa externo TransQuildaSaga") == 0);
        QVERIFY(fs::exists(RutaIntercambio(BaseIntercambio::Propia)));  // written all the same
    }
};

QTEST_MAIN(PruebaAsistenteExportar)
#include "prueba_asistente_exportar.moc"

// One process at a time on a program folder: the real program started
// beside a copy that works on the folder, and two runs of the generation
// runner at once.
#include <QtTest>

#include <QProcess>
#include <memory>

#include "app/abrir_horario.h"
#include "app/bases_trabajo.h"
#include "app/candado_carpeta.h"
#include "app/carpeta_programa.h"
#include "app/salvar_horario.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "exchange/bd_intercambio.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

constexpr const char* kTablasEntrada[] = {"NomAsg", "Prof", "Grup", "Aula", "Asig"};

// Rows of each input table of a timetable file, in the order above.
QList<qint64> FilasEntrada(const QString& archivo) {
    BaseDatos bd(archivo.toStdString());
    bd.Conectar();
    QList<qint64> filas;
    for (const char* t : kTablasEntrada)
        filas << bd.Consultar(std::string("SELECT COUNT(*) FROM ") + t).ComoEntero();
    return filas;
}

QByteArray Bytes(const std::string& ruta) {
    QFile f(QString::fromStdString(ruta));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A process of the program or of a tool, with this test's environment.
std::unique_ptr<QProcess> Arrancar(const QString& programa, const QStringList& argumentos = {}) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(programa);
    p->setArguments(argumentos);
    p->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    p->start();
    return p;
}

void Terminar(QProcess& p) {
    p.terminate();
    if (!p.waitForFinished(10000)) p.kill();
    p.waitForFinished(10000);
}

}  // namespace

class PruebaProcesos : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    TDataMod* dm_ = nullptr;
    QString escuela_, grande_;

    QString Datos(const char* nombre) const { return entorno_.carpetaPrograma() + QStringLiteral("/") + nombre; }

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        PrepararCarpetaPrograma();
        modulo_ = std::make_unique<ModuloConPuertos>();
        dm_ = &modulo_->dm;
        QVERIFY(RenovarBasesTrabajo(*dm_));
        escuela_ = Datos("escuela.dat");
        grande_ = Datos("grande.dat");
        QCOMPARE(EscribirCentro(*dm_, CentroEscolar(), escuela_.toStdString()), 1);
        QCOMPARE(EscribirCentro(*dm_, CentroGrande(), grande_.toStdString()), 1);
        QVERIFY(FilasEntrada(escuela_) != FilasEntrada(grande_));
        for (qint64 n : FilasEntrada(escuela_)) QVERIFY(n > 0);
    }
    void cleanupTestCase() {
        modulo_.reset();
        LiberarModelo();
    }

    // This process works on the program folder as the program does; a second
    // start of the real program is refused in Spanish and leaves the working
    // database alone, so the first one's save keeps every row. Once the folder
    // is free the program starts, seeds the exchange templates beside its own
    // and holds the folder.
    void unaSegundaCopiaDelProgramaNoTocaLaPrimera() {
        const std::string carpeta = CarpetaProgramaUsuario();
        CandadoCarpeta candado;
        QVERIFY(candado.Tomar(carpeta));
        QVERIFY(RenovarBasesTrabajo(*dm_));
        QVERIFY(AbrirHorario(*dm_, escuela_.toStdString()));
        const std::string trabajo = EnCarpetaPrograma(ArchivoBaseTrabajo);
        const QByteArray antes = Bytes(trabajo);

        auto segunda = Arrancar(QStringLiteral(MEDRANTO_PROGRAMA));
        QVERIFY(segunda->waitForStarted());
        QByteArray error;
        QTRY_VERIFY_WITH_TIMEOUT((error += segunda->readAllStandardError()).contains("ya est\xC3\xA1 en marcha"), 20000);
        QVERIFY(segunda->state() == QProcess::Running);  // its message box waits for the user
        Terminar(*segunda);
        QCOMPARE(Bytes(trabajo), antes);

        const QString copia = Datos("copia.dat");
        QCOMPARE(SalvarHorario(*dm_, copia.toStdString()), 1);
        QCOMPARE(FilasEntrada(copia), FilasEntrada(escuela_));

        candado.Soltar();
        const std::string plantillaIntercambio = RutaPlantillaIntercambio(BaseIntercambio::Gestion);
        QVERIFY(!QFile::exists(QString::fromStdString(plantillaIntercambio)));
        auto otra = Arrancar(QStringLiteral(MEDRANTO_PROGRAMA));
        QVERIFY(otra->waitForStarted());
        // Started for good: it renewed the working database, under its lock.
        const QByteArray vacia = Bytes(EnCarpetaPrograma(std::string(CarpetaReferencia) + "/" + ArchivoBaseTrabajo));
        QTRY_COMPARE_WITH_TIMEOUT(Bytes(trabajo), vacia, 20000);
        QVERIFY(QFile::exists(QString::fromStdString(plantillaIntercambio)));
        CandadoCarpeta prueba;
        QVERIFY(!prueba.Tomar(carpeta));
        Terminar(*otra);
        QVERIFY(!otra->readAllStandardError().contains("en marcha"));
        QVERIFY(prueba.Tomar(carpeta));  // the lock went with the process
    }

    // Two runs of the runner at once, on two schools, with one program folder:
    // each output holds its own school, and the user's working databases are
    // not touched.
    void dosGeneradoresALaVezSalvanCadaUnoSuCentro() {
#ifndef MEDRANTO_GENERAR
        QSKIP("the runner is not built");
#else
        const std::string trabajo = EnCarpetaPrograma(ArchivoBaseTrabajo);
        const QByteArray antes = Bytes(trabajo);
        const QString salidaGrande = Datos("salida_grande.dat"), salidaEscuela = Datos("salida_escuela.dat");
        const QString generar = QStringLiteral(MEDRANTO_GENERAR);
        auto uno = Arrancar(generar, {grande_, QStringLiteral("PonerTodas"), QStringLiteral("1"), QStringLiteral("2"), salidaGrande});
        auto dos = Arrancar(generar, {escuela_, QStringLiteral("PonerTodas"), QStringLiteral("1"), QStringLiteral("2"), salidaEscuela});
        for (QProcess* p : {uno.get(), dos.get()}) {
            QVERIFY(p->waitForFinished(120000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(FilasEntrada(salidaGrande), FilasEntrada(grande_));
        QCOMPARE(FilasEntrada(salidaEscuela), FilasEntrada(escuela_));
        QCOMPARE(Bytes(trabajo), antes);
#endif
    }
};

QTEST_MAIN(PruebaProcesos)
#include "prueba_procesos.moc"

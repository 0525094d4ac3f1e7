// The list of sessions removed by a regeneration: its head line, its lines
// as the engine describes the sessions, and its two buttons.
#include <QtTest>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "app/puerto_impresion.h"
#include "comun/rejillas_prueba.h"
#include "generation/medidas_solucion.h"
#include "model/modelo.h"
#include "solution/quitadas.h"

using namespace medranto;

namespace {

// Keeps, at each print request, the lines of the open removed-sessions list.
struct ImpresionVista : PuertoImpresion {
    std::vector<std::vector<std::string>> impresas;
    void ImprimirListas() override { impresas.push_back(FormQuitadas ? FormQuitadas->Lineas() : std::vector<std::string>{}); }
};

std::string Linea(int s) {
    char d[TamDescripcion];
    return DescribirSesion(s, d);
}

}  // namespace

class PruebaQuitadas : public QObject {
    Q_OBJECT
    std::vector<std::string> lineas_;

private slots:
    void initTestCase() {
        QVERIFY(ModeloCreado() || CrearModelo() == 1);
        VaciarModelo();
        BorrarSolucion(1);
        CrearRecurso(TipoRecurso::Prof, 0, "P1");
        CrearRecurso(TipoRecurso::Grup, 0, "1A");
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        CrearRecurso(TipoRecurso::Aula, 1, "LAB");
        CrearLinea(0, 0, 0, IdIndeterminado);
        M().NomAsigs[0].id = 0;
        M().NomAsigs[0].ABREV.asignar("FIS");
        M().NumNomAsig = 1;
        const int elegida = CrearSesion(0, 2), sinElegir = CrearSesion(0, 2);
        M().Sesiones[elegida].aulaElegida = 1;
        lineas_ = {Linea(elegida), Linea(sinElegir)};
    }

    // The head line from the built-in texts; each session's line with its
    // room column: the chosen room, or blanks when none is chosen yet.
    void cabeceraYLineas() {
        TFormQuitadas ventana(nullptr);
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Lista de sesiones quitadas"));
        QCOMPARE(ventana.findChild<QLabel*>(QStringLiteral("LabelTitulos"))->text(),
                 QStringLiteral("Asig.     Grupo     Prof.     Aula     Sesiones     Conex"));
        QCOMPARE(ventana.findChild<QPushButton*>(QStringLiteral("BImprimir"))->text(), QStringLiteral("Imprimir"));
        QCOMPARE(ventana.findChild<QPushButton*>(QStringLiteral("BCancelar"))->text(), QStringLiteral("Cerrar"));
        ventana.Anadir(lineas_);
        QCOMPARE(ventana.lista()->count(), 2);
        QCOMPARE(ventana.Lineas(), lineas_);
        QCOMPARE(QString::fromStdString(lineas_[0].substr(33, 3)), QStringLiteral("LAB"));
        QCOMPARE(QString::fromStdString(lineas_[1].substr(33, 10)), QString(10, QLatin1Char(' ')));
        QCOMPARE(QString::fromStdString(lineas_[0].substr(0, 3)), QStringLiteral("FIS"));
    }

    // "Imprimir" hands the open list to the list report and closes the
    // dialog; "Cerrar" closes it without printing.
    void imprimirYCerrar() {
        ImpresionVista impresion;
        Puerto<PuertoImpresion>::Instalacion instalada(impresion);
        for (const char* boton : {"BImprimir", "BCancelar"}) {
            TFormQuitadas ventana(nullptr);
            ventana.Anadir(lineas_);
            QTimer::singleShot(0, &ventana, [&ventana, boton] {
                QTest::mouseClick(ventana.findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
            });
            const int resultado = ventana.exec();
            QCOMPARE(resultado, int(std::string(boton) == "BImprimir" ? QDialog::Accepted : QDialog::Rejected));
        }
        QCOMPARE(impresion.impresas.size(), std::size_t(1));
        QCOMPARE(impresion.impresas[0], lineas_);
        QVERIFY(!FormQuitadas);
    }
};

QTEST_MAIN(PruebaQuitadas)
#include "prueba_quitadas.moc"

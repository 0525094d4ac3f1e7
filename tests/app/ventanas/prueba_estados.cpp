#include <QtTest>

#include <QFile>
#include <QListWidget>

#include "app/estado_horario.h"
#include "app/ventanas/estados_form.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"

using namespace medranto;

class PruebaEstados : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;

    QString Ruta(const char* nombre) const { return entorno_.carpetaPrograma() + "/" + nombre; }
    void Tocar(const char* nombre) {
        QFile f(Ruta(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void listaYBorraLosEstadosDelHorario() {
        for (const char* f : {"Centro.Q01", "Centro.Q03", "Centro.QOM", "Otro.Q02"}) Tocar(f);
        TMainForm ventana;
        Horario().ArchivoActual = Ruta("Centro.dat").toStdString();
        TFormEstados dialogo(&ventana);
        QListWidget* lista = dialogo.lista();
        QCOMPARE(lista->count(), 2);
        QStringList numeros;
        for (int i = 0; i < lista->count(); ++i) numeros << lista->item(i)->text().left(5);
        numeros.sort();
        QCOMPARE(numeros, (QStringList{"01   ", "03   "}));
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith("03")) lista->setCurrentRow(i);
        dialogo.BBorrarClick();
        QVERIFY(!QFile::exists(Ruta("Centro.Q03")));
        QCOMPARE(lista->count(), 1);
        dialogo.BBorrartodosClick();
        QVERIFY(!QFile::exists(Ruta("Centro.Q01")));
        QVERIFY(QFile::exists(Ruta("Centro.QOM")));
        QVERIFY(QFile::exists(Ruta("Otro.Q02")));
        QCOMPARE(lista->count(), 0);
        Horario().ArchivoActual.clear();
    }
};

QTEST_MAIN(PruebaEstados)
#include "prueba_estados.moc"

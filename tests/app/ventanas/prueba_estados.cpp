#include <QtTest>

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <set>

#include "app/estado_horario.h"
#include "app/ventanas/estados_form.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/ventana_con_centro.h"

using namespace medranto;

namespace {

// Saved states of ajeno.dat whose names differ from it in case, and the
// file that the line of a number recovers and deletes.
struct CasoEstado {
    std::vector<const char*> archivos;
    int numero;
    const char* elegido;
};

const CasoEstado kCasosEstado[] = {
    {{"ajeno.Q01", "ajeno.q07", "AJENO.Q05"}, 7, "ajeno.q07"},
    {{"ajeno.Q01", "ajeno.q07", "AJENO.Q05"}, 5, "AJENO.Q05"},
    {{"ajeno.q05", "AJENO.Q05", "ajeno.Q05"}, 5, "ajeno.Q05"},  // one number: the name the program writes
    {{"ajeno.q05", "AJENO.Q05"}, 5, "AJENO.Q05"},               // or else the first in byte order
};

// The numbers of the lines of the dialog, sorted.
QStringList Numeros(QListWidget* lista) {
    QStringList numeros;
    for (int i = 0; i < lista->count(); ++i) numeros << lista->item(i)->text().left(2);
    numeros.sort();
    return numeros;
}

void ClicEnLinea(QListWidget* lista, int numero) {
    const QString inicio = QString::asprintf("%02d   ", numero);
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text().startsWith(inicio))
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(i)).center());
}

}  // namespace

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
        // "Borrar todos" asks first: "No" keeps every copy.
        PuertoMensajesGuion mensajes;
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        mensajes.respuestas = {IdNo, IdSi};
        QPushButton* todos = dialogo.findChild<QPushButton*>(QStringLiteral("BBorrartodos"));
        QTest::mouseClick(todos, Qt::LeftButton);
        QCOMPARE(mensajes.mostrados.size(), std::size_t{1});
        QCOMPARE(mensajes.mostrados[0].flags, MsgSiNo);
        QVERIFY(QFile::exists(Ruta("Centro.Q01")));
        QCOMPARE(lista->count(), 1);
        QTest::mouseClick(todos, Qt::LeftButton);
        QCOMPARE(mensajes.mostrados.size(), std::size_t{2});
        QVERIFY(!QFile::exists(Ruta("Centro.Q01")));
        QVERIFY(QFile::exists(Ruta("Centro.QOM")));
        QVERIFY(QFile::exists(Ruta("Otro.Q02")));
        QCOMPARE(lista->count(), 0);
        QTest::mouseClick(todos, Qt::LeftButton);  // nothing left: nothing asked
        QCOMPARE(mensajes.mostrados.size(), std::size_t{2});
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Horario().ArchivoActual.clear();
    }

    // Borrar and Recuperar act on the line the user chose. The first line,
    // current by itself once the list has the focus, is no choice (Borrar
    // deleted that state unasked, and Return opened it), nor is the line
    // that moves up into the place of one deleted.
    void sinLineaElegidaNadaSeBorraNiSeRecupera() {
        const QString base = Ruta("elegir.dat");
        VentanaConCentro v(base);
        const QString carpeta = Ruta("elegir");
        QVERIFY(QDir().mkpath(carpeta));
        for (const char* f : {"Centro.dat", "Centro.Q01", "Centro.Q02", "Centro.Q03"})
            QVERIFY(QFile::copy(base, carpeta + "/" + f));
        v.Abrir(carpeta + "/Centro.dat");
        bool visto = false;
        EnModal<TFormEstados>([&](TFormEstados* d) {
            visto = true;
            const auto cerrar = qScopeGuard([d] {
                if (d->isVisible()) d->reject();  // a check that failed leaves the dialog open
            });
            QListWidget* lista = d->lista();
            QTRY_VERIFY(lista->hasFocus() && lista->currentItem());
            Clic(d, "BBorrar");
            QCOMPARE(lista->count(), 3);
            ClicEnLinea(lista, 2);
            Clic(d, "BBorrar");
            Clic(d, "BBorrar");
            QCOMPARE(lista->count(), 2);
            lista->setFocus();
            QTest::keyClick(lista, Qt::Key_Return);  // Recuperar, the default button
        });
        v.ventana.accion("MRecuperarEstadosAnteriores")->trigger();
        QVERIFY(visto);
        QCOMPARE(QString::fromStdString(Horario().ArchivoActual), carpeta + "/Centro.dat");
        QVERIFY(QFile::exists(carpeta + "/Centro.Q01"));
        QVERIFY(!QFile::exists(carpeta + "/Centro.Q02"));
        QVERIFY(QFile::exists(carpeta + "/Centro.Q03"));
    }

    void recuperaYBorraElArchivoListadoEnSuCaso() {
        const QString base = Ruta("base.dat");
        VentanaConCentro v(base);
        int caso = 0;
        for (const CasoEstado& c : kCasosEstado) {
            const QString carpeta = Ruta("caso") + QString::number(++caso);
            QVERIFY(QDir().mkpath(carpeta));
            std::set<QString> numeros;
            for (const char* f : c.archivos) {
                QVERIFY(QFile::copy(base, carpeta + "/" + f));
                numeros.insert(QString::fromLatin1(f).right(2));
            }
            QVERIFY(QFile::copy(base, carpeta + "/ajeno.dat"));
            v.Abrir(carpeta + "/ajeno.dat");

            const QString elegido = carpeta + "/" + c.elegido;
            v.modulo.mensajes.respuestas = {IdNo};
            EnModal<TFormEstados>([&](TFormEstados* d) {
                QCOMPARE(Numeros(d->lista()), QStringList(numeros.begin(), numeros.end()));  // one line a number
                ClicEnLinea(d->lista(), c.numero);
                Clic(d, "BRecuperar");
            });
            v.ventana.accion("MRecuperarEstadosAnteriores")->trigger();
            QTRY_COMPARE(QString::fromStdString(Horario().ArchivoActual), elegido);
            // The caption names the state's copy, which a save now writes.
            QCOMPARE(v.ventana.windowTitle(), QStringLiteral("Medranto Plus  ") + elegido.toLower());

            EnModal<TFormEstados>([&](TFormEstados* d) {
                ClicEnLinea(d->lista(), c.numero);
                Clic(d, "BBorrar");
                Clic(d, "BCancelar");
            });
            v.ventana.accion("MRecuperarEstadosAnteriores")->trigger();
            QTRY_VERIFY(!QFile::exists(elegido));
            for (const char* f : c.archivos)
                QCOMPARE(QFile::exists(carpeta + "/" + f), std::string(f) != c.elegido);
        }
        Horario().DatosModificados = false;
    }
};

QTEST_MAIN(PruebaEstados)
#include "prueba_estados.moc"

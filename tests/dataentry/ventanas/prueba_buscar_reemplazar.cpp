// The find window of the data frame over a column of subject names holding
// Mat, MAT, Lengua and Matemáticas: finding with and without case and whole
// word, in both directions, the end-of-list message; replacing one row and
// every following match, each stored; closing hides the window and "Buscar"
// shows the same one with its options.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "comun/centro_marco_prueba.h"
#include "dataentry/filtro_rapido.h"
#include "dataentry/form_buscar.h"
#include "dataentry/marco_datos.h"
#include "platform/db/tabla.h"
#include "model/mensajes.h"
#include "model/traduccion.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

namespace {

const QStringList kNombres = {"Mat", "MAT", "Lengua", QString::fromUtf8("Matem\u00e1ticas")};

}  // namespace

class PruebaBuscarReemplazar : public QObject, BancoCentro {
    Q_OBJECT

    RejillaDatos& Nombres() {
        Pestana(TMarcoDatos::TabNomAsg);
        return *marco_->rejilla(TMarcoDatos::TabNomAsg);
    }
    QStringList Columna() {
        RejillaDatos& r = *marco_->rejilla(TMarcoDatos::TabNomAsg);
        QStringList textos;
        for (int f = 0; f < r.modelo().rowCount(); ++f) textos << Celda(r, f, "NOMBRE");
        return textos;
    }
    // The names as stored in the working table, in the grid's order.
    QStringList Guardados() {
        Tabla& t = modulo_->dm.TablaNomAsg;
        QStringList textos;
        for (t.Primero(); !t.Eof(); t.Siguiente()) textos << QString::fromStdString(t.Campo("NOMBRE").ComoUtf8());
        return textos;
    }
    // The find window from the "Buscar" command, on the names column at `fila`.
    TFormBuscar& Buscar(int fila) {
        RejillaDatos& r = Nombres();
        Pulsar(r, fila, "NOMBRE");
        marco_->menuEdicion()->findChild<QAction*>("MBuscar")->trigger();
        return *marco_->formBuscar();
    }
    // The names grid sorted by a click on the title of the names.
    RejillaDatos& NombresPorNombre() {
        RejillaDatos& r = Nombres();
        PulsarTitulo(r, "NOMBRE");
        return r;
    }
    // The three lines of group 1A, each with its hours, through the group
    // box of the quick filter.
    RejillaDatos& LineasDel1A() {
        marco_.reset();
        Linea(0, "MAT", "1A", "ANA", "LAB", "2", "11");
        Linea(4, "MAT", "1A", "LUIS", "", "2", "11");
        marco_ = MarcoMostrado();
        RejillaDatos& r = Asignaturas();
        QLineEdit* grupo = marco_->panelFiltro().caja(FiltroAsig::Grup)->lineEdit();
        QTest::keyClicks(grupo, QStringLiteral("1A"));
        QTest::keyClick(grupo, Qt::Key_Return);
        QApplication::processEvents();
        return r;
    }
    // The stored rows of `tabla` whose `campo` holds `texto`, in any case.
    int Guardadas(const char* tabla, const char* campo, const QString& texto) {
        Tabla t(modulo_->dm.FDConnection, tabla, "N");
        t.Abrir();
        int n = 0;
        for (t.Primero(); !t.Eof(); t.Siguiente())
            n += QString::fromStdString(t.Campo(campo).ComoUtf8()).contains(texto, Qt::CaseInsensitive);
        return n;
    }
    void Boton(TFormBuscar& f, const char* boton) {
        QTest::mouseClick(f.findChild<QPushButton*>(boton), Qt::LeftButton);
        QApplication::processEvents();
    }
    void Escribir(QLineEdit* caja, const char* texto) {
        caja->selectAll();
        QTest::keyClicks(caja, QString::fromUtf8(texto));
    }

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void init() {
        QVERIFY(Preparar());
        // The grid lists them by abbreviation.
        Nombre(0, "LEN", "Mat");
        Nombre(1, "LEO", "MAT");
        Nombre(2, "MAT", "Lengua");
        Nombre(3, "MAU", "Matem\xE1ticas");
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        Nombres();
        QCOMPARE(Columna(), kNombres);
    }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    void encuentraSegunLasOpciones_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("mayoMin");
        QTest::addColumn<bool>("completa");
        QTest::addColumn<int>("direccion");
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("hallada");  // -1: the end of the list
        QTest::newRow("ignorando el caso, la fila de partida no cuenta") << "mat" << true << false << 0 << 0 << 1;
        QTest::newRow("con el caso, nada") << "mat" << false << false << 0 << 0 << -1;
        QTest::newRow("contenido en Matemáticas") << "Mat" << false << false << 0 << 1 << 3;
        QTest::newRow("palabra completa hacia el principio, solo Mat") << "Mat" << false << true << 1 << 3 << 0;
        QTest::newRow("palabra completa sin caso, no Matemáticas") << "mat" << true << true << 0 << 1 << -1;
    }
    void encuentraSegunLasOpciones() {
        QFETCH(QString, texto);
        QFETCH(bool, mayoMin);
        QFETCH(bool, completa);
        QFETCH(int, direccion);
        QFETCH(int, desde);
        QFETCH(int, hallada);
        TFormBuscar& f = Buscar(desde);
        f.mayoMin()->setChecked(mayoMin);
        f.palabraCompleta()->setChecked(completa);
        f.direccion(direccion)->setChecked(true);
        Escribir(f.textoBuscar(), texto.toUtf8().constData());
        Boton(f, "BBusca");
        Tabla& t = modulo_->dm.TablaNomAsg;
        if (hallada >= 0) {
            QCOMPARE(t.NumRegistro(), hallada + 1);
            QVERIFY(modulo_->mensajes.mostrados.empty());
            return;
        }
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].texto, std::string("Se ha llegado al final de la lista"));
        QCOMPARE(modulo_->mensajes.mostrados[0].titulo, std::string(TituloAtencion.data()));
        QCOMPARE(modulo_->mensajes.mostrados[0].flags, 0);
    }

    // "Reemplazar" sets the whole field of the row under the cursor, found
    // or not; "Reemplazar todo" every following match, silently; both stored.
    void reemplazaUnaYTodas() {
        TFormBuscar& f = Buscar(0);
        Escribir(f.textoBuscar(), "mat");
        Escribir(f.textoReemplazar(), "Ciencias");
        Boton(f, "BBusca");
        Boton(f, "BReemplazar");
        Pulsar(Nombres(), 3, "NOMBRE");  // leaving the row stores it
        QCOMPARE(Columna(), (QStringList{"Mat", "Ciencias", "Lengua", QString::fromUtf8("Matem\u00e1ticas")}));

        TFormBuscar& g = Buscar(0);
        Boton(g, "BReemplazaTodo");
        QCOMPARE(Columna(), (QStringList{"Mat", "Ciencias", "Lengua", "Ciencias"}));
        QCOMPARE(Guardados(), Columna());
        QVERIFY(modulo_->mensajes.mostrados.empty());
    }

    // Replacing gives a field what typing into it could: the number of a
    // row, a fixed column, takes nothing; a number no letters; a text no
    // more characters than its field holds. A refusal says so and changes
    // nothing. "zz" had been written into the number of the row found, a
    // text in an integer key. No key or click puts the grid's cursor on the
    // fixed column any more: the column is made the active one as the
    // frame's own jumps do.
    void reemplazaComoSiSeTecleara_data() {
        QTest::addColumn<QString>("campo");  // the column clicked; "N" made the active one
        QTest::addColumn<QString>("reemplazo");
        QTest::addColumn<QString>("guardado");  // in the first row afterwards
        QTest::addColumn<QString>("mensaje");
        const QString soloLectura = QStringLiteral("Esta columna no se puede cambiar.");
        const QString noValido = QStringLiteral("El texto de Reemplazar no es un valor de esta columna.");
        QTest::newRow("el numero de la fila") << "N" << "zz" << "1" << soloLectura;
        QTest::newRow("una letra en un numero") << "POND" << "x4" << "1" << noValido;
        QTest::newRow("un numero") << "POND" << "7" << "7" << "";
        QTest::newRow("un texto mas largo que su campo") << "ABREV" << "ABCDEFGHIJKL" << "ABCDEFGHIJ" << "";
    }
    void reemplazaComoSiSeTecleara() {
        QFETCH(QString, campo);
        QFETCH(QString, reemplazo);
        QFETCH(QString, guardado);
        QFETCH(QString, mensaje);
        RejillaDatos& r = Nombres();
        if (campo == QStringLiteral("N")) r.FijarCampoActivo("N");
        else Pulsar(r, 1, campo.toLatin1().constData());
        QCOMPARE(QString::fromStdString(r.CampoActivo()), campo);
        const std::string columna = r.CampoActivo();
        marco_->menuEdicion()->findChild<QAction*>("MBuscar")->trigger();
        TFormBuscar& f = *marco_->formBuscar();
        Escribir(f.textoBuscar(), Celda(r, 0, columna.c_str()).toUtf8().constData());
        Escribir(f.textoReemplazar(), reemplazo.toUtf8().constData());
        f.direccion(1)->setChecked(true);
        Boton(f, "BReemplazaTodo");
        Tabla& t = modulo_->dm.TablaNomAsg;
        t.Primero();
        QCOMPARE(QString::fromStdString(t.Campo(columna).ComoUtf8()), guardado);
        QCOMPARE(Celda(r, 0, columna.c_str()), guardado);
        if (mensaje.isEmpty()) {
            QVERIFY(modulo_->mensajes.mostrados.empty());
            return;
        }
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(modulo_->mensajes.mostrados[0].texto), mensaje);
        QCOMPARE(modulo_->mensajes.mostrados[0].flags, int(MsgAviso));
    }

    // A replacement that still matches is put once in each row: the walk
    // ends at the end of the table.
    void reemplazarPorAlgoQueCoincideTermina() {
        TFormBuscar& f = Buscar(0);
        Escribir(f.textoBuscar(), "a");
        Escribir(f.textoReemplazar(), "Mat");
        Boton(f, "BReemplazaTodo");
        QCOMPARE(Columna(), (QStringList{"Mat", "Mat", "Mat", "Mat"}));
        QCOMPARE(Guardados(), Columna());
    }

    // "Reemplazar todo" reaches every following match also when a replaced
    // row moves in a grid sorted by the searched column, or leaves a
    // filtered one: the walk went on from the row's new place, or from the
    // row after the next one, and matches were left as they were.
    void reemplazarTodoConFilasQueSeMueven_data() {
        QTest::addColumn<bool>("filtrada");
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<QString>("reemplazo");
        QTest::addColumn<int>("quedan");  // stored matches left: the row it started from
        QTest::newRow("nombres ordenados por la columna buscada") << false << "mat" << "Zoo" << 0;
        QTest::newRow("lineas filtradas por el grupo buscado") << true << "1A" << "1B" << 1;
    }
    void reemplazarTodoConFilasQueSeMueven() {
        QFETCH(bool, filtrada);
        QFETCH(QString, buscado);
        QFETCH(QString, reemplazo);
        QFETCH(int, quedan);
        RejillaDatos& r = filtrada ? LineasDel1A() : NombresPorNombre();
        // The sort outlives the frame: the names go back to their order.
        const auto ordenAbrev = qScopeGuard([this, filtrada] {
            if (!filtrada) PulsarTitulo(Nombres(), "ABREV");
        });
        const char* campo = filtrada ? "GRUP" : "NOMBRE";
        const char* tabla = filtrada ? "Asig" : "NomAsg";
        QCOMPARE(r.modelo().rowCount(), filtrada ? 3 : 4);
        QCOMPARE(Guardadas(tabla, campo, buscado), 3);
        Pulsar(r, 0, campo);
        marco_->menuEdicion()->findChild<QAction*>("MBuscar")->trigger();
        TFormBuscar& f = *marco_->formBuscar();
        Escribir(f.textoBuscar(), buscado.toUtf8().constData());
        Escribir(f.textoReemplazar(), reemplazo.toUtf8().constData());
        Boton(f, "BReemplazaTodo");
        QCOMPARE(Guardadas(tabla, campo, buscado), quedan);
        QCOMPARE(Guardadas(tabla, campo, reemplazo), 3 - quedan + (filtrada ? 2 : 0));
        QVERIFY(modulo_->mensajes.mostrados.empty());
    }

    // Closed, the window is only hidden; "Buscar" shows the same window
    // with its texts and options as they were.
    void cerrarOcultaYBuscarLaVuelveAMostrar() {
        TFormBuscar& f = Buscar(0);
        Escribir(f.textoBuscar(), "Len");
        f.palabraCompleta()->setChecked(true);
        f.mayoMin()->setChecked(false);
        f.direccion(1)->setChecked(true);
        f.close();
        QVERIFY(!f.isVisible());
        TFormBuscar& g = Buscar(2);
        QCOMPARE(&g, &f);
        QVERIFY(g.isVisible());
        QCOMPARE(g.textoBuscar()->text(), QStringLiteral("Len"));
        QVERIFY(g.palabraCompleta()->isChecked());
        QVERIFY(!g.mayoMin()->isChecked());
        QVERIFY(g.direccion(1)->isChecked());
    }
};

QTEST_MAIN(PruebaBuscarReemplazar)
#include "prueba_buscar_reemplazar.moc"

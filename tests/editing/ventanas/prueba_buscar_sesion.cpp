// The find-session dialog over the small school: its captions, the lists of
// its four lookups with their captions and column titles, a teacher and a
// group chosen from their lists, the session text read to four characters,
// a free type, and OK and Cancel.
#include <QtTest>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "editing/ventanas/buscar_sesion.h"
#include "comun/centro_marco_prueba.h"
#include "platform/grid/lista_busqueda.h"

using namespace medranto;

namespace {

// Acts on the list window once it shows, then closes it with OK.
void EnLista(std::function<void(DialogoLista&)> hacer) {
    QTimer::singleShot(0, [hacer] {
        auto* d = qobject_cast<DialogoLista*>(QApplication::activeModalWidget());
        if (!d) return EnLista(hacer);
        hacer(*d);
        d->accept();
    });
}

QStringList Titulos(QTableView* vista) {
    QStringList t;
    for (int c = 0; c < vista->model()->columnCount(); ++c)
        if (!vista->isColumnHidden(c)) t << vista->model()->headerData(c, Qt::Horizontal).toString();
    return t;
}

// Moves the list to the row whose key is `clave`.
void Elegir(DialogoLista& d, const char* clave) {
    QAbstractItemModel* m = d.vista()->model();
    for (int f = 0; f < m->rowCount(); ++f)
        if (m->index(f, 0).data().toString() == QLatin1String(clave)) d.vista()->selectRow(f);
}

}  // namespace

class PruebaBuscarSesion : public QObject, BancoCentro {
    Q_OBJECT

    // The dialog shown modally, worked by `hacer`, closed by `boton`.
    int Mostrar(std::function<void(TFormBuscarSesion&)> hacer, const char* boton, TFormBuscarSesion& f) {
        QTimer::singleShot(0, [&f, hacer, boton] {
            hacer(f);
            QTest::mouseClick(f.findChild<QPushButton*>(boton), Qt::LeftButton);
        });
        return f.exec();
    }

private slots:
    void initTestCase() {
        QVERIFY(Iniciar());
        QVERIFY(MostrarConComandos());  // the frame fills the list tables
    }
    void cleanupTestCase() {
        marco_.reset();
        modulo_.reset();
    }

    void titulosYCampos() {
        TFormBuscarSesion f(nullptr);
        QCOMPARE(f.windowTitle(), QStringLiteral("Buscar sesion"));
        QCOMPARE(f.findChild<QLabel*>("LBuscar")->text(),
                 QString::fromUtf8("Buscar una sesi\u00f3n con las siguientes caracter\u00edsticas:"));
        for (const char* nombre : {"LAsig", "LProf", "LGrup", "LAula", "LSesion", "LTipo"})
            QVERIFY2(f.findChild<QLabel*>(nombre), nombre);
        QCOMPARE(f.tipo()->count(), 2);
        QCOMPARE(f.tipo()->itemText(0), QStringLiteral("G"));
        QCOMPARE(f.tipo()->itemText(1), QStringLiteral("B"));
        QVERIFY(f.findChild<QPushButton*>("BOK")->isDefault());
    }

    // Each lookup's list: its caption and the titles of its columns.
    void listasConSusTitulos_data() {
        QTest::addColumn<int>("busqueda");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("columnas");
        QTest::newRow("asignaturas") << int(TFormBuscarSesion::NomAsg) << "Lista de nombres de asignaturas"
                                     << QStringList{"Abrev", "Nombre"};
        QTest::newRow("profesores") << int(TFormBuscarSesion::Profes) << "Lista de profesores" << QStringList{"Abrev", "Nombre"};
        QTest::newRow("grupos") << int(TFormBuscarSesion::Grupos) << "Lista de grupos"
                                << QStringList{"Abrev", "Nivel", "Curso", "Grupo"};
        QTest::newRow("aulas") << int(TFormBuscarSesion::Aulas) << "Lista de aulas" << QStringList{"Abrev", "Nombre"};
    }
    void listasConSusTitulos() {
        QFETCH(int, busqueda);
        QFETCH(QString, titulo);
        QFETCH(QStringList, columnas);
        TFormBuscarSesion f(nullptr);
        f.show();
        QString visto;
        QStringList vistas;
        EnLista([&](DialogoLista& d) {
            visto = d.windowTitle();
            vistas = Titulos(d.vista());
        });
        QTest::mouseClick(f.busqueda(static_cast<TFormBuscarSesion::Busqueda>(busqueda))->boton(), Qt::LeftButton);
        QCOMPARE(visto, titulo);
        QCOMPARE(vistas, columnas);
    }

    // A teacher and a group from their lists, a room typed, a session text
    // of six characters and a type of its own: OK gives them back, the
    // session text cut to four; Cancel answers so.
    void okDevuelveLasCaracteristicas() {
        TFormBuscarSesion f(nullptr);
        const int r = Mostrar(
            [](TFormBuscarSesion& d) {
                EnLista([](DialogoLista& l) { Elegir(l, "LUIS"); });
                QTest::mouseClick(d.busqueda(TFormBuscarSesion::Profes)->boton(), Qt::LeftButton);
                EnLista([](DialogoLista& l) { Elegir(l, "1B"); });
                QTest::mouseClick(d.busqueda(TFormBuscarSesion::Grupos)->boton(), Qt::LeftButton);
                QTest::keyClicks(d.busqueda(TFormBuscarSesion::Aulas)->editor(), "LAB");
                QTest::keyClicks(d.sesion(), "123456");
                QTest::keyClicks(d.tipo()->lineEdit(), "X");
            },
            "BOK", f);
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(f.Abrev(TFormBuscarSesion::Profes), QStringLiteral("LUIS"));
        QCOMPARE(f.Abrev(TFormBuscarSesion::Grupos), QStringLiteral("1B"));
        QCOMPARE(f.Abrev(TFormBuscarSesion::Aulas), QStringLiteral("LAB"));
        QCOMPARE(f.Abrev(TFormBuscarSesion::NomAsg), QString());
        const NombresBusqueda n = f.Nombres();
        QCOMPARE(n.prof, std::string("LUIS"));
        QCOMPARE(n.grup, std::string("1B"));
        QCOMPARE(n.aula, std::string("LAB"));
        QVERIFY(n.asig.empty());
        QCOMPARE(n.duracion, std::string("1234"));
        QCOMPARE(f.tipo()->currentText(), QStringLiteral("X"));

        TFormBuscarSesion g(nullptr);
        QCOMPARE(Mostrar([](TFormBuscarSesion&) {}, "BCancelar", g), int(QDialog::Rejected));
    }
};

QTEST_MAIN(PruebaBuscarSesion)
#include "prueba_buscar_sesion.moc"

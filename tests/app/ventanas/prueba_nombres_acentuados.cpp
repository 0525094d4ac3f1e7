// A timetable file whose name has letters beyond ASCII, opened and saved
// from the menus: its settings file goes beside it under its own name, the
// save question names it, and Historia lists it as 8-bit text and opens it
// again; a name that 8-bit text cannot hold still opens and saves, and
// stays out of Historia.
#include <QtTest>

#include <QDir>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "comun/entorno_ventanas.h"
#include "comun/ventana_con_centro.h"

using namespace medranto;

namespace {

struct Caso {
    const char* nombre;  // of the file, without extension (UTF-8)
    const char* ansi;    // as 8-bit text, '?' for a letter it has not
    bool enHistoria;
};

const Caso kCasos[] = {
    {"Horario A\u00F1o 1\u00BA", "Horario A\xF1o 1\xBA", true},
    {"Horario \u0141\u00F3d\u017A", "Horario ?\xF3" "d?", false},  // no 8-bit form for two of its letters
};

QAction* EntradaHistoria(TMainForm& ventana, const QString& ruta) {
    for (int i = 1; i <= NumArchivosRecientes; ++i) {
        QAction* item = ventana.accion(QStringLiteral("MHist%1").arg(i));
        if (item->isVisible() && item->text() == ruta.toLower()) return item;
    }
    return nullptr;
}

}  // namespace

class PruebaNombresAcentuados : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;

private slots:
    void abrirSalvarYVolverDesdeHistoria() {
        const QString otro = entorno_.carpetaPrograma() + QStringLiteral("/Otro.dat");  // opened in between
        VentanaConCentro v(otro);
        TMainForm& ventana = v.ventana;
        PuertoMensajesGuion& guion = v.modulo.mensajes;
        for (const Caso& c : kCasos) {
            const QString nombre = QString::fromUtf8(c.nombre);
            const QString carpeta = entorno_.carpetaPrograma() + QStringLiteral("/") + nombre;
            QVERIFY(QDir().mkpath(carpeta));
            const QString ruta = carpeta + QStringLiteral("/") + nombre + QStringLiteral(".dat");
            QVERIFY(QFile::copy(otro, ruta));
            v.Abrir(ruta);

            guion.mostrados.clear();
            guion.respuestas = {IdCancelar};
            QVERIFY(!ventana.close());
            QCOMPARE(guion.mostrados.size(), std::size_t(1));
            QCOMPARE(guion.mostrados[0].texto,
                     "Archivo actual (" + std::string(c.ansi) + ") ha sido modificado. \xBFSalvar?");

            ventana.accion("MSalvarDatos")->trigger();
            QVERIFY(!Horario().DatosModificados);
            QCOMPARE(QDir(carpeta).entryList(QDir::Files, QDir::Name),
                     (QStringList{nombre + QStringLiteral(".CFG"), nombre + QStringLiteral(".dat")}));

            QCOMPARE(EntradaHistoria(ventana, ruta) != nullptr, c.enHistoria);
            if (!c.enHistoria) continue;
            // Kept as 8-bit text, as the program's settings file stores it.
            QCOMPARE(std::string(ArchivosRecientes[NumArchivosRecientes - 1].str()),
                     entorno_.carpetaPrograma().toStdString() + "/" + c.ansi + "/" + c.ansi + ".dat");
            v.Abrir(otro);
            guion.mostrados.clear();
            guion.respuestas = {IdNo};
            EntradaHistoria(ventana, ruta)->trigger();
            QTRY_COMPARE(QString::fromStdString(Horario().ArchivoActual), ruta);
            QCOMPARE(guion.mostrados.size(), std::size_t(1));  // only the save question
        }
        Horario().DatosModificados = false;
    }
};

QTEST_MAIN(PruebaNombresAcentuados)
#include "prueba_nombres_acentuados.moc"

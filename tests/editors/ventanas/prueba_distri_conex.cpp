// The connection distribution panel driven by clicks: its grid's size, the
// day and hour of a placed cell, a run dragged to the first free column,
// another arrangement of one level, and the first arrangement rebuilt after
// the placed sessions are taken out; every change of the connection is a
// change of the timetable to be saved. With MEDRANTO_CAPTURAS naming a
// folder, a picture of the panel is left there.
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/ventanas/form_color.h"
#include "comun/entorno_ventanas.h"
#include "comun/horas_prueba.h"
#include "comun/marco_prueba.h"
#include "comun/puertos_prueba.h"
#include "comun/rejillas_prueba.h"
#include "editors/distri_conex.h"
#include "model/asignaclav.h"
#include "model/colocacion.h"
#include "model/distribucion_nivel.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "platform/ui/texto_qt.h"

using namespace medranto;

namespace {

using namespace marco_prueba;

constexpr int kConex = 12;

// A line of the flexible connection with its own teacher, in level `nivel` (from 1).
int Miembro(int id, const char* asig, const char* prof, int nivel, const char* sesiones) {
    Recurso(TipoRecurso::Prof, id, prof);
    TAsignatura& a = Linea(id, asig, "", prof, "", "", "");
    a.NCONFLEX = kConex;
    a.NIVELCON = static_cast<int16_t>(nivel);
    a.SESICON.asignar(sesiones);
    return id;
}

// Three levels: MAT (a session of two and one of one) and LEN; LEN, FIS
// and MAT; two sessions of FIS.
void Escuela() {
    Nombre(0, "MAT", "Matem\xE1ticas");
    Nombre(1, "LEN", "Lengua");
    Nombre(2, "FIS", "F\xEDsica");
    M().NomAsigs[0].COLORFONDO = 0x80C0FF;
    M().NomAsigs[1].COLORFONDO = 0xC0FFC0;
    M().NomAsigs[2].COLORFONDO = 0xFFD0A0;
    Miembro(0, "MAT", "P1", 1, "21");
    Miembro(1, "LEN", "P2", 1, "1");
    Miembro(2, "LEN", "P3", 2, "1");
    Miembro(3, "FIS", "P4", 2, "1");
    Miembro(4, "MAT", "P5", 2, "1");
    Miembro(5, "FIS", "P6", 3, "11");
    M().usarConexFlex = 1;
    HorasDeClaseValidas();
    ClavesPendientes = 1;
    AsignaClav();
}

std::vector<int32_t> Fila(int nivel) {
    const TConexion& con = M().Conexiones[kConex];
    std::vector<int32_t> fila;
    for (int c = 0; c < con.NCol; ++c) fila.push_back(Celda(con, nivel, c).Asignatura);
    return fila;
}

}  // namespace

class PruebaDistriConex : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TFormDistriConex> panel_;

    RejillaConex& Grid() { return *panel_->grid(); }
    QPoint En(int fila, int columna) { return Grid().RectCelda(fila, columna).center(); }
    void Clic(int fila, int columna) {
        QTest::mouseClick(&Grid(), Qt::LeftButton, {}, En(fila, columna));
        QApplication::processEvents();
    }
    QPushButton* Boton(const char* nombre) { return panel_->findChild<QPushButton*>(QString::fromLatin1(nombre)); }
    // The colour dialog, answered by its button `boton` once it is shown.
    void Colores(const char* boton, int32_t fondo) {
        QTimer::singleShot(0, [boton, fondo] {
            auto* d = qobject_cast<TFormColor*>(QApplication::activeModalWidget());
            if (!d) return;
            d->ColorFondo = fondo;
            QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
        });
        QTest::mouseClick(Boton("BColorConex"), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        PrepararCarpetaPrograma();
        QVERIFY(CrearModelo() == 1);
        modulo_ = std::make_unique<ModuloConPuertos>();
    }
    void init() {
        QVERIFY(EmpezarDeCero(*modulo_));
        Escuela();
        QCOMPARE(M().Conexiones[kConex].NFil, 3);
        panel_ = std::make_unique<TFormDistriConex>(nullptr);
        panel_->resize(600, 260);
        panel_->show();
        panel_->MostrarConexion(kConex);
        modulo_->mensajes.mostrados.clear();
        modulo_->mensajes.respuestas.clear();
    }
    void cleanup() { panel_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    void laRejillaTieneUnaFilaPorNivelYUnaColumnaLibre() {
        const int usadas = ColumnasUsadasConex(kConex);
        QCOMPARE(Grid().filas(), 3 + 2);
        QCOMPARE(Grid().columnas(), usadas + 2);  // the headings and the free drop column
        M().Conexiones[kConex].Flex = 0;
        panel_->MostrarConexion(kConex);
        QCOMPARE(Grid().columnas(), usadas + 1);
        QCOMPARE(RejillaConex::TextoPosicion(1, 5), QStringLiteral(" 1"));
        QCOMPARE(RejillaConex::TextoPosicion(5, 5), QStringLiteral(" 5"));
        QCOMPARE(RejillaConex::TextoPosicion(12, 10), QStringLiteral("12"));
        QCOMPARE(RejillaConex::TextoPosicion(8, 5), QString());
        // A connection without levels or without columns hides the grid and the top strip.
        TConexion& sinColumnas = M().Conexiones[8];
        sinColumnas.NFil = 2;
        sinColumnas.NCol = 0;
        sinColumnas.Matriz.assign(1, TCeldaConex{});  // only the spare cell
        panel_->MostrarConexion(8);
        QVERIFY(Grid().isHidden());
        panel_->MostrarConexion(kConex);
        QVERIFY(!Grid().isHidden());
        TConexion& sinNiveles = M().Conexiones[9];
        QVERIFY(ReservarMatriz(sinNiveles));
        QVERIFY(sinNiveles.NFil == 0 && sinNiveles.NCol > 0);
        panel_->MostrarConexion(9);
        QVERIFY(Grid().isHidden());
        M().Conexiones[7] = TConexion{};
        panel_->MostrarConexion(7);
        QVERIFY(Grid().isHidden());
        QVERIFY(panel_->findChild<QWidget*>(QStringLiteral("Panel1"))->isHidden());
        Clic(2, 1);  // nothing to read
        QCOMPARE(panel_->etiquetaDiaHora()->text(), QString());
    }

    void diaYHoraDeUnaCeldaColocada() {
        TConexion& con = M().Conexiones[kConex];
        Celda(con, 0, 0).HoraSesion = 2 * M().nHoras + 1;
        Clic(2, 1);
        QCOMPARE(panel_->etiquetaDiaHora()->text(), QStringLiteral("D\u00EDa: 2, Hora: 1.5"));
        Celda(con, 0, 0).HoraSesion = 0;
        Clic(2, 1);
        QCOMPARE(panel_->etiquetaDiaHora()->text(), QStringLiteral("D\u00EDa: 1, Hora: 1.0"));
        Celda(con, 0, 0).HoraSesion = -1;
        Clic(2, 1);
        QCOMPARE(panel_->etiquetaDiaHora()->text(), QString());
    }

    // A run dropped beyond the used columns goes to the first free column, whole.
    void unRunArrastradoAlFinal() {
        const int usadas = ColumnasUsadasConex(kConex);
        const int linea = Celda(M().Conexiones[kConex], 2, 0).Asignatura;
        QVERIFY(CeldaReal(Celda(M().Conexiones[kConex], 2, 0)));
        QTest::mousePress(&Grid(), Qt::LeftButton, {}, En(4, 1));
        QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, En(4, usadas + 1));
        QApplication::processEvents();
        const TCeldaConex& movida = Celda(M().Conexiones[kConex], 2, usadas);
        QCOMPARE(movida.Asignatura, linea);
        QCOMPARE(int(movida.Parte), 0);
        QVERIFY(!CeldaReal(Celda(M().Conexiones[kConex], 2, 0)));
        QCOMPARE(Grid().columnas(), ColumnasUsadasConex(kConex) + 2);
    }

    void otraCombinacionDelNivelElegido() {
        const std::vector<int32_t> antes0 = Fila(0), antes1 = Fila(1);
        Clic(3, 1);  // level 1
        QCOMPARE(panel_->NivelSel(), 1);
        QTest::mouseClick(Boton("BOtra2"), Qt::LeftButton);
        QVERIFY(Fila(1) != antes1);
        QCOMPARE(Fila(0), antes0);
        // A fixed connection keeps its arrangement.
        auto* fijar = panel_->findChild<QCheckBox*>(QStringLiteral("CBFijarConex"));
        QTest::mouseClick(fijar, Qt::LeftButton);
        QCOMPARE(M().Conexiones[kConex].Flex, 2);
        const std::vector<int32_t> fijada = Fila(1);
        QTest::mouseClick(Boton("BOtra2"), Qt::LeftButton);
        QTest::mouseClick(Boton("BOtra"), Qt::LeftButton);
        QCOMPARE(Fila(1), fijada);
        Capturar(*panel_, "distribucion_conexion");
    }

    // With placed sessions the first arrangement comes back only after the
    // user agrees to take them out.
    void primeraDistribucionConSesionesColocadas() {
        Clic(3, 1);
        const std::vector<int32_t> primera = Fila(1);
        QTest::mouseClick(Boton("BOtra2"), Qt::LeftButton);
        const int s = CrearSesion(1, 2);
        PonerAnillo(s, 4);
        QVERIFY(M().Sesiones[s].colocada());
        TCeldaConex& celda = Celda(M().Conexiones[kConex], 0, 2);
        celda.HoraSesion = 4;
        celda.Sesion = s;
        const std::vector<TCeldaConex> cambiada = M().Conexiones[kConex].Matriz;
        QVERIFY(Fila(1) != primera);
        modulo_->mensajes.respuestas = {IdNo};
        QTest::mouseClick(Boton("BActDistribSes"), Qt::LeftButton);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(modulo_->mensajes.mostrados[0].flags, int(MsgSiNoAviso));
        QVERIFY(M().Sesiones[s].colocada());
        QVERIFY(M().Conexiones[kConex].Matriz == cambiada);
        modulo_->mensajes.respuestas = {IdSi};
        QTest::mouseClick(Boton("BActDistribSes"), Qt::LeftButton);
        QVERIFY(!M().Sesiones[s].colocada());
        QCOMPARE(Fila(1), primera);  // the first arrangement again
    }

    // What the panel changes in the connection is saved with the timetable,
    // so closing it asks to save; what leaves the connection as it was does not.
    void losCambiosDelPanelSonCambiosDelHorario() {
        panel_->ColoresDeTabla = [](int32_t&, int32_t&, int32_t&) { return true; };
        const int usadas = ColumnasUsadasConex(kConex);
        struct Paso {
            const char* nombre;
            std::function<void()> accion;
            bool cambia;
        };
        const Paso pasos[] = {
            {"clic sin arrastrar", [&] { Clic(4, 1); }, false},
            {"run arrastrado",
             [&] {
                 QTest::mousePress(&Grid(), Qt::LeftButton, {}, En(4, 1));
                 QTest::mouseRelease(&Grid(), Qt::LeftButton, {}, En(4, usadas + 1));
             },
             true},
            {"otra combinacion del nivel",
             [&] {
                 Clic(3, 1);
                 QTest::mouseClick(Boton("BOtra2"), Qt::LeftButton);
             },
             true},
            {"primera distribucion", [&] { QTest::mouseClick(Boton("BActDistribSes"), Qt::LeftButton); }, true},
            {"color cancelado", [&] { Colores("BCancelar", 0x123456); }, false},
            {"color aceptado", [&] { Colores("BOK", 0x123456); }, true},
            {"fijar", [&] { QTest::mouseClick(panel_->findChild<QCheckBox*>(QStringLiteral("CBFijarConex")), Qt::LeftButton); }, true},
            {"otra combinacion de la fijada", [&] { QTest::mouseClick(Boton("BOtra"), Qt::LeftButton); }, false},
        };
        for (const Paso& paso : pasos) {
            const TConexion antes = M().Conexiones[kConex];
            Horario().DatosModificados = false;
            paso.accion();
            QApplication::processEvents();
            const bool cambiada = !(M().Conexiones[kConex] == antes);
            QVERIFY2(cambiada == paso.cambia, paso.nombre);
            QVERIFY2(Horario().DatosModificados == cambiada, paso.nombre);
        }
    }
};

QTEST_MAIN(PruebaDistriConex)
#include "prueba_distri_conex.moc"

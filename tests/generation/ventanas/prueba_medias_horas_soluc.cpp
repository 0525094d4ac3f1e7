// Half hours turned on in the general parameters, the timetable solved again
// and half hours turned off: the timetable keeps them, and the message says
// why in words that hold for it (its sessions start on whole periods).
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "app/ventanas/main_form.h"
#include "comun/dialogo_usuario.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

int Colocadas() {
    int n = 0;
    for (int i = 0; i <= M().UltimaSesion && i < MaxSesiones; ++i)
        n += M().Sesiones[i].asignatura != IdVacio && M().Sesiones[i].colocada() ? 1 : 0;
    return n;
}

}  // namespace

class PruebaMediasHorasSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;

    static void MarcarYAceptar(QWidget* d, bool marcada) {
        auto* casilla = Hijo<QCheckBox>(d, "CBMediasHoras");
        QTest::mouseClick(casilla, Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(casilla->isChecked(), marcada);
        QTest::mouseClick(Hijo<QPushButton>(d, "BOK"), Qt::LeftButton);
    }
    void VolverALaVentana() {
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    // "Usar medias horas" ticked in the general parameters and OK; the
    // dialog shown again for the new half-hour rows, whose times overlap
    // the periods': each row typed as half an hour, then OK.
    void MediasHorasConSusTiempos() {
        GuionModal guion;
        guion.Esperar("FormParaGen", [](QWidget* d) { MarcarYAceptar(d, true); });
        guion.Esperar("FormParaGen", [](QWidget* d) {
            auto* horas = Hijo<QTableWidget>(d, "DBGridHorat1");
            QCOMPARE(horas->rowCount(), 2 * M().nHoras);
            for (int f = 0; f < horas->rowCount(); ++f) {
                if (f % 2) EnCelda(horas, f, 1, QString::asprintf("%02d:30", 8 + f / 2));
                EnCelda(horas, f, 2, QStringLiteral("30"));
            }
            QTest::mouseClick(Hijo<QPushButton>(d, "BOK"), Qt::LeftButton);
        });
        guion.Empezar();
        ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
        VolverALaVentana();
    }
    // "Usar medias horas" cleared in the general parameters, then OK.
    void SinMediasHoras() {
        EnDialogo(
            "FormParaGen", [](QWidget* d) { MarcarYAceptar(d, false); },
            [this] { ventana_->accion(QStringLiteral("MParametrosGenerales"))->trigger(); });
        VolverALaVentana();
    }

private slots:
    void initTestCase() { QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_)); }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    void lasMediasHorasDeUnaSolucionSeQuedanConSuMotivo() {
        const int colocadas = Colocadas();
        QVERIFY(colocadas > 0);
        QCOMPARE(M().usarMediasHoras, 0);
        MediasHorasConSusTiempos();
        QCOMPARE(M().usarMediasHoras, 1);
        GenerarDesdeElMenu(*ventana_);  // solved again, in half hours
        VolverALaVentana();
        QVERIFY(Colocadas() > colocadas);  // each session in half-hour parts

        modulo_->mensajes.mostrados.clear();
        SinMediasHoras();
        QCOMPARE(M().usarMediasHoras, 1);
        QCOMPARE(modulo_->mensajes.mostrados.size(), std::size_t(1));
        QCOMPARE(QString::fromLatin1(modulo_->mensajes.mostrados[0].texto.c_str()),
                 QString::fromLatin1("La soluci\xF3n actual tiene sus sesiones partidas en medias horas.\n No se puede "
                                     "cambiar esta opci\xF3n."));
    }
};

QTEST_MAIN(PruebaMediasHorasSoluc)
#include "prueba_medias_horas_soluc.moc"

#include <QtTest>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "app/estado_horario.h"
#include "app/parametros_generales.h"
#include "comun/entorno_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/rejillas_prueba.h"
#include "generation/ventanas/paragen.h"
#include "model/colocacion.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

template <typename T>
T* Hijo(QWidget& w, const char* nombre) {
    T* h = w.findChild<T*>(QString::fromLatin1(nombre));
    if (!h) qFatal("missing %s", nombre);
    return h;
}

void Pulsar(QWidget& w, const char* boton) { QTest::mouseClick(Hijo<QPushButton>(w, boton), Qt::LeftButton); }

}  // namespace

class PruebaParaGen : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    PuertoMensajesGuion guion_;

private slots:
    void initTestCase() {
        QVERIFY(CrearModelo() == 1);
        Puerto<PuertoMensajes>::Instalar(&guion_);
    }
    void init() {
        PrepararNuevoHorario();
        guion_.respuestas.clear();
        guion_.mostrados.clear();
        Horario().DatosModificados = false;
    }
    void cleanupTestCase() {
        Puerto<PuertoMensajes>::Instalar(nullptr);
        LiberarModelo();
    }

    void lasFilasDeMarcoSonLasHorasOLasMediasHoras() {
        for (int medias : {0, 1}) {
            M().usarMediasHoras = medias;
            TFormParaGen d(nullptr);
            d.show();
            QTableWidget* horas = d.rejillaHoras(0);
            QCOMPARE(horas->rowCount(), medias ? 12 : 6);
            QCOMPARE(d.rejillaDias(0)->rowCount(), medias ? 12 : 6);
            QCOMPARE(horas->verticalHeaderItem(1)->text(), medias ? QString::fromUtf8("1½") : QStringLiteral("2"));
            QCOMPARE(horas->item(1, 1)->text(), medias ? QStringLiteral("00:30") : QStringLiteral("01:00"));
            QCOMPARE(d.rejillaDias(0)->item(1, 1)->text(), medias ? QString::fromUtf8("2-1½") : QStringLiteral("2-2"));
            QCOMPARE(horas->horizontalHeaderItem(2)->text(), QString::fromUtf8("Duración"));
        }
    }

    void pantallazo() {
        TFormParaGen d(nullptr);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QString ruta = qEnvironmentVariable("MEDRANTO_PANTALLAZO");
        if (!ruta.isEmpty()) QVERIFY(d.grab().save(ruta));
    }

    void okGuardaValoresYTextosDeLasRejillas() {
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QSpinBox>(d, "EdCorte1")->setValue(3);
        Hijo<QSpinBox>(d, "EdCorte2")->setValue(5);
        Hijo<QSpinBox>(d, "EdMaxHoras")->setValue(6);
        Hijo<QCheckBox>(d, "CBUsarConcierto")->setChecked(true);
        d.rejillaHoras(0)->item(2, 0)->setText(QStringLiteral("Recreo"));
        d.rejillaHoras(0)->item(2, 2)->setText(QString());  // an emptied duration keeps its value
        d.rejillaDias(1)->item(0, 6)->setText(QString::fromUtf8("Dom ½"));
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().Corte[0], 3);
        QCOMPARE(M().Corte[1], 5);
        QCOMPARE(M().maxPrDia, 6);
        QCOMPARE(M().usarConcierto, 1);
        QCOMPARE(QString::fromLatin1(HorasBanda[0][4].TEXTO.str()), QStringLiteral("Recreo"));
        QCOMPARE(QString::fromLatin1(HorasBanda[0][4].DURA.str()), QStringLiteral("60"));
        QCOMPARE(QByteArray(TextosDiasHoras[1][6][0].str()), QByteArray("Dom \xBD"));
        QVERIFY(Horario().DatosModificados);
    }

    void cancelarNoCambiaNada() {
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QSpinBox>(d, "EdHoras")->setValue(9);
        Hijo<QCheckBox>(d, "CBMediasHoras")->setChecked(true);
        d.rejillaHoras(0)->item(0, 0)->setText(QStringLiteral("Nada"));
        Pulsar(d, "BCancelar");
        QCOMPARE(d.result(), 0);
        QCOMPARE(M().nHoras, 6);
        QCOMPARE(M().usarMediasHoras, 0);
        QVERIFY(HorasBanda[0][0].TEXTO.vacio());
        QVERIFY(!Horario().DatosModificados);
    }

    void cortesNoAcumuladosSeRechazanSinGuardarYElDialogoSigueAbierto() {
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QSpinBox>(d, "EdCorte1")->setValue(3);
        Hijo<QSpinBox>(d, "EdCorte3")->setValue(2);
        Hijo<QSpinBox>(d, "EdMaxHoras")->setValue(9);
        Pulsar(d, "BOK");
        QVERIFY(d.isVisible());
        QCOMPARE(guion_.mostrados.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(guion_.mostrados[0].texto), QStringLiteral("Los cortes deben estar acumulados a la izquierda"));
        QCOMPARE(M().Corte[0], 0);
        QCOMPARE(M().maxPrDia, 5);
        Hijo<QSpinBox>(d, "EdCorte2")->setValue(1);  // 3, 1, 2 is accumulated
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoOK));
        QCOMPARE(M().Corte[2], 2);
    }

    void mediasHorasEnUsoNoSePuedenQuitar() {
        CrearLinea(0, IdVacio, IdVacio, IdVacio).NHORAS.asignar("2\xBD");
        M().NumAsig = 1;
        M().usarMediasHoras = 1;
        TFormParaGen d(nullptr);
        d.show();
        Hijo<QCheckBox>(d, "CBMediasHoras")->setChecked(false);
        Pulsar(d, "BOK");
        QCOMPARE(d.result(), int(TFormParaGen::ResultadoCancel));
        QCOMPARE(M().usarMediasHoras, 1);
        QVERIFY(QByteArray::fromStdString(guion_.mostrados.at(0).texto).startsWith("Se ha encontrado alguna asignatura"));
    }

    void reducirHorasConSesionesPreguntaYCancelarLasConserva() {
        CrearRecurso(TipoRecurso::Grup, 0, "G1").CUAD.fill('.');
        CrearLinea(0, 0, IdVacio, IdVacio);
        const int a = CrearAnillo(0, 1, 2);
        PonerAnillo(a, 10);  // Monday, period 6
        for (int respuesta : {int(IdCancelar), int(IdAceptar)}) {
            guion_.respuestas = {respuesta};
            TFormParaGen d(nullptr);
            d.show();
            Hijo<QSpinBox>(d, "EdHoras")->setValue(5);
            Pulsar(d, "BOK");
            QCOMPARE(QString::fromLatin1(guion_.mostrados.back().texto.c_str()),
                     QString::fromLatin1("Se han quitar\xE1n algunas sesiones."));
            const bool aceptado = respuesta == IdAceptar;
            QCOMPARE(d.result(), aceptado ? int(TFormParaGen::ResultadoOK) : int(TFormParaGen::ResultadoCancel));
            QCOMPARE(M().nHoras, aceptado ? 5 : 6);
            QCOMPARE(M().Sesiones[a].colocada(), !aceptado);
        }
        QCOMPARE(M().Grupos[0].rejilla.celda(0, 10), CeldaLibre);
    }

    void dosMarcosSeQuedanMientrasUnGrupoUsaLaBanda() {
        CrearRecurso(TipoRecurso::Grup, 0, "G1").BANDAH = 1;
        M().usarBandas = 1;
        TFormParaGen d(nullptr);
        d.show();
        auto* tabs = Hijo<QTabWidget>(d, "PageControl1");
        QVERIFY(tabs->isTabVisible(1));
        Hijo<QCheckBox>(d, "CBUsarBandas")->click();
        QVERIFY(Hijo<QCheckBox>(d, "CBUsarBandas")->isChecked());
        QVERIFY(tabs->isTabVisible(1));
        M().Grupos[0].BANDAH = 0;
        Hijo<QCheckBox>(d, "CBUsarBandas")->click();
        QVERIFY(!tabs->isTabVisible(1));
        QCOMPARE(M().usarBandas, 1);  // nothing stored before OK
    }

    void dosAulasFuerzanAulasAlternativas() {
        CrearRecurso(TipoRecurso::Aula, 0, "A1");
        CrearRecurso(TipoRecurso::Aula, 1, "A2");
        TAsignatura& a = CrearLinea(0, IdVacio, IdVacio, IdVacio);
        a.AULA[0].asignar("A1");
        a.AULA[1].asignar("A2");
        TFormParaGen d(nullptr);
        d.show();
        QVERIFY(!Hijo<QCheckBox>(d, "CBAulasAlter")->isChecked());
        Pulsar(d, "BOK");
        QCOMPARE(M().usarAulasAlter, 1);
        QCOMPARE(M().usarAulaIndet, 1);
    }

    void conSolucionNoSeEditanDiasNiHoras() {
        M().HaySolucion = 1;
        TFormParaGen d(nullptr);
        QVERIFY(!Hijo<QSpinBox>(d, "EdDias")->isEnabled());
        QVERIFY(!Hijo<QSpinBox>(d, "EdHoras")->isEnabled());
        M().HaySolucion = 0;
    }

    void horaMalEscritaPoneLaRejillaEnAmarillo() {
        TFormParaGen d(nullptr);
        d.show();
        QTableWidget* horas = d.rejillaHoras(0);
        QVERIFY(horas->styleSheet().isEmpty());
        horas->item(0, 1)->setText(QStringLiteral("8h"));
        QVERIFY(horas->styleSheet().contains(QStringLiteral("#FFFF00")));
        horas->item(0, 1)->setText(QStringLiteral("08:15"));
        QVERIFY(horas->styleSheet().isEmpty());
    }
};

QTEST_MAIN(PruebaParaGen)
#include "prueba_paragen.moc"

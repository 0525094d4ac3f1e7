// The colour command of the connection distribution panel beside the
// connections tab starts from the connection row's colours; a colour text
// in the row that is no number keeps the connection's own colour.
#include <QtTest>

#include <QPushButton>

#include "app/ventanas/form_color.h"
#include "comun/centro_marco_prueba.h"
#include "comun/guion_modal.h"
#include "editors/distri_conex.h"
#include "model/asignaclav.h"

using namespace medranto;

class PruebaColoresConex : public QObject, BancoCentro {
    Q_OBJECT

    // The colours the colour dialog opens with, for the row's two colour texts.
    std::pair<int32_t, int32_t> ColoresDelDialogo(const char* fondo, const char* fuente) {
        Tabla& t = modulo_->dm.TablaConex;
        {
            const Rellenando rellenando(modulo_->dm);
            t.Editar();
            t.Campo("COLORFONDO").AsignarTexto(fondo);
            t.Campo("COLORFUENT").AsignarTexto(fuente);
            t.Grabar();
        }
        std::pair<int32_t, int32_t> vistos{-1, -1};
        GuionModal guion;
        guion.Esperar("FormColor", [&vistos](QWidget* w) {
            const auto* dialogo = static_cast<TFormColor*>(w);
            vistos = {dialogo->ColorFondo, dialogo->ColorLetra};
            QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
        });
        guion.Empezar();
        QTest::mouseClick(marco_->panelConex()->findChild<QPushButton*>(QStringLiteral("BColorConex")), Qt::LeftButton);
        guion.Terminar();
        return vistos;
    }

private slots:
    void initTestCase() { QVERIFY(Iniciar()); }
    void cleanup() { marco_.reset(); }
    void cleanupTestCase() { modulo_.reset(); }

    void unColorQueNoEsNumeroConservaElDeLaConexion() {
        QVERIFY(Preparar());
        M().Asignaturas[1].NCON = 5;
        M().Asignaturas[3].NCON = 5;
        ClavesPendientes = 1;
        AsignaClav();
        M().Conexiones[5].ColorFondo = 0x123456;
        M().Conexiones[5].ColorFuente = 0x654321;
        marco_ = MarcoMostrado();
        QVERIFY(marco_);
        Pestana(TMarcoDatos::TabConex);
        QVERIFY(marco_->panelConex());
        // case: background text, font text, the colours the dialog starts from
        const std::vector<std::tuple<const char*, const char*, int32_t, int32_t>> casos = {
            {"255", "65280", 255, 65280},
            {"rojo", "65280", 0x123456, 65280},
            {"255", "", 255, 0x654321},
            {"12abc", "0x10", 0x123456, 0x654321},
        };
        for (const auto& [fondo, fuente, esperadoFondo, esperadoFuente] : casos) {
            const auto [vistoFondo, vistoFuente] = ColoresDelDialogo(fondo, fuente);
            QCOMPARE(vistoFondo, esperadoFondo);
            QCOMPARE(vistoFuente, esperadoFuente);
        }
    }
};

QTEST_MAIN(PruebaColoresConex)
#include "prueba_colores_conex.moc"

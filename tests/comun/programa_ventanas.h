// For window tests that go the program's whole way: the ports the program
// installs at start (message boxes answered from a script, fault rows and
// incidences into the work database, the module's validation) on the data
// module of the program folder; the main window on a new timetable; a run
// of every session from the menu; rows of the working database; pictures
// left in the folder MEDRANTO_CAPTURAS names.
#pragma once

#include <QApplication>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/carpeta_programa.h"
#include "app/comprobaciones_almacen.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/guion_modal.h"
#include "comun/puertos_prueba.h"
#include "comun/teclado_marco.h"
#include "generation/puertos_motor.h"
#include "model/avisos_generacion.h"
#include "model/destino_errores.h"
#include "model/mensajes.h"

namespace medranto {

class PuertosPrograma {
public:
    PuertosPrograma() {
        PrepararCarpetaPrograma();
        dm = std::make_unique<TDataMod>();
        DataMod = dm.get();
        errores = std::make_unique<DestinoErroresTabla>(dm->TablaErrores);
        validacion = std::make_unique<PuertoValidacionModulo>(*dm);
        incidencias = std::make_unique<IncidenciasEnTabla>(dm->FDConnectionTemp);
        Puerto<DestinoErrores>::Instalar(errores.get());
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<PuertoValidacion>::Instalar(validacion.get());
        Puerto<PuertoIncidencias>::Instalar(incidencias.get());
    }
    ~PuertosPrograma() {
        Puerto<PuertoIncidencias>::Instalar(nullptr);
        Puerto<PuertoValidacion>::Instalar(nullptr);
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<DestinoErrores>::Instalar(nullptr);
        DataMod = nullptr;
    }
    PuertosPrograma(const PuertosPrograma&) = delete;
    PuertosPrograma& operator=(const PuertosPrograma&) = delete;

    PuertoMensajesGuion mensajes;
    std::unique_ptr<TDataMod> dm;
    std::unique_ptr<DestinoErroresTabla> errores;
    std::unique_ptr<PuertoValidacionModulo> validacion;
    std::unique_ptr<IncidenciasEnTabla> incidencias;
};

// The main window shown and active on a new timetable, the general
// parameters accepted as they are.
inline void AbrirHorarioNuevo(TMainForm& ventana) {
    ventana.resize(1300, 850);
    ventana.show();
    ventana.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    PulsarEnModal("BOK");
    FileNew(ventana);
    ventana.activateWindow();  // back from the parameters dialog
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    QVERIFY(ventana.marcoDatos());
}

// "Todas las sesiones" from the menu, the conditions accepted as they
// stand, run to its end.
inline void GenerarDesdeElMenu(TMainForm& ventana) {
    GuionModal guion;
    guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
    guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
    guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BSalir"); }, Terminada);
    guion.Empezar();
    ventana.accion(QStringLiteral("MPonerTodas"))->trigger();
    guion.Terminar();
    QVERIFY2(guion.pasos.empty(), qPrintable(QStringLiteral("paso sin hacer: %1").arg(guion.pasos.empty() ? QString() : guion.pasos.front().ventana)));
    QVERIFY2(guion.inesperadas.isEmpty(), qPrintable(guion.inesperadas.join(QLatin1Char(','))));
}

// The first column of a query on the working database, as UTF-8 texts.
inline std::vector<std::string> FilasTrabajo(const char* sql) {
    std::vector<std::string> valores;
    Sentencia s(DataMod->FDConnection.conexion().db(), sql);
    while (s.Paso()) valores.push_back(s.Columna(0).ComoTextoUtf8());
    return valores;
}

inline void Capturar(QWidget* ventana, const char* nombre) {
    const QByteArray carpeta = qgetenv("MEDRANTO_CAPTURAS");
    if (carpeta.isEmpty()) return;
    QApplication::processEvents();
    ventana->grab().save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QString::fromLatin1(nombre) + QStringLiteral(".png"));
}

}  // namespace medranto

// For window tests that go the program's whole way: the ports the program
// installs at start, incidences included, on the data module of a prepared
// program folder; the main window on a new timetable; a run of every
// session from the menu; rows of the working database; pictures left in
// the folder MEDRANTO_CAPTURAS names.
#pragma once

#include <QApplication>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "app/carpeta_programa.h"
#include "app/incidencias_tabla.h"
#include "app/modulo.h"
#include "app/ventanas/comandos_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/guion_modal.h"
#include "comun/modulo_ventanas.h"
#include "comun/puertos_prueba.h"
#include "comun/teclado_marco.h"
#include "comun/ventana_prueba.h"
#include "generation/puertos_motor.h"

namespace medranto {

// The module's ports with the incidences too, on a program folder
// prepared first.
class PuertosPrograma {
public:
    PuertosPrograma() : modulo_((PrepararCarpetaPrograma(), std::make_unique<ModuloConPuertos>())) {
        Puerto<PuertoIncidencias>::Instalar(&incidencias);
    }
    ~PuertosPrograma() { Puerto<PuertoIncidencias>::Instalar(nullptr); }
    PuertosPrograma(const PuertosPrograma&) = delete;
    PuertosPrograma& operator=(const PuertosPrograma&) = delete;

private:
    std::unique_ptr<ModuloConPuertos> modulo_;

public:
    PuertoMensajesGuion& mensajes = modulo_->mensajes;
    IncidenciasEnTabla incidencias{modulo_->dm.FDConnectionTemp};
};

// "Todas las sesiones" from the menu, the conditions accepted as they
// stand (or with the generation type of radio button `tipo` clicked), run
// to its end.
inline void GenerarDesdeElMenu(TMainForm& ventana, const char* tipo = nullptr) {
    GuionModal guion;
    guion.Esperar("FormGenerarCondi", [tipo](QWidget* w) {
        if (QWidget* boton = tipo ? w->findChild<QWidget*>(QString::fromLatin1(tipo)) : nullptr)
            QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(8, boton->height() / 2));  // on its mark
        Pulsar(w, "BOK");
    });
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

}  // namespace medranto

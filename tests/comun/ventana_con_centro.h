// For window tests that open timetable files from the menus: a prepared
// program folder, the module's ports, the main window shown and the school
// written as a timetable file to copy and open.
#pragma once

#include <QString>
#include <QtTest>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/dialogos_prueba.h"
#include "comun/modulo_ventanas.h"
#include "model/modelo.h"

namespace medranto {

class VentanaConCentro {
    struct Preparada {
        Preparada() {
            PrepararCarpetaPrograma();
            if (CrearModelo() != 1) qFatal("no se pudo crear el modelo");
        }
    } preparada_;

public:
    explicit VentanaConCentro(const QString& centro) {
        ventana.resize(1200, 800);
        ventana.show();
        if (EscribirCentro(modulo.dm, CentroEscolar(), centro.toStdString()) != 1) qFatal("no se pudo escribir el centro");
    }

    // Archivos > Abrir horario with `ruta` chosen, the open timetable left unsaved.
    void Abrir(const QString& ruta) {
        modulo.mensajes.respuestas = {IdNo};
        ElegirEnDialogoArchivo(ruta);
        ventana.accion("MAbrirDatos")->trigger();
        QTRY_COMPARE(QString::fromStdString(Horario().ArchivoActual), ruta);
    }

    ModuloConPuertos modulo;
    TMainForm ventana;
};

}  // namespace medranto

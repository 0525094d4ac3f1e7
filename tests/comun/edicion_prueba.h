// Fixture of the manual editing tests: the search fixture's week of 5 days
// x 6 periods with free maps, the edit record emptied, the room choice
// answered from a script and message boxes recorded.
#pragma once

#include "comun/motor_prueba.h"
#include "comun/puerto_estado_prueba.h"
#include "comun/puertos_prueba.h"
#include "editing/ficha_sesion.h"
#include "editing/seleccion_aula.h"
#include "generation/medidas_solucion.h"
#include "model/mensajes.h"

namespace medranto {

class PruebaEdicion : public PruebaMotor {
protected:
    void SetUp() override {
        PruebaMotor::SetUp();
        FichaSesion() = TFichaSesion{};
        CualquierAula() = -1;
        Puerto<PuertoSeleccionAula>::Instalar(&aulas);
        Puerto<PuertoMensajes>::Instalar(&mensajes);
        Puerto<PuertoEstado>::Instalar(&estado);
    }
    void TearDown() override {
        Puerto<PuertoSeleccionAula>::Instalar(nullptr);
        Puerto<PuertoMensajes>::Instalar(nullptr);
        Puerto<PuertoEstado>::Instalar(nullptr);
        PruebaMotor::TearDown();
    }

    // Teacher, group and room i (abbreviations P<i>, G<i>, A<i>) and line i
    // joining them with subject name MAT.
    int LineaCompleta(int i, const char* asig = "MAT") {
        const std::string n = std::to_string(i);
        Prof(i, ("P" + n).c_str());
        Grupo(i, ("G" + n).c_str());
        Aula(i, ("A" + n).c_str());
        Linea(i, i, i, i, asig);
        return i;
    }

    static std::string Descripcion(int s) {
        char d[TamDescripcion];
        return DescribirSesion(s, d);
    }

    SeleccionAulaGuion aulas;
    PuertoMensajesGuion mensajes;
    PuertoEstadoGrabado estado;
};

}  // namespace medranto

#include "app/regeneracion_horario.h"

#include <gtest/gtest.h>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"

namespace medranto {
namespace {

struct CasoLetra {
    const char* version;
    char leida;
    const char* fijada;  // after raising the letter to 'K'
};

TEST(RegeneracionHorario, LaLetraEsLaDeLaVersionLeida) {
    const CasoLetra casos[] = {
        {"QUILDA-VC", 'C', "QUILDA-VK"},
        {"QUILDA-VX.00E", 'X', "QUILDA-VK.00E"},
        {"", 'X', ""},  // nothing read: the current format, nothing to raise
    };
    RegeneracionHorario puerto;
    for (const CasoLetra& c : casos) {
        SCOPED_TRACE(c.version);
        VersionArchivo.asignar(c.version);
        EXPECT_EQ(puerto.LetraVersion(), c.leida);
        puerto.FijarLetraVersion('K');
        EXPECT_STREQ(VersionArchivo.str(), c.fijada);
    }
    VersionArchivo.asignar("");
}

TEST(RegeneracionHorario, ReorganizacionYTablaAlDiaSonLasDelHorario) {
    RegeneracionHorario puerto;
    const uint8_t antes = ReorganizacionAutomatica;
    for (uint8_t valor : {0, 1}) {
        ReorganizacionAutomatica = valor;
        EXPECT_EQ(puerto.ReorganizacionAutomatica(), valor == 1);
    }
    ReorganizacionAutomatica = antes;
    Horario().SesionesAlDia = 0;
    puerto.TablaAlDia();
    EXPECT_EQ(Horario().SesionesAlDia, 1);
    Horario().SesionesAlDia = 0;
}

}  // namespace
}  // namespace medranto

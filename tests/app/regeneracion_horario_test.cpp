#include "app/regeneracion_horario.h"

#include <gtest/gtest.h>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "editing/ficha_sesion.h"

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

// A rebuilt table leaves the edit record holding no session: it named one
// of the old table by its index (the status line kept it after "Reorganizar
// sistema").
TEST(RegeneracionHorario, ReorganizacionYTablaAlDiaSonLasDelHorario) {
    RegeneracionHorario puerto;
    const uint8_t antes = ReorganizacionAutomatica;
    for (uint8_t valor : {0, 1}) {
        ReorganizacionAutomatica = valor;
        EXPECT_EQ(puerto.ReorganizacionAutomatica(), valor == 1);
    }
    ReorganizacionAutomatica = antes;
    Horario().SesionesAlDia = 0;
    FichaSesion().SesionFicha = 3;  // a session of the table rebuilt, by its old index
    FichaSesion().TextoAsig.asignar("MAT");
    puerto.TablaAlDia();
    EXPECT_EQ(Horario().SesionesAlDia, 1);
    EXPECT_EQ(FichaSesion().SesionFicha, -1);
    EXPECT_STREQ(FichaSesion().TextoAsig.str(), "");
    Horario().SesionesAlDia = 0;
}

}  // namespace
}  // namespace medranto

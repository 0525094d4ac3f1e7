#include "app/regeneracion_horario.h"

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"

namespace medranto {

namespace {
constexpr std::size_t kPosLetra = 8;  // after "QUILDA-V"
}  // namespace

char RegeneracionHorario::LetraVersion() {
    return VersionArchivo.largo() > kPosLetra ? VersionArchivo[kPosLetra] : 'X';
}

void RegeneracionHorario::FijarLetraVersion(char letra) {
    if (VersionArchivo.largo() > kPosLetra) VersionArchivo[kPosLetra] = letra;
}

bool RegeneracionHorario::ReorganizacionAutomatica() { return medranto::ReorganizacionAutomatica != 0; }

// The edit record and the sessions listed for a permutation named sessions
// of the old table by their index.
void RegeneracionHorario::TablaAlDia() {
    Horario().SesionesAlDia = 1;
    VaciarFichaSesion();
    VaciarListaPermutar();
}

}  // namespace medranto

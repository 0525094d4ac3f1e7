/*
 * Removes subject names whose five text fields are all blank, from table NomAsg and from the model
 * together, so that neither keeps a name the other lacks.
 */
#include "dataentry/almacen/nombres_en_blanco.h"

#include <vector>

#include "app/eventos_modulo.h"
#include "app/modulo.h"

namespace medranto {

namespace {

constexpr const char* kEnBlanco =
    " FROM NomAsg WHERE trim(ifnull(ABREV, '')) = '' AND trim(ifnull(NOMBRE, '')) = '' AND "
    "trim(ifnull(ABREV8, '')) = '' AND trim(ifnull(DENIVEL, '')) = '' AND trim(ifnull(DECURSO, '')) = ''";

}  // namespace

int QuitarNombresEnBlanco(TDataMod& dm) {
    Tabla& t = dm.TablaNomAsg;
    // An edit still open is posted first, so that the SQL below judges what was typed.
    if (t.Activa() && t.Modificado()) t.Grabar();
    std::vector<int64_t> ids;
    for (Sentencia st(dm.FDConnection.conexion().db(), std::string("SELECT ID") + kEnBlanco); st.Paso();)
        ids.push_back(st.Entero(0));
    if (ids.empty()) return 0;
    // The ids were read before this, since after the delete nothing tells which records to free.
    dm.FDConnection.Ejecutar(std::string("DELETE") + kEnBlanco, {}, "NomAsg");
    TModelo& m = M();
    for (int64_t id : ids)
        if (id >= 0 && id < MaxNomAsig) m.NomAsigs[static_cast<std::size_t>(id)] = TNomAsig{};
    m.NumNomAsig = UltimoEnUso(m.NomAsigs, MaxNomAsig);
    if (t.Activa()) t.Refrescar();
    return static_cast<int>(ids.size());
}

}  // namespace medranto

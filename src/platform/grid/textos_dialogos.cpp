/*
 * Keeps one shared array of dialog texts, indexed by the enum and filled from a table of keys and
 * Spanish defaults. The array is built on first use, and a translation overwrites it in place.
 * Callers get a QString by value, so a widget that already took a text must ask again after a
 * translation.
 */
#include "platform/grid/textos_dialogos.h"

#include "model/mensajes.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

// Entries must follow the enum's order, because its value is the index here. The delete question
// is split into two literals since a hex escape takes every hex digit after it, and the B of
// "Borrar" would be read as part of \xBF.
const std::array<ClaveTexto, NumTextosDialogo> ClavesTextosDialogo = {{
    {"SwwBuscarPor", "Buscar &por"},
    {"SwwBuscarCar", "&Buscar caracteres"},
    {"SwwTodos", "&Todos"},
    {"SwwBuscados", "&Buscados"},
    {"SwwOrdenCampos", "Orden de los campos"},
    {"SwwAlfebetico", "&Alfab\xE9tico"},
    {"SwwLogico", "&L\xF3gico"},
    {"SwwValorCampo", "&Valor del campo"},
    {"SwwTipoBusqueda", "Tipo de B\xFAsqueda"},
    {"SwwCoincExacta", "coincidencia &Exacta"},
    {"SwwParcialComienzo", "&Parcial al comienzo"},
    {"SwwParcial", "Parcial &cualquier lugar"},
    {"SwwSensiMayusc", "Sensible may\xFAsculas"},
    {"SwwPorValor", "por &Valor"},
    {"SwwPorRango", "por &Rango"},
    {"SwwComienzoInterv", "&Comienzo del intervalo"},
    {"SwwFinalInterv", "&Final del intervalo"},
    {"SwwVerResumen", "Ver resumen"},
    {"SwwOtraBusqueda", "Otra b\xFAsqueda"},
    {"SwwLimpiar", "Limpiar"},
    {"SwwVaciar", "Vaciar"},
    {"SwwBorrarRegistro", "\xBF" "Borrar registro actual?"},
    {"SwwNoCriterio", "No ha seleccionado ning\xFAn criterio de b\xFAsqueda"},
    {"SwwNoCoinciden", "No se han encontrado coincidencias"},
    {"SwwNoMasCoinciden", "No se han encontrado m\xE1s coincidencias"},
}};

namespace {

std::array<QString, NumTextosDialogo>& Textos() {
    static std::array<QString, NumTextosDialogo> textos = [] {
        std::array<QString, NumTextosDialogo> t;
        for (std::size_t i = 0; i < NumTextosDialogo; ++i) t[i] = QDesdeAnsi(ClavesTextosDialogo[i].defecto);
        return t;
    }();
    return textos;
}

}  // namespace

// `at` throws std::out_of_range for a value outside the table.
QString TextoDeDialogo(TextoDialogo t) { return Textos().at(static_cast<std::size_t>(t)); }

void TraducirTextosDialogo() {
    for (std::size_t i = 0; i < NumTextosDialogo; ++i)
        Textos()[i] = QDesdeAnsi(Traducir(ClavesTextosDialogo[i].clave, ClavesTextosDialogo[i].defecto));
}

// Any answer other than Yes counts as a refusal. `texto` holds the 8-bit copy so that its pointer
// stays valid during the call.
bool ConfirmarBorrado() {
    const std::string texto = AnsiDesdeQ(TextoDeDialogo(TextoDialogo::BorrarRegistro));
    return MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgSiNo) == IdSi;
}

}  // namespace medranto

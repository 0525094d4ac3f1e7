// The texts of the grids' own dialogs (search, filter, navigator and their
// messages), shared by every grid of the program and translated from the
// language file; each has its Spanish default.
#pragma once

#include <QString>
#include <array>

#include "model/traduccion.h"
#include "platform/ui/texto_qt.h"

namespace medranto {

enum class TextoDialogo {
    BuscarPor, BuscarCar, Todos, Buscados, OrdenCampos, Alfabetico, Logico, ValorCampo, TipoBusqueda, CoincExacta,
    ParcialComienzo, Parcial, SensiMayusc, PorValor, PorRango, ComienzoInterv, FinalInterv, VerResumen, OtraBusqueda,
    Limpiar, Vaciar, BorrarRegistro, NoCriterio, NoCoinciden, NoMasCoinciden, Numero
};

struct ClaveTextoDialogo {
    const char* clave;
    const char* defecto;  // 8-bit text
};

inline constexpr std::array<ClaveTextoDialogo, static_cast<std::size_t>(TextoDialogo::Numero)> kClavesTextosDialogo = {{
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

// The texts in use: the Spanish defaults until the first translation.
inline std::array<QString, kClavesTextosDialogo.size()>& TextosDialogo() {
    static std::array<QString, kClavesTextosDialogo.size()> textos = [] {
        std::array<QString, kClavesTextosDialogo.size()> t;
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = QDesdeAnsi(kClavesTextosDialogo[i].defecto);
        return t;
    }();
    return textos;
}

inline const QString& TextoDialogoDe(TextoDialogo t) { return TextosDialogo()[static_cast<std::size_t>(t)]; }

// Takes every text from the language file again (after a change of language).
inline void TraducirTextosDialogo() {
    for (std::size_t i = 0; i < kClavesTextosDialogo.size(); ++i)
        TextosDialogo()[i] = QDesdeAnsi(Traducir(kClavesTextosDialogo[i].clave, kClavesTextosDialogo[i].defecto));
}

}  // namespace medranto

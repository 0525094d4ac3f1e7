// The texts of the grid layer's own dialogs (the navigator's search dialog,
// the filter dialog, the navigator's delete question) and of their
// messages: one shared set, the Spanish defaults until the language file is
// read, taken again from it whenever the data frame is translated.
#pragma once

#include <QString>
#include <array>
#include <cstddef>

#include "model/traduccion.h"

namespace medranto {

enum class TextoDialogo {
    BuscarPor,        // search dialog: search-by label
    BuscarCar,        // search dialog: characters label; filter dialog: fields label
    Todos,            // filter dialog: all fields
    Buscados,         // filter dialog: searched fields
    OrdenCampos,      // filter dialog: field order
    Alfabetico,       // filter dialog: alphabetic order
    Logico,           // filter dialog: logical order
    ValorCampo,       // filter dialog: field value
    TipoBusqueda,     // filter dialog: summary label and search-type label
    CoincExacta,      // filter dialog: exact match
    ParcialComienzo,  // filter dialog: match at the start
    Parcial,          // filter dialog: match anywhere
    SensiMayusc,      // filter dialog: case sensitive
    PorValor,         // filter dialog: by value
    PorRango,         // filter dialog: by range
    ComienzoInterv,   // filter dialog: start of range
    FinalInterv,      // filter dialog: end of range
    VerResumen,       // filter dialog: view-summary button and its hint
    OtraBusqueda,     // filter dialog: new-search button and its hint
    Limpiar,          // filter dialog: clear-value button and its hint
    Vaciar,           // filter dialog: clear-maximum and clear-minimum buttons
    BorrarRegistro,   // navigator: delete confirmation
    NoCriterio,       // message: filter dialog without criteria
    NoCoinciden,      // message: a search found nothing
    NoMasCoinciden,   // message: a search found no more
};
constexpr std::size_t NumTextosDialogo = 25;

// Key and Spanish default (8-bit) of each text, in the order above.
extern const std::array<ClaveTexto, NumTextosDialogo> ClavesTextosDialogo;

// The text in use.
QString TextoDeDialogo(TextoDialogo t);

// Takes every text from the language file again (a key it lacks gives the
// Spanish default).
void TraducirTextosDialogo();

// The question before a row is deleted from a grid or a navigator; true on Yes.
bool ConfirmarBorrado();

}  // namespace medranto

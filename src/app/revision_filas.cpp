/*
 * Fits the rows of the input tables to the limits of the model and records each change as an input
 * fault. IDs are repaired in two passes, first marking those in use and then handing out free
 * ones. Abbreviations are repaired per key table: the texts already taken are collected first, and
 * then each replacement is written to the key column and to the columns that refer to it. Single
 * texts and numbers are only adjusted in the value returned, leaving the table as it was.
 */
#include "app/revision_filas.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "app/modulo.h"
#include "model/codificacion.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

std::string Mayusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The ID of a row when the model can take it, else -1.
int64_t IdAdmitido(const Valor& id, int capacidad) {
    // The check is made on the converted value, but a row that passes keeps its ID as stored. With
    // a capacity of 100 the admitted IDs run from 0 to 99.
    const Valor v = AplicarAfinidad(id, "INTEGER");
    if (v.tipo != Valor::Tipo::Entero || v.entero < 0 || v.entero >= capacidad) return -1;
    return v.entero;
}

// The row the program writes for the undetermined teachers or rooms
// carries the abbreviation "*"; another row with its ID is one of the file.
bool FilaPropia(Tabla& t, int64_t rowid) {
    return t.base()
               .Consultar("SELECT ABREV FROM " + Identificador(t.NombreTabla()) + " WHERE rowid = ?",
                          {Valor::Entero(rowid)})
               .ComoTextoUtf8() == "*";
}

// A row waiting for a new ID, kept with its old one so that the fault text can still quote it
// after the update.
struct FilaSinId {
    int posicion;  // 1-based, in the table's order
    int64_t rowid;
    std::string id;  // as stored, 8-bit
};

void AvisarSinSitio(const Tabla& t, int posicion) {
    const std::string texto = FormatoTraducido(
        "SFilaNoCabe", "Este archivo no cabe en la memoria: tabla %s, fila %d.", t.NombreTabla().c_str(), posicion);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
}

// A text as a fault row shows it: long ones by their start.
std::string Muestra(const std::string& s) { return s.size() <= 60 ? s : s.substr(0, 57) + "..."; }

// Both texts must already be in 8-bit form, since they go straight into the message.
void AnotarCambio(const LugarTexto& lugar, const std::string& antes, const std::string& ahora) {
    const std::string texto =
        FormatoTraducido("STextoCambiado",
                         "Tabla %s, fila %d, columna %s: el texto '%s' no cabe (caracteres fuera de Windows-1252 o "
                         "demasiado largo); queda '%s'.",
                         lugar.tabla.c_str(), lugar.fila, lugar.columna.c_str(), Muestra(antes).c_str(),
                         Muestra(ahora).c_str());
    // Places count rows from 1, while the fault list is given the row counted from 0: row 5 of the
    // message is passed as 4.
    AnotarError(texto.c_str(), Mayusculas(lugar.tabla).c_str(), lugar.fila - 1, -1);
}

// ---- abbreviations ----

constexpr std::size_t kLargoAbrev = 10;

// A column that names rows of a key table by their abbreviation.
struct Referencia {
    const char* tabla;
    std::string columna;
};

// Both ends are included: the prefix "AULA" from 0 to 4 gives the five columns AULA0 to AULA4.
std::vector<Referencia> Serie(const char* tabla, const char* prefijo, int desde, int hasta) {
    std::vector<Referencia> r;
    for (int k = desde; k <= hasta; ++k) r.push_back({tabla, prefijo + std::to_string(k)});
    return r;
}

std::vector<Referencia> Unir(std::vector<Referencia> a, const std::vector<Referencia>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ties a key column to the columns that must change with it; the table is a member pointer,
// resolved against the data module when the replacement runs.
struct ClaveAbrev {
    Tabla TDataMod::*tabla;
    const char* columna;
    std::vector<Referencia> referencias;
};

// A new column that stores one of these abbreviations must be added here, or its lines would keep
// the old text after a replacement and no longer match their row.
std::vector<ClaveAbrev> ClavesAbrev() {
    return {
        {&TDataMod::TablaNomAsg, "ABREV", {{"Asig", "ASIG"}, {"AsigProf", "ASIG"}, {"AsigDepart", "ASIG"}}},
        {&TDataMod::TablaProf, "ABREV",
         Unir(Unir({{"Asig", "PROF"}}, Serie("AsigProf", "PR", 1, 10)), Serie("AsigDepart", "PR", 1, 10))},
        {&TDataMod::TablaGrup, "ABREV", {{"Asig", "GRUP"}}},
        {&TDataMod::TablaAula, "ABREV", Serie("Asig", "AULA", 0, 4)},
        {&TDataMod::TablaConcierto, "CODCONC", {{"Asig", "CCONCIERTO"}}},
    };
}

// The converted text is left in `ansi` even when the answer is false. Both an inexact conversion
// and more than 10 characters count as not fitting.
bool Cabe(const std::string& utf8, std::string& ansi) {
    bool exacto = true;
    ansi = AnsiDesdeUtf8(utf8, exacto);
    return exacto && ansi.size() <= kLargoAbrev;
}

// The 8-bit form of every value of a column, when it fits, in `ocupados`;
// the values that do not fit, with their 1-based row, in `sinSitio`.
void RecorrerClave(Tabla& t, const char* columna, std::set<std::string>& ocupados,
                   std::vector<std::pair<int, std::string>>& sinSitio) {
    t.Abrir();
    int fila = 0;
    std::string ansi;
    for (const auto& [rowid, valor] : t.ValoresCampo(columna)) {
        const std::string utf8 = valor.ComoTextoUtf8();
        // The row is counted before the test, so fitting values advance the position too and the
        // reported row is right.
        ++fila;
        if (Cabe(utf8, ansi))
            ocupados.insert(ansi);
        else
            sinSitio.emplace_back(fila, utf8);
    }
    t.Ultimo();  // where a walk over the rows leaves the cursor
}

// What the lines name, other than the values to replace: the 8-bit form of
// each value, fitting or not, so no replacement takes the text a line that
// names nothing will be read as.
void AnadirReferencias(BaseDatos& bd, const std::vector<Referencia>& refs, const std::set<std::string>& aReemplazar,
                       std::set<std::string>& ocupados) {
    for (const Referencia& r : refs) {
        Sentencia st(bd.conexion().db(), "SELECT DISTINCT " + Identificador(r.columna) + " FROM " + Identificador(r.tabla));
        while (st.Paso()) {
            const std::string utf8 = st.Columna(0).ComoTextoUtf8();
            // The text is cut to 10 characters, as a replacement would be, so that the two can be
            // compared. Values about to be replaced are left out, because their references will be
            // rewritten.
            if (!aReemplazar.count(utf8)) ocupados.insert(AnsiDesdeUtf8(utf8).substr(0, kLargoAbrev));
        }
    }
}

// The text cut to the field, with a number at its end while another has it.
std::string Sustituto(const std::string& ansi, std::set<std::string>& ocupados) {
    // "MATEMATICAS" gives "MATEMATICA"; if that is taken, "MATEMATIC1" is tried, and by the tenth
    // attempt "MATEMATI10". The number eats into the text, so the result never exceeds the field.
    std::string candidato = ansi.substr(0, kLargoAbrev);
    for (int n = 1; ocupados.count(candidato); ++n) {
        const std::string numero = std::to_string(n);
        candidato = ansi.substr(0, kLargoAbrev - numero.size()) + numero;
    }
    // Taking the text at once keeps the next replacement from choosing it as well.
    ocupados.insert(candidato);
    return candidato;
}

void Reemplazar(BaseDatos& bd, const char* tabla, const std::string& columna, const std::string& antes,
                const std::string& ahora) {
    // The old value is matched in the UTF-8 form in which it was read, and the new one goes in
    // through its 8-bit form. One statement changes every row with that value.
    bd.Ejecutar("UPDATE " + Identificador(tabla) + " SET " + Identificador(columna) + " = ? WHERE " +
                    Identificador(columna) + " = ?",
                {TextoAnsi(ahora), Valor::Texto(antes)}, tabla);
}

void ReemplazarClave(TDataMod& dm, const ClaveAbrev& clave) {
    Tabla& t = dm.*clave.tabla;
    std::set<std::string> ocupados;
    std::vector<std::pair<int, std::string>> sinSitio;
    // The whole column is read before a substitute is chosen, so none can take the text of a
    // fitting row further down.
    RecorrerClave(t, clave.columna, ocupados, sinSitio);
    if (sinSitio.empty()) return;
    std::set<std::string> aReemplazar;
    for (const auto& fila : sinSitio) aReemplazar.insert(fila.second);
    AnadirReferencias(dm.FDConnection, clave.referencias, aReemplazar, ocupados);
    // Replacements already made, by original text. Rows that share a text share its substitute and
    // are updated once, yet each row gets its own fault entry.
    std::map<std::string, std::string> hechos;
    for (const auto& [fila, utf8] : sinSitio) {
        const std::string antes = AnsiDesdeUtf8(utf8);
        auto [it, nuevo] = hechos.emplace(utf8, std::string());
        if (nuevo) {
            it->second = Sustituto(antes, ocupados);
            Reemplazar(dm.FDConnection, t.NombreTabla().c_str(), clave.columna, utf8, it->second);
            for (const Referencia& r : clave.referencias) Reemplazar(dm.FDConnection, r.tabla, r.columna, utf8, it->second);
        }
        AnotarCambio({t.NombreTabla(), fila, clave.columna}, antes, it->second);
    }
}

}  // namespace

// With a capacity of 4 and IDs 0, 2, 2, 9, the first pass marks 0 and 2; the third row then gets 1
// and the fourth gets 3. One more bad row would find nothing free and the result would be false,
// with the rows already changed left so.
bool DarIdsLibres(Tabla& t, int capacidad, std::optional<int> reservado) {
    std::vector<bool> usado(static_cast<std::size_t>(capacidad), false);
    std::vector<FilaSinId> sinId;
    int posicion = 0;
    for (const auto& [rowid, id] : t.ValoresCampo("ID")) {
        ++posicion;
        // A row with the reserved ID but another abbreviation falls through to the ordinary check.
        if (reservado && id.tipo == Valor::Tipo::Entero && id.entero == *reservado && FilaPropia(t, rowid)) continue;
        const int64_t admitido = IdAdmitido(id, capacidad);
        if (admitido >= 0 && !usado[static_cast<std::size_t>(admitido)]) {
            usado[static_cast<std::size_t>(admitido)] = true;
            continue;
        }
        // The update waits until all rows are seen, so a valid ID further down is not given away.
        sinId.push_back({posicion, rowid, AnsiDesdeUtf8(id.ComoTextoUtf8())});
    }
    // `libre` only moves forward, since IDs are never released; it is thus the lowest free one at
    // each turn.
    std::size_t libre = 0;
    for (const FilaSinId& f : sinId) {
        while (libre < usado.size() && usado[libre]) ++libre;
        if (libre == usado.size()) {
            AvisarSinSitio(t, f.posicion);
            return false;
        }
        usado[libre] = true;
        t.base().Ejecutar("UPDATE " + Identificador(t.NombreTabla()) + " SET ID = ? WHERE rowid = ?",
                          {Valor::Entero(static_cast<int64_t>(libre)), Valor::Entero(f.rowid)}, t.NombreTabla());
        const std::string texto = FormatoTraducido(
            "SIdCambiado", "Tabla %s, fila %d: el identificador '%s' no vale o est\xE1 repetido; ahora es %d.",
            t.NombreTabla().c_str(), f.posicion, f.id.c_str(), static_cast<int>(libre));
        AnotarError(texto.c_str(), Mayusculas(t.NombreTabla()).c_str(), f.posicion - 1, -1);
    }
    return true;
}

// A text can be reported without being shortened, when only a character failed to convert.
std::string TextoParaModelo(const std::string& utf8, std::size_t largo, const LugarTexto& lugar) {
    bool exacto = true;
    const std::string ansi = AnsiDesdeUtf8(utf8, exacto);
    if (exacto && ansi.size() <= largo) return ansi;
    const std::string queda = ansi.substr(0, largo);
    AnotarCambio(lugar, ansi, queda);
    return queda;
}

std::string TextoDeCampo(Tabla& t, const std::string& campo, std::size_t largo) {
    return TextoParaModelo(t.Campo(campo).ComoUtf8(), largo, {t.NombreTabla(), t.NumRegistro(), campo});
}

// The range must not be inverted, as std::clamp requires. For 0 to 255, the value 300 is kept as
// 255 and reported, and 255 itself passes silently.
int64_t NumeroParaModelo(int64_t v, int64_t minimo, int64_t maximo, const LugarTexto& lugar) {
    const int64_t queda = std::clamp(v, minimo, maximo);
    if (queda == v) return v;
    const std::string texto = FormatoTraducido(
        "SValorFuera", "Tabla %s, fila %d, columna %s: el valor %lld est\xE1 fuera de %lld a %lld; queda %lld.",
        lugar.tabla.c_str(), lugar.fila, lugar.columna.c_str(), static_cast<long long>(v),
        static_cast<long long>(minimo), static_cast<long long>(maximo), static_cast<long long>(queda));
    AnotarError(texto.c_str(), Mayusculas(lugar.tabla).c_str(), lugar.fila - 1, -1);
    return queda;
}

int64_t NumeroDeCampo(Tabla& t, const std::string& campo, int64_t minimo, int64_t maximo) {
    return NumeroParaModelo(t.Campo(campo).ComoEntero(), minimo, maximo, {t.NombreTabla(), t.NumRegistro(), campo});
}

void ReemplazarAbreviaturasSinSitio(TDataMod& dm) {
    for (const ClaveAbrev& clave : ClavesAbrev()) ReemplazarClave(dm, clave);
}

}  // namespace medranto

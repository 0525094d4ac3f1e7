/*
 * Moves the generation settings between the global CondicionesGeneracion and the rows of a table.
 * Numbers go through one list of columns with their ranges, and condition families through their
 * option codes, so reading and writing follow the same lists. ListarConfiguraciones opens and
 * filters the cursor first; loading, saving and deleting then act on its current row.
 * ConfigElegida remembers which row the settings came from: LeerConfGen sets it and BorrarConfGen
 * clears it, while GuardarConfGen leaves it alone and returns the number written.
 */
#include "app/conf_gen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "generation/condiciones.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

constexpr int PesoMaximo = 100;  // the weight spins go from 0 to 100

// The numeric settings of a row with the range each is read into.
struct TColumnaNumerica {
    const char* columna;
    int minimo;
    int maximo;
    int TValoresCondiciones::*campo;
};

// A new numeric setting needs a row here and an assignment in GuardarValores; the loops of
// EscribirValores and LeerConfGen then take it up by themselves.
constexpr TColumnaNumerica ColumnasNumericas[] = {
    {"HUECOS", 0, PesoMaximo, &TValoresCondiciones::pesoHuecos},
    {"PROHIB", 0, PesoMaximo, &TValoresCondiciones::pesoProhib},
    {"PREFER", 0, PesoMaximo, &TValoresCondiciones::pesoPrefer},
    {"ALTER", 0, PesoMaximo, &TValoresCondiciones::pesoAlter},
    {"PONDER", 0, PesoMaximo, &TValoresCondiciones::pesoPonder},
    {"POTENCIA", 1, MaxPotencia, &TValoresCondiciones::potencia},
    {"TIEMPOSESION", 0, MaxTiempoSesion, &TValoresCondiciones::tiempoSesion},
    {"TIEMPOPARADA", 0, INT_MAX, &TValoresCondiciones::tiempoParada},
    {"MAXCOMBI", INT_MIN, INT_MAX, &TValoresCondiciones::maxCombi},
    {"NUMCICLOS", 0, INT_MAX, &TValoresCondiciones::numCiclos},
};

// The settings as stored, without the normalisation of the apply step.
void GuardarValores(const TValoresCondiciones& v) {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    c.PesoHuecos = v.pesoHuecos;
    c.PesoProhib = v.pesoProhib;
    c.PesoPrefer = v.pesoPrefer;
    c.PesoAlter = v.pesoAlter;
    c.PesoPonder = v.pesoPonder;
    // Narrowing to a byte relies on LeerConfGen having brought the value into 1 to MaxPotencia.
    c.Potencia = static_cast<uint8_t>(v.potencia);
    c.TiempoSesion = v.tiempoSesion;
    c.TiempoParada = v.tiempoParada;
    c.MaxCombi = v.maxCombi;
    c.NumCiclos = v.numCiclos;
}

void LeerFamilias(Tabla& t) {
    for (Familia f : OrdenAplicar) {
        if (!t.TieneCampo(ColumnaFamilia(f))) continue;
        CampoTabla campo = t.Campo(ColumnaFamilia(f));
        if (campo.EsNulo()) continue;
        const int opcion = OpcionDeCodigo(f, campo.ComoTexto().c_str());
        if (opcion >= 0) AplicarOpcion(f, opcion);
    }
}

void EscribirFamilias(Tabla& t) {
    for (Familia f : OrdenAplicar) {
        if (!t.TieneCampo(ColumnaFamilia(f))) continue;
        CampoTabla campo = t.Campo(ColumnaFamilia(f));
        const char* codigo = CodigoOpcion(f, OpcionActual(f));
        // An option without a code is stored as null, and LeerFamilias passes over nulls, so
        // loading such a row leaves the family at the option it had.
        if (codigo == nullptr)
            campo.AsignarNulo();
        else if (CodigoNumerico(f))
            campo.Asignar(std::atoi(codigo));
        else
            campo.AsignarTexto(codigo);
    }
}

void EscribirValores(Tabla& t) {
    const TValoresCondiciones v = ValoresActuales();
    // TIPOGEN has to exist in the table, unlike the numeric and family columns, which are skipped
    // when absent.
    t.Campo("TIPOGEN").Asignar(v.tipo);
    for (const TColumnaNumerica& c : ColumnasNumericas)
        if (t.TieneCampo(c.columna)) t.Campo(c.columna).Asignar(v.*c.campo);
    EscribirFamilias(t);
}

}  // namespace

void ListarConfiguraciones(Tabla& t, int tipo) {
    if (!t.base().Conectada() || !t.base().ExisteTabla(t.NombreTabla())) return;
    t.Abrir();
    // Any type other than GenConvencional gets the advanced list.
    t.FijarFiltroTexto(tipo == GenConvencional ? "TIPOGEN='4'" : "TIPOGEN='1'");
    t.Filtrar(true);
}

bool SituarConfigElegida(Tabla& t) {
    const int32_t n = CondicionesGeneracion().ConfigElegida;
    return n > 0 && t.BuscarClave({Valor::Entero(n)});
}

int64_t NuevoNumeroConfiguracion(Tabla& t) {
    // The query goes to the base and not through the cursor, whose filter would hide the rows of
    // the other type.
    const Valor mayor = t.base().Consultar("SELECT MAX(N) FROM " + Identificador(t.NombreTabla()));
    // A highest number of 7 gives 8, and a negative one gives 1. The upper bound keeps the result
    // within INT32_MAX, the largest N that LeerConfGen accepts.
    return std::clamp<int64_t>(mayor.ComoEntero(), 0, INT32_MAX - 1) + 1;
}

bool LeerConfGen(Tabla& t) {
    if (!t.Activa() || t.Vacia() || t.NumRegistro() == 0) return false;
    TCondicionesGeneracion& c = CondicionesGeneracion();
    const CampoTabla tipo = t.Campo("TIPOGEN");
    if (!tipo.EsNulo() && tipo.valor().ComoEntero() >= GenAvanzada && tipo.valor().ComoEntero() <= GenConvencional)
        c.TipoGeneracion = tipo.ComoEntero();
    const int64_t n = t.Campo("N").valor().ComoEntero();
    // The -1 stands for no row: SituarConfigElegida looks only for numbers above 0.
    c.ConfigElegida = n > 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
    // Starting from the values in force is what lets a null or absent column keep its setting.
    TValoresCondiciones v = ValoresActuales();
    for (const TColumnaNumerica& col : ColumnasNumericas) {
        if (!t.TieneCampo(col.columna) || t.Campo(col.columna).EsNulo()) continue;
        const int64_t valor = t.Campo(col.columna).valor().ComoEntero();
        // The clamp works on 64 bits before the narrowing: 5000000000 in NUMCICLOS becomes INT_MAX
        // instead of wrapping, and 250 in HUECOS becomes 100.
        v.*col.campo = static_cast<int>(std::clamp<int64_t>(valor, col.minimo, col.maximo));
    }
    GuardarValores(v);
    LeerFamilias(t);
    return true;
}

int64_t GuardarConfGen(Tabla& t, bool nueva) {
    int64_t n = 0;
    if (!t.Activa()) return 0;
    if (nueva || t.Vacia()) {
        n = NuevoNumeroConfiguracion(t);
        if (!t.Anadir()) return 0;
        t.Campo("N").Asignar(n);
        // The byte \xED is í in the ANSI code page; the escape ends at the n, which is no
        // hexadecimal digit.
        t.Campo("DESCRIP").AsignarTexto("Nueva l\xEDnea " + std::to_string(n));
    } else {
        n = t.Campo("N").valor().ComoEntero();
        t.Editar();
    }
    EscribirValores(t);
    return t.Grabar() ? n : 0;
}

bool BorrarConfGen(Tabla& t) {
    if (!t.Activa() || t.Vacia()) return false;
    // The number is read before the deletion, after which the row is no longer there to ask.
    const int64_t n = t.Campo("N").valor().ComoEntero();
    if (!t.Borrar()) return false;
    if (n == CondicionesGeneracion().ConfigElegida) CondicionesGeneracion().ConfigElegida = -1;
    return true;
}

}  // namespace medranto

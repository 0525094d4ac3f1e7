/*
 * Translates the condition options of the settings between four forms: option index, stored
 * fields, saved code and caption, all driven by one constant table. AplicarCondiciones is the main
 * path: it stores the numeric values, writes the checked option of each family present, reads back
 * the option in force and rebuilds the summary text. The fields live in the single settings
 * record, apart from the half-hour choice, which lives in the model. The end level an option
 * writes depends on whether the run mode moves sessions, so options applied under one mode may
 * hold other levels than under another. The time checks compare limits from the same record with
 * the run state.
 */
#include "generation/condiciones.h"

#include <algorithm>
#include <cstring>

#include "generation/tiempo_trabajo.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

// One option of a family: its caption, the fields it sets (start and end
// level, or the value of a single field in `ini`) and its saved code.
// `finMover` is the end level in the modes that move sessions.
struct TOpcion {
    const char* texto;
    const char* claveTexto;  // translation key; nullptr keeps the caption
    const char* codigo;
    int ini;
    int fin;
    int finMover;
};

// One row of the table. `clave` is both the lookup key of FamiliaDeClave and the caption
// TituloFamilia passes as the default for the translation.
struct TFamilia {
    const char* clave;
    const char* claveNombre;
    const char* columna;
    bool numerico;
    // Entries of `opciones` from this count on are zero-filled with null text pointers, so every
    // loop must stop here; comparing their code with strcmp would read a null pointer.
    int numOpciones;
    std::array<TOpcion, MaxOpcionesFamilia> opciones;
};

// Two forms of the same "No": code "N" for families saved as letters, code "0" for those saved as
// numbers.
constexpr TOpcion OpNo{"No", "SNo", "N", 0, 0, 0};
constexpr TOpcion OpNo0{"No", "SNo", "0", 0, 0, 0};
constexpr TOpcion OpSi1{"Si", "SSi", "1", 1, 0, 0};

// Indexed by Familia.
constexpr std::array<TFamilia, NumFamilias> Familias{{
    {"Prohibiciones", "SGenParProhib", "GNPROHIB", false, 2, {{OpNo, {"Si", "SSi", "S", 1, 0, 0}}}},
    {"Preferencias", "SGenParPrefer", "GNPREFER", false, 3,
     {{OpNo, {"Si", "SSi", "S", 1, 0, 0}, {"Obligatoria", "SObl", "O", 1, 1, 1}}}},
    {"Contig\xFCidad", "SGenParContig", "GNCONTIG", false, 3,
     {{OpNo, {"Si", "SSi", "S", 2, 0, 1}, {"Obligatoria", "SObl", "O", 2, 2, 2}}}},
    {"Alternancia", "SGenParAltern", "GNALTER", false, 4,
     {{OpNo, {"Si", "SSi", "S", 2, 0, 0}, {"Obligatoria", "SObl", "O", 2, 2, 2}, {"Absoluta", "SAbs", "A", 3, 3, 3}}}},
    {"Ponderaci\xF3n", "SGenParPonder", "GNPONDER", false, 3,
     {{OpNo, {"Si", "SSi", "S", 1, 0, 0}, {"Obligatoria", "SObl", "O", 1, 1, 1}}}},
    {"Mostrar Cambios", "SGenParMostrCamb", "MOSTRARCAMB", true, 2, {{OpNo0, OpSi1}}},
    {"Asig. con ponderaci\xF3n alta", "SGenParAsigPondeAlta", "ASIGPONDALTA", false, 4,
     {{{"?", nullptr, "?", '?', 0, 0}, {"Principio", "SPrincipio", "P", 'P', 0, 0},
       {"Final", "SFinal", "F", 'F', 0, 0}, {"Alternas", "SAlternas", "A", 'A', 0, 0}}}},
    {"Sesiones en mitad de una hora", "SGenParSesionMitadHora", "SESIMEDHORA", true, 2, {{OpNo0, OpSi1}}},
    {"Cambio de edificio solo en cortes", "SGenParCambioEdifCortes", "CAMBIOEDIFCORTES", true, 2, {{OpNo0, OpSi1}}},
    {"M\xEDnimo de sesiones por profesor", "SGenMinSesProf", "MINSESPROF", true, 2, {{OpNo0, OpSi1}}},
}};

// The enumerator's value is the index, so a new family needs its row at the same position in the
// table as its name in the enum.
const TFamilia& DatosFamilia(Familia f) { return Familias[static_cast<int>(f)]; }

// The one range check for option numbers. The callers turn nullptr into their own answer: -1,
// nullptr, an empty string or a title without brackets.
const TOpcion* Opcion(Familia f, int opcion) {
    const TFamilia& d = DatosFamilia(f);
    return opcion >= 0 && opcion < d.numOpciones ? &d.opciones[opcion] : nullptr;
}

struct TCampos {
    int ini;
    int fin;
};

// The fields a family's options set (single-field families use `ini`).
TCampos LeerCampos(Familia f) {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    switch (f) {
        case Familia::Prohibiciones: return {c.RespetarProhib, 0};
        case Familia::Preferencias: return {c.NivelIniPrefer, c.NivelFinPrefer};
        case Familia::Contiguidad: return {c.NivelIniContig, c.NivelFinContig};
        case Familia::Alternancia: return {c.NivelIniAlter, c.NivelFinAlter};
        case Familia::Ponderacion: return {c.NivelIniPonder, c.NivelFinPonder};
        case Familia::MostrarCambios: return {c.MostrarCambios, 0};
        case Familia::AsigPonderacionAlta: return {c.ClasePonderacion, 0};
        // This field belongs to the model, which may not exist yet; it then reads as 0, which
        // OpcionActual reports as "No".
        case Familia::SesionesMitadHora: return {ModeloCreado() ? M().ponerEnterasEnMedias : 0, 0};
        case Familia::CambioEdifCortes: return {c.CambioEdifCortes, 0};
        case Familia::MinSesProf: return {c.MinSesProf, 0};
    }
    return {0, 0};
}

void EscribirNiveles(Atomico<uint8_t>& ini, Atomico<uint8_t>& fin, TCampos v) {
    ini = static_cast<uint8_t>(v.ini);
    fin = static_cast<uint8_t>(v.fin);
}

void EscribirCampos(Familia f, TCampos v) {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    // The narrowing loses nothing, as the values come from the option table, where the largest are
    // character codes.
    const auto b = static_cast<uint8_t>(v.ini);
    switch (f) {
        case Familia::Prohibiciones: c.RespetarProhib = b; break;
        case Familia::Preferencias: EscribirNiveles(c.NivelIniPrefer, c.NivelFinPrefer, v); break;
        case Familia::Contiguidad: EscribirNiveles(c.NivelIniContig, c.NivelFinContig, v); break;
        case Familia::Alternancia: EscribirNiveles(c.NivelIniAlter, c.NivelFinAlter, v); break;
        case Familia::Ponderacion: EscribirNiveles(c.NivelIniPonder, c.NivelFinPonder, v); break;
        case Familia::MostrarCambios: c.MostrarCambios = b; break;
        case Familia::AsigPonderacionAlta: c.ClasePonderacion = static_cast<char>(v.ini); break;
        // Needs a created model. AplicarOpcion checks ModeloCreado before it gets here, and a new
        // caller must do the same.
        case Familia::SesionesMitadHora: M().ponerEnterasEnMedias = v.ini; break;
        case Familia::CambioEdifCortes: c.CambioEdifCortes = b; break;
        case Familia::MinSesProf: c.MinSesProf = b; break;
    }
}

std::string TextoTraducido(const char* clave, const char* defecto) {
    return clave ? Traducir(clave, defecto) : std::string(defecto);
}

int Acotar(int v, int minimo, int maximo) { return std::min(std::max(v, minimo), maximo); }

int NormalizarMaxCombi(int v) {
    if (v > MaxCombiLimite) return MaxCombiDefecto;
    return v == 0 ? MaxCombiLimite : v;
}

}  // namespace

const std::array<Familia, NumFamilias> OrdenAplicar{
    Familia::Prohibiciones, Familia::Preferencias, Familia::Contiguidad, Familia::Alternancia,
    Familia::Ponderacion, Familia::MostrarCambios, Familia::AsigPonderacionAlta, Familia::SesionesMitadHora,
    Familia::CambioEdifCortes, Familia::MinSesProf};

// The five level families run in the reverse of OrdenAplicar; the other five keep their order.
const std::array<Familia, NumFamilias> OrdenMostrar{
    Familia::Ponderacion, Familia::Alternancia, Familia::Contiguidad, Familia::Preferencias,
    Familia::Prohibiciones, Familia::MostrarCambios, Familia::AsigPonderacionAlta, Familia::SesionesMitadHora,
    Familia::CambioEdifCortes, Familia::MinSesProf};

// Initialised before any code runs: the record is read from other files' start-up code.
constinit TCondicionesGeneracion detalle::gCondicionesGeneracion;

int CiclosOptimizar() {
    const int n = CondicionesGeneracion().NumCiclos;
    return n == 0 ? CiclosSinLimite : n;
}

bool TiempoSesionAgotado(Reloj::time_point ahora) {
    const int limite = CondicionesGeneracion().TiempoSesion;
    if (limite <= 0) return false;
    // The worker's computing counts, not the time other programs take.
    const Reloj::duration usado = TrabajoSesion().value_or(ahora - Ejecucion().InicioSesion.load());
    // Compared at the clock's own resolution and strictly: with a limit of 20, exactly 20 s is
    // still within it and 20.5 s is over.
    return usado > std::chrono::seconds(limite);
}

bool ReanudacionDebida(Reloj::time_point ahora) {
    const TEjecucionGeneracion& e = Ejecucion();
    // Not a clock time but the run time elapsed when the run stopped, counted from
    // InicioGeneracion; zero means it is not stopped.
    const Reloj::duration parada = e.MomentoParada;
    if (e.PararGeneracion != 0 || parada == Reloj::duration::zero()) return false;
    // With a stop at 100 s of run time and TiempoParada 30, the run resumes once more than 130 s
    // have passed since InicioGeneracion.
    return (ahora - e.InicioGeneracion.load()) - parada > std::chrono::seconds(CondicionesGeneracion().TiempoParada);
}

TValoresCondiciones ValoresActuales() {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    // Filled by position, so the order must follow the members of TValoresCondiciones. Nearly all
    // are plain integers, and two swapped weights would still compile.
    return {c.TipoGeneracion, c.Potencia,   c.TiempoSesion, c.TiempoParada, c.MaxCombi, c.NumCiclos,
            c.PesoHuecos,     c.PesoProhib, c.PesoPrefer,   c.PesoPonder,   c.PesoAlter};
}

void AplicarValores(const TValoresCondiciones& v) {
    TCondicionesGeneracion& c = CondicionesGeneracion();
    // The review pass wins over the dialog: with PasadaRepaso set, a requested 8 is stored as 1.
    c.Potencia = static_cast<uint8_t>(Ejecucion().PasadaRepaso != 0 ? 1 : Acotar(v.potencia, 1, MaxPotencia));
    c.TiempoSesion = Acotar(v.tiempoSesion, 0, MaxTiempoSesion);
    c.TiempoParada = std::max(v.tiempoParada, 0);
    c.NumCiclos = std::max(v.numCiclos, 0);
    // A type outside 1 to 4, such as 0 for none checked, keeps the stored one. UsarCombinaciones
    // below is therefore derived from the field and not from v.tipo, and must be set after this
    // line.
    if (v.tipo >= GenAvanzada && v.tipo <= GenConvencional) c.TipoGeneracion = v.tipo;
    c.PesoHuecos = v.pesoHuecos;
    c.PesoProhib = v.pesoProhib;
    c.PesoPrefer = v.pesoPrefer;
    c.PesoPonder = v.pesoPonder;
    c.PesoAlter = v.pesoAlter;
    c.UsarCombinaciones = c.TipoGeneracion == GenAvanzada ? 1 : 0;
    c.MaxCombi = NormalizarMaxCombi(v.maxCombi);
    // Copies the normalised value, not v.maxCombi: a request of 0 puts 200 in both fields.
    c.MaxCombiBusqueda = c.MaxCombi;
}

const char* ClaveFamilia(Familia f) { return DatosFamilia(f).clave; }
const char* ColumnaFamilia(Familia f) { return DatosFamilia(f).columna; }
bool CodigoNumerico(Familia f) { return DatosFamilia(f).numerico; }
int NumOpciones(Familia f) { return DatosFamilia(f).numOpciones; }

const char* TextoOpcion(Familia f, int opcion) {
    const TOpcion* o = Opcion(f, opcion);
    return o ? o->texto : nullptr;
}

std::string TextoOpcionTraducido(Familia f, int opcion) {
    const TOpcion* o = Opcion(f, opcion);
    return o ? TextoTraducido(o->claveTexto, o->texto) : std::string();
}

bool FamiliaDeClave(const char* clave, Familia& destino) {
    // The test of `clave` ends the loop at once for a null key. `destino` is written only on a
    // match, so the caller's value survives a failure.
    for (int i = 0; clave && i < NumFamilias; ++i) {
        if (std::strcmp(Familias[i].clave, clave) == 0) {
            destino = static_cast<Familia>(i);
            return true;
        }
    }
    return false;
}

// An option outside the family writes nothing. The return value can differ from the option asked
// for, so callers that show the state should use what comes back.
int AplicarOpcion(Familia f, int opcion) {
    const TOpcion* o = Opcion(f, opcion);
    if (o == nullptr) return -1;
    if (f == Familia::SesionesMitadHora && (!ModeloCreado() || M().usarMediasHoras == 0)) {
        // "No" is written even when "Si" was asked for, so a value left from a timetable with half
        // hours does not stay in force. Without a model there is no field to write.
        if (ModeloCreado()) EscribirCampos(f, {0, 0});
        return 0;
    }
    // The mode is read at this moment: option 1 of Contiguidad writes levels 2 and 0 normally, but
    // 2 and 1 in a mode that moves. Changing the mode later does not rewrite the fields.
    EscribirCampos(f, {o->ini, ModoMueve(Ejecucion().ModoGeneracion) ? o->finMover : o->fin});
    return opcion;
}

int OpcionActual(Familia f) {
    const TFamilia& d = DatosFamilia(f);
    const TCampos v = LeerCampos(f);
    for (int i = 0; i < d.numOpciones; ++i) {
        const TOpcion& o = d.opciones[i];
        // Either end level is accepted, because the mode may have changed since the option was
        // written. For Contiguidad, levels 2/0 and 2/1 both give option 1, while 2/2 gives option
        // 2.
        if (v.ini == o.ini && (v.fin == o.fin || v.fin == o.finMover)) return i;
    }
    return -1;
}

const char* CodigoOpcion(Familia f, int opcion) {
    const TOpcion* o = Opcion(f, opcion);
    return o ? o->codigo : nullptr;
}

int OpcionDeCodigo(Familia f, const char* codigo) {
    // Null gives -1 for Prohibiciones too; the fallback to "Si" at the end is for a code that is
    // present but unknown.
    if (codigo == nullptr) return -1;
    const TFamilia& d = DatosFamilia(f);
    for (int i = 0; i < d.numOpciones; ++i)
        if (std::strcmp(d.opciones[i].codigo, codigo) == 0) return i;
    return f == Familia::Prohibiciones ? 1 : -1;
}

void ReiniciarFamilias(uint8_t respetarProhib) {
    for (Familia f : OrdenAplicar) AplicarOpcion(f, 0);
    // Has to follow the loop, which has just set this field to 0 through the first option of
    // Prohibiciones.
    CondicionesGeneracion().RespetarProhib = respetarProhib;
}

int PrepararTipoMostrado(int tipoMarcado) {
    // The reset also puts MostrarCambios back to 0, so a quick test passes the check below with
    // its own type and is not turned into GenAvanzada.
    if (tipoMarcado == GenRapidaSinCond || tipoMarcado == GenRapidaConProhib)
        ReiniciarFamilias(tipoMarcado == GenRapidaConProhib ? 1 : 0);
    TCondicionesGeneracion& c = CondicionesGeneracion();
    if (c.MostrarCambios != 1) return tipoMarcado;
    // TipoGeneracion itself is not changed here; only the method switch is set, and the new type
    // is handed back for display.
    c.UsarCombinaciones = 1;
    return GenAvanzada;
}

std::string TituloFamilia(Familia f) {
    const TFamilia& d = DatosFamilia(f);
    std::string titulo = Traducir(d.claveNombre, d.clave);
    const TOpcion* o = Opcion(f, OpcionActual(f));
    if (o == nullptr) return titulo;
    if (f != Familia::AsigPonderacionAlta) titulo += ' ';
    // Alternancia with option 2 and no translation gives "Alternancia (Obl)". A caption shorter
    // than three characters is taken whole, as in "(No)".
    return titulo + "(" + TextoTraducido(o->claveTexto, o->texto).substr(0, 3) + ")";
}

std::string ConstruirTextoCondiciones(const FamiliasPresentes& presentes) {
    const TCondicionesGeneracion& c = CondicionesGeneracion();
    std::string texto;
    // Reads the stored type and weights, so the text is right only after AplicarValores has run.
    // With the default weights the first line is "Huecos: 50".
    if (c.TipoGeneracion == GenAvanzada) {
        const struct {
            const char* clave;
            const char* defecto;
            int valor;
        } pesos[] = {{"SHuecos", "Huecos", c.PesoHuecos},
                     {"SGenParProhib", "Prohibiciones", c.PesoProhib},
                     {"SGenParPrefer", "Preferencias", c.PesoPrefer},
                     {"SGenParAltern", "Alternancia", c.PesoAlter},
                     {"SGenParPonder", "Ponderaci\xF3n", c.PesoPonder}};
        for (const auto& p : pesos) texto += Traducir(p.clave, p.defecto) + ": " + std::to_string(p.valor) + "\n";
    }
    for (Familia f : OrdenAplicar)
        if (presentes[static_cast<int>(f)]) texto += TituloFamilia(f) + "\n";
    return texto;
}

// `marcadas` is both input and output. A family that is not present keeps its fields and its entry
// untouched.
void AplicarCondiciones(const TValoresCondiciones& v, OpcionesMarcadas& marcadas, const FamiliasPresentes& presentes) {
    AplicarValores(v);
    for (Familia f : OrdenAplicar) {
        const int i = static_cast<int>(f);
        if (!presentes[i]) continue;
        if (marcadas[i] >= 0) AplicarOpcion(f, marcadas[i]);
        // Read back from the fields, not copied from the request: "Si" for half-hour sessions in a
        // timetable without half hours comes back as 0, and an entry of -1 becomes the option
        // already in force.
        marcadas[i] = OpcionActual(f);
    }
    // Comes last because the text is built from the fields that the steps above have just written.
    CondicionesGeneracion().TextoCondiciones = ConstruirTextoCondiciones(presentes);
}

}  // namespace medranto

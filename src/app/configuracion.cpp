/*
 * Reads and writes the binary settings files, one for the program and one beside each timetable,
 * as fields at fixed offsets. The timetable's file is the common part, and the program's file adds
 * more fields behind it. The Recorrer functions name each field once and run with either an
 * Escritura or a Lectura, so both directions share order and layout. Reading goes straight into
 * the global settings, so LeerConfiguracion captures the old counts first and CorregirLeidos puts
 * them back where the new ones are out of range. A file whose version is not accepted is moved
 * aside and not read.
 */
#include "app/configuracion.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <utility>
#include <vector>

#include "app/archivos.h"
#include "app/estado_programa.h"
#include "app/nombres_archivo.h"
#include "generation/condiciones.h"
#include "model/binario.h"
#include "model/codificacion.h"
#include "model/guarda.h"
#include "model/horas_banda.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

// ---- Layout -----------------------------------------------------------------

constexpr std::size_t TamanoFilaBanda = 56;

constexpr CampoBinario kVersion{0, TamanoVersionAjustes};
// Thirty layouts of 3132 bytes take 93960, which after the 20 bytes of the version puts the next
// field at 93980.
constexpr CampoBinario kModelos{PosModelosAjustes, 30 * TamanoDisenoArchivo};
constexpr CampoBinario kNombreRespaldo{93980, 256};
constexpr CampoBinario kIntervalo{PosIntervaloRespaldo, 8};
constexpr CampoBinario kNDias{94244, 2};
constexpr CampoBinario kNHoras{94246, 2};
constexpr CampoBinario kCortes{94248, 12};
constexpr CampoBinario kMaxPrDia{94260, 2};
constexpr CampoBinario kMinPrDia{94262, 2};
constexpr CampoBinario kModeloElegido{94264, 12};
constexpr CampoBinario kCarpetaDatos{94276, 81};
constexpr CampoBinario kRotulos{94357, 84};
constexpr CampoBinario kNombreIdioma{94441, 41};
constexpr CampoBinario kNombrePlantilla{94482, 41};
constexpr CampoBinario kNombresDias{94523, 147};
constexpr CampoBinario kHorasBanda{94670, NumBandas * MaxMediasDia * TamanoFilaBanda};
// The 80 schedule rows of 56 bytes before this take 4480, from 94670 to 99150. These texts are 80
// for each of 7 days, 21 bytes each: 11760 more, up to 110910.
constexpr CampoBinario kTextosDiasHoras{99150, NumBandas * MaxDias * MaxMediasDia * 21};
constexpr CampoBinario kFuenteRejilla{110910, TamanoFuente};
constexpr CampoBinario kReorganizacion{110974, 2};
constexpr CampoBinario kPaneles{110976, 10};
constexpr CampoBinario kPesos{110986, 10};
constexpr CampoBinario kSincro{110996, 2};
// The timetable's file ends where this field begins, at 110998. Five recent files and the reserve
// entry, 260 bytes each, lead to 112558.
constexpr CampoBinario kRecientes{PosArchivosRecientes, 6 * 260};
constexpr CampoBinario kCorreoProfes{112558, 1600};
constexpr CampoBinario kCorreoAdmin{114158, 1600};
constexpr CampoBinario kCamposCorreo{115758, 700};
constexpr CampoBinario kEstilo{116458, 2};

constexpr CampoBinario kComun[] = {
    kVersion, kModelos, kNombreRespaldo, kIntervalo, kNDias, kNHoras, kCortes, kMaxPrDia,
    kMinPrDia, kModeloElegido, kCarpetaDatos, kRotulos, kNombreIdioma, kNombrePlantilla,
    kNombresDias, kHorasBanda, kTextosDiasHoras, kFuenteRejilla, kReorganizacion, kPaneles,
    kPesos, kSincro};
constexpr CampoBinario kSoloPrograma[] = {kRecientes, kCorreoProfes, kCorreoAdmin, kCamposCorreo, kEstilo};

// Each field starts where the one before it ends.
template <std::size_t N>
constexpr bool Contigua(const CampoBinario (&campos)[N], std::size_t inicio, std::size_t total) {
    for (const CampoBinario& c : campos) {
        if (c.desplazamiento != inicio) return false;
        inicio = c.fin();
    }
    return inicio == total;
}
// A size changed above without moving the later offsets stops the build here. Escritura needs
// this, because it appends fields one behind the other and cannot leave a gap.
static_assert(Contigua(kComun, 0, TamanoAjustesHorario));
static_assert(Contigua(kSoloPrograma, TamanoAjustesHorario, TamanoAjustesPrograma));
static_assert(DisposicionValida(kComun, TamanoAjustesHorario));
static_assert(TamanoDisenoArchivo == 3132);

// Element i of a field that holds an array: Parte(kCortes, 2, 2) starts at 94248 + 4 = 94252.
constexpr CampoBinario Parte(const CampoBinario& c, std::size_t i, std::size_t tamano) {
    return {c.desplazamiento + i * tamano, tamano};
}

constexpr char kVersionEscrita[] = "QUILDA-VX.00E";
constexpr char kPrefijoVersion[] = "QUILDA-V";
// The letter after the prefix decides whether a file is read: the X written by this code, or one
// of the four others.
constexpr char kLetrasAceptadas[] = "XVUTS";

// Font slots in stored order.
constexpr std::array<int, 34> kOrdenFuentes = {32, 33, 34, 35, 0,  1,  2,  3,  4,  5,  6,  7,
                                               8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                               21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
// The 34 fonts of 64 bytes take 2176, which leaves 956 of the 3132 for the cell model. Slots 10
// and 31 are not in the list, so they are neither written nor read with a layout.
static_assert(TamanoDisenoArchivo == TamanoModeloCelda + kOrdenFuentes.size() * TamanoFuente);

// Types counted from 1, so users subtract 1 to index ModeloElegido. The file holds type 5 before
// type 4.
constexpr int kOrdenElegido[NumTiposHorario] = {1, 2, 3, 5, 4, 6};
constexpr Rotulo kOrdenRotulos[NumRotulos] = {RotuloHorario, RotuloProfesor, RotuloGrupo, RotuloAula};

// Bell-schedule row: N, TEXTO, length of HORA, HORA, length of DURA, DURA,
// start minute, minutes.
constexpr CampoBinario kCamposFila[] = {{0, 4}, {4, 21}, {25, 1}, {26, 10}, {36, 1}, {37, 11}, {48, 4}, {52, 4}};
// The parts add up as 4 + 21 + 1 + 10 + 1 + 11 + 4 + 4 = 56. CodificarFila and DecodificarFila
// pick them by index, so a change of order here must be made in both.
static_assert(Contigua(kCamposFila, 0, TamanoFilaBanda));

// Copies the full width, including what the buffer holds behind the terminator, which is why the
// field may not be wider than the text.
template <std::size_t N>
void CopiarTexto(uint8_t* destino, const Texto<N>& t, std::size_t tamano) {
    assert(tamano <= N);
    std::memcpy(destino, t.str(), tamano);
}

// The size goes along because a field may be full to its last byte and have no terminator.
template <std::size_t N>
void TomarTexto(Texto<N>& t, const uint8_t* origen, std::size_t tamano) {
    t.asignar(reinterpret_cast<const char*>(origen), tamano);
}

void CodificarFila(const THoraBanda& f, uint8_t* d) {
    const CampoBinario* c = kCamposFila;
    CopiarTexto(d + c[0].desplazamiento, f.N, c[0].tamano);
    CopiarTexto(d + c[1].desplazamiento, f.TEXTO, c[1].tamano);
    d[c[2].desplazamiento] = f.LargoHORA;
    CopiarTexto(d + c[3].desplazamiento, f.HORA, c[3].tamano);
    d[c[4].desplazamiento] = f.LargoDURA;
    CopiarTexto(d + c[5].desplazamiento, f.DURA, c[5].tamano);
    EscribirLE(d + c[6].desplazamiento, f.MinutoInicio);
    EscribirLE(d + c[7].desplazamiento, f.MinutosDuracion);
}

// The length bytes never claim more than the text holds.
void DecodificarFila(const uint8_t* o, THoraBanda& f) {
    const CampoBinario* c = kCamposFila;
    TomarTexto(f.N, o + c[0].desplazamiento, c[0].tamano);
    TomarTexto(f.TEXTO, o + c[1].desplazamiento, c[1].tamano);
    TomarTexto(f.HORA, o + c[3].desplazamiento, c[3].tamano);
    TomarTexto(f.DURA, o + c[5].desplazamiento, c[5].tamano);
    // The texts are taken before the lengths, since the limit is what was really read: a length
    // byte of 9 beside the text 8:30 becomes 4.
    f.LargoHORA = static_cast<uint8_t>(std::min<std::size_t>(o[c[2].desplazamiento], f.HORA.largo()));
    f.LargoDURA = static_cast<uint8_t>(std::min<std::size_t>(o[c[4].desplazamiento], f.DURA.largo()));
    f.MinutoInicio = LeerLE<int32_t>(o + c[6].desplazamiento);
    f.MinutosDuracion = LeerLE<int32_t>(o + c[7].desplazamiento);
}

// ---- Channels: the same walk writes or reads the fields ----------------------

class Escritura {
public:
    std::vector<uint8_t> datos;

    // Grows the data to the end of the field, with new bytes at zero, and gives its start. Fields
    // must come in file order, as the assertion demands. The pointer holds only until the next
    // call, because growing may move the data.
    uint8_t* Tomar(const CampoBinario& c) {
        assert(datos.size() == c.desplazamiento);
        datos.resize(c.fin());
        return datos.data() + c.desplazamiento;
    }
    template <std::size_t N>
    void Cadena(const CampoBinario& c, const Texto<N>& t) { CopiarTexto(Tomar(c), t, c.tamano); }
    // CopiarTexto already writes every byte, so this is the same as Cadena; it exists so that the
    // shared walk can call Crudo on either channel.
    template <std::size_t N>
    void Crudo(const CampoBinario& c, const Texto<N>& t) { Cadena(c, t); }
    // Only the low 16 bits reach the file: 70000 would be stored as 4464.
    void Corto(const CampoBinario& c, const int32_t& v) { EscribirLE(Tomar(c), static_cast<int16_t>(v)); }
    // The byte is widened to fill a two-byte field. Values are little-endian, so the overload of
    // Lectura finds it again in the first byte.
    void Corto(const CampoBinario& c, const uint8_t& v) { EscribirLE(Tomar(c), static_cast<int16_t>(v)); }
    void Real(const CampoBinario& c, const double& v) { EscribirLE(Tomar(c), v); }
    void Fuente(const CampoBinario& c, const TFuente& f) {
        CodificarFuente(f, std::span<uint8_t, TamanoFuente>(Tomar(c), TamanoFuente));
    }
    void Fila(const CampoBinario& c, const THoraBanda& f) { CodificarFila(f, Tomar(c)); }
    void Diseno(const CampoBinario& c, const TModeloCelda& m) {
        SalvarDiseno(m, std::span<uint8_t, TamanoDisenoArchivo>(Tomar(c), TamanoDisenoArchivo));
    }
};

// Reads field after field; from the first field that the data does not hold
// whole, nothing more is read and the settings keep their values.
class Lectura {
public:
    // Only a view is kept, so the data must outlive the reader.
    explicit Lectura(std::span<const uint8_t> datos) : datos_(datos) {}

    const uint8_t* Tomar(const CampoBinario& c) {
        // Once set, agotada_ also refuses later fields. The null result makes each reading method
        // leave its target as it was.
        if (agotada_ || c.fin() > datos_.size()) {
            agotada_ = true;
            return nullptr;
        }
        return datos_.data() + c.desplazamiento;
    }
    template <std::size_t N>
    void Cadena(const CampoBinario& c, Texto<N>& t) {
        if (const uint8_t* p = Tomar(c)) TomarTexto(t, p, c.tamano);
    }
    // Fields with parts after their first terminator keep every byte.
    template <std::size_t N>
    void Crudo(const CampoBinario& c, Texto<N>& t) {
        if (const uint8_t* p = Tomar(c)) {
            t.limpiar();
            // The copy is bounded by the buffer as well as by the field, whichever is smaller.
            std::memcpy(t.data(), p, std::min(c.tamano, N));
            t.terminar();
        }
    }
    // A 16-bit value replaces the low half of its 32-bit setting.
    void Corto(const CampoBinario& c, int32_t& v) {
        // With 0 in the setting, a stored 0xFFFF gives 65535 and not -1. For the counts that
        // CorregirLeidos checks, such a value is out of range and the old one returns.
        if (const uint8_t* p = Tomar(c))
            v = static_cast<int32_t>((static_cast<uint32_t>(v) & 0xFFFF0000u) | LeerLE<uint16_t>(p));
    }
    void Corto(const CampoBinario& c, uint8_t& v) {
        if (const uint8_t* p = Tomar(c)) v = p[0];
    }
    void Real(const CampoBinario& c, double& v) {
        if (const uint8_t* p = Tomar(c)) v = LeerLE<double>(p);
    }
    void Fuente(const CampoBinario& c, TFuente& f) {
        if (const uint8_t* p = Tomar(c)) f = DecodificarFuente(std::span<const uint8_t, TamanoFuente>(p, TamanoFuente));
    }
    void Fila(const CampoBinario& c, THoraBanda& f) {
        if (const uint8_t* p = Tomar(c)) DecodificarFila(p, f);
    }
    void Diseno(const CampoBinario& c, TModeloCelda& m) {
        if (const uint8_t* p = Tomar(c)) LeerDiseno(std::span<const uint8_t, TamanoDisenoArchivo>(p, TamanoDisenoArchivo), m);
    }
    bool Cubre(const CampoBinario& c) const { return c.fin() <= datos_.size(); }

private:
    std::span<const uint8_t> datos_;
    bool agotada_ = false;
};

template <class Canal>
void RecorrerModelos(Canal& c) {
    // The running number k goes through every type of model 0, then those of model 1 and so on.
    // Swapping the loops would give layouts to the wrong types.
    std::size_t k = 0;
    for (int modelo = 0; modelo < NumModelosPorTipo; ++modelo)
        for (int tipo : OrdenTiposArchivo) c.Diseno(Parte(kModelos, k++, TamanoDisenoArchivo), ModeloCelda(tipo, modelo));
}

template <class Canal>
void RecorrerBandas(Canal& c) {
    std::size_t k = 0;
    // Rows follow one another by band: the first of the second band is number 40, at 94670 + 40 *
    // 56 = 96910.
    for (auto& banda : HorasBanda)
        for (THoraBanda& fila : banda) c.Fila(Parte(kHorasBanda, k++, TamanoFilaBanda), fila);
    k = 0;
    for (auto& banda : TextosDiasHoras)
        for (auto& dia : banda)
            for (auto& texto : dia) c.Cadena(Parte(kTextosDiasHoras, k++, 21), texto);
}

// The fields both files carry. `carpeta` and `idioma` receive the data
// folder and the language name.
template <class Canal>
void RecorrerComun(Canal& c, Texto<81>& carpeta, Texto<41>& idioma) {
    // The calls below must keep the order of the offsets, or the assertion in Escritura::Tomar
    // fails. The version is not part of the walk: SalvarConfiguracion writes it beforehand and
    // LeerConfiguracion checks it by itself.
    TModelo& m = M();
    RecorrerModelos(c);
    c.Cadena(kNombreRespaldo, NombreRespaldo);
    c.Real(kIntervalo, IntervaloRespaldo);
    c.Corto(kNDias, m.nDias);
    c.Corto(kNHoras, m.nHoras);
    for (std::size_t i = 0; i < m.Corte.size(); ++i) c.Corto(Parte(kCortes, i, 2), m.Corte[i]);
    c.Corto(kMaxPrDia, m.maxPrDia);
    c.Corto(kMinPrDia, m.minPrDia);
    for (int i = 0; i < NumTiposHorario; ++i) c.Corto(Parte(kModeloElegido, i, 2), ModeloElegido[kOrdenElegido[i] - 1]);
    c.Cadena(kCarpetaDatos, carpeta);
    for (int i = 0; i < NumRotulos; ++i) c.Cadena(Parte(kRotulos, i, 21), RotulosImpresos[kOrdenRotulos[i]]);
    c.Cadena(kNombreIdioma, idioma);
    c.Cadena(kNombrePlantilla, NombrePlantilla);
    for (int d = 0; d < MaxDias; ++d) c.Cadena(Parte(kNombresDias, d, 21), NombresDias[d]);
    RecorrerBandas(c);
    c.Fuente(kFuenteRejilla, FuenteRejilla);
    c.Corto(kReorganizacion, ReorganizacionAutomatica);
    int32_t* paneles[] = {&AnchoPanelInfo, &AlturaPanelSol, &PanelReserva, &PosSplitNomAsgPl, &PosSplitCursosPl};
    for (int i = 0; i < 5; ++i) c.Corto(Parte(kPaneles, i, 2), *paneles[i]);
    // The weights live in the generation settings, shared with the worker.
    TCondicionesGeneracion& cg = CondicionesGeneracion();
    // The weights pass through a local array in file order, where PesoPonder comes before
    // PesoAlter. When writing, the array does not change, so the assignments after the loop put
    // back the same values.
    int32_t pesos[] = {cg.PesoHuecos, cg.PesoProhib, cg.PesoPrefer, cg.PesoPonder, cg.PesoAlter};
    for (int i = 0; i < 5; ++i) c.Corto(Parte(kPesos, i, 2), pesos[i]);
    cg.PesoHuecos = pesos[0], cg.PesoProhib = pesos[1], cg.PesoPrefer = pesos[2];
    cg.PesoPonder = pesos[3], cg.PesoAlter = pesos[4];
    c.Corto(kSincro, SincroActiva);
}

template <class Canal>
void RecorrerPrograma(Canal& c) {
    for (int i = 0; i < NumArchivosRecientes; ++i) c.Cadena(Parte(kRecientes, i, 260), ArchivosRecientes[i]);
    // The reserve entry takes the place right behind the list; FusionarRecientes later merges it
    // in.
    c.Cadena(Parte(kRecientes, NumArchivosRecientes, 260), ArchivoRecienteReserva);
    TAjustesCorreo& correo = M().Correo;
    c.Cadena(kCorreoProfes, correo.mensajeProfes);
    c.Cadena(kCorreoAdmin, correo.mensajeAdmin);
    // These go through Crudo because a field can hold further parts behind its first terminator,
    // which Cadena would lose on reading.
    for (std::size_t i = 0; i < correo.campos.size(); ++i) c.Crudo(Parte(kCamposCorreo, i, 100), correo.campos[i]);
    c.Corto(kEstilo, Estilo);
}

// ---- Reading rules -----------------------------------------------------------

// Timetable settings and current models as they were before the reading.
struct Previos {
    int32_t nDias, nHoras, maxPrDia, minPrDia;
    std::array<int32_t, 6> Corte;
    std::array<int32_t, NumTiposHorario> elegido;
};

// Must run before RecorrerComun, which overwrites these globals while reading.
Previos Capturar() {
    const TModelo& m = M();
    return {m.nDias, m.nHoras, m.maxPrDia, m.minPrDia, m.Corte, ModeloElegido};
}

// Both limits belong to the range. If nDias is read as 9 where 5 stood, it goes back to 5, since
// MaxDias is 7.
void Conservar(int32_t& v, int32_t minimo, int32_t maximo, int32_t previo) {
    if (v < minimo || v > maximo) v = previo;
}

// Out-of-range counts keep the value they had; the backup settings get
// their clamps (a backup name is a bare file name).
void CorregirLeidos(const Previos& p) {
    TModelo& m = M();
    Conservar(m.nDias, 1, MaxDias, p.nDias);
    Conservar(m.nHoras, 1, MaxHoras, p.nHoras);
    Conservar(m.maxPrDia, 0, MaxHoras, p.maxPrDia);
    Conservar(m.minPrDia, 0, MaxHoras, p.minPrDia);
    for (std::size_t i = 0; i < m.Corte.size(); ++i) Conservar(m.Corte[i], 0, MaxHoras, p.Corte[i]);
    for (int i = 0; i < NumTiposHorario; ++i) Conservar(ModeloElegido[i], 0, NumModelosPorTipo - 1, p.elegido[i]);
    if (!NombreArchivoSimple(NombreRespaldo.str())) NombreRespaldo.asignar("RESPALDO");
    // NaN is replaced before the clamp, because each comparison with it is false and std::clamp
    // would hand it back unchanged.
    if (std::isnan(IntervaloRespaldo)) IntervaloRespaldo = 10.0;
    IntervaloRespaldo = std::clamp(IntervaloRespaldo, 1.0, 100000.0);
}

bool VersionAceptada(std::span<const uint8_t> datos) {
    const std::size_t largo = sizeof kPrefijoVersion - 1;
    // The size test comes first so that the letter can be read at all. The test against 0 is
    // needed because strchr also finds the terminator of its string, which would let a zero byte
    // pass as a letter.
    return datos.size() > largo && std::memcmp(datos.data(), kPrefijoVersion, largo) == 0 &&
           datos[largo] != 0 && std::strchr(kLetrasAceptadas, datos[largo]) != nullptr;
}

bool IgualesSinMayusculas(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (MayusculaAnsi(*a) != MayusculaAnsi(*b)) return false;
    // True only when both texts ended together, so a text does not equal a longer one that begins
    // with it.
    return *a == *b;
}

// The file-system path of a settings file.
std::string RutaAjustes(int tipo, const std::string& archivoHorario) {
    // The program's path is built from an ANSI text and has to be converted for the file system;
    // the timetable's path is used as given and must already be in file-system form.
    return tipo == AjustesPrograma ? Utf8DesdeAnsi(RutaAjustesPrograma()) : RutaAjustesHorario(archivoHorario);
}

std::string CarpetaActual() {
    std::error_code error;
    std::string carpeta = AnsiDesdeUtf8(std::filesystem::current_path(error).string());
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

}  // namespace

std::string RutaAjustesPrograma() { return std::string(CarpetaPrograma.str()) + "/MEDRANTO.CFG"; }

std::string RutaAjustesHorario(const std::string& archivoHorario) {
    const std::size_t barra = archivoHorario.find_last_of('/');
    const std::size_t punto = archivoHorario.find_last_of('.');
    // A dot counts only in the last part of the path: /a/curso.x gives /a/curso.CFG, while
    // /a.b/curso keeps its folder and gives /a.b/curso.CFG.
    const bool conExtension = punto != std::string::npos && (barra == std::string::npos || punto > barra);
    return archivoHorario.substr(0, conExtension ? punto : archivoHorario.size()) + ".CFG";
}

// LeerConfiguracion calls this before it looks for the program's file, so these values stand when
// the file is absent, refused or too short to replace them.
void AjustesProgramaPorDefecto() {
    DimensionesPorDefecto();
    SincroActiva = 1;
    CarpetaDatos.asignar(CarpetaActual().c_str());
    RotulosPorDefecto();
    BandasPorDefecto();
    ReorganizacionAutomatica = 1;
    AnchoPanelInfo = AlturaPanelSol = 5;
    PanelReserva = 0;
    PosSplitNomAsgPl = 450;
    PosSplitCursosPl = 540;
    TCondicionesGeneracion& cg = CondicionesGeneracion();
    cg.PesoHuecos = 50, cg.PesoProhib = 20, cg.PesoPrefer = 10, cg.PesoPonder = 5, cg.PesoAlter = 50;
    ModeloElegido.fill(0);
    for (int modelo = 0; modelo < NumModelosPorTipo; ++modelo)
        for (int tipo = 1; tipo <= NumTiposHorario; ++tipo) CeldaPorDefecto(tipo, modelo, ParteTodo);
    NombreRespaldo.asignar("RESPALDO");
    IntervaloRespaldo = 10.0;
    NombreIdioma.asignar("Castellano");
    for (auto& r : ArchivosRecientes) r.limpiar();
    ArchivoRecienteReserva.limpiar();
}

void SalvarDiseno(const TModeloCelda& modelo, std::span<uint8_t, TamanoDisenoArchivo> destino) {
    CodificarModeloCelda(modelo, destino.first<TamanoModeloCelda>());
    for (std::size_t i = 0; i < kOrdenFuentes.size(); ++i) {
        const auto& fuente = modelo.Fuentes[kOrdenFuentes[i]];
        auto registro = destino.subspan(TamanoModeloCelda + i * TamanoFuente).first<TamanoFuente>();
        // An empty slot is written as a default font to keep the record at its fixed size.
        // LeerDiseno therefore fills that slot when the layout is read back.
        CodificarFuente(fuente ? *fuente : TFuente{}, registro);
    }
}

void LeerDiseno(std::span<const uint8_t, TamanoDisenoArchivo> origen, TModeloCelda& modelo) {
    // The fonts below are read even when this gives false, because they lie at fixed places that
    // do not depend on the cell model.
    const bool util = DecodificarModeloCelda(origen.first<TamanoModeloCelda>(), modelo);
    for (std::size_t i = 0; i < kOrdenFuentes.size(); ++i)
        modelo.Fuentes[kOrdenFuentes[i]] =
            DecodificarFuente(origen.subspan(TamanoModeloCelda + i * TamanoFuente).first<TamanoFuente>());
    if (util) return;
    // The periods of the file are not known yet: every one is shown, as far as the timetable goes.
    ModeloNuevoHorario(modelo);
    modelo.HoraHasta = MaxHoras;
}

// Holds the notice between ApartarAjeno, which sets it, and TomarAvisoApartado, which takes it.
std::string& AvisoApartado() {
    static std::string aviso;
    return aviso;
}

// A settings file we did not write is kept under a free name beside it,
// and the status line says so (again once the command that read it ends).
void ApartarAjeno(const std::string& ruta) {
    const std::filesystem::path p(ruta);
    const std::string aparte = RutaLibre(p.parent_path().string(), p.filename().string(), ".ajeno");
    // If the renaming fails, the file stays where it was and no notice is made.
    if (std::rename(ruta.c_str(), aparte.c_str()) != 0) return;
    AvisoApartado() = Traducir("SAjustesApartados", "Archivo de ajustes ajeno guardado como ") +
                      AnsiDesdeUtf8(std::filesystem::path(aparte).filename().string());
    MostrarEstado(0, AvisoApartado().c_str());
}

void FusionarRecientes() {
    auto& r = ArchivosRecientes;
    if (!ArchivoRecienteReserva.vacio()) {
        // An older entry for the reserve's file is blanked first, ignoring case, so that the file
        // appears once, at the end.
        for (auto& entrada : r)
            if (IgualesSinMayusculas(entrada.str(), ArchivoRecienteReserva.str())) entrada.limpiar();
        // Entries move one place towards the front, so A, B, C, D, E with reserve R becomes B, C,
        // D, E, R. An empty entry is not copied forward, which may leave a pair: A, B, empty, D, E
        // gives B, B, D, E, R.
        for (int i = 0; i + 1 < NumArchivosRecientes; ++i)
            if (!r[i + 1].vacio()) r[i].asignar(r[i + 1]);
        r[NumArchivosRecientes - 1].asignar(ArchivoRecienteReserva);
    }
    // Keeps the first of equal entries and blanks the later ones, such as the second B of the pair
    // above.
    for (int i = 1; i < NumArchivosRecientes; ++i)
        for (int j = 0; j < i; ++j)
            if (r[i] == r[j]) {
                r[i].limpiar();
                break;
            }
}

// Taking the notice also empties it, so it is handed out once.
std::string TomarAvisoApartado() { return std::exchange(AvisoApartado(), std::string()); }

bool LeerConfiguracion(int tipo, const std::string& archivoHorario) {
    const bool programa = tipo == AjustesPrograma;
    if (programa) AjustesProgramaPorDefecto();
    else if (archivoHorario.empty()) return false;
    const std::string ruta = RutaAjustes(tipo, archivoHorario);
    std::vector<uint8_t> datos;
    // At most the size of a program file is read. A shorter file is no failure: the fields it
    // lacks keep their values.
    if (!LeerInicioArchivo(ruta, TamanoAjustesPrograma, datos)) return false;
    if (!VersionAceptada(datos)) {
        ApartarAjeno(ruta);
        return false;
    }
    const Previos previos = Capturar();
    // From a timetable's file the data folder and the language are read into these locals and
    // dropped, so opening a timetable does not change the program's own.
    Texto<81> carpeta = CarpetaDatos;
    Texto<41> idioma = NombreIdioma;
    Lectura c(datos);
    RecorrerComun(c, programa ? CarpetaDatos : carpeta, programa ? NombreIdioma : idioma);
    CorregirLeidos(previos);
    // Done only when the file reaches as far as the panel sizes; with a shorter file
    // AlturaPanelSolPrevia stays as it was.
    if (c.Cubre(kPaneles)) AlturaPanelSolPrevia = AlturaPanelSol;
    if (programa) {
        RecorrerPrograma(c);
        FusionarRecientes();
    }
    return true;
}

bool SalvarConfiguracion(int tipo, const std::string& archivoHorario) {
    const bool programa = tipo == AjustesPrograma;
    if (!programa && archivoHorario.empty()) return false;
    // The program-wide file keeps the program's layouts, not those of the open timetable.
    const auto enUso = std::pair{ModelosCelda, ModeloElegido};
    // ReponerModelosDelPrograma changes the globals that RecorrerComun reads, so the layouts in
    // use are put back on every way out of the function, including an exception.
    const AlSalir reponer([&enUso] { std::tie(ModelosCelda, ModeloElegido) = enUso; });
    if (programa) ReponerModelosDelPrograma();
    Escritura c;
    c.datos.reserve(TamanoAjustesPrograma);
    // The text takes 14 bytes with its terminator, and the rest of the 20-byte field stays at the
    // zeros that Tomar added.
    std::memcpy(c.Tomar(kVersion), kVersionEscrita, sizeof kVersionEscrita);
    RecorrerComun(c, CarpetaDatos, NombreIdioma);
    if (programa) RecorrerPrograma(c);
    assert(c.datos.size() == (programa ? TamanoAjustesPrograma : TamanoAjustesHorario));
    return EscribirArchivoSeguro(RutaAjustes(tipo, archivoHorario), c.datos, programa);  // it holds the mail password
}

void AjustarPaneles(int32_t anchoVentana, int32_t altoVentana) {
    // Sizes that do not fit the present window are replaced: a stored width of 1500 in a window of
    // 1280 becomes 780. A valid size is left alone.
    if (AnchoPanelInfo <= 0 || AnchoPanelInfo >= anchoVentana) AnchoPanelInfo = anchoVentana - 500;
    if (AlturaPanelSol <= 0 || AlturaPanelSol >= altoVentana) {
        AlturaPanelSol = altoVentana / 2;
        AlturaPanelSolPrevia = AlturaPanelSol;
    }
}

}  // namespace medranto

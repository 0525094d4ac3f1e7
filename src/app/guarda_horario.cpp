/*
 * Takes a snapshot of the program's state when a guard is built and puts it back when the guard
 * dies unconfirmed. The state in memory and the ini file are kept from the start; the two
 * databases are copied to side files only when GuardarBases is called, which must happen before
 * the operation replaces them. Going back restores memory first, then the database files and their
 * connections. The destructor removes the side files whether or not the operation confirmed. Two
 * global counters let guards nest and let other code ask whether one is alive.
 */
#include "app/guarda_horario.h"

#include <array>
#include <filesystem>
#include <new>

#include "app/archivos.h"
#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "editing/ficha_sesion.h"
#include "editing/lista_permutar.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "generation/condiciones.h"
#include "model/asignaclav.h"
#include "model/cargas.h"
#include "model/codificacion.h"
#include "model/copia_modelo.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/memoria.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/puerto_estado.h"
#include "model/traduccion.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

// Guards holding copies of the databases; the copies of nested guards get
// their own names.
int gGuardasConBases = 0;
// Guards alive, nested ones included.
int gGuardasVivas = 0;

std::string RutaIni() {
    std::error_code ec;
    return (fs::current_path(ec) / "medranto.ini").string();
}

// Previo keeps these values by position, so saving and putting back must both use this one list; a
// variable added here also needs the array size changed in Previo.
std::array<int32_t*, 6> Paneles() {
    return {&AnchoPanelInfo, &AlturaPanelSol, &AlturaPanelSolPrevia, &PanelReserva, &PosSplitNomAsgPl, &PosSplitCursosPl};
}

std::array<int32_t*, 5> Banderas(TDataMod& dm) {
    return {&dm.RellenandoTablas, &dm.Comprobando, &dm.Sincronizando, &dm.RegistroNuevo, &dm.NumeroNuevo};
}

template <std::size_t N>
std::array<int32_t, N> Valores(const std::array<int32_t*, N>& variables) {
    std::array<int32_t, N> v{};
    for (std::size_t i = 0; i < N; ++i) v[i] = *variables[i];
    return v;
}

template <std::size_t N>
void Devolver(const std::array<int32_t*, N>& variables, const std::array<int32_t, N>& valores) {
    for (std::size_t i = 0; i < N; ++i) *variables[i] = valores[i];
}

constexpr std::size_t kLimiteIni = 1 << 20;

// A missing file and an empty one both have no data; `existe` tells them apart, so that going back
// can remove a file the operation created.
struct Archivo {
    bool existe = false;
    std::vector<uint8_t> datos;
};

Archivo LeerArchivo(const std::string& ruta) {
    Archivo a;
    a.existe = LeerInicioArchivo(ruta, kLimiteIni, a.datos);
    return a;
}

void ReponerArchivo(const std::string& ruta, const Archivo& antes) {
    const Archivo ahora = LeerArchivo(ruta);
    // An ini file the operation did not touch is not written again.
    if (ahora.existe == antes.existe && ahora.datos == antes.datos) return;
    if (antes.existe) {
        (void)EscribirArchivoSeguro(ruta, antes.datos);  // best effort: a rollback has no way back
    } else {
        std::error_code ec;
        fs::remove(ruta, ec);
    }
}

}  // namespace

// Everything outside the databases that the guarded operations change.
struct GuardaHorario::Previo {
    // The initialisers below read the live globals, so the snapshot is worth something only if it
    // is built before the operation changes any of them. A member added here also needs its line
    // in Reponer.
    CopiaModelo modelo{M()};
    EstadoHorario horario = Horario();
    decltype(ModelosCelda) modelos = ModelosCelda;
    decltype(ModeloElegido) elegido = ModeloElegido;
    decltype(HorasBanda) bandas = HorasBanda;
    decltype(TextosDiasHoras) textosDias = TextosDiasHoras;
    decltype(NombresDias) dias = NombresDias;
    decltype(RotulosImpresos) rotulos = RotulosImpresos;
    decltype(ArchivosRecientes) recientes = ArchivosRecientes;
    Texto<265> reserva = ArchivoRecienteReserva;
    Texto<81> carpetaDatos = CarpetaDatos;
    Texto<41> plantilla = NombrePlantilla;
    Texto<256> respaldo = NombreRespaldo;
    double intervalo = IntervaloRespaldo;
    TFuente fuente = FuenteRejilla;
    uint8_t reorganizacion = ReorganizacionAutomatica, sincro = SincroActiva;
    std::array<int32_t, 6> paneles = Valores(Paneles());
    TCondicionesGeneracion condiciones = CondicionesGeneracion();
    Texto<20> version = VersionArchivo;
    TIntervalosDia intervalos = IntervalosDia;
    int errores = ErroresEncontrados;
    int cambiosPestana = CambiosPestana, cambiosSinValidar = CambiosSinValidar;
    std::array<int32_t, 5> banderas;
    Archivo ini = LeerArchivo(RutaIni());

    explicit Previo(TDataMod& dm) : banderas(Valores(Banderas(dm))) {}

    // It copies out of the snapshot and leaves it unchanged. The ini file comes last, after the
    // memory state is back.
    void Reponer(TDataMod& dm) const {
        modelo.Reponer(M());
        Horario() = horario;
        ModelosCelda = modelos;
        ModeloElegido = elegido;
        HorasBanda = bandas;
        TextosDiasHoras = textosDias;
        NombresDias = dias;
        RotulosImpresos = rotulos;
        ArchivosRecientes = recientes;
        ArchivoRecienteReserva = reserva;
        CarpetaDatos = carpetaDatos;
        NombrePlantilla = plantilla;
        NombreRespaldo = respaldo;
        IntervaloRespaldo = intervalo;
        FuenteRejilla = fuente;
        ReorganizacionAutomatica = reorganizacion;
        SincroActiva = sincro;
        Devolver(Paneles(), paneles);
        CondicionesGeneracion() = condiciones;
        VersionArchivo = version;
        IntervalosDia = intervalos;
        ErroresEncontrados = errores;
        CambiosPestana = cambiosPestana;
        CambiosSinValidar = cambiosSinValidar;
        Devolver(Banderas(dm), banderas);
        ClavesPendientes = 1;  // keys and connection matrices are derived again from the model put back
        ReponerArchivo(RutaIni(), ini);
    }
};

GuardaHorario::GuardaHorario(TDataMod& dm) : dm_(dm) {
    // Counted before the copy is tried. A failed copy is caught below, so the constructor still
    // completes and the destructor takes this one off again.
    ++gGuardasVivas;
    try {
        previo_ = std::make_unique<Previo>(dm);
        lista_ = true;
    } catch (const std::bad_alloc&) {
        // Here previo_ stays null and lista_ false: the caller sees it through Lista(), and
        // Restaurar has nothing to put back.
        MemoriaInsuficiente("EN COPIA DEL HORARIO");
    }
}

GuardaHorario::~GuardaHorario() {
    if (!confirmado_) {
        try {
            Restaurar();
        } catch (...) {
            // Nothing may leave a destructor; what could be put back is back.
        }
    }
    // Must follow Restaurar, which reads these copies.
    BorrarCopias();
    --gGuardasVivas;
}

bool GuardaHorario::EnCurso() { return gGuardasVivas > 0; }

bool GuardaHorario::GuardarBases() {
    if (!bases_.empty()) return true;
    // The counter gives nested guards different names: the outer one writes ".previa1" and one
    // inside it ".previa2", so the inner copy does not overwrite the outer.
    const std::string sufijo = ".previa" + std::to_string(++gGuardasConBases);
    erroresAbiertos_ = dm_.TablaErrores.Activa();
    for (BaseDatos* bd : {&dm_.FDConnection, &dm_.FDConnectionTemp}) {
        Base b{bd->Ruta(), bd->Ruta() + sufijo, fs::exists(bd->Ruta()), bd->Conectada()};
        // Recorded before the copy is made, so that BorrarCopias also removes what a failed copy
        // may have left behind.
        bases_.push_back(b);
        // The destination is the first argument and 1 means success. A database that did not exist
        // needs no copy; going back removes it instead.
        if (b.existia && CopiarArchivoTrabajo(b.copia, b.ruta) != 1) {
            std::string texto = Traducir("SNoSalvado", "No se ha podido salvar el archivo");
            texto += " " + AnsiDesdeUtf8(b.copia);
            MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
            // Makes RestaurarBases leave the databases alone: they have not been replaced yet, and
            // an incomplete set of copies must not be laid over them.
            lista_ = false;
            return false;
        }
    }
    return true;
}

void GuardaHorario::Confirmar() {
    // Only the flag stops the rollback; the database copies stay on disk until the destructor
    // deletes them.
    confirmado_ = true;
    VaciarFichaSesion();
    VaciarListaPermutar();  // it named sessions of the timetable replaced
}

void GuardaHorario::Restaurar() {
    if (restaurado_ || !previo_) return;
    // Set before the work starts, so the destructor does not repeat a rollback that was asked for
    // explicitly or that was cut short by an exception.
    restaurado_ = true;
    previo_->Reponer(dm_);
    RestaurarBases();
    CursorOcupado(false);
    MostrarEstado(1, "");
    MostrarEstado(0, "");
}

void GuardaHorario::RestaurarBases() {
    if (bases_.empty() || !lista_) return;
    // Must keep the order of the list in GuardarBases, as bases_ is matched to the connections by
    // index.
    BaseDatos* conexiones[] = {&dm_.FDConnection, &dm_.FDConnectionTemp};
    for (std::size_t i = 0; i < bases_.size(); ++i) {
        const Base& b = bases_[i];
        // The connection is closed before its file is replaced or removed, and reopened below only
        // if it was open when the copy was taken.
        conexiones[i]->Desconectar();
        std::error_code ec;
        if (b.existia)
            (void)CopiarArchivoTrabajo(b.ruta, b.copia);  // best effort: a rollback has no way back
        else
            fs::remove(b.ruta, ec);
        if (b.conectada) conexiones[i]->Conectar();
    }
    // The error table is reopened only if it was open before and the work database is connected
    // again.
    if (erroresAbiertos_ && dm_.FDConnectionTemp.Conectada()) dm_.TablaErrores.Abrir();
}

void GuardaHorario::BorrarCopias() {
    if (bases_.empty()) return;
    for (const Base& b : bases_) {
        std::error_code ec;
        fs::remove(b.copia, ec);
    }
    bases_.clear();
    // Paired with the increment in GuardarBases; the early return above keeps a guard that took no
    // copies from lowering the count.
    --gGuardasConBases;
}

}  // namespace medranto

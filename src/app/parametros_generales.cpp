/*
 * Moves the general parameters between the model and the dialog's value record, applies edited
 * values, and sets up new timetables and fresh solutions. Applying runs in stages: bound the
 * values, check the cuts, store the switches, test for half hours, change the structure, then
 * rebuild keys and check the bell schedules. Later stages read what earlier ones left in the
 * global model, so their order matters. A new timetable goes through PrepararNuevoHorario first
 * and MarcasNuevoHorario last, with its parameters set in between.
 */
#include "app/parametros_generales.h"

#include <algorithm>
#include <filesystem>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "model/apila.h"
#include "model/archivo_ini.h"
#include "model/asignaclav.h"
#include "model/avisos_generacion.h"
#include "model/cargas.h"
#include "model/codificacion.h"
#include "model/errores_entrada.h"
#include "model/estructura_horario.h"
#include "model/horas_banda.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "model/numerar.h"
#include "model/traduccion.h"
#include "model/utilidades.h"

namespace medranto {

namespace {

int32_t Acotar(int32_t v, int32_t desde, int32_t hasta) { return std::clamp(v, desde, hasta); }

// Days and periods have a floor of 1, while cuts and daily limits may be 0. A value of 0 days
// therefore becomes 1, and a negative cut becomes 0.
TValoresParaGen Acotados(TValoresParaGen v) {
    v.dias = Acotar(v.dias, 1, MaxDias);
    v.horas = Acotar(v.horas, 1, MaxHoras);
    for (int32_t& c : v.cortes) c = Acotar(c, 0, MaxHoras);
    v.maxPrDia = Acotar(v.maxPrDia, 0, MaxHoras);
    v.minPrDia = Acotar(v.minPrDia, 0, MaxHoras);
    return v;
}

void Aviso(const std::string& texto) { MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAviso); }

// Steps that store the switches: the data overrule the boxes.
void GuardarOpciones(const TValoresParaGen& v) {
    TModelo& m = M();
    m.Corte = v.cortes;
    m.maxPrDia = v.maxPrDia;
    m.minPrDia = v.minPrDia;
    m.usarMediasHoras = v.mediasHoras;
    m.usarPrGrAs = v.prGrAs;
    // Gathers which options the data themselves require. Each is joined by "or" with its box
    // below, so clearing the box for alternative rooms has no effect while o.aulasAlter is set.
    // The options without a counterpart in this result are stored just as given.
    const OpcionesExigidas o = ReasignarAulasYOpciones();
    ClavesPendientes = 1;  // the rooms of the lines were looked up again
    m.usarProfIndet = v.profIndet || o.profIndet;
    m.usarAulaIndet = v.aulaIndet || o.aulaIndet;
    m.usarAulasAlter = v.aulasAlter || o.aulasAlter;
    m.usarConexFlex = v.conexFlex || o.conexFlex;
    m.usarBandas = v.usarBandas;
    m.UsarMacrosPref = v.macrosPref || o.macros;
    m.NoNuevosNomasgProfGrupAula = v.noNuevos;
    m.usarNombresAsig = v.nombresAsig;
    m.usarConcierto = v.concierto;
    Horario().DatosModificados = true;
}

// A placed session whose first part stands on the second half of a period.
bool SesionEmpiezaEnMedia() {
    const TModelo& m = M();
    for (int i = 0; i <= m.UltimaSesion && i < MaxSesiones; ++i) {
        // The test for a negative hour is needed because -1 % 2 is -1 in C++, which would count as
        // true. Later parts are skipped, since a session starting on half-slot 4 has its second
        // part on 5 without starting on a half.
        const TSesion& s = m.Sesiones[i];
        // A day holds an even number of half-slots: an odd slot is a second half.
        if (s.asignatura != IdVacio && s.parte == 0 && s.hora >= 0 && s.hora % 2) return true;
    }
    return false;
}

// Half hours cannot be turned off while the data use them. A solution made
// with half hours holds every session as half-hour parts, the later ones on
// second halves, though each session may start on a whole period: the
// message says which of the two it found.
bool MediasHorasEnUso() {
    static constexpr ClaveTexto kMotivos[] = {
        {"SAsigMediasHoras", "Se ha encontrado alguna asignatura que utiliza medias horas."},
        {"SSesEnMedio", "Se han encontrado sesiones puestas en medias horas."},
        {"STextEnMedio", "Se ha encontrado textos libres puestos en medias horas."}};
    static constexpr ClaveTexto kPartidas = {
        "SSesPartidasEnMedias", "La soluci\xF3n actual tiene sus sesiones partidas en medias horas."};
    // Reads the switch GuardarOpciones has just stored, so this check must follow it. With half
    // hours on there is nothing to refuse.
    if (M().usarMediasHoras) return false;
    const int motivo = DetectarMediasHoras();
    if (motivo < 1 || motivo > 3) return false;
    // Reasons run from 1 to 3 and index the table one lower. Reason 2 covers both kinds of
    // session, so the message changes when no session really starts on a second half.
    const ClaveTexto& k = motivo == 2 && !SesionEmpiezaEnMedia() ? kPartidas : kMotivos[motivo - 1];
    Aviso(Traducir(k.clave, k.defecto) + "\n No se puede cambiar esta opci\xF3n.");
    // Undoes the switch already stored as off, so the model again agrees with its data.
    M().usarMediasHoras = 1;
    return true;
}

// False when the user declined to lose the sessions beyond the new structure.
bool CambiarEstructura(int dias, int horas) {
    TModelo& m = M();
    if (dias == m.nDias && horas == m.nHoras) return true;
    // Only a shrinking dimension can push sessions out, so growth never asks. Going from 5 x 6 to
    // 6 x 5 still counts, because the periods drop. The question comes before any change, and
    // declining leaves the structure as it was.
    if ((dias < m.nDias || horas < m.nHoras) && SesionesFueraDeEstructura(dias, horas) > 0) {
        const std::string texto = Traducir("SQuitarSesiones", "Se han quitar\xE1n algunas sesiones.");
        if (MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgAceptarCancelar) != IdAceptar) return false;
        QuitarSesionesFueraDeEstructura(dias, horas);
    }
    // Runs while the model still holds the old day and period counts, which are replaced just
    // after.
    Redimensiona(dias, horas);
    m.nDias = dias;
    m.nHoras = horas;
    HorasDeModelosCelda();
    return true;
}

// The rows of table Errores, each followed by a line feed.
std::string TextoErrores() {
    std::string texto;
    if (!DataMod) return texto;
    Tabla& t = DataMod->TablaErrores;
    if (!t.Activa()) t.Abrir();
    for (t.Primero(); !t.Eof(); t.Siguiente()) texto += t.Campo("TEXTO").ComoTexto() + "\n";
    return texto;
}

std::filesystem::path CarpetaActual() {
    std::error_code e;
    // With the error code, a current folder that cannot be read gives an empty path instead of an
    // exception.
    return std::filesystem::current_path(e);
}

}  // namespace

// Counterpart of GuardarOpciones and CambiarEstructura. After an apply, an option that the data
// require reads back as true even if its box was cleared.
TValoresParaGen ValoresDelModelo() {
    const TModelo& m = M();
    TValoresParaGen v;
    v.dias = m.nDias;
    v.horas = m.nHoras;
    v.cortes = m.Corte;
    v.maxPrDia = m.maxPrDia;
    v.minPrDia = m.minPrDia;
    v.mediasHoras = m.usarMediasHoras != 0;
    v.prGrAs = m.usarPrGrAs != 0;
    v.profIndet = m.usarProfIndet != 0;
    v.aulaIndet = m.usarAulaIndet != 0;
    v.aulasAlter = m.usarAulasAlter != 0;
    v.conexFlex = m.usarConexFlex != 0;
    v.macrosPref = m.UsarMacrosPref != 0;
    v.usarBandas = m.usarBandas != 0;
    v.nombresAsig = m.usarNombresAsig != 0;
    v.concierto = m.usarConcierto != 0;
    v.noNuevos = m.NoNuevosNomasgProfGrupAula != 0;
    return v;
}

bool ComprobarCortes(const std::array<int32_t, 6>& cortes) {
    if (CortesAcumulados(cortes)) return true;
    Aviso(Traducir("SCortesAcumulados", "Los cortes deben estar acumulados a la izquierda"));
    return false;
}

ResultadoParaGen AplicarParametrosGenerales(TValoresParaGen v) {
    v = Acotados(v);
    if (!ComprobarCortes(v.cortes)) return ResultadoParaGen::CortesRechazados;
    // From here on the model has changed: a later Cancelar or Repetir leaves the stored cuts,
    // limits and switches in place. Repetir comes after the new structure is stored too.
    GuardarOpciones(v);
    CalcularIntervalosDia();
    if (MediasHorasEnUso()) return ResultadoParaGen::Cancelar;
    if (!CambiarEstructura(v.dias, v.horas)) return ResultadoParaGen::Cancelar;
    // Old errors are cleared before the keys and bell schedules are checked, so that
    // ErroresEncontrados and the rows shown below belong to this run.
    Puerto<PuertoValidacion>::Actual().LimpiarErrores();
    ClavesPendientes = 1;
    AsignaClav();
    ComprobarMarcosHorarios();
    if (!ErroresEncontrados) return ResultadoParaGen::OK;
    Aviso(TextoErrores());
    return ResultadoParaGen::Repetir;
}

void HorasDeModelosCelda() {
    for (auto& tipo : ModelosCelda)
        for (TModeloCelda& modelo : tipo) {
            modelo.HoraDesde = 1;
            modelo.HoraHasta = M().nHoras;
        }
}

void PrepararNuevoHorario() {
    VersionArchivo.asignar(VersionHorario);
    ErroresEncontrados = 0;
    VaciarModelo();
    // Carried across AjustesPorDefecto, so this one setting survives the defaults.
    const int32_t enterasEnMedias = M().ponerEnterasEnMedias;
    AjustesPorDefecto();
    M().ponerEnterasEnMedias = enterasEnMedias;
    SincroActiva = 1;
    RotulosPorDefecto();
    BandasPorDefecto();
    CalcularIntervalosDia();
    ReorganizacionAutomatica = 1;
    M().HaySolucion = 0;
    // Must come before HorasDeModelosCelda: the layouts put back bring their own first and last
    // periods, which would overwrite those of the new timetable.
    ReponerModelosDelPrograma();
    HorasDeModelosCelda();
}

void MarcasNuevoHorario() {
    EstadoHorario& h = Horario();
    h.HorarioCargado = true;
    h.SesionesAlDia = 0;
    // AplicarParametrosGenerales sets this mark, so clearing it belongs after that step; otherwise
    // an untouched new timetable would count as modified.
    h.DatosModificados = false;
    h.AjustesModificados = false;
    M().HaySolucion = 0;
    M().SolucionModificada = 0;
    ClavesPendientes = 1;
}

void LeerCarpetaDatos() {
    const ArchivoIni ini((CarpetaActual() / "medranto.ini").string());
    CarpetaDatos.asignar(ini.Leer("Path", "Path", CarpetaPrograma.str()).c_str());
}

// CarpetaDatos is kept in the ANSI code page, while paths handed to the file system are UTF-8.
std::string RutaNuevoHorario() { return Utf8DesdeAnsi(CarpetaDatos.str()) + "/anonimo.dat"; }

void CarpetaDatosActual() {
    // The root is stripped and a single "/" put back, so "/srv/datos" becomes "/srv/datos/". The
    // root folder itself leaves an empty text and ends as "/", with no second separator.
    std::string carpeta = CarpetaActual().relative_path().string();
    carpeta = "/" + carpeta;
    if (carpeta.back() != '/') carpeta += '/';
    CarpetaDatos.asignar(AnsiDesdeUtf8(carpeta).c_str());
}

int NuevaSolucion() {
    TModelo& m = M();
    BorrarSolucion(1);
    m.HaySolucion = 0;
    m.PreguntarComprobaciones = 0;
    if (!Numerar()) return 0;
    if (!Apila()) return -1;
    m.PreguntarComprobaciones = 1;
    // Set only once both Numerar and Apila have succeeded, so either failure leaves the model
    // marked as having no solution.
    m.HaySolucion = 1;
    m.SolucionModificada = 0;
    Horario().SesionesAlDia = 0;
    ClavesPendientes = 1;
    return 1;
}

}  // namespace medranto

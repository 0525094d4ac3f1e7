/*
 * Writes the timetable in memory to a file in two stages: the model goes into the tables of the
 * working database, and that database file is then copied over the target. Before the first stage
 * the input tables are checked for the rows of the model's records, because a save updates those
 * rows and cannot add them; a missing row stops the save before the target is touched. The public
 * saves end in one shared routine that asks, writes, and clears the modified marks unless a copy
 * was made. Saving under a new name switches the current file first and restores it on failure.
 */
#include "app/salvar_horario.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/bases_trabajo.h"
#include "app/configuracion.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/formato_horario.h"
#include "app/historia.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "model/archivo_ini.h"
#include "model/codificacion.h"
#include "model/codigos.h"
#include "model/horas_banda.h"
#include "model/matriz_conex.h"
#include "model/mensajes.h"
#include "model/puerto_estado.h"
#include "model/registros_binarios.h"
#include "model/traduccion.h"
#include "model/utilidades.h"
#include "platform/db/en_base_datos.h"

namespace medranto {

namespace {

namespace fs = std::filesystem;

// One statement prepared once and run for many rows of one table.
class Insercion {
public:
    // The database is held by reference and must outlive this object, which keeps its own copy of
    // the table name.
    Insercion(BaseDatos& bd, const std::string& tabla, const std::string& sql)
        : bd_(bd), tabla_(tabla), st_(bd.conexion().db(), sql) {}
    // The table is marked as changed once, when the object goes, and not for each row; this
    // happens even if no row was written.
    ~Insercion() { bd_.MarcarCambio(tabla_); }
    void Fila(const std::vector<Valor>& valores) {
        st_.VincularTodos(valores);
        st_.Paso();
        // The statement has to be reset before the next row can be bound to it.
        st_.Reiniciar();
    }

private:
    BaseDatos& bd_;
    std::string tabla_;
    Sentencia st_;
};

Valor Entero(int64_t v) { return Valor::Entero(v); }

// The row of each ID of an input table (the first when repeated) and the
// maps it holds.
struct FilaMapas {
    int64_t rowid;
    Valor cuad, pref;
};

std::unordered_map<int64_t, FilaMapas> FilasPorId(BaseDatos& bd, const std::string& tabla) {
    std::unordered_map<int64_t, FilaMapas> filas;
    Sentencia st(bd.conexion().db(), "SELECT ID, rowid, CUAD, PREF FROM " + tabla + " ORDER BY rowid");
    // Rows come in rowid order and emplace keeps the entry already there, so the lowest rowid wins
    // for a repeated ID. Rows with a non-numeric ID are left out and receive no maps.
    while (st.Paso())
        if (st.Columna(0).numerico()) filas.emplace(st.Entero(0), FilaMapas{st.Entero(1), st.Columna(2), st.Columna(3)});
    return filas;
}

// CUAD and PREF of every record that has its row in the table, where the
// row does not hold them already.
template <typename Registros>
void SalvarMapasDe(BaseDatos& bd, const std::string& tabla, const Registros& registros, int cuantos) {
    // The stored maps are read in one go beforehand, so each record costs a lookup rather than a
    // query.
    const auto filas = FilasPorId(bd, tabla);
    Insercion mapas(bd, tabla, "UPDATE " + tabla + " SET CUAD = ?, PREF = ? WHERE rowid = ?");
    for (int i = 0; i < cuantos; ++i) {
        const auto fila = filas.find(registros[i].id);
        if (fila == filas.end()) continue;
        Valor cuad = TextoAnsi(TextoCuad(registros[i].CUAD)), pref = TextoAnsi(ConvertirPrefATexto(registros[i].PREF));
        // An unchanged row is skipped, and both maps are written when either differs.
        if (cuad == fila->second.cuad && pref == fila->second.pref) continue;
        mapas.Fila({std::move(cuad), std::move(pref), Entero(fila->second.rowid)});
    }
}

// Each count is capped at the size of its array, so a count beyond it cannot lead the walk past
// the end.
void SalvarMapas(BaseDatos& bd) {
    TModelo& m = M();
    SalvarMapasDe(bd, "Asig", m.Asignaturas, std::min(m.NumAsig, MaxAsig));
    SalvarMapasDe(bd, "Prof", m.Profes, std::min(m.NumProfes, MaxProfes));
    SalvarMapasDe(bd, "Grup", m.Grupos, std::min(m.NumGrupos, MaxGrupos));
    SalvarMapasDe(bd, "Aula", m.Aulas, std::min(m.NumAulas, MaxAulas));
}

// CONFIG ends up with a single row. Columns, marks and values grow together in one loop, which
// keeps the value of key k under its own column; two keys would give three columns and "?,?,?".
void SalvarConfig(BaseDatos& bd) {
    bd.VaciarTabla("CONFIG");
    std::string columnas = "version", marcas = "?";
    std::vector<Valor> valores = {TextoAnsi(VersionHorario)};
    for (int k = 0; k < NumClavesConfig; ++k) {
        columnas += std::string(",") + NombreClaveConfig(k);
        marcas += ",?";
        valores.push_back(Entero(ValorClaveConfig(M(), k)));
    }
    Insercion(bd, "CONFIG", "INSERT INTO CONFIG (" + columnas + ") VALUES (" + marcas + ")").Fila(valores);
}

void SalvarSesiones(BaseDatos& bd) {
    bd.VaciarTabla("SOL");
    Insercion sol(bd, "SOL", "INSERT INTO SOL (top,sesion) VALUES (?,?)");
    std::array<uint8_t, TamanoSesion> bytes;
    // UltimaSesion is itself an index, hence the inclusive limit: 4 writes sessions 0 to 4, and -1
    // writes none. The index is stored as `top`.
    for (int i = 0; i <= std::min(M().UltimaSesion, MaxSesiones - 1); ++i) {
        CodificarSesion(M().Sesiones[i], bytes);
        // The size is passed explicitly because the encoded session may contain zero bytes.
        sol.Fila({Entero(i), Valor::Blob(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))});
    }
}

void SalvarConexiones(BaseDatos& bd) {
    bd.VaciarTabla("CONEX");
    Insercion conex(bd, "CONEX",
                    "INSERT INTO CONEX (ABREV,NFIL,NCOL,FLEX,COLORFUENT,COLORFONDO,ESTILOFOND,MATSES) "
                    "VALUES (?,?,?,?,?,?,?,?)");
    // Numbering starts at 1, so entry 0 is not written. ABREV holds the index itself, which
    // preserves the number of each entry although skipped ones leave gaps.
    for (int n = 1; n < MaxConex; ++n) {
        const TConexion& c = M().Conexiones[n];
        // Entries without rows or columns, or whose matrix does not pass the check, must not reach
        // CodificarMatriz.
        if (c.NFil == 0 || c.NCol == 0 || !MatrizValida(c)) continue;
        conex.Fila({Entero(n), Entero(c.NFil), Entero(c.NCol), Entero(c.Flex), Entero(c.ColorFuente),
                    Entero(c.ColorFondo), Entero(c.EstiloFondo), Valor::Blob(CodificarMatriz(c))});
    }
}

// Seven columns in day order; with N they fill the eight marks of the insertion below, so the day
// loop has to supply exactly seven texts.
constexpr const char* kDias = "LUNES,MARTES,MIERCOLES,JUEVES,VIERNES,SABADO,DOMINGO";

void SalvarBandas(BaseDatos& bd) {
    // The band arrays are indexed by half hours. With nHoras at 6 there are 12 positions: all are
    // written when half hours are in use, otherwise only 0, 2, 4 up to 10, giving 6 rows.
    const int paso = M().usarMediasHoras == 1 ? 1 : 2;
    const int medias = std::min(2 * M().nHoras, MaxMediasDia);
    for (int b = 0; b < NumBandas; ++b) {
        const std::string horat = b == 0 ? "Horat1" : "Horat2", dias = b == 0 ? "DiasHoras1" : "DiasHoras2";
        bd.VaciarTabla(horat);
        bd.VaciarTabla(dias);
        Insercion filas(bd, horat, "INSERT INTO " + horat + " (N,TEXTO,HORA,DURA) VALUES (?,?,?,?)");
        Insercion textos(bd, dias, "INSERT INTO " + dias + " (N," + kDias + ") VALUES (?,?,?,?,?,?,?,?)");
        for (int r = 0; r < medias; r += paso) {
            const THoraBanda& h = HorasBanda[b][r];
            filas.Fila({TextoAnsi(h.N.str()), TextoAnsi(h.TEXTO.str()), TextoAnsi(h.HORA.str()), TextoAnsi(h.DURA.str())});
            std::vector<Valor> fila = {TextoAnsi(HorasBanda[0][r].N.str())};
            for (int d = 0; d < MaxDias; ++d) fila.push_back(TextoAnsi(TextosDiasHoras[b][d][r].str()));
            textos.Fila(fila);
        }
    }
}

void SalvarComentarios(BaseDatos& bd) {
    TModelo& m = M();
    // The two general comments have a table each, refilled with one row even when the text is
    // empty.
    for (auto [tabla, texto] : {std::pair{"comentar", &m.TextoComentar}, std::pair{"comentaf", &m.TextoComentaf}}) {
        bd.VaciarTabla(tabla);
        Insercion(bd, tabla, std::string("INSERT INTO ") + tabla + " (texto) VALUES (?)").Fila({TextoAnsi(texto->str())});
    }
    bd.VaciarTabla("comentPGA");
    Insercion pga(bd, "comentPGA", "INSERT INTO comentPGA (id,PGA,texto) VALUES (?,?,?)");
    for (int i = 0; i < LimiteComentarios(); ++i) {
        const TComentario& c = m.Comentarios[i];
        // The cast through unsigned char keeps a type above 127 from being stored as a negative
        // number.
        pga.Fila({Entero(c.entidad), Entero(static_cast<unsigned char>(c.tipo)), TextoAnsi(c.texto.str())});
    }
}

void SalvarTextosCelda(BaseDatos& bd) {
    bd.VaciarTabla("Textocel");
    Insercion textos(bd, "Textocel", "INSERT INTO Textocel (dh,profid,grupid,aulaid,texto) VALUES (?,?,?,?,?)");
    for (int i = 0; i < std::min(M().NumTextosCelda, MaxTextosCelda); ++i) {
        const TTextoCelda& t = M().TextosCelda[i];
        // An hour of -1 marks an entry that is not in use; it gets no row, so the table may hold
        // fewer rows than NumTextosCelda.
        if (t.hora == -1) continue;
        textos.Fila({Entero(t.hora), Entero(t.prof), Entero(t.grupo), Entero(t.aula),
                     Valor::Blob(CodificarTextosCelda(t))});
    }
}

// Only the maps are updated in place, as their tables hold input data that is not rebuilt here.
// The other writers empty their tables and fill them from the model.
void EscribirModelo(BaseDatos& bd) {
    BaseDatos::AmbitoMasivo masivo(bd);
    SalvarMapas(bd);
    SalvarConfig(bd);
    SalvarSesiones(bd);
    SalvarConexiones(bd);
    SalvarBandas(bd);
    SalvarComentarios(bd);
    SalvarTextosCelda(bd);
}

// The extension counts here: "Anonimo.DAT" matches in any case, "anonimo.bak" does not.
bool NombreAnonimo(const std::string& ruta) {
    const PartesRuta p = DividirRuta(ruta);
    return strcasecmp((p.nombre + p.extension).c_str(), "anonimo.dat") == 0;
}

// Any answer other than yes counts as a refusal.
bool AceptaAnonimo() {
    const std::string texto = Traducir("SGuardaAnonimo",
                                       "Es recomendable guardar el archivo con un nombre distinto de ANONIMO. \xBFSalvar?");
    return MostrarMensaje(texto.c_str(), TituloAdvertencia.data(), MsgSiNo) == IdSi;
}

void AvisarFallo(const std::string& destino) {
    std::string texto = Traducir("SNoSalvado", "No se ha podido salvar el archivo");
    texto += " " + AnsiDesdeUtf8(destino);
    MostrarMensaje(texto.c_str(), TituloAtencion.data(), MsgError);
}

// The input tables that hold a row for every record of the model; the save
// updates their rows but never adds one.
struct TablaRegistros {
    const char* tabla;
    // A function rather than a list, so the IDs are taken from the model at the moment of each
    // check.
    std::vector<int32_t> (*ids)();
};

// Records with an ID outside 0 to `capacidad` - 1 are left out, so no row is demanded for them.
template <typename Registros>
std::vector<int32_t> IdsEnUso(const Registros& registros, int cuantos, int capacidad) {
    std::vector<int32_t> ids;
    for (int i = 0; i < std::min(cuantos, capacidad); ++i)
        if (registros[i].id >= 0 && registros[i].id < capacidad) ids.push_back(registros[i].id);
    return ids;
}

constexpr TablaRegistros kTablasRegistros[] = {
    {"NomAsg", [] { return IdsEnUso(M().NomAsigs, M().NumNomAsig, MaxNomAsig); }},
    {"Prof", [] { return IdsEnUso(M().Profes, M().NumProfes, MaxProfes); }},
    {"Grup", [] { return IdsEnUso(M().Grupos, M().NumGrupos, MaxGrupos); }},
    {"Aula", [] { return IdsEnUso(M().Aulas, M().NumAulas, MaxAulas); }},
    {"Asig", [] { return IdsEnUso(M().Asignaturas, M().NumAsig, MaxAsig); }},
};

// The first input table of the working copy that lacks the row of a record
// the model holds, or none.
const char* TablaIncompleta(BaseDatos& bd) {
    // The check stops at the first table with a gap, and that is the one the message names. Extra
    // rows in a table do no harm, since only the model's IDs are looked up.
    for (const TablaRegistros& t : kTablasRegistros) {
        std::unordered_set<int64_t> filas;
        Sentencia st(bd.conexion().db(), std::string("SELECT ID FROM ") + t.tabla);
        while (st.Paso())
            if (st.Columna(0).numerico()) filas.insert(st.Entero(0));
        for (int32_t id : t.ids())
            if (!filas.count(id)) return t.tabla;
    }
    return nullptr;
}

void AvisarFilasPerdidas(const char* tabla, const std::string& destino) {
    // The translated format is picked up from BufMensaje below, so no other translation may come
    // between the two.
    Traducir("SFilasPerdidas", "Faltan filas de la tabla %s en la copia de trabajo. No se ha salvado el archivo %s");
    char texto[TamBufMensaje];
    std::snprintf(texto, sizeof texto, BufMensaje.data(), tabla, AnsiDesdeUtf8(destino).c_str());
    MostrarMensaje(texto, TituloAtencion.data(), MsgError);
}

// Rechazada means the user has already been told why, and Fallida that the caller still has to
// report it.
enum class Escritura { Hecha, Fallida, Rechazada };

// The model into the working copy and the copy over the target. A working
// copy that lost rows of the model's records is not written over the target.
Escritura Escribir(TDataMod& dm, const std::string& destino) {
    const char* incompleta = nullptr;
    const bool escrito = EnBaseDatos([&] {
        // The order matters: the connection comes first, then the check, and the model is written
        // only if no row is missing. The result of the check leaves the lambda through the
        // captured pointer.
        dm.FDConnection.Conectar();
        incompleta = TablaIncompleta(dm.FDConnection);
        if (!incompleta) EscribirModelo(dm.FDConnection);
    });
    if (!escrito) return Escritura::Fallida;
    if (incompleta) {
        AvisarFilasPerdidas(incompleta, destino);
        return Escritura::Rechazada;
    }
    // The target is touched only here, after the working copy has been written in full.
    return CopiarArchivo(destino, dm.FDConnection.Ruta()) == 1 ? Escritura::Hecha : Escritura::Fallida;
}

// The companion has the same folder and name, with ".QOM" in place of the extension.
std::string Companero(const std::string& ruta) {
    const PartesRuta p = DividirRuta(ruta);
    return p.carpeta + p.nombre + ".QOM";
}

void MoverCompanero(const std::string& viejo, const std::string& nuevo) {
    std::error_code ec;
    if (viejo == nuevo || !fs::exists(viejo, ec)) return;
    fs::rename(viejo, nuevo, ec);
    if (fs::exists(viejo, ec)) fs::remove(viejo, ec);
}

}  // namespace

namespace {

int Salvar(TDataMod& dm, const std::string& ruta, bool esCopia) {
    // The question comes before anything is written, so a refusal leaves the working copy and the
    // marks as they were.
    if (NombreAnonimo(ruta) && !AceptaAnonimo()) return 0;
    Puerto<PuertoMarcoDatos>::Actual().GrabarPendientes();  // nothing typed is left out
    // The lambda limits the life of the busy cursor to the writing, so it is gone before a failure
    // message appears.
    const Escritura hecha = [&] {
        const CursorOcupadoEnAmbito ocupado;
        return Escribir(dm, ruta);
    }();
    // A rejected save is silent here because Escribir has shown its own message; both outcomes
    // return 0.
    if (hecha == Escritura::Fallida) AvisarFallo(ruta);
    if (hecha != Escritura::Hecha) return 0;
    // A copy does not save the current file, so its changes stay marked as pending.
    if (!esCopia) {
        M().SolucionModificada = 0;
        Horario().DatosModificados = false;
        Horario().AjustesModificados = false;
    }
    MostrarEstado(0, "");
    // History and settings follow the current file, even when a copy went to another path.
    ActualizarHistoria(Horario().ArchivoActual);
    if (!Horario().ArchivoActual.empty()) SalvarConfiguracion(AjustesHorario, ArchivoPropio());
    return 1;
}

}  // namespace

// An empty `destino` means the current file. The old-format refusal applies to that case only; an
// explicit target goes straight on.
int SalvarHorario(TDataMod& dm, const std::string& destino) {
    if (destino.empty() && ActualEsAntiguo()) return 0;  // an old-format file is never written
    return Salvar(dm, destino.empty() ? Horario().ArchivoActual : destino, false);
}

int SalvarCopia(TDataMod& dm, const std::string& destino) { return Salvar(dm, destino, true); }

// The name is compared without its extension, so an unnamed timetable asks for a name whatever its
// ending.
ResultadoSalvar SalvarHorarioActual(TDataMod& dm) {
    if (strcasecmp(DividirRuta(Horario().ArchivoActual).nombre.c_str(), "ANONIMO") == 0 || ActualEsAntiguo())
        return ResultadoSalvar::PedirNombre;
    return SalvarHorario(dm) ? ResultadoSalvar::Salvado : ResultadoSalvar::NoSalvado;
}

namespace {

// A box whose text is the translation of `clave` with the path in it.
int MensajeConRuta(const char* clave, const char* defecto, const std::string& ruta, const char* titulo, int flags) {
    Traducir(clave, defecto);
    char texto[TamBufMensaje];
    std::snprintf(texto, sizeof texto, BufMensaje.data(), AnsiDesdeUtf8(ruta).c_str());
    return MostrarMensaje(texto, titulo, flags);
}

// With no timetable open there is nothing to write over a file that exists:
// the save would leave it an empty timetable.
bool NadaQueReemplazar(const std::string& destino) {
    std::error_code ec;
    // If the existence test fails with an error it counts as not existing, and the save goes on.
    if (Horario().HorarioCargado || !fs::exists(destino, ec)) return false;
    MensajeConRuta("SNadaQueSalvar", "No hay ning\xFAn horario abierto. No se ha reemplazado el archivo %s", destino,
                   TituloAtencion.data(), MsgError);
    return true;
}

// An old-format file is read, never written: choosing its own name is
// refused with a word rather than by saving nothing.
bool EsElArchivoAntiguo(const std::string& destino) {
    const std::string& antiguo = Horario().ArchivoAntiguo;
    std::error_code ec;
    // Comparing strings catches the same spelling, and `equivalent` catches another path to the
    // same file, such as a relative one. Its error form answers false when the target does not
    // exist.
    if (antiguo.empty() || (destino != antiguo && !fs::equivalent(destino, antiguo, ec))) return false;
    MensajeConRuta("SAntiguoNoSeReemplaza",
                   "El archivo %s tiene un formato antiguo y no se reemplaza. Elija otro nombre.", destino,
                   TituloAtencion.data(), MsgAviso);
    return true;
}

// The file dialog asked about the name as it was chosen; a name whose
// extension became ".DAT" names another file, which is not replaced
// without the same question.
bool ReemplazoNoConfirmado(const std::string& elegido, const std::string& destino) {
    std::error_code ec;
    // An unchanged name needs no second question, nor does one that replaces nothing.
    if (destino == elegido || !fs::exists(destino, ec)) return false;
    return MensajeConRuta("SArchivoExiste", "El archivo %s ya existe. \xBFReemplazarlo?", destino,
                          TituloAdvertencia.data(), MsgSiNoAviso) != IdSi;
}

}  // namespace

int SalvarHorarioComo(TDataMod& dm, const std::string& elegido) {
    // The former state is taken before anything changes: the path and the folder for going back
    // after a failure, and the old-format mark for deciding about the companion at the end.
    const std::string viejo = Horario().ArchivoActual;
    const bool antiguo = ActualEsAntiguo();
    const Texto<81> carpetaAntes = CarpetaDatos;
    const PartesRuta p = DividirRuta(elegido);
    // An extension ".dat" in any case stays as typed: on a disk that tells
    // cases apart, another spelling would be another file.
    const bool dat = strcasecmp(p.extension.c_str(), ".DAT") == 0;
    // "curso" and "curso.txt" both become "curso.DAT", while "curso.dat" stays as it is.
    const std::string destino = p.carpeta + p.nombre + (dat ? p.extension : std::string(".DAT"));
    // The checks run in this order and stop at the first refusal, so the user sees one box at most
    // and nothing has changed yet.
    if (NadaQueReemplazar(destino) || EsElArchivoAntiguo(destino) || ReemplazoNoConfirmado(elegido, destino))
        return 0;
    // This must precede the save, which is called without a target and therefore writes to the
    // current file; the history and settings updated there also follow this path.
    Horario().ArchivoActual = destino;
    TomarCarpetaDatos(elegido);
    if (!SalvarHorario(dm)) {
        // A failed or refused save puts back both the path and the folder, so the next plain save
        // goes to the former file.
        Horario().ArchivoActual = viejo;
        CarpetaDatos = carpetaAntes;
        return 0;
    }
    // The folder is remembered only after a successful save, in the medranto.ini of the current
    // directory.
    ArchivoIni((fs::current_path() / "medranto.ini").string()).Escribir("Path", "Path", CarpetaDatos.str());
    if (!antiguo) MoverCompanero(Companero(viejo), Companero(Horario().ArchivoActual));  // an old file's stays
    return 1;
}

}  // namespace medranto

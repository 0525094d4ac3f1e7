/*
 * Fills a work list with the subject lines of a group and an array with the subjects it could
 * still take, moves subjects between the two, and writes the result into Grup, Asig and NomAsg.
 * Loading an existing group records in lineaDeFila_ which Asig rowid each list row came from;
 * writing edits that line when the link still holds and appends one otherwise, and the group's
 * lines that were not written are then deleted. Appended rows take their ids from three IdsNuevos
 * that live as long as the object, because the model does not yet show those rows. Without an open
 * template the template lookups simply find nothing.
 */
#include "editors/almacen/alta_grupo.h"

#include <optional>

#include "app/eventos_modulo.h"
#include "dataentry/almacen/marco_datos_tablas.h"
#include "app/modulo.h"
#include "app/plantillas.h"
#include "model/codificacion.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

// A CUAD with its 400 characters all '.', for a group that has no time map yet.
const std::string kMapaVacio(400, '.');

// The subject-line columns the group list carries besides N.
const std::vector<std::string> kCamposLinea{"ASIG", "GRUP",  "PROF",    "AULA0",    "NALUM",    "NHORAS",   "SESI",
                                            "TIPO", "NCON",  "SESICON", "NCONFLEX", "NIVELCON", "EDIFICIO", "PREF"};

// Texts are 8-bit; hours and sessions stay text because they go into the list fields unconverted.
struct AsigPlantilla {
    std::string abrev, bloque, nhoras, sesiones;
};

std::string TextoColumna(const Sentencia& s, int i) { return AnsiDesdeUtf8(s.Columna(i).ComoTextoUtf8()); }

// The column order here must match the SELECT of both functions below.
AsigPlantilla LeerAsigPlantilla(const Sentencia& s) { return {TextoColumna(s, 0), TextoColumna(s, 1), TextoColumna(s, 2), TextoColumna(s, 3)}; }

std::vector<AsigPlantilla> AsignaturasDelNivel(BaseDatos& bd, const std::string& nivelCurso) {
    std::vector<AsigPlantilla> r;
    if (!bd.Conectada()) return r;
    Sentencia s(bd.conexion().db(),
                "SELECT ABREV, BLOQUE, NHORAS, SESIONES FROM AsigCurPl WHERE NIVCUR = ? ORDER BY N, rowid");
    // The field texts are 8-bit, so keys go through TextoAnsi on the way in and results through
    // TextoColumna on the way out.
    s.VincularTodos({TextoAnsi(nivelCurso)});
    while (s.Paso()) r.push_back(LeerAsigPlantilla(s));
    return r;
}

// The template's row of a subject: the one of the level and course when it
// has one, otherwise the first of any level.
std::optional<AsigPlantilla> BuscarAsigPlantilla(BaseDatos& bd, const std::string& abrev, const std::string& nivelCurso) {
    if (!bd.Conectada()) return std::nullopt;
    Sentencia s(bd.conexion().db(),
                "SELECT ABREV, BLOQUE, NHORAS, SESIONES FROM AsigCurPl WHERE ABREV = ? "
                "ORDER BY NIVCUR IS NOT ?, N, rowid LIMIT 1");
    // NIVCUR IS NOT ? is 0 for the wanted level and 1 for another, so the wanted one sorts first
    // and LIMIT 1 keeps it. With <> a null NIVCUR would give null, which SQLite sorts ahead of 0.
    s.VincularTodos({TextoAnsi(abrev), TextoAnsi(nivelCurso)});
    if (!s.Paso()) return std::nullopt;
    return LeerAsigPlantilla(s);
}

// The SQL has to select a value that is not null, such as 1, since a null result is read as "no
// row".
bool HayFila(BaseDatos& bd, const std::string& sql, const std::string& clave) {
    return bd.Conectada() && !bd.Consultar(sql, {TextoAnsi(clave)}).nulo();
}

std::string Consulta(BaseDatos& bd, const std::string& sql, const std::string& clave) {
    return bd.Conectada() ? AnsiDesdeUtf8(bd.Consultar(sql, {TextoAnsi(clave)}).ComoTextoUtf8()) : std::string();
}

// N is not among the copied columns, so a line being edited keeps its number; GRUP is, so a caller
// that needs another group must set it afterwards.
void PasarCampos(Tabla& desde, Tabla& hacia) {
    for (const std::string& campo : kCamposLinea) hacia.Campo(campo).AsignarValor(desde.Campo(campo).valor());
}

// The test keeps a reference to the model's array and reads it at each call, so records emptied
// later count as free.
template <typename Registros>
IdsNuevos::LibreEnModelo Libre(Registros& registros) {
    return [&registros](int j) { return registros[static_cast<std::size_t>(j)].id == IdVacio; };
}

}  // namespace

// Shift "M", level "ESO" and course "1" give "ME1"; without a course, "ME". The emptiness check is
// needed because front() of an empty string is undefined.
std::string PropuestaAbrev(const std::string& turno, const std::string& nivel, const std::string& curso) {
    std::string r;
    for (const std::string* t : {&turno, &nivel, &curso})
        if (!t->empty()) r += t->front();
    return r;
}

AltaGrupo::AltaGrupo(TDataMod& dm)
    : dm_(dm),
      lista_(dm.TablaAsigTemp),
      idsGrupos_(MaxGrupos, Libre(M().Grupos)),
      idsAsig_(MaxAsig, Libre(M().Asignaturas)),
      idsNomAsig_(MaxNomAsig, Libre(M().NomAsigs)) {
    if (!lista_.Activa()) lista_.Abrir();
    // A deleted row loses its link at once. SQLite can give its rowid to a later row, which would
    // then be written over the old Asig line.
    lista_.AntesDeBorrar = [this](Tabla& t) { lineaDeFila_.erase(t.IdFila()); };
    VaciarListas();
}

AltaGrupo::~AltaGrupo() {
    // The hook captures this object while the table belongs to the data module, so it must not
    // outlive the object.
    lista_.AntesDeBorrar = nullptr;
    if (lista_.Activa() && lista_.Estado() != EstadoTabla::Navegando) lista_.Cancelar();
    dm_.FDConnectionPlanti.Desconectar();
    // The template connection is shared through the data module; the read-only mode is lifted once
    // it is closed.
    dm_.FDConnectionPlanti.FijarSoloLectura(false);
}

// The lists are emptied before the template is tried, so a failed choice leaves them empty and
// HayPlantilla false.
bool AltaGrupo::ElegirPlantilla(const std::string& nombre) {
    VaciarListas();
    if (AbrirPlantilla(dm_, nombre, true)) return true;
    dm_.FDConnectionPlanti.Desconectar();
    return false;
}

bool AltaGrupo::HayPlantilla() const { return dm_.FDConnectionPlanti.Conectada(); }

std::vector<NivelCurso> AltaGrupo::Niveles() const {
    std::vector<NivelCurso> r;
    if (!HayPlantilla()) return r;
    Sentencia s(dm_.FDConnectionPlanti.conexion().db(), "SELECT NIVCUR, NIVEL, CURSO FROM NivCurPl ORDER BY NIVCUR, rowid");
    while (s.Paso()) r.push_back({TextoColumna(s, 0), TextoColumna(s, 1), TextoColumna(s, 2)});
    return r;
}

void AltaGrupo::VaciarListas() {
    // A row still being edited is dropped, not posted, because the whole list goes.
    if (lista_.Estado() != EstadoTabla::Navegando) lista_.Cancelar();
    lista_.FijarCamposIndice("N");
    dm_.VaciarTabla(lista_);
    lista_.Refrescar();
    // Emptying the table lets its rowids be used again, so no link may survive it.
    lineaDeFila_.clear();
    optativas_.fill({});
}

// The array is kept packed: the first entry without an abbreviation ends the list, and later
// entries would not be counted.
int AltaGrupo::NumOptativas() const {
    int n = 0;
    while (n < MaxOptativas && !optativas_[static_cast<std::size_t>(n)].abrev.empty()) ++n;
    return n;
}

// A full array takes nothing and gives no sign of it, so a caller about to delete the source row
// must check for room first, as DevolverAOptativas does.
void AltaGrupo::AnadirOptativa(const std::string& abrev, const std::string& nombre) {
    const int n = NumOptativas();
    if (n < MaxOptativas) optativas_[static_cast<std::size_t>(n)] = {abrev, nombre};
}

std::string AltaGrupo::NombreEnPlantilla(const std::string& abrev) const {
    return Consulta(dm_.FDConnectionPlanti, "SELECT NOMBRE FROM NomAsgPl WHERE ABREV = ?", abrev);
}

std::string AltaGrupo::NombreEnHorario(const std::string& abrev) const {
    return Consulta(dm_.FDConnection, "SELECT NOMBRE FROM NomAsg WHERE ABREV = ?", abrev);
}

bool AltaGrupo::EnLista(const std::string& abrev) const {
    return HayFila(dm_.FDConnectionTemp, "SELECT 1 FROM AsigTemp WHERE ASIG = ?", abrev);
}

void AltaGrupo::CargarListas(const std::string& grupo, const std::string& nivelCurso) {
    VaciarListas();
    // Kept for PasarAlGrupo, which looks for the subject at this level first.
    nivelCurso_ = nivelCurso;
    if (grupo.empty()) return;
    // A group not yet in Grup has no lines to show and starts from the template.
    if (!HayFila(dm_.FDConnection, "SELECT 1 FROM Grup WHERE ABREV = ?", grupo)) return CargarPlantillaNivel(grupo, nivelCurso);
    Tabla lineas(dm_.FDConnection, "Asig", "GRUP;N");
    lineas.Abrir();
    // Only the first column of the index is bounded, so the range holds the lines of this group in
    // N order.
    lineas.FijarRango({TextoAnsi(grupo)}, {TextoAnsi(grupo)});
    for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente()) {
        (void)lista_.Anadir();
        lista_.Campo("N").AsignarValor(lineas.Campo("N").valor());
        PasarCampos(lineas, lista_);
        // The link is made after a successful post, when the row has its rowid.
        if (lista_.Grabar()) lineaDeFila_[lista_.IdFila()] = lineas.IdFila();
    }
    // The rows were appended in line order; from here the list is ordered by subject.
    lista_.FijarCamposIndice("ASIG");
    for (const AsigPlantilla& a : AsignaturasDelNivel(dm_.FDConnectionPlanti, nivelCurso))
        if (!EnLista(a.abrev)) AnadirOptativa(a.abrev, NombreEnPlantilla(a.abrev));
    lista_.Primero();
}

// Block "C" goes into the list and any other block to the optional subjects. These rows get no
// link in lineaDeFila_, so CrearGrupo appends a line for each.
void AltaGrupo::CargarPlantillaNivel(const std::string& grupo, const std::string& nivelCurso) {
    for (const AsigPlantilla& a : AsignaturasDelNivel(dm_.FDConnectionPlanti, nivelCurso)) {
        if (a.bloque != "C") {
            AnadirOptativa(a.abrev, NombreEnPlantilla(a.abrev));
            continue;
        }
        (void)lista_.Anadir();
        lista_.Campo("ASIG").AsignarTexto(a.abrev);
        lista_.Campo("GRUP").AsignarTexto(grupo);
        lista_.Campo("NHORAS").AsignarTexto(a.nhoras);
        lista_.Campo("SESI").AsignarTexto(a.sesiones);
        (void)lista_.Grabar();
    }
    lista_.Primero();
}

bool AltaGrupo::PasarAlGrupo(int fila) {
    if (fila < 0 || fila >= MaxOptativas) return false;
    const std::string abrev = optativas_[static_cast<std::size_t>(fila)].abrev;
    if (abrev.empty()) return false;
    // The template is searched before anything changes, so a subject it lacks leaves both lists as
    // they were.
    const std::optional<AsigPlantilla> a = BuscarAsigPlantilla(dm_.FDConnectionPlanti, abrev, nivelCurso_);
    if (!a) return false;
    // An edit in progress is posted first, so that appending does not start on top of it.
    if (lista_.Estado() != EstadoTabla::Navegando) (void)lista_.Grabar();
    (void)lista_.Anadir();
    lista_.Campo("ASIG").AsignarTexto(abrev);
    lista_.Campo("NHORAS").AsignarTexto(a->nhoras);
    lista_.Campo("SESI").AsignarTexto(a->sesiones);
    (void)lista_.Grabar();
    // Closes the gap to keep the array packed: taking row 1 of A, B, C moves C to row 1.
    for (int i = fila; i + 1 < MaxOptativas; ++i)
        optativas_[static_cast<std::size_t>(i)] = optativas_[static_cast<std::size_t>(i + 1)];
    // With a full array the shift leaves the last entry twice, so the last place is cleared.
    optativas_.back() = {};
    return true;
}

void AltaGrupo::PasarTodoAlGrupo() {
    // Row 0 each time, because a move shifts the rest up; once the list is empty the remaining
    // calls do nothing.
    for (int i = 0; i < MaxOptativas; ++i) PasarAlGrupo(0);
}

bool AltaGrupo::DevolverAOptativas() {
    if (lista_.Estado() != EstadoTabla::Navegando) (void)lista_.Grabar();
    if (lista_.Vacia() || lista_.NumRegistro() == 0) return false;
    const std::string abrev = lista_.Campo("ASIG").ComoTexto();
    // Checked before the row is touched: AnadirOptativa ignores a subject that does not fit, and
    // the deletion would then lose it.
    if (abrev.empty() || NumOptativas() >= MaxOptativas) return false;
    // A line loaded from the timetable may have a subject the template does not name, so NomAsg is
    // the second source.
    std::string nombre = NombreEnPlantilla(abrev);
    if (nombre.empty()) nombre = NombreEnHorario(abrev);
    AnadirOptativa(abrev, nombre);
    // The delete hook also drops the row's link, so its Asig line is not written by CrearGrupo and
    // is deleted there.
    return lista_.Borrar();
}

void AltaGrupo::DevolverTodo() {
    if (lista_.Estado() != EstadoTabla::Navegando) (void)lista_.Grabar();
    lista_.Primero();
    while (!lista_.Eof() && NumOptativas() < MaxOptativas) {
        // Only a skipped row needs Siguiente, since deleting one brings the next into its place. A
        // failed return must end the loop, or it would try the same row forever.
        if (lista_.Campo("ASIG").ComoTexto().empty())
            lista_.Siguiente();
        else if (!DevolverAOptativas())
            break;
    }
}

int AltaGrupo::BorrarLineas(const std::string& grupo, const std::set<int64_t>& conservar) {
    Tabla lineas(dm_.FDConnection, "Asig", "GRUP");
    lineas.AntesDeBorrar = [this](Tabla& t) {
        // The id can be handed out again once the model record is empty too, which the last call
        // of this hook sees to.
        idsAsig_.Devolver(t.Campo("ID").ComoEntero());
        // The list may still show a row loaded from this line; without its link the row is
        // appended, not written to a rowid that is gone or reused.
        std::erase_if(lineaDeFila_, [&t](const auto& enlace) { return enlace.second == t.IdFila(); });
        dm_.TablaAsigBeforeDelete(t);  // the line's model record is emptied
    };
    lineas.Abrir();
    lineas.FijarRango({TextoAnsi(grupo)}, {TextoAnsi(grupo)});
    int n = 0;
    // The loop header does not advance: after a deletion the next line is already current. A
    // failed deletion ends the loop, which would otherwise not finish.
    for (lineas.Primero(); !lineas.Eof();) {
        if (conservar.contains(lineas.IdFila()))
            lineas.Siguiente();
        else if (lineas.Borrar())
            ++n;
        else
            break;
    }
    return n;
}

// True also when there is nothing to write: the timetable already has the name, or the template
// does not know it. False means no id was left or the post failed, and CrearGrupo stops there.
bool AltaGrupo::EscribirNombre(const std::string& abrev) {
    if (HayFila(dm_.FDConnection, "SELECT 1 FROM NomAsg WHERE ABREV = ?", abrev)) return true;
    if (!HayFila(dm_.FDConnectionPlanti, "SELECT 1 FROM NomAsgPl WHERE ABREV = ?", abrev)) return true;
    // Taken after both lookups, so a name that is not written uses up no id.
    const int m = idsNomAsig_.Tomar();
    if (m < 0) return false;
    Tabla plantilla(dm_.FDConnectionPlanti, "NomAsgPl", "ABREV");
    plantilla.Abrir();
    (void)plantilla.BuscarClave({TextoAnsi(abrev)});
    Tabla nombres(dm_.FDConnection, "NomAsg", "ABREV");
    nombres.Abrir();
    // Counted before the new row is begun, so it is not included: 8 names give N = 9.
    const int filas = nombres.NumeroRegistros();
    (void)nombres.Anadir();
    nombres.Campo("N").Asignar(filas + 1);
    nombres.Campo("ID").Asignar(m);
    nombres.Campo("ABREV").AsignarTexto(abrev);
    for (const char* campo : {"ABREV8", "NOMBRE", "POND"}) nombres.Campo(campo).AsignarValor(plantilla.Campo(campo).valor());
    nombres.Campo("COLORFONDO").AsignarTexto(std::to_string(ColorConex(m)));
    nombres.Campo("ESTILOFOND").Asignar(4);
    nombres.Campo("COLORFUENT").AsignarTexto("0");
    return nombres.Grabar();
}

// False only when no id is left; whether the row was posted is told by r.grupoNuevo.
bool AltaGrupo::AnadirGrupo(Tabla& grupos, const DatosGrupo& g, ResultadoGrupo& r) {
    const int id = idsGrupos_.Tomar();
    if (id < 0) return false;
    const int antes = grupos.NumeroRegistros();
    (void)grupos.Anadir();
    // Numbers go in tens: with 3 groups in the table the new one gets 40.
    grupos.Campo("N").Asignar((antes + 1) * 10);
    grupos.Campo("ID").Asignar(id);
    const std::pair<const char*, const std::string*> textos[] = {
        {"ABREV", &g.abrev}, {"TURNO", &g.turno}, {"NIVEL", &g.nivel}, {"CURSO", &g.curso}, {"GRUPO", &g.grupo}};
    for (const auto& [campo, texto] : textos) grupos.Campo(campo).AsignarTexto(*texto);
    grupos.Campo("CUAD").AsignarTexto(kMapaVacio);
    grupos.Campo("MAXALUM").Asignar(0);
    grupos.Campo("BANDAH").AsignarTexto("0");
    r.grupoNuevo = grupos.Grabar();
    return true;
}

// The list's current row into the group's line it was loaded from, or
// into a new line numbered after the last one (the other lines' numbers
// may have gaps). The line's rowid; 0 when no line id is left.
int64_t AltaGrupo::EscribirLinea(Tabla& fila, Tabla& lineas, const std::string& grupo) {
    const auto enlace = lineaDeFila_.find(fila.IdFila());
    // A link whose line can no longer be reached falls through to a new line.
    if (enlace != lineaDeFila_.end() && lineas.IrAMarcador(enlace->second)) {
        lineas.Editar();
    } else {
        const int id = idsAsig_.Tomar();
        if (id < 0) return 0;
        const int64_t ultimo = dm_.FDConnection.Consultar("SELECT IFNULL(MAX(N), 0) FROM Asig", {}).ComoEntero();
        (void)lineas.Anadir();
        lineas.Campo("N").Asignar(ultimo + 1);
        lineas.Campo("ID").Asignar(id);
    }
    PasarCampos(fila, lineas);
    // Must follow PasarCampos, which has just copied the row's own GRUP; rows added by
    // PasarAlGrupo leave it unset.
    lineas.Campo("GRUP").AsignarTexto(grupo);
    (void)lineas.Grabar();
    // Read after the post, when a new line has its rowid; CrearGrupo uses it to spare the line
    // from deletion.
    return lineas.IdFila();
}

ResultadoGrupo AltaGrupo::CrearGrupo(const DatosGrupo& g) {
    ResultadoGrupo r;
    // The row being typed must be in the table before a second cursor reads it.
    if (lista_.Estado() != EstadoTabla::Navegando) (void)lista_.Grabar();
    const Rellenando rellenando(dm_);
    // A cursor of its own, in the same order as the list, so that writing does not move the list's
    // current row.
    Tabla filas(dm_.FDConnectionTemp, lista_.NombreTabla(), lista_.CamposIndice());
    filas.Abrir();
    const int total = filas.NumeroRegistros();
    Tabla grupos(dm_.FDConnection, "Grup", "ABREV");
    grupos.Abrir();
    const bool existe = grupos.BuscarClave({TextoAnsi(g.abrev)});
    if (!existe && !AnadirGrupo(grupos, g, r)) {
        // Without a group row no line is attempted, and the whole list counts as left out.
        r.sinEscribir = total;
        return r;
    }
    Tabla lineas(dm_.FDConnection, "Asig", "GRUP");
    lineas.Abrir();
    lineas.FijarRango({TextoAnsi(g.abrev)}, {TextoAnsi(g.abrev)});
    std::set<int64_t> escritas;
    for (filas.Primero(); !filas.Eof(); filas.Siguiente()) {
        const int64_t linea = EscribirLinea(filas, lineas, g.abrev);
        if (linea == 0) break;
        escritas.insert(linea);
        // Counted before the name is tried, because the line is already in the table even if its
        // name finds no id.
        ++r.lineas;
        if (!EscribirNombre(filas.Campo("ASIG").ComoTexto())) break;
    }
    if (existe) BorrarLineas(g.abrev, escritas);
    // With 12 rows in the list and a stop after the tenth line, 2 are reported.
    r.sinEscribir = total - r.lineas;
    Tabla nombres(dm_.FDConnection, "NomAsg", "ABREV");
    nombres.Abrir();
    RenumerarTabla(nombres);
    return r;
}

void AltaGrupo::BorrarGrupo(Tabla& grupo) {
    const std::string abrev = grupo.Campo("ABREV").ComoTexto();
    if (abrev.empty()) return;
    const int id = grupo.Campo("ID").ComoEntero();
    idsGrupos_.Devolver(id);
    BorrarLineas(abrev);
    // An id outside the array must not index it, and an empty record has nothing to release. The
    // table rows are gone by this point either way.
    if (id < 0 || id >= MaxGrupos || M().Grupos[static_cast<std::size_t>(id)].id == IdVacio) return;
    // Sessions are cleared before the record is released, so none is left naming a free one.
    QuitarRecursoDeSesiones(TipoRecurso::Grup, id);
    LiberarRecurso(TipoRecurso::Grup, id);
}

}  // namespace medranto

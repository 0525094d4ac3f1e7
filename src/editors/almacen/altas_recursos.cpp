/*
 * Keeps a scratch copy of the teachers or rooms, adds typed rows or numbered blocks to it, and
 * writes it back to the input table on confirmation. The constructor picks the pair of tables once
 * from the kind, and the other methods work on that pair. Lookups and traversals use separate
 * cursors, so the scratch table's own cursor is left to the caller. Ids are taken only when a row
 * is appended to the input table, and rows are matched there by abbreviation.
 */
#include "editors/almacen/altas_recursos.h"

#include <cstdio>
#include <vector>

#include "app/modulo.h"
#include "platform/db/tabla.h"

namespace medranto {

namespace {

const std::string kMapaVacio(400, '.');

// The fields a scratch row carries, in the order they are copied.
const std::vector<std::string>& CamposCopiados(TipoRecurso tipo) {
    // Teachers carry N into the scratch table; the room list does not have it.
    static const std::vector<std::string> profes{"N",       "ABREV",   "NOMBRE", "DEPART",
                                                 "MAXHDIA", "MINHDIA", "PREF",   "CUAD"};
    static const std::vector<std::string> aulas{"ABREV", "NOMBRE", "EDIFICIO", "MAXALUM", "PREF", "CUAD"};
    return tipo == TipoRecurso::Prof ? profes : aulas;
}

// These fields are copied as whole numbers, the rest with the value they hold.
bool CampoEntero(const std::string& campo) {
    return campo == "N" || campo == "MAXALUM" || campo == "MAXHDIA" || campo == "MINHDIA";
}

bool Existe(Tabla& t, const std::string& abrev) { return t.BuscarClave({TextoAnsi(abrev)}); }

}  // namespace

// Two digits at least, more when needed: prefix "A" gives "A07" for 7 and "A100" for 100. The 16
// characters hold any 32-bit int with its sign.
std::string AbrevBloque(const std::string& prefijo, int n) {
    char numero[16];
    std::snprintf(numero, sizeof numero, "%02d", n);
    return prefijo + numero;
}

// The initialisers after tipo_ read it, so it must stay declared before the table references and
// ids_. Any kind but Prof has become Aula by then.
AltasRecursos::AltasRecursos(TDataMod& dm, TipoRecurso tipo)
    : dm_(dm),
      tipo_(tipo == TipoRecurso::Prof ? TipoRecurso::Prof : TipoRecurso::Aula),
      principal_(tipo_ == TipoRecurso::Prof ? dm.TablaProf : dm.TablaAula),
      temporal_(tipo_ == TipoRecurso::Prof ? dm.TablaProfTemp : dm.TablaAulaTemp),
      ids_(tipo_ == TipoRecurso::Prof ? MaxProfes : MaxAulas,
           [this](int j) { return M().recursos(tipo_)[static_cast<std::size_t>(j)].id == IdVacio; }) {
    if (!principal_.Activa()) principal_.Abrir();
    if (principal_.NumeroRegistros() == 1) {
        // Done before the copy below, so the nameless row does not reach the scratch table.
        principal_.Primero();
        if (principal_.Campo("NOMBRE").ComoTexto().empty()) (void)principal_.Borrar();  // its delete rules apply
    }
    if (!temporal_.Activa()) temporal_.Abrir();
    dm_.VaciarTabla(temporal_);
    temporal_.Refrescar();
    // Rooms have no department, so the hook is set for teachers only.
    if (Profesores()) temporal_.AntesDeGrabar = [this](Tabla&) { AsegurarDepartamento(); };
    Tabla existentes(dm_.FDConnection, principal_.NombreTabla(), principal_.CamposIndice());
    existentes.Abrir();
    for (existentes.Primero(); !existentes.Eof() && temporal_.NumeroRegistros() < Capacidad(); existentes.Siguiente()) {
        (void)temporal_.Anadir();
        // False keeps N in the copy, so a teacher's scratch row shows its present number.
        Copiar(existentes, temporal_, false);
        (void)temporal_.Grabar();
    }
    temporal_.Primero();
}

AltasRecursos::~AltasRecursos() {
    if (temporal_.Activa() && temporal_.Estado() != EstadoTabla::Navegando) temporal_.Cancelar();
    // The hook captures this object, and the table outlives it.
    temporal_.AntesDeGrabar = nullptr;
}

int AltasRecursos::Capacidad() const { return Profesores() ? MaxProfes : MaxAulas; }

// Rows of the input table, without the row standing for the undetermined teacher or room.
int AltasRecursos::FilasPrincipales() const {
    // The null test is needed because ID <> ? is null for a row without id, and the count would
    // miss that row.
    const Valor n = dm_.FDConnection.Consultar("SELECT COUNT(*) FROM " + Identificador(principal_.NombreTabla()) +
                                               " WHERE ID IS NULL OR ID <> ?",
                                               {Valor::Entero(IdIndeterminado)});
    return static_cast<int>(n.ComoEntero());
}

void AltasRecursos::Copiar(Tabla& desde, Tabla& hacia, bool alConfirmar) const {
    for (const std::string& campo : CamposCopiados(tipo_)) {
        // The input table keeps its own numbering: an updated row its N, an appended one the
        // number Confirmar gave it just before.
        if (alConfirmar && campo == "N") continue;
        CampoTabla origen = desde.Campo(campo);
        CampoTabla destino = hacia.Campo(campo);
        // Null stays null, so that an unset number does not become a value on the way.
        if (origen.EsNulo())
            destino.AsignarNulo();
        else if (CampoEntero(campo))
            destino.Asignar(origen.ComoEntero());
        else
            destino.AsignarValor(origen.valor());
    }
}

// Runs before a teacher's row is posted, so the department exists by the time a row can name it.
void AltasRecursos::AsegurarDepartamento() {
    Tabla depart(dm_.FDConnection, "Depart", "DEP");
    depart.Abrir();
    if (depart.BuscarClave({TextoAnsi(depart_)})) return;
    (void)depart.Anadir();
    depart.Campo("DEP").AsignarTexto(depart_);
    (void)depart.Grabar();
}

void AltasRecursos::AnadirBloque(const BloqueAltas& b) {
    if (b.numero < 1) return;
    Tabla principal(dm_.FDConnection, principal_.NombreTabla(), "ABREV");
    // A second cursor indexed by ABREV, so that the searches do not move temporal_.
    Tabla temporal(dm_.FDConnectionTemp, temporal_.NombreTabla(), "ABREV");
    principal.Abrir();
    temporal.Abrir();
    // A row being typed is posted first, so that appending the block does not disturb it.
    if (temporal_.Estado() != EstadoTabla::Navegando) (void)temporal_.Grabar();
    // One counter for the whole block. With prefix "A", A01 in the input table and A02 only in the
    // scratch rows, a block of two becomes A03 and A04.
    int contador = 1;
    for (int i = 0; i < b.numero; ++i) {
        while (Existe(principal, AbrevBloque(b.abrev, contador))) ++contador;
        while (Existe(temporal, AbrevBloque(b.abrev, contador))) ++contador;
        (void)temporal_.Anadir();
        temporal_.Campo("ABREV").AsignarTexto(AbrevBloque(b.abrev, contador));
        // The number in the name is not padded: "Aula" with 3 gives "Aula 3", beside an
        // abbreviation ending in "03".
        temporal_.Campo("NOMBRE").AsignarTexto(b.nombre + " " + std::to_string(contador));
        temporal_.Campo("CUAD").AsignarTexto(kMapaVacio);
        if (Profesores()) {
            temporal_.Campo("DEPART").AsignarTexto(depart_);
            // The daily limits start from the model's general ones.
            temporal_.Campo("MAXHDIA").Asignar(M().maxPrDia);
            temporal_.Campo("MINHDIA").Asignar(M().minPrDia);
        } else {
            temporal_.Campo("EDIFICIO").AsignarTexto(b.edificio);
            temporal_.Campo("MAXALUM").Asignar(b.maxAlum);
        }
        (void)temporal_.Grabar();
        // Lets the search cursor see the row just posted when the next number is tested.
        temporal.Refrescar();
        ++contador;
    }
}

ResultadoAltas AltasRecursos::Confirmar() {
    ResultadoAltas r;
    if (temporal_.Estado() != EstadoTabla::Navegando) (void)temporal_.Grabar();
    Tabla principal(dm_.FDConnection, principal_.NombreTabla(), "ABREV");
    principal.Abrir();
    Tabla filas(dm_.FDConnectionTemp, temporal_.NombreTabla(), temporal_.CamposIndice());
    filas.Abrir();
    const int total = filas.NumeroRegistros();
    // Marks of an earlier confirmation are dropped; once the model is reloaded, it shows those ids
    // as taken itself.
    ids_.Vaciar();
    for (filas.Primero(); !filas.Eof(); filas.Siguiente()) {
        // Counted again for each row, because every append brings the table nearer to its
        // capacity.
        if (FilasPrincipales() >= Capacidad()) break;
        if (Existe(principal, filas.Campo("ABREV").ComoTexto())) {
            principal.Editar();
        } else {
            const int id = ids_.Tomar();
            // Checked before the append, so running out of ids leaves no half-made row.
            if (id < 0) break;
            const int antes = principal.NumeroRegistros();
            (void)principal.Anadir();
            // The count was taken before the append: 12 rows give the new one 130.
            principal.Campo("N").Asignar((antes + 1) * 10);
            principal.Campo("ID").Asignar(id);
        }
        Copiar(filas, principal, true);
        if (!principal.Grabar()) break;
        ++r.escritas;
    }
    // The row that stopped the loop and those after it count as left out: 30 rows with a stop at
    // the 21st give 20 written and 10 not.
    r.sinEscribir = total - r.escritas;
    return r;
}

}  // namespace medranto

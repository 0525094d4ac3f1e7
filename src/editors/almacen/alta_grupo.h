// Adding class groups with their subject lines from a curriculum template:
// the template in use (opened read-only), its levels and courses, the
// group's subject list (work table AsigTemp) and the list of optional
// subjects the group does not take yet, the moves between the two lists,
// and the writing of a group, its lines and the missing subject names into
// the input tables (the model is reloaded from them by the data frame).
// Texts are 8-bit.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editors/almacen/ids_nuevos.h"

namespace medranto {

class Tabla;
class TDataMod;

constexpr int MaxOptativas = 100;

struct NivelCurso {
    std::string nivcur, nivel, curso;
};

struct Optativa {
    std::string abrev, nombre;
};

// What the dialog shows of the group to create.
struct DatosGrupo {
    std::string abrev, turno, grupo, nivel, curso;
};

struct ResultadoGrupo {
    bool grupoNuevo = false;  // a row of Grup was appended
    int lineas = 0;           // subject lines written
    int sinEscribir = 0;      // subject lines left out at capacity (or the whole group)
};

// The abbreviation proposed for a new group: the first character of the
// shift, of the level and of the course (a missing one adds nothing).
std::string PropuestaAbrev(const std::string& turno, const std::string& nivel, const std::string& curso);

class AltaGrupo {
public:
    // Opens the group list (emptied) and starts with no id handed out.
    explicit AltaGrupo(TDataMod& dm);
    ~AltaGrupo();
    AltaGrupo(const AltaGrupo&) = delete;
    AltaGrupo& operator=(const AltaGrupo&) = delete;

    // Opens the named template (UTF-8 name) read-only; false when it has
    // no readable file (nothing is created). Both lists are emptied.
    [[nodiscard]] bool ElegirPlantilla(const std::string& nombre);
    bool HayPlantilla() const;
    std::vector<NivelCurso> Niveles() const;

    // The lists for `grupo`: an existing group shows its subject lines and
    // every subject of `nivelCurso` it lacks as optional; a new group the
    // common subjects of `nivelCurso` and its other subjects as optional.
    void CargarListas(const std::string& grupo, const std::string& nivelCurso);
    void VaciarListas();

    Tabla& Lista() const { return lista_; }
    const std::array<Optativa, MaxOptativas>& Optativas() const { return optativas_; }
    int NumOptativas() const;

    // The optional subject of row `fila` to the group; false when nothing moved.
    bool PasarAlGrupo(int fila);
    void PasarTodoAlGrupo();
    // The current subject of the group back to the optional list; false
    // when it has no subject or the optional list is full.
    bool DevolverAOptativas();
    // Every subject of the group back, skipping rows without a subject and
    // stopping when the optional list is full.
    void DevolverTodo();

    // Writes the group: its row (an existing abbreviation keeps its row),
    // one subject line per row of the list, the subject names the
    // timetable lacks and the template names. A row loaded from a line of
    // the existing group is written into that line, which keeps its number,
    // id and every column the list does not carry; the group's lines no
    // longer listed are deleted last, so that a new line never takes the id
    // of one just taken out.
    ResultadoGrupo CrearGrupo(const DatosGrupo& g);
    // Before a row of Grup is deleted: its subject lines go, and the
    // group leaves the model (its record and the sessions naming it).
    void BorrarGrupo(Tabla& grupo);

private:
    std::string NombreEnPlantilla(const std::string& abrev) const;
    std::string NombreEnHorario(const std::string& abrev) const;
    bool EnLista(const std::string& abrev) const;
    void CargarPlantillaNivel(const std::string& grupo, const std::string& nivelCurso);
    void AnadirOptativa(const std::string& abrev, const std::string& nombre);
    bool AnadirGrupo(Tabla& grupos, const DatosGrupo& g, ResultadoGrupo& r);
    int64_t EscribirLinea(Tabla& fila, Tabla& lineas, const std::string& grupo);
    int BorrarLineas(const std::string& grupo, const std::set<int64_t>& conservar = {});
    bool EscribirNombre(const std::string& abrev);

    TDataMod& dm_;
    Tabla& lista_;
    std::string nivelCurso_;
    std::array<Optativa, MaxOptativas> optativas_{};
    // The line of Asig each row of the list was loaded from (rowids); a row
    // deleted from the list, or a line deleted here, leaves it.
    std::map<int64_t, int64_t> lineaDeFila_;
    IdsNuevos idsGrupos_, idsAsig_, idsNomAsig_;
};

}  // namespace medranto

// The guard of every operation that replaces or rebuilds the open
// timetable (open, recent files, saved states, new timetable, new
// solution, general parameters): what the operation may change is kept
// aside when it starts and put back, when it does not confirm, on every
// path out of it, exceptions included.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace medranto {

class TDataMod;

class GuardaHorario {
public:
    // Keeps the model, the settings a timetable carries (cell layouts, bell
    // schedules, printed words, backup, panels, weights), the recent files,
    // the marks and the current file, the data module's busy flags and
    // "medranto.ini" of the current folder.
    explicit GuardaHorario(TDataMod& dm);
    // Puts everything back unless the operation confirmed.
    ~GuardaHorario();
    GuardaHorario(const GuardaHorario&) = delete;
    GuardaHorario& operator=(const GuardaHorario&) = delete;

    // False when there was no memory for the copy of the model: the
    // operation must not start (the message was shown).
    bool Lista() const { return lista_; }

    // Also keeps the working copy "quilda.db" and the work database
    // "quildatemp.db" as they are now, before the operation replaces them.
    // False (with a message naming the file) when they cannot be copied:
    // the operation must not replace them.
    bool GuardarBases();

    // The operation succeeded: nothing is put back, and the edit record of
    // the timetable replaced is emptied with its description on the status
    // line.
    void Confirmar();

    // Puts everything back now (once), with the connections as they were,
    // the default cursor and an empty status line.
    void Restaurar();

    // True while some guarded operation runs: the model and the working
    // copies may then hold a timetable half replaced (emptied, fresh
    // copies of the templates), which is neither the one that was open nor
    // the one to come.
    static bool EnCurso();

private:
    struct Previo;
    struct Base {
        std::string ruta, copia;
        bool existia = false, conectada = false;
    };

    TDataMod& dm_;
    std::unique_ptr<Previo> previo_;
    std::vector<Base> bases_;
    bool erroresAbiertos_ = false;
    bool lista_ = false, confirmado_ = false, restaurado_ = false;

    void RestaurarBases();
    void BorrarCopias();
};

}  // namespace medranto

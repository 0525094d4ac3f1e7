// The timetable of one subject name: every placed session of it, period by
// period and day by day, with its teacher, group and room. The dialog picks
// the subject name; its OK writes the timetable into the work-database
// table "horarioasig" and previews the report over that table.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace medranto {

class TDataMod;

constexpr int DiasHorarioAsig = 7;
constexpr int MediasHorarioAsig = 40;  // half-slots of a day

// The line of one session in a cell: the teacher's name, then the group's
// and the room's abbreviations in brackets ("Ana (1A-A12)", "Luis (1B)").
std::string LineaSesionAsig(int sesion);

// Empties "horarioasig" and writes one row per possible start of the day
// (every half-slot with half hours, every second one without), each day's
// text holding one line per placed session of the subject name `nomAsig`
// that starts there, each ended by CR LF. Returns the largest number of
// lines of one cell (0 when none).
int EscribirHorarioAsig(TDataMod& dm, int nomAsig);

class TFormSelecAsig : public QDialog {
    Q_OBJECT
public:
    explicit TFormSelecAsig(QWidget* propietario);

    QLabel* LSelecAsig;
    QComboBox* wwDBLookupComboDlgNomAsg;  // abbreviations, names beside them in the list
    QPushButton* BOK;
    QPushButton* BCancel;

    int MaxLineas = 0;
    QString TextoTitulo;

private:
    void BOKClick();
};

}  // namespace medranto

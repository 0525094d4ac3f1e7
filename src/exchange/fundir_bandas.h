// The bell schedules of a combined day. Each timetable brings the rows of
// its own periods (label, text, start, length and the day-and-period texts)
// to the periods of the combined day it occupies; where both occupy a
// period the first's row stays. A timetable whose own times would start
// before the period in front of it has ended is put back as a whole, just
// enough to follow it, its lengths and breaks kept. A period that neither
// occupies gets the default label and texts and follows the one before it.
#pragma once

namespace medranto {

class BaseDatos;

// One timetable in the combined day: its periods, the period of the
// combined day where it starts (from 1) and whether its rows are half hours.
struct TramoDia {
    int horas = 1, comienzo = 1;
    bool medias = false;
};

// Rewrites Horat1, Horat2, DiasHoras1 and DiasHoras2 of `primera` for a day
// of `horas` periods (half-hour rows when `medias`) from the rows the two
// timetables held; `segunda` is only read.
void FundirBandas(BaseDatos& primera, BaseDatos& segunda, const TramoDia& uno, const TramoDia& dos, int horas,
                  bool medias);

}  // namespace medranto

// The input checks on the data module: fault rows go into table Errores of
// the work database, the row order of each input table comes from the data
// module's table as the data frame lists it, and the frame's reactions go
// through the data-frame port.
#pragma once

#include "model/avisos_generacion.h"
#include "model/errores_entrada.h"
#include "model/destino_errores.h"

namespace medranto {

class Tabla;
class TDataMod;

// Appends each row to the table (opened when closed) and posts it.
class DestinoErroresTabla : public DestinoErrores {
public:
    explicit DestinoErroresTabla(Tabla& errores) : errores_(errores) {}
    void Anotar(const char* tabla, int linea, int item, const char* texto) override;

private:
    Tabla& errores_;
};

class PuertoComprobacionesModulo : public PuertoComprobaciones {
public:
    explicit PuertoComprobacionesModulo(TDataMod& dm) : dm_(dm) {}
    // The open timetable's ComprobacionesActivas.
    bool Activas() override;
    // Sets the data module's Comprobando; the error table's controls stay
    // disabled meanwhile.
    void Comprobando(bool activo) override;
    // Walks the open table from its first row to its last in its index
    // order and goes back to the row it was on; a filtered table is walked
    // whole, through a cursor of its own.
    std::optional<std::vector<int32_t>> IdsEnOrden(TablaEntrada tabla) override;
    void FiltroTrasComprobarAsig(bool hayErrores) override;
    void MostrarPestanaPlan() override;

private:
    Tabla& TablaDe(TablaEntrada tabla);
    TDataMod& dm_;
};

// What the pre-generation checks need of the program: the error table
// emptied, table Asig renumbered, and the input checks of every table.
class PuertoValidacionModulo : public PuertoValidacion {
public:
    explicit PuertoValidacionModulo(TDataMod& dm) : dm_(dm) {}
    void LimpiarErrores() override;
    bool RenumerarAsig(std::vector<int32_t>& filas) override;
    bool ComprobarEntrada() override;
    void MarcarErrores(bool hay) override;

private:
    TDataMod& dm_;
};

// Every input check a generation run needs, on a list emptied first:
// subject names, teachers, groups, rooms, subject lines, then keys and the
// plan lines of undetermined teachers, the plan and the bell schedules (the
// concert types are not checked here). 1 when faults were listed; without
// faults the input counts as checked (`ConfirmarValidados`).
int ValidarEntrada(TDataMod& dm);

// After a check without faults: the changes made since the last one count
// as checked, and the timetable as changed when there were any.
void ConfirmarValidados();

// The list as the load of a timetable left it (rows it could not read,
// texts that did not fit, ids given anew): kept, and the faults mark set
// when it holds a fault row.
void ConservarFaltasDeCarga(TDataMod& dm);

}  // namespace medranto

/*
 * Defines the shell's settings as single program-wide variables with their starting values, and
 * fills the words of a new timetable.
 */
#include "app/estado_programa.h"

#include "app/rotulos.h"

namespace medranto {

Texto<256> CarpetaPrograma;
Texto<81> CarpetaDatos;
Texto<41> NombreIdioma;
Texto<41> NombrePlantilla;
std::array<Texto<21>, MaxDias> NombresDias;
std::array<Texto<21>, NumRotulos> RotulosImpresos;

Texto<256> NombreRespaldo;
double IntervaloRespaldo = 10.0;

TFuente FuenteRejilla;
uint8_t ReorganizacionAutomatica = 1;
uint8_t SincroActiva = 1;

int32_t AnchoPanelInfo = 5;
int32_t AlturaPanelSol = 5;
int32_t AlturaPanelSolPrevia = 5;
int32_t PanelReserva = 0;
int32_t PosSplitNomAsgPl = 450;
int32_t PosSplitCursosPl = 540;


std::array<Texto<265>, NumArchivosRecientes> ArchivosRecientes;
Texto<265> ArchivoRecienteReserva;

int32_t Estilo = 14;

// The four printed words are fixed texts; the day names are left to the translation.
void RotulosPorDefecto() {
    // In the order of `Rotulo`, whose values index the printed words.
    static constexpr const char* kRotulos[NumRotulos] = {"PROFESOR", "GRUPO", "AULA", "HORARIO"};
    for (int i = 0; i < NumRotulos; ++i) RotulosImpresos[i].asignar(kRotulos[i]);
    TraducirNombresDias();
}

}  // namespace medranto

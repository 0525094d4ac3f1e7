// The data module: the four databases of the program and the table
// components through which the windows read and write the input tables of
// the open timetable, the work tables and the curriculum templates, with
// the table events that keep the model in step with the rows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/tabla.h"

namespace medranto {

class TDataMod {
public:
    TDataMod();   // points the connections at their files; nothing is opened
    ~TDataMod();  // closes the four connections

    TDataMod(const TDataMod&) = delete;
    TDataMod& operator=(const TDataMod&) = delete;

    // State values.
    int32_t RellenandoTablas = 0;
    int32_t Comprobando = 0;
    int32_t Sincronizando = 0;
    int32_t RegistroNuevo = -1;
    int32_t NumeroNuevo = 0;

    std::string CarpetaPrograma;

    BaseDatos FDConnection;
    BaseDatos FDConnectionTemp;
    BaseDatos FDConnectionPlanti;
    BaseDatos FDConnectionDep;

    // Working database.
    Tabla TablaNomAsg{FDConnection, "NomAsg", "N"};
    Tabla TablaNomAsgList{FDConnection, "NomAsg", "ABREV"};
    Tabla TablaProf{FDConnection, "Prof", "ABREV"};
    Tabla TablaProfList{FDConnection, "Prof", "ABREV"};
    Tabla TablaGrup{FDConnection, "Grup", "ABREV"};
    Tabla TablaGrupList{FDConnection, "Grup", "ABREV"};
    Tabla TablaAula{FDConnection, "Aula", "ABREV"};
    Tabla TablaAulaList{FDConnection, "Aula", "ABREV"};
    Tabla TablaAsig{FDConnection, "Asig", "N"};
    Tabla TablaAsigEstruct{FDConnection, "Asig", "PROF"};
    Tabla TablaAsigEditSes{FDConnection, "Asig", "N"};
    Tabla TablaConcierto{FDConnection, "Concierto", "CODCONC"};
    Tabla TablaAsigDepart{FDConnection, "AsigDepart", "N"};
    Tabla TablaAsigProf{FDConnection, "AsigProf", "N"};
    Tabla TablaDepart{FDConnection, "Depart", "DEP"};
    Tabla TablaConex{FDConnection, "Conex", "ABREV"};
    Tabla TablaTextosCelda{FDConnection, "Textocel", "TEXTO"};
    Tabla TablaConfGen{FDConnection, "ConfGen", "N"};

    // Work database.
    Tabla TablaProfTemp{FDConnectionTemp, "ProfTemp", "N"};
    Tabla TablaGrupTemp{FDConnectionTemp, "GrupTemp", "N"};
    Tabla TablaAulaTemp{FDConnectionTemp, "AulaTemp", "N"};
    Tabla TablaAsigTemp{FDConnectionTemp, "AsigTemp", "N"};
    Tabla TablaErrores{FDConnectionTemp, "Errores"};
    Tabla TablaIncidencias{FDConnectionTemp, "Inciden", "NASIG"};
    Tabla TablaDeposito{FDConnectionTemp, "ClipBoard"};
    Tabla TablaNivCur{FDConnectionTemp, "NivCur", "N"};
    Tabla TablaSinColocar{FDConnectionTemp, "SinColoc", "NUM"};
    Tabla TablaColocadas{FDConnectionTemp, "Coloc", "NUM"};
    Tabla TablaFijas{FDConnectionTemp, "Fijas", "NUM"};
    Tabla TablaMarcadas{FDConnectionTemp, "Marcadas", "NUM"};
    Tabla TablaReasig{FDConnectionTemp, "Reasig", "NUM"};
    Tabla TablaNoPref{FDConnectionTemp, "NoPrefer", "NUM"};
    Tabla TablaNoProhib{FDConnectionTemp, "NoProhib", "NUM"};
    Tabla TablaNoAlter{FDConnectionTemp, "NoAlter", "NUM"};
    Tabla TablaInfoProf{FDConnectionTemp, "InfoProf", "NUM"};
    Tabla TablaProfDisp{FDConnectionTemp, "ProfDisp", "NUM"};
    Tabla TablaAulasDisp{FDConnectionTemp, "AulasDisp", "NUM"};
    Tabla TablaSTOcup{FDConnectionTemp, "StOcup", "ABREV"};
    Tabla TablaTextoCelda{FDConnectionTemp, "TextoCelda", "TEXTO"};

    // Curriculum-template database.
    Tabla TablaNomAsgPl{FDConnectionPlanti, "NomAsgPl", "ABREV"};
    Tabla TablaNomAsgPlList{FDConnectionPlanti, "NomAsgPl", "ABREV"};
    Tabla TablaNivCurPl{FDConnectionPlanti, "NivCurPl", "NIVCUR"};
    Tabla TablaNivCurPlList{FDConnectionPlanti, "NivCurPl"};
    Tabla TablaAsigCurPl{FDConnectionPlanti, "AsigCurPl", "N"};

    // Deletes every row of the table ("DELETE FROM " and its name), leaving
    // it open or closed as it was.
    void VaciarTabla(Tabla& tabla);

    // New-row events.
    void TablaNomAsgNewRecord(Tabla& t);
    void TablaProfNewRecord(Tabla& t);
    void TablaGrupNewRecord(Tabla& t);
    void TablaAulaNewRecord(Tabla& t);
    void TablaAsigNewRecord(Tabla& t);
    void TablaAsigEstructNewRecord(Tabla& t);
    void TablaConciertoNewRecord(Tabla& t);
    void TablaAsigProfNewRecord(Tabla& t);
    void TablaAsigDepartNewRecord(Tabla& t);
    void TablaNomAsgPlNewRecord(Tabla& t);
    void TablaAsigCurPlNewRecord(Tabla& t);

    // Before-delete events.
    void TablaNomAsgBeforeDelete(Tabla& t);
    void TablaProfBeforeDelete(Tabla& t);
    void TablaGrupBeforeDelete(Tabla& t);
    void TablaAulaBeforeDelete(Tabla& t);
    void TablaAsigBeforeDelete(Tabla& t);
    void TablaAsigEstructBeforeDelete(Tabla& t);
    void TablaAsigProfBeforeDelete(Tabla& t);
    void TablaAsigDepartBeforeDelete(Tabla& t);
    void TablaNivCurPlBeforeDelete(Tabla& t);

    // Before-post events of the template tables.
    void TablaNomAsgPlBeforePost(Tabla& t);
    void TablaNivCurPlBeforePost(Tabla& t);
    void TablaAsigCurPlBeforePost(Tabla& t);

private:
    void DataModCreate();
    void DataModDestroy();
    void ConectarEventos();
};

// The one data module, created before the main window.
extern TDataMod* DataMod;

}  // namespace medranto

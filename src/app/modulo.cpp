/*
 * Points the four database connections at their files in the program folder and hooks the model's
 * event handlers onto the table components. Construction only sets paths and callbacks, so a table
 * can be opened later with its handlers already in place. New-row, before-delete and before-post
 * events then run as methods of this object, and destruction disconnects all four databases.
 */
#include "app/modulo.h"

#include "app/carpeta_programa.h"

namespace medranto {

TDataMod* DataMod = nullptr;

TDataMod::TDataMod() {
    DataModCreate();
    ConectarEventos();
    RellenandoTablas = 0;
    Comprobando = 0;
    Sincronizando = 0;
    RegistroNuevo = -1;
}

TDataMod::~TDataMod() { DataModDestroy(); }

void TDataMod::DataModCreate() {
    CarpetaPrograma = CarpetaProgramaUsuario();
    FDConnection.FijarRuta(EnCarpetaPrograma(ArchivoBaseTrabajo));
    FDConnectionPlanti.FijarRuta(EnCarpetaPrograma(ArchivoPlantilla));
    FDConnectionTemp.FijarRuta(EnCarpetaPrograma(ArchivoBaseTemporal));
    FDConnectionDep.FijarRuta(EnCarpetaPrograma(ArchivoDepartamentos));
}

void TDataMod::DataModDestroy() {
    FDConnection.Desconectar();
    FDConnectionPlanti.Desconectar();
    FDConnectionTemp.Desconectar();
    FDConnectionDep.Desconectar();
}

void TDataMod::ConectarEventos() {
    // Turns a member function into the callback a table stores. The callback captures this
    // object's address, so it is valid only while the object stays where it was built; the class
    // cannot be copied for that reason among others.
    auto evento = [this](void (TDataMod::*f)(Tabla&)) { return [this, f](Tabla& t) { (this->*f)(t); }; };
    TablaNomAsg.AlNuevoRegistro = evento(&TDataMod::TablaNomAsgNewRecord);
    // Both components stand on table NomAsg, so a row added through either gets the same new-row
    // treatment. The list twin has no before-delete handler here.
    TablaNomAsgList.AlNuevoRegistro = evento(&TDataMod::TablaNomAsgNewRecord);
    TablaProf.AlNuevoRegistro = evento(&TDataMod::TablaProfNewRecord);
    TablaGrup.AlNuevoRegistro = evento(&TDataMod::TablaGrupNewRecord);
    TablaAula.AlNuevoRegistro = evento(&TDataMod::TablaAulaNewRecord);
    TablaAsig.AlNuevoRegistro = evento(&TDataMod::TablaAsigNewRecord);
    TablaAsigEstruct.AlNuevoRegistro = evento(&TDataMod::TablaAsigEstructNewRecord);
    TablaConcierto.AlNuevoRegistro = evento(&TDataMod::TablaConciertoNewRecord);
    TablaAsigProf.AlNuevoRegistro = evento(&TDataMod::TablaAsigProfNewRecord);
    TablaAsigDepart.AlNuevoRegistro = evento(&TDataMod::TablaAsigDepartNewRecord);
    TablaNomAsgPl.AlNuevoRegistro = evento(&TDataMod::TablaNomAsgPlNewRecord);
    TablaAsigCurPl.AlNuevoRegistro = evento(&TDataMod::TablaAsigCurPlNewRecord);

    TablaNomAsg.AntesDeBorrar = evento(&TDataMod::TablaNomAsgBeforeDelete);
    TablaProf.AntesDeBorrar = evento(&TDataMod::TablaProfBeforeDelete);
    TablaGrup.AntesDeBorrar = evento(&TDataMod::TablaGrupBeforeDelete);
    TablaAula.AntesDeBorrar = evento(&TDataMod::TablaAulaBeforeDelete);
    TablaAsig.AntesDeBorrar = evento(&TDataMod::TablaAsigBeforeDelete);
    TablaAsigEstruct.AntesDeBorrar = evento(&TDataMod::TablaAsigEstructBeforeDelete);
    TablaAsigProf.AntesDeBorrar = evento(&TDataMod::TablaAsigProfBeforeDelete);
    TablaAsigDepart.AntesDeBorrar = evento(&TDataMod::TablaAsigDepartBeforeDelete);
    TablaNivCurPl.AntesDeBorrar = evento(&TDataMod::TablaNivCurPlBeforeDelete);

    TablaNomAsgPl.AntesDeGrabar = evento(&TDataMod::TablaNomAsgPlBeforePost);
    TablaNivCurPl.AntesDeGrabar = evento(&TDataMod::TablaNivCurPlBeforePost);
    TablaAsigCurPl.AntesDeGrabar = evento(&TDataMod::TablaAsigCurPlBeforePost);
}

void TDataMod::VaciarTabla(Tabla& tabla) {
    // Read before Abrir, which would otherwise hide whether the caller had the table open. A table
    // found closed is closed again after the delete.
    bool abierta = tabla.Activa();
    tabla.Abrir();
    tabla.base().VaciarTabla(tabla.NombreTabla());
    if (!abierta) tabla.Cerrar();
}

}  // namespace medranto

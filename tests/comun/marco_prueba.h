// For window tests of the data frame: a small school written straight into
// the model, a fresh start of each test, the cells of a grid clicked and
// read, and pictures of the frame.
#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QWidget>
#include <QtTest>
#include <algorithm>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "comun/modulo_ventanas.h"
#include "comun/ventana_prueba.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto::marco_prueba {

// A teacher, group or room in use; a group is of level ESO, course 1.
inline void Recurso(TipoRecurso tipo, int id, const char* abrev, const char* nombre = "") {
    TModelo& m = M();
    TRecurso& r = m.recursos(tipo)[static_cast<std::size_t>(id)];
    r.id = id;
    r.N = id + 1;
    r.ABREV.asignar(abrev);
    r.NOMBRE.asignar(nombre);
    r.BANDAH = 0;
    if (tipo == TipoRecurso::Grup) {
        r.NIVEL.asignar("ESO");
        r.CURSO.asignar("1");
        r.GRUPO.asignar(abrev + 1);
    }
    int32_t& cuenta = tipo == TipoRecurso::Prof ? m.NumProfes : tipo == TipoRecurso::Grup ? m.NumGrupos : m.NumAulas;
    cuenta = std::max(cuenta, id + 1);
}

inline void Nombre(int id, const char* abrev, const char* nombre) {
    TNomAsig& n = M().NomAsigs[static_cast<std::size_t>(id)];
    n.id = id;
    n.ABREV.asignar(abrev);
    n.NOMBRE.asignar(nombre);
    n.POND = 1;
    M().NumNomAsig = std::max(M().NumNomAsig, id + 1);
}

inline TAsignatura& Linea(int id, const char* asig, const char* grup, const char* prof, const char* aula,
                          const char* horas, const char* sesi) {
    TAsignatura& a = M().Asignaturas[static_cast<std::size_t>(id)];
    a.id = id;
    a.ASIG.asignar(asig);
    a.IdNomAsig = BuscarNomAsigPorAbrev(asig, -1);
    a.GRUP.asignar(grup);
    a.PROF.asignar(prof);
    a.AULA[0].asignar(aula);
    a.NHORAS.asignar(horas);
    a.SESI.asignar(sesi);
    a.CUAD.fill('.');
    M().NumAsig = std::max(M().NumAsig, id + 1);
    return a;
}

// Fresh working databases, default settings, an empty model and timetable
// marks, before each test builds its school.
inline bool EmpezarDeCero(ModuloConPuertos& modulo) {
    const bool hecho = RenovarBasesTrabajo(modulo.dm) == 1;
    AjustesPorDefecto();
    VaciarModelo();
    Horario() = EstadoHorario{};
    return hecho;
}

inline QPoint Centro(RejillaDatos& r, int fila, const char* campo) {
    return r.visualRect(r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo))).center();
}

// A click on a cell, scrolled into view first as the user would.
inline void Pulsar(RejillaDatos& r, int fila, const char* campo) {
    static_cast<QTableView&>(r).scrollTo(r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)));
    QTest::mouseClick(r.viewport(), Qt::LeftButton, {}, Centro(r, fila, campo));
    QApplication::processEvents();
}

// A click on a column's title, scrolled into view first as the user would.
inline void PulsarTitulo(RejillaDatos& r, const char* campo) {
    QHeaderView* titulos = r.horizontalHeader();
    const int c = r.modelo().ColumnaDeCampo(campo);
    static_cast<QTableView&>(r).scrollTo(r.modelo().index(std::max(r.rowAt(0), 0), c));
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, QPoint(titulos->sectionViewportPosition(c) + 4, 4));
    QApplication::processEvents();
}

inline QString Celda(RejillaDatos& r, int fila, const char* campo) {
    return r.modelo().index(fila, r.modelo().ColumnaDeCampo(campo)).data().toString();
}

}  // namespace medranto::marco_prueba

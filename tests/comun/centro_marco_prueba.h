// For window tests of the data frame's subject-line grids: a small school
// in the model (two subjects, two teachers, two groups, a room, four
// lines), clicks and keys on a grid's cells, and pictures of a widget left
// in the folder MEDRANTO_CAPTURAS names.
#pragma once

#include <QApplication>
#include <QTabBar>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "app/bases_trabajo.h"
#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "comun/entorno_ventanas.h"
#include "comun/marco_prueba.h"
#include "comun/modulo_ventanas.h"
#include "dataentry/marco_datos.h"
#include "model/modelo.h"
#include "model/utilidades.h"
#include "platform/grid/rejilla_datos.h"

namespace medranto {

using namespace marco_prueba;

// A small school: two subjects, two teachers, two groups, a room, four lines.
inline void Centro() {
    Nombre(0, "MAT", "Matem\xE1ticas");
    Nombre(1, "LEN", "Lengua");
    Recurso(TipoRecurso::Prof, 0, "ANA", "Ana P\xE9rez");
    Recurso(TipoRecurso::Prof, 1, "LUIS", "Luis G\xF3mez");
    Recurso(TipoRecurso::Grup, 0, "1A", "");
    Recurso(TipoRecurso::Grup, 1, "1B", "");
    Recurso(TipoRecurso::Aula, 0, "LAB", "Laboratorio");
    Linea(0, "MAT", "1A", "ANA", "LAB", "", "");
    Linea(1, "LEN", "1A", "LUIS", "", "4", "22");
    Linea(2, "MAT", "1B", "ANA", "LAB", "3", "111");
    Linea(3, "LEN", "1B", "LUIS", "", "4", "1111");
    TAsigProf& plan = M().AsigProfs[0];
    plan.id = 0;
    plan.nomAsig = 0;
    plan.ASIG.asignar("MAT");
    plan.NIVEL.asignar("ESO");
    plan.CURSO.asignar("1");
    M().NumAsigProf = 1;
}

// Clicks the cell and types the keys (the first one opens the cell's
// editor), ending with Return.
inline void Teclear(RejillaDatos& r, int fila, const char* campo, const char* teclas) {
    Pulsar(r, fila, campo);
    QTest::keyClick(&r, teclas[0]);
    for (const char* c = teclas + 1; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
}

// The row of the line of a subject and a group.
inline int Fila(RejillaDatos& r, const char* asig, const char* grup) {
    for (int f = 0; f < r.modelo().rowCount(); ++f)
        if (Celda(r, f, "ASIG") == QLatin1String(asig) && Celda(r, f, "GRUP") == QLatin1String(grup)) return f;
    return -1;
}


// Fresh working databases and the small school in the model; false when
// the databases could not be made.
inline bool PrepararCentro(TDataMod& dm) {
    if (RenovarBasesTrabajo(dm) != 1) return false;
    AjustesPorDefecto();
    VaciarModelo();
    Horario() = EstadoHorario{};
    Centro();
    return true;
}

// The data frame made from the model, shown and active (none when it never became active).
inline std::unique_ptr<TMarcoDatos> MarcoMostrado() {
    auto marco = std::make_unique<TMarcoDatos>(nullptr, 0);
    marco->resize(1300, 520);
    marco->show();
    marco->activateWindow();
    if (!QTest::qWaitForWindowActive(marco.get())) return nullptr;
    return marco;
}

// The bench of a data-frame test: a temporary program folder, the data
// module with the program's ports, and the frame over the small school.
class BancoCentro {
protected:
    // Once per test program: the folder and the model.
    bool Iniciar() {
        PrepararCarpetaPrograma();
        if (CrearModelo() != 1) return false;
        modulo_ = std::make_unique<ModuloConPuertos>();
        return true;
    }
    // Before each test: the school afresh, no message shown yet.
    bool Preparar() {
        modulo_->mensajes.respuestas.clear();
        modulo_->mensajes.mostrados.clear();
        return PrepararCentro(modulo_->dm);
    }
    // Before each test of the edit commands: the school afresh, the frame
    // shown, and the enabled state of each edit command recorded.
    bool MostrarConComandos() {
        if (!Preparar()) return false;
        marco_ = MarcoMostrado();
        if (!marco_) return false;
        comandos_.clear();
        marco_->EstadoComandos = [this](const char* c, bool activo) { comandos_[c] = activo; };
        return true;
    }
    void Pestana(TMarcoDatos::Pagina p) {
        QTabBar* barra = marco_->paginas()->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(p).center());
        QApplication::processEvents();
    }
    RejillaDatos& Asignaturas() {
        Pestana(TMarcoDatos::TabAsig);
        return *marco_->rejilla(TMarcoDatos::TabAsig);
    }

    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMarcoDatos> marco_;
    std::map<std::string, bool> comandos_;
};

}  // namespace medranto

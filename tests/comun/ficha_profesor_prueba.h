// For window tests of the commands that read the teachers' table: a box of
// the first teacher's record in the data frame typed over by the user, who
// then goes straight to a menu without leaving the record.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <string>

#include "app/modulo.h"
#include "app/ventanas/main_form.h"
#include "dataentry/marco_datos.h"
#include "dataentry/pagina_recurso.h"
#include "platform/grid/navegador_datos.h"

namespace medranto {

// The abbreviation of the teacher whose box was typed; empty when the box
// is not there.
inline std::string TeclearEnPrimerProfesor(TMainForm& ventana, const char* caja, const QString& texto) {
    TMarcoDatos& marco = *ventana.marcoDatos();
    QTabBar* barra = marco.paginas()->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(TMarcoDatos::TabProfes).center());
    QTest::mouseClick(marco.paginaRecurso(TipoRecurso::Prof).navegador->boton(BotonNavegador::Primero), Qt::LeftButton);
    QWidget* e = marco.findChild<QWidget*>(QString::fromLatin1(caja));
    if (!e) return {};
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, texto);
    return DataMod->TablaProf.Campo("ABREV").ComoTexto();
}

}  // namespace medranto

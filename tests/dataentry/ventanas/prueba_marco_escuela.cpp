// The data frame beside the solution frame on a generated school, through
// real clicks and keys: a teacher's abbreviation typed in its box reaches
// the table before a tab change, subject colours that would hide the text
// leave the grid's own, the focus entering the solution panel checks every
// input table, and the faults an open lists stay listed.
#include <QtTest>

#include <QApplication>
#include <memory>

#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modulo.h"
#include "app/ventanas/form_color.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/programa_ventanas.h"
#include "comun/soluc_prueba.h"
#include "comun/teclado_marco.h"
#include "dataentry/marco_datos.h"
#include "model/codificacion.h"
#include "model/errores_entrada.h"
#include "model/horas_banda.h"
#include "model/utilidades.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"
#include "solution/marco_soluc.h"
#include "solution/rejilla_soluc.h"

using namespace medranto;

class PruebaMarcoEscuela : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;
    std::string ruta_;  // the school's file

    TMarcoDatos& marco() const { return *ventana_->marcoDatos(); }
    // A click on the shown timetable of the solution frame.
    void ClicEnSolucion() {
        TMarcoSoluc* soluc = ventana_->marcoSoluc();
        QWidget* vista = soluc->rejilla(soluc->tipoVista())->viewport();
        QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }
    // The listed faults of overlapping bell times.
    static int Solapes() {
        int n = 0;
        for (Sentencia s(DataMod->FDConnectionTemp.conexion().db(), "SELECT TEXTO FROM Errores"); s.Paso();)
            n += AnsiDesdeUtf8(s.Columna(0).ComoTextoUtf8()).starts_with("Superposici") ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase() {
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta_));
        ventana_->Layout(1);  // data and solution
        ventana_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana_.get()));
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Insert on the teachers' navigator, the abbreviation typed in its box,
    // then straight to another tab: the row holds the typed abbreviation,
    // not the number the new row was given.
    void abreviaturaTecleadaYCambioDePestana() {
        Mecanografo m(marco());
        m.Pestana(TMarcoDatos::TabProfes);
        const int antes = M().NumProfes;
        m.Nuevo(TipoRecurso::Prof);
        m.Caja(TipoRecurso::Prof, "ABREV", QStringLiteral("PNUEVO"));
        m.Pestana(TMarcoDatos::TabGrupos);
        const int32_t id = BuscarRecursoPorAbrev(TipoRecurso::Prof, "PNUEVO", -1);
        QVERIFY(id >= antes && id < MaxProfes);
        const std::string fila = "SELECT ABREV FROM Prof WHERE ID = " + std::to_string(id);
        QCOMPARE(FilasTrabajo(fila.c_str()), std::vector<std::string>{"PNUEVO"});
        QCOMPARE(FilasTrabajo("SELECT COUNT(*) FROM Prof WHERE ABREV GLOB '[0-9]*'"), std::vector<std::string>{"0"});
    }

    // The rooms' tab opens on the row of undetermined rooms ("*", before
    // every room): what is typed into its abbreviation box goes nowhere.
    void laFilaDeAulasIndeterminadasNoSeTeclea() {
        Mecanografo m(marco());
        m.Pestana(TMarcoDatos::TabAulas);
        Tabla& aula = DataMod->TablaAula;
        QCOMPARE(aula.Campo("ABREV").ComoTexto(), std::string("*"));
        m.Caja(TipoRecurso::Aula, "ABREV", QStringLiteral("Z"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        m.Pestana(TMarcoDatos::TabGrupos);
        QCOMPARE(FilasTrabajo("SELECT ABREV FROM Aula WHERE ID = 29998"), std::vector<std::string>{"*"});
    }

    // A teacher given the next teacher's abbreviation, the tab left, then
    // his own abbreviation typed back and the tab left again: each teacher
    // keeps his own subject lines, in the model and in table Asig.
    void abreviaturaRepetidaYDevueltaNoMueveLineas() {
        Mecanografo m(marco());
        m.Pestana(TMarcoDatos::TabProfes);
        NavegadorDatos& nav = *marco().paginaRecurso(TipoRecurso::Prof).navegador;
        QTest::mouseClick(nav.boton(BotonNavegador::Primero), Qt::LeftButton);
        Tabla& prof = DataMod->TablaProf;
        const int32_t primero = prof.Campo("ID").ComoEntero();
        const std::string propia = prof.Campo("ABREV").ComoTexto();
        QTest::mouseClick(nav.boton(BotonNavegador::Siguiente), Qt::LeftButton);
        const int32_t segundo = prof.Campo("ID").ComoEntero();
        const std::string ajena = prof.Campo("ABREV").ComoTexto();
        auto lineasDe = [](int32_t id) {
            std::vector<int> r;
            for (int i = 0; i < M().NumAsig; ++i)
                if (M().Asignaturas[i].id != IdVacio && M().Asignaturas[i].IdProf == id) r.push_back(i);
            return r;
        };
        const std::vector<int> suyas = lineasDe(primero), otras = lineasDe(segundo);
        QVERIFY(!suyas.empty() && !otras.empty());
        auto teclear = [&](const std::string& abrev) {
            QTest::mouseClick(nav.boton(BotonNavegador::Primero), Qt::LeftButton);
            for (int n = 0; n < M().NumProfes && prof.Campo("ID").ComoEntero() != primero; ++n)
                QTest::mouseClick(nav.boton(BotonNavegador::Siguiente), Qt::LeftButton);
            QCOMPARE(prof.Campo("ID").ComoEntero(), primero);
            m.Caja(TipoRecurso::Prof, "ABREV", QString::fromStdString(abrev));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            m.Pestana(TMarcoDatos::TabGrupos);
            m.Pestana(TMarcoDatos::TabProfes);
        };
        teclear(ajena);
        teclear(propia);
        QCOMPARE(lineasDe(primero), suyas);
        QCOMPARE(lineasDe(segundo), otras);
        for (int i : otras) {
            QCOMPARE(M().Asignaturas[i].PROF.str(), ajena.c_str());
            const std::string fila = "SELECT PROF FROM Asig WHERE ID = " + std::to_string(i);
            QCOMPARE(FilasTrabajo(fila.c_str()), std::vector<std::string>{ajena});
        }
    }

    // A teacher typed as a group's tutor, then renamed: the group names him
    // by his new abbreviation, in the model and in table Grup.
    void elTutorSigueAlProfesorRenombrado() {
        Mecanografo m(marco());
        m.Pestana(TMarcoDatos::TabProfes);
        NavegadorDatos& profes = *marco().paginaRecurso(TipoRecurso::Prof).navegador;
        QTest::mouseClick(profes.boton(BotonNavegador::Primero), Qt::LeftButton);
        const int32_t prof = DataMod->TablaProf.Campo("ID").ComoEntero();
        const std::string abrev = DataMod->TablaProf.Campo("ABREV").ComoTexto();
        m.Pestana(TMarcoDatos::TabGrupos);
        const int32_t grupo = DataMod->TablaGrup.Campo("ID").ComoEntero();
        m.Caja(TipoRecurso::Grup, "TUTOR", QString::fromStdString(abrev));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        m.Pestana(TMarcoDatos::TabProfes);
        QCOMPARE(M().Grupos[grupo].TUTOR.str(), abrev.c_str());
        QTest::mouseClick(profes.boton(BotonNavegador::Primero), Qt::LeftButton);
        QCOMPARE(DataMod->TablaProf.Campo("ID").ComoEntero(), prof);
        m.Caja(TipoRecurso::Prof, "ABREV", QStringLiteral("TUTORA"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        m.Pestana(TMarcoDatos::TabGrupos);
        QCOMPARE(M().Grupos[grupo].TUTOR.str(), "TUTORA");
        const std::string fila = "SELECT TUTOR FROM Grup WHERE ID = " + std::to_string(grupo);
        QCOMPARE(FilasTrabajo(fila.c_str()), std::vector<std::string>{"TUTORA"});
    }

    // A subject name whose two colours are alike paints its ASIG cells in
    // the grid's own colours; the others in theirs.
    void coloresIgualesDejanLosDeLaRejilla() {
        M().NomAsigs[0].COLORFONDO = M().NomAsigs[0].COLORFUENT = 0;
        M().NomAsigs[1].COLORFONDO = M().NomAsigs[1].COLORFUENT = 0x00FF00;
        Mecanografo(marco()).Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& r = *marco().rejilla(TMarcoDatos::TabAsig);
        const int columna = r.modelo().ColumnaDeCampo("ASIG");
        int vistas[2] = {0, 0};
        for (int fila = 0; fila < r.modelo().rowCount(); ++fila) {
            const QModelIndex celda = r.modelo().index(fila, columna);
            const int32_t id = BuscarNomAsigPorAbrev(AnsiDesdeUtf8(celda.data().toString().toStdString()).c_str(), -1);
            if (id < 0 || id >= MaxNomAsig) continue;
            const TNomAsig& n = M().NomAsigs[id];
            const QVariant fondo = celda.data(Qt::BackgroundRole), letra = celda.data(Qt::ForegroundRole);
            if (n.COLORFONDO == n.COLORFUENT) {
                ++vistas[0];
                QVERIFY2(!fondo.isValid() && !letra.isValid(), n.ABREV.str());
            } else {
                ++vistas[1];
                QCOMPARE(fondo.value<QBrush>().color(), QColorDeValor(n.COLORFONDO));
                QCOMPARE(letra.value<QBrush>().color(), QColorDeValor(n.COLORFUENT));
            }
        }
        QVERIFY(vistas[0] > 0 && vistas[1] > 0);
    }

    // The focus entering the solution panel checks every input table: with
    // no fault and nothing the check changed, the timetable is not marked
    // changed; bell times that overlap, which no tab checks, are listed at once.
    void entrarEnLaSolucionCompruebaLosDatos() {
        Mecanografo(marco()).Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco().rejilla(TMarcoDatos::TabAsig);
        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        Horario().DatosModificados = false;
        ClicEnSolucion();
        QCOMPARE(ErroresEncontrados, 0);
        QCOMPARE(Solapes(), 0);
        QVERIFY(!Horario().DatosModificados);

        QTest::mouseClick(lineas.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        HorasBanda[0][2].HORA.asignar("07:00");  // the second period before the first
        HorasBanda[0][2].MinutoInicio = 7 * 60;
        ClicEnSolucion();
        QCOMPARE(ErroresEncontrados, 1);
        QCOMPARE(Solapes(), 1);
    }

    // The faults a file's open lists stay listed once the frames show: the
    // school saved with more bell rows than a day holds, and opened again.
    void lasFaltasDeLaAperturaSiguenListadas() {
        {
            BaseDatos bd(ruta_);
            bd.Conectar();
            for (int k = 0; k < MaxMediasDia; ++k) bd.Ejecutar("INSERT INTO Horat1 (N, HORA, DURA) VALUES ('x', '20:00', '55')");
        }
        Horario().DatosModificados = false;
        QVERIFY(ventana_->AbrirArchivo(ruta_));
        QCOMPARE(DataMod->FDConnectionTemp.Consultar("SELECT COUNT(*) FROM Errores WHERE TEXTO LIKE 'Tabla Horat1:%'")
                     .ComoEntero(),
                 int64_t(1));
        QCOMPARE(ErroresEncontrados, 1);
        QVERIFY(ventana_->marcoDatos()->gridErrores()->isVisible());
    }
};

QTEST_MAIN(PruebaMarcoEscuela)
#include "prueba_marco_escuela.moc"

// A school typed into a new timetable through the data frame, placed from
// the menu, saved and opened again. With MEDRANTO_CAPTURAS naming a folder,
// a picture of each tab is left there.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <memory>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/entorno_ventanas.h"
#include "comun/programa_ventanas.h"
#include "generation/estado_generacion.h"
#include "dataentry/marco_datos.h"
#include "model/mensajes.h"
#include "model/modelo.h"
#include "platform/grid/navegador_datos.h"
#include "platform/grid/rejilla_datos.h"

using namespace medranto;

// Drives one long scenario in which keystrokes fill the working tables and the model together, the
// generator places the sessions and the result goes to a file. Windows, tables and model are then
// emptied, so what is compared after reopening comes from that file. The checks read both copies,
// the tables through SQL in UTF-8 and the model's fields in Latin-1. Each step builds on the one
// before: names, teachers, groups and rooms are typed before the lines that use them.
class PruebaEntradaHorario : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    // Held by pointer so that it lives only from initTestCase to cleanupTestCase, inside the
    // lifetime of entorno_.
    std::unique_ptr<PuertosPrograma> puertos_;

private slots:
    void initTestCase() { puertos_ = std::make_unique<PuertosPrograma>(); }
    void cleanupTestCase() { puertos_.reset(); }

    void unCentroTecleadoSeGuardaYSeAbreIgual() {
        TMainForm ventana;
        QVERIFY(HorarioNuevo(ventana));
        QVERIFY(ventana.marcoDatos());
        TMarcoDatos& marco = *ventana.marcoDatos();
        QVERIFY(!Horario().DatosModificados);
        Mecanografo m(marco);

        RejillaDatos& nombres = *marco.rejilla(TMarcoDatos::TabNomAsg);
        m.Celda(nombres, 0, "ABREV", QStringLiteral("MAT"));
        m.Celda(nombres, 0, "NOMBRE", QStringLiteral("Matem\u00E1ticas"));
        QTest::keyClick(&nombres, Qt::Key_Down);  // a new row at the end
        m.Celda(nombres, 1, "ABREV", QStringLiteral("F\u00CDS"));
        m.Celda(nombres, 1, "NOMBRE", QStringLiteral("F\u00EDsica y qu\u00EDmica"));
        // The flag was false before the first key, so the typing alone has raised it.
        QVERIFY(Horario().DatosModificados);
        // The name is already in the model before any save, with á as the single Latin-1 byte E1.
        QCOMPARE(QByteArray(M().NomAsigs[0].NOMBRE.str()), QByteArray("Matem\xE1ticas"));
        Capturar(&ventana, "nombres");

        m.Pestana(TMarcoDatos::TabProfes);
        // The pairs decay to const char*, which lets literals of different lengths share one list.
        for (auto [abrev, nombre] : {std::pair{"ANA", "Ana P\u00E9rez"}, std::pair{"LUIS", "Luis G\u00F3mez"}}) {
            m.Nuevo(TipoRecurso::Prof);
            m.Caja(TipoRecurso::Prof, "ABREV", QString::fromUtf8(abrev));
            m.Caja(TipoRecurso::Prof, "NOMBRE", QString::fromUtf8(nombre));
        }
        Capturar(&ventana, "profesores");
        m.Pestana(TMarcoDatos::TabGrupos);
        for (auto [abrev, nivel] : {std::pair{"1A", "ESO"}, std::pair{"2B", "BACH"}}) {
            m.Nuevo(TipoRecurso::Grup);
            m.Caja(TipoRecurso::Grup, "ABREV", QString::fromUtf8(abrev));
            m.Caja(TipoRecurso::Grup, "NIVEL", QString::fromUtf8(nivel));
            // Course and group letter are cut from the abbreviation: "1A" gives "1" and "A", "2B"
            // gives "2" and "B".
            m.Caja(TipoRecurso::Grup, "CURSO", QString::fromUtf8(abrev).left(1));
            m.Caja(TipoRecurso::Grup, "GRUPO", QString::fromUtf8(abrev).mid(1));
        }
        Capturar(&ventana, "grupos");
        m.Pestana(TMarcoDatos::TabAulas);
        m.Nuevo(TipoRecurso::Aula);
        m.Caja(TipoRecurso::Aula, "ABREV", QStringLiteral("LAB"));
        m.Caja(TipoRecurso::Aula, "NOMBRE", QStringLiteral("Laboratorio de qu\u00EDmica"));
        Capturar(&ventana, "aulas");

        // Three subject lines; the hours give each its default sessions.
        m.Pestana(TMarcoDatos::TabAsig);
        RejillaDatos& lineas = *marco.rejilla(TMarcoDatos::TabAsig);
        // The second line has no room: its empty text is skipped below, so AULA0 is never typed
        // there.
        const std::array<std::array<QString, 5>, 3> tecleadas = {{
            {QStringLiteral("MAT"), QStringLiteral("1A"), QStringLiteral("ANA"), QStringLiteral("LAB"), QStringLiteral("3")},
            {QStringLiteral("F\u00CDS"), QStringLiteral("2B"), QStringLiteral("LUIS"), QString(), QStringLiteral("2")},
            {QStringLiteral("MAT"), QStringLiteral("2B"), QStringLiteral("ANA"), QStringLiteral("LAB"), QStringLiteral("2")},
        }};
        for (int f = 0; f < 3; ++f) {
            if (f > 0) QTest::keyClick(&lineas, Qt::Key_Down);  // a new line at the end
            const char* campos[] = {"ASIG", "GRUP", "PROF", "AULA0", "NHORAS"};
            for (int c = 0; c < 5; ++c)
                if (!tecleadas[f][c].isEmpty()) m.Celda(lineas, f, campos[c], tecleadas[f][c]);
            m.Celda(lineas, f, "EDIFICIO", QStringLiteral("A"));
        }
        // SESI was not typed: 3 hours produced "111", one mark per hour, and the lines of 2 hours
        // are expected as "11" further down.
        QCOMPARE(QByteArray(M().Asignaturas[0].SESI.str()), QByteArray("111"));
        Capturar(&ventana, "lineas");

        GenerarDesdeElMenu(ventana);
        // With nothing left unplaced here, the count of placed sessions after reopening can be
        // exact.
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);

        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/centro.dat")).toStdString();
        QCOMPARE(SalvarHorario(*DataMod, ruta), 1);
        QVERIFY(!Horario().DatosModificados);

        // The windows go first, since they show the tables and the model that the next two calls
        // replace.
        ventana.CerrarVentanas();
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
        QVERIFY(ventana.AbrirArchivo(ruta));
        const std::vector<std::string> nombresGuardados = {"F\xC3\x8DS/F\xC3\xADsica y qu\xC3\xADmica", "MAT/Matem\xC3\xA1ticas"};
        // Sorting by abbreviation keeps the check independent of the order in which rows were
        // stored.
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE FROM NomAsg ORDER BY ABREV"), nombresGuardados);
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE FROM Prof ORDER BY ABREV"),
                 (std::vector<std::string>{"ANA/Ana P\xC3\xA9rez", "LUIS/Luis G\xC3\xB3mez"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NIVEL FROM Grup ORDER BY ABREV"), (std::vector<std::string>{"1A/ESO", "2B/BACH"}));
        QCOMPARE(FilasTrabajo("SELECT ABREV || '/' || NOMBRE FROM Aula"), std::vector<std::string>{"LAB/Laboratorio de qu\xC3\xADmica"});
        TModelo& mo = M();
        QCOMPARE(mo.NumNomAsig, 2);
        QCOMPARE(mo.NumProfes, 2);
        QCOMPARE(mo.NumGrupos, 2);
        QCOMPARE(mo.NumAulas, 1);
        // Model records are sorted before comparing too, as their positions after loading are not
        // part of what is tested.
        std::vector<QByteArray> profes, grupos;
        for (int i = 0; i < 2; ++i) {
            profes.push_back(QByteArray(mo.Profes[i].ABREV.str()) + '/' + mo.Profes[i].NOMBRE.str());
            grupos.push_back(QByteArray(mo.Grupos[i].ABREV.str()) + '/' + mo.Grupos[i].NIVEL.str());
        }
        std::sort(profes.begin(), profes.end());
        std::sort(grupos.begin(), grupos.end());
        QCOMPARE(profes, (std::vector<QByteArray>{"ANA/Ana P\xE9rez", "LUIS/Luis G\xF3mez"}));
        QCOMPARE(grupos, (std::vector<QByteArray>{"1A/ESO", "2B/BACH"}));
        QCOMPARE(QByteArray(mo.Aulas[0].NOMBRE.str()), QByteArray("Laboratorio de qu\xEDmica"));
        // Looks up which of the two records holds MAT instead of assuming its position.
        QCOMPARE(QByteArray(mo.NomAsigs[mo.NomAsigs[0].ABREV == "MAT" ? 0 : 1].NOMBRE.str()), QByteArray("Matem\xE1ticas"));
        // NOMASIG and SESI were never typed in the lines, so this also checks the values filled in
        // for them. In SQL, joining a NULL gives NULL, so the expected "LUIS//2" needs the blank
        // room stored as empty text.
        QCOMPARE(FilasTrabajo("SELECT ASIG || '/' || NOMASIG || '/' || GRUP || '/' || PROF || '/' || AULA0 || '/' || NHORAS || '/' || "
                       "SESI || '/' || EDIFICIO FROM Asig ORDER BY N"),
                 (std::vector<std::string>{"MAT/Matem\xC3\xA1ticas/1A/ANA/LAB/3/111/A",
                                           "F\xC3\x8DS/F\xC3\xADsica y qu\xC3\xADmica/2B/LUIS//2/11/A",
                                           "MAT/Matem\xC3\xA1ticas/2B/ANA/LAB/2/11/A"}));
        QCOMPARE(mo.NumAsig, 3);
        int colocadas = 0, sesiones = 0;
        // UltimaSesion is the index of the last session, not a count, hence the <=.
        for (int i = 0; i <= mo.UltimaSesion; ++i) {
            const TSesion& s = mo.Sesiones[i];
            // Entries that point to no valid subject line are not counted.
            if (s.asignatura < 0 || s.asignatura >= MaxAsig) continue;
            ++sesiones;
            colocadas += s.colocada() ? 1 : 0;
        }
        // The three lines give 3 + 2 + 2 = 7 sessions, and the next check wants all of them still
        // placed after the round trip.
        QCOMPARE(sesiones, 7);
        QCOMPARE(colocadas, 7);
    }
};

QTEST_MAIN(PruebaEntradaHorario)
#include "prueba_entrada_horario.moc"

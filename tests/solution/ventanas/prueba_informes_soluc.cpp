// The report tabs of the solution frame on a generated school, through
// clicks on the tabs, titles and rows: the lists hold the sessions of their
// rule, a title click sorts and draws that title red, a row shows its
// session, the free-period grids show only the week's columns, the
// teachers' information has its totals, and a fill in one frame shows in
// every frame.
#include <QtTest>

#include <QHeaderView>
#include <QSignalSpy>
#include <memory>

#include "solution/almacen/informes_recursos.h"
#include "app/ventanas/main_form.h"
#include "app/carpeta_programa.h"
#include "app/estado_programa.h"
#include "comun/entorno_ventanas.h"
#include "comun/modulo_ventanas.h"
#include "comun/soluc_prueba.h"
#include "model/colocacion.h"
#include "platform/db/tabla.h"
#include "platform/grid/modelo_tabla.h"
#include "solution/informes_soluc.h"
#include "solution/marco_soluc.h"

using namespace medranto;

namespace {

// The text of a grid's column in every row, in the grid's order.
QStringList Columna(RejillaInforme* r, const std::string& campo) {
    QStringList textos;
    const int c = r->Columna(campo);
    for (int f = 0; f < r->model()->rowCount(); ++f) textos << r->model()->index(f, c).data().toString();
    return textos;
}

QList<int> Posiciones(Tabla& t) {
    QList<int> r;
    for (t.Primero(); !t.Eof(); t.Siguiente()) r << t.Campo("POSICION").ComoEntero();
    return r;
}

QStringList Numeros(qsizetype n) {
    QStringList r;
    for (qsizetype i = 1; i <= n; ++i) r << QString::number(i);
    return r;
}

void PulsarTitulo(RejillaInforme* r, const std::string& campo) {
    QHeaderView* cab = r->horizontalHeader();
    const int c = r->Columna(campo);
    QTest::mouseClick(cab->viewport(), Qt::LeftButton, {}, QPoint(cab->sectionViewportPosition(c) + cab->sectionSize(c) / 2, cab->height() / 2));
}

// Placed sessions alone in their ring (a block of one part).
QList<int> SesionesSueltasColocadas() {
    QList<int> r;
    for (int i = 0; i <= M().UltimaSesion; ++i) {
        const TSesion& s = M().Sesiones[i];
        if (s.asignatura != IdVacio && s.colocada() && s.numPartes == 1 && s.siguiente == i) r << i;
    }
    return r;
}

}  // namespace

class PruebaInformesSoluc : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<ModuloConPuertos> modulo_;
    std::unique_ptr<TMainForm> ventana_;

    TMarcoSoluc* marco() const { return ventana_->marcoSoluc(); }
    PaginasInformes* informes() const { return marco()->informes(); }
    RejillaInforme* rejilla(Informe i) const { return informes()->rejilla(i); }
    void Pestana(int p) { ElegirPestana(marco()->paginas(), p); }
    void Otros(int sub) {
        Pestana(TMarcoSoluc::TabOtros);
        ElegirPestana(informes()->otros(), sub);
    }

private slots:
    void initTestCase() {
        std::string ruta;
        QVERIFY(AbrirEscuelaGenerada(entorno_, modulo_, ventana_, ruta));
        QVERIFY(informes());
        acoplado_ = marco();
        Pestana(TMarcoSoluc::TabSinColocar);
        sinColocar_ = Posiciones(modulo_->dm.TablaSinColocar);  // left by the engine
        Pestana(TMarcoSoluc::TabProfe);
        // Three sessions taken out (one of them fixed) and one placed session fixed.
        const QList<int> sueltas = SesionesSueltasColocadas();
        QVERIFY(sueltas.size() > 10);
        for (int k = 0; k < 3; ++k) QuitarAnillo(sueltas[k]);
        M().Sesiones[sueltas[0]].flags = SesionFija;
        M().Sesiones[sueltas[5]].flags = SesionFija;
        M().Sesiones[sueltas[6]].flags = SesionMarcada;
        sinColocar_ << sueltas[0] << sueltas[1] << sueltas[2];
        std::sort(sinColocar_.begin(), sinColocar_.end());
        fija_ = sueltas[5];
        marcada_ = sueltas[6];
    }
    void cleanupTestCase() {
        ventana_.reset();
        modulo_.reset();
    }

    // Each tab shown lists the sessions of its rule, numbered 1..n, its
    // grid showing the table's rows.
    void cadaPestanaConLasSesionesDeSuRegla() {
        Pestana(TMarcoSoluc::TabSinColocar);
        QCOMPARE(Posiciones(modulo_->dm.TablaSinColocar), sinColocar_);
        QCOMPARE(Columna(rejilla(Informe::NoColocadas), "NUM"), Numeros(sinColocar_.size()));
        QCOMPARE(Columna(rejilla(Informe::NoColocadas), "DIAHORA"), QStringList(sinColocar_.size(), QStringLiteral(".......")));
        Pestana(TMarcoSoluc::TabColocadas);
        QVERIFY(!Posiciones(modulo_->dm.TablaColocadas).contains(sinColocar_[0]));
        QVERIFY(Posiciones(modulo_->dm.TablaColocadas).contains(fija_));
        QCOMPARE(rejilla(Informe::Colocadas)->model()->rowCount(), modulo_->dm.TablaColocadas.NumeroRegistros());
        Otros(PaginasInformes::TabFijas);
        QCOMPARE(Posiciones(modulo_->dm.TablaFijas), QList<int>{fija_});
        Otros(PaginasInformes::TabMarcadas);
        QCOMPARE(Posiciones(modulo_->dm.TablaMarcadas), QList<int>{marcada_});
        QCOMPARE(informes()->informeActual(), Informe::Marcadas);
        // A change of the solution shows at the next refresh of the visible tab.
        M().Sesiones[marcada_].flags = 0;
        marco()->RefrescaSoluc();
        QCOMPARE(rejilla(Informe::Marcadas)->model()->rowCount(), 0);
        Pestana(TMarcoSoluc::TabSinColocar);
        Capturar(marco(), QStringLiteral("informe_sin_colocar"));
    }

    // A title click sorts the current report ascending by that field and
    // draws only that title red; a refill gives NUM order back and keeps
    // the red title; the same title of another report stays black.
    void tituloPulsadoOrdenaYSeVeRojo() {
        Pestana(TMarcoSoluc::TabSinColocar);
        RejillaInforme* r = rejilla(Informe::NoColocadas);
        QStringList asig = Columna(r, "ASIG");
        PulsarTitulo(r, "ASIG");
        QCOMPARE(QString::fromStdString(ClaveOrdenInforme), QStringLiteral("TablaSinColocarASIG"));
        QStringList ordenadas = asig;
        ordenadas.sort();
        QCOMPARE(Columna(r, "ASIG"), ordenadas);
        QVERIFY(r->TituloRojo("ASIG"));
        QVERIFY(!r->TituloRojo("PROF"));
        QCOMPARE(r->model()->headerData(r->Columna("ASIG"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        marco()->RefrescaSoluc();
        QCOMPARE(Columna(r, "NUM"), Numeros(sinColocar_.size()));
        QVERIFY(r->TituloRojo("ASIG"));
        Pestana(TMarcoSoluc::TabColocadas);
        QVERIFY(!rejilla(Informe::Colocadas)->TituloRojo("ASIG"));
    }

    // Titles from the built-in texts; the connection columns are hidden.
    void titulosYColumnasOcultas() {
        RejillaInforme* r = rejilla(Informe::Colocadas);
        QCOMPARE(r->Titulo("NUM"), QStringLiteral("N\u00BA"));
        QCOMPARE(r->Titulo("PROFR"), QStringLiteral("Prof.\nReasig"));
        QCOMPARE(r->Titulo("CON"), QStringLiteral("Conexi\u00F3n"));
        QCOMPARE(r->Titulo("NIVELCON"), QStringLiteral("Nivel\nConexion"));
        QCOMPARE(r->Titulo("DIAHORA"), QStringLiteral("Dia (Hora)"));
        QVERIFY(r->isColumnHidden(r->Columna("CONFLEX")));
        QVERIFY(r->isColumnHidden(r->Columna("NIVELCON")));
        QVERIFY(!r->isColumnHidden(r->Columna("DIAHORA")));
    }

    // Clicking a row shows its session as the frame's shown session.
    void filaElegidaMuestraSuSesion() {
        Pestana(TMarcoSoluc::TabColocadas);
        RejillaInforme* r = rejilla(Informe::Colocadas);
        QSignalSpy mostrada(marco(), &TMarcoSoluc::sesionMostrada);
        const int fila = 4;
        QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(fila, 1)).center());
        const int posicion = r->model()->index(fila, r->Columna("NUM")).data().toInt() - 1;
        const int esperada = Posiciones(modulo_->dm.TablaColocadas)[posicion];
        QCOMPARE(M().Edicion.SesionMostrada, esperada);
        QVERIFY(!mostrada.isEmpty());
        QCOMPARE(mostrada.last().at(0).toInt(), esperada);
    }

    // With 5 days x 6 periods only L1..V6 are shown; a busy period has no
    // "D"; the teachers' information footer shows the totals.
    void disponiblesEInformacionDeProfesores() {
        QCOMPARE(M().nDias, 5);
        QCOMPARE(M().nHoras, 6);
        Otros(PaginasInformes::TabProfDisp);
        RejillaInforme* r = rejilla(Informe::ProfDisp);
        for (const char* campo : {"L1", "L6", "V1", "V6"}) QVERIFY2(!r->isColumnHidden(r->Columna(campo)), campo);
        for (const char* campo : {"L7", "S1", "D1", "V20"}) QVERIFY2(r->isColumnHidden(r->Columna(campo)), campo);
        QCOMPARE(r->Titulo("M3"), QStringLiteral("M\n3"));
        QCOMPARE(r->model()->rowCount(), 12);
        const TRecurso& p0 = M().Profes[0];
        for (int d = 0; d < 5; ++d)
            for (int h = 0; h < 6; ++h) {
                const bool libre = p0.rejilla.celda(0, (d * 6 + h) * 2) < 0 && p0.rejilla.celda(0, (d * 6 + h) * 2 + 1) < 0 &&
                                   p0.rejilla.celda(1, (d * 6 + h) * 2) < 0 && p0.rejilla.celda(1, (d * 6 + h) * 2 + 1) < 0;
                QCOMPARE(r->model()->index(0, r->Columna(CampoDia(d, h))).data().toString(), libre ? QStringLiteral("D") : QString());
            }
        Capturar(marco(), QStringLiteral("informe_prof_disp"));
        Otros(PaginasInformes::TabInfHorProf);
        RejillaInforme* info = rejilla(Informe::InfoProf);
        QCOMPARE(info->model()->rowCount(), 12);
        double puestas = 0;
        for (const QString& t : Columna(info, "PUESTAS")) puestas += t.toDouble();
        QCOMPARE(static_cast<double>(TotalesProf.puestas), puestas);
        QVERIFY(informes()->pie()->isVisible());
        QCOMPARE(PieInfoProfesores("PUESTAS"), QString::number(puestas));
        const TotalesInfoProf antes = TotalesProf;
        TotalesProf = {3, 12.5f, 12.0f};
        QCOMPARE(PieInfoProfesores("HUECOS"), QStringLiteral("3"));
        QCOMPARE(PieInfoProfesores("PUESTAS"), QStringLiteral("12.5"));
        QCOMPARE(PieInfoProfesores("SINPONER"), QStringLiteral("12"));
        TotalesProf = antes;
        Capturar(marco(), QStringLiteral("informe_info_prof"));
        Otros(PaginasInformes::TabAulasDisp);
        QCOMPARE(rejilla(Informe::AulasDisp)->model()->rowCount(), 8);
    }

    // A fill in a floating frame shows in the docked frame's grid of the
    // same report.
    void rellenarEnUnMarcoSeVeEnOtro() {
        TMarcoSoluc* acoplado = marco();
        Pestana(TMarcoSoluc::TabSinColocar);
        ventana_->CrearMarcoSoluc();
        TMarcoSoluc* flotante = ventana_->marcoSoluc();
        QVERIFY(flotante != acoplado);
        QVERIFY(QTest::qWaitForWindowExposed(flotante));
        QuitarAnillo(fija_);
        ElegirPestana(flotante->paginas(), TMarcoSoluc::TabColocadas);
        ElegirPestana(flotante->paginas(), TMarcoSoluc::TabSinColocar);
        QCOMPARE(acoplado->informes()->rejilla(Informe::NoColocadas)->model()->rowCount(), sinColocar_.size() + 1);
        flotante->close();
    }

    // Two frames show "Colocadas" from one table: after a row of the
    // floating frame is clicked, the docked frame's popup copies the session
    // of its own current row, and a click on that row shows it again.
    void filaDeCadaMarcoMuestraSuSesion() {
        TMarcoSoluc* acoplado = acoplado_;
        ElegirPestana(acoplado->paginas(), TMarcoSoluc::TabColocadas);
        ventana_->CrearMarcoSoluc();
        TMarcoSoluc* flotante = ventana_->marcoSoluc();
        QVERIFY(QTest::qWaitForWindowExposed(flotante));
        ElegirPestana(flotante->paginas(), TMarcoSoluc::TabColocadas);
        RejillaInforme* suya = acoplado->informes()->rejilla(Informe::Colocadas);
        RejillaInforme* otra = flotante->informes()->rejilla(Informe::Colocadas);
        auto pulsar = [](RejillaInforme* r, int fila) {
            QTest::mouseClick(r->viewport(), Qt::LeftButton, {}, r->visualRect(r->model()->index(fila, 1)).center());
            return M().Edicion.SesionMostrada;
        };
        const int propia = pulsar(suya, 4);
        QVERIFY(pulsar(otra, 7) != propia);
        QTest::keyClick(suya, Qt::Key_C, Qt::ControlModifier);  // the popup's "Copiar"
        QCOMPARE(M().Edicion.SesionCopiada, propia);
        QCOMPARE(pulsar(suya, 4), propia);
        flotante->close();
    }

    // A school placed by whole periods, then given half hours and opened
    // again: "Info. prof" weighs each teacher's busiest and lightest day
    // against the daily limits in hours, as the generation does, so a day
    // of four hours is within a maximum of six.
    void maximoYMinimoDiariosEnHorasConMediasHoras() {
        const std::string ruta = (entorno_.carpetaPrograma() + QStringLiteral("/medias.dat")).toStdString();
        QVERIFY(GenerarYSalvar(modulo_->dm, CentroEscolar(), ruta));
        M().usarMediasHoras = 1;
        for (auto& banda : HorasBanda)
            for (auto& fila : banda) fila.DURA.asignar("30");
        QCOMPARE(SalvarHorario(modulo_->dm, ruta), 1);
        QVERIFY(ventana_->AbrirArchivo(ruta));
        QCOMPARE(M().usarMediasHoras, 1);
        Otros(PaginasInformes::TabInfHorProf);
        RejillaInforme* info = rejilla(Informe::InfoProf);
        QVERIFY(info->model()->rowCount() > 0);
        int largos = 0;  // teachers with a day longer than their maximum read as half hours
        for (int f = 0; f < info->model()->rowCount(); ++f) {
            const TRecurso& r = M().Profes[info->model()->index(f, info->Columna("NUM")).data().toInt() - 1];
            const auto [maxima, minima] = CargasDeDias(r);
            largos += maxima > r.MAXHDIA;
            const QString esperado = QStringLiteral("%1 / %2").arg(maxima <= 2 * r.MAXHDIA ? "Si" : "No",
                                                                    minima >= 2 * r.MINHDIA ? "Si" : "No");
            QCOMPARE(info->model()->index(f, info->Columna("MAXMIN")).data().toString(), esperado);
        }
        QVERIFY(largos > 0);
    }

private:
    // The busiest and lightest day of a teacher in half-slots of the first
    // band, counted cell by cell.
    static std::pair<int, int> CargasDeDias(const TRecurso& r) {
        int maxima = 0, minima = 100;
        for (int d = 0; d < M().nDias; ++d) {
            int carga = 0;
            for (int h = 0; h < 2 * M().nHoras; ++h) {
                const int32_t s = r.rejilla.celda(0, d * 2 * M().nHoras + h);
                carga += s >= 0 && M().Sesiones[s].tipo != 'G' ? 1 : 0;
            }
            maxima = std::max(maxima, carga);
            minima = std::min(minima, carga);
        }
        return {maxima, minima};
    }

    QList<int> sinColocar_;
    TMarcoSoluc* acoplado_ = nullptr;
    int fija_ = -1, marcada_ = -1;
};

QTEST_MAIN(PruebaInformesSoluc)
#include "prueba_informes_soluc.moc"

// A small school saved before any generation, opened again and placed from
// the menu: warnings of the checks stop the run and say so; answering No to
// the checks places every session, and the saved file holds them.
#include <QtTest>

#include <memory>
#include <string>

#include "app/bases_trabajo.h"
#include "app/estado_horario.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/archivo_centro.h"
#include "comun/entorno_ventanas.h"
#include "comun/programa_ventanas.h"
#include "generation/estado_generacion.h"
#include "model/errores_entrada.h"
#include "model/mensajes.h"
#include "model/modelo.h"

using namespace medranto;

namespace {

// 5 x 6, three groups, four teachers, a connection of two lines; the first
// teacher cannot teach on Monday's first period, which leaves group 0 one
// usable line there and so gives a warning.
TCentro Escuela() {
    TCentro c;
    c.grupos = 3;
    c.profes = 4;
    c.aulas = {"A0", "A1", "A2"};
    c.lineas = {{0, 0, 0, 4}, {0, 1, 0, 3}, {1, 1, 1, 4}, {1, 2, 1, 3}, {2, 2, 2, 4}, {2, 3, 2, 3}};
    c.conexiones.push_back({{{1, 3, 1}, {2, 0, 2}}, 2});
    return c;
}

// Rows of the error list naming a record after the warnings' header.
int Advertencias() {
    Sentencia s(DataMod->FDConnectionTemp.conexion().db(), "SELECT LINEA, TEXTO FROM Errores");
    int filas = 0;
    bool avisos = false;
    while (s.Paso()) {
        avisos = avisos || s.Columna(1).ComoTextoUtf8() == "ADVERTENCIAS";
        filas += avisos && s.Columna(0).ComoEntero() >= 0 ? 1 : 0;
    }
    return filas;
}

int SesionesColocadas(int* total) {
    const TModelo& m = M();
    int colocadas = 0;
    *total = 0;
    for (int i = 0; i <= m.UltimaSesion; ++i) {
        const TSesion& s = m.Sesiones[i];
        if (s.asignatura < 0 || s.asignatura >= MaxAsig) continue;
        ++*total;
        colocadas += s.colocada() ? 1 : 0;
    }
    return colocadas;
}

}  // namespace

class PruebaReabrirGenerar : public QObject {
    Q_OBJECT
    EntornoTemporal entorno_;
    std::unique_ptr<PuertosPrograma> puertos_;

    std::string Ruta(const char* nombre) const { return (entorno_.carpetaPrograma() + QLatin1Char('/') + QLatin1String(nombre)).toStdString(); }

    // The school written as a file with no session table, as a user saves it
    // after typing it.
    void GuardarEscuela(const std::string& ruta) {
        VaciarModelo();
        BorrarSolucion(1);
        ConstruirCentro(Escuela());
        M().Profes[0].CUAD[0] = 'x';
        BandasPorDefecto();
        RotulosPorDefecto();
        HorasDeClaseValidas();
        EscribirTablasEntrada(*DataMod);
        Horario().ArchivoActual = ruta;
        QCOMPARE(SalvarHorario(*DataMod, ruta), 1);
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
    }

private slots:
    void initTestCase() {
        puertos_ = std::make_unique<PuertosPrograma>();
        QVERIFY(CrearModelo());
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
    }
    void cleanupTestCase() { puertos_.reset(); }

    void reabiertaSeGeneraYLaAdvertenciaLoDice() {
        const std::string ruta = Ruta("escuela.dat");
        GuardarEscuela(ruta);
        TMainForm ventana;
        ventana.show();
        QVERIFY(ventana.AbrirArchivo(ruta));

        // Yes to the checks: the warnings stop the run and a message says so.
        auto& mensajes = puertos_->mensajes;
        mensajes.mostrados.clear();
        mensajes.respuestas = {IdSi};
        GuionModal guion;
        guion.Esperar("FormGenerarCondi", [](QWidget* w) { Pulsar(w, "BOK"); });
        guion.Esperar("FormGenerar", [](QWidget* w) { Pulsar(w, "BGenerar"); });
        guion.Empezar();
        ventana.accion(QStringLiteral("MPonerTodas"))->trigger();
        guion.Terminar();
        QVERIFY(guion.pasos.empty());
        QVERIFY(ErroresEncontrados);
        QVERIFY(Advertencias() > 0);
        QCOMPARE(mensajes.mostrados.size(), std::size_t{2});
        QVERIFY(mensajes.mostrados[0].texto.find("HACER COMPROBACIONES") != std::string::npos);
        QVERIFY2(mensajes.mostrados[1].texto.find("ninguna sesi\xF3n") != std::string::npos, mensajes.mostrados[1].texto.c_str());

        // No to the checks: every session is placed, and saved.
        mensajes.mostrados.clear();
        mensajes.respuestas = {IdNo};
        GenerarDesdeElMenu(ventana);
        int total = 0;
        const int colocadas = SesionesColocadas(&total);
        QCOMPARE(colocadas, total);
        QVERIFY(total >= 21);
        QCOMPARE(static_cast<int>(Ejecucion().NumSinColocar), 0);
        QCOMPARE(static_cast<int>(Ejecucion().TotalSesiones), total);  // what the dialog shows

        const std::string salida = Ruta("escuela-generada.dat");
        QCOMPARE(SalvarHorario(*DataMod, salida), 1);
        ventana.CerrarVentanas();
        QCOMPARE(RenovarBasesTrabajo(*DataMod), 1);
        VaciarModelo();
        QVERIFY(ventana.AbrirArchivo(salida));
        int guardadas = 0;
        QCOMPARE(SesionesColocadas(&guardadas), total);
        QCOMPARE(guardadas, total);
    }
};

QTEST_MAIN(PruebaReabrirGenerar)
#include "prueba_reabrir_generar.moc"

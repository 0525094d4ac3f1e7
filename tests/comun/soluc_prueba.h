// For the solution frame's window tests: a school built in the model,
// placed by the engine and saved as a timetable file; choosing a tab by a
// click on its strip; pictures of a widget kept when MEDRANTO_CAPTURAS
// names a folder.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/carpeta_programa.h"
#include "app/estado_horario.h"
#include "app/estado_programa.h"
#include "app/modelo_celda.h"
#include "app/modulo.h"
#include "app/salvar_horario.h"
#include "app/ventanas/main_form.h"
#include "comun/centro_prueba.h"
#include "comun/datos_prueba.h"
#include "comun/entorno_ventanas.h"
#include "comun/horas_prueba.h"
#include "comun/modulo_ventanas.h"
#include "comun/tablas_entrada_prueba.h"
#include "comun/ventana_prueba.h"
#include "generation/condiciones.h"
#include "generation/estado_generacion.h"
#include "generation/hilo_coloca.h"
#include "generation/puertos_motor.h"
#include "model/horas_banda.h"
#include "model/utilidades.h"

namespace medranto {

// Subject names with their names and colours, connections with theirs,
// teachers with names: the school as the painters see it.
inline void Colorear() {
    TModelo& m = M();
    for (int i = 0; i < m.NumNomAsig; ++i) {
        TNomAsig& n = m.NomAsigs[i];
        n.NOMBRE.asignar(("Asignatura " + std::to_string(i)).c_str());
        n.COLORFONDO = ColorConex(i);
        n.COLORFUENT = 0;
    }
    for (int n = 1; n < MaxConex; ++n) m.Conexiones[n].ColorFondo = ColorConex(n + 7);
    for (int p = 0; p < m.NumProfes; ++p) m.Profes[p].NOMBRE.asignar(("Profesor " + std::to_string(p)).c_str());
}

// The school built in the model, placed by the engine, and saved at `ruta`.
inline bool GenerarYSalvar(TDataMod& dm, const TCentro& centro, const std::string& ruta) {
    VaciarModelo();
    BorrarSolucion(1);
    ConstruirCentro(centro);
    Colorear();
    TValoresCondiciones valores = ValoresActuales();
    valores.tipo = GenRapidaSinCond;
    CondicionesGeneracion().TipoGeneracion = valores.tipo;
    AplicarValores(valores);
    SembrarAzar(1);
    PrepararLanzamiento(Modo::PonerTodas);
    PrepararDialogo();
    TEjecucionGeneracion& e = Ejecucion();
    e.InicioGeneracion = e.InicioSesion = Reloj::now();
    {
        HiloColoca hilo;
        hilo.Arrancar();
        while (!hilo.Terminado()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (VigilarTiempos(Reloj::now())) {
                hilo.Esperar();
                PrepararReanudacion();
                hilo.Arrancar();
            }
        }
    }
    M().HaySolucion = 1;
    BandasPorDefecto();
    RotulosPorDefecto();
    HorasDeClaseValidas();
    EscribirTablasEntrada(dm);
    Horario().ArchivoActual = ruta;
    return SalvarHorario(dm, ruta) == 1;
}

// The program started: the program folder prepared, automatic
// reorganisation set, the data module with its ports and the main window
// shown at 1300 x 850. False when the window is not shown.
inline bool EmpezarPrograma(std::unique_ptr<ModuloConPuertos>& modulo, std::unique_ptr<TMainForm>& ventana,
                            uint8_t reorganizacion) {
    PrepararCarpetaPrograma();
    ReorganizacionAutomatica = reorganizacion;
    modulo = std::make_unique<ModuloConPuertos>();
    ventana = std::make_unique<TMainForm>();
    ventana->resize(1300, 850);
    ventana->show();
    return QTest::qWaitForWindowExposed(ventana.get());
}

// The program on the school: started without automatic reorganisation, the
// school placed and saved as "escuela.dat" in the program folder (its path
// in `ruta`) and opened, in grid layout 3. False at the first step that fails.
inline bool AbrirEscuelaGenerada(EntornoTemporal& entorno, std::unique_ptr<ModuloConPuertos>& modulo,
                                 std::unique_ptr<TMainForm>& ventana, std::string& ruta) {
    if (!EmpezarPrograma(modulo, ventana, 0)) return false;
    ruta = (entorno.carpetaPrograma() + QStringLiteral("/escuela.dat")).toStdString();
    if (!GenerarYSalvar(modulo->dm, CentroEscolar(), ruta) || !ventana->AbrirArchivo(ruta)) return false;
    ventana->Layout(3);
    return ventana->marcoSoluc() != nullptr;
}

// The program started on the solved instituto-hu, copied as "instituto.dat"
// into the program folder and opened. False at the first step that fails.
inline bool AbrirInstitutoResuelto(EntornoTemporal& entorno, std::unique_ptr<ModuloConPuertos>& modulo,
                                   std::unique_ptr<TMainForm>& ventana, uint8_t reorganizacion) {
    if (!EmpezarPrograma(modulo, ventana, reorganizacion)) return false;
    const std::string ruta = (entorno.carpetaPrograma() + QStringLiteral("/instituto.dat")).toStdString();
    return DescomprimirDatosPrueba("instituto_hu_resuelto.dat", ruta) && ventana->AbrirArchivo(ruta);
}

// Closing the program with the settings changed since the last save: it
// asks, naming the timetable "modificado"; "Cancelar" keeps it open, "Sí"
// saves and closes. The teachers' first cell layout is then set back to
// its defaults and the timetable at `ruta` opened again, to read what the
// save kept.
inline void CerrarSalvandoYReabrir(TMainForm& ventana, ModuloConPuertos& modulo, const std::string& ruta) {
    modulo.mensajes.respuestas = {IdCancelar};
    QVERIFY(!ventana.close());
    QCOMPARE(modulo.mensajes.mostrados.size(), std::size_t{1});
    QVERIFY(QString::fromLatin1(modulo.mensajes.mostrados[0].texto.c_str()).contains(QStringLiteral("modificado")));
    modulo.mensajes.respuestas = {IdSi};
    QVERIFY(ventana.close());
    CeldaPorDefecto(HorarioProfe, 0, ParteTodo);
    QVERIFY(ventana.AbrirArchivo(ruta));
}

// Clicks tab `pestana` of a page control's strip.
inline void ElegirPestana(QTabWidget* paginas, int pestana) {
    QTabBar* barra = paginas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(pestana).center());
    QCOMPARE(paginas->currentIndex(), pestana);
}

}  // namespace medranto

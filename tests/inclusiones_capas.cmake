# Fails when a file includes a header of a layer above its own. RAIZ is the
# source tree. The layers, from the bottom:
# - the engine: src/model, src/generation and src/editing outside their
#   window and storage folders; nothing from storage, the platform layers,
#   the windows or Qt;
# - the platform layers (src/platform): nothing of the program's subsystems
#   but the model;
# - storage: src/app, src/exchange (with antiguos), the almacen/ folder of a
#   subsystem and the platform's db, registry and net; no windows and no Qt;
#   the shell's storage (src/app) also knows nothing of the exchange.
set(incluye "^[ \t]*#[ \t]*include[ \t]*[<\"]")
set(qt "Q[A-Za-z]*[>/]|Qt[A-Za-z]*/")
set(ventanas "[a-z]+/ventanas/|(dataentry|solution|editors|printing)/[A-Za-z0-9_]+\\.h|platform/(ui|grid|report)/")

set(faltas)
set(total 0)
# Adds to `faltas` every line of the files matched by the globs of ARGN
# that includes what `prohibido` matches.
function(revisar prohibido)
  file(GLOB archivos ${ARGN})
  list(LENGTH archivos n)
  math(EXPR n "${total} + ${n}")
  set(total ${n} PARENT_SCOPE)
  set(lista ${faltas})
  foreach(archivo IN LISTS archivos)
    file(STRINGS ${archivo} lineas REGEX "${incluye}(${prohibido})")
    foreach(linea IN LISTS lineas)
      file(RELATIVE_PATH nombre ${RAIZ} ${archivo})
      string(STRIP "${linea}" linea)
      list(APPEND lista "${nombre}: ${linea}")
    endforeach()
  endforeach()
  set(faltas ${lista} PARENT_SCOPE)
endfunction()

function(en_carpetas salida)
  set(lista)
  foreach(carpeta IN LISTS ARGN)
    list(APPEND lista ${RAIZ}/src/${carpeta}/*.h ${RAIZ}/src/${carpeta}/*.cpp)
  endforeach()
  set(${salida} ${lista} PARENT_SCOPE)
endfunction()

en_carpetas(motor model generation editing)
revisar("app/|platform/|dataentry/|solution/|editors/|printing/|exchange/|[a-z]+/ventanas/|[a-z]+/almacen/|${qt}" ${motor})

en_carpetas(plataforma platform/db platform/registry platform/net platform/ui platform/grid platform/report)
revisar("app/|dataentry/|solution/|editors/|printing/|exchange/|generation/|editing/" ${plataforma})

en_carpetas(almacen platform/db platform/registry platform/net exchange exchange/antiguos
            dataentry/almacen editors/almacen solution/almacen editing/almacen)
revisar("${ventanas}|${qt}" ${almacen})
en_carpetas(shell app)
revisar("exchange/|${ventanas}|${qt}" ${shell})

if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "Files include headers of a layer above their own:\n  ${texto}")
endif()
message(STATUS "${total} files of the engine, the platform and storage include nothing from above their layer")

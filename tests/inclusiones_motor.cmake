# Fails when a file of the engine (src/model, src/generation and
# src/editing outside their window folders) includes anything from storage, the platform layers, the
# windows or Qt. RAIZ is the source tree.
set(prohibido "^[ \t]*#[ \t]*include[ \t]*[<\"](app/|platform/|dataentry/|solution/|editors/|printing/|exchange/|[a-z]+/ventanas/|Q[A-Za-z]*[>/]|Qt[A-Za-z]*/)")
file(GLOB archivos ${RAIZ}/src/model/*.h ${RAIZ}/src/model/*.cpp ${RAIZ}/src/generation/*.h ${RAIZ}/src/generation/*.cpp
     ${RAIZ}/src/editing/*.h ${RAIZ}/src/editing/*.cpp)
set(faltas)
foreach(archivo IN LISTS archivos)
  file(STRINGS ${archivo} lineas REGEX "${prohibido}")
  foreach(linea IN LISTS lineas)
    file(RELATIVE_PATH nombre ${RAIZ} ${archivo})
    string(STRIP "${linea}" linea)
    list(APPEND faltas "${nombre}: ${linea}")
  endforeach()
endforeach()
if(faltas)
  list(JOIN faltas "\n  " texto)
  message(FATAL_ERROR "The engine includes files from outside it:\n  ${texto}")
endif()
list(LENGTH archivos n)
message(STATUS "${n} engine files include nothing from storage, platform, windows or Qt")

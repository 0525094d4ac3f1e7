# Collects the .cpp files lying directly in each folder given (not in subfolders),
# so a new unit needs no edit of the build files.
function(medranto_fuentes salida)
  set(lista)
  foreach(carpeta IN LISTS ARGN)
    file(GLOB encontrados CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${carpeta}/*.cpp)
    list(APPEND lista ${encontrados})
  endforeach()
  set(${salida} ${lista} PARENT_SCOPE)
endfunction()

# A static library of the given sources; a folder set still without units
# builds from an empty file so later units only have to be dropped in.
function(medranto_biblioteca nombre fuentes)
  if(NOT fuentes)
    set(fuentes ${PROJECT_SOURCE_DIR}/cmake/vacio.cpp)
  endif()
  add_library(${nombre} STATIC ${fuentes})
  target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

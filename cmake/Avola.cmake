# avola_subsystem(NAME [DEPENDS other ...] [CORE_DEPENDS other ...] [SCREENS_DEPEND other ...])
# Builds src/NAME/core into avola_NAME_core (QtCore, QtSql, QtGui, QtPrintSupport; never QtWidgets)
# and src/NAME/screens into avola_NAME_screens (QtWidgets, its core and the screens of DEPENDS).
# CORE_DEPENDS: subsystems whose core (only) this core uses; SCREENS_DEPEND: subsystems whose
# screens (and so their core) only this subsystem's screens use. Together they let a subsystem's
# core sit below another's while its screens sit above that one's screens.
# A folder without sources gives an interface library, so the graph is complete from the start.
set(AVOLA_ALL_SCREENS "" CACHE INTERNAL "")

# Qt's headers are most of what every file costs to compile: each kind of library shares one
# precompiled set, built once by a small target of its own and reused by the others (they
# share their compile flags, which reuse requires).
file(WRITE ${CMAKE_BINARY_DIR}/pch_stub.cpp "// holds the shared precompiled headers\n")
add_library(avola_pch_core STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
target_link_libraries(avola_pch_core PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::PrintSupport)
target_precompile_headers(avola_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/core.h)
add_library(avola_pch_screens STATIC ${CMAKE_BINARY_DIR}/pch_stub.cpp)
target_link_libraries(avola_pch_screens PUBLIC Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_precompile_headers(avola_pch_screens PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/screens.h)
set(AVOLA_ALL_CORES "" CACHE INTERNAL "")

function(avola_subsystem NAME)
  cmake_parse_arguments(A "" "" "DEPENDS;CORE_DEPENDS;SCREENS_DEPEND" ${ARGN})
  set(core_deps "")
  set(screen_deps "")
  foreach(dep IN LISTS A_DEPENDS)
    list(APPEND core_deps avola_${dep}_core)
    list(APPEND screen_deps avola_${dep}_screens)
  endforeach()
  foreach(dep IN LISTS A_CORE_DEPENDS)
    list(APPEND core_deps avola_${dep}_core)
  endforeach()
  foreach(dep IN LISTS A_SCREENS_DEPEND)
    list(APPEND screen_deps avola_${dep}_screens)
  endforeach()

  file(GLOB core_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${NAME}/core/*.cpp ${CMAKE_SOURCE_DIR}/src/${NAME}/core/*.h)
  if(core_src)
    add_library(avola_${NAME}_core STATIC ${core_src})
    target_include_directories(avola_${NAME}_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(avola_${NAME}_core PUBLIC Qt6::Core Qt6::Sql Qt6::Gui Qt6::PrintSupport ${core_deps})
    target_precompile_headers(avola_${NAME}_core REUSE_FROM avola_pch_core)
  else()
    add_library(avola_${NAME}_core INTERFACE)
    target_include_directories(avola_${NAME}_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(avola_${NAME}_core INTERFACE Qt6::Core Qt6::Sql Qt6::Gui Qt6::PrintSupport ${core_deps})
  endif()

  file(GLOB screen_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${NAME}/screens/*.cpp ${CMAKE_SOURCE_DIR}/src/${NAME}/screens/*.h)
  if(screen_src)
    add_library(avola_${NAME}_screens STATIC ${screen_src})
    target_link_libraries(avola_${NAME}_screens PUBLIC Qt6::Widgets Qt6::PrintSupport avola_${NAME}_core ${screen_deps})
    target_precompile_headers(avola_${NAME}_screens REUSE_FROM avola_pch_screens)
  else()
    add_library(avola_${NAME}_screens INTERFACE)
    target_link_libraries(avola_${NAME}_screens INTERFACE Qt6::Widgets avola_${NAME}_core ${screen_deps})
  endif()

  set(AVOLA_ALL_SCREENS ${AVOLA_ALL_SCREENS} avola_${NAME}_screens CACHE INTERNAL "")
  set(AVOLA_ALL_CORES ${AVOLA_ALL_CORES} avola_${NAME}_core CACHE INTERNAL "")
endfunction()

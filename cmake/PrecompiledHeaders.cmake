# Precompiled headers: most of a translation unit's compile time here is spent in the Qt and
# GoogleTest headers, so they are compiled once into a few header sets: the standard and Qt core
# headers, the same plus Qt's widget headers for targets that link the widget libraries, and the
# widget set plus GoogleTest for the test executables.
set(PCH_CORE_HEADERS
  <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>
  <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(PCH_WIDGET_HEADERS
  <QApplication> <QDialog> <QKeyEvent> <QLineEdit> <QPainter> <QPointer> <QWidget>)
set(PCH_TEST_HEADERS <gtest/gtest.h>)

# GCC accepts a precompiled header built with other -D flags as long as the headers do not use
# them (targets differ only in their own *_EXPORTS and path macros), so each set is built once, by
# a target of its own, and reused by every target of its kind. Clang rejects any difference in
# -D flags, so there every target builds its own.
if(BUILD_WITH_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(PCH_SHARED ON)
else()
  set(PCH_SHARED OFF)
endif()

# A target whose only work is its set of precompiled headers, compiled with the flags its users
# have: position-independent (Qt asks that of everything that links it) and the same libraries'
# include paths.
function(_add_pch_donor name headers)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Gives the precompiled headers a translation unit to be built with.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON AUTOMOC OFF UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

if(PCH_SHARED)
  _add_pch_donor(pch_core "${PCH_CORE_HEADERS}" Qt6::Core)
  _add_pch_donor(pch_widgets "${PCH_CORE_HEADERS};${PCH_WIDGET_HEADERS}" Qt6::Widgets)
  _add_pch_donor(pch_tests "${PCH_CORE_HEADERS};${PCH_WIDGET_HEADERS};${PCH_TEST_HEADERS}"
    Qt6::Widgets GTest::gtest)
  # A precompiled header is only taken with the optimisation it was built with.
  target_compile_options(pch_tests PRIVATE ${TEST_CODE_OPTIONS})
endif()

function(_links_widgets out target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(${out} FALSE PARENT_SCOPE)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "Widgets|PrintSupport|^platform_(ui|report|i18n)$|^plugin_|^test_support")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# use_precompiled_headers(TARGET [TEST])
function(use_precompiled_headers target)
  if(NOT BUILD_WITH_PCH)
    return()
  endif()
  _links_widgets(widgets ${target})
  if("TEST" IN_LIST ARGN)
    set(kind tests)
  elseif(widgets)
    set(kind widgets)
  else()
    set(kind core)
  endif()
  if(PCH_SHARED)
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    return()
  endif()
  set(headers ${PCH_CORE_HEADERS})
  if(NOT kind STREQUAL "core")
    list(APPEND headers ${PCH_WIDGET_HEADERS})
  endif()
  if(kind STREQUAL "tests")
    list(APPEND headers ${PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# Precompiled headers: most of a translation unit's compile time here is spent in the Qt and
# GoogleTest headers, so each target precompiles the ones its layer uses. Qt's widget headers only
# go into targets that link the widget libraries.
set(PCH_CORE_HEADERS
  <algorithm> <functional> <memory> <optional> <stdexcept> <string> <vector>
  <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(PCH_WIDGET_HEADERS
  <QApplication> <QDialog> <QKeyEvent> <QLineEdit> <QPainter> <QPointer> <QWidget>)
set(PCH_TEST_HEADERS <gtest/gtest.h>)

function(_links_widgets out target)
  get_target_property(libs ${target} LINK_LIBRARIES)
  set(${out} FALSE PARENT_SCOPE)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "Widgets|PrintSupport|^platform_(ui|report|i18n)$|^plugin_")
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
  set(headers ${PCH_CORE_HEADERS})
  _links_widgets(widgets ${target})
  if(widgets)
    list(APPEND headers ${PCH_WIDGET_HEADERS})
  endif()
  if("TEST" IN_LIST ARGN)
    list(APPEND headers ${PCH_TEST_HEADERS})
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

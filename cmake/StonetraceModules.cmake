# Modules the program loads when it needs them (platform::LoadModuleFunction): the window and the
# SVG writer. They are installed in ${STONETRACE_MODULE_INSTALL_DIR} under the prefix and built
# into the same place relative to the build's bin/, so the program finds them from its own file
# in both.
#
#   stonetrace_module(NAME sources...)   NAME.so, exporting only its stonetrace_* entry points
include(GNUInstallDirs)

set(STONETRACE_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/stonetrace)
set(STONETRACE_MODULE_FULL_DIR ${CMAKE_INSTALL_PREFIX}/${STONETRACE_MODULE_INSTALL_DIR})
file(RELATIVE_PATH STONETRACE_MODULE_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${STONETRACE_MODULE_FULL_DIR})
cmake_path(ABSOLUTE_PATH STONETRACE_MODULE_DIR BASE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
           NORMALIZE OUTPUT_VARIABLE STONETRACE_MODULE_OUTPUT_DIR)

function(stonetrace_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${STONETRACE_MODULE_OUTPUT_DIR})
  # Everything but the entry points stays inside the module: its copies of our static libraries
  # never meet the executable's, and its own calls bind without a symbol search.
  target_link_options(${name} PRIVATE
    -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/module-exports.map -Wl,--as-needed)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/cmake/module-exports.map)
  install(TARGETS ${name} LIBRARY DESTINATION ${STONETRACE_MODULE_INSTALL_DIR})
endfunction()

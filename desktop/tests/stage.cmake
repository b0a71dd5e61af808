# Installs the built project into STAGE the way a package build does: prefix /usr, DESTDIR.
# Keeps the install manifest beside the stage for test_install.py, and puts back the build
# tree's own install_manifest.txt, which lists what a real `cmake --install build` installed
# and is what removing a source installation goes by.
set(manifest ${BUILD_DIR}/install_manifest.txt)
set(kept ${BUILD_DIR}/install_manifest.txt.kept-by-desktop-stage)
if(EXISTS ${manifest})
  file(RENAME ${manifest} ${kept})
endif()

file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result)
if(EXISTS ${manifest})
  file(RENAME ${manifest} ${STAGE}.manifest)
endif()
if(EXISTS ${kept})
  file(RENAME ${kept} ${manifest})
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()

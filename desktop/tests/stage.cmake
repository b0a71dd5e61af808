# Installs the built project into STAGE the way a package build does: prefix /usr, DESTDIR.
# Keeps the install manifest beside the stage for test_install.py.
file(REMOVE_RECURSE ${STAGE})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()
file(COPY_FILE ${BUILD_DIR}/install_manifest.txt ${STAGE}.manifest)

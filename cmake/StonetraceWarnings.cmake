# The warnings every target of the project is built with; STONETRACE_WERROR (the `ci` preset)
# turns them into errors.
option(STONETRACE_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic)
if(STONETRACE_WERROR)
  add_compile_options(-Werror)
endif()

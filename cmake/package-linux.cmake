# Makes the release archive that the Linux updater installs: the program's files at the archive's top level.
# The views and translations are built into the program's libraries; what it loads besides comes from Debian
# 12's packages, except the libraries of this build (the program's own parts), which go beside the program and
# are found there.
#   cmake -DPROGRAM=<program> -DBUILD_DIR=<build folder> -DOUTPUT=<archive> [-DOBJCOPY=<objcopy>] -P package-linux.cmake
foreach(var PROGRAM BUILD_DIR OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "package-linux: ${var} is not set")
  endif()
endforeach()
set(root ${OUTPUT}.content)
file(REMOVE_RECURSE ${root})
file(MAKE_DIRECTORY ${root})

file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${PROGRAM}
  RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(unresolved)
  message(FATAL_ERROR "package-linux: the program needs libraries that are not found: ${unresolved}")
endif()
get_filename_component(name ${PROGRAM} NAME)
set(files ${PROGRAM})
foreach(library IN LISTS resolved)
  file(REAL_PATH ${library} real)
  file(REAL_PATH ${BUILD_DIR} build)
  string(FIND "${real}" "${build}/" at)
  if(at EQUAL 0)
    list(APPEND files ${library})
  endif()
endforeach()

set(entries "")
foreach(file IN LISTS files)
  get_filename_component(entry ${file} NAME)
  file(COPY_FILE ${file} ${root}/${entry})
  # Debug sections stay with the build; a release carries what runs.
  if(OBJCOPY)
    execute_process(COMMAND ${OBJCOPY} --strip-debug ${root}/${entry} RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "package-linux: could not strip ${entry}")
    endif()
  endif()
  # Libraries of this build are found beside the program, wherever it is installed.
  if(NOT files STREQUAL PROGRAM)
    file(RPATH_SET FILE ${root}/${entry} NEW_RPATH "$ORIGIN")
  endif()
  list(APPEND entries ${entry})
endforeach()
file(CHMOD ${root}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(REMOVE ${OUTPUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${OUTPUT} -- ${entries}
  WORKING_DIRECTORY ${root} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "package-linux: could not write ${OUTPUT}")
endif()
file(REMOVE_RECURSE ${root})

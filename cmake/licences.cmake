# The licence texts of the libraries the program links (and of libmpv, which it loads at run time), taken
# from their Debian packages' copyright files when the build is configured and built into the program for
# the About page. One entry per package: "shown name=package"; a missing copyright file is a build fault.
set(VELMORA_LICENSED_PACKAGES
  "Qt 6 Core=libqt6core6"
  "Qt 6 GUI=libqt6gui6"
  "Qt 6 Network=libqt6network6"
  "Qt 6 SQL=libqt6sql6"
  "Qt 6 SQL driver for SQLite=libqt6sql6-sqlite"
  "Qt 6 Concurrent=libqt6concurrent6"
  "Qt 6 OpenGL=libqt6opengl6"
  "Qt 6 QML=libqt6qml6"
  "Qt 6 Quick=libqt6quick6"
  "Qt 6 Quick Controls=libqt6quickcontrols2-6"
  "Qt 6 D-Bus=libqt6dbus6"
  "QCoro (core)=libqcoro6core0"
  "QCoro (network)=libqcoro6network0"
  "QtKeychain=libqt6keychain1"
  "libmpv=libmpv2"
  "simdjson=libsimdjson14"
  "nlohmann/json=nlohmann-json3-dev"
  "zlib=zlib1g"
  "Expat=libexpat1"
  "OpenSSL=libssl3"
  "libarchive=libarchive13"
  "Protocol Buffers (lite)=libprotobuf-lite32"
  "Avahi (common)=libavahi-common3"
  "Avahi (client)=libavahi-client3"
  "libqrencode=libqrencode4"
  "Xlib=libx11-6"
  "GLX (libglvnd)=libglx0"
  "SQLite=libsqlite3-0"
  "GNU C++ library=libstdc++6"
  "GCC runtime=libgcc-s1"
  "GNU C library=libc6")

function(velmora_add_licences target)
  set(dir ${CMAKE_BINARY_DIR}/licences)
  set(index "")
  set(files "")
  foreach(entry IN LISTS VELMORA_LICENSED_PACKAGES)
    string(FIND "${entry}" "=" at REVERSE)
    string(SUBSTRING "${entry}" 0 ${at} name)
    math(EXPR from "${at} + 1")
    string(SUBSTRING "${entry}" ${from} -1 package)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
      message(FATAL_ERROR "The licence of ${name} is missing: ${copyright} (the package ${package})")
    endif()
    configure_file(${copyright} ${dir}/${package}.txt COPYONLY)
    string(APPEND index "${package}\t${name}\n")
    list(APPEND files ${dir}/${package}.txt)
  endforeach()
  # The icons' licence comes with the icons.
  configure_file(${CMAKE_SOURCE_DIR}/qml/frame/icons/LICENSE-material-icons.txt ${dir}/material-icons.txt COPYONLY)
  string(APPEND index "material-icons\tMaterial icons\n")
  list(APPEND files ${dir}/material-icons.txt)
  # Rewritten only when it changes, so that a new configuration does not rebuild the resources.
  file(WRITE ${dir}/index.txt.new "${index}")
  configure_file(${dir}/index.txt.new ${dir}/index.txt COPYONLY)
  qt_add_resources(${target} "velmora_licences" PREFIX "/licences" BASE ${dir} FILES ${dir}/index.txt ${files})
endfunction()

# Installs the build into PREFIX and checks what a session needs of it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE installed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()

set(binary ${PREFIX}/bin/deze)
set(entry ${PREFIX}/share/applications/${BUNDLE_IDENTIFIER}.desktop)
set(icon ${PREFIX}/share/icons/hicolor/scalable/apps/${BUNDLE_IDENTIFIER}.svg)
foreach(path ${binary} ${entry} ${icon})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "not installed: ${path}\n${log}")
  endif()
endforeach()

# The installed program runs (no display needed for its version).
execute_process(COMMAND ${binary} --version RESULT_VARIABLE ran OUTPUT_VARIABLE version)
if(NOT ran EQUAL 0 OR NOT version MATCHES "^Deze ")
  message(FATAL_ERROR "${binary} --version: exit ${ran}, printed \"${version}\"")
endif()

# A desktop entry a session can start: an application whose Exec is found on the PATH of the
# prefix.
file(STRINGS ${entry} lines)
foreach(required "[Desktop Entry]" "Type=Application" "Name=Deze" "Exec=deze %F" "Icon=${BUNDLE_IDENTIFIER}")
  list(FIND lines "${required}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${entry} lacks \"${required}\":\n${lines}")
  endif()
endforeach()
# It offers itself for packages, so a file manager lists it for .qpak files.
file(READ ${entry} text)
string(FIND "${text}" "\nMimeType=application/x-qpak;\n" offered)
if(offered EQUAL -1)
  message(FATAL_ERROR "${entry} does not offer itself for application/x-qpak:\n${text}")
endif()
find_program(validator desktop-file-validate)
if(validator)
  execute_process(COMMAND ${validator} ${entry} RESULT_VARIABLE valid OUTPUT_VARIABLE problems)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate ${entry}:\n${problems}")
  endif()
endif()
message(STATUS "installed ${binary} and ${entry}")
# The copy is only for this check: it would otherwise hold a second program's worth of disk.
file(REMOVE_RECURSE ${PREFIX})

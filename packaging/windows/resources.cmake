# Windows resources of the programs: the icon (drawn by make_icon.py, so the
# repository holds no picture) and a version resource carrying the program's
# version from src/session/vendor.h.
enable_language(RC)

file(STRINGS ${PROJECT_SOURCE_DIR}/src/session/vendor.h keystrel_version_line REGEX "Program_Version = ")
if(NOT keystrel_version_line MATCHES "\"([0-9]+)\\.([0-9]+)\"")
  message(FATAL_ERROR "Program_Version not found in src/session/vendor.h")
endif()
set(KEYSTREL_VERSION_TEXT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}")
math(EXPR KEYSTREL_VERSION_MAJOR "${CMAKE_MATCH_1}")
math(EXPR KEYSTREL_VERSION_MINOR "${CMAKE_MATCH_2}")

find_package(Python3 COMPONENTS Interpreter)
set(keystrel_icon ${CMAKE_CURRENT_BINARY_DIR}/keystrel.ico)
if(Python3_Interpreter_FOUND)
  add_custom_command(OUTPUT ${keystrel_icon}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_LIST_DIR}/make_icon.py ${keystrel_icon}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make_icon.py
    COMMENT "Drawing the program's icon")
  add_custom_target(keystrel_icon DEPENDS ${keystrel_icon})
else()
  message(STATUS "No Python 3: the programs are built without their icon")
endif()

# Adds the resources to the program `target`, described as `description`.
function(keystrel_add_windows_resources target description)
  set(KEYSTREL_RC_NAME ${target})
  set(KEYSTREL_RC_DESCRIPTION "${description}")
  set(KEYSTREL_RC_ICON "")
  if(Python3_Interpreter_FOUND)
    set(KEYSTREL_RC_ICON "IDI_ICON1 ICON \"${keystrel_icon}\"")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/keystrel.rc.in ${rc} @ONLY)
  if(Python3_Interpreter_FOUND)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${keystrel_icon})
    add_dependencies(${target} keystrel_icon)
  endif()
  target_sources(${target} PRIVATE ${rc})
endfunction()

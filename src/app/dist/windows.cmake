# What a Windows build of Plinthor carries in its programs: the icon, drawn from the same PNGs as
# on Linux and packed into an .ico (icotool, from icoutils), and the version information Explorer
# shows. Included from src/ after the programs are defined.
find_program(ICOTOOL icotool REQUIRED)
set(icon_ico ${CMAKE_CURRENT_BINARY_DIR}/icons/plinthor.ico)
add_custom_command(
  OUTPUT ${icon_ico}
  COMMAND ${ICOTOOL} --create --raw=${CMAKE_CURRENT_BINARY_DIR}/icons/app/256.png
          --output=${icon_ico} ${CMAKE_CURRENT_BINARY_DIR}/icons/app/32.png
          ${CMAKE_CURRENT_BINARY_DIR}/icons/app/48.png ${CMAKE_CURRENT_BINARY_DIR}/icons/app/64.png
          ${CMAKE_CURRENT_BINARY_DIR}/icons/app/128.png
  DEPENDS ${icon_pngs}
  COMMENT "Packing the icon for Windows"
  VERBATIM)
add_custom_target(plinthor_windows_icon DEPENDS ${icon_ico})
set_property(GLOBAL PROPERTY plinthor_windows_icon ${icon_ico})
set_property(GLOBAL PROPERTY plinthor_windows_rc_template ${dist_dir}/windows.rc.in)

# One resource script per program: its icon and its version information. Called from the folder
# that defines the program.
function(plinthor_windows_resources target description)
  get_property(PLINTHOR_RC_ICON GLOBAL PROPERTY plinthor_windows_icon)
  get_property(template GLOBAL PROPERTY plinthor_windows_rc_template)
  set(PLINTHOR_RC_DESCRIPTION ${description})
  set(PLINTHOR_RC_FILE_NAME $<TARGET_FILE_NAME:${target}>)
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc.in @ONLY)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc
       INPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc.in)
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}.rc PROPERTIES
                              OBJECT_DEPENDS ${PLINTHOR_RC_ICON})
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  add_dependencies(${target} plinthor_windows_icon)
endfunction()

# The window program opens no console window; plinthor-script is a console program.
set_target_properties(plinthor PROPERTIES WIN32_EXECUTABLE ON)
plinthor_windows_resources(plinthor "Plinthor: writes the map information file of an EF2 map")

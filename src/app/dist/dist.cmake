# What Plinthor installs besides its programs: the desktop entry, the AppStream metainfo, the .mni
# file type and the icon, whose PNGs are drawn from its SVG at build time and also embedded in the
# program for its window icon. Included from src/, so that the embedded resources and the
# commands that draw them share one directory.
set(PLINTHOR_APP_ID org.example.Plinthor)
set(dist_dir ${CMAKE_CURRENT_LIST_DIR})
set(icon_svg ${dist_dir}/${PLINTHOR_APP_ID}.svg)
set(icon_sizes 32 48 64 128 256)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(icon_pngs)
foreach(size IN LISTS icon_sizes)
  set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/app/${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/app
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
    DEPENDS ${icon_svg}
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${PLINTHOR_APP_ID}.png)
endforeach()

# Read by nameApplication() (app/nameapplication.cpp) from :/icons/app/.
qt_add_resources(plinthor_naming plinthor_icon PREFIX /icons BASE ${CMAKE_CURRENT_BINARY_DIR}/icons
                 FILES ${icon_pngs})

install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${dist_dir}/${PLINTHOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# Its release is the project's version, written once in project().
configure_file(${dist_dir}/${PLINTHOR_APP_ID}.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/${PLINTHOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PLINTHOR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist_dir}/${PLINTHOR_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME ${PLINTHOR_APP_ID}.xml)

# On Windows, OpenGL ES draws through ANGLE's two libraries, which the game can carry in its own resources.

set(BRANNOCH_ANGLE_DIR "" CACHE PATH "Folder with ANGLE's libEGL.dll and libGLESv2.dll to embed; empty for none")

# Gives a Windows program a file as the raw resource of that name.
function(brannoch_embed target name file)
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
    file(CONFIGURE OUTPUT "${script}" CONTENT "${name} RCDATA \"${file}\"\n")
    set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${file}")
    target_sources(${target} PRIVATE "${script}")
endfunction()

function(brannoch_embed_angle target)
    if(NOT WIN32 OR NOT BRANNOCH_ANGLE_DIR)
        return()
    endif()
    set(libraries "${BRANNOCH_ANGLE_DIR}/libEGL.dll" "${BRANNOCH_ANGLE_DIR}/libGLESv2.dll")
    set(pack "${CMAKE_CURRENT_BINARY_DIR}/angle.pack")
    add_custom_command(OUTPUT "${pack}" COMMAND AnglePacker "${pack}" ${libraries} DEPENDS AnglePacker ${libraries})
    brannoch_embed(${target} ANGLE_PACK "${pack}")
endfunction()

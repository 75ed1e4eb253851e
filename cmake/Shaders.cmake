# Shaders are written once, in HLSL; Tools/shaders_gen adds the GLSL ES form at build time.

find_program(GLSLANG_PROGRAM glslangValidator REQUIRED)
find_program(SPIRV_CROSS_PROGRAM spirv-cross REQUIRED)

# Adds to the target the definition of `extern const eng::ShaderSet <namespace>::<name>_shaders`.
function(brannoch_shader_set target namespace name hlsl)
    brannoch_host_tool(tool shaders_gen)
    set(input "${CMAKE_CURRENT_SOURCE_DIR}/${hlsl}")
    set(output "${CMAKE_CURRENT_BINARY_DIR}/${name}_shaders.cpp")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${tool} ${name} ${namespace} "${input}" "${output}" "${GLSLANG_PROGRAM}" "${SPIRV_CROSS_PROGRAM}"
        DEPENDS ${tool} "${input}"
        COMMENT "Making the shader set \"${name}\""
        VERBATIM)
    target_sources(${target} PRIVATE "${output}")
endfunction()

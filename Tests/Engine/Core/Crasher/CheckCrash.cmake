# Runs the crasher and checks the report that it leaves in its log.
file(REMOVE ${CASE}.log)
execute_process(COMMAND ${RUNNER} "${PROGRAM}" ${CASE}.log ${CASE} RESULT_VARIABLE result TIMEOUT 120
                OUTPUT_QUIET ERROR_QUIET)
if(result STREQUAL "0" OR result MATCHES "timeout")
    message(FATAL_ERROR "The program should have died, but: ${result}")
endif()

# A frame of the crasher's own must carry its function's name (mangled on Linux).
if(CASE STREQUAL "plain")
    set(access "reading address [0x]*10[\r\n]")
    set(function "crash_reading")
else()
    set(access "writing address")
    set(function "(crash_inside_log|main)")
endif()
file(READ ${CASE}.log log)
foreach(pattern "CRASH: exception 0x[0-9a-f]+ at .* .build 20.* UTC, pdb " "${access}" "#00 " "#02 " " crasher[.exe]*.0x[0-9a-f]+  [^ ]*${function}")
    if(NOT log MATCHES "${pattern}")
        message(FATAL_ERROR "No line like '${pattern}' in:\n${log}")
    endif()
endforeach()

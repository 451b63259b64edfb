# Reads built code for JUCE's assertion logger: its symbol (defined, or referenced by an
# object) and the text it logs. Fails unless the result is what EXPECT says.
#   cmake -DNM=<nm> -DEXPECT=absent|present -DFILES=<file;...> -P CheckAssertionLogging.cmake
foreach(f IN LISTS FILES)
    if(NOT EXISTS "${f}")
        message(FATAL_ERROR "${f}: no such file")
    endif()
    execute_process(COMMAND "${NM}" -C "${f}" OUTPUT_VARIABLE symbols ERROR_VARIABLE nm_error RESULT_VARIABLE nm_result)
    if(NOT nm_result EQUAL 0 AND NOT nm_error MATCHES "no symbols")
        message(FATAL_ERROR "${f}: ${NM} failed: ${nm_error}")
    endif()
    file(STRINGS "${f}" texts REGEX "JUCE Assertion failure in ")

    set(found OFF)
    if(symbols MATCHES "juce::logAssertion" OR texts)
        set(found ON)
    endif()

    if(EXPECT STREQUAL "absent" AND found)
        message(FATAL_ERROR "${f}: JUCE assertions are logged here; this configuration must compile them out")
    elseif(EXPECT STREQUAL "present" AND NOT found)
        message(FATAL_ERROR "${f}: no trace of JUCE's assertion logger where assertions should be live")
    endif()
    message(STATUS "${f}: assertion logging ${EXPECT}, as expected")
endforeach()

# One compile of JUCE, inside the plug-in's shared-code library. Our own code is built in
# one object library per layer, each seeing only the include roots it may use:
#   processor/  JUCE only
#   uikit/      JUCE and the embedded resources
#   editor/     processor/, uikit/ and the resources
# The shared-code library takes the objects of all three; every program links it.

# The modules the plug-in is built from; the benchmark compiles juce_dsp for itself. Our code
# needs nothing of juce_gui_extra (7.0.5 keeps FileChooser and drag-and-drop in
# juce_gui_basics), but JUCE's juce_audio_processors declares it a dependency and compiles it
# in regardless, so it stays listed: our code sees the module set the JUCE compile has.
set(DREVANE_JUCE_MODULES
    juce_core juce_events juce_data_structures juce_audio_basics juce_audio_formats
    juce_audio_processors juce_graphics juce_gui_basics juce_gui_extra)

set(DREVANE_JUCE_FLAGS
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    # MP3 is read through libmpg123 (vantor::Mp3AudioFormat), not JUCE's decoder.
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_JPEGLIB_CODE=0
    JUCE_INCLUDE_FLAC_CODE=0
    JUCE_INCLUDE_OGGVORBIS_CODE=0
    JUCE_USE_FLAC=1
    JUCE_USE_OGGVORBIS=1)

# JUCE's assertions are logged (and so become test failures) in the configurations that run
# tests: Debug, and RelWithDebInfo for the fuzz targets. Release and MinSizeRel, which ship,
# compile them out as JUCE intends: a logged assertion on the audio thread would build a
# String and write through the Logger.
set(DREVANE_LOGGED_ASSERTION_CONFIGS Debug RelWithDebInfo)
string(REPLACE ";" "," _logged_configs "${DREVANE_LOGGED_ASSERTION_CONFIGS}")
set(DREVANE_CONFIG_FLAGS
    "$<$<CONFIG:Debug>:DEBUG=1>" "$<$<CONFIG:Debug>:_DEBUG=1>"
    "$<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>" "$<$<NOT:$<CONFIG:Debug>>:_NDEBUG=1>"
    "$<$<CONFIG:${_logged_configs}>:JUCE_LOG_ASSERTIONS=1>")

# The definitions a configuration of this name gets from the rule above, for checks that
# compile as another configuration would.
function(drevane_config_flags_for config out)
    if(config STREQUAL "Debug")
        set(flags DEBUG=1 _DEBUG=1)
    else()
        set(flags NDEBUG=1 _NDEBUG=1)
    endif()
    if(config IN_LIST DREVANE_LOGGED_ASSERTION_CONFIGS)
        list(APPEND flags JUCE_LOG_ASSERTIONS=1)
    endif()
    set(${out} ${flags} PARENT_SCOPE)
endfunction()

get_target_property(DREVANE_JUCE_MODULES_DIR juce::juce_core INTERFACE_JUCE_MODULE_PATH)

# The compile environment our own code shares with the JUCE compile.
add_library(drevane_env INTERFACE)
# JUCE's headers are system headers to our code: our warnings are about our own code.
target_include_directories(drevane_env SYSTEM INTERFACE "${DREVANE_JUCE_MODULES_DIR}")
set(_module_defs)
foreach(m IN LISTS DREVANE_JUCE_MODULES)
    list(APPEND _module_defs JUCE_MODULE_AVAILABLE_${m}=1)
endforeach()
target_compile_definitions(drevane_env INTERFACE
    ${DREVANE_JUCE_FLAGS} ${_module_defs}
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    ${DREVANE_CONFIG_FLAGS})
target_compile_features(drevane_env INTERFACE cxx_std_17)

# Our own code compiles in batches of files (CMake's unity builds): most of a file's compile
# is reading JUCE's headers, and a batch reads them once. A name private to a file (in an
# anonymous namespace, or static) must therefore be unique within its target. On Windows a file
# that includes the Windows headers compiles alone, so that their macros reach no other file.
# The fuzz configuration builds file by file, so that each file's own includes are checked.
option(DREVANE_UNITY_BUILD "Compile our own targets in batches of files" ON)
set(DREVANE_UNITY_BATCH_SIZE 8 CACHE STRING "Files a batch holds at most (0: a whole target)")

function(drevane_batch target)
    if(NOT DREVANE_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DREVANE_UNITY_BATCH_SIZE})
    if(WIN32)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            file(STRINGS "${source}" windows_include REGEX "#[ \t]*include[ \t]*<windows\.h>")
            if(windows_include)
                set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endforeach()
    endif()
endfunction()

# Warnings for our code only, the set JUCE recommends (JUCE's sources keep their own flags). The
# configurations make test builds make them errors.
option(DREVANE_WARNINGS_AS_ERRORS "Treat warnings in our own code as errors" OFF)
add_library(drevane_warnings INTERFACE)
target_link_libraries(drevane_warnings INTERFACE juce::juce_recommended_warning_flags)
if(DREVANE_WARNINGS_AS_ERRORS)
    target_compile_options(drevane_warnings INTERFACE -Werror)
endif()

# Embedded typefaces and pictures, with a namespace of their own.
file(GLOB DREVANE_RESOURCE_FILES CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/resources/fonts/*.ttf"
    "${PROJECT_SOURCE_DIR}/resources/images/*.jpg"
    "${PROJECT_SOURCE_DIR}/resources/images/*.png")
if(DREVANE_RESOURCE_FILES)
    juce_add_binary_data(drevane_assets
        HEADER_NAME DrevaneAssets.h
        NAMESPACE DrevaneAssets
        SOURCES ${DREVANE_RESOURCE_FILES})
    set_target_properties(drevane_assets PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

# Sources that only the Windows build compiles: JUCE's Windows Media reader.
set(DREVANE_WINDOWS_ONLY_SOURCES "/processor/vantor/WindowsMediaFormat\\.cpp$")
# Platform halves, chosen here as JUCE's native/ folders are: of the two sources that define
# what a NAME.h declares, native/NAME_windows.cpp is compiled for Windows and
# native/NAME_posix.cpp for every other platform.
set(DREVANE_NATIVE_WINDOWS_SOURCES "/native/[^/]+_windows\\.cpp$")
set(DREVANE_NATIVE_POSIX_SOURCES "/native/[^/]+_posix\\.cpp$")

function(drevane_layer name)
    cmake_parse_arguments(L "" "" "DIRS;INCLUDES;LINK" ${ARGN})
    set(srcs)
    foreach(d IN LISTS L_DIRS)
        file(GLOB_RECURSE s CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${d}/*.cpp")
        list(APPEND srcs ${s})
    endforeach()
    if(NOT WIN32)
        list(FILTER srcs EXCLUDE REGEX "${DREVANE_WINDOWS_ONLY_SOURCES}")
        list(FILTER srcs EXCLUDE REGEX "${DREVANE_NATIVE_WINDOWS_SOURCES}")
    else()
        list(FILTER srcs EXCLUDE REGEX "${DREVANE_NATIVE_POSIX_SOURCES}")
    endif()
    if(NOT srcs)
        set(${name}_EXISTS OFF PARENT_SCOPE)
        return()
    endif()
    add_library(${name} OBJECT ${srcs})
    drevane_batch(${name})
    target_link_libraries(${name} PUBLIC drevane_env PRIVATE drevane_warnings ${L_LINK})
    # Our code is plug-in code, like the shared-code library it goes into.
    target_compile_definitions(${name} PRIVATE JUCE_STANDALONE_APPLICATION=0)
    foreach(i IN LISTS L_INCLUDES)
        target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/${i}")
    endforeach()
    set(${name}_EXISTS ON PARENT_SCOPE)
endfunction()

set(_asset_link)
if(TARGET drevane_assets)
    set(_asset_link drevane_assets)
endif()

drevane_layer(drevane_processor DIRS processor INCLUDES processor LINK PkgConfig::DREVANE_SYSLIBS)
drevane_layer(drevane_uikit DIRS uikit resources INCLUDES uikit resources LINK ${_asset_link})
drevane_layer(drevane_editor DIRS editor INCLUDES editor processor uikit resources LINK ${_asset_link})

juce_add_plugin(Drevane
    PRODUCT_NAME "Quillmere Drevane"
    COMPANY_NAME "Quillmere Audio"
    PLUGIN_MANUFACTURER_CODE Crvn
    PLUGIN_CODE Sbwk
    VERSION 1.0.0
    FORMATS VST3
    VST3_CATEGORIES Fx
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    COPY_PLUGIN_AFTER_BUILD FALSE)

# Where the bundle is built, written once for the Makefile and the scripts to read.
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/bundle-path"
    CONTENT "$<GENEX_EVAL:$<TARGET_PROPERTY:Drevane_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>\n")

# The effect names itself with the plug-in's name from these settings, as JUCE's client does.
target_compile_definitions(drevane_processor PRIVATE
    JucePlugin_Name="$<TARGET_PROPERTY:Drevane,JUCE_PLUGIN_NAME>")

set(_modules)
foreach(m IN LISTS DREVANE_JUCE_MODULES)
    list(APPEND _modules juce::${m})
endforeach()
target_link_libraries(Drevane
    PRIVATE ${_modules}
    PUBLIC drevane_env PkgConfig::DREVANE_SYSLIBS)
foreach(layer drevane_processor drevane_uikit drevane_editor)
    if(${layer}_EXISTS)
        target_link_libraries(Drevane PUBLIC ${layer})
    endif()
endforeach()
if(TARGET drevane_assets)
    target_link_libraries(Drevane PUBLIC drevane_assets)
endif()

if(DREVANE_SANITIZE MATCHES "undefined")
    # JUCE's codecs left-shift negative samples: defined from C++20 on and by every compiler,
    # but flagged in C++17. JUCE's WAV reader names the channels of a file of more than 127
    # channels with numbers past the last value of its channel enum (it only sets bits with
    # them): flagged as an invalid enum value. Our own layers keep both checks.
    target_compile_options(Drevane PRIVATE -fno-sanitize=shift-base,enum)
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # Spread the link-time optimisation over every core.
    target_compile_options(Drevane PRIVATE -flto=auto)
    target_link_options(Drevane_VST3 PRIVATE -flto=auto)
    if(MINGW)
        # The mingw archiver has no LTO plug-in: the archive's objects carry machine code too.
        target_compile_options(Drevane PRIVATE -ffat-lto-objects)
    endif()
endif()

if(NOT DREVANE_BUILD_PLUGIN)
    set_target_properties(Drevane_VST3 Drevane_All PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

# The processor code must not see the UI kit or the editor, nor the framework the effect:
# checked on every build.
add_custom_target(drevane_layer_check ALL
    COMMAND "${CMAKE_COMMAND}" -DROOT=${PROJECT_SOURCE_DIR} -P "${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake"
    COMMENT "Checking layer includes")

# Helpers shared by the tests, the benchmark, the fuzz targets and the tools.
add_subdirectory(tests/common)

# The host program: JUCE's VST3 hosting is a different JUCE configuration, so it has its own
# small compile of the modules it needs.
if(DREVANE_BUILD_PLUGIN AND EXISTS "${PROJECT_SOURCE_DIR}/tools/host/CMakeLists.txt")
    add_subdirectory(tools/host)
endif()
# The kit's gallery goes with the product's configurations (the demo renders it), not with
# the sanitizer and fuzz ones, which never run it.
if(DREVANE_BUILD_PLUGIN AND NOT WIN32 AND EXISTS "${PROJECT_SOURCE_DIR}/tools/gallery/CMakeLists.txt")
    add_subdirectory(tools/gallery)
endif()

if(DREVANE_BUILD_TESTS)
    enable_testing()
    add_subdirectory(tests)
endif()
if(DREVANE_BUILD_BENCH)
    add_subdirectory(bench)
endif()
if(DREVANE_BUILD_FUZZ)
    add_subdirectory(tests/fuzz)
endif()

# Whether assertions stay live is read from built code, not from this file.
# - Every build compiles a small probe twice, once as a Release build and once as a Debug
#   build would, and its tests read the objects: cheap enough for every test run.
# - A Release build reads the bundle itself after linking it and fails when the bundle could
#   log an assertion.
function(drevane_assertion_probe config)
    drevane_config_flags_for(${config} flags)
    set(name drevane_assertion_probe_${config})
    add_library(${name} OBJECT "${PROJECT_SOURCE_DIR}/cmake/probes/AssertionProbe.cpp")
    target_include_directories(${name} PRIVATE "${DREVANE_JUCE_MODULES_DIR}")
    target_compile_definitions(${name} PRIVATE ${DREVANE_JUCE_FLAGS} ${flags}
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_MODULE_AVAILABLE_juce_core=1 JUCE_STANDALONE_APPLICATION=0)
    target_compile_features(${name} PRIVATE cxx_std_17)
endfunction()

if(DREVANE_BUILD_TESTS)
    enable_testing()
    drevane_assertion_probe(Release)
    drevane_assertion_probe(Debug)
    add_test(NAME BuildFlags.ReleaseCompilesAssertionsOut
        COMMAND "${CMAKE_COMMAND}" -DNM=${CMAKE_NM} -DEXPECT=absent
                "-DFILES=$<TARGET_OBJECTS:drevane_assertion_probe_Release>"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckAssertionLogging.cmake")
    add_test(NAME BuildFlags.DebugLogsAssertions
        COMMAND "${CMAKE_COMMAND}" -DNM=${CMAKE_NM} -DEXPECT=present
                "-DFILES=$<TARGET_OBJECTS:drevane_assertion_probe_Debug>"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckAssertionLogging.cmake")
endif()

if(WIN32)
    # The bundle must load on a Windows machine with nothing installed: only system DLLs, and
    # the module entry points Windows hosts call.
    add_custom_command(TARGET Drevane_VST3 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -DOBJDUMP=${CMAKE_OBJDUMP} "-DFILE=$<TARGET_FILE:Drevane_VST3>"
                "-DEXPORTS=GetPluginFactory\\;InitDll\\;ExitDll"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckWindowsImports.cmake"
        COMMENT "Checking the Windows bundle's imports and exports")
endif()

if(CMAKE_BUILD_TYPE STREQUAL "Release" OR CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
    add_custom_command(TARGET Drevane_VST3 POST_BUILD
        COMMAND "${CMAKE_COMMAND}" -DNM=${CMAKE_NM} -DEXPECT=absent "-DFILES=$<TARGET_FILE:Drevane_VST3>"
                -P "${PROJECT_SOURCE_DIR}/cmake/CheckAssertionLogging.cmake"
        COMMENT "Checking that the bundle compiles JUCE's assertions out")
endif()

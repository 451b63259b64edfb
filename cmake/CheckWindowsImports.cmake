cmake_minimum_required(VERSION 3.22)
# Reads a built Windows binary's import table (objdump -p) and fails unless every DLL it
# imports is one Windows itself provides: the C++ runtime, winpthread and the codecs must be
# linked in, or the bundle would not load on a machine without them. With EXPORTS, also fails
# unless the binary exports each of those names.
#   cmake -DOBJDUMP=<objdump> -DFILE=<binary> [-DEXPORTS=a;b] -P CheckWindowsImports.cmake
set(system_dlls
    advapi32 comdlg32 dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32
    version wininet winmm ws2_32 wsock32 dwrite d2d1 opengl32 winspool crypt32 bcrypt rpcrt4 uxtheme
    dwmapi setupapi iphlpapi psapi comctl32 winhttp secur32 ntdll)

if(NOT EXISTS "${FILE}")
    message(FATAL_ERROR "${FILE}: no such file")
endif()
execute_process(COMMAND "${OBJDUMP}" -p "${FILE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result ERROR_VARIABLE why)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FILE}: ${OBJDUMP} failed: ${why}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${dump}")
if(NOT lines)
    message(FATAL_ERROR "${FILE}: no import table found")
endif()
set(imported)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" base "${lower}")
    if(NOT base IN_LIST system_dlls)
        message(FATAL_ERROR "${FILE} imports ${dll}, which is no Windows system DLL: link it statically")
    endif()
    list(APPEND imported "${dll}")
endforeach()

foreach(name IN LISTS EXPORTS)
    if(NOT dump MATCHES "\\][ \t]+${name}\n")
        message(FATAL_ERROR "${FILE} does not export ${name}")
    endif()
endforeach()
list(JOIN imported ", " imported)
message(STATUS "${FILE}: imports only Windows system DLLs (${imported})")

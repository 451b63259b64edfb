# Fails when code of a lower layer includes a higher one:
# processor/ may not include uikit/ or editor/; uikit/ may not include processor/ or editor/.
# The framework (processor/vantor/, editor/vantor/) names no product: it never includes the
# effect's files (sablewake/), on either side; the effect hands it its description.
function(check_dir dir forbidden_regex)
    file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
    foreach(f IN LISTS files)
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(l IN LISTS lines)
            if(l MATCHES "${forbidden_regex}")
                message(FATAL_ERROR "${f}: '${l}' crosses a layer boundary")
            endif()
        endforeach()
    endforeach()
endfunction()

check_dir(processor "(uikit|editor)/|DrevaneAssets|juce_gui_|juce_graphics")
check_dir(uikit "(processor|editor|vantor/Base|sablewake)/")
check_dir(processor/vantor "sablewake/")
check_dir(editor/vantor "sablewake/")

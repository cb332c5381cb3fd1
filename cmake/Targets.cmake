# How folders become targets. Sources are picked up per folder, so adding a file needs no change here.

function(find_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE bodies)
    list(TRANSFORM ARGN APPEND /*.h OUTPUT_VARIABLE headers)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${bodies} ${headers})
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# A library needs one source file even while its folder has none.
set(EMPTY_SOURCE ${PROJECT_BINARY_DIR}/empty.cpp)
file(CONFIGURE OUTPUT ${EMPTY_SOURCE} CONTENT "// Nothing here.\n")

# The one precompiled header is built once for each set of Qt modules.
function(add_precompiled_header name)
    add_library(${name} OBJECT ${EMPTY_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/precompiled.h)
endfunction()
add_precompiled_header(logic_pch Qt6::Gui)
add_precompiled_header(ui_pch Qt6::Widgets)
add_precompiled_header(test_pch Qt6::Widgets Qt6::Network Qt6::Test GTest::gmock)

function(add_qt_library name pch)
    set(sources ${ARGN})
    if(NOT sources)
        set(sources ${EMPTY_SOURCE})
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# Makes the libraries <folder> (logic, no QtWidgets) and <folder>_ui (every file under ui/ or widgets/).
# USES names the one folder that it stands on, and with it all that this one uses.
function(add_folder folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" USES "")
    find_sources(logic ${folder})
    list(FILTER logic EXCLUDE REGEX "main\\.cpp$|^platform/dbf/")
    set(windows ${logic})
    list(FILTER logic EXCLUDE REGEX "/(ui|widgets)/")
    list(FILTER windows INCLUDE REGEX "/(ui|widgets)/")

    add_qt_library(${folder} logic_pch ${logic})
    add_qt_library(${folder}_ui ui_pch ${windows})
    target_link_libraries(${folder}_ui PUBLIC ${folder})
    if(arg_USES)
        target_link_libraries(${folder} PUBLIC ${arg_USES})
        target_link_libraries(${folder}_ui PUBLIC ${arg_USES}_ui)
    endif()
endfunction()

add_custom_target(programs)

function(add_program name main library)
    add_executable(${name} ${main})
    target_link_libraries(${name} PRIVATE ${library})
    target_compile_definitions(${name} PRIVATE ZORVANE_VERSION="${PROJECT_VERSION}")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
    add_dependencies(programs ${name})
endfunction()

# The Windows build (MinGW-w64 cross build with cmake/mingw-w64.cmake and the
# dependencies of scripts/windows-deps; scripts/windows-build runs it). The
# bills ledger, the download client and the updater need libraries that are
# not built for Windows yet (Firebird's client, libzip, a TLS download
# client): their modes are in the program and say so to the user.
#
# ZELU_WINDOWS_NUCLEO: only the core and its tests (no Qt needed).
option(ZELU_WINDOWS_NUCLEO "Windows build of the core and its tests only" OFF)
# The host build's drawing program for the shop's pictures (tools/icones):
# a Windows program cannot run during the build.
set(ZELU_DESENHAR_ICONES "" CACHE FILEPATH "desenhar-icones of a Linux build")

find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
# FindICU knows the static names ("s" in front) only for MSVC.
find_library(ICU_UC_LIBRARY_RELEASE NAMES sicuuc icuuc)
find_library(ICU_DATA_LIBRARY_RELEASE NAMES sicudt icudt)
find_package(ICU REQUIRED COMPONENTS uc data)
# Static: the common library needs the data library after it on the line.
set_property(TARGET ICU::uc APPEND PROPERTY INTERFACE_LINK_LIBRARIES ICU::data)
find_package(GTest REQUIRED)
include(GNUInstallDirs)
include(cmake/Zelu.cmake)
enable_testing()

# Wide-character Windows API by default; ICU is linked statically.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00 U_STATIC_IMPLEMENTATION)
# Tests and demos run under wine through build/wine-rodar (its own prefix,
# the folders of the DLLs); gtest_discover_tests and add_test take it from here.
set(ZELU_WINE_PREFIXO "${CMAKE_BINARY_DIR}/wine" CACHE PATH "wine prefix of the tests")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-libgcc-file-name OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(pasta_libgcc "${libgcc}" DIRECTORY)
set(pastas_dll "${ZELU_WINDOWS_DEPS}/qt/bin" "${pasta_libgcc}" "/usr/${ZELU_MINGW}/lib")
list(TRANSFORM pastas_dll PREPEND "Z:")
string(REPLACE "/" "\\" pastas_dll "${pastas_dll}")
string(REPLACE "/" "\\" ZELU_WINE_PLUGINS "Z:${ZELU_WINDOWS_DEPS}/qt/plugins")
set(ZELU_WINE_PATH "${pastas_dll}")
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-rodar.in ${CMAKE_BINARY_DIR}/wine-rodar @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-rodar)

add_subdirectory(src/core)
add_subdirectory(tests/apoio)
file(GLOB grupos_nucleo LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/core/*)
list(SORT grupos_nucleo)
foreach(g ${grupos_nucleo})
  if(IS_DIRECTORY ${g} AND EXISTS ${g}/CMakeLists.txt)
    add_subdirectory(${g})
  endif()
endforeach()
if(ZELU_WINDOWS_NUCLEO)
  return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
add_subdirectory(resources)
add_subdirectory(src/platform)
add_subdirectory(src/kit)
add_subdirectory(src/tracker)
add_subdirectory(src/views)
add_subdirectory(src/app)
add_subdirectory(tools/zelu-mente)
# The test groups that have a Windows form so far.
set(ZELU_WINDOWS_TESTES platform tracker views views_lembretes)
foreach(g ${ZELU_WINDOWS_TESTES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${g}/CMakeLists.txt)
    add_subdirectory(tests/${g})
  endif()
endforeach()

# ZeluPet.exe as a Linux command (the substitute pet's --zelupet in
# scripts/windows-demo starts the tools through it).
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/ZeluPet-wine CONTENT
  "#!/bin/sh\nexec \"${CMAKE_BINARY_DIR}/wine-rodar\" \"${CMAKE_BINARY_DIR}/ZeluPet.exe\" \"$@\"\n")
file(CHMOD ${CMAKE_BINARY_DIR}/ZeluPet-wine PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

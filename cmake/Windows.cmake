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
# Tests run under wine through cmake/wine-teste (its own prefix and the
# folders of the DLLs); gtest_discover_tests and add_test take it from here.
set(ZELU_WINE_PREFIXO "${CMAKE_BINARY_DIR}/wine" CACHE PATH "wine prefix of the tests")
set(ZELU_WINE_DLLS "${CMAKE_BINARY_DIR}")
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/cmake/wine-teste)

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

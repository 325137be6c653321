# The Windows build (MinGW-w64 cross build with cmake/mingw-w64.cmake and the
# dependencies of scripts/windows-deps; scripts/windows-build runs it). The
# download client (libcurl with Schannel), the engine archive (libzip), the
# bills ledger (Qt's Firebird driver; fbclient.dll comes with the engine it
# downloads) and the updater are all built.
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
# Qt's Firebird driver lives in a part of its own (scripts/windows-deps).
set(ZELU_WINDOWS_QIBASE "")
foreach(parte ${ZELU_WINDOWS_PARTES})
  if(parte MATCHES "^qibase-")
    set(ZELU_WINDOWS_QIBASE "${ZELU_WINDOWS_DEPS}/${parte}")
  endif()
endforeach()
if(ZELU_WINDOWS_QIBASE)
  string(REPLACE "/" "\\" plugins_qibase "Z:${ZELU_WINDOWS_QIBASE}/plugins")
  string(APPEND ZELU_WINE_PLUGINS ";${plugins_qibase}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/wine-rodar.in ${CMAKE_BINARY_DIR}/wine-rodar @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-rodar)
# Qt's offscreen platform (the window tests) finds fonts on Windows only in
# QT_QPA_FONTDIR and has none of its own: without it every text is measured
# in a box font twice as wide. Liberation Sans has the widths of Windows'
# Arial. (Wine does not hand QT_* variables on, so the tests set it.)
set(ZELU_AMBIENTE_GUI "QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/liberation2")

if(NOT ZELU_WINDOWS_NUCLEO)
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)
  # Static zlib, libzip and libcurl from scripts/windows-deps.
  find_package(ZLIB REQUIRED)
  find_package(libzip 1 REQUIRED CONFIG)
  find_package(CURL 7 REQUIRED CONFIG)
  # Under the name the Linux build's pkg-config gives it.
  add_library(PkgConfig::LIBZIP INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::LIBZIP INTERFACE libzip::zip)
  target_compile_definitions(PkgConfig::LIBZIP INTERFACE ZIP_STATIC)
endif()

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

add_subdirectory(resources)
add_subdirectory(src/platform)
add_subdirectory(src/kit)
add_subdirectory(src/tracker)
add_subdirectory(src/views)
# The bills ledger with Qt's Firebird driver (a part of its own in the cache).
if(NOT ZELU_WINDOWS_QIBASE)
  message(FATAL_ERROR "Qt's Firebird driver is missing from ${ZELU_WINDOWS_DEPS}: run scripts/windows-deps")
endif()
find_package(Qt6 REQUIRED COMPONENTS Sql PrintSupport)
add_subdirectory(src/contas)
add_subdirectory(src/updates)
add_subdirectory(src/app)
add_subdirectory(tools/zelu-mente)
add_subdirectory(tools/pet-substituto)
# The test groups that have a Windows form so far.
set(ZELU_WINDOWS_TESTES app platform tracker views/comum views/conversa views/lembretes views/pedidos views/apoie
  views/loja pet pet_janela contas updates)
foreach(g ${ZELU_WINDOWS_TESTES})
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${g}/CMakeLists.txt)
    add_subdirectory(tests/${g})
  endif()
endforeach()
add_subdirectory(tests/contas_win)

# Qt's own Portuguese texts for the standard dialogs, from the host's
# qt6-translations-l10n: qt_pt_BR.qm loads only with every catalogue it
# names. Beside ZeluPet.exe and the tests, as the archive and the installer
# lay them out ("translations" beside the program).
find_path(ZELU_TRADUCOES_QT qt_pt_BR.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH
  REQUIRED)
foreach(pasta ${CMAKE_BINARY_DIR}/translations ${CMAKE_BINARY_DIR}/tests/translations)
  file(COPY ${ZELU_TRADUCOES_QT}/qt_pt_BR.qm ${ZELU_TRADUCOES_QT}/qtbase_pt_BR.qm
    ${ZELU_TRADUCOES_QT}/qtmultimedia_pt_BR.qm DESTINATION ${pasta})
endforeach()

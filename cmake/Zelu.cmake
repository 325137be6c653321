# Shared compile settings: every target of ours links zelu_config.
add_library(zelu_config INTERFACE)
target_compile_features(zelu_config INTERFACE cxx_std_20)
target_compile_options(zelu_config INTERFACE -Wall -Wextra)
target_compile_definitions(zelu_config INTERFACE
  ZELU_FONTE_DIR="${CMAKE_SOURCE_DIR}"
  ZELU_BUILD_DIR="${CMAKE_BINARY_DIR}")

include(GoogleTest)

# zelu_teste(NOME FONTES a.cpp ... LIBS x ... [GUI] [AMBIENTE VAR=valor ...])
# One GoogleTest binary, registered with CTest. GUI binaries get a QApplication
# main and run on the offscreen platform unless AMBIENTE says otherwise.
function(zelu_teste nome)
  cmake_parse_arguments(T "GUI" "" "FONTES;LIBS;AMBIENTE;ROTULOS" ${ARGN})
  add_executable(${nome} ${T_FONTES})
  if(T_GUI)
    # The GUI main puts QT_QPA_PLATFORM=offscreen in place unless already set.
    target_sources(${nome} PRIVATE ${CMAKE_SOURCE_DIR}/tests/apoio/main_gui.cpp)
    target_link_libraries(${nome} PRIVATE Qt6::Widgets Qt6::Test)
  else()
    target_sources(${nome} PRIVATE ${CMAKE_SOURCE_DIR}/tests/apoio/main.cpp)
  endif()
  # Extra variables are put in place by the test's own main, before any test
  # runs, so they hold both under ctest and when the binary is run by hand.
  if(T_GUI)
    list(APPEND T_AMBIENTE ${ZELU_AMBIENTE_GUI})
  endif()
  string(REPLACE ";" "\\n" ambiente "${T_AMBIENTE}")
  target_compile_definitions(${nome} PRIVATE ZELU_AMBIENTE_TESTE="${ambiente}")
  target_link_libraries(${nome} PRIVATE GTest::gtest GTest::gmock zelu_config zelu_apoio_testes ${T_LIBS})
  set_target_properties(${nome} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(TARGET figurante)
    add_dependencies(${nome} figurante)
  endif()
  set(propriedades TIMEOUT 120)
  if(T_ROTULOS)
    list(APPEND propriedades LABELS "${T_ROTULOS}")
  endif()
  # Generous: under wine a first start also starts its server.
  gtest_discover_tests(${nome} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ${propriedades})
endfunction()

# zelu_trava(TRAVA binario ...): the tests of these binaries run one at a
# time (CTest's resource lock TRAVA), for tests that share one system-wide
# object. gtest_discover_tests names them only at test time, hence the
# include file.
function(zelu_trava trava)
  set(arquivo ${CMAKE_CURRENT_BINARY_DIR}/${trava}_trava.cmake)
  set(corpo "")
  foreach(b ${ARGN})
    string(APPEND corpo "foreach(t \${${b}_TESTS})\n  set_tests_properties(\${t} PROPERTIES RESOURCE_LOCK ${trava})\nendforeach()\n")
  endforeach()
  file(WRITE ${arquivo} "${corpo}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${arquivo})
endfunction()

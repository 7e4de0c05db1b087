include(GoogleTest)

# A compiler warning in the program's own code or in its tests fails the build (third-party headers come in as
# system headers and are not checked). The sanitizer build's instrumented code draws false warnings of its own, so
# it is left out.
option(KAVO_WARNINGS_AS_ERRORS "Fail the build on a compiler warning in src/ and tests/" ON)
function(kavo_warnings_as_errors target)
    if(KAVO_WARNINGS_AS_ERRORS AND NOT KAVO_SANITIZE)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Folder of the Firebird server that database tests run through over TCP (tests/support starts and stops it).
set(KAVO_TEST_SERVER_FOLDER ${CMAKE_BINARY_DIR}/test-server)

# kavo_add_test(<name> [OVER_SERVER | SERVER_CASES <pattern>...] [WIDGETS] SOURCES ... LIBS ...): one GoogleTest
# executable, each test case a ctest test, run headless. OVER_SERVER runs every case a second time (named
# "server.<case>") with its databases reached through the test server over TCP instead of the embedded engine;
# SERVER_CASES runs so only the cases that match one of its GoogleTest patterns ("Suite.*", "Suite.Case"): the
# ones whose code writes or locks, where two sessions and a server that stops answering meet. WIDGETS runs the
# cases inside a QApplication with the message boxes as the dialogs' default; without it inside a QGuiApplication
# (fonts and painting for the report engine, no widget library linked).
function(kavo_add_test name)
    cmake_parse_arguments(ARG "OVER_SERVER;WIDGETS" "" "SOURCES;LIBS;SERVER_CASES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    kavo_warnings_as_errors(${name})
    if(ARG_WIDGETS)
        set(test_main kavo_test_main_widgets)
        set_target_properties(${name} PROPERTIES KAVO_WIDGET_TEST ON)
    else()
        set(test_main kavo_test_main)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${test_main} kavo_test_support GTest::gtest GTest::gmock Qt6::Test)
    # Qt texts in failure messages as text, in every test.
    target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/qtprinters.h)
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 60)
    if(ARG_OVER_SERVER OR ARG_SERVER_CASES)
        if(ARG_OVER_SERVER)
            set(server_cases "*")
        else()
            list(JOIN ARG_SERVER_CASES ":" server_cases)
        endif()
        gtest_discover_tests(${name}
            TEST_PREFIX "server."
            TEST_LIST ${name}_OVER_SERVER
            TEST_FILTER "${server_cases}"
            EXTRA_ARGS --test-server=${KAVO_TEST_SERVER_FOLDER}
            DISCOVERY_MODE PRE_TEST
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" FIXTURES_REQUIRED test_server
            DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

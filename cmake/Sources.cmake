# Each library is the .cpp files of its folder tree; new files join without editing lists.
function(folder_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# One GoogleTest executable per test folder, run through CTest.
function(add_gtest_folder name dir)
  folder_sources(srcs ${dir})
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} test_support GTest::gtest GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${TEST_CODE_OPTIONS})
  use_precompiled_headers(${name} TEST)
  # In a batch each test file is an included file, where GCC warns about a test deriving from a
  # fixture of the file's anonymous namespace as it would in a header; in one batch it is harmless.
  if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()

# A library made of its folder's sources, with src/ on its users' include path.
# folder_library(NAME SHARED|STATIC [PUBLIC deps...] [PRIVATE deps...])
# Static ones are linked into the plug-in, so they are position-independent.
function(folder_library name kind)
  folder_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  add_library(${name} ${kind} ${srcs})
  if(kind STREQUAL "STATIC")
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} ${ARGN})
  use_precompiled_headers(${name})
endfunction()

# Files that define a file-local helper or constant under the same name as another file of their
# target: in a unity build they are compiled on their own rather than in a batch with it.
function(compile_apart)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

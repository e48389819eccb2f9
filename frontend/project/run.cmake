# The Run command and the engine library loader (TDynamicLibrary), on the run
# steps shared with the headless runner. Included from this folder's
# CMakeLists.txt.
add_library(pylox_run STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dynlib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunOrchestration.cpp)
target_include_directories(pylox_run PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(pylox_run PUBLIC pylox_project pylox_components pylox_host Qt6::Core)

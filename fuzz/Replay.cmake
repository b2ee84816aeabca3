# Included by tests/CMakeLists.txt: every fuzz target also builds with the ordinary compiler as
# replay_<name> (the target's source plus ReplayMain.cpp, no libFuzzer), and one test per target
# feeds it every file of fuzz/regressions/<name>/ and fuzz/corpus/<name>/ (missing folders are
# empty), so inputs that once crashed keep being checked by ./test and CI.
file(GLOB _fuzz_targets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
foreach(src ${_fuzz_targets})
  get_filename_component(stem ${src} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${stem})
  add_executable(replay_${name} ${src} ${PROJECT_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_include_directories(replay_${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(replay_${name} PRIVATE velkor_model velkor_warnings)
  add_test(NAME fuzz_replay.${name}
           COMMAND replay_${name} ${PROJECT_SOURCE_DIR}/fuzz/regressions/${name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
endforeach()

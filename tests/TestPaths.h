// Where the tests find their data and the programs they start. The paths
// differ per build tree, so they live in one generated source of each test
// binary instead of on every compile line (which would keep the compiler
// cache from sharing objects between clones).
#pragma once

extern const char* const kZavTestData;  // the source tree's tests/ folder
extern const char* const kZavEditorExe; // test_app only
extern const char* const kConvZavExe;   // test_convzav only

#define ZAV_TEST_DATA kZavTestData
#define ZAVEDITOR_EXE kZavEditorExe
#define CONVZAV_EXE kConvZavExe

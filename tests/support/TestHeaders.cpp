// The source that the tests' precompiled headers are made with (see
// tests/CMakeLists.txt); it holds nothing of its own.

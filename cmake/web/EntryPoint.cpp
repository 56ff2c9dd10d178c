// Browser build only: clang 15 names a main that takes arguments __main_argc_argv, as newer Emscripten's start-up
// expects; the start-up of Emscripten 3.1.6 calls main. This main hands over to the program's.
extern "C" int __main_argc_argv(int argc, char** argv);
extern "C" int WebEntryPoint(int argc, char** argv) __asm__("main");
extern "C" int WebEntryPoint(int argc, char** argv) { return __main_argc_argv(argc, argv); }

// A library that is no plug-in: it exports something, but no entry point.
extern "C" __attribute__((visibility("default"))) int NotTheEntryPoint() { return 0; }

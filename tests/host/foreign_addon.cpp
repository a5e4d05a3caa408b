// A library that has an add-on's file name but none of its exports.
#if defined(_WIN32)
extern "C" __declspec(dllexport) int something_else() {
    return 0;
}
#else
extern "C" __attribute__((visibility("default"))) int something_else() {
    return 0;
}
#endif

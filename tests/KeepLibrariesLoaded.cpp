// Shared libraries stay loaded until the test process ends. The display's
// close at exit unloads the software GL driver before the leak checker runs,
// and what the driver keeps until then would show as leaks in an unknown
// module that no suppression can name. Linked into every test binary, this
// definition takes the place of the C library's for every caller.
extern "C" int dlclose(void*) { return 0; }

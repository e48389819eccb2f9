// An engine library that refuses every call as an engine of another version
// does (status 1): the batch run must stop and leave everything as it was.
extern "C" __attribute__((visibility("default"))) int IPYLOX(int, int) { return 1; }

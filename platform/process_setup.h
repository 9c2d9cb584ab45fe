// What every program of kmscale sets up about its process before it does anything else.
#pragma once

namespace kmscale {

// The numeric environment (EstablishNumericEnvironment). On Linux SIGXFSZ ignored: a file beyond
// the file-size limit must fail its write (EFBIG) rather than end the program, so that the writer
// can report "Stream write error" and the earlier file stays. On Windows standard output and error
// in binary mode (see standard_streams.h).
void SetUpProcess();

}  // namespace kmscale

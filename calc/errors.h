// The errors of kmscale. Every error carries the English message that the error box (or the
// command-line tool) shows; the kind tells what went wrong. No part of the calculation catches
// them.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace kmscale {

// The one base of every error the system raises.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Floating-point faults: the three the numeric environment turns into errors.
class EMathError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// A number text that the conversions refuse.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A decimal mark from the regional settings that cannot be told from the number around it (a
// digit, a sign, "E", a blank, a control character): every number read or written under it would
// be ambiguous, so nothing is computed.
class EDecimalMarkError : public Exception {
 public:
  explicit EDecimalMarkError(const std::string& mark)
      : Exception("The decimal mark \"" + mark +
                  "\" of the regional settings cannot be told from the digits, signs and blanks "
                  "of a number; choose another in the regional settings") {}
};

// A scale denominator for which the step table has no row step.
class ERowStepError : public Exception {
 public:
  explicit ERowStepError(int scaleDenominator);
};

// A sheet whose row loop would not end in reasonable time: more rows than a kilometre scale can
// have, or kilometre values too large to grow by the row step. Frame latitudes far outside −90°
// to 90° lead here, and so does an ellipsoid far larger than the Earth.
class ERowRangeError : public Exception {
 public:
  using Exception::Exception;
};

// The report file could not be created at the chosen path.
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

// A file to read (a table of sheets) could not be opened or read at the path given.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

// A file to read (a table of sheets) is larger than the program reads: it may be no table at all
// (a device that never ends), and reading it would fill the memory.
class EFTooLargeError : public Exception {
 public:
  EFTooLargeError(const std::string& path, std::size_t most)
      : Exception("File " + path + " is larger than " + std::to_string(most) + " bytes") {}
};

// Writing the report file failed.
class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
};

// The file was saved, but the folder's record of its new name could not be made sure to reach the
// disk: it holds the new content, which a crash may still undo.
class EUnsyncedError : public Exception {
 public:
  explicit EUnsyncedError(const std::string& path)
      : Exception("The file " + path +
                  " holds the new text, but its folder could not be synced: a crash may undo "
                  "the save") {}
};

}  // namespace kmscale

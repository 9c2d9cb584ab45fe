// The errors of kmscale. Every error carries the English message that the error box (or the
// command-line tool) shows; the kind tells what went wrong. No part of the calculation catches
// them.
#pragma once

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

// A scale denominator for which the step table has no row step.
class ERowStepError : public Exception {
 public:
  explicit ERowStepError(int scaleDenominator);
};

// A sheet whose row loop would not end in reasonable time: more rows than a kilometre scale can
// have, or kilometre values too large to grow by the row step. Only frame latitudes far outside
// −90° to 90° lead here.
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

// Writing the report file failed.
class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
};

}  // namespace kmscale

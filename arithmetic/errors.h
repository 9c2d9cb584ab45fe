// The base of every error kmscale raises, and the arithmetic's own faults. Every error carries
// the English message that the error box (or the command-line tool) shows; the kind tells what
// went wrong. No part of the calculation catches them.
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

}  // namespace kmscale

// The base of every error kmscale raises, and the arithmetic's own faults. Every error carries
// the English message that the error box (or the command-line tool) shows; the kind tells what
// went wrong. No part of the calculation catches them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kmscale {

// The one base of every error the system raises. The message is kept whole, a NUL of a text it
// quotes included, where what() ends at the first NUL.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message)
      : std::runtime_error(message), message_(std::make_shared<const std::string>(message)) {}
  std::string Message() const { return *message_; }

 private:
  // Shared, so that copying the error (as throwing does) cannot fail.
  std::shared_ptr<const std::string> message_;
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

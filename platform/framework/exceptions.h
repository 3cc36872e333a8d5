#pragma once
// The framework's exceptions. Every one is a base::Error, so the default error report and any
// caller that catches the program's errors see them with their message unchanged.
#include <string>

#include "platform/base/error.h"

class Exception : public base::Error {
 public:
  explicit Exception(const std::string& message) : base::Error(message) {}
  std::string Message() const { return what(); }
};

// A text that is not a number, a number out of range, a date that cannot be shown.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Picture bytes no decoder accepts, or a file extension no picture class is registered for.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A file that cannot be opened or created.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// A stream that ends before the bytes asked for, or a write that fails.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

// A list index out of range, or a duplicate refused by a sorted list.
class EStringListError : public Exception {
 public:
  using Exception::Exception;
};

// An operation the object's state does not allow (for example drawing with an index out of an
// image list, or a control that needs a parent window before it has one).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

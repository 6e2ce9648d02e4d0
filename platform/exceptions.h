// exceptions.h: the errors that leave a handler and are shown to the player.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Base of every error that the application reports in a message box.
class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened for reading.
class EFOpenError : public Exception {
  public:
    using Exception::Exception;
};
// A file could not be created or written.
class EFCreateError : public Exception {
  public:
    using Exception::Exception;
};
// A picture file holds no valid bitmap.
class EInvalidGraphic : public Exception {
  public:
    using Exception::Exception;
};
// A line of a list was asked for that does not exist.
class EStringListError : public Exception {
  public:
    using Exception::Exception;
};
// Text is no valid integer.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};
// The system has no timer left.
class EOutOfResources : public Exception {
  public:
    using Exception::Exception;
};

// Returns a message as the player sees it: with a full stop added when its last character sorts
// after ".". Bytes compare unsigned, so a message ending in a letter beyond ASCII gets its stop.
inline std::string MessageText(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

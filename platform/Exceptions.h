#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// Error types of the program. Messages are UTF-8 and are shown to the user
// as they stand (the error box appends the final ".").
class Exception : public std::runtime_error {
public:
    // systemError: the errno of the failed call, 0 when none; start-up turns
    // it into advice the user can act on (free disk space, a writable folder).
    explicit Exception(const std::string& message, int systemError = 0)
        : std::runtime_error(message), systemError_(systemError) {}
    int SystemError() const { return systemError_; }

private:
    int systemError_;
};

// A text that is not an integer under the strict conversion.
class ConvertError : public Exception {
    using Exception::Exception;
};

// A file exists but cannot be opened for reading.
class FileOpenError : public Exception {
    using Exception::Exception;
};

// A file cannot be created (or replaced) for saving.
class FileCreateError : public Exception {
    using Exception::Exception;
};

// Writing the bytes of a file failed (disk full, I/O error).
class FileWriteError : public Exception {
    using Exception::Exception;
};

// A file that another program changed while a change of it was being made:
// the change is not made over what that program wrote.
class FileChangedError : public Exception {
    using Exception::Exception;
};

// A data file that did not load whole (or holds a value that is no integer
// where one must be): it is left as it is rather than written over.
class DamagedFileError : public Exception {
    using Exception::Exception;
};

// An operating-system service failed.
class OsError : public Exception {
    using Exception::Exception;
};

// An amount of money or a total that would leave the signed 32-bit range the
// data files hold: the change is refused rather than wrapped.
class AmountRangeError : public Exception {
    using Exception::Exception;
};

} // namespace platform

#pragma once
// The base of every binary file handle: a sticky error code and the open
// stream. Once an error is recorded it stays until the handle is destroyed,
// so a caller may run a whole sequence of reads or writes and check once.
#include <cstddef>
#include <cstdio>
#include <string>

enum FileHandleError {
    FILE_NO_ERROR = 0,
    FILE_COULD_NOT_OPEN = 1,
    FILE_STRING_TOO_LONG = 2,
    FILE_READ_ERROR = 3,
    FILE_WRITE_ERROR = 4,
    FILE_SYNTAX_ERROR = 5,
    FILE_PREMATURE_END = 6,
};

class FileHandle {
public:
    FileHandle() = default;
    virtual ~FileHandle();
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    // Closes the stream when one is open and forgets it; closing twice does
    // nothing more. True when the handle met no error up to and including
    // the close. The error code survives the close, so a write that failed
    // on its last flush is still reported afterwards.
    virtual bool close();
    virtual bool isOpen() const;
    // Open, no error recorded and none flagged on the stream.
    virtual bool isOk() const;

    FileHandleError getError() const { return error; }
    std::string getErrorMessage() const;

protected:
    // Opens a file named by UTF-8 text with a stdio mode ("rb", "wb"); when
    // that fails, or the stream reports an error, error 1 and false.
    bool open(const std::string& name, const char* mode);
    // The stream's length in bytes, measured from its end; the position is
    // then set to the given offset.
    size_t measureSize(long resumeAt);
    // The stream's position, 0 without a stream.
    size_t position() const;
    // Flushes and closes a stream that was written to; when either fails
    // the data may not all be in the file, which is error 4.
    void finishWriting();

    FileHandleError error = FILE_NO_ERROR;
    std::FILE* file = nullptr;
};

/*
 * Tries dated names in turn, the plain date first, then the date with -2, -3 and so on up to a
 * limit, and either moves the file to the first free one or gives it that name as well. The
 * attempt itself reports a taken name, which sends the loop to the next number; a move or copy
 * that fails for another reason ends it with an error text.
 */
#include "files/dated_copy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A dated name beyond which a folder is taken to be flooded with copies.
constexpr int mostCopiesOfOneDate = 1000;

bool exists(const std::string& path)
{
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
    struct stat found {};
    return ::lstat(path.c_str(), &found) == 0;
}

// Renames without ever replacing a file; EEXIST when the name is taken.
bool renameToFreeName(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two can mean that the flag or the call is not supported; other errors, EEXIST among
    // them, go back to the caller in errno.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot refuse the replacement itself.
    if (exists(to)) {
        // Gives the caller's loop the same sign as renameat2 does, so it tries the next number.
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

std::string datedCopyName(const std::string& file, const std::string& date)
{
    const std::filesystem::path path(file);
    return (path.parent_path() / (path.stem().string() + "." + date + path.extension().string())).string();
}

bool moveToDatedCopy(const std::string& from, const std::string& original, const std::string& date,
                     std::string& copy, std::string& errorText)
{
    for (int number = 1; number <= mostCopiesOfOneDate; ++number) {
        copy = datedCopyName(original, number == 1 ? date : date + "-" + std::to_string(number));
        if (renameToFreeName(from, copy)) {
            return true;
        }
        if (errno != EEXIST) {
            errorText = "Could not move " + from + " to " + copy + ": " + std::strerror(errno);
            return false;
        }
    }
    errorText = "Could not move " + from + ": every dated name of " + original + " is taken";
    return false;
}

bool keepDatedCopy(const std::string& file, const std::string& date, std::string& copy, std::string& errorText)
{
    for (int number = 1; number <= mostCopiesOfOneDate; ++number) {
        copy = datedCopyName(file, number == 1 ? date : date + "-" + std::to_string(number));
        if (::link(file.c_str(), copy.c_str()) == 0) {
            return true;
        }
        if (errno == EEXIST) {
            continue;
        }
        // Where no hard link can be made the bytes are copied; copy_options::none turns a taken
        // name into an error instead of overwriting it.
        std::error_code error;
        if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error)) {
            return true;
        }
        if (error != std::errc::file_exists) {
            errorText = "Could not keep " + file + " as " + copy + ": " + error.message();
            return false;
        }
    }
    errorText = "Could not keep " + file + ": every dated name of it is taken";
    return false;
}

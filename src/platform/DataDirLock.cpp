/*
 * Claims a data directory for one process by taking an exclusive flock on a file inside it. The
 * constructor runs Take, which makes and checks the directory, opens the file, locks it without
 * waiting and then writes the process id into it. The open descriptor is the lock: held() looks at
 * nothing else, so any failure after the open has to close it again. A process that loses the race
 * reads the id to name the holder in its message.
 */
#include "platform/DataDirLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {

// The process that holds the lock wrote its id into the file; empty when it cannot be read.
std::string HolderOf(int fd) {
    // At most 23 bytes are read. An empty file, a read error or anything but digits gives no
    // holder, so the message simply leaves the process out.
    char text[24] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return {};
    std::string holder(text, static_cast<std::size_t>(got));
    if (holder.find_first_not_of("0123456789") != std::string::npos) return {};
    return holder;
}

}  // namespace

DataDirLock::DataDirLock(std::filesystem::path dir) : dir_(std::move(dir)) {
    // Take can fail with the file already open. Closing it here makes held() false and gives up a
    // lock taken just before the id could not be written.
    if (!Take() && fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

// Closing the descriptor releases the lock. The file itself stays, and its leftover id means
// nothing without a lock on it.
DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);
}

bool DataDirLock::Take() {
    const std::string name = dir_.string();
    std::error_code error;
    std::filesystem::create_directories(dir_, error);
    if (error) {
        problem_ = "the data directory " + name + " cannot be made: " + error.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir_, error)) {
        problem_ = "the data directory " + name + " is not a directory";
        return false;
    }
    // O_TRUNC is left out because the lock is not yet ours: truncating would wipe the id of a
    // running holder. O_CLOEXEC keeps a program started by the game from inheriting the descriptor
    // and holding the lock after the game ends.
    fd_ = open((dir_ / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = "the data directory " + name + " cannot be written: " + std::strerror(errno);
        return false;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since building the message may change errno.
        const int why = errno;
        if (why != EWOULDBLOCK) {
            problem_ = "the data directory " + name + " cannot be locked: " + std::strerror(why);
            return false;
        }
        const std::string holder = HolderOf(fd_);
        problem_ = "the data directory " + name + " is in use by another game" +
                   (holder.empty() ? std::string() : " (process " + holder + ")");
        return false;
    }
    // Shown to a second game that finds the directory taken.
    const std::string self = std::to_string(getpid());
    // Emptied first because ids differ in length: writing 678 over 12345 would otherwise leave
    // 67845.
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, self.data(), self.size(), 0) != static_cast<ssize_t>(self.size())) {
        problem_ = "the data directory " + name + " cannot be written: " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace platform

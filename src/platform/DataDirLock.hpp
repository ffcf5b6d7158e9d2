#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The data directory of one running game: made when missing, checked to be a directory the game can
// write in, and held through an exclusive lock on a file inside it for as long as this object lives. A
// second game on the same directory cannot take it, so two games never overwrite each other's progress.
// The lock goes with the process: a killed game leaves nothing to clean up.
class DataDirLock {
public:
    explicit DataDirLock(std::filesystem::path dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the directory is not held, naming it; empty while held.
    const std::string& problem() const { return problem_; }

    static constexpr const char* kFileName = "game.lock";

private:
    bool Take();

    std::filesystem::path dir_;
    std::string problem_;
    int fd_ = -1;
};

}  // namespace platform

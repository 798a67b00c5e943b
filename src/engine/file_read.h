// Reading a file the game is given (scene data, the progress file, a script, a texture's header).
// Only a regular file of a bounded size is read. The file is opened without blocking, so a FIFO or
// a device is refused instead of waited on, and its size is checked before its bytes are read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace lifesim {

struct FileRead {
    enum class Status {
        Read,       // bytes holds the whole file (or its head, for readFileHead)
        Missing,    // nothing at the path (or a folder on the way is missing)
        NotRegular, // a folder, FIFO, device or socket
        TooLarge,   // a regular file over the size limit
        Unreadable, // it cannot be opened or read: permissions, a symbolic link loop, a name too
                    // long
    };
    Status status = Status::Missing;
    std::string bytes;
    std::string problem; // what is wrong, to follow "FILE: ": "it is a FIFO, not a regular file"
    int error = 0;       // the system's error number when opening or reading failed

    bool ok() const { return status == Status::Read; }
};

// The whole file, when it is a regular file of at most maxBytes bytes.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The first bytes of a regular file of any size: at most headBytes of them.
FileRead readFileHead(const std::filesystem::path& path, std::size_t headBytes);

// "4 MiB", "512 KiB", "100 bytes": a limit as the messages and the documentation write it.
std::string byteSizeText(std::size_t bytes);

} // namespace lifesim

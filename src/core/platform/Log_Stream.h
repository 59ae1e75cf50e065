// A log opened for reading as a stream: a regular file, or a pipe that a
// program writes into (candump piped through a FIFO). Opening never waits on
// its own: a pipe that no program writes to is given up after a bounded wait,
// not waited for without end. The system's side is in Log_Stream_<system>.cpp.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

using Log_Stream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The open stream, or an empty one with why in `error` (a missing file, a
// folder or a device, a pipe without data or writer for wait_ms).
Log_Stream Open_Log_Stream(const std::string& path, int wait_ms, std::string& error);

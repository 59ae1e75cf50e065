// Starting an external program and watching for its end without waiting on it.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

// A program that could not be started; the text names it and gives the system's reason.
class Start_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a program ended: its exit code, the signal that ended it, or nothing
// known (someone else collected its status).
struct Program_End {
    enum class Kind { Exited, Signalled, Unknown };
    Kind How = Kind::Unknown;
    int Value = 0; // the exit code or the signal number
};

// A started program. Destroying the handle while the program still runs
// leaves it running; it is reaped as soon as it ends, and what it still
// writes is read and dropped, so that it never stops on a full pipe.
class Started_Program {
public:
    virtual ~Started_Program() = default;
    // True once the program has ended. Never blocks, so the GUI thread can poll it.
    virtual bool Has_Ended() = 0;
    // How it ended; meaningful once Has_Ended() has returned true.
    virtual Program_End End() const = 0;
    // What the program wrote to its stdout and stderr since the last call, as
    // one stream in the order written, at most Output_Read_Max bytes a call.
    // Never blocks: it takes only what has arrived, so the GUI thread can call
    // it at each poll. The starter gives the program one pipe as both streams
    // (POSIX: dup2 of its write end; Windows: CreatePipe, the write end as
    // STARTUPINFO hStdOutput and hStdError, read after PeekNamedPipe).
    virtual std::string Read_Output() = 0;
};

inline constexpr size_t Output_Read_Max = 64u << 10;

// The system's name of a signal that ends a program; empty when it has none.
std::string Signal_Name(int number);

class Program_Starter {
public:
    virtual ~Program_Starter() = default;
    // Starts `program` with the parameter text `parameters`, no shell between.
    // On Windows the program's quoted name, a blank and that text, exactly as
    // given, are the child's command line; elsewhere the text is split by the
    // same rules (Split_Command_Line) into the arguments. The child inherits
    // the current folder and the environment. Throws Start_Error when it cannot.
    virtual std::unique_ptr<Started_Program> Start(const std::string& program,
                                                   const std::string& parameters) = 0;
};

#ifdef _WIN32
class Windows_Program_Starter final : public Program_Starter {
public:
    std::unique_ptr<Started_Program> Start(const std::string& program,
                                           const std::string& parameters) override;
};
using System_Program_Starter = Windows_Program_Starter;
#else
class Posix_Program_Starter final : public Program_Starter {
public:
    std::unique_ptr<Started_Program> Start(const std::string& program,
                                           const std::string& parameters) override;
};
using System_Program_Starter = Posix_Program_Starter;
#endif

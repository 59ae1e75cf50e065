// Makes every file and folder sync of Write_File_Atomic fail with EIO while it lives.
#pragma once

#include "support/Sync_Seam.h"

#include <cerrno>

class Failing_Sync {
public:
    Failing_Sync() : previous_(Set_Sync_Call(&Fail)) {}
    ~Failing_Sync() { Set_Sync_Call(previous_); }
    Failing_Sync(const Failing_Sync&) = delete;
    Failing_Sync& operator=(const Failing_Sync&) = delete;

private:
    static int Fail(int) {
        errno = EIO;
        return -1;
    }
    Sync_Call previous_;
};

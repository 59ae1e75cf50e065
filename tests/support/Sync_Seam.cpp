/*
 * Sends each flush through one replaceable function pointer, at first the system's.
 */
#include "support/Sync_Seam.h"

#include "core/base/UComon.h"
#include "core/platform/File_Write.h"

namespace {

Sync_Call sync_call = System_Sync_To_Disk;

} // namespace

int Sync_To_Disk(int fd) {
    return sync_call(fd);
}

Sync_Call Set_Sync_Call(Sync_Call call) {
    const Sync_Call old = sync_call;
    // Never null, so Sync_To_Disk calls it unchecked.
    sync_call = call ? call : System_Sync_To_Disk;
    return old;
}

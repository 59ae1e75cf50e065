// The disk flush of the test programs: it replaces the core's weak
// Sync_To_Disk in every test program that uses it, so that a test can make
// flushes fail or watch them. The system's flush until a test puts in another call.
#pragma once

using Sync_Call = int (*)(int fd);

// Returns the call it replaces; nullptr puts the system's back.
Sync_Call Set_Sync_Call(Sync_Call call);

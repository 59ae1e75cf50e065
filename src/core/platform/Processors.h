// How many processors this process may run on.
#pragma once

// The processors of the process's affinity (which taskset and cpusets narrow),
// at least 1.
unsigned Usable_Processors();

// The lines of an ASC log, the text log that Windows bus tools export. A
// header before the records ("date ...", "base hex|dec  timestamps
// absolute|relative", "Begin Triggerblock ..."; "//" starts a comment), then
// one record a line, each starting with its time in seconds:
//   <time> <channel> <id>[x] Rx|Tx d <dlc> <bytes...> [anything]   a frame
//   <time> <channel> <id>[x] Rx|Tx r [<dlc>] [anything]             a remote frame
//   <time> CANFD <channel> Rx|Tx <id>[x] [<name>] <brs> <esi> <dlc> <length>
//          <bytes...> [<duration> <bits> <flags hex> anything]        a CAN FD line
// The "x" alone makes an identifier 29-bit, whatever its value; the header's
// base decides whether identifiers and bytes are hex or decimal. Error frames
// and other events (statistics, status, start of measurement...) are skipped.
// A CAN FD line whose flags lack the EDL bit (0x1000) holds a classic frame,
// remote with the flag 0x10.
#pragma once

#include "core/table/Candump_Line.h"
#include "core/table/Log_Fields.h"

#include <string_view>

class Asc_Line_Reader {
public:
    // The next line, without its line feed; the header lines read so far
    // decide how. A frame's fields stay valid until the next call.
    Candump_Line Read(std::string_view line);

private:
    int Base = 16;
    bool In_Block = false;
    Frame_Text Text;
};

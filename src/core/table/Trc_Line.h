// The lines of a TRC trace, versions 1.1 to 2.1. Lines starting with ';' are
// the header and comments; ";$FILEVERSION=V" decides the columns of the
// records after it, one record a line, fields separated by blanks:
//   1.1  N) O T I L D...          T: Rx or Tx a frame, any other a status
//   1.2  N) O B T I L D...
//   1.3  N) O B T I - L D...      ('-' a reserved column)
//   2.0  N O T I d l D...         T: DT data, FD, FB (BRS), FE (ESI), BI (both),
//   2.1  N O T B I d R L D...        RR remote; any other (ER, EC, ST, EV...) no frame
// N the record's number, O its time in ms, B the bus (1 where no column), I
// the identifier, d Rx or Tx, l the data's bytes, L the length code, D hex
// bytes ("RTR" in 1.x for a remote frame). In 2.x ";$COLUMNS=N,O,T,..."
// names the columns in their order. The identifier is 4 hex digits for an
// 11-bit one and 8 for a 29-bit one, as the trace writes it: 000007FF stays
// 29-bit, 0CF00400 is 0x0CF00400.
#pragma once

#include "core/table/Candump_Line.h"
#include "core/table/Log_Fields.h"

#include <string>
#include <string_view>

class Trc_Line_Reader {
public:
    // The next line, without its line feed; the header read so far decides
    // how. A frame's fields stay valid until the next call.
    Candump_Line Read(std::string_view line);

private:
    Candump_Line Read_Header(std::string_view line);
    int Version = 0; // 11 for 1.1 ... 21 for 2.1; 0 before the version line
    std::string Columns;
    Frame_Text Text;
};

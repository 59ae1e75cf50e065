// Small ASC and TRC logs of our own, one for each layout the readers take,
// each with what a reader must find in it: its frames in order.
#pragma once

#include <string>
#include <vector>

struct Fixture_Frame {
    std::string Id; // as candump writes it: 3 digits 11-bit, 8 digits 29-bit
    bool Fd = false;
};

struct Log_Fixture {
    std::string Name; // the file's name: its ending gives the format
    std::string Text;
    std::vector<Fixture_Frame> Frames;
    bool Python_Reads = true; // python-can 4.1 reads TRC 1.1 and 2.1 only
};

inline const std::vector<Log_Fixture>& Log_Fixtures() {
    static const std::vector<Log_Fixture> fixtures = {
        {"hex.asc",
         "date Tue Jan 5 05:45:00.000 am 2027\n"
         "base hex  timestamps absolute\n"
         "internal events logged\n"
         "// version 13.0.0\n"
         "Begin Triggerblock Tue Jan 5 05:45:00.000 am 2027\n"
         "   0.000000 Start of measurement\n"
         "   0.001000 1  123             Rx   d 8 01 02 03 04 05 06 07 08  Length = 0 BitCount = "
         "0\n"
         "   0.002000 1  7FFx            Rx   d 2 AA BB\n"
         "   0.003000 2  CF00400x        Tx   d 8 FF FF FF 68 13 FF FF FF\n"
         "   0.004000 1  100             Rx   r\n"
         "   0.005000 2  101             Rx   r 4\n"
         "   0.006000 1  ErrorFrame\n"
         "   0.007000 CANFD   1 Rx        1A0                                   1 0 d 32 00 01 02 "
         "03 "
         "04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F   0  "
         "  "
         "0      1000        0 0 0 0 0\n"
         "   0.008000 CANFD   2 Tx 18DAF110x  Diag_Request  0 0 8  8 02 10 03 00 00 00 00 00  0 0  "
         "1000  0 0 0 0 0\n"
         "   0.009000 1  Statistic: D 3 R 0 XD 1 XR 0 E 1 O 0 B 0.05%\n"
         "   0.010000 2  0x              Rx   d 0\n"
         "   0.011000 1  123             Rx   d 1 00\n"
         "End TriggerBlock\n",
         {{"123"},
          {"000007FF"},
          {"0CF00400"},
          {"100"},
          {"101"},
          {"1A0", true},
          {"18DAF110", true},
          {"00000000"},
          {"123"}}},
        {"dec.asc",
         "date Tue Jan 5 05:45:00.000 am 2027\r\n"
         "base dec  timestamps relative\r\n"
         "no internal events logged\r\n"
         "Begin Triggerblock Tue Jan 5 05:45:00.000 am 2027\r\n"
         "   0.001000 1  291             Rx   d 3 1 2 255\r\n"
         "   0.001000 1  2047x           Tx   d 1 16\r\n"
         "   0.001000 2  419364864x      Rx   d 2 0 0\r\n"
         "End TriggerBlock\r\n",
         {{"123"}, {"000007FF"}, {"18FF0000"}}},
        {"v11.trc",
         ";$FILEVERSION=1.1\n"
         ";$STARTTIME=46027.2395833333\n"
         ";\n"
         ";   Message Number\n"
         ";   |         Time Offset (ms)\n"
         ";   |         |        Type\n"
         ";   |         |        |        ID (hex)\n"
         ";   |         |        |        |     Data Length\n"
         ";   |         |        |        |     |   Data Bytes (hex) ...\n"
         ";   |         |        |        |     |   |\n"
         ";---+--   ----+----  --+--  ----+---  +  -+ -- -- -- -- -- -- --\n"
         "     1)      1059.9  Rx         0123  8  01 02 03 04 05 06 07 08\n"
         "     2)      1060.1  Rx     0CF00400  8  FF FF FF 68 13 FF FF FF\n"
         "     3)      1061.0  Warng  FFFFFFFF  4  00 00 00 08  BUSHEAVY\n"
         "     4)      1062.5  Tx     000007FF  2  AA BB\n"
         "     5)      1063.0  Rx         07FF  0\n",
         {{"123"}, {"0CF00400"}, {"000007FF"}, {"7FF"}}},
        {"v12.trc",
         ";$FILEVERSION=1.2\n"
         ";$STARTTIME=46027.2395833333\n"
         "     1)      1059.900 1  Rx         0123  8  01 02 03 04 05 06 07 08\n"
         "     2)      1060.100 2  Rx     0CF00400  1  FF\n"
         "     3)      1061.000 1  Warng  FFFFFFFF  4  00 00 00 08  BUSHEAVY\n"
         "     4)      1062.500 1  Rx         0100  4  RTR\n",
         {{"123"}, {"0CF00400"}, {"100"}},
         false},
        {"v13.trc",
         ";$FILEVERSION=1.3\n"
         ";$STARTTIME=46027.2395833333\n"
         "     1)      1059.900 1  Rx         0123 -  8    01 02 03 04 05 06 07 08\n"
         "     2)      1060.100 2  Tx     0000007F -  0\n",
         {{"123"}, {"0000007F"}},
         false},
        {"v20.trc",
         ";$FILEVERSION=2.0\n"
         ";$STARTTIME=46027.2395833333\n"
         "      1      1059.900 DT     0300 Rx 7  00 00 00 00 04 00 00\n"
         "      2      1060.100 FD     0500 Rx 12 01 02 03 04 05 06 07 08 09 0A 0B 0C\n"
         "      3      1061.000 ER           Rx 04 00 02 00 00\n"
         "      4      1062.500 BI 18EFC034 Tx 8  01 02 03 04 05 06 07 08\n"
         "      5      1063.000 RR     0100 Rx 3\n",
         {{"300"}, {"500", true}, {"18EFC034", true}, {"100"}},
         false},
        {"v21.trc",
         ";$FILEVERSION=2.1\n"
         ";$STARTTIME=46027.2395833333\n"
         ";$COLUMNS=N,O,T,B,I,d,R,L,D\n"
         ";\n"
         ";   Message   Time    Type    ID     Rx/Tx\n"
         ";   Number    Offset  |  Bus  [hex]  |  Reserved\n"
         ";   |         [ms]    |  |    |      |  |  Data Length Code\n"
         ";   |         |       |  |    |      |  |  |    Data [hex] ...\n"
         ";---+-- ------+------ +- +- --+----- +- +- +--- +- -- -- -- -- -- -- --\n"
         "      1      1059.900 DT 1      0300 Rx -  7    00 00 00 00 04 00 00\n"
         "      2      1060.100 DT 2  0CF00400 Tx -  8    FF FF FF 68 13 FF FF FF\n"
         "      3      1061.000 ER 1           Rx -  5    00 00 02 00 00\n"
         "      4      1062.500 DT 1  000007FF Rx -  0\n"
         "      5      1063.000 ST 1           Rx -  4    00 00 00 08\n",
         {{"300"}, {"0CF00400"}, {"000007FF"}}},
    };
    return fixtures;
}

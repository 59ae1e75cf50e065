/*
 * Holds the command line's verbs as one table of texts and handlers, and prints the help from it.
 * The short list, the usage line after bad arguments and the full page of one verb all read the
 * same rows, so a verb's wording is kept in one place. Callers outside reach the rows through
 * Cli_Verbs, while the printing functions walk the table directly or are handed a row. Nothing
 * here changes after start-up, so the functions may be called in any order. Long texts pass
 * through Print_Indented, which sets them in from the margin.
 */
#include "cli/Cli_Verbs.h"

#include <cstring>

namespace {

// A row gives, in order, the name typed by the user, the synopsis, the one-line summary, the
// details, the exit codes and the handler. Rows are listed in this order by Print_Usage.
// Neighbouring string literals join into one text, so a comma is what ends a field. The texts are
// wrapped by hand, since no code here wraps them. Numbers in them are plain words: a limit changed
// elsewhere has to be changed here too. The whole-workspace forms, build --all and report --plant,
// have no row of their own and are described under build and report.
const Cli_Verb verbs[] = {
    {"lang", "FILE [--json]", "a language file read over the English texts",
     "Reads a language file as the windows do and prints its version and every text\n"
     "that differs from the built-in English one, with its number. --json prints the\n"
     "version and all 800 texts as one JSON object.\n",
     "0  read\n"
     "1  missing, unreadable, not a regular file, or over 4 MiB\n",
     Cli_Lang},
    {"show", "PROJECT_DIR [--json]", "a configuration as the windows load it",
     "Prints the 31 communication parameters of ParGen.xml as stored, the filter\n"
     "mode and the used rows of both CobID tables. --json prints the same as one\n"
     "JSON object.\n",
     "0  shown\n"
     "2  a file that cannot be parsed, or bad arguments\n",
     Cli_Show},
    {"check", "PROJECT_DIR", "the address rules, then both CobID tables",
     "Runs the checks of the communication window on ParGen.xml, then the checks of\n"
     "the CobID window on both tables, and prints OK or the first failure as the\n"
     "windows word it. Rows beyond 2048 give a warning on stderr.\n",
     "0  OK\n"
     "1  a check failed\n"
     "2  a file that cannot be parsed, or bad arguments\n",
     Cli_Check},
    {"build", "PROJECT_DIR | --all WORKSPACE", "both device images into PROJECT_DIR/bin",
     "Runs the checks of check, then writes bin/bank_D0.bin and bin/bank_D1.bin,\n"
     "18432 bytes each, and prints each image's identifier count and checksum.\n"
     "Nothing is written when a check fails, and the images are written both or\n"
     "neither. A ParGen.xml or CobID_Access.xml that does not exist is said on\n"
     "stderr, with the start values the images then carry. While another\n"
     "tessavo-cli changes the configuration, build waits for it up to 5 s.\n"
     "With --all, builds every configuration of WORKSPACE/PROJECTS that passes its\n"
     "checks and prints a line for each: built, with both checksums, or not built,\n"
     "with the reason.\n",
     "0  both images written (--all: of every configuration)\n"
     "1  a check failed (on stderr); no image written (--all: some not built)\n"
     "2  a file that cannot be read, parsed or written, or the configuration held\n"
     "   by another writer past 5 s\n",
     Cli_Build},
    {"dump", "IMAGE [--json]", "decode a device image",
     "Prints every field of a device image, the fixed values and whether each holds,\n"
     "the stored and computed checksum, and the identifier pairs. --json prints the\n"
     "same as one JSON object.\n",
     "0  a sound image\n"
     "1  not a valid image\n"
     "2  missing, unreadable or not a regular file\n",
     Cli_Dump},
    {"route", "IMAGE ID [ID ...]", "what a device does with candump identifiers",
     "For each identifier, written as candump writes it (3 hex digits for 11 bits,\n"
     "8 for 29 bits), prints what the device of IMAGE does with it:\n"
     "\"123 -> 456\", \"123 -> 123\" or \"123 dropped\".\n",
     "0  routed\n"
     "2  an image dump refuses, or an identifier written any other way\n",
     Cli_Route},
    {"replay",
     "--d0 IMAGE0 --d1 IMAGE1 LOG [--seg0 IFACE] [--seg1 IFACE] [--format candump|asc|trc]",
     "a candump, ASC or TRC log through the pair",
     "Sends every frame of a log through the pair: a frame on segment 0 (interface\n"
     "can0 unless --seg0) goes through device 0's image, one on segment 1 (can1\n"
     "unless --seg1) through device 1's; the two interfaces differ. Each frame that\n"
     "crosses is printed as a candump log line on the other segment; a summary per\n"
     "direction goes to stderr, with the count of lines skipped (blank lines, error\n"
     "frames) when there are any. The format comes from the name's ending (.asc\n"
     ".trc; any other is candump) unless --format names it. In an ASC or TRC log the\n"
     "segments are channel numbers, as the log writes them: segment 0 is channel 1\n"
     "and segment 1 channel 2 unless --seg0 and --seg1 name others (a TRC log\n"
     "without a bus column is all channel 1); its header, comments and events are\n"
     "skipped lines too. Frames on other interfaces or channels are ignored. LOG may\n"
     "be a pipe that a program writes into (candump through a FIFO); one that no\n"
     "program writes to within 10 s is given up.\n",
     "0  replayed\n"
     "1  a malformed line (named)\n"
     "2  an unreadable image or log, or bad arguments\n",
     Cli_Replay},
    {"diff", "OLD NEW", "two images or two configurations: what changed",
     "Of two images (OLD.bin NEW.bin), prints the parameters that differ, then the\n"
     "identifier pairs added, removed and changed, then both checksums. Of two\n"
     "configuration folders, prints the ParGen.xml elements that differ, then per\n"
     "table the rows added, removed and changed, a row being known by its original\n"
     "identifier and kind.\n",
     "0  the same\n"
     "1  different\n"
     "2  unreadable, not a valid image, or an image beside a folder\n",
     Cli_Diff},
    {"ping", "A.B.C.D", "the reachability check of the update window",
     "Sends ICMP echo requests to the address as the update window does, for about\n"
     "5 s at most, and prints whether the device answered.\n",
     "0  reachable\n"
     "1  not reachable, or not a valid address\n"
     "3  no ICMP socket may be opened (the reason on stderr)\n",
     Cli_Ping},
    {"check-update", "[--endpoint URL]", "the online version check",
     "Asks the maker's site, or URL, whether a newer version exists, as the options\n"
     "window does, and prints the answer.\n",
     "0  asked (a failure to reach the site is said on stderr)\n"
     "1  bad arguments\n",
     Cli_Check_Update},
    {"import",
     "PROJECT_DIR FILE --direction 0|1 [--format csv|dbc|candump|asc|trc|eds] [--iface NAME] "
     "[--node N] [--sa LIST]",
     "append a file's identifiers to a table",
     "Appends the identifiers of a CSV or DBC file, of a candump, ASC or TRC log,\n"
     "or of a CANopen EDS or DCF, after the last used row of the table of the\n"
     "direction (0: Device0_to_Device1, 1: Device1_to_Device0), skipping those\n"
     "already listed, and writes CobID_Access.xml through the checks of OK. The\n"
     "format comes from the name's ending (.csv .dbc .log .asc .trc .eds .dcf)\n"
     "unless --format names it; --iface keeps only the frames of one candump\n"
     "interface, or of one ASC or TRC channel number.\n"
     "A log's identifiers keep the kind the log writes: an ASC identifier with its\n"
     "\"x\", a TRC one of 8 digits, is 29-bit whatever its value.\n"
     "An EDS or DCF gives the COB-IDs of its SYNC, TIME, EMCY, SDO, emergency\n"
     "consumer and PDO objects, $NODEID being --node N (1-127) or else the DCF's\n"
     "NodeID; a COB-ID with bit 31 set is not valid: it is skipped and counted,\n"
     "and bit 29 makes a 29-bit identifier.\n"
     "A DBC's J1939 messages (attribute VFrameFormat = J1939PG) stand for their\n"
     "parameter group from every source address of --sa LIST (values and ranges\n"
     "such as 0-3,0x17), their priority and destination kept; without --sa each\n"
     "keeps the source address of its identifier.\n"
     "All or nothing: when the rows do not fit or the table would fail its checks,\n"
     "nothing is written. While another tessavo-cli changes the configuration,\n"
     "import waits for it up to 5 s.\n",
     "0  written\n"
     "1  refused (checks, no room, a bad line); nothing written\n"
     "2  an unreadable file or configuration, bad arguments, or the configuration\n"
     "   held by another writer past 5 s\n",
     Cli_Import},
    {"export", "PROJECT_DIR --direction 0|1 [--output FILE]", "a table's used rows as CSV",
     "Writes the used rows of one table as CSV with the five columns of the file, to\n"
     "stdout unless --output names a file (written whole or not at all).\n",
     "0  written\n"
     "2  an unreadable configuration, a failed write, or bad arguments\n",
     Cli_Export},
    {"add-range", "PROJECT_DIR --direction 0|1 --from ID --to ID --kind 11|29 [--offset N]",
     "append one row per identifier of a range",
     "Appends one row for each identifier from ID to ID of the kind, each passing\n"
     "unchanged or, with --offset, given the original plus N. Written as import\n"
     "writes, waiting as it does for another writer.\n",
     "0  written\n"
     "1  refused (checks, no room); nothing written\n"
     "2  an unreadable configuration, bad arguments, or the configuration held by\n"
     "   another writer past 5 s\n",
     Cli_Add_Range},
    {"add-mask", "PROJECT_DIR --direction 0|1 --id ID --mask MASK --kind 11|29 [--offset N]",
     "append every identifier an identifier and a mask match",
     "Appends one row for each identifier of the kind that matches, that is each\n"
     "candidate with (candidate & MASK) == (ID & MASK): --id 0x100 --mask 0x7F0\n"
     "--kind 11 adds 0x100 to 0x10F. Each passes unchanged or, with --offset, is\n"
     "given the original plus N. Prints the count and the free rows first; more\n"
     "identifiers than fit are refused. Written as import writes, waiting as it\n"
     "does for another writer.\n",
     "0  written\n"
     "1  refused (checks, no room, an ID or MASK past the kind); nothing written\n"
     "2  an unreadable configuration, bad arguments, or the configuration held by\n"
     "   another writer past 5 s\n",
     Cli_Add_Mask},
    {"add-j1939", "PROJECT_DIR --direction 0|1 --pgn PGN --sa LIST [--da LIST] [--priority LIST]",
     "append a J1939 PGN from source addresses",
     "Appends one 29-bit row for each priority, destination and source address:\n"
     "priority << 26 | PGN << 8 | SA. A PGN whose PDU format is below 240 (PDU1)\n"
     "ends in 00 and needs --da, which goes in its low byte; other PGNs take no\n"
     "--da. LIST is values and ranges such as 1-10,12, each number decimal, 0x..\n"
     "or $..; addresses 0 to 255, priorities 0 to 7 (default 6). PGN is 0 to\n"
     "0x3FFFF, not on the reserved page 0x2xxxx. Prints the count and the free rows\n"
     "first; more identifiers than fit are refused. Written as import writes,\n"
     "waiting as it does for another writer.\n",
     "0  written\n"
     "1  refused (checks, no room, a PGN or --da that J1939 does not allow);\n"
     "   nothing written\n"
     "2  an unreadable configuration, bad arguments (a LIST that cannot be read),\n"
     "   or the configuration held by another writer past 5 s\n",
     Cli_Add_J1939},
    {"add-canopen", "PROJECT_DIR --direction 0|1 --nodes LIST --functions LIST",
     "append the standard CANopen identifiers of nodes",
     "Appends one row, passing unchanged, for each standard 11-bit identifier of the\n"
     "functions of the nodes. LIST is values and ranges such as 1-10,12 in any\n"
     "notation (nodes 1-127). The functions are nmt (0x000), sync (0x080), emcy\n"
     "(0x080+node), time (0x100), tpdo1-tpdo4 (0x180, 0x280, 0x380, 0x480 +node),\n"
     "rpdo1-rpdo4 (0x200, 0x300, 0x400, 0x500 +node), sdo-tx (0x580+node), sdo-rx\n"
     "(0x600+node), heartbeat (0x700+node), and pdo for all eight PDOs: nmt, sync\n"
     "and time are one row whatever the nodes, so --nodes 1-10 --functions pdo adds\n"
     "80 rows. Written as import writes, waiting as it does for another writer.\n",
     "0  written\n"
     "1  refused (checks, no room); nothing written\n"
     "2  an unreadable configuration, bad arguments, or the configuration held by\n"
     "   another writer past 5 s\n",
     Cli_Add_CANopen},
    {"lint", "PROJECT_DIR", "warnings that never block a build",
     "Prints what passes the checks but is probably not meant, one line each: an\n"
     "identifier listed twice, two rows whose frames become the same identifier,\n"
     "Modify cells a negative filter ignores, a comment among a table's rows (it\n"
     "takes one of the 2048), a 29-bit identifier of 0x7FF or below, a PGN listed\n"
     "for some source addresses of a table and not for others that PGNs of the same\n"
     "sources are listed for, a table with under 5 % of its rows free (102 or\n"
     "fewer), both devices at one address, a gateway outside its subnet, a bit rate\n"
     "the DIP switches override.\n",
     "0  no warning\n"
     "1  warnings\n"
     "2  unreadable\n",
     Cli_Lint},
    {"report", "PROJECT_DIR | --plant WORKSPACE [--output FILE.html]",
     "the commissioning sheet as HTML",
     "Writes the commissioning sheet of the configuration: one self-contained HTML\n"
     "page (UTF-8, inline CSS, no script) with both devices' parameters, both\n"
     "tables, the images' checksums and room to sign, to stdout unless --output\n"
     "names a file (written whole or not at all). With --plant, one page for the\n"
     "site's records instead: every configuration of WORKSPACE with both devices'\n"
     "addresses, bit rates, filter mode, images and checksums, and the warnings of\n"
     "plant.\n",
     "0  written\n"
     "1  a check that build refuses (on stderr); nothing written\n"
     "2  an unreadable configuration, a failed write, or bad arguments\n",
     Cli_Report},
    {"plant", "WORKSPACE [--json]", "every configuration of a site at a glance",
     "Prints one line per configuration of WORKSPACE/PROJECTS: both devices'\n"
     "addresses, bit rates (DIP: set by the switches), filter mode, used rows per\n"
     "direction, whether each image in bin is current (byte for byte what the files\n"
     "compile to), out_of_date, not_built or unknown (the files cannot be\n"
     "compiled), its checksum, and the count of lint warnings. Then the site's\n"
     "warnings: one address used by two configurations, two names differing only\n"
     "in letter case, images out of date, a configuration that fails its checks or\n"
     "cannot be read. --json prints the same with each device's image time and\n"
     "last update (from bin/update_D0.log and update_D1.log) as one JSON object.\n",
     "0  no site warning\n"
     "1  site warnings\n"
     "2  no PROJECTS folder, or bad arguments\n",
     Cli_Plant},
    {"plant-import", "WORKSPACE FILE.csv", "create or update configurations from a site table",
     "Reads a CSV of one line per pair under a header naming its columns, in any\n"
     "order: Name (required), D0_Address, D0_Mask, D0_Gateway, D0_Bit_Rate,\n"
     "D1_Address, D1_Mask, D1_Gateway, D1_Bit_Rate, Filter, Template. Addresses are\n"
     "A.B.C.D, a gateway of none is not used, a bit rate is one of the table\n"
     "(10K ... 1000K) or DIP, a filter positive or negative; a blank cell keeps\n"
     "what the configuration has. A name not yet in PROJECTS (letter case aside) is\n"
     "created, from its Template's parameters and with its tables copied when one\n"
     "is named; an existing one has its parameters updated. All or nothing: every\n"
     "line is read and checked as the communication window checks, before anything\n"
     "is written. The file is read as import reads CSV, up to 1 MiB.\n",
     "0  written; each configuration named as created or updated\n"
     "1  a line refused (named, on stderr); nothing written\n"
     "2  an unreadable file or configuration, a failed write, bad arguments, or a\n"
     "   configuration held by another writer past 5 s\n",
     Cli_Plant_Import},
    {"plant-export", "WORKSPACE [--output FILE.csv]", "the site table of a workspace as CSV",
     "Writes the site table that plant-import reads, one line per configuration,\n"
     "to stdout unless --output names a file (written whole or not at all).\n",
     "0  written\n"
     "2  an unreadable configuration, a failed write, or bad arguments\n",
     Cli_Plant_Export},
};

// Prints each line of text indented by `indent` blanks.
void Print_Indented(const char* text, const char* indent, std::FILE* out) {
    // Walks the text one line per turn and stops at the terminator. The step is at the foot of the
    // body because its length depends on the line found. An empty text prints nothing at all, and
    // a text that ends in a line feed gives no extra blank line, since p then stands on the
    // terminator.
    for (const char* p = text; *p;) {
        // Null when the last line has no line feed of its own; the two conditionals on end below
        // cover that case.
        const char* end = std::strchr(p, '\n');
        // Length of the line without its line feed. For "0  read\n1  missing" the first turn gives
        // 7; the second finds no line feed and takes the 10 characters left. The cast is needed
        // because the precision in "%.*s" must be passed as an int, while the expression has a
        // wider type.
        const int n = static_cast<int>(end ? end - p : std::strlen(p));
        // The precision n stops the output at the end of this line; without it "%s" would run on
        // to the end of the whole text. An empty line gets no indent, so no trailing blanks are
        // printed. The text is passed as an argument and never as the format, which is why the "5
        // %" in the details of lint comes out as written. The line feed is added here, so a last
        // line without one is still ended.
        std::fprintf(out, "%s%.*s\n", n ? indent : "", n, p);
        // Steps over the line and, if there was one, its line feed. In the example above, p moves
        // on by 8 to the "1", then by 10 to the terminator. Adding 1 when end is null would carry
        // p past the terminator, and the loop would read beyond the text.
        p += n + (end ? 1 : 0);
    }
}

} // namespace

// Gives other files a view of the table, which the unnamed namespace hides from them. The view is
// read-only and follows the order of the rows.
std::span<const Cli_Verb> Cli_Verbs() {
    // The span takes its length from the array, so a new row needs no count to be updated. It
    // copies nothing, and it stays valid for as long as the program runs because the array is
    // static.
    return verbs;
}

// Prints the list of all verbs, name and summary only; the synopsis is left to the help of a
// single verb. The caller chooses the stream, so the same list can serve as an answer or as an
// error message.
void Print_Usage(std::FILE* out) {
    std::fprintf(out, "usage: tessavo-cli VERB ARGS...   (tessavo-cli VERB --help for one verb)\n");
    // Names are padded to 13 columns and followed by one more blank. The longest now, such as
    // "check-update" and "plant-export", have 12 characters, so the summaries line up. A name of
    // more than 13 would still be printed whole but would push its own summary to the right.
    for (const Cli_Verb& v : verbs)
        std::fprintf(out, "  %-13s %s\n", v.Name, v.Summary);
}

// Prints the one-line reminder that Usage_Error shows before it returns 2. It writes to stderr, so
// the reminder does not mix with a verb's results on stdout. The name has to be spelled as in the
// table and must not be null.
void Print_Verb_Usage(const char* verb) {
    // Compares the characters, not the pointers, so a name from any source will do. The loop has
    // no early exit, but the names in the table all differ, so one line at most is printed. A name
    // that matches no row prints nothing, and the caller is not told.
    for (const Cli_Verb& v : verbs)
        if (!std::strcmp(v.Name, verb))
            std::fprintf(stderr, "usage: tessavo-cli %s %s\n", v.Name, v.Synopsis);
}

// Prints the full page of one verb: usage, summary, details, exit codes. It is given the row
// itself instead of a name, so there is no lookup that could fail, and unlike the short reminder
// it goes to the stream the caller picks.
void Print_Verb_Help(const Cli_Verb& verb, std::FILE* out) {
    // The name is passed twice, for the usage line and again before the summary. The full stop
    // comes from the format, so summaries in the table are written without one. For lang the
    // second part reads "lang -- a language file read over the English texts."
    std::fprintf(out, "usage: tessavo-cli %s %s\n\n%s -- %s.\n\n", verb.Name, verb.Synopsis,
                 verb.Name, verb.Summary);
    // Two blanks go before each line that is not empty, so a details line may be at most 78
    // characters long to stay within 80 columns.
    Print_Indented(verb.Details, "  ", out);
    // The leading line feed makes the blank line between the details and this heading;
    // Print_Indented has already ended the last line of the details.
    std::fprintf(out, "\nexit status:\n");
    // Lines that continue an exit code begin with three blanks in the table, the width of a digit
    // and the two blanks after it. With the indent added, the code stands in column 3 and both its
    // text and the continued lines start in column 6.
    Print_Indented(verb.Exit, "  ", out);
}

/*
 * Runs the program through Run_With_Output and reads both files back while the temporary folder
 * still exists.
 */
#include "support/Run_Cli.h"

#include "support/Test_Support.h"

#include <cstdlib>

Cli_Result Run_Tessavo_Cli(const std::vector<std::string>& args) {
    Cli_Result r;
    const char* cli = std::getenv("TESSAVO_CLI");
    if (!cli) {
        ADD_FAILURE() << "TESSAVO_CLI is not set";
        // ADD_FAILURE does not end the test, so the caller gets empty texts and exit code -1.
        return r;
    }
    // Files, not pipes: a large output cannot block the child.
    Temp_Dir io;
    const std::string out = io / "out";
    const std::string err = io / "err";
    if (!Run_With_Output(cli, args, out, err, r.Exit_Code)) {
        ADD_FAILURE() << "cannot start " << cli;
        return r;
    }
    r.Out = Read_Test_File(out);
    r.Err = Read_Test_File(err);
    return r;
}

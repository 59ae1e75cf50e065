/*
 * Checks the files in the order given and puts the first one that no longer matches its stamp to
 * the user. The answer ends the walk, so later files are neither checked nor asked about.
 */
#include "gui/app/Changed_On_Disk.h"

#include "gui/app/Session.h"
#include "gui/platform/Services.h"

Write_Choice Ask_Before_Writing(std::initializer_list<Stamped_File> files) {
    for (const Stamped_File& file : files) {
        if (!File_Changed(file.Path, file.Stamp))
            continue;
        switch (Prompts().Choose(Txt(Txt_Changed_On_Disk, {file.Path}), Txt(Txt_Reload),
                                 Txt(Txt_Overwrite), Txt(Txt_Go_Back))) {
        case Prompt::Choice::First:
            return Write_Choice::Reload;
        case Prompt::Choice::Second:
            return Write_Choice::Write;
        case Prompt::Choice::Back:
            return Write_Choice::Back;
        }
    }
    // An empty list ends here too.
    return Write_Choice::Write;
}

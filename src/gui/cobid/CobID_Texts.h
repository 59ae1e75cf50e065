// The numbers of the CobID window's texts beyond its buttons and headers:
// the workbench, its dialogs and the route tester. Texts with values carry
// %1, %2... where the values go, so that a language may put them in its order.
#pragma once

#include "gui/app/Session.h"
#include "gui/app/UStyle.h"

#include <QString>

#include <string>
#include <string_view>

namespace CobID_Txt {
// The window's own: its menu, labels, find box, route tester, range dialog.
inline constexpr int Undo = 558, Redo = 559, Find_Menu = 560, Find_Next = 561, Warnings_Menu = 562,
                     Route_Menu = 563, Rows_Used = 564, One_Warning = 565, Warnings = 566,
                     Warnings_Hint = 567, No_Warnings = 568, Find = 569, Find_Hint = 570,
                     Not_Found = 571, Route = 572, Route_Id = 573, Route_Filter = 574,
                     Route_D0 = 575, Route_D1 = 576, Close = 577, Route_Positive = 578,
                     Route_Negative = 579, Route_Not_Saved = 580, Route_Dropped = 581,
                     Route_Crosses_As = 582, Route_Unchanged = 583, Route_Listed = 584,
                     Route_Type_Id = 585, Route_No_Id = 586, Add_Range = 587, Range_From = 588,
                     Range_To = 589, Range_Kind = 590, Range_New_Id = 591, Range_Unchanged = 592,
                     Range_Offset = 593, Range_Add = 594, Range_Bad_Ends = 595,
                     Range_Bad_Offset = 596, Add_Range_Menu = 597, Add_Range_To = 598,
                     Range_Invalid = 599;
// Rows in and out of the tables: cells copied and pasted, rows, import, export.
inline constexpr int Cut = 703, Copy = 704, Paste = 705, Clear = 706, Insert_Rows = 707,
                     Delete_Rows = 708, Paste_Too_Large = 709, Paste_Too_Wide = 710,
                     Paste_Too_Long = 711, Import_Menu = 712, Export_Menu = 713, Importing = 714,
                     Import_Into = 715, Import_Filter = 716, Import_Format = 717,
                     Import_Failed = 718, Import_Unread = 719, Import_Line = 720,
                     Import_Table_Fails = 721, Export_Title = 722, Range_Failed = 723,
                     Import_File_Failed = 724;
// The menu bar's menus.
inline constexpr int Edit_Menu = 725, Tools_Menu = 726;
// Adding by rule (mask, J1939, CANopen) and a database's J1939 messages.
inline constexpr int Add_Rule_Menu = 740, Add_Rule_To = 741, Rule_Mask_Page = 742,
                     Rule_J1939_Page = 743, Rule_CANopen_Page = 744, Rule_Id = 745, Rule_Mask = 746,
                     Rule_Pgn = 747, Rule_Sa = 748, Rule_Da = 749, Rule_Priority = 750,
                     Rule_Nodes = 751, Rule_Functions = 752, Rule_List_Hint = 753,
                     Rule_Functions_Hint = 754, Rule_Count = 755, Rule_No_Room = 756,
                     Rule_Negative = 757, Rule_Bad_Id = 758, Rule_Bad_Mask = 759,
                     Rule_Bad_Pgn = 760, Rule_Bad_List = 761, Rule_Bad_Functions = 762,
                     Rule_Invalid = 763, J1939_Title = 764, J1939_Question = 765,
                     J1939_Import = 766;
// A device description whose identifiers need a node it does not name.
inline constexpr int Node_Title = 727, Node_Question = 728;
// Rows of a file beyond the 2048 of a table: at opening, and before OK drops them.
inline constexpr int Rows_Ignored = 471, Drop_Ignored = 472;
} // namespace CobID_Txt

// Text n of the table with its values filled in by the texts' one scheme
// (Fill_In): a value that holds "%2" itself stays as it is.
template <class... Values> QString Txt_Q(int n, const Values&... values) {
    if constexpr (sizeof...(values) == 0) {
        return To_Q(Txt(n));
    } else {
        const std::string texts[] = {From_Q(values)...};
        std::string_view views[sizeof...(values)];
        for (size_t k = 0; k < sizeof...(values); ++k)
            views[k] = texts[k];
        return To_Q(Fill_In(Txt(n), views));
    }
}

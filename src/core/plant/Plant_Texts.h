// The numbers of the plant's texts in the text table.
#pragma once

// Gives names to a run of text numbers, so that code such as Site_Warning_Text can fetch its
// sentences; each number must stay in step with the text table.
inline constexpr int Txt_Plant_Export = 165;
inline constexpr int Txt_Plant_Import = 166;
inline constexpr int Txt_Plant_Csv_Filter = 167;
inline constexpr int Txt_Plant_Imported = 168;
inline constexpr int Txt_Plant_Export_Failed = 169;
inline constexpr int Txt_Plant_Title = 170;
inline constexpr int Txt_Plant_Column_First = 171; // 171..181: the columns, in order
// Column c, from 0 to 10, has the text 171 + c. A twelfth column would need 182, which
// Txt_Plant_Positive holds, so the later numbers would have to move.
inline constexpr int Txt_Plant_Column_Count = 11;
inline constexpr int Txt_Plant_Positive = 182;
inline constexpr int Txt_Plant_Negative = 183;
inline constexpr int Txt_Plant_Current = 184;
inline constexpr int Txt_Plant_Out_Of_Date = 185;
inline constexpr int Txt_Plant_Not_Built = 186;
inline constexpr int Txt_Plant_Unknown = 187;
inline constexpr int Txt_Plant_Filter = 188;
inline constexpr int Txt_Plant_Progress = 189;
inline constexpr int Txt_Plant_Same_Address = 190;
inline constexpr int Txt_Plant_Same_Name = 191;
inline constexpr int Txt_Plant_Stale_Images = 192;
inline constexpr int Txt_Plant_Fails_Checks = 193;
inline constexpr int Txt_Plant_Unreadable = 194;
inline constexpr int Txt_Plant_Button = 195;
inline constexpr int Txt_Plant_Summary = 196;
inline constexpr int Txt_Plant_Never = 197;

// After "Update Device N" builds the images and before the update window
// opens, the status band of the main window says what device N's image lets
// cross and its checksum, read back from the image written.
#include "core/base/UComon.h"
#include "core/image/Image_Decode.h"
#include "core/project/Projects.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Image_Fixture.h"
#include "support/Session_Test.h"
#include "support/Test_Support.h"

#include <gmock/gmock.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cstdio>

using ::testing::HasSubstr;

namespace {

// Row takes one of these beside each identifier. In the expected band texts an identifier given
// with A shows as three hex digits and one given with B as eight: "0x123" becomes 123, "1" becomes
// 00000001.
const std::string A = "2.0A 11bits";
const std::string B = "2.0B 29bits";

// Clicks the real buttons of the main window, with Show_Modal replaced by a recorder that shows
// nothing and returns at once. So the whole path from click to update window runs inside Update,
// and a test can compare `opened` as soon as it returns.
class Update_Summary : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        Create_All_Windows(dir.Path());
        main = FTessavoFirmWare;
        ASSERT_NE(main, nullptr);
        // What the status band says at the moment the update window opens.
        main->Show_Modal = [this](QDialog* window) {
            // Status returns its own copy, so the text kept is the one of this moment even if the
            // band changes later.
            opened.push_back({window, Status()});
            return int(QDialog::Rejected);
        };
        ASSERT_EQ(Create_Session_Configuration("Plant"), 0);
        main->show();
    }
    void TearDown() override {
        // The windows go first: the function put in Show_Modal holds this fixture's address, and
        // the base class must find no window left.
        Destroy_All_Windows();
        Shared_State_Test::TearDown();
    }
    std::string Status() const { return Control<QLabel>(*main, "L_Status")->text().toStdString(); }
    void Update(int device) {
        QTest::mouseClick(
            Control<QPushButton>(*main, device == 0 ? "Btn_CreateBin0" : "Btn_CreateBin1"),
            Qt::LeftButton);
    }
    // Takes the expected sum from the file in Project_Dir, not from the window, so call it after
    // the Update that writes that device's image. A sum of 255 gives "checksum 255 (0x000000FF)".
    static std::string Checksum(int device) {
        const uint32_t sum =
            Decode_Device_Image(Read_Device_Image(Path_Join(
                                    Project_Dir, "bin/bank_D" + std::to_string(device) + ".bin")))
                .Stored_Checksum;
        // The longest text is 32 characters: 9 before the number, 10 digits, then 13 for the hex
        // part with its brackets.
        char text[64];
        std::snprintf(text, sizeof text, "checksum %u (0x%08X)", sum, sum);
        return text;
    }

    Temp_Dir dir;
    Fake_Prompt prompt;
    TFTessavoFirmWare* main = nullptr;
    std::vector<std::pair<QDialog*, std::string>> opened;
};

TEST_F(Update_Summary, Names_What_Crosses_And_The_Checksum_Before_The_Update_Window) {
    Write_Test_File(ParGen_File, ParGen_Document("<Positive>1</Positive>"));
    Write_Test_File(CobID_File,
                    CobID_Document(Row("0x123", A, "0x456", A) + Row("1", B, "0x100", A), ""));
    Update(0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, static_cast<QDialog*>(FBoot));
    EXPECT_EQ(opened[0].second, "Device 0 (bank_D0.bin): positive filter, 2 identifiers cross: "
                                "123 -> 456, 00000001 -> 100; " +
                                    Checksum(0));
    // The same document gives device 1 an empty table, and under a positive filter nothing then
    // crosses.
    Update(1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].second,
              "Device 1 (bank_D1.bin): positive filter, no identifier crosses; " + Checksum(1));

    // The CobID file stays as it was: the same two rows now name what is dropped, so only their
    // source identifiers appear.
    Write_Test_File(ParGen_File, ParGen_Document("<Positive>0</Positive>"));
    Update(0);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].second, "Device 0 (bank_D0.bin): negative filter, every identifier "
                                "crosses unchanged but 2 dropped: 123, 00000001; " +
                                    Checksum(0));
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Update_Summary, A_Refused_Build_Leaves_No_Summary_Of_Earlier_Images) {
    Write_Test_File(CobID_File, CobID_Document(Row("0x123", A, "0x456", A), ""));
    Update(0);
    // Without a text here the empty band at the end would prove nothing.
    ASSERT_FALSE(Status().empty());
    // 0x800 is 2048, one above 0x7FF, the highest identifier 11 bits can hold.
    Write_Test_File(CobID_File, CobID_Document(Row("0x800", A, "1", A), ""));
    Update(0);
    EXPECT_EQ(opened.size(), 1u);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(Status(), "");
}

TEST_F(Update_Summary, Full_Tables_Fit_The_Band_Below_The_Steps) {
    std::string rows;
    // The identifiers are written in decimal: the first, 16777216, is 0x1000000 and shows as
    // 01000000.
    for (int r = 0; r < 2048; ++r)
        rows += Row(std::to_string(0x1000000 + r), B, std::to_string(0x1000000 + r), B);
    Write_Test_File(ParGen_File, ParGen_Document("<Positive>1</Positive>"));
    Write_Test_File(CobID_File, CobID_Document(rows, rows));
    Update(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0].second, HasSubstr("2048 identifiers cross: 01000000 -> 01000000, "));
    // 2048 less 2040: the band lists eight pairs and counts the rest.
    EXPECT_THAT(opened[0].second, HasSubstr(" and 2040 more; " + Checksum(1)));
    auto* status = Control<QLabel>(*main, "L_Status");
    EXPECT_LE(status->heightForWidth(status->width()), status->height()) << "the text is cut";
    // Under the footer line, inside the window, over no other control.
    EXPECT_GT(status->geometry().top(), Control<QWidget>(*main, "Shape1")->geometry().bottom());
    const QWidget* client = status->parentWidget();
    // QRect::bottom() is the last row inside, so height - 1 is the lowest allowed.
    EXPECT_LE(status->geometry().bottom(), client->height() - 1);
    // Only siblings share the label's coordinates; a child that is a window of its own is placed
    // on the screen and is skipped.
    for (QWidget* other : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != status && !other->isWindow()) {
            EXPECT_FALSE(other->geometry().intersects(status->geometry()))
                << other->objectName().toStdString();
        }
}

} // namespace

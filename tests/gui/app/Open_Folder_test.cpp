// "Open configuration folder" of the main window's context menu: the folder of
// the open configuration goes to the file manager through the URL opener.
#include "core/base/UComon.h"
#include "core/lang/ULanguage.h"
#include "core/platform/Url_Opener.h"
#include "gui/app/UTessavoFirmWare.h"
#include "support/Fake_Prompt.h"
#include "support/Fake_Url_Opener.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"
#include "support/Test_Support.h"

#include <QAction>

#include <memory>

namespace {

class Open_Folder : public Shared_State_Test {
protected:
    void SetUp() override {
        Shared_State_Test::SetUp();
        main = std::make_unique<TFTessavoFirmWare>(dir.Path());
    }
    void TearDown() override {
        main.reset();
        Shared_State_Test::TearDown();
    }
    QAction* Action() const { return Control<QAction>(*main, "Act_Open_Folder"); }

    Temp_Dir dir;
    Fake_Prompt prompt;
    Fake_Url_Opener urls;
    std::unique_ptr<TFTessavoFirmWare> main;
};

TEST_F(Open_Folder, Opens_The_Open_Configurations_Folder_Its_Name_Escaped) {
    ASSERT_EQ(Create_Session_Configuration("Plant #2 50%"), 0);
    EXPECT_EQ(main->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(main->actions().contains(Action()));
    EXPECT_EQ(Action()->text(), "Open configuration folder");
    Action()->trigger();
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], File_Url(Project_Dir));
    EXPECT_NE(urls.opened[0].find("/Plant%20%232%2050%25"), std::string::npos) << urls.opened[0];
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(Open_Folder, Without_An_Open_Configuration_Says_So_And_Opens_Nothing) {
    Action()->trigger();
    EXPECT_TRUE(urls.opened.empty());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].kind, Fake_Prompt::Kind::Error);
    EXPECT_EQ(prompt.shown[0].text, Txt(18));
}

} // namespace

// Fixture of the tests that look at every window at once: start-up in a
// temporary folder whose settings name a language and an open configuration,
// every window created, a modal one shown and left open so that nothing
// blocks. Also the texts a window shows, for the tests that read them.
#pragma once

#include "gui/app/Session.h"
#include "gui/app/UTessavoFirmWare.h"
#include "gui/app/UWindows.h"
#include "gui/cobid/UCobIDAccess.h"
#include "gui/options/UAbout.h"
#include "gui/options/USoftOptions.h"
#include "gui/pargen/UParGen.h"
#include "gui/project/UNew_Project.h"
#include "gui/project/UOpenConf.h"
#include "gui/update/UBoot.h"
#include "support/Fake_Prompt.h"
#include "support/Find_Control.h"
#include "support/Session_Test.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextDocumentFragment>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Started_Windows : public Shared_State_Test {
protected:
    void Start(const std::string& language, const std::string& file,
               const std::string& configuration) {
        Write_Test_File(dir / ("LANGUAGE/" + language + ".lng"), file);
        std::filesystem::create_directories(dir / ("PROJECTS/" + configuration + "/bin"));
        Write_Test_File(dir / "Tessavo.xml",
                        "<Conf_Settings><lastproj><projectname>" + configuration +
                            "</projectname></lastproj><lastlang><language>" + language +
                            "</language></lastlang></Conf_Settings>");
        Create_All_Windows(dir.Path());
        FTessavoFirmWare->Show_Modal = [](QDialog* window) {
            window->show();
            return int(QDialog::Rejected);
        };
        ASSERT_EQ(Project_Name, configuration);
        ASSERT_EQ(Language_Name, language);
    }
    // Shows each window in turn as the user reaches it and hands it to visit
    // while shown: the main window, the update window its step button opens
    // (the images built), the other dialogs, each page of the options window,
    // then the CobID window and the three smaller windows it opens, which stay
    // open. Returns how many were handed.
    int Visit_Windows(const std::function<void(const QWidget&)>& visit) {
        int visited = 0;
        auto hand = [&](const QWidget& window) {
            ++visited;
            visit(window);
        };
        FTessavoFirmWare->show();
        hand(*FTessavoFirmWare);
        QTest::mouseClick(Control<QPushButton>(*FTessavoFirmWare, "Btn_CreateBin0"),
                          Qt::LeftButton);
        EXPECT_TRUE(FBoot && FBoot->isVisible()) << "the images were not built";
        if (!FBoot)
            return visited;
        hand(*FBoot);
        FBoot->hide();
        for (QWidget* dialog : std::vector<QWidget*>{New_Project_Window(), Open_Conf_Window(),
                                                     ParGen_Window(), About_Window()}) {
            dialog->show();
            hand(*dialog);
            dialog->hide();
        }
        QWidget* options = Soft_Options_Window();
        options->show();
        auto* pages = Control<QTabWidget>(*options, "PC_Options");
        for (int i = 0; i < pages->count(); ++i) {
            pages->setCurrentIndex(i);
            hand(*options);
        }
        options->hide();
        QWidget* cobid = CobID_Access_Window();
        cobid->show();
        hand(*cobid);
        for (const char* action : {"A_Add_Range", "A_Find", "A_Route"})
            Control<QAction>(*cobid, action)->trigger();
        for (const QDialog* dialog : cobid->findChildren<QDialog*>())
            hand(*dialog);
        return visited;
    }

    void TearDown() override {
        Destroy_All_Windows();
        Shared_State_Test::TearDown();
    }
    Temp_Dir dir;
    Fake_Prompt prompt;
};

struct Shown_Text {
    std::string where;
    QString text;
};

// A hint is rich text (Hint_Q); what the user reads is its plain text.
inline QString Plain_Text_Of(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text the window and its controls show, hidden ones too: a control
// shown later shows what it holds now.
inline std::vector<Shown_Text> Texts_Of(const QWidget& window) {
    std::vector<Shown_Text> out;
    auto add = [&](const QObject& o, const char* what, const QString& text) {
        const QString name =
            o.objectName().isEmpty() ? o.metaObject()->className() : o.objectName();
        out.push_back({name.toStdString() + " " + what, Plain_Text_Of(text)});
    };
    add(window, "title", window.windowTitle());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (w->isWindow())
            add(*w, "title", w->windowTitle());
        add(*w, "hint", w->toolTip());
        if (auto* l = qobject_cast<const QLabel*>(w))
            add(*w, "text", l->text());
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            add(*w, "text", b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w))
            add(*w, "title", g->title());
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            add(*w, "placeholder", e->placeholderText());
        if (auto* t = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                add(*w, "tab", t->tabText(i));
                add(*w, "tab hint", t->tabToolTip(i));
            }
        }
    }
    for (const QAction* a : window.findChildren<QAction*>())
        add(*a, "text", a->text());
    return out;
}

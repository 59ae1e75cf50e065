/*
 * Looks up controls in a small dialog with one button and one label and checks both outcomes of
 * the lookup. A match on name and type returns the very widget; anything else raises
 * Missing_Control, whose message must name what was sought and where. Failure_Of turns that
 * exception into text, so the tests can examine the message.
 */
#include "support/Find_Control.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace {

class Find_Control : public ::testing::Test {
protected:
    Find_Control() {
        window.setObjectName("FSample");
        ok->setObjectName("Btn_OK");
        label->setObjectName("L_Title");
    }
    QDialog window;
    // The dialog is the parent and deletes both children, so the raw pointers need no cleanup.
    QPushButton* ok = new QPushButton(&window);
    QLabel* label = new QLabel(&window);
};

// The message of the failure a lookup raises, empty when it finds the control.
template <class T> std::string Failure_Of(const QObject& window, const char* name) {
    try {
        Control<T>(window, name);
    } catch (const Missing_Control& e) {
        // The exception ends here, so the text is copied into the returned string.
        return e.what();
    }
    return {};
}

TEST_F(Find_Control, Finds_The_Control_Of_That_Name_And_Type) {
    EXPECT_EQ(Control<QPushButton>(window, "Btn_OK"), ok);
    EXPECT_EQ(Control<QLabel>(window, std::string("L_Title")), label);
    EXPECT_EQ(Control<QWidget>(window, "L_Title"), label) << "a base type finds it too";
}

TEST_F(Find_Control, A_Missing_Name_Fails_With_The_Name) {
    EXPECT_THROW(Control<QPushButton>(window, "Btn_Cancel"), Missing_Control);
    const std::string message = Failure_Of<QPushButton>(window, "Btn_Cancel");
    EXPECT_NE(message.find("\"Btn_Cancel\""), std::string::npos) << message;
    EXPECT_NE(message.find("QPushButton"), std::string::npos) << message;
    EXPECT_NE(message.find("QDialog"), std::string::npos) << message;
}

TEST_F(Find_Control, A_Name_Of_Another_Type_Or_In_Another_Case_Is_Missing) {
    // The label does exist under this name; the lookup fails on the type alone.
    const std::string wrong_type = Failure_Of<QPushButton>(window, "L_Title");
    EXPECT_NE(wrong_type.find("\"L_Title\""), std::string::npos) << wrong_type;
    EXPECT_THROW(Control<QPushButton>(window, "btn_ok"), Missing_Control);
}

} // namespace

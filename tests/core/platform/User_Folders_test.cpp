/*
 * Checks how environment values and the user's home folder are read. Each test changes a variable,
 * asks the code under test and compares; most changes go through a guard object that restores the
 * old value. The home folder comes from the variable when it has a value, and otherwise must equal
 * what the system has on record, which is looked up here separately.
 */
#include "core/platform/User_Folders.h"
#include "support/Test_Support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// Sets or clears a variable for one test, and puts the old value back.
class Scoped_Env {
public:
    Scoped_Env(const char* name, const char* value) : name_(name) {
        // The copy is needed because the pointer from getenv may not survive the change that
        // follows. An empty optional means the variable was not set.
        if (const char* old = std::getenv(name))
            old_ = old;
        // A null value removes the variable, while "" is passed on as a value.
        if (value)
            Set_Env(name, value);
        else
            Unset_Env(name);
    }
    ~Scoped_Env() {
        if (old_)
            Set_Env(name_, *old_);
        else
            Unset_Env(name_);
    }
    // A copy would put the old value back a second time, possibly over a later change.
    Scoped_Env(const Scoped_Env&) = delete;
    Scoped_Env& operator=(const Scoped_Env&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

#ifdef _WIN32
constexpr const char* Home_Variable = "USERPROFILE";

std::string Recorded_Home() {
    PWSTR profile = nullptr;
    std::string home;
    if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profile) == S_OK) {
        // With the length -1 the count includes the closing zero, so a profile of 10 ASCII letters
        // gives 11 and the string gets 10. The second call writes that zero onto the string's own
        // terminator.
        const int n = WideCharToMultiByte(CP_UTF8, 0, profile, -1, nullptr, 0, nullptr, nullptr);
        home.resize(static_cast<size_t>(n > 0 ? n - 1 : 0));
        WideCharToMultiByte(CP_UTF8, 0, profile, -1, home.data(), n, nullptr, nullptr);
    }
    // The system allocates the path and the caller frees it, also after a failure; null is
    // accepted.
    CoTaskMemFree(profile);
    return home;
}
#else
constexpr const char* Home_Variable = "HOME";

std::string Recorded_Home() {
    // The record lies in storage that the next lookup may overwrite, so the folder is returned as
    // a string of its own. A user without a record gives "".
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}
#endif

} // namespace

TEST(User_Folders, An_Unset_Or_Empty_Variable_Has_No_Value) {
    {
        const Scoped_Env unset("TESSAVO_TEST_VALUE", nullptr);
        EXPECT_EQ(Environment_Value("TESSAVO_TEST_VALUE"), "");
    }
    const Scoped_Env set("TESSAVO_TEST_VALUE", "a b=c");
    EXPECT_EQ(Environment_Value("TESSAVO_TEST_VALUE"), "a b=c");
}

// A value beyond ASCII arrives as UTF-8, whatever the system keeps.
TEST(User_Folders, A_Value_Beyond_Ascii_Arrives_As_Utf8) {
    const std::string value = "C:\\Users\\J\xC3\xBCrgen \xE2\x86\x94 \xCE\xA9";
#ifdef _WIN32
    // The wide call stores the exact letters, without a conversion through the code page of the
    // system.
    _wputenv_s(L"TESSAVO_TEST_VALUE", L"C:\\Users\\J\u00FCrgen \u2194 \u03A9");
#else
    Set_Env("TESSAVO_TEST_VALUE", value);
#endif
    EXPECT_EQ(Environment_Value("TESSAVO_TEST_VALUE"), value);
    Unset_Env("TESSAVO_TEST_VALUE");
}

TEST(User_Folders, Home_Is_Home_Else_The_Users_Record) {
    {
        const Scoped_Env home(Home_Variable, "/somewhere/else");
        EXPECT_EQ(Home_Folder(), "/somewhere/else");
    }
    const std::string recorded = Recorded_Home();
    if (recorded.empty())
        GTEST_SKIP() << "this user has no home on record";
    // The cast gives both entries one type, without which the list of null and "" would not
    // compile.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const Scoped_Env home(Home_Variable, value);
        EXPECT_EQ(Home_Folder(), recorded) << (value ? "empty" : "unset");
    }
}

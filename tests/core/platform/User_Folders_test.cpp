#include "core/platform/User_Folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

// Sets or clears a variable for one test, and puts the old value back.
class Scoped_Env {
public:
    Scoped_Env(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~Scoped_Env() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    Scoped_Env(const Scoped_Env&) = delete;
    Scoped_Env& operator=(const Scoped_Env&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(User_Folders, An_Unset_Or_Empty_Variable_Has_No_Value) {
    {
        const Scoped_Env unset("TESSAVO_TEST_VALUE", nullptr);
        EXPECT_EQ(Environment_Value("TESSAVO_TEST_VALUE"), "");
    }
    const Scoped_Env set("TESSAVO_TEST_VALUE", "a b=c");
    EXPECT_EQ(Environment_Value("TESSAVO_TEST_VALUE"), "a b=c");
}

TEST(User_Folders, Home_Is_Home_Else_The_Users_Record) {
    {
        const Scoped_Env home("HOME", "/somewhere/else");
        EXPECT_EQ(Home_Folder(), "/somewhere/else");
    }
    const passwd* user = getpwuid(getuid());
    if (!user || !user->pw_dir || !*user->pw_dir)
        GTEST_SKIP() << "this user has no home in the password database";
    const std::string recorded = user->pw_dir;
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        const Scoped_Env home("HOME", value);
        EXPECT_EQ(Home_Folder(), recorded) << (value ? "empty" : "unset");
    }
}

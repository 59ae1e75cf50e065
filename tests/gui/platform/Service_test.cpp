#include "gui/platform/Service.h"
#include "gui/platform/Services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Counter {
    virtual ~Counter() = default;
    virtual int Next() = 0;
};
struct Step final : Counter {
    explicit Step(int by) : By(by) {}
    int Next() override { return Value += By; }
    int By;
    int Value = 0;
};

TEST(Service, Gives_The_Installed_One_And_Goes_Back_To_Its_Own_On_Null) {
    Step own(1), other(10);
    Service<Counter> service(own);
    EXPECT_EQ(&service.Get(), &own);
    service.Set(&other);
    EXPECT_EQ(service.Get().Next(), 10);
    EXPECT_EQ(own.Value, 0);
    service.Set(nullptr);
    EXPECT_EQ(&service.Get(), &own);
    EXPECT_EQ(service.Get().Next(), 1);
}

// The program's services keep their own behaviour when a double is removed.
TEST(Service, Program_Services_Return_To_Their_Own_After_A_Double) {
    struct Yes final : Prompt {
        void Error(const std::string&) override {}
        void Warning(const std::string&) override {}
        void Information(const std::string&) override {}
        bool Question(const std::string&) override { return true; }
        Choice Choose(const std::string&, const std::string&, const std::string&,
                      const std::string&) override {
            return Choice::Second;
        }
    } yes;
    Set_Prompts(&yes);
    EXPECT_TRUE(Prompts().Question("?"));
    EXPECT_EQ(Prompts().Choose("?", "a", "b", "c"), Prompt::Choice::Second);
    Set_Prompts(nullptr);
    EXPECT_FALSE(Prompts().Question("?"));
    // Without the window layer's boxes a choice goes back: nothing is written.
    EXPECT_EQ(Prompts().Choose("?", "a", "b", "c"), Prompt::Choice::Back);

    struct Record final : Url_Opener {
        void Open(const std::string& url) override { Opened.push_back(url); }
        std::vector<std::string> Opened;
    } record;
    Set_Urls(&record);
    Urls().Open("http://127.0.0.1/a");
    Set_Urls(nullptr);
    Urls().Open("http://127.0.0.1/b");
    EXPECT_EQ(record.Opened, std::vector<std::string>{"http://127.0.0.1/a"});

    // Without the window layer's dialog every save is cancelled.
    struct Chosen final : File_Chooser {
        std::string Open_Path(const std::string&, const std::string& folder,
                              const std::string&) override {
            return folder;
        }
        std::string Save_Path(const std::string&, const std::string& suggested, const std::string&,
                              const std::string&) override {
            return suggested;
        }
    } chosen;
    EXPECT_EQ(File_Choosers().Save_Path("Save", "/tmp/a.pdf", "PDF files (*.pdf)", "pdf"), "");
    Set_File_Chooser(&chosen);
    EXPECT_EQ(File_Choosers().Save_Path("Save", "/tmp/a.pdf", "PDF files (*.pdf)", "pdf"),
              "/tmp/a.pdf");
    EXPECT_EQ(File_Choosers().Open_Path("Open", "/tmp", "CSV (*.csv)"), "/tmp");
    Set_File_Chooser(nullptr);
    EXPECT_EQ(File_Choosers().Save_Path("Save", "/tmp/a.pdf", "PDF files (*.pdf)", "pdf"), "");
    EXPECT_EQ(File_Choosers().Open_Path("Open", "/tmp", "CSV (*.csv)"), "");
}

TEST(Echo_Global, Set_Echo_Installs_A_Client_And_Nullptr_Restores_The_System_One) {
    struct Fixed final : Echo_Client {
        Echo_Reply Ping(const std::string&, uint16_t) override { return {7}; }
    } fixed;
    Echo_Client& system = Echo();
    EXPECT_NE(dynamic_cast<Icmp_Echo_Client*>(&system), nullptr);
    Set_Echo(&fixed);
    EXPECT_EQ(Echo().Ping("x", 0).Bytes_Received, 7);
    Set_Echo(nullptr);
    EXPECT_EQ(&Echo(), &system);
}

TEST(Http_Client_Global, Set_Http_Installs_A_Client_And_Nullptr_Restores_The_System_One) {
    struct Fixed final : Http_Client {
        std::string Get(const std::string&, const std::vector<std::string>&,
                        std::stop_token) override {
            return "fixed";
        }
    } fixed;
    Http_Client& system = Http();
    EXPECT_NE(dynamic_cast<System_Http_Client*>(&system), nullptr);
    Set_Http(&fixed);
    EXPECT_EQ(Http().Get("http://127.0.0.1:1/", {}), "fixed");
    Set_Http(nullptr);
    EXPECT_EQ(&Http(), &system);
}

TEST(Starter_Global, Set_Starter_Installs_A_Starter_And_Nullptr_Restores_The_System_One) {
    struct Refusing final : Program_Starter {
        std::unique_ptr<Started_Program> Start(const std::string& p, const std::string&) override {
            throw Start_Error("refused " + p);
        }
    } refusing;
    Program_Starter& system = Starter();
    EXPECT_NE(dynamic_cast<System_Program_Starter*>(&system), nullptr);
    Set_Starter(&refusing);
    EXPECT_THROW(Starter().Start("/bin/true", ""), Start_Error);
    Set_Starter(nullptr);
    EXPECT_EQ(&Starter(), &system);
}

} // namespace

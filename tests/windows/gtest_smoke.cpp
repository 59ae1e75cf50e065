// The C++ runtime, pugixml and GoogleTest as cross-built for Windows: a file written with
// std::filesystem is read back by pugixml on a std::thread, and a death test runs in a
// child process (CreateProcess on Windows, not fork).
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

TEST(WindowsSmoke, ReadsXmlFileOnThread) {
    const fs::path dir = fs::temp_directory_path() / "tessavo-windows-smoke";
    fs::create_directories(dir);
    const fs::path file = dir / "repeater.xml";
    std::ofstream(file) << "<repeater><baud>250000</baud></repeater>";

    unsigned long baud = 0;
    std::thread reader([&] {
        pugi::xml_document doc;
        if (doc.load_file(file.c_str()))
            baud = doc.child("repeater").child("baud").text().as_uint();
    });
    reader.join();
    fs::remove_all(dir);

    EXPECT_EQ(baud, 250000u);
    EXPECT_FALSE(fs::exists(dir));
}

TEST(WindowsSmokeDeathTest, AbortIsSeenWithItsMessage) {
    EXPECT_DEATH(
        {
            std::fputs("fatal: frame too long\n", stderr);
            std::abort();
        },
        "frame too long");
}

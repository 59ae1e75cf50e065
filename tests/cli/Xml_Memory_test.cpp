/*
 * Tests Xml_Memory, which hands out blocks from one region of fixed size, turns to malloc for what
 * does not fit, and uses the region again once all its blocks are back. Holds tells region blocks
 * from malloc blocks, and Deallocate takes both. The last test runs pugixml on top of it through
 * global hooks, which must stay in place as long as the document lives.
 */
#include "cli/Xml_Memory.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t Region = size_t{4} << 20;

TEST(Xml_Memory, Blocks_Are_Aligned_Apart_And_Keep_What_Is_Written) {
    Xml_Memory memory(Region);
    std::vector<std::pair<char*, size_t>> blocks;
    for (size_t n :
         {size_t{1}, size_t{15}, size_t{16}, size_t{33}, size_t{32768}, size_t{700001}}) {
        char* const p = static_cast<char*>(memory.Allocate(n));
        ASSERT_TRUE(memory.Holds(p)) << n;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << n;
        // Each block is filled with its own number, 1 to 6. The reading starts only after all are
        // written, so an overlap shows as a foreign number.
        std::memset(p, static_cast<int>(blocks.size() + 1), n);
        blocks.push_back({p, n});
    }
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t i = 0; i < blocks[b].second; i += 97)
            ASSERT_EQ(blocks[b].first[i], static_cast<char>(b + 1))
                << "block " << b << " byte " << i;
    for (auto& [p, n] : blocks)
        memory.Deallocate(p);
}

TEST(Xml_Memory, The_Region_Is_Used_Again_Once_Every_Block_Is_Back) {
    Xml_Memory memory(Region);
    void* const a = memory.Allocate(1000);
    void* const b = memory.Allocate(1000);
    memory.Deallocate(a);
    // b is still held: nothing is handed out twice.
    void* const c = memory.Allocate(1000);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    memory.Deallocate(b);
    memory.Deallocate(c);
    // With a, b and c all returned, the region starts over and gives the first address again.
    // Returning a alone did not free its place.
    EXPECT_EQ(memory.Allocate(1000), a);
    memory.Deallocate(a);
}

TEST(Xml_Memory, What_Does_Not_Fit_Comes_From_Malloc) {
    Xml_Memory memory(Region);
    void* const too_big = memory.Allocate(Region + 1);
    EXPECT_FALSE(memory.Holds(too_big));
    // This leaves at most 4096 bytes of the region, so the 8192 asked for next cannot fit,
    // although they are far less than the whole region.
    void* const most = memory.Allocate(Region - 4096);
    EXPECT_TRUE(memory.Holds(most));
    void* const rest = memory.Allocate(8192);
    EXPECT_FALSE(memory.Holds(rest));
    std::memset(rest, 1, 8192);
    memory.Deallocate(too_big);
    memory.Deallocate(rest);
    memory.Deallocate(most);
}

// pugixml's hooks are plain functions: they reach the memory under test here.
Xml_Memory* Hooked = nullptr;

TEST(Xml_Memory, Holds_A_Parsed_Document_Whole) {
    Xml_Memory memory(Region);
    Hooked = &memory;
    // Set before the document is made, so that its memory is taken and returned through the same
    // pair. Lambdas without captures convert to the plain function pointers pugixml wants.
    pugi::set_memory_management_functions([](size_t n) { return Hooked->Allocate(n); },
                                          [](void* p) { Hooked->Deallocate(p); });
    std::string text = "<CobID_Access><Device0_to_Device1>";
    for (int i = 0; i < 2048; ++i)
        text += "<row CobID_Original=\"" + std::to_string(i) + "\" Mnemonic=\"r&amp;" +
                std::to_string(i) + "\"/>";
    text += "</Device0_to_Device1></CobID_Access>";
    void* first = nullptr;
    {
        // The inner scope destroys the document while the hooks still lead to memory; its blocks
        // must not end up in std::free.
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
        int rows = 0;
        for (pugi::xml_node row : doc.child("CobID_Access").child("Device0_to_Device1"))
            EXPECT_EQ(std::string(row.attribute("Mnemonic").value()),
                      "r&" + std::to_string(rows++));
        EXPECT_EQ(rows, 2048);
        // A probe taken while the document lives lies behind the document's blocks. Its address is
        // compared later with a block from the emptied region.
        first = memory.Allocate(16);
        EXPECT_TRUE(memory.Holds(first));
        memory.Deallocate(first);
    }
    // The document gave back all it took: the next block starts the region.
    void* const again = memory.Allocate(16);
    EXPECT_LT(again, first);
    memory.Deallocate(again);
    pugi::set_memory_management_functions(std::malloc, std::free);
    Hooked = nullptr;
}

} // namespace

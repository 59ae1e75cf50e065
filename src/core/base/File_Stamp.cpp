/*
 * Boils a file's status and bytes down to a stamp and later tests the path against it, from the
 * cheapest evidence to the dearest: existence, then kind and size, then time and identity, and
 * last a hash of the bytes.
 */
#include "core/base/File_Stamp.h"

#include "core/base/File_Head.h"

#include <functional>

File_Stamp Stamp_Of(const File_Info& info, std::string_view bytes) {
    File_Stamp s;
    s.Exists = true;
    s.Size = info.Size;
    s.Modified = info.Modified;
    s.Device = info.Device;
    s.Node = info.Node;
    s.Hash = std::hash<std::string_view>{}(bytes);
    return s;
}

bool File_Changed(const std::string& path, const File_Stamp& was) {
    File_Info now;
    if (!was.Exists)
        // Any name there now, a dangling link included, is a file that appeared.
        return !Link_Status(path, now);
    if (File_Status(path, now) || now.Kind != File_Kind::Regular || now.Size != was.Size)
        return true;
    // A Modified of 0 proves nothing, so such a file goes on to be read and hashed.
    if (now.Modified != 0 && now.Modified == was.Modified && now.Device == was.Device &&
        now.Node == was.Node)
        return false;
    try {
        const File_Bytes bytes = Read_File_Bytes(path, static_cast<size_t>(was.Size));
        // The size is compared again because the file may have grown or shrunk since the status
        // was taken.
        return bytes.File_Size != was.Size ||
               std::hash<std::string_view>{}(bytes.View()) != was.Hash;
    } catch (const File_Error&) {
        return true;
    }
}

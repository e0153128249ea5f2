// File work of the kelm program: paths, atomic writes, working copies.
#pragma once

#include <filesystem>
#include <string>

namespace kelm {

// Writes beside the target and renames over it, so a failed write leaves the
// old file as it was, the way the host saves documents (links followed, mode
// kept, read-only files refused); missing folders on the way are made. Throws
// std::runtime_error with a message that says why.
void WriteFileAtomically(const std::filesystem::path& target, const std::string& content);

// Makes the folders that are to hold `file`; throws std::runtime_error.
void MakeFolderFor(const std::filesystem::path& file);

// The whole file; throws std::runtime_error when it cannot be read (a folder
// cannot).
std::string ReadWholeFile(const std::filesystem::path& file);

// Makes `target` a fresh copy of the folder `source`. An existing target is
// replaced only when an earlier copy made it (it carries a marker file), so a
// script can never wipe a folder it did not create.
void CopyFolderFresh(const std::filesystem::path& source, const std::filesystem::path& target);

// The folder that holds the running executable.
std::filesystem::path ProgramFolder();

}  // namespace kelm

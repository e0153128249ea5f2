#include "app/script/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/files/file_format.h"

namespace fs = std::filesystem;

namespace kelm {
namespace {

constexpr const char* WorkingCopyMarker = ".kelm-working-copy";

bool IsInside(const fs::path& inner, const fs::path& outer) {
    auto innerIt = inner.begin();
    for (auto outerIt = outer.begin(); outerIt != outer.end(); ++outerIt, ++innerIt) {
        if (outerIt->empty()) continue;  // trailing separator
        if (innerIt == inner.end() || *innerIt != *outerIt) return false;
    }
    return true;
}

void RemoveEarlierCopy(const fs::path& target) {
    if (!fs::exists(target)) return;
    if (!fs::is_directory(target) || !fs::exists(target / WorkingCopyMarker)) {
        throw std::runtime_error("will not replace " + target.string() + ": it exists and was not made by copy-folder");
    }
    fs::remove_all(target);
}

}  // namespace

void MakeFolderFor(const fs::path& file) {
    if (!file.has_parent_path()) return;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) throw std::runtime_error("cannot write " + file.string() + ": " + error.message());
}

void WriteFileAtomically(const fs::path& target, const std::string& content) {
    MakeFolderFor(target);
    const std::string failure = platform::fileformat::WriteFileAtomically(target.string(), content);
    if (!failure.empty()) throw std::runtime_error("cannot write " + failure);
}

std::string ReadWholeFile(const fs::path& file) {
    std::error_code ignored;
    if (fs::is_directory(file, ignored)) throw std::runtime_error("cannot read " + file.string() + ": it is a folder");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void CopyFolderFresh(const fs::path& source, const fs::path& target) {
    if (!fs::is_directory(source)) throw std::runtime_error("no such folder: " + source.string());
    const fs::path from = fs::weakly_canonical(source);
    const fs::path to = fs::weakly_canonical(target);
    if (IsInside(from, to) || IsInside(to, from)) {
        throw std::runtime_error("cannot copy " + source.string() + " into " + target.string() +
                                 ": one folder holds the other");
    }
    RemoveEarlierCopy(to);
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    fs::copy(from, to, fs::copy_options::recursive, error);
    if (error) throw std::runtime_error("cannot copy " + source.string() + ": " + error.message());
    std::ofstream(to / WorkingCopyMarker) << "made by kelm copy-folder\n";
}

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

}  // namespace kelm

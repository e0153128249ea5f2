#include "platform/files/file_faults.h"

#include <algorithm>
#include <vector>

#include "platform/control/session_control.h"

namespace platform {
namespace {

// An armed fault, at the count of its kind that it strikes.
struct Armed {
    FileFault::Kind kind;
    int error;
    int at;
};

std::vector<Armed> armed;  // the faults that have not struck yet
FileWriteCounts counts;    // since the session's start or ClearFileFaults

int& CountOf(FileFault::Kind kind) { return kind == FileFault::Write ? counts.writes : counts.renames; }

// Counts one of the kind; the error of the fault that strikes it, or 0.
int Start(FileFault::Kind kind) {
    const int count = ++CountOf(kind);
    const auto striking =
        std::find_if(armed.begin(), armed.end(), [&](const Armed& a) { return a.kind == kind && a.at == count; });
    if (striking == armed.end()) return 0;
    const int error = striking->error;
    armed.erase(striking);
    return error;
}

}  // namespace

void InjectFileFault(const FileFault& fault) {
    if (fault.nth < 1 || fault.error == 0) return;
    armed.push_back(Armed{fault.kind, fault.error, CountOf(fault.kind) + fault.nth});
}

void ClearFileFaults() {
    armed.clear();
    counts = {};
}

FileWriteCounts FileWritesDone() { return counts; }

namespace fileformat {

int StartFileWrite() { return Start(FileFault::Write); }
int StartRename() { return Start(FileFault::Rename); }

}  // namespace fileformat
}  // namespace platform

// The transcript: one line per interaction, kept for tests and mirrored to
// a stream as it happens.
#include "platform/control/session_control.h"
#include "platform/ui/pieces.h"

namespace platform::ui {
namespace {

std::vector<std::string> lines;
std::vector<std::string> alerts;
std::ostream* mirror = nullptr;

}  // namespace

void RecordAlertShown(const std::string& text) { alerts.push_back(text); }

void ForgetTranscript() {
    lines.clear();
    alerts.clear();
}

}  // namespace platform::ui

namespace platform {

void SetTranscriptStream(std::ostream* out) { ui::mirror = out; }

const std::vector<std::string>& Transcript() { return ui::lines; }

void AppendTranscript(const std::string& line) {
    ui::lines.push_back(line);
    if (ui::mirror) *ui::mirror << line << std::endl;
}

const std::vector<std::string>& AlertsShown() { return ui::alerts; }

}  // namespace platform

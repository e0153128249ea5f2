// Notifications and dialog events reaching the frame after a full start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/codes.h"
#include "platform/control/session_control.h"
#include "tests/support/kelm_session.h"
#include "tests/support/named_case.h"

namespace {

using ::testing::IsEmpty;

// Sends notifications, inter-client calls and dialog events to a started plug-in and checks what
// it does in return. Effects are measured as differences: the fixture records the alert count
// after the start-up, and the tests note the transcript length before they act. Most checks expect
// silence, meaning no new alert, open dialog or interaction error. The derived fixtures share this
// set-up and add only parameters or a suite name.
class Notifications : public testsupport::KelmSession {
protected:
    void SetUp() override {
        testsupport::KelmSession::SetUp();
        StartWithLocalCopy();
        platform::TakeInteractionErrors();
        alertsBefore_ = platform::AlertsShown().size();
    }

    // The subtraction is unsigned, so it relies on the alert list never becoming shorter during a
    // test; a shorter list would wrap to a huge number.
    std::size_t NewAlertCount() const { return platform::AlertsShown().size() - alertsBefore_; }

private:
    std::size_t alertsBefore_ = 0;
};

TEST_F(Notifications, RequestsTheNotificationsItHandles) {
    for (const int notification : {NotifyElementInserted, NotifyElementPasted, NotifyAttributesEdited,
                                   NotifyElementRetagged, NotifyAttributeChanged, NotifyAfterOpen, NotifyAfterSave,
                                   NotifyInterClientCall})
        EXPECT_TRUE(platform::NotificationRequested(notification)) << "notification " << notification;
    // Closing the main settings document before quitting is handled, but not asked for.
    EXPECT_FALSE(platform::NotificationRequested(NotifyBeforeQuit));
}

TEST_F(Notifications, InterClientCallsAreDeliveredToThePlugin) {
    // The position must be noted before the call, or its lines would not count as new.
    const std::size_t before = platform::Transcript().size();
    platform::SendInterClientCall("Hello");
    const std::vector<std::string> lines = TranscriptSince(before);
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    // The last line must start with this text and must not say the call was not delivered; the
    // result value itself is left open.
    EXPECT_EQ(lines.back().rfind("inter-client result: ", 0), 0u) << lines.back();
    EXPECT_THAT(lines.back(), ::testing::Not(::testing::HasSubstr("not delivered")));
}

struct QuietCase : testsupport::NamedCase {
    int notification;
    const char* text;
};

class QuietNotifications : public Notifications, public ::testing::WithParamInterface<QuietCase> {};

// Auto-validation is off without the preference, so element and attribute
// changes, and the notifications only asked for, change nothing.
TEST_P(QuietNotifications, ChangeNothingWhileAutoValidationIsOff) {
    const std::size_t before = platform::Transcript().size();
    // Besides the silence, the value handed back to the host must be 0 for every notification in
    // the list.
    EXPECT_EQ(platform::SendNotification(GetParam().notification, 0, GetParam().text, 0), 0);
    EXPECT_THAT(TranscriptSince(before), ::testing::SizeIs(1)) << "only the host's note of the notification";
    EXPECT_EQ(NewAlertCount(), 0u);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

// The attribute notification appears twice with different attribute names, as the name travels in
// the text argument.
INSTANTIATE_TEST_SUITE_P(
    Numbers, QuietNotifications,
    ::testing::Values(QuietCase{"ElementInserted", NotifyElementInserted, ""},
                      QuietCase{"ElementPasted", NotifyElementPasted, ""},
                      QuietCase{"ElementRetagged", NotifyElementRetagged, ""},
                      QuietCase{"AttributesEdited", NotifyAttributesEdited, ""},
                      QuietCase{"AttributeChanged", NotifyAttributeChanged, "Audience"},
                      QuietCase{"IdReferenceChanged", NotifyAttributeChanged, "idref"},
                      QuietCase{"AfterOpen", NotifyAfterOpen, ""},
                      QuietCase{"AfterSave", NotifyAfterSave, ""}), testsupport::CaseName());

TEST_F(Notifications, ANullTextIsTakenAsEmpty) {
    // These two notifications carry their content in the text, so a null pointer must reach the
    // plug-in without an alert or an interaction error.
    testsupport::CallNotify(NotifyAttributeChanged, 0, nullptr, 0);
    testsupport::CallNotify(NotifyInterClientCall, 0, nullptr, 0);
    EXPECT_EQ(NewAlertCount(), 0u);
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

class DialogEvents : public Notifications {};

// Nothing of the status window acts, and numbers no dialog of the plug-in
// has are passed over.
TEST_F(DialogEvents, EventsOfDialogsWithoutAHandlerAreIgnored) {
    // 1224 is the status window, tried with two ordinary items and with its closing event. The
    // rest are other dialog numbers, among them zero, a negative and a large one.
    const std::pair<int, int> events[] = {{1224, 1}, {1224, 4}, {1224, DialogClosingItem}, {3, 1},
                                          {6, 2},    {0, 0},    {999, 9},                  {-4, 1}};
    for (const auto& [dialog, item] : events) {
        // Taken anew for each event, so a line written for one is not blamed on the next.
        const std::size_t before = platform::Transcript().size();
        testsupport::CallDialogEvent(dialog, item, 0);
        EXPECT_THAT(TranscriptSince(before), IsEmpty()) << "dialog " << dialog << " item " << item;
    }
    EXPECT_EQ(NewAlertCount(), 0u);
    EXPECT_THAT(platform::OpenDialogNames(), IsEmpty());
    EXPECT_THAT(platform::TakeInteractionErrors(), IsEmpty());
}

}  // namespace

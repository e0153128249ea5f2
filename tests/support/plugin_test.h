// The base of the plug-in's in-process tests: a scratch folder in a host
// session of its own, and the plug-in's session state at its start values
// before and after each test, as ResetSession leaves the host's.
#pragma once

#include "host/api.h"
#include "platform/control/session_control.h"
#include "plugin/startup/start_values.h"
#include "tests/support/document_test.h"

namespace testsupport {

class PluginTest : public SessionTest {
  protected:
    void SetUp() override {
        SessionTest::SetUp();
        ResetPluginState();
    }
    void TearDown() override {
        SessionTest::TearDown();
        ResetPluginState();
    }
};

// A plug-in test on one document of the folder, reached by the unique ids of
// its elements; the fixture's SetUp opens it into doc_.
class PluginDocumentTest : public PluginTest {
  protected:
    // The element of that unique id; 0 stays 0.
    ObjectId E(int uniqueId) const { return uniqueId == 0 ? 0 : El(doc_, uniqueId); }
    int Uid(ObjectId element) const { return element == 0 ? 0 : F_ApiGetInt(doc_, element, PropUniqueId); }

    ObjectId doc_ = 0;
};

// A document test that talks to the scripted user: it must use every answer
// it queued and leave no interaction unanswered.
class AnsweredDocumentTest : public PluginDocumentTest {
  protected:
    void TearDown() override {
        EXPECT_TRUE(platform::TakeInteractionErrors().empty());
        EXPECT_TRUE(platform::PendingAnswers().empty());
        PluginDocumentTest::TearDown();
    }
};

}  // namespace testsupport

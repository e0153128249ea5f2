// The summary at the top of a validation report's page: how many findings
// each rule has in each file, each count linking to its first finding.
#pragma once

#include <string>

#include "platform/model/document_model.h"

namespace app {

// A finding is a line "Rule N (...):" followed by a hypertext link
// "openObjectId PATH:5 ID" to the element it is about. "" for a document
// without findings or lines of that form.
std::string ReportSummaryHtml(const platform::model::Document& report);

}  // namespace app

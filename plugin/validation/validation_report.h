// The validation report: a document made from the report template, whose
// every line is a new element appended to the template's root; lines that
// point at a file or an element carry a hypertext marker.
#pragma once

#include <string>

#include "host/records.h"

// The open report document, 0 outside a validation command.
extern ObjectId ReportDocument;
// No report open, and none left from an earlier command.
void ResetValidationReport();

// What a line is; the template decides how each kind looks.
enum ReportLineKind : int {
    ReportEmptyLine = 1,
    ReportRule1Heading = 2,
    ReportRule1Message = 3,
    ReportRule2Heading = 4,
    ReportRule2Message = 5,
    ReportRule3Heading = 6,
    ReportRule3Message = 7,
    ReportRule4Heading = 8,
    ReportRule4Message = 9,
    ReportClickHere = 10,
    ReportHeading1 = 11,
    ReportHeading1Link = 12,
    ReportHeading2 = 13,
    ReportHeading2Link = 14,
    ReportMessage = 15,
    ReportMessageLink = 16,
    ReportShortDate = 17,
    ReportLongDate = 18,
};

// Opens the template and saves it as the report; ReportDocument is then the report, or 0.
void CreateValidationReport();
// Closes the report unsaved; nothing when none is open.
void CloseValidationReport();
// Whether a report line carries a hypertext link.
enum class LineLink : int {
    None = 0,
    ToTarget = 1,  // to the element, or without one to the document or book
};
// Whether the document heading names the active validation scheme.
enum class SchemeLine : int {
    Omitted = 0,
    Shown = 1,
};
// What the document's walk found, for the line that closes its block.
enum class Findings : int {
    None = 0,
    Some = 1,
};

// Appends one line; nothing when no report is open.
void WriteReportLine(int kind, ObjectId doc, ObjectId element, LineLink link, const std::string& s1,
                     const std::string& s2, const std::string& s3);
int TagStartsWithVowel(const std::string& tag);

// The blocks the validation commands write.
void WriteBookHeader(ObjectId book);
void WriteUnopenedComponent(const std::string& componentPath);
// A blank line: three spaces.
void WriteBlankReportLine();
// The document header after its first blank line.
void WriteDocumentHeading(ObjectId doc, SchemeLine schemeLine);
void WriteDocumentFooter(Findings findings);
void WriteBookFooter();

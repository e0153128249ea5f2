// Reading and writing settings held as attribute values.
#pragma once

#include <string>

#include "host/records.h"

int FindAttributeIndex(ObjectId doc, ObjectId element, const std::string& name);
int GetAttributeValueAt(ObjectId doc, ObjectId element, int index, std::string* value);
// The attribute's index and its first value; a copy of ThisIsAnERROR when
// there is no value.
int GetAttributeValue(ObjectId doc, ObjectId element, const std::string& name, std::string* value);
// All values; a negative index is looked up by name. With useDefaults 1 an
// attribute without values yields its definition's default values.
void GetAttributeValues(ObjectId doc, ObjectId element, const std::string& name, int index, StringList* values,
                        int useDefaults);
int GetAttributeInt(ObjectId doc, ObjectId element, const std::string& name);
// The integer a value starts with: leading blanks and a sign, then digits up
// to the first non-digit; no digit gives 0, and a number beyond the int range
// is held at its bound.
int ParseLeadingInt(const std::string& text);
void SetAttributeValue(ObjectId doc, ObjectId element, const std::string& name, const std::string& value);
void SetAttributeInt(ObjectId doc, ObjectId element, const std::string& name, int value);
void SetAttributeValues(ObjectId doc, ObjectId element, const std::string& name, int index, const StringList& values);

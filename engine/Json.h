#pragma once
#include <rapidjson/document.h>

#include <string>

namespace eng {

/// Parses `text` as one JSON document, iteratively (no nesting depth can exhaust the stack) and
/// strictly: a NUL byte anywhere, text that is not UTF-8, or anything but white space after the
/// document is a fault.
/// False with a one-line `fault` when the text is not such a document.
bool parseJson(const std::string& text, rapidjson::Document& doc, std::string& fault);

}  // namespace eng

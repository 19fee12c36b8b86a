#include "engine/Json.h"

#include <rapidjson/error/en.h>

namespace eng {

bool parseJson(const std::string& text, rapidjson::Document& doc, std::string& fault) {
  // rapidjson reads a NUL as the end of its input, so whatever follows one would pass unseen.
  if (size_t nul = text.find('\0'); nul != std::string::npos) {
    fault = "a NUL byte at offset " + std::to_string(nul);
    return false;
  }
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.c_str(),
                                                                                    text.size());
  if (doc.HasParseError()) {
    fault = "invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + " (" +
            rapidjson::GetParseError_En(doc.GetParseError()) + ")";
    return false;
  }
  return true;
}

}  // namespace eng

// The browser build's XML reader. pugixml is a native Debian library with no WebAssembly build
// here, so the engine's sheet, animation and particle readers compile against this small reader
// of the same names instead. It reads what our data files use (elements, attributes, comments,
// the XML declaration) into a flat node list, without recursion; it is not a general XML parser.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace pugi {

struct Document;

class xml_attribute {
 public:
  xml_attribute() = default;
  explicit xml_attribute(const std::string* value) : value_(value) {}
  explicit operator bool() const { return value_ != nullptr; }
  bool operator!() const { return value_ == nullptr; }
  /// "" when the attribute is missing.
  const char* value() const { return value_ ? value_->c_str() : ""; }
  const char* as_string(const char* fallback = "") const { return value_ ? value_->c_str() : fallback; }
  float as_float(float fallback = 0) const;
  unsigned as_uint(unsigned fallback = 0) const;
  int as_int(int fallback = 0) const;
  bool as_bool(bool fallback = false) const;

 private:
  const std::string* value_ = nullptr;
};

class xml_node;

/// The children of a node that have a given name (all of them when the name is null).
class xml_named_children {
 public:
  class iterator {
   public:
    iterator(const Document* doc, size_t at, const char* name) : doc_(doc), at_(at), name_(name) {}
    xml_node operator*() const;
    iterator& operator++();
    bool operator!=(const iterator& other) const { return at_ != other.at_; }

   private:
    const Document* doc_;
    size_t at_;
    const char* name_;
  };
  xml_named_children(const Document* doc, size_t first, const char* name)
      : doc_(doc), first_(first), name_(name) {}
  iterator begin() const;
  iterator end() const { return {doc_, kNone, name_}; }
  static constexpr size_t kNone = size_t(-1);

 private:
  const Document* doc_;
  size_t first_;
  const char* name_;
};

class xml_node {
 public:
  xml_node() = default;
  xml_node(const Document* doc, size_t index) : doc_(doc), index_(index) {}
  explicit operator bool() const { return doc_ != nullptr; }
  bool operator!() const { return doc_ == nullptr; }
  const char* name() const;
  /// The first child element called `name`; an empty node when there is none.
  xml_node child(const char* name) const;
  xml_named_children children(const char* name = nullptr) const;
  xml_attribute attribute(const char* name) const;

 private:
  const Document* doc_ = nullptr;
  size_t index_ = 0;
};

struct Node {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  size_t firstChild = xml_named_children::kNone;
  size_t nextSibling = xml_named_children::kNone;
};

struct Document {
  std::vector<Node> nodes;  // [0] is the document itself
};

class xml_parse_result {
 public:
  explicit xml_parse_result(bool ok) : ok_(ok) {}
  explicit operator bool() const { return ok_; }
  bool operator!() const { return !ok_; }

 private:
  bool ok_;
};

class xml_document : public xml_node {
 public:
  xml_document() : xml_node(&doc_, 0) { doc_.nodes.resize(1); }
  xml_document(const xml_document&) = delete;
  xml_document& operator=(const xml_document&) = delete;
  /// False, and the document left empty, when the file cannot be read or is not well formed.
  xml_parse_result load_file(const char* path);
  xml_parse_result load_string(const char* text);

 private:
  Document doc_;
};

}  // namespace pugi

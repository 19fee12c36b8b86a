/*
 * Parses a small subset of XML into a flat vector of nodes and gives read access to it. Node 0
 * stands for the document itself; elements are linked by index through firstChild and nextSibling,
 * in file order. load_file reads the text and passes it to load_string, which runs Parser; a
 * failed parse leaves an empty document. Node and attribute handles look into that vector, so they
 * must not be used after a new load. Lookups that find nothing return empty handles, so they can
 * be chained without checks.
 */
#include "pugixml.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace pugi {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// The terminator is tested apart because strchr also finds the closing '\0' of its set; without
// that test a name could run past the end of the text.
bool isNameChar(char c) { return !isSpace(c) && c != '\0' && !std::strchr("/>=<\"'", c); }

// The size of the code point picks one to four bytes, with six bits in each following byte: 0xE9
// becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
void appendUtf8(std::string& out, unsigned long cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Replaces the five named entities and numeric references; false on an unknown one.
bool decodeEntities(const std::string& raw, std::string& out) {
  static const std::pair<const char*, char> named[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  out.clear();
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '&') {
      out += raw[i];
      continue;
    }
    size_t end = raw.find(';', i);
    if (end == std::string::npos) return false;
    std::string entity = raw.substr(i + 1, end - i - 1);
    bool known = false;
    for (const auto& [name, ch] : named)
      if (entity == name) {
        out += ch;
        known = true;
      }
    // Decimal 65 and hexadecimal x41 both give 'A'. Zero is refused, as are values past the last
    // Unicode code point.
    if (!known && entity.size() > 1 && entity[0] == '#') {
      bool hex = entity[1] == 'x';
      const char* digits = entity.c_str() + (hex ? 2 : 1);
      char* stop = nullptr;
      unsigned long cp = std::strtoul(digits, &stop, hex ? 16 : 10);
      if (stop == digits || *stop != '\0' || cp == 0 || cp > 0x10FFFF) return false;
      appendUtf8(out, cp);
      known = true;
    }
    if (!known) return false;
    i = end;
  }
  return true;
}

// Makes one pass over a NUL-terminated text with p_ as the cursor. The terminator bounds every
// look ahead: p_[1] is read only once p_[0] is known not to be the end.
class Parser {
 public:
  Parser(const char* text, Document& doc) : p_(text), doc_(doc) {}

  bool run() {
    // Two stacks of equal height: open holds the indices of the elements not yet closed, with the
    // document at the bottom, and lastChild the newest child of each, to which the next sibling is
    // linked.
    std::vector<size_t> open{0};
    std::vector<size_t> lastChild{xml_named_children::kNone};
    while (*p_) {
      if (*p_ != '<') {
        ++p_;  // text between elements carries nothing our files use
        continue;
      }
      // The order matters: "<!" also matches the start of a comment or CDATA section and would end
      // it at the first '>'. An unclosed construct counts as skipped too, hence the check of
      // failed_.
      if (skip("<?", "?>") || skip("<!--", "-->") || skip("<![CDATA[", "]]>") || skip("<!", ">")) {
        if (failed_) return false;
        continue;
      }
      if (p_[1] == '/') {
        p_ += 2;
        std::string name = readName();
        while (isSpace(*p_)) ++p_;
        // With fewer than 2 entries only the document is open, so this end tag has no partner.
        if (*p_ != '>' || open.size() < 2 || doc_.nodes[open.back()].name != name) return false;
        ++p_;
        open.pop_back();
        lastChild.pop_back();
        continue;
      }
      ++p_;
      // Kept as an index, since a later emplace_back may move the nodes.
      size_t index = doc_.nodes.size();
      doc_.nodes.emplace_back();
      doc_.nodes[index].name = readName();
      if (doc_.nodes[index].name.empty()) return false;
      if (lastChild.back() == xml_named_children::kNone)
        doc_.nodes[open.back()].firstChild = index;
      else
        doc_.nodes[lastChild.back()].nextSibling = index;
      lastChild.back() = index;
      bool closed = false;
      if (!readAttributes(doc_.nodes[index], closed)) return false;
      if (!closed) {
        open.push_back(index);
        lastChild.push_back(xml_named_children::kNone);
      }
    }
    // One root element, every element closed.
    return open.size() == 1 && doc_.nodes[0].firstChild != xml_named_children::kNone;
  }

 private:
  // Passes over a construct from `start` to `end`; true when one was there.
  bool skip(const char* start, const char* end) {
    if (std::strncmp(p_, start, std::strlen(start)) != 0) return false;
    const char* stop = std::strstr(p_ + std::strlen(start), end);
    if (!stop) {
      failed_ = true;
      p_ += std::strlen(p_);
      return true;
    }
    p_ = stop + std::strlen(end);
    return true;
  }

  std::string readName() {
    const char* start = p_;
    while (isNameChar(*p_)) ++p_;
    return std::string(start, p_);
  }

  bool readAttributes(Node& node, bool& closed) {
    for (;;) {
      while (isSpace(*p_)) ++p_;
      if (*p_ == '>') {
        ++p_;
        return true;
      }
      if (p_[0] == '/' && p_[1] == '>') {
        p_ += 2;
        closed = true;
        return true;
      }
      std::string name = readName();
      while (isSpace(*p_)) ++p_;
      // An empty name also catches the end of the text.
      if (name.empty() || *p_ != '=') return false;
      ++p_;
      while (isSpace(*p_)) ++p_;
      char quote = *p_;
      if (quote != '"' && quote != '\'') return false;
      const char* end = std::strchr(p_ + 1, quote);
      if (!end) return false;
      std::string value;
      if (!decodeEntities(std::string(p_ + 1, end), value)) return false;
      node.attributes.emplace_back(std::move(name), std::move(value));
      p_ = end + 1;
    }
  }

  const char* p_;
  Document& doc_;
  bool failed_ = false;
};

}  // namespace

float xml_attribute::as_float(float fallback) const {
  if (!value_) return fallback;
  // A value that is present but not a number gives 0, not the fallback.
  return std::strtof(value_->c_str(), nullptr);
}

unsigned xml_attribute::as_uint(unsigned fallback) const {
  if (!value_) return fallback;
  return unsigned(std::strtoul(value_->c_str(), nullptr, 10));
}

int xml_attribute::as_int(int fallback) const {
  if (!value_) return fallback;
  return int(std::strtol(value_->c_str(), nullptr, 10));
}

bool xml_attribute::as_bool(bool fallback) const {
  if (!value_ || value_->empty()) return fallback;
  // Only the first character counts: "true" and "yes" are true, "on" is false. Empty values are
  // ruled out above because strchr would find their '\0'.
  return std::strchr("1tTyY", (*value_)[0]) != nullptr;
}

xml_node xml_named_children::iterator::operator*() const { return {doc_, at_}; }

xml_named_children::iterator& xml_named_children::iterator::operator++() {
  // Steps at least once, then on past names that differ; a null name_ accepts every sibling.
  do {
    at_ = doc_->nodes[at_].nextSibling;
  } while (at_ != kNone && name_ && doc_->nodes[at_].name != name_);
  return *this;
}

xml_named_children::iterator xml_named_children::begin() const {
  size_t at = first_;
  while (at != kNone && name_ && doc_->nodes[at].name != name_) at = doc_->nodes[at].nextSibling;
  return {doc_, at, name_};
}

const char* xml_node::name() const { return doc_ ? doc_->nodes[index_].name.c_str() : ""; }

xml_node xml_node::child(const char* name) const {
  if (!doc_) return {};
  for (xml_node n : children(name)) return n;
  return {};
}

xml_named_children xml_node::children(const char* name) const {
  if (!doc_) return {nullptr, xml_named_children::kNone, name};
  return {doc_, doc_->nodes[index_].firstChild, name};
}

xml_attribute xml_node::attribute(const char* name) const {
  if (!doc_) return {};
  // When an attribute is repeated, the first one wins.
  for (const auto& [key, value] : doc_->nodes[index_].attributes)
    if (key == name) return xml_attribute(&value);
  return {};
}

xml_parse_result xml_document::load_string(const char* text) {
  doc_.nodes.assign(1, Node{});
  if (text && Parser(text, doc_).run()) return xml_parse_result(true);
  // Throws away the nodes parsed before the error.
  doc_.nodes.assign(1, Node{});
  return xml_parse_result(false);
}

xml_parse_result xml_document::load_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    doc_.nodes.assign(1, Node{});
    return xml_parse_result(false);
  }
  std::ostringstream text;
  text << in.rdbuf();
  return load_string(text.str().c_str());
}

}  // namespace pugi

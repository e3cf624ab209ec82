/*
 * Merges and edits Android manifests with pugixml, and replaces plain text keys in them. Merging
 * loads two files, adds what the destination lacks to its tree and writes that tree over the
 * destination file. Setting application attributes goes from string to string but shares the parse
 * options and the serialiser with merging, so both give the same layout. Key replacement does not
 * parse XML and works on the raw text. Elements count as equal by tag and Android name, and the
 * prefix of that name is looked up per document because the two may differ. Failure is reported
 * through the return value.
 */
#include "ManifestUtils.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace Quenvar::Bundles {
namespace {

constexpr const char* kAndroidNamespace = "http://schemas.android.com/apk/res/android";
// The default options drop the declaration and the comments, so both are switched on to survive
// the round trip.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

bool LoadFile(const std::filesystem::path& path, pugi::xml_document& document) {
  std::error_code error;
  // The error_code overload makes a missing path or a directory an ordinary false instead of an
  // exception.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  return static_cast<bool>(document.load_file(path.c_str(), kParseOptions));
}

// The prefix the document's root declares for the Android namespace ("android" when it declares none).
std::string AndroidPrefix(const pugi::xml_node& root) {
  for (const pugi::xml_attribute& attribute : root.attributes()) {
    std::string_view name = attribute.name();
    if (name.starts_with("xmlns:") && std::string_view(attribute.value()) == kAndroidNamespace) {
      // Cuts off the six characters of "xmlns:", so "xmlns:a" yields "a". The match is on the
      // namespace address, since the prefix is a free choice of the document.
      return std::string(name.substr(6));
    }
  }
  return "android";
}

// Looks at direct children only and returns the first match. The empty node returned on a miss has
// no children, so calls can be nested without a check in between.
pugi::xml_node FindChildElement(const pugi::xml_node& parent, const char* name) {
  for (pugi::xml_node child : parent.children()) {
    if (child.type() == pugi::node_element && std::string_view(child.name()) == name) return child;
  }
  return {};
}

// The Android names of the two documents: where the source writes "a:name", the destination may
// write "android:name".
struct Prefixes {
  std::string source;
  std::string destination;
  std::string SourceName() const { return source + ":name"; }
  std::string DestinationName() const { return destination + ":name"; }
};

// A child of `parent` with the element name of `node` and the same Android name, both possibly absent.
bool HasSameChild(const pugi::xml_node& parent, const pugi::xml_node& node, const Prefixes& prefixes) {
  pugi::xml_attribute wanted = node.attribute(prefixes.SourceName().c_str());
  for (pugi::xml_node child : parent.children()) {
    if (child.type() != pugi::node_element || std::string_view(child.name()) != node.name()) continue;
    pugi::xml_attribute found = child.attribute(prefixes.DestinationName().c_str());
    // Either both elements lack the name or both carry the same value. Other attributes are not
    // compared, so an entry with the same name but different settings counts as present and the
    // destination's version stays.
    if (static_cast<bool>(found) == static_cast<bool>(wanted) &&
        (!found || std::string_view(found.value()) == wanted.value())) {
      return true;
    }
  }
  return false;
}

// Writes the imported subtree's Android attributes under the destination's prefix.
void RenamePrefix(pugi::xml_node node, const Prefixes& prefixes) {
  // The colon belongs to the search text: with the prefix "a", "a:name" is renamed but
  // "android:name" is left alone.
  const std::string from = prefixes.source + ":";
  for (pugi::xml_attribute attribute : node.attributes()) {
    std::string_view name = attribute.name();
    if (name.starts_with(from))
      attribute.set_name((prefixes.destination + ":" + std::string(name.substr(from.size()))).c_str());
  }
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element) RenamePrefix(child, prefixes);
  }
}

// Appends a copy of `node` to `parent` unless an equal child is there already.
void AddChildNode(pugi::xml_node parent, const pugi::xml_node& node, const Prefixes& prefixes) {
  if (HasSameChild(parent, node, prefixes)) return;
  pugi::xml_node copy = parent.append_copy(node);
  // The copy still carries the source's prefix, which the destination need not declare. Renaming
  // also lets HasSameChild find this entry when the source lists it a second time.
  if (prefixes.source != prefixes.destination) RenamePrefix(copy, prefixes);
}

// An element that names itself (a permission, an activity) is one entry of the destination root; a
// container without a name (the application) has its children merged into the destination's own.
void Add(const pugi::xml_document& source, pugi::xml_document& destination) {
  pugi::xml_node sourceRoot = source.document_element();
  pugi::xml_node destinationRoot = destination.document_element();
  if (!sourceRoot || !destinationRoot) return;
  const Prefixes prefixes{AndroidPrefix(sourceRoot), AndroidPrefix(destinationRoot)};
  for (pugi::xml_node element : sourceRoot.children()) {
    if (element.type() != pugi::node_element) continue;
    pugi::xml_node existing = FindChildElement(destinationRoot, element.name());
    // A named element, or one whose tag the destination lacks, goes in whole. Otherwise only its
    // children are merged: a source application with two activities adds those two to the existing
    // application, and its own attributes are not carried over.
    if (!existing || element.attribute(prefixes.SourceName().c_str())) {
      AddChildNode(destinationRoot, element, prefixes);
      continue;
    }
    for (pugi::xml_node child : element.children()) {
      if (child.type() == pugi::node_element) AddChildNode(existing, child, prefixes);
    }
  }
}

// Two-space indentation and "\r\n" line ends, line breaks inside content included.
std::string Serialise(const pugi::xml_document& document) {
  std::ostringstream out;
  // The no-declaration flag only keeps pugixml from adding a declaration of its own; one read from
  // the input is a node of the document and is still written.
  document.save(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string unix;
  // Reduces "\r\n" and a lone "\r" to "\n" first, so the second loop can put one "\r" before each
  // "\n". Thus "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc"; without this pass an existing
  // "\r\n" would end up as "\r\r\n".
  for (std::size_t i = 0; i < out.str().size(); ++i) {
    char c = out.str()[i];
    if (c == '\r') {
      if (i + 1 < out.str().size() && out.str()[i + 1] == '\n') continue;
      c = '\n';
    }
    unix += c;
  }
  std::string text;
  text.reserve(unix.size() + unix.size() / 16);
  for (char c : unix) {
    if (c == '\n') text += '\r';
    text += c;
  }
  return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
  // Binary mode keeps the line ends exactly as prepared on platforms that translate them. The
  // flush comes before the stream is tested so that a failed write of buffered text shows in the
  // result.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace

bool ManifestUtils::MergeManifestsFiles(const std::filesystem::path& manifestSourcePath,
                                        const std::filesystem::path& manifestDestPath) {
  pugi::xml_document source;
  pugi::xml_document destination;
  // Both files are parsed before anything is written, so a source that cannot be read leaves the
  // destination as it was.
  if (!LoadFile(manifestSourcePath, source) || !LoadFile(manifestDestPath, destination)) return false;
  Add(source, destination);
  return WriteText(manifestDestPath, Serialise(destination));
}

std::optional<std::string> ManifestUtils::SetApplicationAttributes(const std::string& manifestContent,
                                                                   const KeyValues& keysValues) {
  pugi::xml_document document;
  if (!document.load_string(manifestContent.c_str(), kParseOptions)) return std::nullopt;
  pugi::xml_node application = FindChildElement(FindChildElement(document, "manifest"), "application");
  if (!application) return std::nullopt;
  for (const auto& [key, value] : keysValues) {
    // The key is matched as written, prefix included. An existing attribute is overwritten in
    // place, and when a key is given twice the last value wins.
    pugi::xml_attribute attribute = application.attribute(key.c_str());
    if (!attribute) attribute = application.append_attribute(key.c_str());
    attribute.set_value(value.c_str());
  }
  return Serialise(document);
}

bool ManifestUtils::ReplaceKeys(const std::filesystem::path& manifestPath, const KeyValues& keysValues) {
  std::error_code error;
  // A manifest that does not exist counts as success, because there is nothing to replace.
  if (!std::filesystem::exists(manifestPath, error)) return true;
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) return false;
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  for (const auto& [key, value] : keysValues) {
    if (key.empty()) continue;
    // The search resumes behind the inserted value. Replacing "ID" by "MY_ID" moves on five
    // characters; otherwise the new "ID" would match again without end. Pairs run in order, so a
    // later key can still match text an earlier one inserted.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
      text.replace(at, key.size(), value);
    }
  }
  return WriteText(manifestPath, text);
}

}  // namespace Quenvar::Bundles

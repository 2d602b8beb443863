// SPDX-License-Identifier: MIT
#pragma once
// Read-only XML for string tables and level files, so game code never sees pugixml.
// A node keeps its document alive: nodes stay valid after the XmlDocument they came from
// is gone.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace ka {

class XmlNode {
public:
    /// An invalid node; every accessor on it returns its empty value or default.
    XmlNode() = default;

    /// False for a node that does not exist (a missing child, the root of nothing).
    bool valid() const { return m_node != nullptr; }
    /// Element name ("" for an invalid node).
    std::string name() const;
    /// Attribute value as written (entities decoded); `def` when there is none.
    std::string attribute(std::string_view name, std::string_view def = "") const;
    /// Attribute as a decimal int (surrounding spaces allowed); `def` when missing, not a
    /// whole number, or out of range.
    int attributeInt(std::string_view name, int def = 0) const;
    /// Attribute as a decimal float ("1.5", "-2", "1e3"); `def` when missing or not a number.
    float attributeFloat(std::string_view name, float def = 0.0f) const;
    /// The element's first text (or CDATA) child as written, entities decoded; "" if none.
    std::string text() const;
    /// All the text inside the element and its descendants, concatenated in document order.
    std::string innerText() const;
    /// Elements named `name` anywhere below this node, at any depth, in document order.
    std::vector<XmlNode> descendants(std::string_view name) const;
    /// Child elements in document order, only those named `name` when it is not empty.
    std::vector<XmlNode> children(std::string_view name = "") const;
    /// First child element named `name`; invalid when there is none.
    XmlNode child(std::string_view name) const;

private:
    friend class XmlDocument;
    XmlNode(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node_struct* node)
        : m_doc(std::move(doc)), m_node(node) {}

    std::shared_ptr<const pugi::xml_document> m_doc;
    pugi::xml_node_struct* m_node = nullptr;
};

class XmlDocument {
public:
    /// Parses `text` (UTF-8 or any encoding with a BOM); never throws. A malformed text or
    /// one with no element gives one log line with the reason and byte offset, and nullopt.
    static std::optional<XmlDocument> Parse(std::string_view text);

    /// The top element (e.g. <strings>).
    XmlNode root() const;

private:
    explicit XmlDocument(std::shared_ptr<const pugi::xml_document> doc) : m_doc(std::move(doc)) {}
    std::shared_ptr<const pugi::xml_document> m_doc;
};

}  // namespace ka

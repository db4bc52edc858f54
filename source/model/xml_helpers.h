#pragma once
// Typed readers of XML attributes. Attribute names are matched
// case-sensitively; values are the UTF-8 text the XML library delivers.
#include <cstdint>
#include <memory>
#include <string>

#include <libxml/tree.h>

struct XmlDocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
// An XML document and its single owner.
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// Reads an XML file without reaching the network and without the XML
// library's own messages on the console. None when the file is missing, is a
// folder, cannot be read, is not well-formed or declares entities (which no
// file the editor reads has, and which could make a small file cost
// gigabytes); problem then says which, in
// the editor's words (with the XML library's own account of where the text
// breaks the rules), for the caller's message to the user.
XmlDocument readXmlFile(const std::string& fileName, std::string& problem);

// Whether the node is an element of that name (matched case-sensitively);
// false for no node.
bool isXmlElement(const xmlNode* node, const char* name);

// Calls visit with each child element of that name, in document order.
template <typename Visit>
void forEachElement(xmlNode* parent, const char* name, Visit visit)
{
    for (xmlNode* child = parent->children; child; child = child->next) {
        if (isXmlElement(child, name)) {
            visit(child);
        }
    }
}

// Text as the XML library's functions take it.
inline const xmlChar* xmlText(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// Adds the attribute with the number as its text.
void setXmlNumber(xmlNodePtr node, const char* attributeName, long long value);

// False when the node has no such attribute (out is left untouched); else out
// receives the attribute's text.
bool readXmlString(xmlNodePtr node, const char* attributeName, std::string& out);

// False when the node has no such attribute (out is left untouched); else out
// receives the number at the start of the text (0 when it has no digits, see
// stringToInt).
bool readXmlInteger(xmlNodePtr node, const char* attributeName, int& out);

// As readXmlInteger, for the unsigned 32-bit ids of houses and towns: every
// value from 0 to 4294967295 comes back as written, a negative one as its
// two's complement (as a signed reader cast to unsigned would give it).
bool readXmlUnsigned(xmlNodePtr node, const char* attributeName, uint32_t& out);

// False when the node has no such attribute (out is left untouched); else out
// is true unless the text is a false text (see isFalseString).
bool readXmlFlag(xmlNodePtr node, const char* attributeName, bool& out);

// The document as a file holds it: UTF-8 with indentation. False when the
// XML library could not serialise it.
bool formatXmlDocument(xmlDocPtr document, std::string& text);

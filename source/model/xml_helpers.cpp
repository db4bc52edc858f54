#include "model/xml_helpers.h"

#include "model/text_helpers.h"

#include <libxml/parser.h>

namespace {

struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

} // namespace

XmlDocument readXmlFile(const std::string& fileName)
{
    return XmlDocument(
        xmlReadFile(fileName.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

bool isXmlElement(const xmlNode* node, const char* name)
{
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, xmlText(name)) == 0;
}

void setXmlNumber(xmlNodePtr node, const char* attributeName, long long value)
{
    xmlNewProp(node, xmlText(attributeName), xmlText(std::to_string(value).c_str()));
}

bool readXmlString(xmlNodePtr node, const char* attributeName, std::string& out)
{
    if (!node || !attributeName) {
        return false;
    }
    const std::unique_ptr<xmlChar, XmlFree> value(
        xmlGetProp(node, xmlText(attributeName)));
    if (!value) {
        return false;
    }
    out = reinterpret_cast<const char*>(value.get());
    return true;
}

bool readXmlInteger(xmlNodePtr node, const char* attributeName, int& out)
{
    std::string text;
    if (!readXmlString(node, attributeName, text)) {
        return false;
    }
    out = stringToInt(text);
    return true;
}

bool readXmlFlag(xmlNodePtr node, const char* attributeName, bool& out)
{
    std::string text;
    if (!readXmlString(node, attributeName, text)) {
        return false;
    }
    out = !isFalseString(text);
    return true;
}

bool formatXmlDocument(xmlDocPtr document, std::string& text)
{
    xmlChar* bytes = nullptr;
    int length = 0;
    xmlDocDumpFormatMemoryEnc(document, &bytes, &length, "UTF-8", 1);
    if (!bytes) {
        return false;
    }
    const std::unique_ptr<xmlChar, XmlFree> owned(bytes);
    text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return true;
}

#include "model/xml_helpers.h"

#include "model/regular_file.h"
#include "model/text_helpers.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include <unistd.h>

namespace {

struct XmlFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

struct ParserContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

// The parser's account of the first error, after a colon.
std::string parserMessage(xmlParserCtxt* context)
{
    const xmlError* error = xmlCtxtGetLastError(context);
    if (!error || !error->message) {
        return std::string();
    }
    std::string message = error->message;
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    return ": " + message;
}

// The side files, the client data and the editor's own files declare no
// entities. An entity referenced again and again costs memory and time far
// beyond the file's size when attributes are read (a 40 KB file can grow to
// gigabytes), so the parse stops at the first declaration.
void refuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

void ignoreXmlMessage(void*, const char*, ...) {}

// Some of the XML library's messages (a text that its encoding cannot
// convert, for one) ignore the parser's options and go to the console
// through the generic handler of the thread: it is silenced while a parse
// runs, and put back afterwards.
class SilencedXmlConsole {
public:
    SilencedXmlConsole() : handler_(xmlGenericError), context_(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignoreXmlMessage);
    }
    ~SilencedXmlConsole() { xmlSetGenericErrorFunc(context_, handler_); }
    SilencedXmlConsole(const SilencedXmlConsole&) = delete;
    SilencedXmlConsole& operator=(const SilencedXmlConsole&) = delete;

private:
    xmlGenericErrorFunc handler_;
    void* context_;
};

// The whole file of the descriptor, which it closes.
bool readAll(int descriptor, std::string& text)
{
    char buffer[65536];
    ssize_t count = 0;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        }
    }
    ::close(descriptor);
    return count == 0;
}

} // namespace

XmlDocument readXmlFile(const std::string& fileName, std::string& problem)
{
    // The file is read here, not by the XML library, which reports a missing
    // or unreadable file, or a folder, on the console whatever it is told.
    RegularFileRefusal refusal = RegularFileRefusal::none;
    const int descriptor = openRegularFileForReading(fileName, refusal);
    switch (refusal) {
    case RegularFileRefusal::none:
        break;
    case RegularFileRefusal::missing:
        problem = "there is no such file";
        return nullptr;
    case RegularFileRefusal::folder:
        problem = "it is a folder, not a file";
        return nullptr;
    case RegularFileRefusal::notRegular:
        problem = "it is not a regular file (a pipe or a device), which is not read";
        return nullptr;
    case RegularFileRefusal::unreadable:
        problem = "the file could not be read";
        return nullptr;
    }
    std::string text;
    if (!readAll(descriptor, text)) {
        problem = "the file could not be read";
        return nullptr;
    }
    if (text.size() > static_cast<size_t>(INT_MAX)) {
        problem = "the file is too large";
        return nullptr;
    }
    const std::unique_ptr<xmlParserCtxt, ParserContextFree> context(xmlNewParserCtxt());
    if (!context) {
        problem = "there was not memory enough to read it";
        return nullptr;
    }
    context->sax->entityDecl = refuseEntityDeclaration;
    const SilencedXmlConsole silenced;
    XmlDocument document(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()),
                                           fileName.c_str(), nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    // Only the refusal above stops the parser; what it read so far may still
    // pass for a whole document.
    if (context->errNo == XML_ERR_USER_STOP) {
        problem = "it declares XML entities, which the editor does not read";
        return nullptr;
    }
    if (!document) {
        problem = "it is not well-formed XML" + parserMessage(context.get());
    }
    return document;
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

bool readXmlUnsigned(xmlNodePtr node, const char* attributeName, uint32_t& out)
{
    std::string text;
    if (!readXmlString(node, attributeName, text)) {
        return false;
    }
    // strtoll takes the same leading blanks and sign as stringToInt, and
    // holds every 32-bit value, signed or unsigned.
    const long long value = std::clamp<long long>(std::strtoll(text.c_str(), nullptr, 10), INT32_MIN, UINT32_MAX);
    out = static_cast<uint32_t>(value);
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

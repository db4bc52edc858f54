#include "sample/sample_creatures.h"

#include "sample/sample_dat.h"

#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

const xmlChar* xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

void setInteger(xmlNodePtr element, const char* name, int value)
{
    xmlNewProp(element, xml(name), xml(std::to_string(value).c_str()));
}

bool writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

} // namespace

bool writeSampleCreaturesXml(const std::string& fileName)
{
    xmlDocPtr document = xmlNewDoc(xml("1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, xml("creatures"));
    xmlDocSetRootElement(document, root);
    const auto& outfits = sampleDatOutfits();
    for (size_t index = 0; index < outfits.size(); ++index) {
        // The first outfit is a townsperson; the others roam as monsters.
        std::string name = outfits[index].name;
        name[0] = char(name[0] - 'a' + 'A');
        xmlNodePtr creature = xmlNewChild(root, nullptr, xml("creature"), nullptr);
        xmlNewProp(creature, xml("name"), xml(name.c_str()));
        xmlNewProp(creature, xml("type"), xml(index == 0 ? "npc" : "monster"));
        setInteger(creature, "looktype", int(index + 1));
        if (index == 0) {
            setInteger(creature, "lookaddon", 1);
            setInteger(creature, "lookhead", 78);
            setInteger(creature, "lookbody", 69);
            setInteger(creature, "looklegs", 58);
            setInteger(creature, "lookfeet", 76);
        }
    }
    xmlNodePtr mimic = xmlNewChild(root, nullptr, xml("creature"), nullptr);
    xmlNewProp(mimic, xml("name"), xml("Mimic"));
    xmlNewProp(mimic, xml("type"), xml("monster"));
    setInteger(mimic, "lookitem", firstSampleItemId(SampleObjectKind::Item));
    const bool saved = xmlSaveFormatFileEnc(fileName.c_str(), document, "UTF-8", 1) >= 0;
    xmlFreeDoc(document);
    return saved;
}

bool writeCreaturesCorpus(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path base(folder);
    bool written = writeSampleCreaturesXml((base / "creatures.xml").string());
    const char* const files[][2] = {
        {"monster.xml", R"(<monster name="Rat"><look type="3" head="1" body="2" legs="3" feet="4" addon="1"/></monster>)"},
        {"npc.xml", R"(<npc name="Sam"><look type="1" lookex="2160"/></npc>)"},
        {"list.xml", R"(<monsters><monster file="monster.xml"/><monster file="absent.xml"/><monster/></monsters>)"},
        {"bad-type.xml", R"(<creatures><creature name="A" type="Monster"/><creature type="npc"/></creatures>)"},
        {"cut.xml", R"(<creatures><creature name="Rat" type="mon)"},
    };
    for (const auto& [name, text] : files) {
        written = writeText(base / name, text) && written;
    }
    return written;
}
